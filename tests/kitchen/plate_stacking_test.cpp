// Dispensers, pieces and the plate's stack, driven by pointer drags.
#include <gtest/gtest.h>

#include "tests/kitchen/kitchen_session.h"

namespace sp::testing {
namespace {

// The same numbers pick a dispenser, appear in deliveryQueueItemsContent and are a piece's
// factoryID.
constexpr int kBunBottom = 1, kPatty = 2, kCheese = 3, kLettuce = 4, kTomato = 5, kBunTop = 6;

// Returns a reference into dump, so when a temporary dump is passed the result must be used within
// that same expression.
const json& Plate(const json& dump) {
  return dump["statics"]["MainGameController"];
}

// Selects by tag alone, so a plain piece still held by the pointer is counted along with those on
// the plate. A raw patty carries another tag and is left out.
std::vector<json> StackedPieces(const json& dump) {
  return Tagged(dump, "deliveryQueueItem");
}

TEST(PlateStack, PiecesOneThreeOneSitHigherAndNearerEachTime) {
  KitchenSession k;
  const json start = k.Dump();
  const std::string plate = IdOf(start, "ServerPlate");
  k.Run(Drag(Dispenser(start, kBunBottom), plate));
  k.Run(Drag(Dispenser(start, kCheese), plate));
  // The bun dispenser was used already and has to sit out its pause before it gives a second
  // piece. The cheese came from a different dispenser and needed no wait.
  k.Run("step 1\n" + Drag(Dispenser(start, kBunBottom), plate));
  const json d = k.Dump();

  EXPECT_EQ(Plate(d)["deliveryQueueItemsContent"], json({1, 3, 1}));
  EXPECT_EQ(Plate(d)["deliveryQueueItems"], 3);
  const json platePos = ById(d, plate)["pos"];
  const std::vector<json> pieces = StackedPieces(d);
  ASSERT_EQ(pieces.size(), 3u);
  // Offsets from the plate for stack index i: height 0.35 * i and depth -0.1 - 0.2 * i, so the
  // third piece, i = 2, sits at 0.7 and -0.5.
  const float heights[] = {0, 0.35f, 0.7f};
  const float depths[] = {-0.1f, -0.3f, -0.5f};
  const char* names[] = {"BunBottom", "Cheese", "BunBottom"};
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(pieces[i]["name"], names[i]);
    // The dump stores the parent as a bare number while IdOf gives it with a leading #, so the
    // sign is added before comparing.
    EXPECT_EQ("#" + pieces[i]["parent"].dump(), plate);
    EXPECT_NEAR(pieces[i]["pos"][0].get<double>() - platePos[0].get<double>(), 0, 1e-4);
    EXPECT_NEAR(pieces[i]["pos"][1].get<double>() - platePos[1].get<double>(), heights[i], 1e-4);
    EXPECT_NEAR(pieces[i]["pos"][2].get<double>() - platePos[2].get<double>(), depths[i], 1e-4);
    // A piece that has landed can't be picked up again by itself; from here on it moves with the
    // plate.
    EXPECT_FALSE(pieces[i]["components"]["ProductMover"]["canGetDragged"]);
  }
}

TEST(PlateStack, PieceDroppedOutOfReachIsRemovedAndTheDispenserStillPauses) {
  KitchenSession k;
  const json start = k.Dump();
  const std::string cheese = Dispenser(start, kCheese);
  // Released where it was made, in front of its dispenser: far from the plate.
  k.Run("down " + cheese + "\nframes 1\nup\nframes 1\n");
  json d = k.Dump();
  EXPECT_TRUE(StackedPieces(d).empty());
  EXPECT_EQ(Plate(d)["deliveryQueueItems"], 0);
  EXPECT_EQ(Plate(d)["totalMoneyMade"], 0);
  // The pause follows from making a piece, not from its reaching the plate, so a wasted one costs
  // the same wait.
  EXPECT_FALSE(ById(d, cheese)["components"]["IngredientsController"]["canCreate"]);

  // Within the 1 s pause a press gives nothing; after it, a piece again.
  k.Run("step 0.5\ndown " + cheese + "\nframes 1\n");
  d = k.Dump();
  EXPECT_TRUE(StackedPieces(d).empty());
  EXPECT_FALSE(d["statics"]["IngredientsController"]["itemIsInHand"]);
  // The first up ends the fruitless press, since a new piece needs a new down. The two half-second
  // steps and the frames between them together outlast the 1 s pause.
  k.Run("up\nstep 0.5\ndown " + cheese + "\nframes 1\n");
  d = k.Dump();
  ASSERT_EQ(StackedPieces(d).size(), 1u);
  EXPECT_EQ(StackedPieces(d)[0]["components"]["ProductMover"]["factoryID"], kCheese);
  EXPECT_TRUE(d["statics"]["IngredientsController"]["itemIsInHand"]);
}

TEST(PlateStack, PressWhileCarryingProducesNothing) {
  KitchenSession k;
  const json start = k.Dump();
  k.Run("down " + Dispenser(start, kLettuce) + "\nframes 1\n");
  // Still held: the pointer slides over another dispenser and presses there.
  k.Run("move " + Dispenser(start, kTomato) + "\nframes 1\ndown " + Dispenser(start, kTomato) +
        "\nframes 1\n");
  const json d = k.Dump();
  ASSERT_EQ(StackedPieces(d).size(), 1u);
  EXPECT_EQ(StackedPieces(d)[0]["name"], "Lettuce");
  // A refused press must not start the pause, so the tomato dispenser is still ready.
  EXPECT_TRUE(
      ById(d, Dispenser(start, kTomato))["components"]["IngredientsController"]["canCreate"]);
}

TEST(PlateStack, FullPlateRefusesPlainPiecesButNotRawOnes) {
  KitchenSession k;
  const json start = k.Dump();
  const std::string plate = IdOf(start, "ServerPlate");
  // Five different dispensers, so none is caught in its pause. Cheese is the only one used twice,
  // which is why a one-second step precedes the sixth piece.
  for (int id : {kBunBottom, kCheese, kLettuce, kTomato, kBunTop})
    k.Run(Drag(Dispenser(start, id), plate));
  // The controller sees the sixth piece in its next frame step.
  k.Run("step 1\n" + Drag(Dispenser(start, kCheese), plate) + "frames 1\n");
  json d = k.Dump();
  ASSERT_EQ(Plate(d)["deliveryQueueItems"], 6);
  EXPECT_TRUE(Plate(d)["deliveryQueueIsFull"]);

  k.Run("down " + Dispenser(start, kLettuce) + "\nframes 1\n");
  d = k.Dump();
  // Still six: nothing was made for the hand either, as a carried lettuce would have the same tag
  // and make it seven.
  EXPECT_EQ(StackedPieces(d).size(), 6u);
  EXPECT_FALSE(d["statics"]["IngredientsController"]["itemIsInHand"]);
  EXPECT_TRUE(
      ById(d, Dispenser(start, kLettuce))["components"]["IngredientsController"]["canCreate"]);

  // A patty is for the grill, so a full plate does not stop it.
  k.Run("up\nframes 1\ndown " + Dispenser(start, kPatty) + "\nframes 1\n");
  d = k.Dump();
  // The pointer refers into d, so these checks have to finish before d is assigned again below.
  const json* raw = FindObject(d, "Patty-RAW");
  ASSERT_NE(raw, nullptr);
  EXPECT_EQ((*raw)["tag"], "rawIngredient");
  EXPECT_TRUE((*raw)["components"]["ProductMover"]["needsProcess"]);
  EXPECT_EQ((*raw)["components"]["ProductMover"]["factoryID"], kPatty);

  // Emptied in the bin, the plate takes plain pieces again.
  k.Run("up\nframes 1\n" + DragTo(plate, IdOf(start, "TrashBin")) + "step 0.3\n" +
        Drag(Dispenser(start, kLettuce), plate));
  d = k.Dump();
  // Exactly one entry shows that the six old pieces left the queue. The lettuce dispenser needed
  // no extra wait because its earlier press was refused without starting a pause.
  EXPECT_EQ(Plate(d)["deliveryQueueItemsContent"], json({kLettuce}));
}

TEST(PlateStack, DraggingTheEmptyPlateLeavesItAtRest) {
  KitchenSession k;
  const json start = k.Dump();
  const std::string plate = IdOf(start, "ServerPlate");
  k.Run("down " + plate + "\nframes 1\nmove " + IdOf(start, "TrashBin") + "\nframes 2\n");
  const json d = k.Dump();
  // Compared exactly, not within a tolerance: with nothing stacked the plate must not move at all,
  // nor turn half transparent.
  EXPECT_EQ(ById(d, plate)["pos"], ById(start, plate)["pos"]);
  EXPECT_EQ(ById(d, plate)["color"][3], 1);
  k.Run("up\nframes 1\n");
  // Letting go over the bin with an empty plate leaves the money at zero.
  EXPECT_EQ(Plate(k.Dump())["totalMoneyMade"], 0);
}

TEST(PlateStack, CarriedPlateFollowsThePointerHalfSeeThroughAndReturnsWithItsStack) {
  KitchenSession k;
  const json start = k.Dump();
  const std::string plate = IdOf(start, "ServerPlate");
  const std::string seat = IdOf(start, "Seat4");  // nobody sits there yet
  k.Run(Drag(Dispenser(start, kTomato), plate) + "down " + plate + "\nframes 1\nmove " + seat +
        "\nframes 2\n");
  json d = k.Dump();
  EXPECT_NEAR(ById(d, plate)["pos"][0].get<double>(), ById(d, seat)["pos"][0].get<double>(), 1e-4);
  EXPECT_NEAR(ById(d, plate)["pos"][1].get<double>(), ById(d, seat)["pos"][1].get<double>(), 1e-4);
  // Only x and y follow the pointer; while carried, the plate's depth is held at -0.5 whatever the
  // depth of the object under it.
  EXPECT_EQ(ById(d, plate)["pos"][2], -0.5);
  EXPECT_EQ(ById(d, plate)["color"][3], 0.5);
  // The rest position must survive the drag unchanged, because the plate is checked against it
  // after release.
  EXPECT_EQ(ById(d, plate)["components"]["PlateController"]["initialPosition"],
            ById(start, plate)["pos"]);

  k.Run("up\nframes 1\n");
  d = k.Dump();
  EXPECT_EQ(ById(d, plate)["pos"], ById(start, plate)["pos"]);
  EXPECT_EQ(ById(d, plate)["color"][3], 1);
  // Returning is not emptying: the tomato stays queued and can still be served.
  EXPECT_EQ(Plate(d)["deliveryQueueItemsContent"], json({kTomato}));
  EXPECT_TRUE(LogHas(d, "Back to where we belong"));
  // Grabbable again only after the 0.25 s cool-down.
  EXPECT_FALSE(d["statics"]["PlateController"]["canDeliverOrder"]);
  k.Run("step 0.2\n");
  EXPECT_FALSE(k.Dump()["statics"]["PlateController"]["canDeliverOrder"]);
  // Brings the waiting to 0.26 s, just past the 0.25 s limit, where the previous check at about
  // 0.2 s fell short of it.
  k.Run("step 0.06\n");
  EXPECT_TRUE(k.Dump()["statics"]["PlateController"]["canDeliverOrder"]);
}

}  // namespace
}  // namespace sp::testing
