/*
 * Holds the state that request handlers share through Core: sessions, the last reading of each
 * player's data, the store's public key and the master data documents. A login calls NewSession,
 * and later requests turn their token back into a player through SessionPlayer. Sessions, readings
 * and key each have a mutex of their own. MasterDataUrl and MasterDataFor are two halves of one
 * scheme, since the path the first builds is the path the second accepts.
 */
#include "devserver/ServerCore.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "devserver/Crypto.h"
#include "game/api/model/records/Json.h"

namespace devserver::detail {

std::optional<std::string> Exchange::Param(const std::string& name) const {
    const auto it = Params.find(name);
    if (it == Params.end()) return std::nullopt;
    return it->second;
}

// The map is keyed by the token's hash; the plain token exists only in the returned string.
std::string Core::NewSession(const std::string& playerId) {
    const std::string token = crypto::NewToken();
    std::lock_guard lock(sessionMutex_);
    // One session a player: a new login ends the older ones, so sessions never pile up.
    std::erase_if(sessions_, [&playerId](const auto& session) { return session.second == playerId; });
    sessions_[crypto::Sha256Hex(token)] = playerId;
    return token;
}

std::optional<std::string> Core::SessionPlayer(const std::string& token) const {
    if (token.empty()) return std::nullopt;
    std::lock_guard lock(sessionMutex_);
    const auto it = sessions_.find(crypto::Sha256Hex(token));
    if (it == sessions_.end()) return std::nullopt;
    return it->second;
}

std::shared_ptr<const Wamelo::OpenApi::Model::UserDataSet> Core::ReadPlayerData(const std::string& playerId,
                                                                              const std::string& json) {
    {
        std::lock_guard lock(readMutex_);
        if (auto it = read_.find(playerId); it != read_.end() && it->second.first == json) return it->second.second;
    }
    // Parsing runs outside the lock so that a long text does not hold up other players. Two
    // threads may therefore read the same text, and the later one's set stays in the map.
    auto set = std::make_shared<const Wamelo::OpenApi::Model::UserDataSet>(
        Wamelo::Json::Read<Wamelo::OpenApi::Model::UserDataSet>(json));
    std::lock_guard lock(readMutex_);
    read_[playerId] = {json, set};
    return set;
}

std::string JsonString(const std::string& text) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
    return std::string(buffer.GetString(), buffer.GetSize());
}

std::string ErrorBody(int code, const std::string& message) {
    return "{\"code\":" + std::to_string(code) + ",\"message\":" + JsonString(message) + "}";
}

namespace {

// The first 16 hex digits, so 64 bits of the hash.
std::string ContentTag(const std::string& json) { return crypto::Sha256Hex(json).substr(0, 16); }

}  // namespace

// A language without a document falls back to id 1, and the URL then names 1, not the language
// asked for. Empty when there is no document 1 either.
std::string MasterDataUrl(Core& core, const std::string& baseUrl, int localeId) {
    auto it = core.catalogue.MasterData.find(localeId);
    if (it == core.catalogue.MasterData.end()) it = core.catalogue.MasterData.find(1);
    if (it == core.catalogue.MasterData.end()) return std::string();
    return baseUrl + "/master_data/" + std::to_string(it->first) + "/" + ContentTag(it->second) + ".json";
}

// Both parts must match a present document: after the content changes, the tag differs and the
// former URL ends in 404.
std::string MasterDataFor(Core& core, const std::string& rest) {
    const auto slash = rest.find('/');
    if (slash != std::string::npos) {
        const std::string locale = rest.substr(0, slash);
        const std::string file = rest.substr(slash + 1);
        for (const auto& [id, json] : core.catalogue.MasterData) {
            if (std::to_string(id) == locale && file == ContentTag(json) + ".json") return json;
        }
    }
    throw HttpFailure{404, ErrorBody(404, "not found")};
}

std::string Core::StorePublicKey() const {
    std::lock_guard lock(storeKeyMutex_);
    return storePublicKey_;
}

void Core::SetStorePublicKey(std::string key) {
    std::lock_guard lock(storeKeyMutex_);
    storePublicKey_ = std::move(key);
}

}  // namespace devserver::detail
