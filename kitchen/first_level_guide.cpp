// Choosing the tip of the moment and pointing at it.
#include "kitchen/first_level_guide.h"

#include <algorithm>
#include <utility>

#include "flow/common/tap_handler.h"
#include "kitchen/customer_controller.h"
#include "kitchen/grill_controller.h"
#include "kitchen/main_game_controller.h"
#include "services/game_data.h"

namespace sp {
namespace {

// Each step picks at most one tip and moves the hand and line to it. A burned patty comes first,
// then the first order's next piece, found by comparing the delivery queue with the followed
// customer's recipe, then the one-time tips. Grill, customers and queue are only read; progress is
// kept as seen marks in FirstSteps. Once all tips are seen, or the player skips them, the guide
// turns itself off.
constexpr float kHalfScreenWidth = 8.9f;

bool Waiting(const CustomerController* c) {
  return c->isOnSeat && !c->isLeaving;
}

}  // namespace

void FirstLevelGuide::Created() {
  const PrefStore& prefs = Prefs();
  const bool career = prefs.GetText(GameData::kGameMode) == GameData::kCareer;
  const bool firstLevel = career && prefs.GetInt(GameData::kCareerLevelID, 0) == 1;
  on_ = (firstLevel || !career) && !allSeen();
  if (!on_) end();
  // Needed when the guide stays on too: hand and line start hidden until the first step picks a
  // tip.
  show(nullptr);
}

bool FirstLevelGuide::allSeen() {
  return std::all_of(FirstSteps::kTips.begin(), FirstSteps::kTips.end(), FirstSteps::Seen);
}

void FirstLevelGuide::end() {
  on_ = false;
  show(nullptr);
  SetActive(skipButton, false);
}

void FirstLevelGuide::Step() {
  if (!on_) return;
  // Makes the first customers() call of this step scan again, so raw pointers from an earlier step
  // are not reused.
  customersFound_ = false;
  if (ObjectRef hit = TapHandler::TappedControl(); hit && hit->name == kSkipControl) {
    FirstSteps::SkipAll();
    return end();
  }
  // An end or offer panel hides the tips and their skip control until play goes on.
  const bool playing = !MainGameController::gameIsFinished;
  SetActive(skipButton, playing);
  Tip tip;
  // FirstOrder is left out of the marking below because follow() marks it on payment; it may give
  // way to another tip and come back.
  const bool has = playing && nextTip(tip);
  // A one-time tip is seen once it goes: its step was done or its moment passed.
  if (anyShowing_ && showing_ != FirstSteps::Tip::FirstOrder && (!has || tip.tip != showing_))
    FirstSteps::MarkSeen(showing_);
  // Must follow the comparison above, since show() overwrites showing_ and anyShowing_.
  show(has ? &tip : nullptr);
  if (allSeen()) end();
}

// A burned patty blocks the grill, so its tip comes before the order's steps.
bool FirstLevelGuide::nextTip(Tip& out) {
  const auto* g = grill ? grill->GetComponent<GrillController>() : nullptr;
  if (!FirstSteps::Seen(FirstSteps::Tip::Burned) && g && g->isOverburned) {
    out = {FirstSteps::Tip::Burned, grill, "Burned! Drag it to the bin"};
    return true;
  }
  return firstOrderStep(out) || oneTimeTip(out);
}

// Customers in the room, in the order they came: looked up once a step, into
// vectors kept from step to step.
const std::vector<CustomerController*>& FirstLevelGuide::customers() {
  if (std::exchange(customersFound_, true)) return customers_;
  FindAllWithTag("customer", tagged_);
  customers_.clear();
  for (ObjectRef r : tagged_)
    if (auto* c = r->GetComponent<CustomerController>(); c && r->ActiveInHierarchy())
      customers_.push_back(c);
  return customers_;
}

// Stays with one customer until it leaves, then takes the first listed one that is not leaving,
// which may still be walking to its seat. The choice is kept as an ObjectRef and its component is
// looked up on each call.
CustomerController* FirstLevelGuide::follow() {
  auto* followed = firstCustomer_ ? firstCustomer_->GetComponent<CustomerController>() : nullptr;
  if (followed && followed->isLeaving) {
    // Paid: the first order is done. Sent away unpaid: the next customer's is followed.
    if (followed->moodIndex == 2) FirstSteps::MarkSeen(FirstSteps::Tip::FirstOrder);
    followed = nullptr;
  }
  if (!followed)
    for (CustomerController* c : customers())
      if (!c->isLeaving) {
        followed = c;
        break;
      }
  firstCustomer_ = followed ? followed->self() : ObjectRef{};
  return followed;
}

bool FirstLevelGuide::firstOrderStep(Tip& out) {
  using T = FirstSteps::Tip;
  if (FirstSteps::Seen(T::FirstOrder)) return false;
  const CustomerController* c = follow();
  // Asked again because follow() may just have marked the order as paid.
  if (FirstSteps::Seen(T::FirstOrder)) return false;
  if (!c) {
    out = {T::FirstOrder, {}, "A customer comes in and\norders from the bubble"};
    return true;
  }
  if (c->mainOrderIsFulfilled) return false;  // the drink is the one-time tip's
  const std::vector<int>& recipe = c->productIngredientsIDs;
  const std::vector<int>& stack = MainGameController::deliveryQueueItemsContent;
  // The shorter length keeps the comparison inside both lists. For recipe 1, 2, 3 a stack of 1, 3
  // fails at its second piece, while 1, 2, 3, 3 matches over three and is caught by the length
  // test.
  if (!std::equal(stack.begin(), stack.begin() + std::min(stack.size(), recipe.size()),
                  recipe.begin()) ||
      stack.size() > recipe.size()) {
    out = {T::FirstOrder, trashBin, "Wrong piece:\ndrop the plate in the bin"};
    return true;
  }
  if (stack.size() == recipe.size()) {
    out = {T::FirstOrder, c->self(), "Carry the plate to the customer", true};
    return true;
  }
  // The stack is shorter than the recipe here, so the index is in range. Recipe 1, 2, 3 with one
  // piece stacked gives id 2 and slot 1. An id of 0 wraps to a huge slot and takes the fallbacks
  // below.
  const int next = recipe[stack.size()];
  const auto slot = static_cast<size_t>(next - 1);
  const ObjectRef dispenser =
      slot < ingredientDispensers.size() ? ingredientDispensers[slot] : ObjectRef{};
  // Only borrows the characters; show() copies them into the label within the same step.
  const std::string_view name =
      slot < ingredientNames.size() ? std::string_view(ingredientNames[slot]) : "next piece";
  // Warm is tested before on, because isOn stays set while a cooked piece waits.
  if (next == rawIngredient) {
    const auto* g = grill ? grill->GetComponent<GrillController>() : nullptr;
    if (g && g->isWarm)
      out = {T::FirstOrder, grill, "Cooked: drag the ", false, name, " onto the plate"};
    else if (g && g->isOn)
      out = {T::FirstOrder, grill, "The ", false, name, " cooks on the grill"};
    else
      out = {T::FirstOrder, dispenser, "Drag a ", false, name, " onto the grill first"};
    return true;
  }
  out = stack.empty() ? Tip{T::FirstOrder, dispenser, "The ",
                            false,         name,      " first:\nburgers build from the bottom up"}
                      : Tip{T::FirstOrder, dispenser, "Now the ", false, name};
  return true;
}

// Returns the first unseen tip that fits, going through the customers in order; for one customer,
// candy comes before the drink.
bool FirstLevelGuide::oneTimeTip(Tip& out) {
  using T = FirstSteps::Tip;
  for (const CustomerController* c : customers()) {
    if (!Waiting(c)) continue;
    if (!FirstSteps::Seen(T::Candy) && MainGameController::canUseCandy &&
        c->currentCustomerPatience < 0.5f * c->customerPatience) {
      out = {T::Candy, candyJar, "Candy refills patience:\ndrag one to a customer"};
      return true;
    }
    // Side requests count from 0, so no 1 is subtracted as for ingredient ids. Skipping negatives
    // first keeps the cast below in order.
    const int drink = c->customerSideReq;
    if (drink < 0 || c->sideRequestIsFulfilled) continue;
    const ObjectRef dispenser = static_cast<size_t>(drink) < drinkDispensers.size()
                                    ? drinkDispensers[static_cast<size_t>(drink)]
                                    : ObjectRef{};
    if (drink == brewedDrink && !FirstSteps::Seen(T::Coffee)) {
      out = {T::Coffee, dispenser, "Coffee: a cup to the coffee maker,\nthen to the customer"};
      return true;
    }
    if (drink != brewedDrink && !FirstSteps::Seen(T::Drink)) {
      out = {T::Drink, dispenser, "A drink too: drag it to the customer"};
      return true;
    }
  }
  return false;
}

void FirstLevelGuide::show(const Tip* tip) {
  anyShowing_ = tip != nullptr;
  if (tip) showing_ = tip->tip;
  const GameObject* target = tip ? tip->target.get() : nullptr;
  SetActive(hand, target != nullptr);
  SetActive(line, tip != nullptr);
  if (!tip) return;
  // Place of a line without a target, for which the hand is hidden.
  Vec3 at{0, 0.2f, 0};
  if (target) {
    const Vec3 p = target->Position();
    // With the default lifts, a target at y 0 puts the hand at 1.1 and the line at 2.0, or at -1.1
    // and -2.0 when below.
    const float up = tip->below ? -1.0f : 1.0f;
    if (GameObject* h = hand.get()) {
      h->localPosition = {p.x, p.y + up * handLift, h->localPosition.z};
      h->localRotation = tip->below ? 0.0f : 180.0f;
    }
    at = {p.x, p.y + up * (handLift + lineLift), 0};
  }
  if (GameObject* l = line.get()) {
    // Keeps the whole box on screen: 8.9 - 3.4 = 5.5, so a target at x 7 gets its line at 5.5
    // while the hand stays at 7. The half width must not exceed the half screen, as std::clamp
    // needs ordered bounds.
    const float edge = kHalfScreenWidth - lineHalfWidth;
    l->localPosition = {std::clamp(at.x, -edge, edge), at.y, l->localPosition.z};
    if (GameObject* text = l->FindChild("GuideText").get(); text && text->label)
      text->label->text.assign(tip->text).append(tip->piece).append(tip->after);
  }
}

void FirstLevelGuide::Fields(FieldVisitor& v) {
  v.Field("hand", hand);
  v.Field("line", line);
  v.Field("skipButton", skipButton);
  v.Field("ingredientDispensers", ingredientDispensers);
  v.Field("ingredientNames", ingredientNames);
  v.Field("drinkDispensers", drinkDispensers);
  v.Field("brewedDrink", brewedDrink);
  v.Field("grill", grill);
  v.Field("plate", plate);
  v.Field("trashBin", trashBin);
  v.Field("coffeeMaker", coffeeMaker);
  v.Field("candyJar", candyJar);
  v.Field("rawIngredient", rawIngredient);
  v.Field("on", on_);
}

}  // namespace sp
