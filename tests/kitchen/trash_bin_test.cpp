// Emptying the plate into the bin, at a cost shown as a floating text.
#include <gtest/gtest.h>

#include "tests/kitchen/kitchen_session.h"

namespace sp::testing {
namespace {

TEST(TrashBin, PlateDroppedAtTheBinLosesItsStackAndFifteen) {
  KitchenSession k;
  const json start = k.Dump();
  const std::string plate = IdOf(start, "ServerPlate");
  const std::string bin = IdOf(start, "TrashBin");
  k.Run(Drag(Dispenser(start, 1), plate) + Drag(Dispenser(start, 4), plate) + "down " + plate +
        "\nframes 1\nmove " + bin + "\nframes 2\n");
  json d = k.Dump();
  const json near = ById(d, bin)["components"]["TrashBinController"];
  EXPECT_TRUE(near["isCloseEnoughToTrashbin"]);
  EXPECT_LT(near["myDistance"].get<double>(), 2);

  d = k.Dump("up\nframes 1\n");
  const json& game = d["statics"]["MainGameController"];
  EXPECT_EQ(game["totalMoneyMade"], -15);  // below zero is allowed
  EXPECT_EQ(game["deliveryQueueItems"], 0);
  EXPECT_EQ(game["deliveryQueueItemsContent"], json::array());
  EXPECT_TRUE(Tagged(d, "deliveryQueueItem").empty());
  EXPECT_TRUE(LogHas(d, "Back to where we belong"));
  EXPECT_EQ(ById(d, plate)["pos"], ById(start, plate)["pos"]);

  const json* label = FindObject(d, "money3dText");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ((*label)["components"]["TextMeshController"]["myText"], "- $15");
  EXPECT_NEAR((*label)["pos"][0].get<double>(), ById(d, bin)["pos"][0].get<double>(), 1e-4);
  EXPECT_NEAR((*label)["pos"][2].get<double>(), ById(d, bin)["pos"][2].get<double>() - 0.8, 1e-4);
  d = k.Dump("frames 1\n");
  ASSERT_NE(FindObject(d, "money3dText"), nullptr);
  EXPECT_EQ((*FindObject(d, "money3dText"))["label"], "- $15");

  // Once the plate is at rest again the bin closes; the label is gone after
  // its growth and two seconds of drift.
  d = k.Dump("step 3\n");
  EXPECT_FALSE(ById(d, bin)["components"]["TrashBinController"]["isCloseEnoughToTrashbin"]);
  EXPECT_EQ(FindObject(d, "money3dText"), nullptr);
  EXPECT_EQ(d["statics"]["MainGameController"]["totalMoneyMade"], -15);
}

TEST(TrashBin, EmptyPlateCannotBeTrashed) {
  KitchenSession k;
  const json start = k.Dump();
  k.Run(DragTo(IdOf(start, "ServerPlate"), IdOf(start, "TrashBin")));
  const json d = k.Dump();
  EXPECT_EQ(d["statics"]["MainGameController"]["totalMoneyMade"], 0);
  EXPECT_EQ(FindObject(d, "money3dText"), nullptr);
}

}  // namespace
}  // namespace sp::testing
