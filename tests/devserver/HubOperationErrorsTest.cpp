// What every hub operation completes with once a server error has been shown and the title
// requested: the status, nothing, none or the status as text; and the values the queries keep.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/devserver/HubDialogFixture.h"

namespace devtest {
namespace {

using StockMap = APIServer::ShopStockMap;

// A started operation: whether it has ended, and the check of how.
struct Pending {
    // Polled between frames, so it only looks at the task and leaves its result alone.
    std::function<bool()> completed;
    // To be called once completed() is true, because the checks read the task's result.
    std::function<void()> verify;
};

// Turns tasks of different result types into one Pending type, so a single table and a single run
// routine can hold them all. The check is a generic lambda and gets the task with its real type.
template <class T, class Check>
Pending Track(host::Task<T> task, Check check) {
    // The task moves to the heap and both closures share it: std::function needs callables that
    // can be copied, and both have to look at the same task. It lives as long as either closure
    // does.
    auto held = std::make_shared<host::Task<T>>(std::move(task));
    return {[held] { return held->IsCompleted(); }, [held, check] { check(*held); }};
}

// Asks for success and not just for an end, since a task that ended in an exception counts as
// completed too.
template <class T>
void Succeeded(const host::Task<T>& task) {
    ASSERT_TRUE(task.IsCompletedSuccessfully()) << "the task failed";
}

// For operations that answer with a status number. RunIntoError queues 500 both as the HTTP status
// and as the code in the body, so the expected 500 fits either source.
Pending Code(host::Task<std::int32_t> task) {
    return Track(std::move(task), [](const auto& t) {
        Succeeded(t);
        EXPECT_EQ(t.Result(), 500);
    });
}
// A task without a value has no result to compare, so only its successful end is checked.
Pending Nothing(host::Task<void> task) {
    return Track(std::move(task), [](const auto& t) { Succeeded(t); });
}
// For queries that hand back a pointer: after the error the task still succeeds, and null is what
// tells the caller that there is no answer.
template <class T>
Pending None(host::Task<T> task) {
    return Track(std::move(task), [](const auto& t) {
        Succeeded(t);
        EXPECT_EQ(t.Result(), nullptr);
    });
}
// The echo operations return text, so the same status arrives as the string "500" and not as a
// number.
Pending Text(host::Task<APIServer::String> task) {
    return Track(std::move(task), [](const auto& t) {
        Succeeded(t);
        EXPECT_EQ(t.Result(), "500");
    });
}

// One row of the table: the operation, the route it requests and the way to start it together with
// its expected kind of ending.
struct OperationCase {
    const char* name;
    // Has to be the very route the operation requests. With another one the queued 500 would not
    // meet the request, and the run would stop at "no error dialog".
    std::string path;
    // A function and not a started task, because the request may go out only after the error
    // answer has been queued for it.
    std::function<Pending()> start;
};

// The wrapper around each call is the expectation: Code wants 500, Nothing just an end, None a
// null pointer, Text "500". A new operation needs its route and the wrapper that fits its result
// type; the arguments matter little, as the queued answer replaces the server's own.
std::vector<OperationCase> Operations() {
    return {
        {"AccountChangeLocale", "/account/change_locale", [] { return Nothing(APIServer::AccountChangeLocale(2)); }},
        {"AchievementUnlock", "/achievement/unlock", [] { return Nothing(APIServer::AchievementUnlock(Ints({1}))); }},
        {"AlbumDelete", "/album/delete", [] { return Code(APIServer::AlbumDelete(Ints({3}))); }},
        {"DataLinkLink", "/data_link/link", [] { return Code(APIServer::DataLinkLink(std::string("c"))); }},
        {"DataLinkUnLink", "/data_link/unlink", [] { return Code(APIServer::DataLinkUnLink(std::string("c"))); }},
        {"DataLinkOverwrite", "/data_link/overwrite",
         [] { return Code(APIServer::DataLinkOverwrite(1, std::string("t"))); }},
        {"DataLinkLogin", "/data_link/login", [] { return Code(APIServer::DataLinkLogin(std::string("c"))); }},
        {"EchoPost", "/echo/post", [] { return Text(APIServer::EchoPost(std::string("hi"), 200)); }},
        {"EchoGet", "/echo/get", [] { return Text(APIServer::EchoGet(std::string("hi"), 200)); }},
        {"ZellGo", "/zell/go", [] { return Code(APIServer::ZellGo(Ints({1}), Ints({}), false, 120)); }},
        {"ZellSkip", "/zell/skip", [] { return Code(APIServer::ZellSkip()); }},
        {"ZellResult", "/zell/result", [] { return Code(APIServer::ZellResult()); }},
        {"AlbumExtendCapacity", "/album/extend_capacity", [] { return Code(APIServer::AlbumExtendCapacity(true)); }},
        {"AlbumUnlockHint", "/album/unlock_hint", [] { return Code(APIServer::AlbumUnlockHint(3, 1, false)); }},
        {"AlbumSetFavorite", "/album/set_favorite", [] { return Code(APIServer::AlbumSetFavorite(Ints({4}), true)); }},
        {"AlbumSetPinned", "/album/set_pin", [] { return Code(APIServer::AlbumSetPinned(4, true)); }},
        {"HomeAcceptCharacterReward", "/home/accept_character_reward",
         [] { return Code(APIServer::HomeAcceptCharacterReward(1, 2)); }},
        {"HomePutFood", "/home/put_food", [] { return Code(APIServer::HomePutFood(2)); }},
        {"HomeSnsReward", "/home/accept_sns_reward", [] { return Code(APIServer::HomeSnsReward(1)); }},
        {"AccessorySell", "/accessory/sell", [] { return Code(APIServer::AccessorySell(1, 1)); }},
        {"AccessoryReinforce", "/accessory/reinforce", [] { return Code(APIServer::AccessoryReinforce(1)); }},
        {"ItemExtendCapacity", "/item/extend_capacity", [] { return Code(APIServer::ItemExtendCapacity(false)); }},
        {"CommercialWatch", "/commercial/watch", [] { return Code(APIServer::CommercialWatch(2, false)); }},
        {"LoginbonusReceive", "/login_bonus/receive", [] { return Code(APIServer::LoginbonusReceive(false)); }},
        {"GiftList", "/gift/list", [] { return Code(APIServer::GiftList()); }},
        {"GiftAccept", "/gift/accept", [] { return Code(APIServer::GiftAccept(2, 31)); }},
        {"MissionStatus", "/mission/status", [] { return None(APIServer::MissionStatus()); }},
        {"MissionReceive", "/mission/receive", [] { return Code(APIServer::MissionReceive(0)); }},
        {"InvitaionAccept", "/invitation/accept", [] { return Code(APIServer::InvitaionAccept(std::string("x"))); }},
        {"ExchangeShopProducts", "/exchange_shop/products", [] { return None(APIServer::ExchangeShopProducts(1)); }},
        {"ExchangeShopPurchase", "/exchange_shop/purchase", [] { return Code(APIServer::ExchangeShopPurchase(5, 1)); }},
        {"PaymentShopProducts", "/payment_shop/products", [] { return None(APIServer::PaymentShopProducts(1)); }},
        {"PaymentShopValidate", "/payment_shop/validate",
         [] { return Code(APIServer::PaymentShopValidate(7, std::string("200001"))); }},
        {"PaymentShopVerifyReceipt", "/payment_shop/verify_receipt",
         [] { return Code(APIServer::PaymentShopVerifyReceipt(7, "r", "t", "s", "d", "JPY", "¥120")); }},
        {"HomeStatus", "/home/status", [] { return Code(APIServer::HomeStatus()); }},
        {"AccountToken", "/account/token", [] { return Code(APIServer::AccountToken()); }},
        {"AccountCreate", "/account/create", [] { return Code(APIServer::AccountCreate(std::string("t"))); }},
        {"AccountLogin", "/account/login", [] { return Code(APIServer::AccountLogin(std::string("t"), false)); }},
    };
}

class HubOperationErrorsTest : public HubDialogFixture {
protected:
    // The login comes after the base has set up the server and client. A fatal failure here makes
    // the test framework skip the test body, so no operation runs without a session.
    void SetUp() override {
        HubDialogFixture::SetUp();
        ASSERT_TRUE(LoginWith(NewPlayer()));
    }

    // Starts the operation against a 500 answer, taps the error dialog's OK and waits for the end.
    void RunIntoError(const OperationCase& c) {
        // Queued before the start, so the answer is waiting when the request arrives.
        server_->Control().QueueAnswer(c.path, 500, R"({"code":500,"message":"down"})");
        // Taken anew for each run because the table test calls this many times within one fixture;
        // only the difference of one is meaningful.
        const int loads = TitleLoads();
        const Pending pending = c.start();
        // Also stops when the task ends without a dialog, so that such an operation fails at the
        // next check instead of waiting for a dialog that does not come.
        ASSERT_TRUE(RunFramesUntil([&] { return Top() || pending.completed(); }));
        ASSERT_TRUE(Top()) << "no error dialog";
        Top()->OnClickOK();
        // The operation is expected to end only now that the dialog has been answered, and
        // verify() below depends on that end.
        ASSERT_TRUE(RunFramesUntil(pending.completed));
        pending.verify();
        // Exactly one more title load: neither a missing request nor a doubled one passes.
        EXPECT_EQ(TitleLoads(), loads + 1);
        // The next run depends on this as well, since a dialog left open would satisfy its first
        // wait at once and take its tap.
        EXPECT_EQ(DialogManager::GetDialogCount(), 0);
    }
};

// All operations run in turn on the one player logged in by SetUp, so each also shows that the
// client still works after the errors before it.
TEST_F(HubOperationErrorsTest, EveryOperationCompletesAsItsKindAfterTheErrorDialog) {
    for (const OperationCase& c : Operations()) {
        SCOPED_TRACE(c.name);
        RunIntoError(c);
    }
}

// Each query first succeeds against the server's own answer and then meets a 500. What it had
// stored must look the same before and after.
TEST_F(HubOperationErrorsTest, TheQueriesKeepTheirEarlierValuesAfterAnError) {
    // Must not be null, or the comparisons below would only show that nothing stayed nothing.
    const auto* stock = Value(APIServer::ExchangeShopProducts(1));
    ASSERT_NE(stock, nullptr);
    // Plain auto makes a copy and not a reference, so a later assignment to the stored value would
    // show as a difference.
    const auto list = APIServer::ShopProductStock();
    // The size catches a failed query that adds or drops an entry in the dictionary.
    const auto entries = APIServer::ShopProductStockDic.size();
    RunIntoError({"ExchangeShopProducts", "/exchange_shop/products",
                  [] { return None(APIServer::ExchangeShopProducts(1)); }});
    EXPECT_EQ(APIServer::ShopProductStock(), list);
    EXPECT_EQ(APIServer::ShopProductStockDic.size(), entries);

    // The same for the missions; the title load requested by the run above does not stop this
    // query from being answered.
    const auto missions = Value(APIServer::MissionStatus());
    RunIntoError({"MissionStatus", "/mission/status", [] { return None(APIServer::MissionStatus()); }});
    EXPECT_EQ(APIServer::Missions(), missions);
}

// The log line has to name the purchase well enough to find it again, yet hold neither the receipt
// nor its signature.
TEST_F(HubOperationErrorsTest, TheReceiptsFailureIsLoggedWithoutTheReceipt) {
    // The receipt and signature are given wordings of their own, so that a plain text search
    // through the log finds them if they slip in.
    RunIntoError({"PaymentShopVerifyReceipt", "/payment_shop/verify_receipt",
                  [] { return Code(APIServer::PaymentShopVerifyReceipt(7, "the-receipt", "tx-9", "the-signature",
                                                                       "signed", "JPY", "¥120")); }});
    EXPECT_TRUE(Logged(Pallex::LogLevel::Error,
                       "PaymentShopVerifyReceipt failed: productId=7 transactionId=tx-9 currencyCode=JPY "
                       "formattedPrice=¥120"));
    // Goes through the entries of every level, not only the error line, because a request trace
    // could carry the receipt just as well.
    for (const auto& entry : recorder->Entries()) {
        EXPECT_EQ(entry.message.find("the-receipt"), std::string::npos) << entry.message;
        EXPECT_EQ(entry.message.find("the-signature"), std::string::npos) << entry.message;
    }
}

}  // namespace
}  // namespace devtest
