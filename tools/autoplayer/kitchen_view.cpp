// The glance: every object is recognised by its name or its picture, as a
// player tells a bun from a patty. The tables below are what a player learns
// in the first minute: which icon means which dispenser, what a piece looks
// like on the plate, what goes on the grill or into the coffee maker.
#include "tools/autoplayer/kitchen_view.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string>
#include <string_view>

namespace sp {
namespace {

// Builds one KitchenSight from the scene by matching object and picture names against the tables
// below. Look refreshes the cached object handles, returns an empty sight if the plate, grill,
// machine or bin is absent, then lets the customer, station, label and panel readers fill in their
// parts of the same sight. Panel takes the short way, through the panel reader alone. The readers
// share the cached handles, so findFixedObjects has to run before them.
struct KnownIngredient {
  const char* icon;       // in the order bubble
  const char* onPlate;    // the piece's picture once stacked
  const char* dispenser;  // object name
  bool grilled;
};
// A row's place sets the ingredient's id, which is the row plus one: cheese is row 2, so its id is
// 3 and its handle sits in ingredientDispensers_[2]. Moving a row renumbers burgers and plates
// alike.
constexpr std::array<KnownIngredient, 6> kIngredients{{
    {"ing_icon_1", "bun_bottom", "BunBottomDispenser", false},
    {"ing_icon_2", "patty_cooked", "PattyDispenser", true},
    {"ing_icon_3", "cheese", "CheeseDispenser", false},
    {"ing_icon_4", "lettuce", "LettuceDispenser", false},
    {"ing_icon_5", "tomato", "TomatoDispenser", false},
    {"ing_icon_6", "bun_top", "BunTopDispenser", false},
}};

struct KnownDrink {
  const char* picture;
  const char* dispenser;
  bool brewed;
};
// Drinks are numbered from 0 by row, unlike ingredients, so coffee is 2 and "no drink" has to be
// -1.
constexpr std::array<KnownDrink, 3> kDrinks{{
    {"cola", "ColaDispenser", false},
    {"juice", "JuiceDispenser", false},
    {"coffee", "CoffeeDispenser", true},
}};

constexpr std::string_view kCustomerPicture = "customer_";
constexpr std::string_view kIconName = "helperIngredient #";
constexpr float kBubbleAtRest = 0.76f;  // its x scale grows past this as the customer leaves

// A missing object counts as not shown, so callers can pass a lookup's result without testing it
// first.
bool Shown(ObjectRef r) {
  return r && r->ActiveInHierarchy();
}

// The view borrows the look's own text, so use it before the object changes or goes. An object
// without a look gives an empty view, which matches no table row.
std::string_view Picture(const GameObject& o) {
  return o.look ? std::string_view(o.look->picture) : std::string_view();
}

bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// "$120", "$-15", "3": the number in a label, 0 if none.
int LabelNumber(ObjectRef r) {
  if (!r || !r->label) return 0;
  const std::string& text = r->label->text;
  // The search stops at a minus sign too, so "$-15" gives -15. If no number follows, from_chars
  // leaves n at 0.
  const size_t start = text.find_first_of("-0123456789");
  int n = 0;
  if (start != std::string::npos)
    std::from_chars(text.data() + start, text.data() + text.size(), n);
  return n;
}

// "MM : SS" in seconds.
int ClockSeconds(ObjectRef r) {
  if (!r || !r->label) return 0;
  const std::string& text = r->label->text;
  int minutes = 0, seconds = 0;
  const size_t colon = text.find(':');
  if (colon == std::string::npos) return 0;
  std::from_chars(text.data(), text.data() + colon, minutes);
  // from_chars does not skip blanks, so the seconds are read from the first digit after the colon:
  // "01 : 30" gives 1 and 30, hence 90.
  const size_t s = text.find_first_of("0123456789", colon);
  if (s != std::string::npos) std::from_chars(text.data() + s, text.data() + text.size(), seconds);
  return minutes * 60 + seconds;
}

// Ids start at 1 so that 0 can mean "not an ingredient".
int IngredientByIcon(std::string_view picture) {
  for (size_t i = 0; i < kIngredients.size(); ++i)
    if (picture == kIngredients[i].icon) return static_cast<int>(i) + 1;
  return 0;
}

// Gives the same ids as IngredientByIcon, so an order and the plate can be compared number by
// number.
int IngredientOnPlate(std::string_view picture) {
  for (size_t i = 0; i < kIngredients.size(); ++i)
    if (picture == kIngredients[i].onPlate) return static_cast<int>(i) + 1;
  return 0;
}

int DrinkByPicture(std::string_view picture) {
  for (size_t i = 0; i < kDrinks.size(); ++i)
    if (picture == kDrinks[i].picture) return static_cast<int>(i);
  return -1;
}

}  // namespace

void KitchenView::findFixedObjects() {
  // The plate stands for the whole set: while it is active the other handles are taken as current,
  // and once it is gone or hidden they are all looked up again.
  if (plate_ && plate_->ActiveInHierarchy()) return;  // found already in this game screen
  plate_ = FindByName("ServerPlate");
  bin_ = FindByName("TrashBin");
  grill_ = FindByName("Grill");
  machine_ = FindByName("CoffeeMaker");
  jar_ = FindByName("CandyJar");
  money_ = FindByName("MoneyText");
  goal_ = FindByName("MissionText");
  clock_ = FindByName("TimeText");
  lives_ = FindByName("LivesText");
  endPanel_ = FindByName("EndGamePlane");
  continuePanel_ = FindByName("ContinueGamePlane");
  livesPanel_ = FindByName("AdLivesPanel");
  pausePanel_ = FindByName("PausePlane");
  // Emptied first because this can run again. A dispenser that is not found still takes an entry,
  // which keeps these lists in step with the tables.
  ingredientDispensers_.clear();
  for (const KnownIngredient& i : kIngredients)
    ingredientDispensers_.push_back(FindByName(i.dispenser));
  drinkDispensers_.clear();
  for (const KnownDrink& d : kDrinks) drinkDispensers_.push_back(FindByName(d.dispenser));
}

KitchenSight KitchenView::Look() {
  KitchenSight sight;
  findFixedObjects();
  // lookAtStations uses these four without a test. Returning here leaves `kitchen` false and the
  // other fields at their defaults, the panel included.
  if (!plate_ || !grill_ || !machine_ || !bin_) return sight;
  sight.kitchen = true;
  // Customers are recognised as top-level objects; with no parent to hide them, their own active
  // flag is enough.
  for (ObjectRef r : AllObjects())
    if (r->activeSelf() && !r->parent() && Picture(*r.get()).starts_with(kCustomerPicture))
      lookAtCustomer(*r.get(), sight);
  lookAtStations(sight);
  lookAtLabels(sight);
  lookAtPanels(sight);
  return sight;
}

// A waiting customer shows its bubble and a patience bar, and neither the
// served nor the angry face; its bubble starts to grow when it leaves.
void KitchenView::lookAtCustomer(GameObject& customer, KitchenSight& sight) const {
  const std::string_view face = Picture(customer);
  if (EndsWith(face, "_served") || EndsWith(face, "_angry")) return;
  ObjectRef bubble = customer.FindChild("bubble");
  ObjectRef bar = customer.FindChild("patienceBarFG");
  if (!Shown(bubble) || !Shown(bar) || bubble->localScale.x > kBubbleAtRest) return;
  SeenCustomer seen{.at = customer.Position(), .patience = bar->localScale.x};
  // The slot comes first in the pair so that sorting puts the icons in bubble order, whatever
  // order the children are listed in.
  std::vector<std::pair<int, int>> icons;  // position in the bubble, ingredient
  bool burgerShown = false;
  for (ObjectRef child : bubble->children()) {
    if (!Shown(child)) continue;
    const std::string_view name = child->name;
    if (name == "customerNeeds") burgerShown = true;
    if (name.starts_with(kIconName)) {
      // "helperIngredient #3" gives slot 3; a name with no number after the sign stays at slot 0.
      int slot = 0;
      std::from_chars(name.data() + kIconName.size(), name.data() + name.size(), slot);
      icons.emplace_back(slot, IngredientByIcon(Picture(*child.get())));
    } else if (const int drink = DrinkByPicture(Picture(*child.get())); drink >= 0) {
      seen.drink = drink;
    }
  }
  // Decided after the loop, since "customerNeeds" may be listed after the icons. Without it the
  // icons are dropped and the burger stays empty.
  if (burgerShown) {
    std::sort(icons.begin(), icons.end());
    for (const auto& [slot, id] : icons) seen.burger.push_back(id);
  }
  if (seen.burger.empty() && seen.drink < 0) return;
  sight.customers.push_back(std::move(seen));
}

void KitchenView::lookAtStations(KitchenSight& sight) const {
  for (size_t i = 0; i < kIngredients.size(); ++i)
    if (ObjectRef d = ingredientDispensers_[i])
      sight.ingredients.push_back({d->Position(), kIngredients[i].grilled});
  for (size_t i = 0; i < kDrinks.size(); ++i)
    if (ObjectRef d = drinkDispensers_[i])
      sight.drinks.push_back({d->Position(), kDrinks[i].brewed});

  sight.plateAt = plate_->Position();
  // Pieces are added in child order, and pictures that are no ingredient give 0 and are passed
  // over.
  for (ObjectRef piece : plate_->children())
    if (Shown(piece))
      if (const int id = IngredientOnPlate(Picture(*piece.get()))) sight.plate.push_back(id);
  sight.binAt = bin_->Position();

  sight.grillAt = grill_->Position();
  for (ObjectRef piece : grill_->children()) {
    const std::string_view picture = Picture(*piece.get());
    // With no visible patty the grill keeps its default, Empty. A patty picture that is neither
    // raw nor cooked counts as burned.
    if (!Shown(piece) || !picture.starts_with("patty_")) continue;
    sight.pattyAt = piece->Position();
    sight.grill = picture == "patty_raw"      ? GrillSight::Cooking
                  : picture == "patty_cooked" ? GrillSight::Cooked
                                              : GrillSight::Burned;
  }

  sight.machineAt = machine_->Position();
  for (ObjectRef drink : machine_->children()) {
    if (!Shown(drink) || DrinkByPicture(Picture(*drink.get())) < 0) continue;
    sight.brewAt = drink->Position();
    // `look` is present here: without one the picture would be empty and the drink test above
    // would have skipped the object.
    sight.machine = drink->look->index == 0 ? MachineSight::Brewing : MachineSight::Ready;
  }

  sight.candyJar = Shown(jar_);
  // A hidden jar leaves the candy count at 0 and the buy button off.
  if (!sight.candyJar) return;
  sight.jarAt = jar_->Position();
  sight.candies = LabelNumber(jar_->FindChild("CandyCount"));
  ObjectRef buy = jar_->FindChild("BuyMoreCandy");
  sight.buyButton = Shown(buy);
  // The position is filled in even while the button is hidden, so test buyButton before using it.
  if (buy) sight.buyAt = buy->Position();
}

void KitchenView::lookAtLabels(KitchenSight& sight) const {
  sight.money = LabelNumber(money_);
  sight.goal = LabelNumber(goal_);
  sight.lives = LabelNumber(lives_);
  sight.clock = ClockSeconds(clock_);
}

PanelSight KitchenView::Panel() {
  KitchenSight sight;
  findFixedObjects();
  lookAtPanels(sight);
  return sight.panel;
}

// Reports one panel at most, testing pause first, then the end of the game, then the lives offer
// and the continue offer.
void KitchenView::lookAtPanels(KitchenSight& sight) const {
  if (Shown(pausePanel_)) {
    if (ObjectRef resume = pausePanel_->FindChild("Btn-Resume"))
      sight.panelCloseAt = resume->Position();
    sight.panel = PanelSight::Paused;
    return;
  }
  if (Shown(endPanel_)) {
    ObjectRef status = endPanel_->FindChild("EndGameStatus");
    // A missing status or any other picture counts as a loss.
    const bool won = status && status->look && status->look->picture == "end_level_complete";
    sight.panel = won ? PanelSight::Won : PanelSight::Failed;
    return;
  }
  // Returns whether the panel was shown, so the continue offer is tried only when the lives offer
  // is absent.
  const auto offer = [&](ObjectRef panel, const char* close, PanelSight kind) {
    if (!Shown(panel)) return false;
    if (ObjectRef button = panel->FindChild(close)) sight.panelCloseAt = button->Position();
    sight.panel = kind;
    return true;
  };
  if (!offer(livesPanel_, "CloseBtnAd", PanelSight::LivesOffer))
    offer(continuePanel_, "CloseBtnCon", PanelSight::ContinueOffer);
}

}  // namespace sp
