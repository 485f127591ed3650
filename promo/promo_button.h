// PromoButton: the button of a promo image. Tap actions are added to it and
// run, in the order added, when the image is tapped through the ad camera.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/engine.h"

namespace sp {

class PromoButton : public ComponentOf<PromoButton> {
 public:
  static constexpr const char* kClassName = "PromoButton";

  void AddListener(std::function<void()> action) { actions_.push_back(std::move(action)); }
  void RemoveAllListeners() { actions_.clear(); }
  void Click();  // runs every tap action
  size_t TapActionCount() const { return actions_.size(); }

  // The button of an image; logs and gives null when it has none.
  static PromoButton* Of(ObjectRef image);

  void Step() override;
  void Fields(FieldVisitor& v) override;

 private:
  std::vector<std::function<void()>> actions_;
};

}  // namespace sp
