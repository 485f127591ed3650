// One decision per glance, in order of urgency: what would be lost first is
// handled first.
#include "tools/autoplayer/kitchen_planner.h"

#include <algorithm>
#include <vector>

namespace sp {
namespace {

constexpr size_t kFirstDrink = 6;  // sources: ingredients 0-5, drinks 6-8
constexpr size_t kJar = 9;
constexpr size_t kPlate = 10;
constexpr double kDispenserPause = 1.05;  // a dispenser gives one thing a second
constexpr double kJarPause = 0.3;
constexpr double kPlateReturn = 0.3;
constexpr double kFullPatience = 30;  // seconds a full bar lasts, as a player learns
constexpr double kGrillSeconds = 3;
constexpr int kPlateCapacity = 6;
constexpr int kCandyPrice = 100;  // five candies

KitchenMove Drag(Vec3 from, Vec3 to) {
  return {.kind = KitchenMove::Kind::Drag, .from = from, .to = to};
}

bool StartsWith(const std::vector<int>& whole, const std::vector<int>& start) {
  return start.size() <= whole.size() && std::equal(start.begin(), start.end(), whole.begin());
}

bool Grilled(const KitchenSight& s, int id) {
  return id >= 1 && id <= static_cast<int>(s.ingredients.size()) && s.ingredients[id - 1].cooked;
}

bool WantsBrewed(const KitchenSight& s, const SeenCustomer& c) {
  return c.drink >= 0 && c.drink < static_cast<int>(s.drinks.size()) && s.drinks[c.drink].cooked;
}

// The waiting customer with the least patience among those that `wants`.
template <class Wants>
const SeenCustomer* MostImpatient(const KitchenSight& s, Wants wants) {
  const SeenCustomer* best = nullptr;
  for (const SeenCustomer& c : s.customers)
    if (wants(c) && (!best || c.patience < best->patience)) best = &c;
  return best;
}

}  // namespace

KitchenPlanner::KitchenPlanner(AutoplaySkill skill, uint64_t seed)
    : skill_(std::move(skill)), random_(seed ^ 0x9E3779B97F4A7C15ull) {}

bool KitchenPlanner::ready(size_t source) const {
  return now_ >= readyAt_[source];
}

KitchenMove KitchenPlanner::use(size_t source, double pause, KitchenMove move) {
  readyAt_[source] = now_ + pause;
  return move;
}

KitchenMove KitchenPlanner::Next(const KitchenSight& s, double now) {
  now_ = now;
  if (!s.kitchen || s.panel == PanelSight::Won || s.panel == PanelSight::Failed) return {};
  // The offers want a video; a player who declines closes them.
  if (s.panel != PanelSight::None) return {.kind = KitchenMove::Kind::Tap, .from = s.panelCloseAt};
  if (s.grill == GrillSight::Burned) return Drag(s.pattyAt, s.binAt);
  const SeenCustomer* target = burgerTarget(s);
  // Each check books the source it uses, so they run one by one.
  if (Move m = candyMove(s)) return *m;
  if (Move m = plateMove(s, target)) return *m;
  if (Move m = brewMove(s, target)) return *m;
  if (Move m = readyDrinkMove(s, true)) return *m;
  if (Move m = grillMove(s, target)) return *m;
  if (target)
    if (Move m = pieceMove(s, *target)) return *m;
  if (Move m = readyDrinkMove(s, false)) return *m;
  return {};
}

// Seconds of work left on a customer's burger, at this player's pace.
double KitchenPlanner::secondsToFinish(const KitchenSight& s, const SeenCustomer& c) const {
  const double drag = (skill_.thinkFrames + skill_.travelFrames + 3) / 50.0;
  double seconds = drag;  // the plate
  for (size_t i = s.plate.size(); i < c.burger.size(); ++i)
    seconds += Grilled(s, c.burger[i]) ? 2 * drag + kGrillSeconds : drag;
  return seconds;
}

// The customer the plate is built for: the most impatient one whose burger
// the plate can still become and who can still be served in time; if nobody
// can, the most patient one.
const SeenCustomer* KitchenPlanner::burgerTarget(const KitchenSight& s) const {
  const auto fits = [&](const SeenCustomer& c) {
    return !c.burger.empty() && StartsWith(c.burger, s.plate);
  };
  const bool candy = s.candyJar && (s.candies > 0 || s.money >= kCandyPrice);
  const SeenCustomer* best = MostImpatient(s, [&](const SeenCustomer& c) {
    return fits(c) && (candy || c.patience * kFullPatience >= secondsToFinish(s, c));
  });
  if (best) return best;
  for (const SeenCustomer& c : s.customers)
    if (fits(c) && (!best || c.patience > best->patience)) best = &c;
  return best;
}

KitchenPlanner::Move KitchenPlanner::candyMove(const KitchenSight& s) {
  if (!s.candyJar) return {};
  const SeenCustomer* c = MostImpatient(
      s, [&](const SeenCustomer& seen) { return seen.patience < skill_.candyPatience; });
  if (!c) return {};
  if (s.candies > 0) return ready(kJar) ? Move(use(kJar, kJarPause, Drag(s.jarAt, c->at))) : Move();
  if (s.buyButton && s.money >= kCandyPrice && ready(kJar))
    return use(kJar, kJarPause, {.kind = KitchenMove::Kind::Tap, .from = s.buyAt});
  return {};
}

// A finished burger goes to its customer; a plate that fits nobody goes in
// the bin.
KitchenPlanner::Move KitchenPlanner::plateMove(const KitchenSight& s, const SeenCustomer* target) {
  if (s.plate.empty() || !ready(kPlate)) return {};
  const double pause = (skill_.travelFrames + 3) / 50.0 + kPlateReturn;
  if (!target) return use(kPlate, pause, Drag(s.plateAt, s.binAt));
  if (s.plate == target->burger) return use(kPlate, pause, Drag(s.plateAt, target->at));
  return {};
}

// Coffee brews for five seconds on its own: it is started as soon as the
// machine is free, and a brewed one goes out at once.
KitchenPlanner::Move KitchenPlanner::brewMove(const KitchenSight& s, const SeenCustomer* target) {
  const auto wants = [&](const SeenCustomer& c) { return WantsBrewed(s, c); };
  if (s.machine == MachineSight::Ready) {
    const SeenCustomer* c = MostImpatient(s, wants);
    return c ? Move(Drag(s.brewAt, c->at)) : Move();
  }
  if (s.machine != MachineSight::Empty) return {};
  const bool needed =
      skill_.brewsAhead ? MostImpatient(s, wants) != nullptr : target && WantsBrewed(s, *target);
  if (!needed) return {};
  for (size_t d = 0; d < s.drinks.size(); ++d)
    if (s.drinks[d].cooked && ready(kFirstDrink + d))
      return use(kFirstDrink + d, kDispenserPause, Drag(s.drinks[d].at, s.machineAt));
  return {};
}

// A drink that needs no machine, to the most impatient customer who wants
// one; first to those whose burger is served, who wait for nothing else.
KitchenPlanner::Move KitchenPlanner::readyDrinkMove(const KitchenSight& s, bool onlyServedBurgers) {
  const SeenCustomer* c = MostImpatient(s, [&](const SeenCustomer& seen) {
    return seen.drink >= 0 && !WantsBrewed(s, seen) &&
           (!onlyServedBurgers || seen.burger.empty()) &&
           ready(kFirstDrink + static_cast<size_t>(seen.drink));
  });
  if (!c) return {};
  const size_t d = static_cast<size_t>(c->drink);
  return use(kFirstDrink + d, kDispenserPause, Drag(s.drinks[d].at, c->at));
}

// A free grill takes a patty as soon as one will be needed: for the burger
// on the plate or, looking ahead, for the next customer's.
KitchenPlanner::Move KitchenPlanner::grillMove(const KitchenSight& s, const SeenCustomer* target) {
  if (s.grill != GrillSight::Empty) return {};
  bool needed = false;
  if (target)
    for (size_t i = s.plate.size(); i < target->burger.size(); ++i)
      needed = needed || Grilled(s, target->burger[i]);
  if (skill_.cooksAhead)
    for (const SeenCustomer& c : s.customers)
      if (&c != target)
        needed = needed || std::any_of(c.burger.begin(), c.burger.end(),
                                       [&](int id) { return Grilled(s, id); });
  if (!needed) return {};
  for (size_t i = 0; i < s.ingredients.size(); ++i)
    if (s.ingredients[i].cooked && ready(i))
      return use(i, kDispenserPause, Drag(s.ingredients[i].at, s.grillAt));
  return {};
}

// The next piece of the target's burger; now and then a careless hand takes
// it from the wrong dispenser.
KitchenPlanner::Move KitchenPlanner::pieceMove(const KitchenSight& s, const SeenCustomer& target) {
  if (s.plate.size() >= target.burger.size() || s.plate.size() >= kPlateCapacity) return {};
  const int next = target.burger[s.plate.size()];
  if (Grilled(s, next))
    return s.grill == GrillSight::Cooked ? Move(Drag(s.pattyAt, s.plateAt)) : Move();
  size_t source = static_cast<size_t>(next - 1);
  if (source >= s.ingredients.size() || !ready(source)) return {};
  if (skill_.wrongPieceShare > 0 && random_.Next() < skill_.wrongPieceShare) {
    std::vector<size_t> others;
    for (size_t i = 0; i < s.ingredients.size(); ++i)
      if (i != source && !s.ingredients[i].cooked && ready(i)) others.push_back(i);
    if (!others.empty())
      source = others[static_cast<size_t>(random_.Next() * static_cast<double>(others.size()))];
  }
  return use(source, kDispenserPause, Drag(s.ingredients[source].at, s.plateAt));
}

}  // namespace sp
