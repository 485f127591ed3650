// Customer: order, walk, patience, mood, reach, payment.
#include "kitchen/customer_controller.h"

#include <algorithm>
#include <cmath>

#include "flow/common/play_sfx.h"
#include "flow/common/smooth_step.h"
#include "flow/text_mesh_controller.h"
#include "kitchen/candy_controller.h"
#include "kitchen/main_game_controller.h"
#include "kitchen/plate_controller.h"
#include "kitchen/product_manager.h"
#include "kitchen/product_mover.h"
#include "kitchen/side_request_mover.h"
#include "kitchen/side_requests_controller.h"
#include "services/game_data.h"

namespace sp {

namespace {

// Order pictures lie face-on to the camera: the x and depth extents of a flat
// product picture are our width and height, its thickness our depth.
constexpr Vec3 kOrderPictureScale{0.18f, 0.13f, 0.1f};
constexpr Vec3 kSideRequestPictureScale{0.7f, 0.7f, 0.001f};
constexpr Vec3 kSideRequestOffset{0, -0.65f, 0};  // from positionDummy
constexpr float kOrderPictureRaise = 0.4f;        // with a side request shown below it
constexpr float kDeliveryReach = 1.0f;            // plate to body or bubble
constexpr float kCandyReach = 2.0f;               // candy to body
constexpr float kSideRequestReach = 2.0f;         // drink to body or bubble
constexpr Vec3 kMoneyTextOffset{0, 0, -0.8f};
constexpr float kWalkDip = 0.25f;  // below the starting height
constexpr float kBobHeight = 0.125f;
constexpr float kBobRate = 10;  // radians per second
constexpr float kExitX = 10;    // removed once past this
constexpr float kShrunkScale = 0.01f;
constexpr float kTintedBrightness = 0.5f;  // while a carried item is in reach

// Upgrade bonuses by shop item number.
struct UpgradeBonus {
  int shopItem;
  int bonus;
};
// The bonuses of all owned items are added up in settle(): items 1 and 2 together give 7, all
// three give 15.
constexpr UpgradeBonus kUpgradeBonuses[] = {{1, 2}, {2, 5}, {3, 8}};

// Game time is a sum of frame lengths, so the difference of two readings is
// off in its last bits; snapped to microseconds, a half lands exactly on .5
// and then goes to the even neighbour.
int RoundHalfToEven(double value) {
  // 12.4999999 snaps to 12.5 and goes to the even 12, while 13.5 goes to 14. Taking the floor
  // keeps the rule for negative values too: -0.5 has the floor -1 and the rest 0.5, -1 is odd, so
  // the result is 0.
  const double snapped = std::round(value * 1e6) / 1e6;
  const double below = std::floor(snapped);
  const double rest = snapped - below;
  const bool up = rest > 0.5 || (rest == 0.5 && std::fmod(below, 2) != 0);
  return SaturatedInt(up ? below + 1 : below);
}

float Bob(float time) {
  // Swings between -0.125 and 0.125, with one full swing in about 0.63 seconds.
  return kBobHeight * std::sin(kBobRate * time);
}

}  // namespace

// --- lifecycle -------------------------------------------------------------------

void CustomerController::Created() {
  // Has to come first: the bubble and the bars hidden next, and the slots that Init() fills, are
  // found here.
  findParts();
  SetActive(requestBubble, false);
  SetActive(patienceBarBG, false);
  SetActive(patienceBarFG, false);
  isCloseEnoughToDelivery = isCloseEnoughToCandy = isCloseEnoughToSideRequest = false;
  sideRequestIsFulfilled = mainOrderIsFulfilled = false;
  isOnSeat = false;
  moodIndex = 0;
  // -1 stands for no side request. It must be set before Init(), which may choose one and would
  // otherwise have its choice overwritten.
  customerSideReq = -1;
  currentCustomerPatience = customerPatience;
  isLeaving = false;
  creationTime = Time();
  // Both walks take their height from this point, so it is read before goToSeat() starts to move
  // the customer.
  startingPosition = gameObject().Position();
  gameController = FindWithTag("GameController");
  deliveryPlate = FindWithTag("serverPlate");
  Init();
  StartRoutine(goToSeat());
}

void CustomerController::Step() {
  // goToSeat() raises the flag on arrival, and patienceBar() lowers it as its first act so that
  // later steps do not start a second drain.
  if (patienceBarSliderFlag) StartRoutine(patienceBar());
  updateCustomerMood();
}

// Runs after every frame step and routine, so the plate's position of this
// frame is measured and a delivery made this frame is settled this frame.
void CustomerController::LateStep() {
  checkDistanceToDelivery();
  checkDistanceToCandy();
  checkDistanceToSideRequest();
  // Both fulfilled flags stay set once they are raised. settle() starts leave(), which sets
  // isLeaving; without that test the order would be paid again in later frames.
  if (sideRequestIsFulfilled && mainOrderIsFulfilled && !isLeaving) settle();
}

void CustomerController::findParts() {
  GameObject& o = gameObject();
  requestBubble = o.FindChild("bubble");
  positionDummy = o.FindChild("positionDummy");
  patienceBarBG = o.FindChild("patienceBarBG");
  patienceBarFG = o.FindChild("patienceBarFG");
  helperIngredientDummies.clear();
  // The slots are numbered from 0 without gaps, and the search ends at the first missing number:
  // with children 0, 1 and 3, two slots are found.
  for (int i = 0;; ++i) {
    ObjectRef dummy = o.FindChild("helperIngredientDummy" + std::to_string(i));
    if (!dummy) break;
    helperIngredientDummies.push_back(dummy);
  }
}

// --- the order ---------------------------------------------------------------------

void CustomerController::Init() {
  // The order of the steps matters: both pictures and the recipe need the choices made first, the
  // side request picture moves the order picture that is already there, and the icons are made
  // from the copied recipe.
  customerName = "Customer_" + std::to_string(RandomRange(100, 10000));
  gameObject().name = customerName;
  chooseProduct();
  chooseSideRequest();
  showOrderPicture();
  showSideRequestPicture();
  copyRecipe();
  showRecipeIcons();
}

void CustomerController::chooseProduct() {
  // An index other than 0 that is already set is kept; 0 counts as not chosen yet and is drawn
  // here.
  if (customerNeeds == 0) {
    if (Prefs().GetText(GameData::kGameMode) == GameData::kCareer) {
      const int k = RandomRange(0, Prefs().GetInt(GameData::kAvailableProducts, 0));
      // The stored product numbers start at 1 and the list at 0, so a stored 4 means index 3. A
      // stored 0 gives -1, which the range check below turns into the first product.
      customerNeeds = Prefs().GetInt(GameData::CareerProductKey(k), 0) - 1;
    } else {
      customerNeeds = RandomRange(0, static_cast<int>(availableProducts.size()));
    }
  }
  const int count = static_cast<int>(availableProducts.size());
  if (count == 0) {
    Log("customer template has no products; " + customerName + " orders nothing");
    return;
  }
  // Later steps index availableProducts with this value, so it is brought into range: index 7 in a
  // list of 5 becomes 4. The log gives product numbers counted from 1.
  if (customerNeeds < 0 || customerNeeds >= count) {
    const int used = std::clamp(customerNeeds, 0, count - 1);
    Log("product " + std::to_string(customerNeeds + 1) +
        " not in the customer template's list of " + std::to_string(count) + "; using " +
        std::to_string(used + 1));
    customerNeeds = used;
  }
}

void CustomerController::chooseSideRequest() {
  const float v = RandomValue();
  // A draw of 0.3 or less, or an empty list, leaves the -1 from Created(), and the customer wants
  // the main order alone.
  if (v > 0.3f && !availableSideReqs.empty())
    customerSideReq = RandomRange(0, static_cast<int>(availableSideReqs.size()));
}

void CustomerController::showOrderPicture() {
  GameObject* dummy = positionDummy.get();
  if (availableProducts.empty() || !availableProducts[customerNeeds] || !dummy) return;
  // The picture is made as a child of the bubble, so it is hidden and shown with it; the bubble
  // stays hidden until the customer is seated.
  productImage =
      Instantiate(*availableProducts[customerNeeds], dummy->Position(), 0, requestBubble);
  productImage->name = "customerNeeds";
  productImage->localScale = kOrderPictureScale;
}

// The side request is shown as a picture only: its own behaviour is switched off.
void CustomerController::showSideRequestPicture() {
  GameObject* dummy = positionDummy.get();
  // The test for -1 has to stand before the list is indexed.
  if (customerSideReq < 0 || !availableSideReqs[customerSideReq] || !dummy) return;
  sideReq = Instantiate(*availableSideReqs[customerSideReq], dummy->Position() + kSideRequestOffset,
                        0, requestBubble);
  // The side request sits below the dummy, and the order picture moves up to make room for it.
  // Without a side request the function has returned by now and the order picture stays at the
  // dummy.
  if (GameObject* picture = productImage.get()) picture->localPosition.y += kOrderPictureRaise;
  sideReq->localScale = kSideRequestPictureScale;
  // Left enabled, the copied drink would run its own behaviour inside the bubble. The direct call
  // to setMaterial() below works on a disabled component as well.
  for (const auto& c : sideReq->components()) c->enabled = false;
  if (sideReq->collider) sideReq->collider->enabled = false;  // a picture takes no touches
  auto* drink = sideReq->GetComponent<SideRequestMover>();
  if (drink && drink->beforeAfterMat.size() > 1) drink->setMaterial(1);  // the finished drink
}

void CustomerController::copyRecipe() {
  const ProductManager* product = orderedProduct();
  // Without a product record the recipe is empty, and in receiveOrder() it then equals an empty
  // delivery alone.
  productIngredientsIDs = product ? product->ingredientsIDs : std::vector<int>{};
  productIngredients = product ? product->totalIngredients : 0;
  // The list is what receiveOrder() compares, so it wins over the separate count, and after this
  // the two agree.
  if (productIngredients != static_cast<int>(productIngredientsIDs.size())) {
    Log("product " + std::to_string(customerNeeds + 1) + " counts " +
        std::to_string(productIngredients) + " ingredients but lists " +
        std::to_string(productIngredientsIDs.size()) + "; using the list");
    productIngredients = static_cast<int>(productIngredientsIDs.size());
  }
}

void CustomerController::showRecipeIcons() {
  const size_t slots = helperIngredientDummies.size();
  if (productIngredientsIDs.size() > slots)
    Log("recipe of product " + std::to_string(customerNeeds + 1) + " has " +
        std::to_string(productIngredientsIDs.size()) + " pieces but the customer template has " +
        std::to_string(slots) + " helper slots; showing the first " + std::to_string(slots));
  helperIngredients.clear();
  // A piece without a picture or slot is skipped but keeps its place: if the second of three has
  // no picture, icons stand in slots 0 and 2, and helperIngredients has two entries. Its indexes
  // therefore need not match the recipe's.
  for (size_t i = 0; i < productIngredientsIDs.size() && i < slots; ++i) {
    const int id = productIngredientsIDs[i];
    GameObject* dummy = helperIngredientDummies[i].get();
    const TemplateRef* picture = TemplateById(availableIngredients, id);
    if (!picture || !dummy) {
      Log("ingredient " + std::to_string(id) + " has no picture on the customer template");
      continue;
    }
    ObjectRef icon = Instantiate(**picture, dummy->Position(), 0, requestBubble);
    icon->tag = "ingIcon";
    icon->name = "helperIngredient #" + std::to_string(i);
    if (auto* mover = icon->GetComponent<ProductMover>()) mover->enabled = false;
    if (icon->collider) icon->collider->enabled = false;  // a picture takes no touches
    // The icons are made even when helpers are switched off, and are then just hidden.
    icon->SetActive(showProductIngredientHelpers);
    helperIngredients.push_back(icon);
  }
}

// The record on the product's template, so price and recipe do not depend on
// the picture in the bubble.
const ProductManager* CustomerController::orderedProduct() const {
  // The range is tested again because chooseProduct() leaves the index unchecked when the product
  // list is empty.
  if (customerNeeds < 0 || customerNeeds >= static_cast<int>(availableProducts.size()) ||
      !availableProducts[customerNeeds])
    return nullptr;
  // Returns the first ProductManager on the template. The template owns the record, so callers
  // must not delete it or keep it longer than the template.
  for (const auto& c : availableProducts[customerNeeds]->components)
    if (auto* product = dynamic_cast<const ProductManager*>(c.get())) return product;
  return nullptr;
}

// --- walking -------------------------------------------------------------------------

Routine CustomerController::goToSeat() {
  // A random shift in the bobbing, so that customers walking in together do not rise and fall in
  // step.
  timeVariance = RandomValue();
  while (true) {
    // Fetched anew in each pass instead of being held across the wait for the next frame.
    Vec3& p = gameObject().localPosition;
    p.x += speed * DeltaTime();
    // The height stays between 0.375 and 0.125 below the starting point.
    p.y = startingPosition.y - kWalkDip + Bob(static_cast<float>(Time()) + timeVariance);
    // Tested after the move, so the customer may stop up to one frame's walk past the destination.
    // Just the x of the destination counts, and the walk goes towards larger x.
    if (p.x >= destination.x) {
      isOnSeat = true;
      patienceBarSliderFlag = true;
      SetActive(requestBubble, true);
      SetActive(patienceBarBG, true);
      SetActive(patienceBarFG, true);
      co_return;
    }
    co_await NextFrame{};
  }
}

Routine CustomerController::leave() {
  // Running out of patience, a settled order and a wrong delivery can each start this routine. The
  // first one wins and later ones end here.
  if (isLeaving) co_return;
  isLeaving = true;
  // The bar begins to go at once, the bubble 0.3 seconds later, and the walk 0.4 seconds after
  // that, about 0.7 seconds in all.
  StartRoutine(animate(0, patienceBarBG, 0.7f, 0.8f));
  co_await WaitSeconds{0.3};
  StartRoutine(animate(0, requestBubble, 0.75f, 0.95f));
  co_await WaitSeconds{0.4};
  while (true) {
    Vec3& p = gameObject().localPosition;
    p.x += speed * DeltaTime();
    p.y = startingPosition.y - kWalkDip + Bob(static_cast<float>(Time()));
    if (p.x >= kExitX) {
      if (auto* controller = MainGameController::_instance.get()) {
        // The seat is given back once the customer is out of the picture, not when it gets up. The
        // index is tested because a customer may have no valid seat, and the controller may be
        // gone.
        auto& seats = controller->availableSeatForCustomers;
        if (mySeat >= 0 && mySeat < static_cast<int>(seats.size())) seats[mySeat] = true;
      }
      Destroy(self());
      co_return;
    }
    co_await NextFrame{};
  }
}

// Pops `_go` from `_in` to `_out` in x and then shrinks it away.
Routine CustomerController::animate(float /*_time*/, ObjectRef _go, float _in, float _out) {
  float t = 0;
  do {
    // The pop takes about a tenth of a second and the shrinking below about half a second. The
    // object is looked up again in each pass because it may be gone after a wait.
    t += 10 * DeltaTime();
    if (GameObject* o = _go.get()) o->localScale.x = SmoothStep(_in, _out, t);
    co_await NextFrame{};
  } while (t <= 1);
  GameObject* o = _go.get();
  // The shrinking starts from _out, so it is left out if the object is gone or its width has not
  // got that far.
  if (!o || o->localScale.x < _out) co_return;
  for (float r = 0; r <= 1;) {
    r += 2 * DeltaTime();
    if (GameObject* g = _go.get()) {
      g->localScale.x = SmoothStep(_out, kShrunkScale, r);
      // At a width of 0.01 the object is switched off, so no sliver of it stays visible.
      if (g->localScale.x <= kShrunkScale) g->SetActive(false);
    }
    co_await NextFrame{};
  }
}

// --- patience and mood ---------------------------------------------------------------

// The drain is written per frame at the controller's target rate R, so one
// unit of patience goes per second of game time at any rate.
Routine CustomerController::patienceBar() {
  patienceBarSliderFlag = false;
  // A candy raises currentCustomerPatience while this loop runs, and the same loop simply goes on
  // for longer. It does not look at isLeaving, so it also keeps draining for a customer already on
  // the way out.
  while (currentCustomerPatience > 0) {
    const float rate = static_cast<float>(TargetFrameRate()) * DeltaTime();
    // The part of a full bar that goes with this frame's drain. With a target rate of 50, a frame
    // of 0.02 seconds and a patience of 40, rate is 1, patience falls by 0.02 and the bar's width
    // by 0.0005, so both run out together.
    const float share = customerPatience > 0 ? rate / customerPatience : 0;
    currentCustomerPatience -= 0.02f * rate;
    if (GameObject* bar = patienceBarFG.get()) {
      bar->localScale.x -= 0.02f * share;
      bar->localPosition.x -= 0.021f * share;
    }
    co_await NextFrame{};
  }
  SetActive(patienceBarFG, false);
  // For a customer that is already leaving, this call ends at once.
  StartRoutine(leave());
}

void CustomerController::updateCustomerMood() {
  // Mood 1 starts at half the patience: with 30, at 15 or less. Once the customer is leaving the
  // mood is no longer worked out, so the 2 set by settle() or the 3 set for a wrong delivery stays
  // on show.
  if (!isLeaving) moodIndex = currentCustomerPatience <= 0.5f * customerPatience ? 1 : 0;
  GameObject& o = gameObject();
  if (o.look && moodIndex >= 0 && moodIndex < static_cast<int>(customerMoods.size()))
    o.look->picture = customerMoods[moodIndex];
}

void CustomerController::fillCustomerPatience() {
  // Refills the patience and the bar but not creationTime, so a candy buys waiting time without
  // raising the tip.
  currentCustomerPatience = customerPatience;
  if (GameObject* bar = patienceBarFG.get()) {
    bar->localScale.x = 1;
    bar->localPosition.x = 0;
  }
}

// --- reach -------------------------------------------------------------------------------

void CustomerController::checkDistanceToDelivery() {
  // While no order can be delivered, the last result and tint are left as they are.
  if (!PlateController::canDeliverOrder) return;
  GameObject* plate = deliveryPlate.get();
  if (!plate) {
    // Without a plate the old result must not stand, or the customer would still count as in
    // reach.
    isCloseEnoughToDelivery = false;
    return;
  }
  const Vec3 at = plate->Position();
  distanceToDelivery = Distance(gameObject().Position(), at);
  GameObject* bubble = requestBubble.get();
  // The order may be brought to the customer or to the bubble, and the nearer one decides. Without
  // a bubble the body's distance stands in for it. A distance of exactly 1 is out of reach.
  frameDistanceToDelivery = bubble ? Distance(bubble->Position(), at) : distanceToDelivery;
  isCloseEnoughToDelivery =
      distanceToDelivery < kDeliveryReach || frameDistanceToDelivery < kDeliveryReach;
  tint(isCloseEnoughToDelivery);
}

// The carried item of that tag, looked up again once the remembered one is
// gone or carries the tag no longer: a brewed drink put back in the machine
// is not what the player now carries.
ObjectRef CustomerController::carriedItem(ObjectRef& remembered, const char* tag) {
  GameObject* o = remembered.get();
  // Written through the reference, so the caller's member keeps the find and the search by tag is
  // not repeated while the item stays valid.
  if (!o || o->tag != tag) remembered = FindWithTag(tag);
  return remembered;
}

void CustomerController::checkDistanceToCandy() {
  // Returning early keeps the last result, which CandyMover relies on: it clears canDeliverCandy
  // on release and then asks who was in reach.
  if (!CandyController::canDeliverCandy) return;
  GameObject* candy = carriedItem(deliveryCandy, "deliveryCandy").get();
  distanceToCandy = candy ? Distance(gameObject().Position(), candy->Position()) : 0;
  // The candy itself is tested as well, because a missing one gives distance 0, which would pass
  // as very close.
  isCloseEnoughToCandy = candy && distanceToCandy < kCandyReach;
  tint(isCloseEnoughToCandy);
}

void CustomerController::checkDistanceToSideRequest() {
  // A customer without a side request is never measured, so its flag stays false from Created()
  // and lastListedInReach() passes it over for drinks.
  if (!SideRequestsController::canDeliverSideRequest || customerSideReq < 0) return;
  GameObject* drink = carriedItem(deliverySideRequest, "deliverySideRequest").get();
  isCloseEnoughToSideRequest = false;
  if (drink) {
    const Vec3 at = drink->Position();
    distanceToSideRequest = Distance(gameObject().Position(), at);
    GameObject* bubble = requestBubble.get();
    frameDistanceToSideRequest = bubble ? Distance(bubble->Position(), at) : distanceToSideRequest;
    isCloseEnoughToSideRequest =
        distanceToSideRequest < kSideRequestReach || frameDistanceToSideRequest < kSideRequestReach;
  }
  tint(isCloseEnoughToSideRequest);
}

void CustomerController::tint(bool close) {
  if (!gameObject().look) return;
  Color& c = gameObject().look->color;
  const float level = close ? kTintedBrightness : 1;
  // The three channels get the same level and the opacity is left alone. The reach checks share
  // this colour, so if two of them run in one frame the later one decides.
  c.r = c.g = c.b = level;
}

// --- deliveries -----------------------------------------------------------------------

CustomerController* CustomerController::lastListedInReach(bool CustomerController::*reach) {
  const std::vector<ObjectRef> customers = FindAllWithTag("customer");
  // Goes from back to front, so where customers overlap one receives the item: with the second and
  // third of three in reach, the third. An object without this component is passed over.
  for (auto it = customers.rbegin(); it != customers.rend(); ++it)
    if (auto* customer = (*it)->GetComponent<CustomerController>(); customer && customer->*reach)
      return customer;
  return nullptr;
}

void CustomerController::receiveOrder(const std::vector<int>& _getOrder) {
  // Length and order both count: for the recipe 1, 2, 3, a delivery of 1, 3, 2 or one with an
  // extra piece is wrong.
  if (_getOrder == productIngredientsIDs)
    orderIsCorrect();
  else
    OrderIsIncorrect();
}

void CustomerController::orderIsCorrect() {
  Log("Order is correct.");
  // Without a side request nothing is left to wait for, and the order is paid at once. Otherwise
  // this half is marked as done and LateStep() settles when both are, whichever comes first.
  if (customerSideReq < 0) {
    settle();
    return;
  }
  // With the fulfilled half hidden, the bubble shows what is still wanted.
  SetActive(productImage, false);
  for (ObjectRef icon : helperIngredients) SetActive(icon, false);
  mainOrderIsFulfilled = true;
  playSfx(receivedSomethingGoodSfx);
}

void CustomerController::OrderIsIncorrect() {
  Log("Order is not correct.");
  moodIndex = 3;
  playSfx(orderIsNotOkSfx);
  StartRoutine(leave());
  auto* controller = MainGameController::_instance.get();
  if (!controller) return;
  // The count goes down with each wrong delivery, a wrong side request included, and is shown as
  // the lives that are left.
  controller->inCorrectOrderCount -= 1;
  const std::string count = std::to_string(controller->inCorrectOrderCount);
  Log("inCorrectOrderCount " + count);
  if (GameObject* lives = controller->lives.get(); lives && lives->label)
    lives->label->text = count;
}

void CustomerController::receiveSideRequest(int _ID) {
  Log(customerName + " received a side-request, ID: " + std::to_string(_ID - 1) +
      " - Original request ID was: " + std::to_string(customerSideReq));
  // Delivered IDs start at 1 and customerSideReq at 0, so a customer with request 2 accepts ID 3.
  if (_ID != customerSideReq + 1) {
    OrderIsIncorrect();
    return;
  }
  SetActive(sideReq, false);
  playSfx(receivedSomethingGoodSfx);
  // Payment is left to LateStep(), which also waits for the main order.
  sideRequestIsFulfilled = true;
}

void CustomerController::receiveCandy() {
  Log(customerName + " received a candy!");
  playSfx(receivedSomethingGoodSfx);
  fillCustomerPatience();
}

// The tip counts from creation, walk in included.
void CustomerController::settle() {
  moodIndex = 2;
  // With a patience of 30, settling 12.5 seconds after creation leaves 17.5, rounded to the even
  // 18. After 35 seconds the tip is -5 and lowers the pay.
  const int tip = RoundHalfToEven(customerPatience - (Time() - creationTime));
  int bonus = 0;
  for (const UpgradeBonus& upgrade : kUpgradeBonuses)
    if (GameData::IsIntFlagSet(GameData::ShopItemKey(upgrade.shopItem))) bonus += upgrade.bonus;
  const ProductManager* product = orderedProduct();
  // A price of 20, a tip of 18 and the bonuses of items 1 and 2 make 20 + 18 + 7 = 45. Without a
  // product record the price counts as 0.
  const int pay = (product ? product->price : 0) + tip + bonus;
  // The candy jar pays for its purchases out of this same total.
  MainGameController::totalMoneyMade += pay;
  TextMeshController::Show(money3dText, gameObject().Position() + kMoneyTextOffset,
                           "$" + std::to_string(pay));
  Log("FinalMoney: " + std::to_string(pay));
  playSfx(orderIsOkSfx);
  StartRoutine(leave());
}

void CustomerController::playSfx(const std::string& _sfx) {
  PlaySfx(gameObject(), _sfx);
}

// --- inspection ------------------------------------------------------------------------

void CustomerController::Fields(FieldVisitor& v) {
  // A visitor sees just what is listed here, so a new field has to be added to this list to show
  // up.
  v.Field("customerPatience", customerPatience);
  v.Field("customerNeeds", customerNeeds);
  v.Field("positionDummy", positionDummy);
  v.Field("showProductIngredientHelpers", showProductIngredientHelpers);
  v.Field("orderIsOkSfx", orderIsOkSfx);
  v.Field("orderIsNotOkSfx", orderIsNotOkSfx);
  v.Field("receivedSomethingGoodSfx", receivedSomethingGoodSfx);
  v.Field("customerMoods", customerMoods);
  v.Field("moodIndex", moodIndex);
  v.Field("mySeat", mySeat);
  v.Field("destination", destination);
  v.Field("gameController", gameController);
  v.Field("deliveryPlate", deliveryPlate);
  v.Field("isCloseEnoughToDelivery", isCloseEnoughToDelivery);
  v.Field("isCloseEnoughToCandy", isCloseEnoughToCandy);
  v.Field("isCloseEnoughToSideRequest", isCloseEnoughToSideRequest);
  v.Field("availableProducts", availableProducts);
  v.Field("availableIngredients", availableIngredients);
  v.Field("helperIngredientDummies", helperIngredientDummies);
  v.Field("availableSideReqs", availableSideReqs);
  v.Field("customerName", customerName);
  v.Field("productIngredients", productIngredients);
  v.Field("productIngredientsIDs", productIngredientsIDs);
  v.Field("currentCustomerPatience", currentCustomerPatience);
  v.Field("isOnSeat", isOnSeat);
  v.Field("customerSideReq", customerSideReq);
  v.Field("sideRequestIsFulfilled", sideRequestIsFulfilled);
  v.Field("mainOrderIsFulfilled", mainOrderIsFulfilled);
  v.Field("patienceBarFG", patienceBarFG);
  v.Field("patienceBarBG", patienceBarBG);
  v.Field("patienceBarSliderFlag", patienceBarSliderFlag);
  v.Field("creationTime", creationTime);
  v.Field("isLeaving", isLeaving);
  v.Field("requestBubble", requestBubble);
  v.Field("money3dText", money3dText);
  v.Field("startingPosition", startingPosition);
  v.Field("productImage", productImage);
  v.Field("helperIngredients", helperIngredients);
  v.Field("sideReq", sideReq);
  v.Field("speed", speed);
  v.Field("timeVariance", timeVariance);
  v.Field("distanceToDelivery", distanceToDelivery);
  v.Field("frameDistanceToDelivery", frameDistanceToDelivery);
  v.Field("distanceToCandy", distanceToCandy);
  v.Field("distanceToSideRequest", distanceToSideRequest);
  v.Field("frameDistanceToSideRequest", frameDistanceToSideRequest);
  v.Field("deliveryCandy", deliveryCandy);
  v.Field("deliverySideRequest", deliverySideRequest);
}

}  // namespace sp
