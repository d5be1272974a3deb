// The hub's journey, album, home, item, gift, mission and shop operations against the local
// server: which answers replace the kept diff, what the success-only writers leave alone, the
// product maps, and the values read from the validation and the receipt.
#include <chrono>
#include <functional>
#include <thread>

#include "game/foundation/save/SaveDataManager.h"
#include "host/engine/Engine.h"
#include "host/engine/Log.h"
#include "tests/devserver/HubOperationsFixture.h"

namespace devtest {
namespace {

using IntList = APIServer::List<std::int32_t>;

class HubGameOperationsTest : public HubOperationsFixture {
protected:
    void SetUp() override {
        HubOperationsFixture::SetUp();
        host::Log::ClearCapture();
        NewPlayerSession();
    }
    void NewPlayerSession() { ASSERT_TRUE(LoginWith(NewPlayer())); }

    void Answer(const std::string& path, const std::string& json) {
        server_->Control().QueueAnswer(path, 200, json);
    }
    static std::vector<std::string> Warnings() { return host::Log::Capture(host::LogLevel::Warning); }
};

struct DiffCase {
    const char* name;
    std::string path;
    std::function<host::Task<std::int32_t>()> call;
    bool everyAnswer;  // false: the diff is kept on result 1 only
};

std::vector<DiffCase> DiffCases() {
    return {
        {"ZellGo", "/zell/go", [] { return APIServer::ZellGo(Ints({1}), Ints({}), false, 120); }, true},
        {"ZellSkip", "/zell/skip", [] { return APIServer::ZellSkip(); }, true},
        {"ZellResult", "/zell/result", [] { return APIServer::ZellResult(); }, true},
        {"AlbumExtendCapacity", "/album/extend_capacity", [] { return APIServer::AlbumExtendCapacity(true); },
         true},
        {"AlbumUnlockHint", "/album/unlock_hint", [] { return APIServer::AlbumUnlockHint(3, 1, false); },
         true},
        {"AlbumSetFavorite", "/album/set_favorite",
         [] { return APIServer::AlbumSetFavorite(Ints({4}), true); }, true},
        {"AlbumSetPinned", "/album/set_pin", [] { return APIServer::AlbumSetPinned(4, true); }, true},
        {"HomePutFood", "/home/put_food", [] { return APIServer::HomePutFood(2); }, true},
        {"HomeSnsReward", "/home/accept_sns_reward", [] { return APIServer::HomeSnsReward(1); }, true},
        {"CommercialWatch", "/commercial/watch", [] { return APIServer::CommercialWatch(2, false); }, true},
        {"LoginbonusReceive", "/login_bonus/receive", [] { return APIServer::LoginbonusReceive(false); },
         true},
        {"ExchangeShopPurchase", "/exchange_shop/purchase",
         [] { return APIServer::ExchangeShopPurchase(5, 1); }, true},
        {"PaymentShopVerifyReceipt", "/payment_shop/verify_receipt",
         [] { return APIServer::PaymentShopVerifyReceipt(7, "r", "t", "s", "d", "JPY", "¥120"); }, true},
        {"AccessorySell", "/accessory/sell", [] { return APIServer::AccessorySell(3, 1); }, false},
        {"AccessoryReinforce", "/accessory/reinforce", [] { return APIServer::AccessoryReinforce(3); },
         false},
        {"ItemExtendCapacity", "/item/extend_capacity", [] { return APIServer::ItemExtendCapacity(false); },
         false},
        {"HomeAcceptCharacterReward", "/home/accept_character_reward",
         [] { return APIServer::HomeAcceptCharacterReward(1, 0); }, false},
        {"MissionReceive", "/mission/receive", [] { return APIServer::MissionReceive(0); }, false},
        {"GiftAccept", "/gift/accept", [] { return APIServer::GiftAccept(1, 9); }, false},
    };
}

TEST_F(HubGameOperationsTest, TheDiffIsKeptAfterEveryAnswerOrOnSuccessOnly) {
    for (const DiffCase& c : DiffCases()) {
        SCOPED_TRACE(c.name);
        const auto before = std::make_shared<Model::UserDataDiff>();
        APIServer::SetUserDataDiff(before);
        // A result other than 1 without a diff.
        server_->Control().QueueResultCode(c.path, 5);
        EXPECT_EQ(Value(c.call()), 5);
        if (c.everyAnswer)
            EXPECT_FALSE(APIServer::UserDataDiff()) << "replaced by the answer's none";
        else
            EXPECT_EQ(APIServer::UserDataDiff(), before) << "kept as it was";
        // Success with a diff replaces it everywhere.
        Answer(c.path, R"({"result_code":1,"user_data_diff":{"created":{},"updated":{},"removed":{}}})");
        EXPECT_EQ(Value(c.call()), 1);
        EXPECT_TRUE(APIServer::UserDataDiff());
        EXPECT_NE(APIServer::UserDataDiff(), before);
    }
}

TEST_F(HubGameOperationsTest, SuccessOnlyWritersLeaveTheirValuesOnOtherResults) {
    APIServer::RecyclePoint = 11;
    Answer("/accessory/sell", R"({"result_code":3,"recycle_point":77})");
    EXPECT_EQ(Value(APIServer::AccessorySell(1, 2)), 3);
    EXPECT_EQ(APIServer::RecyclePoint, 11);
    Answer("/accessory/sell", R"({"result_code":1,"recycle_point":77})");
    EXPECT_EQ(Value(APIServer::AccessorySell(1, 2)), 1);
    EXPECT_EQ(APIServer::RecyclePoint, 77);

    APIServer::FlashPaymentProductIds = Ints({1});
    const auto ids = APIServer::FlashPaymentProductIds;
    Answer("/mission/receive", R"({"result_code":2,"flash_payment_product_ids":[8,9]})");
    EXPECT_EQ(Value(APIServer::MissionReceive(4)), 2);
    EXPECT_EQ(APIServer::FlashPaymentProductIds, ids);
    Answer("/mission/receive", R"({"result_code":1,"flash_payment_product_ids":[8,9]})");
    EXPECT_EQ(Value(APIServer::MissionReceive(4)), 1);
    ASSERT_TRUE(APIServer::FlashPaymentProductIds);
    EXPECT_EQ(*APIServer::FlashPaymentProductIds, (std::vector<std::int32_t>{8, 9}));

    APIServer::RewardItems = nullptr;
    Answer("/home/accept_character_reward", R"({"result_code":0,"items":[]})");
    EXPECT_EQ(Value(APIServer::HomeAcceptCharacterReward(2, 3)), 0);
    EXPECT_FALSE(APIServer::RewardItems);
    Answer("/home/accept_character_reward", R"({"result_code":1,"items":[]})");
    EXPECT_EQ(Value(APIServer::HomeAcceptCharacterReward(2, 3)), 1);
    EXPECT_TRUE(APIServer::RewardItems);
}

TEST_F(HubGameOperationsTest, TheLoginBonusIsOffAfterAnyAnswer) {
    APIServer::EnableLoginBonus = true;
    APIServer::EnableAd = false;
    Answer("/login_bonus/receive", R"({"result_code":0,"enable_ad":true})");
    EXPECT_EQ(Value(APIServer::LoginbonusReceive(true)), 0);
    EXPECT_FALSE(APIServer::EnableLoginBonus);
    EXPECT_TRUE(APIServer::EnableAd);
}

TEST_F(HubGameOperationsTest, AGiftRefusedIsLoggedWithItsTypeAndId) {
    server_->Control().QueueResultCode("/gift/accept", 4);
    EXPECT_EQ(Value(APIServer::GiftAccept(2, 31)), 4);
    const auto warnings = Warnings();
    EXPECT_NE(std::find(warnings.begin(), warnings.end(), "GiftAccept: result=4   [2,31]"), warnings.end());

    host::Log::ClearCapture();
    Answer("/gift/accept", R"({"result_code":1})");
    EXPECT_EQ(Value(APIServer::GiftAccept(2, 31)), 1);
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(HubGameOperationsTest, ListsComeBackAsTheyWereKept) {
    Answer("/gift/list", R"({"gifts":[]})");
    EXPECT_EQ(Value(APIServer::GiftList()), 1) << "also for an empty list";
    ASSERT_TRUE(APIServer::Gifts());
    EXPECT_TRUE(APIServer::Gifts()->empty());

    const auto missions = Value(APIServer::MissionStatus());
    EXPECT_EQ(missions, APIServer::Missions());
    EXPECT_TRUE(missions);
}

TEST_F(HubGameOperationsTest, ShopStockMaps) {
    const std::string entry1 =
        R"({"product_id":5,"limited":false,"stock_count":1,"is_flash_sale":false,"flash_sale_end_time":0})";
    const std::string entry2 =
        R"({"product_id":6,"limited":true,"stock_count":2,"is_flash_sale":false,"flash_sale_end_time":0})";
    const std::string repeat =
        R"({"product_id":5,"limited":true,"stock_count":9,"is_flash_sale":true,"flash_sale_end_time":0})";
    struct Shop {
        const char* name;
        std::string path;
        std::string extra;
        std::function<host::Task<const APIServer::ShopStockMap*>()> call;
    };
    const Shop shops[] = {
        {"exchange", "/exchange_shop/products", "", [] { return APIServer::ExchangeShopProducts(1); }},
        {"payment", "/payment_shop/products", R"(,"is_maintenance":false)",
         [] { return APIServer::PaymentShopProducts(2); }},
    };
    for (const Shop& shop : shops) {
        SCOPED_TRACE(shop.name);
        Answer(shop.path, R"({"products":[])" + shop.extra + "}");
        const APIServer::ShopStockMap* empty = Value(shop.call());
        ASSERT_EQ(empty, &APIServer::ShopProductStockDic);
        EXPECT_TRUE(empty->empty());

        Answer(shop.path, R"({"products":[)" + entry1 + "," + entry2 + "," + repeat + "]" + shop.extra + "}");
        host::Log::ClearCapture();
        const APIServer::ShopStockMap* map = Value(shop.call());
        ASSERT_EQ(map, &APIServer::ShopProductStockDic);
        ASSERT_EQ(map->size(), 2u);
        EXPECT_EQ(map->at(5)->StockCount(), 1) << "the first entry stays";
        EXPECT_EQ(map->at(6)->StockCount(), 2);
        ASSERT_TRUE(APIServer::ShopProductStock());
        EXPECT_EQ(APIServer::ShopProductStock()->size(), 3u) << "the list is kept as answered";
        EXPECT_EQ(Warnings().size(), 1u);

        Answer(shop.path, R"({"products":null)" + shop.extra + "}");
        EXPECT_EQ(Value(shop.call()), nullptr);
        EXPECT_FALSE(APIServer::ShopProductStock());
        EXPECT_TRUE(APIServer::ShopProductStockDic.empty());
    }
}

TEST_F(HubGameOperationsTest, ValidationReadsAbsentValuesAsZeroAndTheReceiptKeepsItsStamp) {
    APIServer::MonthPrice = 9;
    APIServer::LimitPrice = 9;
    APIServer::PurchaseAmount = 9;
    Answer("/payment_shop/validate", R"({"result_code":2,"limit_price":5000})");
    EXPECT_EQ(Value(APIServer::PaymentShopValidate(7, std::nullopt)), 2);
    EXPECT_EQ(APIServer::MonthPrice, 0);
    EXPECT_EQ(APIServer::LimitPrice, 5000);
    EXPECT_EQ(APIServer::PurchaseAmount, 0);

    const auto stamp = APIServer::Configuration()->GetApiKeyWithPrefix(APIServer::KEY_TIMESTAMP);
    ASSERT_TRUE(stamp);
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    // The receipt is no store's: the answer is set, the stamp is what counts here.
    server_->Control().QueueResultCode("/payment_shop/verify_receipt", 1);
    EXPECT_EQ(Value(APIServer::PaymentShopVerifyReceipt(7, "r", "t", "s", "d", "JPY", "120")), 1);
    EXPECT_EQ(APIServer::Configuration()->GetApiKeyWithPrefix(APIServer::KEY_TIMESTAMP), stamp);
    // Every other operation stamps anew.
    server_->Control().QueueResultCode("/home/put_food", 1);
    EXPECT_EQ(Value(APIServer::HomePutFood(1)), 1);
    EXPECT_NE(APIServer::Configuration()->GetApiKeyWithPrefix(APIServer::KEY_TIMESTAMP), stamp);
}

TEST_F(HubGameOperationsTest, AnAnswerWithoutItsRecordFailsTheTaskAsNoApiError) {
    struct Case {
        const char* name;
        std::string path;
        std::function<void()> run;
    };
    const Case cases[] = {
        {"ZellSkip", "/zell/skip",
         [] {
             auto t = APIServer::ZellSkip();
             Finish(t);
             std::rethrow_exception(t.Exception());
         }},
        {"GiftList", "/gift/list",
         [] {
             auto t = APIServer::GiftList();
             Finish(t);
             std::rethrow_exception(t.Exception());
         }},
        {"ExchangeShopProducts", "/exchange_shop/products",
         [] {
             auto t = APIServer::ExchangeShopProducts(1);
             Finish(t);
             std::rethrow_exception(t.Exception());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Answer(c.path, "null");
        EXPECT_THROW(c.run(), Pallex::NullReferenceException);
    }
}

}  // namespace
}  // namespace devtest
