// Scenarios read the kitchen through the dump: every field and class-level
// flag of customers, products, dispensers, pieces, plate and bin is there
// by its own name.
#include <gtest/gtest.h>

#include "tests/kitchen/kitchen_session.h"

namespace sp::testing {
namespace {

// One component and the field names its dump must contain. The owner can be an object's name, a
// tag or the word statics, and the test tries them accordingly.
struct Names {
  const char* owner;  // object name, or "statics"
  const char* component;
  std::vector<const char*> fields;
};

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid. It is kept by hand: a field added to a component is not checked until its name is
// added here too.
const std::vector<Names>& Expected() {
  static const std::vector<Names> expected{
      {"customer",
       "CustomerController",
       {"customerPatience",
        "customerNeeds",
        "positionDummy",
        "showProductIngredientHelpers",
        "orderIsOkSfx",
        "orderIsNotOkSfx",
        "receivedSomethingGoodSfx",
        "customerMoods",
        "moodIndex",
        "mySeat",
        "destination",
        "gameController",
        "deliveryPlate",
        "isCloseEnoughToDelivery",
        "isCloseEnoughToCandy",
        "isCloseEnoughToSideRequest",
        "availableProducts",
        "availableIngredients",
        "helperIngredientDummies",
        "availableSideReqs",
        "customerName",
        "productIngredients",
        "productIngredientsIDs",
        "currentCustomerPatience",
        "isOnSeat",
        "customerSideReq",
        "sideRequestIsFulfilled",
        "mainOrderIsFulfilled",
        "patienceBarFG",
        "patienceBarBG",
        "patienceBarSliderFlag",
        "creationTime",
        "isLeaving",
        "requestBubble",
        "money3dText",
        "startingPosition",
        "productImage",
        "helperIngredients",
        "sideReq",
        "speed",
        "timeVariance",
        "distanceToDelivery",
        "frameDistanceToDelivery",
        "distanceToCandy",
        "distanceToSideRequest",
        "frameDistanceToSideRequest",
        "deliveryCandy",
        "deliverySideRequest"}},
      {"customerNeeds", "ProductManager", {"price", "totalIngredients", "ingredientsIDs"}},
      {"CheeseDispenser",
       "IngredientsController",
       {"ingredientsArray", "factoryID", "needsProcess", "delayTime", "canCreate", "itemPick"}},
      {"Cheese",
       "ProductMover",
       {"factoryID", "needsProcess", "processFlag", "isProcessed", "isOverburned", "isProcessing",
        "beforeAfterMat", "target", "canGetDragged", "serverPlate", "grill", "trashBin",
        "isFinished", "minDeliveryDistance", "tmpPos", "_Pos", "money3dText", "myDistance"}},
      {"ServerPlate",
       "PlateController",
       {"initialPosition", "trashbin", "trashSfx", "money3dText", "_Pos"}},
      {"TrashBin",
       "TrashBinController",
       {"deleteSfx", "deliveryPlate", "state", "isCloseEnoughToTrashbin", "myDistance"}},
      {"statics", "IngredientsController", {"itemIsInHand"}},
      {"statics", "PlateController", {"canDeliverOrder"}},
  };
  return expected;
}

TEST(KitchenDump, ShowsEveryFieldByItsName) {
  KitchenSession k;
  // By 2.1 seconds the first customer has arrived, so its component and its order are in the dump.
  const json start = k.Dump("step 2.1\n");
  // A cheese piece on the way to the plate.
  const json d = k.Dump("down " + Dispenser(start, 3) + "\nframes 2\n");
  // The pointer is still down at this point, so the cheese piece is in hand and can be found by
  // its own name, apart from CheeseDispenser.
  for (const Names& n : Expected()) {
    json fields;
    if (std::string(n.owner) == "statics") {
      fields = d["statics"][n.component];
    } else {
      // Customers have numbered names such as Customer_123, so the owner customer is found by its
      // tag. A match by name comes first where there is one.
      const std::vector<json> tagged = Tagged(d, n.owner);
      const json* named = FindObject(d, n.owner);
      // This has to stop the test, because the next line reads the first tagged object when no
      // name matched.
      ASSERT_TRUE(named || !tagged.empty()) << n.owner;
      fields = (named ? *named : tagged[0])["components"][n.component];
    }
    // Only the presence of the key counts, so a field holding null, zero or an empty list passes.
    // A missing field does not end the loop, so one run reports all that are absent.
    for (const char* field : n.fields)
      EXPECT_TRUE(fields.contains(field)) << n.component << "." << field;
  }
}

}  // namespace
}  // namespace sp::testing
