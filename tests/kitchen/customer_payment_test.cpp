// What a paying customer adds: the price, the patience left since creation
// rounded half to even, and the upgrade bonuses.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/kitchen/kitchen_session.h"

namespace sp::testing {
namespace {

struct PayCase {
  const char* name;
  std::vector<int> upgrades;  // shop items owned
  double servedAfter;         // seconds since the customer was created
  bool refilled;              // patience refilled on the way, as candy does
  int pay;
};

class Payment : public ::testing::TestWithParam<PayCase> {};

TEST_P(Payment, PriceTipAndBonus) {
  const PayCase& p = GetParam();
  std::string prefs;
  for (int item : p.upgrades) prefs += "pref set shopItem-" + std::to_string(item) + " int 1\n";
  KitchenSession k(prefs);
  const json start = k.Dump();
  const std::string plate = IdOf(start, "ServerPlate");
  const std::string c = FirstCustomerSeated(k, "1,6");
  const double created = Customer(ById(k.Dump(), c))["creationTime"];
  // Frames to run so that the next one, the release, is at created + t.
  const auto framesUntil = [&](double t) {
    const double now = k.Dump()["time"];
    return std::to_string(std::lround((created + t - now) / 0.02) - 1);
  };
  if (p.refilled)
    k.Run("frames " + framesUntil(20) + "\nframes 1\nset " + c +
          " CustomerController.currentCustomerPatience 30\n");
  k.Run(Drag(Dispenser(start, 1), plate) + Drag(Dispenser(start, 6), plate) + "down " + plate +
        "\nframes 1\nmove " + c + "\nframes 2\n");
  const json d = k.Dump("frames " + framesUntil(p.servedAfter) + "\nup\nframes 1\n");
  EXPECT_NEAR(d["time"].get<double>() - created, p.servedAfter, 1e-6);
  EXPECT_EQ(Payments(d), std::vector<int>{p.pay});
  EXPECT_EQ(d["statics"]["MainGameController"]["totalMoneyMade"], p.pay);
}

// Patience 30, price 100; upgrades 1, 2, 3 add 2, 5 and 8.
INSTANTIATE_TEST_SUITE_P(
    Halves, Payment,
    ::testing::Values(PayCase{"AllUpgrades12_5sTip17_5RoundsUp", {1, 2, 3}, 12.5, false, 133},
                      PayCase{"AllUpgrades13_5sTip16_5RoundsDown", {1, 2, 3}, 13.5, false, 131},
                      PayCase{"NoUpgrade11_5sTip18_5RoundsDown", {}, 11.5, false, 118},
                      PayCase{"SecondUpgrade14_5sTip15_5RoundsUp", {2}, 14.5, false, 121},
                      PayCase{"FirstAndThird10sWholeTip", {1, 3}, 10, false, 130},
                      PayCase{"Refilled40sTipBelowZero", {}, 40, true, 90},
                      PayCase{"Refilled41_5sTipMinus11_5RoundsToMinus12", {}, 41.5, true, 88}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sp::testing
