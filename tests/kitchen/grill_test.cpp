// The grill and the raw pieces' path: cooking, keeping warm, burning, the
// second drag to the plate and the discard in the bin.
#include <gtest/gtest.h>

#include "engine/world_access.h"
#include "kitchen/grill_controller.h"
#include "kitchen/ingredients_controller.h"
#include "kitchen/main_game_controller.h"
#include "kitchen/product_mover.h"
#include "tests/kitchen/kitchen_session.h"

namespace sp::testing {
namespace {

// Plays the patty's life on the grill through scripted drags in the live kitchen. Tests start from
// a freshly loaded game screen and, as a rule, drop a raw patty and run frames until a flag on its
// ProductMover shows it cooked or burned. From there they drag it to the plate, the bin or nowhere
// and read back the piece, the grill's flags and the money. They share two timings: three seconds
// to cook and five idle seconds from cooked to burned. The offset below is where a piece rests
// relative to the grill.
constexpr Vec3 kOnGrill{0, 0.75f, -0.1f};

class GrillTest : public KitchenTest {
 protected:
  void SetUp() override { LoadKitchen(); }

  // Looks the grill up anew on each call and dereferences it unchecked, so it may be called only
  // while an object named Grill exists.
  GrillController& grill() { return *ComponentOn<GrillController>(Named("Grill")); }

  static int Pieces() {
    int count = 0;
    for (ObjectRef o : AllObjects()) count += o->GetComponent<ProductMover>() ? 1 : 0;
    return count;
  }
  // Finds the piece by its raw tag, which it loses once cooked, so the lookup must follow the drop
  // at once. The result is empty when no raw piece is left after the release.
  ObjectRef DropPattyOnGrill() {
    Run(Drag(Named("PattyDispenser"), Named("Grill")));
    return FindWithTag("rawIngredient");
  }
  // A patty dropped on the grill and left until `done` holds for its piece.
  ObjectRef PattyUntil(bool ProductMover::*flag) {
    ObjectRef patty = DropPattyOnGrill();
    auto* piece = ComponentOn<ProductMover>(patty);
    if (!piece) {
      ADD_FAILURE() << "no patty on the grill";
      return patty;
    }
    // Twelve seconds leave room for the longest wait, about 3 + 5 = 8 to a burned patty. A timeout
    // is recorded as a failure, but the patty is still returned.
    EXPECT_GE(SecondsUntil([&] { return piece->*flag; }, 12), 0);
    return patty;
  }
};

// Time spent carrying does not count against the warm time: holding cheese for 2 s moves the burn
// from 5 to 5 + 2 = 7 s after cooking.
struct WarmCase {
  const char* name;
  double carrySeconds;  // spent carrying something else once the patty is cooked
  double burnsAfter;    // seconds from cooked to burned
};

class GrillWarmTime : public GrillTest, public ::testing::WithParamInterface<WarmCase> {};

TEST_P(GrillWarmTime, CooksInThreeSecondsAndBurnsOnceTheIdleWarmTimeIsUp) {
  ObjectRef patty = DropPattyOnGrill();
  auto* piece = ComponentOn<ProductMover>(patty);
  ASSERT_TRUE(piece);
  EXPECT_EQ(patty->parent(), Named("Grill"));
  EXPECT_TRUE(grill().isOn);
  EXPECT_FALSE(grill().isEmpty);

  // At 50 frames a second the tolerance of 0.05 allows two frames either way.
  EXPECT_NEAR(SecondsUntil([&] { return piece->isProcessed; }, 6), 3.0, 0.05);
  EXPECT_EQ(patty->tag, "ingredient");
  EXPECT_EQ(patty->name, "Patty");
  EXPECT_EQ(patty->look->picture, "patty_cooked");
  EXPECT_TRUE(grill().isWarm);
  // The light is read a frame after the flag flips, so the check does not depend on which of the
  // two updates first.
  Run("frames 1\n");
  EXPECT_EQ(Named("Grill")->look->index, 1) << "ready light";

  const double cookedAt = Time();
  if (GetParam().carrySeconds > 0)
    Run(Press(Named("CheeseDispenser")) + "move 640 200\nstep " +
        std::to_string(GetParam().carrySeconds) + "\nup\nframes 1\n");
  ASSERT_GE(SecondsUntil([&] { return piece->isOverburned; }, 10), 0);
  EXPECT_NEAR(Time() - cookedAt, GetParam().burnsAfter, 0.1);
  EXPECT_EQ(patty->tag, "overburnedIngredient");
  EXPECT_EQ(patty->look->picture, "patty_burned");
  EXPECT_EQ(piece->target, Named("TrashBin"));
  EXPECT_TRUE(grill().isOverburned && grill().isOn);
  EXPECT_FALSE(grill().isWarm || grill().isEmpty);
  Run("frames 1\n");
  EXPECT_EQ(Named("Grill")->look->index, 2) << "burned light";
}

INSTANTIATE_TEST_SUITE_P(Carrying, GrillWarmTime,
                         ::testing::Values(WarmCase{"Idle", 0, 5},
                                           WarmCase{"TwoSecondsCarrying", 2, 7}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ReachCase {
  const char* name;
  bool cookedPatty;  // else a plain bottom bun
  bool lands;
};

// Both pieces are released at a distance of exactly 1, which separates an inclusive limit from an
// exclusive one: the cooked patty still lands, the plain bun does not.
class GrillPlateReach : public GrillTest, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(GrillPlateReach, AtExactlyTheReachOnlyACookedPattyLands) {
  ObjectRef plate = Named("ServerPlate");
  ObjectRef from = Named("BunBottomDispenser");
  if (GetParam().cookedPatty) from = PattyUntil(&ProductMover::isProcessed);
  // The pointer's point lies at z -0.5: right over the plate it is exactly 1 away.
  plate->SetPosition({0, 0, 0.5f});

  Run(Press(from) + MoveTo(plate));
  // A press on a dispenser makes a new piece, so the bun must be looked up after the press; a
  // cooked patty is itself the thing carried.
  ObjectRef carried = GetParam().cookedPatty ? from : FindWithTag("deliveryQueueItem");
  ASSERT_TRUE(carried);
  // Exact equality is meant: 0.5 and -0.5 have no rounding in a float, and a distance even
  // slightly off 1 would no longer test the limit.
  ASSERT_EQ(Distance(carried->Position(), plate->Position()), 1.0f);
  Run(Release());

  const int id = GetParam().cookedPatty ? 2 : 1;
  if (GetParam().lands) {
    EXPECT_EQ(MainGameController::deliveryQueueItemsContent, std::vector<int>{id});
    EXPECT_EQ(carried->parent(), plate);
    EXPECT_EQ(carried->tag, "deliveryQueueItem");
    EXPECT_TRUE(grill().isEmpty);
    EXPECT_FALSE(grill().isOn || grill().isWarm);
  } else {
    EXPECT_TRUE(MainGameController::deliveryQueueItemsContent.empty());
    EXPECT_FALSE(carried) << "a plain piece out of reach is removed";
  }
}

INSTANTIATE_TEST_SUITE_P(Pieces, GrillPlateReach,
                         ::testing::Values(ReachCase{"CookedPatty", true, true},
                                           ReachCase{"PlainPiece", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GrillTest, APattyOnThePlateNeverBurns) {
  ObjectRef patty = PattyUntil(&ProductMover::isProcessed);
  Run(Drag(patty, Named("ServerPlate")));
  ASSERT_EQ(patty->parent(), Named("ServerPlate"));
  bool logged = false;
  for (const std::string& line : RecentLogLines())
    logged = logged || line.rfind("Landed on Plate in: ", 0) == 0;
  EXPECT_TRUE(logged);

  // Far beyond the five warm seconds, so a burn timer still running on the plate would show.
  Run("step 20\n");
  auto* piece = ComponentOn<ProductMover>(patty);
  ASSERT_TRUE(piece);
  EXPECT_FALSE(piece->isOverburned);
  EXPECT_EQ(patty->tag, "deliveryQueueItem");
  EXPECT_TRUE(grill().isEmpty);
  EXPECT_FALSE(grill().isOverburned);
}

// A quick hand presses and is already moving within the same frame: the
// press picks the patty where it went down, not where the pointer went on to.
TEST_F(GrillTest, APressPicksWhatWasUnderItThoughThePointerMovedOnInTheSameFrame) {
  ObjectRef patty = PattyUntil(&ProductMover::isProcessed);
  const Vec2 at = ObjectScreenPosition(patty);
  // No frame runs between down and move, so both reach the game in the same frame, with the
  // pointer already 60 away on both axes.
  Run("down " + std::to_string(at.x) + " " + std::to_string(at.y) + "\nmove " +
      std::to_string(at.x + 60) + " " + std::to_string(at.y + 60) + "\nframes 1\n" +
      MoveTo(Named("ServerPlate")) + Release());
  EXPECT_EQ(patty->parent(), Named("ServerPlate"));
}

TEST_F(GrillTest, CookingStandsStillWhileTheGameClockIsStopped) {
  ObjectRef patty = DropPattyOnGrill();
  auto* piece = ComponentOn<ProductMover>(patty);
  ASSERT_TRUE(piece);
  SetTimeScale(0);
  // Longer than the whole cooking time, yet after the restart the full three seconds are still
  // needed: stopped time counts for nothing.
  Run("step 5\n");
  EXPECT_FALSE(piece->isProcessed);
  SetTimeScale(1);
  EXPECT_NEAR(SecondsUntil([&] { return piece->isProcessed; }, 6), 3.0, 0.05);
}

TEST_F(GrillTest, ACookedPattyReleasedAwayGoesBackAndKeepsWarming) {
  ObjectRef patty = PattyUntil(&ProductMover::isProcessed);
  Run(Press(patty) + "move 640 200\nframes 1\n" + Release());
  EXPECT_EQ(patty->parent(), Named("Grill"));
  EXPECT_EQ(patty->Position(), Named("Grill")->Position() + kOnGrill);
  EXPECT_TRUE(grill().isWarm);
  auto* piece = ComponentOn<ProductMover>(patty);
  // Being picked up and put back does not end the warm time for good; six seconds cover a whole
  // new five as well as a remainder.
  EXPECT_GE(SecondsUntil([&] { return piece->isOverburned; }, 6), 0);
}

// The waits pick the state by the shared timings: 1 s is before cooking ends at 3, 4 s lies
// between 3 and 8, and 9 s is past the burn at 8.
struct BusyCase {
  const char* name;
  double wait;  // after the first patty is dropped
};

class GrillBusy : public GrillTest, public ::testing::WithParamInterface<BusyCase> {};

TEST_P(GrillBusy, ASecondPattyDroppedOnTheGrillDisappears) {
  ObjectRef first = DropPattyOnGrill();
  Run("step " + std::to_string(GetParam().wait) + "\n");
  const auto* firstPiece = ComponentOn<ProductMover>(first);
  const bool warm = grill().isWarm, burned = grill().isOverburned;

  Run(Drag(Named("PattyDispenser"), Named("Grill")));
  EXPECT_EQ(Pieces(), 1);
  ASSERT_TRUE(firstPiece);
  EXPECT_EQ(first->parent(), Named("Grill"));
  EXPECT_EQ(grill().isWarm, warm);
  EXPECT_EQ(grill().isOverburned, burned);
  EXPECT_EQ(Named("Grill")->look->color.r, 1) << "drawn at full brightness";
}

INSTANTIATE_TEST_SUITE_P(States, GrillBusy,
                         ::testing::Values(BusyCase{"Cooking", 1}, BusyCase{"Warm", 4},
                                           BusyCase{"Burned", 9}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GrillTest, ABurnedPattyInTheBinCostsFifteenAndFreesTheGrill) {
  ObjectRef patty = PattyUntil(&ProductMover::isOverburned);
  // The drag is split here so that the bin's picture can be read while the patty is still held
  // over it.
  Run(Press(patty) + MoveTo(Named("TrashBin")));
  EXPECT_EQ(Named("TrashBin")->look->picture, "trash_bin_open") << "the door shows the reach";
  Run(Release());

  EXPECT_FALSE(patty);
  EXPECT_EQ(MainGameController::totalMoneyMade, -15);
  ObjectRef label = FloatingText("- $15");
  ASSERT_TRUE(label);
  EXPECT_EQ(label->Position().x, Named("TrashBin")->Position().x);
  EXPECT_FLOAT_EQ(label->Position().z, Named("TrashBin")->Position().z - 0.8f);
  EXPECT_TRUE(grill().isEmpty);
  EXPECT_FALSE(grill().isOn || grill().isWarm || grill().isOverburned);
  EXPECT_TRUE(DropPattyOnGrill()) << "the grill takes a new patty";
}

TEST_F(GrillTest, ABurnedPattyReleasedAwayGoesBackBurned) {
  ObjectRef patty = PattyUntil(&ProductMover::isOverburned);
  Run(Press(patty) + "move 640 200\nframes 1\n" + Release());
  EXPECT_EQ(patty->Position(), Named("Grill")->Position() + kOnGrill);
  EXPECT_EQ(patty->tag, "overburnedIngredient");
  EXPECT_EQ(MainGameController::totalMoneyMade, 0);
  EXPECT_TRUE(grill().isOverburned);
}

class GrillFullPlate : public GrillTest, public ::testing::WithParamInterface<bool> {};

TEST_P(GrillFullPlate, NeitherACookedNorABurnedPattyCanBePickedUp) {
  const bool burned = GetParam();
  ObjectRef patty = PattyUntil(burned ? &ProductMover::isOverburned : &ProductMover::isProcessed);
  // Six matches the plate's slot limit; the frame lets the game take in the new count before the
  // press.
  Run("set MainGameController.deliveryQueueItems 6\nframes 1\n");
  Run(Press(patty) + "move 640 200\nframes 1\n");
  EXPECT_FALSE(IngredientsController::itemIsInHand);
  EXPECT_EQ(patty->Position(), Named("Grill")->Position() + kOnGrill);
  Run(Release());
}

INSTANTIATE_TEST_SUITE_P(Patties, GrillFullPlate, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Burned" : "Cooked"; });

// Pieces hold no handle to their dispenser; one that goes mid-drag changes nothing.
TEST_F(GrillTest, APieceWhoseDispenserIsGoneStillCooks) {
  ObjectRef dispenser = Named("PattyDispenser");
  Run(Press(dispenser));
  Destroy(dispenser);
  Run(MoveTo(Named("Grill")) + Release());
  ObjectRef patty = FindWithTag("rawIngredient");
  ASSERT_TRUE(patty);
  auto* piece = ComponentOn<ProductMover>(patty);
  EXPECT_GE(SecondsUntil([&] { return piece->isProcessed; }, 4), 0);
}

// A piece cooking on a grill that goes goes with it: nothing dangles.
TEST_F(GrillTest, AGrillThatGoesTakesItsPieceAlong) {
  ObjectRef patty = DropPattyOnGrill();
  Destroy(Named("Grill"));
  // Long enough for the patty to have cooked and burned had it lived on; its handle reads false
  // instead of pointing at a freed object.
  Run("step 10\n");
  EXPECT_FALSE(patty);
  EXPECT_FALSE(FindWithTag("ingredient") && FindWithTag("ingredient")->name == "Patty");
}

}  // namespace
}  // namespace sp::testing
