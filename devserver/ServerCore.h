// Inside the server: what every operation handler reaches (store, controls, keys, sessions,
// the sample catalogue) and the table of operations.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "devserver/Controls.h"
#include "devserver/Protocol.h"
#include "devserver/Store.h"
#include "devserver/sample/SampleCatalogue.h"
#include "game/api/model/UserDataSet.h"

namespace devserver::detail {

// Thrown by a handler for an answer other than 200.
struct HttpFailure {
    int Status;
    std::string Body;
};

// One request as a handler sees it.
struct Exchange {
    std::string Method;
    std::string Path;
    std::string Body;
    std::multimap<std::string, std::string> Params;  // decoded query parameters
    std::string PlayerId;                            // the session's player, for authorized operations
    std::int64_t Now = 0;
    std::string BaseUrl;
    std::vector<std::pair<std::string, std::string>> Headers;  // added to the answer

    std::optional<std::string> Param(const std::string& name) const;
};

// The payment shop's rules, from the server's settings.
struct PaymentRules {
    int PossessionCap = 999999;    // travel coins a player may hold
    int YoungAge = 16;              // below this the young limit applies
    int AdultAge = 20;              // from this age no limit applies
    int YoungLimit = 5000;          // a month's spending below YoungAge
    int TeenLimit = 10000;          // from YoungAge to AdultAge - 1
    std::string PackageName = "com.drovik.wamelo";
};

class Core {
public:
    Store& Data() { return *store; }
    Controls& Control() { return *controls; }

    // A new session of the player; his older sessions end.
    std::string NewSession(const std::string& playerId);
    std::optional<std::string> SessionPlayer(const std::string& token) const;
    // The player's data set read from its stored text; the last reading of each player is kept
    // and used again while the text is the same. Throws Wamelo::Json::ReadException.
    std::shared_ptr<const Wamelo::OpenApi::Model::UserDataSet> ReadPlayerData(const std::string& playerId,
                                                                          const std::string& json);

    std::unique_ptr<Store> store;
    Controls* controls = nullptr;
    ProtocolKeys keys;
    sample::Catalogue catalogue;
    std::int64_t window = 3600;
    PaymentRules payment;

    // The store's public key (base64 DER) that receipts are checked against; empty when none.
    std::string StorePublicKey() const;
    void SetStorePublicKey(std::string key);

private:
    mutable std::mutex storeKeyMutex_;
    std::string storePublicKey_;
    mutable std::mutex sessionMutex_;
    std::map<std::string, std::string> sessions_;  // SHA-256 of the token -> player
    std::mutex readMutex_;
    std::map<std::string, std::pair<std::string, std::shared_ptr<const Wamelo::OpenApi::Model::UserDataSet>>> read_;
};

struct Operation {
    std::string Method;  // "GET" or "POST"
    std::string Path;
    bool Authorized = true;
    std::function<std::string(Core&, Exchange&)> Handle;  // the 200 body
    std::function<std::string(int)> WithCode;              // the answer record with just this result code
};

const std::vector<Operation>& Operations();

// The payment shop's validation and receipt verification.
std::string PaymentShopValidate(Core& core, Exchange& exchange);
std::string PaymentShopVerifyReceipt(Core& core, Exchange& exchange);
// Whether the account's recorded birth month makes the player a minor now.
bool IsUnderage(Core& core, const std::string& playerId, std::int64_t now);

// {"code": code, "message": message}, the body of every answer that is not 200.
std::string ErrorBody(int code, const std::string& message);
// The text as a JSON string literal, quotes included.
std::string JsonString(const std::string& text);
// The master data URL of a language: its path holds the content's hash, so new content gets
// a new URL.
std::string MasterDataUrl(Core& core, const std::string& baseUrl, int localeId);
// The document behind "/master_data/" + rest; HttpFailure 404 for anything else.
std::string MasterDataFor(Core& core, const std::string& rest);

}  // namespace devserver::detail
