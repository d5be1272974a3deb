#include "framework/billing/GoogleInAppBilling.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "framework/core/Exceptions.h"
#include "tests/framework/billing/PlayStoreFixture.h"

namespace Pallex::Billing {
namespace {

using host::android::JavaArgs;
using host::android::JavaValue;
using G = GoogleInAppBilling;

const char* const kPurchaseJson =
    R"({"itemType":"inapp","orderId":"GPA.1","packageName":"com.drovik.wamelo","productId":"gems_100",)"
    R"("accountId":null,"profileId":null,"purchaseTime":1700000000000,"developerPayload":"",)"
    R"("purchaseToken":"tok","originalJson":"{\"orderId\":\"GPA.1\"}","signature":"sig",)"
    R"("autoRenewing":false,"acknowledged":false,"isPending":true})";
const char* const kDetailJson =
    R"({"productId":"gems_100","type":"inapp","price":"¥120","priceAmountMicros":120000000,)"
    R"("priceCurrencyCode":"JPY","title":"100 Gems","description":"A pouch"})";

// Every event of the bridge, written down as it is raised.
class EventLog {
public:
    EventLog() {
        auto result = [this](const char* name) {
            return [this, name](const GoogleIabResult& r) { Add(std::string(name) + " " + r.ToString()); };
        };
        auto purchase = [this](const char* name) {
            return [this, name](const GoogleIabPurchase& p) {
                Add(std::string(name) + " " + p.ProductId().value_or(""));
            };
        };
        G::SetupSucceeded().Add([this] { Add("SetupSucceeded"); });
        G::SetupFailed().Add(result("SetupFailed"));
        G::QueryInventorySucceeded().Add([this](const GoogleIabProductDetailList& details) {
            std::string text = "QueryInventorySucceeded";
            for (const auto& d : details)
                text += " " + d.ProductId().value_or("") + "=" + d.Price().value_or("");
            Add(text);
        });
        G::QueryInventoryFailed().Add(result("QueryInventoryFailed"));
        G::PurchaseSucceeded().Add([this](const G::PurchasePtr& p) {
            Add(p ? "PurchaseSucceeded " + p->ProductId().value_or("") + (p->IsPending() ? " pending" : "")
                  : "PurchaseSucceeded null");
        });
        G::PurchaseFailed().Add(result("PurchaseFailed"));
        G::ConsumeSucceeded().Add(purchase("ConsumeSucceeded"));
        G::ConsumeFailed().Add(result("ConsumeFailed"));
        G::AcknowledgeSucceeded().Add(purchase("AcknowledgeSucceeded"));
        G::AcknowledgeFailed().Add(result("AcknowledgeFailed"));
        G::RestoreSucceeded().Add([this](const GoogleIabPurchaseList&) { Add("RestoreSucceeded"); });
        G::RestoreFailed().Add(result("RestoreFailed"));
        G::QueryPurchasesSucceeded().Add(
            [this](const GoogleIabPurchaseList& purchases, const GoogleIabProductDetailList& details) {
                Add("QueryPurchasesSucceeded " + std::to_string(purchases.size()) + " " +
                    std::to_string(details.size()));
            });
        G::QueryPurchasesFailed().Add(result("QueryPurchasesFailed"));
    }
    void Add(std::string line) {
        EXPECT_TRUE(MainThreadDispatcher::IsMainThread()) << line;
        lines.push_back(std::move(line));
    }
    std::vector<std::string> lines;
};

class BridgeTest : public testing::PlayStoreTest {
protected:
    // A listener registered with the fake store; its setup answer has arrived.
    void Listen() {
        G::StartSetup();
        Step();
        host::android::Runtime::ClearCalls();
    }
};

TEST_F(BridgeTest, EachCallReachesItsBridgeMethodWithItsArgumentsInOrder) {
    const JavaValue null = std::monostate{};
    const std::string a = "a", b = "b", c = "c", d = "d", e = "e", f = "f";
    struct Case {
        std::function<void()> call;
        const char* method;
        JavaArgs args;
    };
    const std::vector<std::string> items{"gems_100", "coins_500"}, subs{"vip"};
    const Case cases[] = {
        {[] { G::EnableLogging(true); }, "enableLogging", {true}},
        {[] { G::EnableLogging(false); }, "enableLogging", {false}},
        {[] { G::Dispose(); }, "dispose", {}},
        {[&] { G::QueryInventory(items, subs); }, "queryInventory", {items, subs}},
        {[] { G::QueryInventory({}, {}); },
         "queryInventory",
         {std::vector<std::string>{}, std::vector<std::string>{}}},
        {[] { G::QueryPurchases(); }, "queryPurchases", {}},
        {[] { G::QueryPurchases(std::string("subs")); }, "queryPurchases", {std::string("subs")}},
        {[] { G::QueryPurchases(std::nullopt); }, "queryPurchases", {null}},
        {[&] { G::Purchase(a, std::nullopt, std::nullopt, std::nullopt, std::nullopt); },
         "purchase",
         {a, null, null, null, null}},
        {[&] { G::Purchase(a, b, c, d, e); }, "purchase", {a, b, c, d, e}},
        {[&] { G::PurchaseWithTimeProration(a, b, c, d, e, f); },
         "purchaseWithTimeProration",
         {a, b, c, d, e, f}},
        {[&] { G::PurchaseWithChargeProratedPrice(a, b, c, d, e, f); },
         "purchaseWithChargeProratedPrice",
         {a, b, c, d, e, f}},
        {[&] { G::PurchaseWithoutProration(a, std::nullopt, c, d, std::nullopt, f); },
         "purchaseWithoutProration",
         {a, null, c, d, null, f}},
        {[&] { G::PurchaseWithFullPrice(a, b, c, d, e, f); }, "purchaseWithFullPrice", {a, b, c, d, e, f}},
        {[&] { G::PurchaseWithDeferred(a, b, c, d, e, f); }, "purchaseWithDeferred", {a, b, c, d, e, f}},
        {[&] { G::Consume(a, b); }, "consume", {a, b}},
        {[&] { G::Consume(a, b, std::nullopt); }, "consume", {a, b, null}},
        {[&] { G::Acknowledge(a, std::nullopt); }, "acknowledge", {a, null}},
        {[&] { G::Acknowledge(a, b, c); }, "acknowledge", {a, b, c}},
        {[] { EXPECT_FALSE(G::EnsureFinishPausedPurchase()); }, "ensureFinishPausedPurchase", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        host::android::Runtime::ClearCalls();
        c.call();
        const auto calls = Calls(c.method);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].args, c.args);
        EXPECT_TRUE(calls[0].isStatic);
        EXPECT_TRUE(calls[0].onMainThread);
    }
}

TEST_F(BridgeTest, EachSetupPassesANewListenerOfTheInterface) {
    G::StartSetup();
    G::StartSetup();
    const auto calls = Calls("startSetup");
    ASSERT_EQ(calls.size(), 2u);
    const auto first = host::android::FromJava<host::android::JavaObjectPtr>(calls[0].args.at(0));
    const auto second = host::android::FromJava<host::android::JavaObjectPtr>(calls[1].args.at(0));
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->ClassName(), G::ListenerInterfaceName);
    EXPECT_NE(dynamic_cast<G::GoogleInAppBillingListener*>(first.get()), nullptr);
}

TEST_F(BridgeTest, OffAndroidEveryCallRaisesAndNothingReachesTheRuntime) {
    host::Application::SetPlatform(host::RuntimePlatform::IPhone);
    const std::function<void()> calls[] = {
        [] { G::EnableLogging(true); },
        [] { G::StartSetup(); },
        [] { G::Dispose(); },
        [] { G::QueryInventory({}, {}); },
        [] { G::QueryPurchases(); },
        [] { G::Purchase("a", {}, {}, {}, {}); },
        [] { G::PurchaseWithDeferred("a", {}, {}, "b", {}, {}); },
        [] { G::Consume("a", "t"); },
        [] { G::Acknowledge("a", "t"); },
        [] { G::EnsureFinishPausedPurchase(); },
    };
    for (const auto& call : calls) EXPECT_THROW(call(), InvalidOperationException);
    EXPECT_TRUE(Methods().empty());
}

TEST_F(BridgeTest, CallbacksBecomeEventsOnTheMainThreadAfterTheDrainNeverWithinTheCall) {
    Listen();
    EventLog log;
    const auto listener = Store::Listener();
    struct Case {
        const char* method;
        JavaArgs args;
        const char* event;
    };
    const std::string purchases =
        std::string(R"({"Purchases":[)") + kPurchaseJson + R"(],"Products":[)" + kDetailJson + "]}";
    const Case cases[] = {
        {"setupSucceeded", {}, "SetupSucceeded"},
        {"setupFailed", {3, std::string("unavailable")}, "SetupFailed Response:3,Message:unavailable"},
        {"queryInventorySucceeded",
         {std::string(R"({"Products":[)") + kDetailJson + "]}"},
         "QueryInventorySucceeded gems_100=120.000000"},
        {"queryInventoryFailed", {6, std::string("error")}, "QueryInventoryFailed Response:6,Message:error"},
        {"purchaseSucceeded", {std::string(kPurchaseJson)}, "PurchaseSucceeded gems_100 pending"},
        {"purchaseSucceeded", {}, "PurchaseSucceeded null"},
        {"purchaseFailed", {1, JavaValue(std::monostate{})}, "PurchaseFailed Response:1,Message:"},
        {"consumeSucceeded", {std::string(kPurchaseJson)}, "ConsumeSucceeded gems_100"},
        {"consumeFailed", {8, std::string("not owned")}, "ConsumeFailed Response:8,Message:not owned"},
        {"acknowledgeSucceeded", {std::string(kPurchaseJson)}, "AcknowledgeSucceeded gems_100"},
        {"acknowledgeFailed", {-1, std::string("gone")}, "AcknowledgeFailed Response:-1,Message:gone"},
        {"queryPurchasesSucceeded", {purchases}, "QueryPurchasesSucceeded 1 1"},
        {"queryPurchasesFailed",
         {102, std::string("paused")},
         "QueryPurchasesFailed Response:102,Message:paused"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        log.lines.clear();
        listener->Invoke(c.method, c.args);  // on the main thread itself: still posted
        EXPECT_TRUE(log.lines.empty());
        Step();
        EXPECT_EQ(log.lines, std::vector<std::string>{c.event});
        log.lines.clear();
        Store::Send(c.method, c.args);  // from the Android thread
        Step();
        EXPECT_EQ(log.lines, std::vector<std::string>{c.event});
    }
}

TEST_F(BridgeTest, MissingListMembersGiveEmptyLists) {
    Listen();
    EventLog log;
    Store::Send("queryInventorySucceeded", {std::string("{}")});
    Store::Send("queryInventorySucceeded", {std::string(R"({"Products":[]})")});
    Store::Send("queryPurchasesSucceeded", {std::string("{}")});
    Store::Send("queryPurchasesSucceeded", {std::string(R"({"Purchases":[)") + kPurchaseJson + "]}"});
    Step();
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{"QueryInventorySucceeded", "QueryInventorySucceeded",
                                        "QueryPurchasesSucceeded 0 0", "QueryPurchasesSucceeded 1 0"}));
}

TEST_F(BridgeTest, MalformedPayloadsRaiseTheMatchingFailureWithTheFrameworksCode) {
    Listen();
    EventLog log;
    struct Case {
        const char* method;
        JavaArgs args;
        const char* failure;
    };
    const JavaValue null = std::monostate{};
    const Case cases[] = {
        {"queryInventorySucceeded", {std::string("not json")}, "QueryInventoryFailed"},
        {"queryInventorySucceeded", {std::string("[]")}, "QueryInventoryFailed"},
        {"queryInventorySucceeded", {std::string(R"({"Products":{}})")}, "QueryInventoryFailed"},
        {"queryInventorySucceeded", {std::string(R"({"Products":[1]})")}, "QueryInventoryFailed"},
        {"queryInventorySucceeded",
         {std::string(R"({"Products":[{"priceAmountMicros":"lots"}]})")},
         "QueryInventoryFailed"},
        {"purchaseSucceeded", {std::string("\"text\"")}, "PurchaseFailed"},
        {"purchaseSucceeded", {null}, "PurchaseFailed"},
        {"purchaseSucceeded", {std::string(R"({"purchaseTime":"yesterday"})")}, "PurchaseFailed"},
        {"consumeSucceeded", {std::string("{")}, "ConsumeFailed"},
        {"acknowledgeSucceeded", {std::string("[{}]")}, "AcknowledgeFailed"},
        {"queryPurchasesSucceeded", {std::string(R"({"Purchases":"none"})")}, "QueryPurchasesFailed"},
        {"queryPurchasesSucceeded",
         {std::string(R"({"Purchases":[],"Products":[null]})")},
         "QueryPurchasesFailed"},
        {"queryPurchasesSucceeded",
         {std::string(R"({"Purchases":[{"isPending":[]}]})")},
         "QueryPurchasesFailed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.method) + " " + JavaTypeName(c.args[0]));
        log.lines.clear();
        Store::Send(c.method, c.args);
        Step();
        EXPECT_EQ(log.lines,
                  std::vector<std::string>{std::string(c.failure) +
                                           " Response:100,Message:The billing answer could not be read."});
    }
}

TEST_F(BridgeTest, ACallbackOfAnotherShapeIsRefusedAndPostsNothing) {
    Listen();
    EventLog log;
    const auto listener = Store::Listener();
    const std::pair<const char*, JavaArgs> cases[] = {
        {"setupFailed", {std::string("3"), std::string("x")}},
        {"purchaseFailed", {1}},
        {"purchaseSucceeded", {1}},
        {"queryPurchasesSucceeded", {std::string("{}"), std::string("{}")}},
        {"restoreSucceeded", {std::string("{}")}},
        {"somethingElse", {}},
    };
    for (const auto& [method, args] : cases) {
        SCOPED_TRACE(method);
        EXPECT_THROW(listener->Invoke(method, args), host::android::JavaException);
    }
    Step();
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(BridgeTest, AnEventWithoutAHandlerWhenItsActionRunsIsLost) {
    Listen();
    Store::Send("setupSucceeded", {});
    host::android::Device::WaitIdle();
    EventLog log;  // added after the post, before the drain: the action finds it
    Step();
    EXPECT_EQ(log.lines, std::vector<std::string>{"SetupSucceeded"});

    GoogleInAppBilling::ClearEventsForTests();
    Store::Send("setupSucceeded", {});
    Step();
    EventLog late;
    Step();
    EXPECT_TRUE(late.lines.empty());
}

TEST_F(BridgeTest, CallbacksFromTwoThreadsArriveInTheOrderTheyWerePosted) {
    Listen();
    EventLog log;
    Store::SendFromSecondThread("purchaseFailed", {1, std::string("first")});
    Store::Send("purchaseFailed", {6, std::string("second")});
    host::android::Device::WaitIdle();
    Store::SendFromSecondThread("purchaseFailed", {102, std::string("third")});
    Step();
    EXPECT_EQ(log.lines, (std::vector<std::string>{"PurchaseFailed Response:1,Message:first",
                                                   "PurchaseFailed Response:6,Message:second",
                                                   "PurchaseFailed Response:102,Message:third"}));
}

TEST_F(BridgeTest, HandlersAreCalledInAddingOrderAndCanBeRemovedFromAnyThread) {
    Listen();
    std::vector<int> order;
    const auto first = G::SetupSucceeded().Add([&] { order.push_back(1); });
    G::SetupSucceeded().Add([&] { order.push_back(2); });
    Store::Send("setupSucceeded", {});
    Step();
    std::thread([first] { G::SetupSucceeded().Remove(first); }).join();
    Store::Send("setupSucceeded", {});
    Step();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 2}));
}

}  // namespace
}  // namespace Pallex::Billing
