// A stand-in for the Android half's Play billing bridge: a store with a catalogue and the
// purchases the player owns and has not consumed. It answers every request through the
// listener it was given at setup, from the Android half's own thread and never within the
// call, with the JSON texts the real half sends. Tests script the setup, each purchase and
// consume, leave product details out of a purchases answer, hold answers and release them,
// and send any callback they like (malformed ones included, or from a second thread).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "host/android/JavaValue.h"

namespace host::android {

class FakePlayStore {
public:
    static constexpr const char* ClassName = "com.drovik.pallex.billing.EngineBridge";
    // The store's code for a request made while it is not connected.
    static constexpr std::int32_t ServiceDisconnected = -1;
    static constexpr std::int32_t UserCanceled = 1;
    static constexpr std::int32_t ItemUnavailable = 4;
    static constexpr std::int32_t ItemAlreadyOwned = 7;
    static constexpr std::int32_t ItemNotOwned = 8;
    static constexpr std::int32_t CanceledByAppPausing = 102;

    struct CatalogueProduct {
        std::string productId;
        std::string type = "inapp";
        std::string price;  // the formatted price text
        std::int64_t priceAmountMicros = 0;
        std::string priceCurrencyCode = "JPY";
        std::string title;
        std::string description;
        // Subscriptions only; left out of the detail when none.
        std::optional<std::string> basePlanId;
        std::optional<std::string> offerId;
    };

    struct OwnedPurchase {
        std::string itemType;
        std::string orderId;
        std::string productId;
        std::optional<std::string> accountId;
        std::optional<std::string> profileId;
        std::int64_t purchaseTime = 0;
        std::string purchaseToken;
        std::string originalJson;
        std::string signature;
        bool autoRenewing = false;
        bool acknowledged = false;
        bool isPending = false;
    };

    enum class SetupAnswer { Success, Failure, Held };

    // How the next purchase flow ends.
    struct PurchaseScript {
        enum class Kind { Success, Pending, SuccessWithoutPurchase, Failure };
        Kind kind = Kind::Success;
        std::int32_t response = 0;
        std::string message;
        static PurchaseScript Success() { return {}; }
        static PurchaseScript Pending() { return {Kind::Pending, 0, ""}; }
        static PurchaseScript SuccessWithoutPurchase() { return {Kind::SuccessWithoutPurchase, 0, ""}; }
        static PurchaseScript Cancel() { return {Kind::Failure, UserCanceled, "User canceled."}; }
        static PurchaseScript Pause() {
            return {Kind::Failure, CanceledByAppPausing,
                    "The purchase flow was ended by the application pausing."};
        }
        static PurchaseScript Failure(std::int32_t response, std::string message) {
            return {Kind::Failure, response, std::move(message)};
        }
    };

    // Registers the class under its name.
    static void Install();
    // Forgets every state, the catalogue included (done by Device::ResetForTests).
    static void ResetForTests();
    // Keeps the store's signing key and unfinished purchases in `file` across restarts:
    // read when it exists, else made (the key pair from the system's random generator).
    static void UseStateFile(const std::filesystem::path& file);
    // The public half of the key that signs each purchase's JSON (SHA256withRSA): the
    // DER SubjectPublicKeyInfo in base64, on one line.
    static std::string PublicKeyBase64();

    static void AddProduct(CatalogueProduct product);
    // How the next setups answer; Failure with the code and message given.
    static void ScriptSetup(SetupAnswer answer, std::int32_t response = 3,
                            std::string message = "Billing service unavailable on device.");
    // Answers a held setup as told; false when none is held.
    static bool AnswerHeldSetup(bool success);
    // Purchase flows take the scripts in order; with none left a flow succeeds. A product
    // with an unconsumed purchase is answered 7 whatever the script.
    static void ScriptPurchase(PurchaseScript script);
    // The next consume fails with the code and message.
    static void FailNextConsume(std::int32_t response, std::string message);
    // A pending purchase of the product is paid; false when there is none.
    static bool PayPending(const std::string& productId);
    // Purchases answers leave out the product's detail.
    static void OmitDetail(const std::string& productId);
    // A purchase the player made earlier (say before the application was closed).
    static OwnedPurchase Grant(const std::string& productId, bool pending = false);
    static std::vector<OwnedPurchase> Owned();
    // The tokens of the purchases consumed, oldest first; kept with the saved state.
    static std::vector<std::string> Consumed();

    // While holding, answers wait instead of leaving; releasing sends them in order.
    static void Hold(bool hold);
    static int HeldCount();
    // The requests whose answers are held, in order ("purchase", "consume", ...).
    static std::vector<std::string> HeldRequests();
    static void ReleaseHeld();
    // From now on the store does its part of each such request at once (a purchase is bought,
    // a consume consumes, both saved) but holds the answer, as a store whose answer is lost
    // when the application dies first. ReleaseHeld sends them.
    static void KeepAnswersTo(const std::string& request);

    // Sends a callback to the current listener from the Android thread, as given.
    static void Send(const std::string& method, JavaArgs args);
    // The same from a thread of its own; returns once it was delivered.
    static void SendFromSecondThread(const std::string& method, JavaArgs args);
    static JavaObjectPtr Listener();
    static int SetupCount();
    static bool LoggingEnabled();
};

}  // namespace host::android
