// Traders: the deal arithmetic at several radio levels (single precision,
// pinned), trading, and paging through the deals.
#include <gtest/gtest.h>

#include "game/economy/clConstructTrader.h"
#include "game/economy/constructs_test_util.h"

namespace {

using namespace construct_test;

// The costs fit base × (1 + 0.9 × radio), rounded down, and the products fit base × (1 + radio).
// At radio 2 a cost of 6 becomes 6 × 2.8 = 16.8, so 16, while the product triples. Each radio
// level therefore makes one unit a little cheaper.
TEST(TraderDeals, ScaleWithTheRadioLevelInSinglePrecision) {
  const struct {
    int radio, base, cost, product;
  } cases[] = {
      // A deal of 10 for 1.
      {0, 10, 10, 1}, {1, 10, 19, 2}, {2, 10, 28, 3}, {10, 10, 100, 11},
      // A cost of 1.
      {0, 1, 1, 1}, {1, 1, 1, 2}, {2, 1, 2, 3}, {10, 1, 10, 11},
      // Odd amounts round down.
      {1, 7, 13, 2}, {2, 6, 16, 3}, {10, 3, 30, 11},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(clConstructTrader::ScaledCost(c.base, c.radio), c.cost) << c.base << " at radio " << c.radio;
    EXPECT_EQ(clConstructTrader::ScaledProduct(1, c.radio), c.product) << "radio " << c.radio;
  }
  // Huge levels stop at the int limit instead of wrapping.
  EXPECT_EQ(clConstructTrader::ScaledProduct(1000, 2'000'000'000), std::numeric_limits<int>::max());
  // Only the sign is checked: a product wrapped in 32 bits could turn negative, and a negative
  // cost would make no sense as a price.
  EXPECT_GT(clConstructTrader::ScaledCost(1000, 2'000'000'000), 0);
}

class Trader : public ConstructScene {
 protected:
  // Sets the radio slot before the trader exists, so the deal is already scaled when the helper
  // returns. The trader itself keeps nothing in the profile, because useProfileStorage is off.
  clConstructTrader* SingleDeal(int radio) {
    SetSlot(Id::RADIO, radio, 0, kNow);
    clConstructTrader* t = Make<clConstructTrader>("Scrap", [](clConstructTrader& c) {
      c.constructID = Id::TRADER;
      c.useProfileStorage = false;
      c.requirements = {eThing::RES_FOOD};
      c.requirementsAmount = {10};
      c.generatedThing = eThing::RES_METAL;
      c.generatedThingAmount = 1;
    });
    Frames(1);  // its first frame captures the base deal
    return t;
  }
  // Each page lists its required things, their amounts in the same order, and the thing given. The
  // three pages differ in product and cost, so a test can tell from the visible deal which page is
  // shown. The frame lets the trader load its first page.
  clConstructTrader* Paged() {
    clConstructTrader* t = Make<clConstructTrader>("Store", [](clConstructTrader& c) {
      c.constructID = Id::TRADER;
      c.useProfileStorage = false;
      c.hasTradingPages = true;
      c.tradingPages = {{{eThing::RES_FOOD}, {10}, eThing::CONSUMABLE_BANDAGE},
                        {{eThing::RES_FUEL, eThing::RES_CHEM}, {8, 4}, eThing::CONSUMABLE_AMMO},
                        {{eThing::RES_METAL}, {1}, eThing::WEP_BATON}};
    });
    Frames(1);
    return t;
  }
};

// Radio 1 turns 10 for 1 into 10 × 1.9 = 19 for 2. Stocking exactly 19 makes the first trade empty
// the stock, so the second has to be refused.
TEST_F(Trader, ATradeAtRadioOnePaysNineteenForTwo) {
  clConstructTrader* t = SingleDeal(1);
  EXPECT_EQ(t->requirementsAmount, (std::vector<int>{19}));
  EXPECT_EQ(t->generatedThingAmount, 2);
  Stock(eThing::RES_FOOD, 19);
  t->AttemptTrade();
  EXPECT_EQ(Held(eThing::RES_FOOD), 0);
  EXPECT_EQ(Held(eThing::RES_METAL), 2);
  t->AttemptTrade();  // nothing left to pay with
  EXPECT_EQ(Held(eThing::RES_METAL), 2);
}

// Each activation must scale the captured base deal and not the amounts currently shown. From the
// base, 10 × 2.8 gives 28 on every visit; scaling the shown 28 again would give 78 on the second.
TEST_F(Trader, ShowingTheMarketAgainFollowsTheRadioWithoutCompounding) {
  clConstructTrader* t = SingleDeal(0);
  EXPECT_EQ(t->requirementsAmount, (std::vector<int>{10}));
  EXPECT_EQ(t->generatedThingAmount, 1);
  SetSlot(Id::RADIO, 2, 0, kNow);
  for (int visit = 0; visit < 3; ++visit) {
    t->GetObject().SetActive(false);
    // Enabling the object is enough to refresh the deal; no frame runs before the check.
    t->GetObject().SetActive(true);
    EXPECT_EQ(t->requirementsAmount, (std::vector<int>{28}));
    EXPECT_EQ(t->generatedThingAmount, 3);
  }
}

// Radio 10 would otherwise turn this deal into 100 for 11, so an accidental scaling could not go
// unnoticed.
TEST_F(Trader, TradersNotAffectedByTheRadioKeepTheirDeal) {
  SetSlot(Id::RADIO, 10, 0, kNow);
  clConstructTrader* t = Make<clConstructTrader>("Fixed", [](clConstructTrader& c) {
    c.useProfileStorage = false;
    c.affectedByRadioDeals = false;
    c.requirements = {eThing::RES_FOOD};
    c.requirementsAmount = {10};
    c.generatedThingAmount = 1;
  });
  Frames(1);
  EXPECT_EQ(t->requirementsAmount, (std::vector<int>{10}));
  EXPECT_EQ(t->generatedThingAmount, 1);
}

TEST_F(Trader, PagesWrapBothWaysAndScaleEachPage) {
  SetSlot(Id::RADIO, 1, 0, kNow);
  clConstructTrader* t = Paged();
  EXPECT_EQ(t->generatedThing, eThing::CONSUMABLE_BANDAGE);
  EXPECT_EQ(t->requirementsAmount, (std::vector<int>{19}));
  // Left from page 0 wraps to the last page, index 2. Its cost of 1 scales to 1.9 and rounds down
  // to 1, although the product doubles.
  t->PageLeft();
  EXPECT_EQ(t->pageIndex, 2);
  EXPECT_EQ(t->generatedThing, eThing::WEP_BATON);
  EXPECT_EQ(t->requirementsAmount, (std::vector<int>{1}));
  // The first step wraps from page 2 back to 0 and the second reaches page 1, where 8 × 1.9 = 15.2
  // gives 15 and 4 × 1.9 = 7.6 gives 7.
  t->PageRight();
  t->PageRight();
  EXPECT_EQ(t->pageIndex, 1);
  EXPECT_EQ(t->requirements, (std::vector<eThing>{eThing::RES_FUEL, eThing::RES_CHEM}));
  EXPECT_EQ(t->requirementsAmount, (std::vector<int>{15, 7}));
  EXPECT_EQ(t->generatedThingAmount, 2);
  // The configured pages themselves are never scaled.
  EXPECT_EQ(t->tradingPages[1].requirementsAmount, (std::vector<int>{8, 4}));
}

// An empty page list leaves no requirements, and a deal without requirements would cost nothing.
// Validation therefore has to refuse it, and the page index has to stay at 0 because there is no
// page to wrap to.
TEST_F(Trader, PagesAskedForButNoneSetGiveNoFreeDeal) {
  clConstructTrader* t = Make<clConstructTrader>("Empty", [](clConstructTrader& c) {
    c.useProfileStorage = false;
    c.hasTradingPages = true;
    c.generatedThing = eThing::WEP_BASEBALL_BAT;
  });
  Frames(1);
  t->PageLeft();
  t->PageRight();
  EXPECT_EQ(t->pageIndex, 0);
  EXPECT_FALSE(t->ValidatePlayerHasTheResourcesToInteract());
  t->AttemptTrade();
  EXPECT_EQ(Held(eThing::WEP_BASEBALL_BAT), 0);
}

}  // namespace
