// Limited-time offers from the level-content library.
#include "ServicesFixture.h"

namespace ServicesTest
{
namespace
{

// Builds the text of a library reply. The three prop counts differ from each other (2, 3 and 4),
// so an offer copied into the wrong field of the shop row shows up in the checks.
std::string Offer(const std::string& sku, int cost, int duration = 3600, int minLevel = 0,
                  const std::string& badge = "50%", const std::string& badge2 = "OFF")
{
    return nlohmann::json{{"badge", badge}, {"badge2", badge2},      {"coins", 800},
                          {"shuffle", 2},   {"get_start", 3},        {"lightning", 4},
                          {"cost", cost},   {"description", "Cute"}, {"duration", duration},
                          {"sku", sku},     {"cd_seconds", 600},     {"min_level", minLevel}}
        .dump();
}

class LimitGiftTest : public ServicesFixture
{
protected:
    void SetUp() override
    {
        ServicesFixture::SetUp();
        Start();
    }
    Controllers::LimitGiftController& Gifts() { return Get<Controllers::LimitGiftController>(); }
    // Looks the row up anew on each call. That matters across Stop and Start, where a pointer held
    // from before could belong to an earlier shop.
    std::shared_ptr<ShopConfigData> Row(const std::string& sku) { return Gifts().GetShopConfigData(sku); }
    // Counts the requests to open the offer panel since the test began, not since the last call,
    // so expected numbers add up over several offers.
    int OfferPanels() const
    {
        return static_cast<int>(std::count_if(Panels.begin(), Panels.end(),
                                              [](const Signal::UISignal& s)
                                              { return s.Name == "LimitGiftPanel"; }));
    }
    // Fires the purchase signal directly, without the store, so these tests exercise just the
    // controller's reaction to a finished purchase.
    void Buy(const std::string& sku)
    {
        Signal::PurchaseSignal purchase;
        purchase.ProductID = sku;
        purchase.ShopConfigData = Row(sku);
        Bus().Fire(purchase);
    }
};

// The second request passes an empty prop name, and the key must then be absent altogether, not
// present with an empty value.
TEST_F(LimitGiftTest, RequestCarriesTheStateOfThePlayer)
{
    Gdc->AddGold(120, "test", false);
    Gdc->AddProp2(3);
    Gdc->AddProp4(1);
    Gifts().RequestGiftInfo("use_prop", 8, "lightning");
    Gifts().RequestGiftInfo("level_pass", 8, "");
    const auto requests = Sent("getGiftInfo");
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].dump(),
              R"({"behavior":"use_prop","current_coins":120,"current_props":)"
              R"("{\"parrot\":1,\"get_start\":0,\"shuffle\":0,\"lightning\":3}","level_id":8,)"
              R"("used_prop":"lightning"})");
    EXPECT_FALSE(requests[1].contains("used_prop"));
}

// The cost is in cents and trailing zeros are dropped from the price: 199 becomes "$1.99", 150
// becomes "$1.5" and 1000 becomes "$10" with no decimal point.
TEST_F(LimitGiftTest, OfferRewritesItsShopRowAndIsStored)
{
    const struct
    {
        int cost;
        const char* price;
    } cases[] = {{199, "$1.99"}, {1000, "$10"}, {499, "$4.99"}, {150, "$1.5"}};
    // Every round rewrites the same row, so the last cost, 150, is the one still in force in the
    // checks after the loop.
    for (const auto& c : cases)
    {
        GiftReply = Offer("plindor.offer.15", c.cost);
        ASSERT_TRUE(Gifts().RequestGiftInfo("open", 1, ""));
        EXPECT_EQ(Row("plindor.offer.15")->defaultprice, c.price);
    }
    const auto row = Row("plindor.offer.15");
    // The discount is the two badge texts joined without a space: "50%" and "OFF" give "50%OFF".
    EXPECT_EQ(row->discount, "50%OFF");
    EXPECT_EQ(row->gold, 800);
    EXPECT_EQ(row->prop1, 2);
    // The order of the row differs from that of the reply: prop2 takes lightning (4) and prop3
    // takes get_start (3).
    EXPECT_EQ(row->prop2, 4);
    EXPECT_EQ(row->prop3, 3);
    EXPECT_EQ(row->name, "Cute");
    ASSERT_TRUE(Gifts().LastGift());
    EXPECT_EQ(Gifts().LastGift()->PurchaseID, "plindor.offer.15");
    // The expiry is in whole seconds while the clock counts milliseconds, hence the division
    // before the 3600 seconds of duration are added. The clock stands still during the test, so an
    // exact match is possible.
    EXPECT_EQ(Gifts().LastGift()->ExpireTime, Clock.UtcNowMilliseconds() / 1000 + 3600);
    // One panel for each of the four offers, although they share one sku.
    EXPECT_EQ(OfferPanels(), 4);
    // The panel is handed the stored offer itself, which is what it reads.
    const auto shown = std::find_if(Panels.rbegin(), Panels.rend(),
                                    [](const Signal::UISignal& s) { return s.Name == "LimitGiftPanel"; });
    // The search runs from the back, so it finds the panel of the last offer, the one with cost
    // 150.
    ASSERT_NE(shown, Panels.rend());
    const auto handed = std::dynamic_pointer_cast<Entity::LimitGiftEntity>(shown->data);
    ASSERT_NE(handed, nullptr) << "the panel's data is not the offer record";
    EXPECT_EQ(handed->PurchaseID, "plindor.offer.15");
    EXPECT_EQ(handed->Cost, 150);
    // After a restart the stored offer rewrites the rebuilt row again.
    Stop();
    // Drops the rows already rewritten in memory. If they were kept, the price check below could
    // pass without the stored offer being applied at all.
    Shop.reset();
    Start();
    EXPECT_EQ(Row("plindor.offer.15")->defaultprice, "$1.5");
    EXPECT_EQ(Row("plindor.offer.15")->discount, "50%OFF");
}

// Each reply must leave the row, the last gift and the panels as they were, whether it fails as
// JSON, by its type, by an unknown sku or by its range. 99999999999 does not fit in 32 bits and
// must not be cut down to some plausible duration; the deeply nested badge would exhaust the stack
// of code that walks it recursively.
TEST_F(LimitGiftTest, BadOffersChangeNothing)
{
    const struct
    {
        const char* name;
        std::string reply;
    } cases[] = {
        {"empty", ""},
        {"not JSON", "{oops"},
        {"not an object", "[]"},
        {"unknown sku", Offer("plindor.unknown", 199)},
        {"no sku", Offer("", 199)},
        {"negative price", Offer("plindor.offer.15", -199)},
        {"absurd price", Offer("plindor.offer.15", 500000000)},
        {"negative duration", Offer("plindor.offer.15", 199, -5)},
        {"text where a number belongs", R"({"sku":"plindor.offer.15","cost":"199","duration":60})"},
        {"number beyond 32 bits", R"({"sku":"plindor.offer.15","cost":199,"duration":99999999999})"},
        {"nested 100000 deep",
         R"({"sku":"plindor.offer.15","badge":)" + std::string(100000, '[') + std::string(100000, ']') + "}"},
    };
    // Read once before the loop, so a case that altered the price would also fail the cases after
    // it instead of becoming the new reference.
    const std::string before = Row("plindor.offer.15")->defaultprice;
    for (const auto& c : cases)
    {
        GiftReply = c.reply;
        Gifts().RequestGiftInfo("open", 1, "");
        EXPECT_EQ(Row("plindor.offer.15")->defaultprice, before) << c.name;
        EXPECT_FALSE(Gifts().LastGift()) << c.name;
        EXPECT_EQ(OfferPanels(), 0) << c.name;
    }
    EXPECT_TRUE(Gifts().LimitGiftDic().empty());
}

// The minimum level holds back the popup, not the offer: at level 5 of 11 the gift is already
// stored and only the panel is missing. Level 11 itself is enough, so the bound is inclusive.
TEST_F(LimitGiftTest, PopupWaitsForTheMinimumLevel)
{
    Get<Entity::GlobalEntity>().CurrentLevel = 5;
    GiftReply = Offer("plindor.offer.16", 199, 3600, 11);
    Gifts().RequestGiftInfo("level_start", 5, "");
    EXPECT_EQ(OfferPanels(), 0);
    EXPECT_TRUE(Gifts().LastGift());
    Get<Entity::GlobalEntity>().CurrentLevel = 11;
    Gifts().RequestGiftInfo("level_start", 11, "");
    EXPECT_EQ(OfferPanels(), 1);
}

TEST_F(LimitGiftTest, LastGiftIsTheNewestOfferNotBought)
{
    GiftReply = Offer("plindor.offer.15", 199);
    Gifts().RequestGiftInfo("open", 1, "");
    // Without this step both offers would carry the same time, and which of them is the newest
    // would be left open.
    Clock.AdvanceSeconds(10);
    GiftReply = Offer("plindor.offer.16", 299);
    Gifts().RequestGiftInfo("open", 1, "");
    EXPECT_EQ(Gifts().LastGift()->PurchaseID, "plindor.offer.16");
    Buy("plindor.offer.16");
    ASSERT_TRUE(Gifts().LastGift());
    EXPECT_EQ(Gifts().LastGift()->PurchaseID, "plindor.offer.15");
    // A bought offer stays in the dictionary with its flag set; LastGift passes over it and falls
    // back to the older offer.
    EXPECT_TRUE(Gifts().LimitGiftDic().at("plindor.offer.16").BuyStatus);
    Buy("plindor.offer.15");
    EXPECT_FALSE(Gifts().LastGift());
    // The bought state is stored.
    Stop();
    Start();
    EXPECT_FALSE(Get<Controllers::LimitGiftController>().LastGift());
}

// The tick follows the clock and not the frames: the first frame gives none, and two frames within
// the same second give one between them.
TEST_F(LimitGiftTest, CountdownTicksOnceASecond)
{
    int ticks = 0;
    // The callback holds a reference to the local counter, so no signal may reach it once the test
    // body has ended.
    auto connection = Bus().Subscribe<Signal::UILimitedPerMinSignal>(
        [&ticks](const Signal::UILimitedPerMinSignal& s)
        {
            EXPECT_TRUE(s.IsDisappearView);
            ++ticks;
        });
    Frame();
    EXPECT_EQ(ticks, 0);
    Clock.AdvanceSeconds(1);
    Frame();
    Frame();
    EXPECT_EQ(ticks, 1);
    Clock.AdvanceSeconds(1);
    Frame();
    EXPECT_EQ(ticks, 2);
}

} // namespace
} // namespace ServicesTest
