/*
 * Checks how the service queues contexts, starts them frame by frame, and creates, replaces and
 * disposes its back-end. Most tests install a factory that builds a recording back-end, which
 * notes the calls it receives and leaves a started purchase, resume or restore open until the test
 * ends it through a Handle call. The back-end choice tests install no factory, so they see what
 * the service picks for a platform and build.
 */
#include "framework/billing/BillingService.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/billing/BillingAndroid.h"
#include "framework/billing/BillingEditor.h"
#include "framework/billing/BillingIos.h"
#include "host/android/Device.h"
#include "host/engine/GameObject.h"
#include "tests/framework/billing/BillingFixture.h"
#include "tests/framework/billing/RecordingBilling.h"

namespace Pallex::Billing {
namespace {

using testing::RecordingBilling;

std::shared_ptr<Product> Item(const std::string& id) { return std::make_shared<Product>(id); }

// The service over recording back-ends; `made` lists each one built, newest last.
class ServiceTest : public testing::BillingTest {
protected:
    // The base set-up resets the service, so the factory is installed after it, and before a test
    // calls Initialize, which is when it is used.
    void SetUp() override {
        BillingTest::SetUp();
        BillingService::SetBackEndFactoryForTests([this](const BillingService::Defaults& d) {
            auto billing =
                std::make_unique<RecordingBilling>(d.prePurchaseRequest, d.purchasedRequest,
                                                   d.successPurchase, d.failurePurchase, d.refreshReceipt);
            // With this off a started purchase stops after PrePurchaseCore and stays current, so a
            // test can look at what waits behind it.
            billing->autoPrePurchase = false;
            billing->support = nextSupport;
            // Noted before ownership passes to the caller. The pointer dangles once the service
            // drops that back-end, so older entries serve for counting only.
            made.push_back(billing.get());
            // The journal is shared and outlives its back-end, which lets a test still read the
            // "Dispose" entry after the object is gone.
            journals.push_back(billing->journal);
            return billing;
        });
    }
    // Only the failure callback is given; the others are null. A test may call this twice to
    // initialise the service again.
    void Initialize() {
        BillingService::Instance().Initialize(
            nullptr, nullptr, nullptr, [this](const PurchaseError& e) { failures.push_back(e.ToString()); },
            nullptr);
    }
    // Needs at least one built back-end, and follows to the newest one after a second
    // initialisation.
    RecordingBilling& Billing() { return *made.back(); }

    // Copied into a back-end when it is built. To change one that already exists, a test sets
    // Billing().support.
    BillingSupport nextSupport{true, ""};
    std::vector<RecordingBilling*> made;
    std::vector<std::shared_ptr<std::vector<std::string>>> journals;
    std::vector<std::string> failures;
};

// Queries, purchases and the resume/restore pair each have their own current context, so one of
// each can be open at a time. Resume and restore share theirs.
TEST_F(ServiceTest, EachFrameStartsOneContextPerKindInTheOrderQueryPurchaseResumeRestore) {
    Initialize();
    std::vector<std::string> started;
    QueryContext(QueryRequestDelegate([&](auto, auto) { started.push_back("query"); }), nullptr, nullptr)
        .Execute();
    PurchaseContext(Item("first")).Execute();
    PurchaseContext(Item("second")).Execute();
    // Restore is queued before resume, yet the first frame starts the resume.
    RestoreContext().Execute();
    ResumeContext().Execute();
    EXPECT_TRUE(Billing().calls.empty());  // nothing runs within Execute

    Frame();
    EXPECT_EQ(started, (std::vector<std::string>{"query"}));
    EXPECT_EQ(Billing().calls, (std::vector<std::string>{"PrePurchaseCore", "Resume"}));
    EXPECT_EQ(Billing().CurrentPurchaseContext()->Product()->Id(), "first");

    Frame(3);  // the second purchase and the restore wait for the ones before them
    EXPECT_EQ(Billing().calls.size(), 2u);

    // Ending the current purchase and the resume frees both places; the next frame then starts
    // "second" and the restore, which makes four calls in all.
    Billing().HandleFailurePurchase(PurchaseError::Cancelled("first", "no"));
    Billing().HandleSuccessResume({}, nullptr);
    Frame();
    EXPECT_EQ(Billing().calls,
              (std::vector<std::string>{"PrePurchaseCore", "Resume", "PrePurchaseCore", "Restore"}));
    EXPECT_EQ(Billing().CurrentPurchaseContext()->Product()->Id(), "second");

    // A resume queued behind a current restore waits for it too.
    ResumeContext().Execute();
    Frame();
    EXPECT_EQ(Billing().calls.size(), 4u);
    // A failure frees the place just as a success does.
    Billing().HandleFailureRestore(RestoreError::FailedOnPlatformRequest("x"));
    Frame();
    EXPECT_EQ(Billing().calls.back(), "Resume");
}

TEST_F(ServiceTest, CallsBeforeInitialisationAreLoggedAndDropped) {
    BillingService& service = BillingService::Instance();
    EXPECT_FALSE(service.IsInitialized());
    EXPECT_FALSE(service.IsBillingSupported());
    EXPECT_EQ(service.GetSavedIAPPromoProductId(), "");
    PurchaseContext(Item("gems")).Execute();
    QueryContext().Execute();
    service.Resume();
    // Neither callback may run: the call is dropped, not answered with an empty list or an error.
    service.Resume([](auto, auto) { ADD_FAILURE(); }, [](auto) { ADD_FAILURE(); });
    service.RefreshReceipt();
    service.CaneclRefresh();
    Frame();
    // Six lines for six dropped calls: purchase, query, two resumes, refresh and cancel. The three
    // getters at the top answer with defaults and log nothing.
    EXPECT_EQ(Lines(LogLevel::Error), std::vector<std::string>(6, BillingService::NotInitializedMessage));
    EXPECT_TRUE(made.empty());

    // Queued only once initialised.
    Initialize();
    PurchaseContext(Item("gems")).Execute();
    Frame();
    // One call, not two: the purchase made before initialisation was dropped and does not come
    // back.
    EXPECT_EQ(Billing().calls, (std::vector<std::string>{"PrePurchaseCore"}));
}

TEST_F(ServiceTest, InitialisingAgainWhileSupportedKeepsTheFirstBackEnd) {
    Initialize();
    // Passes null callbacks on purpose. If they replaced the first ones, the failure at the end of
    // the test would not reach the list.
    BillingService::Instance().Initialize(nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(made.size(), 1u);
    EXPECT_TRUE(Logged(LogLevel::Debug, "Already initialized"));
    EXPECT_TRUE(BillingService::Instance().IsBillingSupported());
    PurchaseContext(Item("gems")).Execute();
    // Changed after Execute but before the frame: support is checked when the purchase starts, not
    // when it is queued.
    Billing().support = {false, "gone"};
    Frame();
    EXPECT_EQ(failures, std::vector<std::string>{"BillingNotSupported(gems): gone"});  // the first callbacks
}

// Not supported (a store whose setup has not answered): the next call rebuilds, and what
// the old back-end still held ends with failures.
TEST_F(ServiceTest, InitialisingAgainWhileUnsupportedReplacesTheBackEndAndEndsItsContexts) {
    nextSupport = {false, "setup pending"};
    Initialize();
    std::vector<std::string> ended;
    PurchaseContext(Item("current")).Execute();
    Frame();  // fails at once: billing not supported
    // Opens the same back-end for a moment so that "running" can start and stay current.
    Billing().support = {true, ""};
    PurchaseContext(Item("running")).Execute();
    Frame();
    // No frame follows, so this purchase and the query below are still queued when the service is
    // initialised again.
    PurchaseContext(Item("waiting"))
        .OnFailurePurchase([&](const PurchaseError& e) { ended.push_back(e.ToString()); })
        .Execute();
    QueryContext(QueryRequestDelegate([](auto, auto) {}), nullptr, [&](const QueryError& e) {
        ended.push_back(e.ToString());
    }).Execute();
    // Must be closed again, because a supported back-end would be kept by the next Initialize.
    Billing().support = {false, "setup pending"};

    nextSupport = {true, ""};
    Initialize();
    ASSERT_EQ(made.size(), 2u);
    // Read through the shared journal, as the first back-end itself has been replaced. "current"
    // left no PrePurchaseCore, since it failed before reaching that call.
    EXPECT_EQ(*journals[0], (std::vector<std::string>{"PrePurchaseCore", "Dispose"}));
    // The waiting purchase is missing here: it has its own failure callback, which takes the place
    // of the one given to Initialize.
    EXPECT_EQ(failures, (std::vector<std::string>{
                            "BillingNotSupported(current): setup pending",
                            "BillingNotSupported(running): The billing service was initialized again.",
                        }));
    // The query was queued after the purchase but ends first.
    EXPECT_EQ(ended, (std::vector<std::string>{
                         "FailedOnPlatformRequest: The billing service was initialized again.",
                         "BillingNotSupported(waiting): The billing service was initialized again.",
                     }));
    Frame();
    EXPECT_TRUE(Billing().calls.empty());  // the new queues start empty
    PurchaseContext(Item("next")).Execute();
    Frame();
    EXPECT_EQ(Billing().calls, (std::vector<std::string>{"PrePurchaseCore"}));
}

TEST_F(ServiceTest, ReturningFromTheBackgroundLetsTheBackEndFinishAndDestructionDisposesIt) {
    Initialize();
    host::Engine::Instance().Pause(true);
    Frame();
    // Going to the background calls nothing; the back-end hears about it on the return.
    EXPECT_TRUE(Billing().calls.empty());
    host::Engine::Instance().Pause(false);
    Frame();
    EXPECT_EQ(Billing().calls, (std::vector<std::string>{"OnAfterPlatformPurchase"}));

    // A copy of the shared pointer taken before the destruction, because the back-end goes with
    // its object.
    auto journal = journals.back();
    host::DestroyImmediate(host::GameObject::Find("BillingService"));
    EXPECT_EQ(journal->back(), "Dispose");
    // The count guards against a second disposal on the way down.
    EXPECT_EQ(std::count(journal->begin(), journal->end(), "Dispose"), 1);
    // A fresh service comes with the next use, uninitialised.
    EXPECT_FALSE(BillingService::Instance().IsInitialized());
    PurchaseContext(Item("gems")).Execute();
    EXPECT_EQ(Lines(LogLevel::Error).back(), BillingService::NotInitializedMessage);
}

TEST_F(ServiceTest, TheServiceLivesOnItsOwnObjectAcrossSceneLoads) {
    BillingService& service = BillingService::Instance();
    EXPECT_EQ(&service, &BillingService::Instance());
    // The service sits on an object found by this name, which the destruction test also relies on.
    host::Ref<host::GameObject> object = host::GameObject::Find("BillingService");
    ASSERT_TRUE(object);
    EXPECT_TRUE(object->GetComponent<BillingService>());
    EXPECT_TRUE(MainThreadDispatcher::Instance());
}

// The back-end each platform and build gets.
class BackEndChoiceTest : public testing::BillingTest {};

// The two editor platforms are supported even without a debug build, while a player needs one. A
// release build still gets a BillingEditor and counts as initialised; only the support flag tells
// it from an open store.
TEST_F(BackEndChoiceTest, DesktopsGetTheEditorStoreOpenOnlyInADevelopmentSetup) {
    struct Case {
        host::RuntimePlatform platform;
        bool debugBuild;
        bool supported;
    };
    const Case cases[] = {
        {host::RuntimePlatform::LinuxEditor, false, true},
        {host::RuntimePlatform::WindowsEditor, false, true},
        {host::RuntimePlatform::LinuxPlayer, true, true},
        {host::RuntimePlatform::LinuxPlayer, false, false},
        {host::RuntimePlatform::OSXPlayer, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(host::ToString(c.platform) + std::string(c.debugBuild ? " debug" : " release"));
        // The service must be fresh before each row, since a supported back-end would survive the
        // next Initialize and hide the new platform.
        BillingService::ResetForTests();
        host::Application::SetPlatform(c.platform);
        SetDebugBuildForTests(c.debugBuild);
        BillingService& service = BillingService::Instance();
        service.Initialize(nullptr, nullptr, nullptr, nullptr, nullptr);
        EXPECT_TRUE(service.IsInitialized());
        EXPECT_NE(dynamic_cast<BillingEditor*>(service.BackEnd()), nullptr);
        EXPECT_EQ(service.IsBillingSupported(), c.supported);
    }
}

TEST_F(BackEndChoiceTest, IPhoneGetsTheIosShellAndAndroidThePlayStore) {
    host::Application::SetPlatform(host::RuntimePlatform::IPhone);
    BillingService::Instance().Initialize(nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_NE(dynamic_cast<BillingIos*>(BillingService::Instance().BackEnd()), nullptr);
    // The Android half needs a service that holds no back-end yet.
    BillingService::ResetForTests();

    host::Application::SetPlatform(host::RuntimePlatform::Android);
    host::android::Device::ResetForTests();
    std::vector<bool> completed;
    BillingService& service = BillingService::Instance();
    // The last argument is called with the result of the setup. Initialize returns before that,
    // which is why the service is initialised but not yet supported below.
    service.Initialize(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, false,
                       [&](bool result) { completed.push_back(result); });
    EXPECT_TRUE(service.IsInitialized());
    EXPECT_NE(dynamic_cast<BillingAndroid*>(service.BackEnd()), nullptr);
    // Supported once the store's setup answer has come through the dispatcher.
    EXPECT_FALSE(service.IsBillingSupported());
    // Two steps are needed: the device finishes its pending work, then a frame delivers the answer
    // posted to the dispatcher.
    host::android::Device::WaitIdle();
    Frame();
    EXPECT_TRUE(service.IsBillingSupported());
    EXPECT_EQ(completed, std::vector<bool>{true});
    BillingService::ResetForTests();
    // Lets device work that is still pending end here, so that it does not run into the next test.
    host::android::Device::WaitIdle();
}

}  // namespace
}  // namespace Pallex::Billing
