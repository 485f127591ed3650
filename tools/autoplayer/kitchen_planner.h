// The kitchen's next move from one glance: the most impatient customer's
// burger first, patties on the grill ahead of need, coffee brewing early,
// candy for a customer about to leave, a plate that fits nobody in the bin.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "tools/autoplayer/autoplay_random.h"
#include "tools/autoplayer/autoplay_skill.h"
#include "tools/autoplayer/kitchen_view.h"

namespace sp {

struct KitchenMove {
  enum class Kind { Wait, Drag, Tap } kind = Kind::Wait;
  Vec3 from, to;  // world points; a tap uses `from`
};

class KitchenPlanner {
 public:
  KitchenPlanner(AutoplaySkill skill, uint64_t seed);

  // The move to make at `now` (seconds of play so far).
  KitchenMove Next(const KitchenSight& sight, double now);

 private:
  using Move = std::optional<KitchenMove>;
  static constexpr size_t kSources = 11;  // ingredient and drink dispensers, jar, plate

  Move candyMove(const KitchenSight& s);
  Move plateMove(const KitchenSight& s, const SeenCustomer* target);
  Move brewMove(const KitchenSight& s, const SeenCustomer* target);
  Move grillMove(const KitchenSight& s, const SeenCustomer* target);
  Move pieceMove(const KitchenSight& s, const SeenCustomer& target);
  Move readyDrinkMove(const KitchenSight& s, bool onlyServedBurgers);
  const SeenCustomer* burgerTarget(const KitchenSight& s) const;
  double secondsToFinish(const KitchenSight& s, const SeenCustomer& c) const;

  // The hands' memory: dispensers give one thing a second, the jar one
  // candy a quarter second, the plate is back in reach a quarter second
  // after it returned.
  bool ready(size_t source) const;
  KitchenMove use(size_t source, double pause, KitchenMove move);

  AutoplaySkill skill_;
  AutoplayRandom random_;
  double now_ = 0;
  std::array<double, kSources> readyAt_{};
};

}  // namespace sp
