// FirstLevelGuide: the kitchen's tips for a newcomer. In career level 1 and in
// free play, while the save has tips unseen, a hand points at the next step
// of the first order — the bottom bun, the patty to the grill, the cooked
// patty to the plate, each piece bottom up, the plate to the customer — with
// one short line, then once each at the first drink, coffee, candy and
// burned patty. It takes no input and stops no clock; a tip goes when its
// step is done and is not shown again on the save; "GuideSkip" skips them all.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"
#include "flow/first_steps.h"

namespace sp {

class CustomerController;

class FirstLevelGuide : public ComponentOf<FirstLevelGuide> {
 public:
  static constexpr const char* kClassName = "FirstLevelGuide";
  static constexpr const char* kSkipControl = "GuideSkip";

  ObjectRef hand;                               // layout: points down at the target
  ObjectRef line;                               // layout: the tip's text on its box
  ObjectRef skipButton;                         // layout: "GuideSkip"
  std::vector<ObjectRef> ingredientDispensers;  // layout: entry id-1 gives ingredient id
  std::vector<std::string> ingredientNames;     // layout: entry id-1 names ingredient id
  std::vector<ObjectRef> drinkDispensers;       // layout: entry k gives side request k
  int brewedDrink = -1;                         // layout: the side request made in the coffee maker
  ObjectRef grill, plate, trashBin, coffeeMaker, candyJar;  // layout
  int rawIngredient = 2;       // layout: the id cooked on the grill first
  float handLift = 1.1f;       // layout: units above the target
  float lineLift = 0.9f;       // layout: units above the hand
  float lineHalfWidth = 3.4f;  // layout: the box stays this far inside the screen

  void Created() override;  // on in career level 1 and free play while tips are unseen
  void Step() override;
  void Fields(FieldVisitor& v) override;

 private:
  // The line is `text`, then `piece`, then `after`: put together in the
  // label's own text, so a tip held from frame to frame allocates nothing.
  struct Tip {
    FirstSteps::Tip tip;
    ObjectRef target;  // empty: a line alone
    const char* text = "";
    bool below = false;  // the hand under the target, pointing up: a customer's bubble stays clear
    std::string_view piece = {};
    const char* after = "";
  };
  bool nextTip(Tip& out);
  bool firstOrderStep(Tip& out);
  bool oneTimeTip(Tip& out);
  void show(const Tip* tip);
  void end();
  static bool allSeen();

  CustomerController* follow();  // the customer the walk-through follows
  const std::vector<CustomerController*>& customers();

  bool on_ = false;
  ObjectRef firstCustomer_;
  FirstSteps::Tip showing_ = FirstSteps::Tip::FirstOrder;  // marked seen when it goes
  bool anyShowing_ = false;
  bool customersFound_ = false;  // on this step
  std::vector<ObjectRef> tagged_;
  std::vector<CustomerController*> customers_;
};

}  // namespace sp
