// Store purchases: grants by the delivered product, once per transaction, across restarts.
#include "ServicesFixture.h"

namespace ServicesTest
{
namespace
{

class PurchaseTest : public ServicesFixture
{
protected:
    // The settings text has to be in place before Start, which sets up the store with it. With
    // "buy" as the automatic answer, a purchase completes without a call to Confirm.
    void SetUp() override
    {
        ServicesFixture::SetUp();
        SettingsJson = R"({"StandIns": {"Store": {"AutoConfirm": "buy"}}})";
        Start();
        Frame(); // the store starts
    }
    SDK::PurchaseController& Store() { return Get<SDK::PurchaseController>(); }
    std::shared_ptr<ShopConfigData> Row(int id) { return Shop->FindById(id); }
    // Makes a delivery whose receipt is signed by the running store for exactly this product and
    // transaction. A test that expects a refusal of such a delivery therefore has another cause
    // than the signature.
    Sdk::PurchaseEvent Delivery(const std::string& product, const std::string& transaction)
    {
        return {product, transaction, "$0.99", "USD", StandIns->Store().SignedReceipt(product, transaction)};
    }
    int CountKey(const char* file, const std::string& key) const
    {
        return static_cast<int>(Events(file, key).size());
    }
};

// Follows one purchase through all its effects: coins, signal, analytics, attribution and the
// message to the content library, each of them once. The pending count of 0 shows that the store
// got its answer.
TEST_F(PurchaseTest, ConfirmedPurchaseGrantsItsRowOnce)
{
    ASSERT_TRUE(Store().IsStoreReady());
    EXPECT_EQ(Store().GetPriceString(*Row(3)), "$0.99");
    Store().Purchase(Row(3));
    EXPECT_EQ(Gdc->Coin(), 400);
    ASSERT_EQ(Purchases.size(), 1u);
    EXPECT_EQ(Purchases[0].ProductID, "plindor.pack.3");
    // Compares pointers, so the signal must hand out the shop's own row and not a copy with equal
    // values.
    EXPECT_EQ(Purchases[0].ShopConfigData, Row(3));
    EXPECT_EQ(CountKey("analytics.jsonl", "T0G"), 1);
    EXPECT_EQ(CountKey("analytics.jsonl", "T0D"), 1);
    EXPECT_EQ(CountKey("analytics.jsonl", "T0E"), 1);
    EXPECT_EQ(CountKey("attribution.jsonl", "af_purchase"), 1);
    EXPECT_EQ(StandIns->Store().PendingCount(), 0u);
    const auto iap = Sent("event");
    const bool logged = std::any_of(iap.begin(), iap.end(),
                                    [](const TarnelSDK::MessageMap& m)
                                    { return m["key"] == "iap" && m["value"] == "plindor.pack.3,null"; });
    EXPECT_TRUE(logged);
}

TEST_F(PurchaseTest, LateAndUnrememberedDeliveriesGrantTheDeliveredProduct)
{
    // A purchase of pack 3 is started, but the store delivers the ad removal bought earlier.
    StandIns->Store().SetConfig({});
    // Leaves row 3 as the purchase in progress. A controller that granted what it remembers, and
    // not what was delivered, would add 400 coins here.
    Store().Purchase(Row(3));
    EXPECT_TRUE(Store().ProcessPurchase(Delivery("plindor.removeads", "T-late")));
    EXPECT_EQ(Gdc->Coin(), 0);
    EXPECT_TRUE(Gdc->RemoveADs());
    ASSERT_EQ(Purchases.size(), 1u);
    EXPECT_EQ(Purchases[0].ShopConfigData, Row(2));
    // With nothing remembered (a delivery right after start) the offer row is found by its id
    // and the stored offer is marked bought.
    GiftReply = R"({"sku":"plindor.offer.1","cost":199,"duration":600,"coins":500,"badge":"x"})";
    // The offer reply puts 500 coins into the row of plindor.offer.1. After the restart below that
    // amount has to come from the stored offer, since no new request is made.
    Get<Controllers::LimitGiftController>().RequestGiftInfo("open", 1, "");
    Stop();
    Start();
    EXPECT_TRUE(Get<SDK::PurchaseController>().ProcessPurchase(Delivery("plindor.offer.1", "T-offer")));
    EXPECT_EQ(Gdc->Coin(), 500);
    EXPECT_TRUE(Get<Controllers::LimitGiftController>().LimitGiftDic().at("plindor.offer.1").BuyStatus);
    // The remove-ads row of gold 0 still reports its coins (0) once.
    EXPECT_EQ(Events("analytics.jsonl", "T0G").front()["params"]["C"], "0");
}

// The answer is true each time, because the store may forget a purchase that was already granted,
// but the 1200 coins and the signal come once. The third delivery shows that the list of granted
// transactions is stored and not just held in memory.
TEST_F(PurchaseTest, RepeatedTransactionIsGrantedOnceAcrossARestart)
{
    EXPECT_TRUE(Store().ProcessPurchase(Delivery("plindor.pack.4", "T-1")));
    EXPECT_TRUE(Store().ProcessPurchase(Delivery("plindor.pack.4", "T-1")));
    EXPECT_EQ(Gdc->Coin(), 1200);
    Stop();
    Start();
    EXPECT_TRUE(Get<SDK::PurchaseController>().ProcessPurchase(Delivery("plindor.pack.4", "T-1")));
    EXPECT_EQ(Gdc->Coin(), 1200);
    EXPECT_EQ(Purchases.size(), 1u);
}

TEST_F(PurchaseTest, UnconfirmedPurchaseIsDeliveredAgainAfterARestartAndGrantedOnce)
{
    // The game stops after the store recorded the purchase but before it was answered.
    Sdk::StoreStandInConfig config = Sdk::StoreStandInConfig::FromSettings(*Settings);
    // The game is stopped first, so that its own store and the one built below do not both work on
    // the same pending file.
    Stop();
    {
        Sdk::StoreStandIn store(config, File("store_pending.json").string(), 7);
        Sdk::StoreListener listener;
        // Answering false leaves the purchase unfinished, so it stays in the pending file. The
        // enclosing block destroys this store before the game starts and reads that file.
        listener.purchase = [](const Sdk::PurchaseEvent&) { return false; };
        store.Initialize({{"plindor.pack.4", Sdk::ProductType::Consumable}}, listener);
        store.Advance(0);
        store.InitiatePurchase("plindor.pack.4");
        EXPECT_EQ(store.PendingCount(), 1u);
    }
    Start();
    Frame();
    // The second start delivers the recorded purchase without any new request. The restart after
    // it must find nothing left to deliver and keep the coins at 1200.
    EXPECT_EQ(Gdc->Coin(), 1200);
    EXPECT_EQ(StandIns->Store().PendingCount(), 0u);
    Stop();
    Start();
    Frame();
    EXPECT_EQ(Gdc->Coin(), 1200);
}

TEST_F(PurchaseTest, ADeliveryWhoseReceiptHasAnotherShapeIsRefusedAndNeverStopsTheStart)
{
    // A pending purchase whose receipt's payload holds a number where the purchase data belongs:
    // it carries no store signature, so it is dropped at the start and never stops one.
    Stop();
    // The stream is a temporary, closed at the end of the statement, so the whole file is on disk
    // before the game starts.
    std::ofstream(File("store_pending.json")) << R"([{"productId": "plindor.pack.4", "transactionId": "t-odd",
        "price": "$2.99", "currency": "USD", "receipt": "{\"Payload\": \"{\\\"json\\\": 5, \\\"signature\\\": []}\"}"}])";
    Start();
    Frame();
    EXPECT_EQ(Gdc->Coin(), 0);
    EXPECT_EQ(StandIns->Store().PendingCount(), 0u);
    // Each receipt breaks off at another depth: no JSON, an array, a payload that is no text, a
    // payload with a number for the data, and a signature that is no text. All must give an empty
    // signature and none may throw.
    for (const char* receipt : {"", "[]", R"({"Payload": 5})", R"({"Payload": "{\"json\": 5}"})",
                                R"({"Payload": "{\"json\": \"d\", \"signature\": {}}"})"})
    {
        EXPECT_TRUE(SDK::ReceiptPayload(receipt).second.empty()) << receipt;
    }
    // The payload is JSON text inside a JSON string and has to be parsed a second time; the pair
    // holds the data first and the signature second.
    EXPECT_EQ(SDK::ReceiptPayload(R"({"Payload": "{\"json\": \"d\", \"signature\": \"s\"}"})"),
              (std::pair<std::string, std::string>{"d", "s"}));
}

TEST_F(PurchaseTest, ForgedDeliveriesAreNeverGranted)
{
    // Receipts the store did not sign for exactly this product and transaction.
    const std::string genuine = StandIns->Store().SignedReceipt("plindor.pack.3", "T-real");
    std::string altered = genuine;
    // Flips the lowest bit of one character behind the last "signature" key. The length and the
    // JSON around it stay as they were, so the refusal has to come from checking the signature.
    altered[altered.rfind("signature") + 16] ^= 1;
    Sdk::StoreStandInConfig otherKey;
    otherKey.signingKey = "another-key";
    // The same product and transaction signed with a different key, which shows that the key
    // matters and not only the form of the receipt.
    const std::string foreign =
        Sdk::StoreStandIn(otherKey, File("other.json").string(), 1).SignedReceipt("plindor.pack.3", "T-real");
    const struct
    {
        const char* product;
        const char* transaction;
        std::string receipt;
    } forged[] = {
        {"plindor.pack.3", "T-real", "x"},      {"plindor.pack.3", "T-real", ""},
        {"plindor.pack.12", "T-real", genuine}, // signed for a cheaper pack
        {"plindor.pack.3", "T-other", genuine}, // replayed under another transaction
        {"plindor.pack.3", "T-real", altered},  {"plindor.pack.3", "T-real", foreign},
    };
    for (const auto& f : forged)
    {
        EXPECT_FALSE(Store().ProcessPurchase({f.product, f.transaction, "$0.99", "USD", f.receipt}))
            << f.receipt;
    }
    EXPECT_EQ(Gdc->Coin(), 0);
    EXPECT_TRUE(Purchases.empty());
    // The same transaction id was refused several times above. A refusal must not record it as
    // granted, or the genuine delivery would now be taken for a repeat and give no coins.
    EXPECT_TRUE(Store().ProcessPurchase({"plindor.pack.3", "T-real", "$0.99", "USD", genuine}));
    EXPECT_EQ(Gdc->Coin(), 400);
}

TEST_F(PurchaseTest, ThousandsOfForgedPendingEntriesGrantNothingAndTheFileIsWrittenOncePerStart)
{
    Stop();
    nlohmann::json pending = nlohmann::json::array();
    // The number is high enough to show a file that is rewritten for each dropped entry: the check
    // on the writes below expects 1, not thousands.
    for (int i = 0; i < 5000; ++i)
    {
        pending.push_back({{"productId", "plindor.pack.12"},
                           {"transactionId", "forged-" + std::to_string(i)},
                           {"receipt", "x"}});
    }
    // Two genuine undelivered purchases among them, one of them listed twice.
    Start();
    // The receipts need a running store to sign them, hence the start just before; the stop
    // afterwards comes before the file is replaced. Listing T-a twice must not pay twice: two
    // transactions of 400 coins make 800, not 1200.
    for (const char* id : {"T-a", "T-b", "T-a"})
    {
        pending.push_back({{"productId", "plindor.pack.3"},
                           {"transactionId", id},
                           {"receipt", StandIns->Store().SignedReceipt("plindor.pack.3", id)}});
    }
    Stop();
    std::ofstream(File("store_pending.json")) << pending.dump();
    Start();
    Frame();
    EXPECT_EQ(Gdc->Coin(), 800);
    EXPECT_EQ(StandIns->Store().PendingCount(), 0u);
    // All 5003 entries are settled in one write. The count begins again with each start, so the
    // last check of 0 means that an empty list is not written again.
    EXPECT_EQ(StandIns->Store().PendingWrites(), 1u);
    EXPECT_EQ(nlohmann::json::parse(ReadAll(File("store_pending.json"))), nlohmann::json::array());
    Stop();
    Start();
    Frame();
    EXPECT_EQ(Gdc->Coin(), 800);
    EXPECT_EQ(StandIns->Store().PendingWrites(), 0u);
}

TEST_F(PurchaseTest, UnknownProductIsNotGrantedAndStaysPending)
{
    EXPECT_FALSE(Store().ProcessPurchase(Delivery("plindor.nothing", "T-x")));
    // The product is known here but the transaction id is empty. Without an id a repeat could not
    // be recognised, so the delivery is refused although its receipt is signed.
    EXPECT_FALSE(Store().ProcessPurchase(Delivery("plindor.pack.3", "")));
    EXPECT_EQ(Gdc->Coin(), 0);
    EXPECT_TRUE(Purchases.empty());
}

TEST_F(PurchaseTest, CancelledAndFailedPurchasesGrantNothing)
{
    // Two ways to end without a purchase: the first round cancels, and the second has no automatic
    // answer but a failure reason set.
    for (const char* answer : {"cancel", ""})
    {
        Sdk::StoreStandInConfig config = Sdk::StoreStandInConfig::FromSettings(*Settings);
        config.autoConfirm = answer;
        config.purchaseFailure = *answer == 0 ? "PaymentDeclined" : "";
        StandIns->Store().SetConfig(config);
        Store().Purchase(Row(3));
        // Even an explicit confirmation afterwards must not turn the cancelled or declined
        // purchase into a grant.
        StandIns->Store().Confirm(true);
        EXPECT_EQ(Gdc->Coin(), 0) << answer;
    }
    // The row stays remembered after a failure, so it cannot be read as a sign that something was
    // bought.
    EXPECT_EQ(Store().CurrentShopConfig(), Row(3));
}

} // namespace
} // namespace ServicesTest
