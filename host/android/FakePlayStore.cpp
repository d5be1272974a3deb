/*
 * Plays a store's billing service behind a static Java class: setup, queries, purchases, consuming
 * and acknowledging. A request checks its arguments, hands Queue a function that makes the answer,
 * and returns; normally that function runs later on the Android thread and its callback goes to
 * the listener given at setup. Holding or keeping answers delays them, which lets a test choose
 * the order of events. Setup must come first, since without a listener nothing is answered and
 * without a connection requests fail. Purchases are signed with an RSA key that is saved beside
 * them once a state file is set.
 */
#include "host/android/FakePlayStore.h"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "host/android/Device.h"
#include "host/android/FakePlayStoreState.h"
#include "host/android/Runtime.h"

namespace host::android {

namespace {

using Store = FakePlayStore;

// A callback to send: the method and its arguments.
struct Callback {
    std::string method;
    JavaArgs args;
};

// Purchase marks the flows that EnsureFinishPausedPurchase may still end.
enum class AnswerKind { Setup, Other, Purchase };

// An answer waiting for its turn. It is worked out when it leaves, so that a held purchase
// flow stays open until then.
struct Answer {
    AnswerKind kind = AnswerKind::Other;
    std::string request;
    // Taken when the request is queued, so a later dispose or a new setup does not redirect an
    // answer already under way.
    JavaObjectPtr listener;
    // May change the store, for example by adding a purchase and using up a script, so it must run
    // no more than once.
    std::function<Callback()> make;
};

struct State {
    // Recursive: a kept answer is worked out while its request holds the lock.
    std::recursive_mutex lock;
    std::vector<Store::CatalogueProduct> catalogue;
    std::vector<Store::OwnedPurchase> owned;
    std::vector<std::string> consumed;
    // Affects the "Products" part of queryPurchases only; queryInventory still describes these
    // products.
    std::set<std::string> omittedDetails;
    std::set<std::string> kept;
    std::deque<Store::PurchaseScript> purchaseScripts;
    // Used up by the next consume that is answered while connected.
    std::optional<std::pair<std::int32_t, std::string>> consumeFailure;
    Store::SetupAnswer setupAnswer = Store::SetupAnswer::Success;
    std::int32_t setupResponse = 3;
    std::string setupMessage;
    // Changes when a setup is decided, not when its callback arrives.
    bool connected = false;
    // A setup with no answer queued yet, waiting for AnswerHeldSetup. This is separate from
    // `hold`, which delays answers that are already queued.
    bool setupHeld = false;
    bool hold = false;
    bool logging = false;
    int setups = 0;
    // Numbers the orders, times and tokens. It is saved with the purchases so that a reloaded
    // store does not hand out the same token twice.
    int serial = 0;
    // The store's signing key, made when first needed (or read from the saved state).
    std::shared_ptr<EVP_PKEY> key;
    std::filesystem::path stateFile;
    JavaObjectPtr listener;
    std::deque<Answer> held;
};

State& S() {
    static State state;
    return state;
}

// The answer is made on the Android thread, where its function takes the lock for itself. The lock
// is free again by the time the listener runs, so a callback may issue further requests.
void Deliver(Answer answer) {
    Device::RunOnAndroidThread([answer = std::move(answer)] {
        const Callback callback = answer.make();
        if (answer.listener) answer.listener->Invoke(callback.method, callback.args);
    });
}

// Called with the lock held; sends or keeps the answer to `request`.
void Queue(State& state, AnswerKind kind, const std::string& request, std::function<Callback()> make) {
    Answer answer{kind, request, state.listener, std::move(make)};
    if (!answer.listener) return;  // nobody to answer before the first setup
    if (state.kept.count(request)) {
        // The store has done its part; only the answer is late.
        Callback done = answer.make();
        // The purchase has already happened here, so EnsureFinishPausedPurchase must not find it
        // and report it as ended.
        answer.kind = AnswerKind::Other;
        answer.make = [done = std::move(done)] { return done; };
        state.held.push_back(std::move(answer));
        return;
    }
    // Looked at only as the request arrives. Switching holding off later lets new answers overtake
    // those still in the queue.
    if (state.hold) {
        state.held.push_back(std::move(answer));
        return;
    }
    Deliver(std::move(answer));
}

Callback Failure(const char* method, std::int32_t response, std::string message) {
    return {method, JavaArgs{response, std::move(message)}};
}

void DetailObject(rapidjson::Writer<rapidjson::StringBuffer>& w, const Store::CatalogueProduct& p) {
    w.StartObject();
    WriteString(w, "productId", p.productId);
    WriteString(w, "type", p.type);
    WriteString(w, "price", p.price);
    w.Key("priceAmountMicros");
    w.Int64(p.priceAmountMicros);
    WriteString(w, "priceCurrencyCode", p.priceCurrencyCode);
    WriteString(w, "title", p.title);
    WriteString(w, "description", p.description);
    // The two offer fields exist for subscriptions only; other products lack the keys altogether.
    if (p.type == "subs") {
        WriteString(w, "basePlanId", p.basePlanId);
        WriteString(w, "offerId", p.offerId);
    }
    w.EndObject();
}

std::string PurchaseJson(const Store::OwnedPurchase& purchase) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    const std::string packageName = Device::Description().packageName;
    WritePurchase(writer, purchase, &packageName);
    return buffer.GetString();
}

// The store's own record of the purchase, the text its signature would cover.
std::string OriginalJson(const Store::OwnedPurchase& p) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> w(buffer);
    w.StartObject();
    WriteString(w, "orderId", p.orderId);
    WriteString(w, "packageName", Device::Description().packageName);
    WriteString(w, "productId", p.productId);
    w.Key("purchaseTime");
    w.Int64(p.purchaseTime);
    w.Key("purchaseState");
    // A pending purchase is written as state 4, any other as 0, so paying for it changes the
    // signed text.
    w.Int(p.isPending ? 4 : 0);
    WriteString(w, "purchaseToken", p.purchaseToken);
    w.Key("quantity");
    w.Int(1);
    w.Key("acknowledged");
    w.Bool(p.acknowledged);
    w.EndObject();
    return buffer.GetString();
}

// The pointer leads into the catalogue vector and holds only while the lock is held and no product
// is added. Of two products with the same id the first is found.
const Store::CatalogueProduct* Find(const State& state, const std::string& productId) {
    for (const auto& product : state.catalogue)
        if (product.productId == productId) return &product;
    return nullptr;
}

// The saved state: the signing key, the serial and the unfinished purchases. Called with
// the lock held; nothing without a state file.
void SaveState(const State& state) {
    if (state.stateFile.empty()) return;
    const std::string text = WriteFakePlayStoreState({state.serial, state.key, state.owned, state.consumed});
    // Written beside the target and then renamed over it, so a failed write leaves the previous
    // state file whole.
    const std::filesystem::path temp = state.stateFile.string() + ".new";
    {
        // Readable by the owner only, since the text contains the signing key. O_TRUNC drops what
        // an interrupted save may have left.
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0) throw std::runtime_error("the fake Play store cannot write its state");
        // A short write counts as a failure. The result is kept until the descriptor is closed,
        // and only then does the error leave.
        const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
        ::close(fd);
        if (!written) throw std::runtime_error("the fake Play store cannot write its state");
    }
    std::filesystem::rename(temp, state.stateFile);
}

// Reads the saved state into `state`; false when the file is missing or unreadable.
bool LoadState(State& state) {
    std::ifstream in(state.stateFile, std::ios::binary);
    if (!in) return false;
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Nothing in `state` is touched until the whole text has been read successfully, so a failed
    // load leaves it as it was.
    auto saved = ReadFakePlayStoreState(text);
    if (!saved) return false;
    state.serial = saved->serial;
    // A file without a key leaves the present one, and UseStateFile makes one if there is none.
    if (saved->key) state.key = std::move(saved->key);
    state.owned = std::move(saved->owned);
    state.consumed = std::move(saved->consumed);
    return true;
}

std::string Base64(const unsigned char* data, std::size_t size) {
    // Base64 turns every started group of 3 bytes into 4 characters, and EVP_EncodeBlock also
    // writes a terminating zero. A 256-byte signature needs 4 * 86 + 1 = 345 bytes, and the resize
    // below cuts that to 344.
    std::string out(4 * ((size + 2) / 3) + 1, '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), data, static_cast<int>(size));
    out.resize(static_cast<std::size_t>(n));
    return out;
}

std::shared_ptr<EVP_PKEY> NewKey() {
    // RSA-2048 from OpenSSL's random generator.
    EVP_PKEY* key = EVP_RSA_gen(2048);
    if (!key) throw std::runtime_error("the fake Play store could not make its signing key");
    // The shared pointer takes over the key and frees it with OpenSSL's own function.
    return std::shared_ptr<EVP_PKEY>(key, EVP_PKEY_free);
}

// Called with the lock held.
EVP_PKEY& Key(State& state) {
    // Saved at once, so that signatures made with this key can still be checked after the state is
    // loaded again.
    if (!state.key) {
        state.key = NewKey();
        SaveState(state);
    }
    return *state.key;
}

// SHA256withRSA over the text, base64, as the store signs a purchase's JSON.
std::string SignText(State& state, const std::string& text) {
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    std::size_t size = 0;
    std::string signature;
    // The first EVP_DigestSignFinal, given no buffer, only reports the largest size the signature
    // can have. The second writes it and sets the real length, hence the two resizes.
    bool ok = ctx && EVP_DigestSignInit(ctx, nullptr, EVP_sha256(), nullptr, &Key(state)) == 1 &&
              EVP_DigestSignUpdate(ctx, text.data(), text.size()) == 1 &&
              EVP_DigestSignFinal(ctx, nullptr, &size) == 1;
    if (ok) {
        signature.resize(size);
        ok = EVP_DigestSignFinal(ctx, reinterpret_cast<unsigned char*>(signature.data()), &size) == 1;
        signature.resize(size);
    }
    EVP_MD_CTX_free(ctx);
    if (!ok) throw std::runtime_error("the fake Play store could not sign a purchase");
    return Base64(reinterpret_cast<const unsigned char*>(signature.data()), signature.size());
}

// The text is stored first and then signed from the stored copy, so both fields match byte for
// byte.
void Sign(State& state, Store::OwnedPurchase& purchase) {
    purchase.originalJson = OriginalJson(purchase);
    purchase.signature = SignText(state, purchase.originalJson);
}

// Called with the lock held.
Store::OwnedPurchase NewPurchase(State& state, const std::string& productId, bool pending) {
    // May be null, because Grant accepts ids outside the catalogue. Such a purchase counts as
    // "inapp" and does not renew.
    const Store::CatalogueProduct* product = Find(state, productId);
    Store::OwnedPurchase purchase;
    // Everything that must differ between purchases comes from this number. The first one, for
    // "coins", gets order "GPA.3300-0000-0000-00001", time 1700000001000 and token
    // "token.1.coins".
    const int n = ++state.serial;
    // The prefix has 19 characters and an int at most 10 digits here, so 40 leaves room to spare.
    char order[40];
    std::snprintf(order, sizeof order, "GPA.3300-0000-0000-%05d", n);
    purchase.itemType = product ? product->type : "inapp";
    purchase.orderId = order;
    purchase.productId = productId;
    purchase.purchaseTime = 1700000000000LL + n * 1000LL;
    purchase.purchaseToken = "token." + std::to_string(n) + "." + productId;
    purchase.autoRenewing = product && product->type == "subs";
    purchase.isPending = pending;
    Sign(state, purchase);
    // Signed before it is stored, and stored before saving, so the file receives the finished
    // purchase together with its serial.
    state.owned.push_back(purchase);
    SaveState(state);
    return purchase;
}

// Java null becomes an empty optional, and a value that is neither null nor a string throws.
// Callers also use it purely as a type check.
std::optional<std::string> OptionalText(const JavaValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    if (std::holds_alternative<std::monostate>(value)) return std::nullopt;
    throw JavaException("java.lang.NoSuchMethodError: expected a string, got " + JavaTypeName(value));
}

void Arity(const JavaArgs& args, std::size_t count, const std::string& method) {
    if (args.size() != count) {
        throw JavaException("java.lang.NoSuchMethodError: " + method + " takes " + std::to_string(count) +
                            " arguments, got " + std::to_string(args.size()));
    }
}

// Answers a request while not connected; false when connected.
bool Disconnected(State& state, const std::string& request, const char* failure) {
    if (state.connected) return false;
    Queue(state, AnswerKind::Other, request, [failure] {
        return Failure(failure, Store::ServiceDisconnected, "Billing service disconnected.");
    });
    return true;
}

JavaValue StartSetup(const JavaArgs& args) {
    Arity(args, 1, "startSetup");
    auto& state = S();
    std::lock_guard guard(state.lock);
    state.listener = FromJava<JavaObjectPtr>(args[0]);
    if (!state.listener) throw JavaException("java.lang.NullPointerException: listener");
    ++state.setups;
    // A repeated setup loses the old connection first. With a held or failing answer, requests
    // made afterwards are refused.
    state.connected = false;
    state.setupHeld = false;
    switch (state.setupAnswer) {
        case Store::SetupAnswer::Held:
            state.setupHeld = true;
            break;
        case Store::SetupAnswer::Success:
            // Set before the callback is sent, so a request made in between is accepted.
            state.connected = true;
            Queue(state, AnswerKind::Setup, "startSetup", [] { return Callback{"setupSucceeded", {}}; });
            break;
        case Store::SetupAnswer::Failure: {
            // Copied, so a later ScriptSetup does not alter an answer that is already queued.
            const std::int32_t response = state.setupResponse;
            const std::string message = state.setupMessage;
            Queue(state, AnswerKind::Setup, "startSetup",
                  [response, message] { return Failure("setupFailed", response, message); });
            break;
        }
    }
    return {};
}

// Both id lists are joined into one, and a product is described by its catalogue type whichever
// list named it. The connection is checked now but the catalogue is read when the answer is made,
// so products added while it is held still appear.
JavaValue QueryInventory(const JavaArgs& args) {
    Arity(args, 2, "queryInventory");
    std::vector<std::string> ids = FromJava<std::vector<std::string>>(args[0]);
    const auto subs = FromJava<std::vector<std::string>>(args[1]);
    ids.insert(ids.end(), subs.begin(), subs.end());
    auto& state = S();
    std::lock_guard guard(state.lock);
    if (Disconnected(state, "queryInventory", "queryInventoryFailed")) return {};
    Queue(state, AnswerKind::Other, "queryInventory", [ids] {
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> w(buffer);
        {
            std::lock_guard inner(S().lock);
            w.StartObject();
            w.Key("Products");
            w.StartArray();
            // Unknown ids are left out without an error: asking for "a" and "b" with only "b" in
            // the catalogue gives one product.
            for (const auto& id : ids)
                if (const auto* product = Find(S(), id)) DetailObject(w, *product);
            w.EndArray();
            w.EndObject();
        }
        return Callback{"queryInventorySucceeded", {std::string(buffer.GetString())}};
    });
    return {};
}

// No argument and a null argument both mean purchases of every type.
JavaValue QueryPurchases(const JavaArgs& args) {
    // Zero or one argument passes; with more, Arity is certain to throw and supplies the message.
    if (args.size() > 1) Arity(args, 1, "queryPurchases");
    const std::optional<std::string> type = args.empty() ? std::nullopt : OptionalText(args[0]);
    auto& state = S();
    std::lock_guard guard(state.lock);
    if (Disconnected(state, "queryPurchases", "queryPurchasesFailed")) return {};
    const std::string packageName = Device::Description().packageName;
    Queue(state, AnswerKind::Other, "queryPurchases", [type, packageName] {
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> w(buffer);
        std::lock_guard inner(S().lock);
        std::vector<std::string> detailed;
        w.StartObject();
        w.Key("Purchases");
        w.StartArray();
        for (const auto& purchase : S().owned) {
            if (type && purchase.itemType != *type) continue;
            WritePurchase(w, purchase, &packageName);
            // A product owned more than once is described once, in the order of first appearance.
            if (std::find(detailed.begin(), detailed.end(), purchase.productId) == detailed.end())
                detailed.push_back(purchase.productId);
        }
        w.EndArray();
        w.Key("Products");
        w.StartArray();
        for (const auto& id : detailed) {
            // The purchase itself stays listed; only its product details are missing.
            if (S().omittedDetails.count(id)) continue;
            if (const auto* product = Find(S(), id)) DetailObject(w, *product);
        }
        w.EndArray();
        w.EndObject();
        return Callback{"queryPurchasesSucceeded", {std::string(buffer.GetString())}};
    });
    return {};
}

// "purchase" (5 strings) and the proration forms (6 strings, the replaced product fourth).
ClassDefinition::StaticMethod Purchase(const char* method, std::size_t arity) {
    return [method, arity](const JavaArgs& args) -> JavaValue {
        Arity(args, arity, method);
        // Called for its exception alone: a wrong type is refused here, even in arguments that are
        // not used further.
        for (const auto& arg : args) OptionalText(arg);
        const std::string productId = OptionalText(args[0]).value_or("");
        const auto accountId = OptionalText(args[1]);
        const auto profileId = OptionalText(args[2]);
        auto& state = S();
        std::lock_guard guard(state.lock);
        if (Disconnected(state, method, "purchaseFailed")) return {};
        // Ownership, catalogue and scripts are examined when the answer leaves, not when the
        // request is made. A grant during a held flow therefore turns it into "already owned".
        Queue(state, AnswerKind::Purchase, method, [productId, accountId, profileId] {
            std::lock_guard inner(S().lock);
            auto& s = S();
            if (!Find(s, productId))
                return Failure("purchaseFailed", Store::ItemUnavailable, "Item unavailable.");
            // Pending purchases count as owned too. This check and the catalogue check come before
            // the scripts, so a refused purchase leaves its script for the next one.
            for (const auto& owned : s.owned) {
                if (owned.productId == productId)
                    return Failure("purchaseFailed", Store::ItemAlreadyOwned, "Item already owned.");
            }
            Store::PurchaseScript script;
            // Scripts are used in the order they were added; with none left, a default-constructed
            // one decides.
            if (!s.purchaseScripts.empty()) {
                script = s.purchaseScripts.front();
                s.purchaseScripts.pop_front();
            }
            switch (script.kind) {
                case Store::PurchaseScript::Kind::Failure:
                    return Failure("purchaseFailed", script.response, script.message);
                case Store::PurchaseScript::Kind::SuccessWithoutPurchase:
                    // Reports success with no argument, and nothing is added to the owned
                    // purchases.
                    return Callback{"purchaseSucceeded", {}};
                default:
                    break;
            }
            Store::OwnedPurchase purchase =
                NewPurchase(s, productId, script.kind == Store::PurchaseScript::Kind::Pending);
            purchase.accountId = accountId;
            purchase.profileId = profileId;
            // NewPurchase returned a copy, so the ids have to be written back. The lock has been
            // held since it appended, so the last element is still this purchase.
            s.owned.back() = purchase;
            return Callback{"purchaseSucceeded", {PurchaseJson(purchase)}};
        });
        return {};
    };
}

// "consume" and "acknowledge", with or without a developer payload.
ClassDefinition::StaticMethod Finish(bool consume) {
    return [consume](const JavaArgs& args) -> JavaValue {
        const char* method = consume ? "consume" : "acknowledge";
        // Two and three arguments are accepted; any other count makes Arity throw. The token is
        // the second in either form, and the optional third is only checked for its type.
        if (args.size() != 3) Arity(args, 2, method);
        for (const auto& arg : args) OptionalText(arg);
        const std::string token = OptionalText(args[1]).value_or("");
        const char* failed = consume ? "consumeFailed" : "acknowledgeFailed";
        auto& state = S();
        std::lock_guard guard(state.lock);
        if (Disconnected(state, method, failed)) return {};
        Queue(state, AnswerKind::Other, method, [consume, token, failed] {
            std::lock_guard inner(S().lock);
            auto& s = S();
            // Tested before the token is looked up, so even an unknown token uses up the scripted
            // failure. Acknowledging leaves it alone.
            if (consume && s.consumeFailure) {
                // A copy, since the reset on the next line destroys the stored pair.
                auto [response, message] = *s.consumeFailure;
                s.consumeFailure.reset();
                return Failure(failed, response, message);
            }
            for (auto it = s.owned.begin(); it != s.owned.end(); ++it) {
                if (it->purchaseToken != token) continue;
                // The purchase stays owned and can be finished once PayPending has settled it.
                if (it->isPending) return Failure(failed, 6, "The purchase is pending.");
                // Copied because consuming erases the element, while the answer still has to
                // describe it.
                Store::OwnedPurchase finished = *it;
                if (consume) {
                    s.owned.erase(it);
                    s.consumed.push_back(token);
                } else {
                    // Set both in the store and in the copy, so the answer shows the new state as
                    // well.
                    it->acknowledged = true;
                    finished.acknowledged = true;
                }
                SaveState(s);
                return Callback{consume ? "consumeSucceeded" : "acknowledgeSucceeded",
                                {PurchaseJson(finished)}};
            }
            return Failure(failed, Store::ItemNotOwned, "Item not owned.");
        });
        return {};
    };
}

// Ends the oldest held purchase flow, at most one per call, and tells whether there was one. The
// flow's own function never runs, so nothing is bought and no script is used.
JavaValue EnsureFinishPausedPurchase(const JavaArgs& args) {
    Arity(args, 0, "ensureFinishPausedPurchase");
    auto& state = S();
    std::lock_guard guard(state.lock);
    for (auto it = state.held.begin(); it != state.held.end(); ++it) {
        if (it->kind != AnswerKind::Purchase) continue;
        // Built before the erase because it copies from the element.
        Answer ended{AnswerKind::Other, it->request, it->listener, [] {
                         return Failure("purchaseFailed", Store::CanceledByAppPausing,
                                        "The purchase flow was ended by the application pausing.");
                     }};
        state.held.erase(it);
        // Sent directly instead of through Queue, so it goes out even while answers are held.
        Deliver(std::move(ended));
        return true;
    }
    return false;
}

}  // namespace

// Held answers are dropped without being sent. A state file on disk stays as it is, since its path
// is forgotten and nothing is saved.
void FakePlayStore::ResetForTests() {
    auto& state = S();
    std::lock_guard guard(state.lock);
    state.catalogue.clear();
    state.owned.clear();
    state.consumed.clear();
    state.omittedDetails.clear();
    state.kept.clear();
    state.purchaseScripts.clear();
    state.consumeFailure.reset();
    state.setupAnswer = SetupAnswer::Success;
    state.connected = false;
    state.setupHeld = false;
    state.hold = false;
    state.logging = false;
    state.setups = 0;
    state.serial = 0;
    state.key.reset();
    state.stateFile.clear();
    state.listener = nullptr;
    state.held.clear();
}

void FakePlayStore::Install() {
    ClassDefinition c;
    auto& m = c.staticMethods;
    m["enableLogging"] = [](const JavaArgs& args) -> JavaValue {
        Arity(args, 1, "enableLogging");
        const bool enable = FromJava<bool>(args[0]);
        std::lock_guard guard(S().lock);
        S().logging = enable;
        return {};
    };
    m["startSetup"] = StartSetup;
    // Stops new answers but not those already queued, which carry their own listener. Owned
    // purchases remain for the next setup.
    m["dispose"] = [](const JavaArgs& args) -> JavaValue {
        Arity(args, 0, "dispose");
        std::lock_guard guard(S().lock);
        S().listener = nullptr;
        S().connected = false;
        S().setupHeld = false;
        return {};
    };
    m["queryInventory"] = QueryInventory;
    m["queryPurchases"] = QueryPurchases;
    m["purchase"] = Purchase("purchase", 5);
    // The five names differ only in the request name that HeldRequests and KeepAnswersTo see; the
    // replaced product does not affect the result.
    for (const char* name : {"purchaseWithTimeProration", "purchaseWithChargeProratedPrice",
                             "purchaseWithoutProration", "purchaseWithFullPrice", "purchaseWithDeferred"})
        m[name] = Purchase(name, 6);
    m["consume"] = Finish(true);
    m["acknowledge"] = Finish(false);
    m["ensureFinishPausedPurchase"] = EnsureFinishPausedPurchase;
    Runtime::RegisterClass(ClassName, std::move(c));
}

void FakePlayStore::UseStateFile(const std::filesystem::path& file) {
    auto& state = S();
    std::lock_guard guard(state.lock);
    // Must be set before loading and saving, as both take the path from the state.
    state.stateFile = file;
    // On success the loaded serial, purchases and consumed tokens replace those in memory. A
    // missing or unreadable file starts with a new key and whatever the store holds now.
    if (!LoadState(state)) {
        // First use: the key pair is made with the state.
        state.key = NewKey();
        SaveState(state);
    } else if (!state.key) {
        state.key = NewKey();
        SaveState(state);
    }
}

std::string FakePlayStore::PublicKeyBase64() {
    auto& state = S();
    std::lock_guard guard(state.lock);
    // Qualified because the plain name would find this member function, which takes no argument.
    // Key makes the key if there is none yet.
    std::string out = host::android::PublicKeyBase64(Key(state));
    if (out.empty()) throw std::runtime_error("the fake Play store could not write its public key");
    return out;
}

void FakePlayStore::AddProduct(CatalogueProduct product) {
    std::lock_guard guard(S().lock);
    S().catalogue.push_back(std::move(product));
}

// Applies to every later setup until it is changed. Response and message also serve a held setup
// that is answered with a failure.
void FakePlayStore::ScriptSetup(SetupAnswer answer, std::int32_t response, std::string message) {
    std::lock_guard guard(S().lock);
    S().setupAnswer = answer;
    S().setupResponse = response;
    S().setupMessage = std::move(message);
}

// Finishes a setup scripted as Held; a second call returns false because the flag is cleared. A
// failure uses the response and message in force at this moment.
bool FakePlayStore::AnswerHeldSetup(bool success) {
    auto& state = S();
    std::lock_guard guard(state.lock);
    if (!state.setupHeld) return false;
    state.setupHeld = false;
    state.connected = success;
    if (success) {
        Queue(state, AnswerKind::Setup, "startSetup", [] { return Callback{"setupSucceeded", {}}; });
    } else {
        const std::int32_t response = state.setupResponse;
        const std::string message = state.setupMessage;
        Queue(state, AnswerKind::Setup, "startSetup",
              [response, message] { return Failure("setupFailed", response, message); });
    }
    return true;
}

void FakePlayStore::ScriptPurchase(PurchaseScript script) {
    std::lock_guard guard(S().lock);
    S().purchaseScripts.push_back(std::move(script));
}

void FakePlayStore::FailNextConsume(std::int32_t response, std::string message) {
    std::lock_guard guard(S().lock);
    // One failure can wait at a time, so a second call before the next consume replaces the first.
    S().consumeFailure.emplace(response, std::move(message));
}

// Settles the first pending purchase of the product. No callback is sent, so the application sees
// the change when it next queries its purchases.
bool FakePlayStore::PayPending(const std::string& productId) {
    std::lock_guard guard(S().lock);
    for (auto& purchase : S().owned) {
        if (purchase.productId == productId && purchase.isPending) {
            purchase.isPending = false;
            // The signed text contains the purchase state, which has just changed from 4 to 0, so
            // text and signature are made anew.
            Sign(S(), purchase);
            SaveState(S());
            return true;
        }
    }
    return false;
}

void FakePlayStore::OmitDetail(const std::string& productId) {
    std::lock_guard guard(S().lock);
    S().omittedDetails.insert(productId);
}

// Adds a purchase with no flow, listener or connection. It does not check ownership, so a product
// can be owned twice this way.
FakePlayStore::OwnedPurchase FakePlayStore::Grant(const std::string& productId, bool pending) {
    std::lock_guard guard(S().lock);
    return NewPurchase(S(), productId, pending);
}

std::vector<FakePlayStore::OwnedPurchase> FakePlayStore::Owned() {
    std::lock_guard guard(S().lock);
    return S().owned;
}

std::vector<std::string> FakePlayStore::Consumed() {
    std::lock_guard guard(S().lock);
    return S().consumed;
}

// Switching it off sends nothing; ReleaseHeld does that.
void FakePlayStore::Hold(bool hold) {
    std::lock_guard guard(S().lock);
    S().hold = hold;
}

int FakePlayStore::HeldCount() {
    std::lock_guard guard(S().lock);
    return static_cast<int>(S().held.size());
}

std::vector<std::string> FakePlayStore::HeldRequests() {
    std::lock_guard guard(S().lock);
    std::vector<std::string> requests;
    for (const auto& answer : S().held) requests.push_back(answer.request);
    return requests;
}

// Takes a request name such as "consume" and stays in force until ResetForTests. Unlike Hold, it
// lets the request take effect at once and delays only the callback.
void FakePlayStore::KeepAnswersTo(const std::string& request) {
    std::lock_guard guard(S().lock);
    S().kept.insert(request);
}

void FakePlayStore::ReleaseHeld() {
    std::deque<Answer> held;
    {
        std::lock_guard guard(S().lock);
        // Swapped out under the lock and sent after it, in the original order. Both held and kept
        // answers leave, and the hold flag stays as it was, so later answers still wait.
        held.swap(S().held);
    }
    for (auto& answer : held) Deliver(std::move(answer));
}

// Sends any callback a test wants, bypassing holding and keeping, and returns without waiting for
// it to run.
void FakePlayStore::Send(const std::string& method, JavaArgs args) {
    const JavaObjectPtr listener = Listener();
    if (!listener) throw std::logic_error("the fake Play store has no listener: no setup was started");
    Device::RunOnAndroidThread(
        [listener, method, args = std::move(args)] { listener->Invoke(method, args); });
}

void FakePlayStore::SendFromSecondThread(const std::string& method, JavaArgs args) {
    const JavaObjectPtr listener = Listener();
    if (!listener) throw std::logic_error("the fake Play store has no listener: no setup was started");
    std::exception_ptr error;
    // Capturing by reference works because the thread is joined before this function returns.
    std::thread thread([&] {
        try {
            listener->Invoke(method, args);
        } catch (...) {
            // An exception leaving a thread's function would end the process, so it is carried
            // over and rethrown to the caller after the join.
            error = std::current_exception();
        }
    });
    thread.join();
    if (error) std::rethrow_exception(error);
}

// Returns a shared pointer and releases the lock, so the senders above invoke the listener without
// holding it.
JavaObjectPtr FakePlayStore::Listener() {
    std::lock_guard guard(S().lock);
    return S().listener;
}

// Counts each startSetup that came with a listener, whatever its answer was.
int FakePlayStore::SetupCount() {
    std::lock_guard guard(S().lock);
    return S().setups;
}

bool FakePlayStore::LoggingEnabled() {
    std::lock_guard guard(S().lock);
    return S().logging;
}

}  // namespace host::android
