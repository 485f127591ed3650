// One customer: walks in to the seat the game controller gave it, shows its
// order in a bubble, loses patience, takes the deliveries dropped near it,
// pays when all it asked for has arrived, and walks out, freeing its seat.
//
// The customer template (tag "customer") carries these children, found by
// name when the customer is created: "bubble" (the request bubble) holding
// "positionDummy" and "helperIngredientDummy0", "helperIngredientDummy1", ...;
// "patienceBarBG" holding "patienceBarFG".
#pragma once

#include <string>
#include <vector>

#include "engine/engine.h"

namespace sp {

class ProductManager;

class CustomerController : public ComponentOf<CustomerController> {
 public:
  static constexpr const char* kClassName = "CustomerController";

  // --- configured on the template -------------------------------------------------
  float customerPatience = 30;  // seconds
  int customerNeeds = 0;        // product index; 0 draws one at random
  ObjectRef positionDummy;      // where the order picture goes
  bool showProductIngredientHelpers = true;
  std::string orderIsOkSfx;  // clip ids
  std::string orderIsNotOkSfx;
  std::string receivedSomethingGoodSfx;    // good partial delivery or candy
  std::vector<std::string> customerMoods;  // pictures: waiting, impatient, served, angry

  // --- state ----------------------------------------------------------------------
  int moodIndex = 0;
  int mySeat = 0;    // set by the game controller
  Vec3 destination;  // seat position, set by the game controller; only x is used
  ObjectRef gameController;
  ObjectRef deliveryPlate;
  bool isCloseEnoughToDelivery = false;
  bool isCloseEnoughToCandy = false;
  bool isCloseEnoughToSideRequest = false;
  std::vector<TemplateRef> availableProducts;      // template: what it can order
  std::vector<TemplateRef> availableIngredients;   // template: entry id-1 pictures ingredient id
  std::vector<ObjectRef> helperIngredientDummies;  // one per recipe position
  std::vector<TemplateRef> availableSideReqs;      // template: entry k is side request id k+1
  std::string customerName;
  int productIngredients = 0;  // recipe length
  std::vector<int> productIngredientsIDs;
  float currentCustomerPatience = 0;  // seconds left
  bool isOnSeat = false;
  int customerSideReq = -1;  // side request index, -1 for none
  bool sideRequestIsFulfilled = false;
  bool mainOrderIsFulfilled = false;
  ObjectRef patienceBarFG;
  ObjectRef patienceBarBG;
  bool patienceBarSliderFlag = false;  // the countdown is to be started
  double creationTime = 0;             // game time, seconds
  bool isLeaving = false;
  ObjectRef requestBubble;
  TemplateRef money3dText;  // template: floating money label
  Vec3 startingPosition;
  ObjectRef productImage;
  std::vector<ObjectRef> helperIngredients;
  ObjectRef sideReq;
  float speed = 3;  // units per second
  float timeVariance = 0;
  float distanceToDelivery = 0;
  float frameDistanceToDelivery = 0;
  float distanceToCandy = 0;
  float distanceToSideRequest = 0;
  float frameDistanceToSideRequest = 0;
  ObjectRef deliveryCandy;
  ObjectRef deliverySideRequest;

  // --- lifecycle ----------------------------------------------------------------
  void Created() override;
  void Step() override;      // patience start, mood
  void LateStep() override;  // reach tests, settle check
  void Fields(FieldVisitor& v) override;

  // --- operations -------------------------------------------------------------
  void Init();
  Routine goToSeat();
  Routine patienceBar();
  Routine leave();
  Routine animate(float _time, ObjectRef _go, float _in, float _out);
  void updateCustomerMood();
  void fillCustomerPatience();
  void settle();
  void playSfx(const std::string& _sfx);
  void checkDistanceToDelivery();
  void checkDistanceToCandy();
  void checkDistanceToSideRequest();
  void receiveOrder(const std::vector<int>& _getOrder);
  void orderIsCorrect();
  void OrderIsIncorrect();
  void receiveSideRequest(int _ID);
  void receiveCandy();

  // The last customer in listing order whose reach flag `reach` is set, or
  // null: the one that gets a delivery.
  static CustomerController* lastListedInReach(bool CustomerController::*reach);

 private:
  void findParts();
  void chooseProduct();
  void chooseSideRequest();
  void showOrderPicture();
  void showSideRequestPicture();
  void copyRecipe();
  void showRecipeIcons();
  void tint(bool close);
  static ObjectRef carriedItem(ObjectRef& remembered, const char* tag);
  const ProductManager* orderedProduct() const;
};

}  // namespace sp
