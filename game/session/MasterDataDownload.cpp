#include "game/session/MasterDataDownload.h"

#include <cstdint>
#include <span>

#include "framework/core/Logger.h"
#include "game/api/model/records/Json.h"
#include "game/foundation/save/SaveDataManager.h"
#include "game/session/APIServer.h"

namespace Wamelo::MasterDataDownload {

namespace M = OpenApi::Model;

namespace {

Pallex::ILogger& Log() { return Pallex::Logger::Get<APIServer>(); }

Parsed Parse(std::string_view text) {
    try {
        return {Json::ReadNullable<M::MasterData>(text), std::nullopt};
    } catch (const Records::ReadException& e) {
        return {nullptr, std::string(e.what())};
    }
}

}  // namespace

bool IsEnciphered(const host::net::HttpResponse& response) {
    for (const host::net::HttpHeader& header : response.Headers)
        if (header.Name == EncryptHeader) return header.Value == "true";
    return true;
}

Parsed Open(const host::net::HttpResponse& response) {
    if (!IsEnciphered(response)) return Parse(response.Body);
    std::optional<std::string> text;
    try {
        text = APIServer::DecryptResponse(std::span<const std::uint8_t>(
            reinterpret_cast<const std::uint8_t*>(response.Body.data()), response.Body.size()));
    } catch (const CryptographicException& e) {
        return {nullptr, std::string("The master data does not decipher: ") + e.what()};
    }
    if (!text) return {nullptr, std::string("The master data answer is no well-formed envelope.")};
    return Parse(*text);
}

void Store(const std::shared_ptr<M::MasterData>& document) {
    SaveDataManager::Save(SaveDataManager::SaveId::MAP_MASTER_DATA, document);
}

std::shared_ptr<M::MasterData> LoadCached() {
    try {
        return SaveDataManager::Load<std::shared_ptr<M::MasterData>>(SaveDataManager::SaveId::MAP_MASTER_DATA,
                                                                    nullptr);
    } catch (const Records::ReadException& e) {
        Log().Warn(std::string("MetaData: the cached master data does not read back and is dropped: ") + e.what());
        SaveDataManager::Delete(SaveDataManager::SaveId::MAP_MASTER_DATA);
        return nullptr;
    }
}

std::string DescribeStatus(const host::net::HttpResponse& response) {
    std::string text = std::to_string(response.StatusCode);
    if (!response.ReasonPhrase.empty()) text += " " + response.ReasonPhrase;
    return text;
}

}  // namespace Wamelo::MasterDataDownload
