/*
 * Converts a saved-game record between its Dictionary and XML bytes, and sends Save to the
 * back-end the record came from, held weakly so that a record does not keep it alive.
 */
#include "framework/platform/gameservice/GameServiceSharedData.h"

#include <map>

#include "framework/core/XmlSerializeSupport.h"
#include "framework/platform/gameservice/AbstractGameService.h"

namespace Pallex::Social::GameService {

GameServiceSharedData::GameServiceSharedData(std::weak_ptr<AbstractGameService> gameService, std::string name)
    : Name(std::move(name)), gameService_(std::move(gameService)) {}

std::shared_ptr<GameServiceSharedData> GameServiceSharedData::GetDataFromXml(
    std::weak_ptr<AbstractGameService> gameService, const std::string& name,
    std::span<const std::uint8_t> xmlData) {
    auto data = std::make_shared<GameServiceSharedData>(std::move(gameService), name);
    // No bytes means a record without entries, not an error; an exception from parsing other
    // content passes to the caller, and GameServiceAndroid turns it into onError.
    if (!xmlData.empty()) {
        std::map<std::string, std::any> read;
        XmlSerializeSupport::WriteFromXml(read, xmlData);
        for (auto& [key, value] : read) data->Dictionary.Set(key, std::move(value));
    }
    return data;
}

std::vector<std::uint8_t> GameServiceSharedData::GetXmlData() const {
    std::map<std::string, std::any> entries;
    // Copied into a std::map, so the entries are handed over sorted by key.
    for (const auto& [key, value] : Dictionary) entries.emplace(key, value);
    return XmlSerializeSupport::ToXml(entries);
}

void GameServiceSharedData::Save(DoneCallback onSuccess, ErrorCallback onError) {
    const auto gameService = gameService_.lock();
    // A record outliving its back-end has nowhere to go.
    if (!gameService) {
        if (onError)
            onError(GameServiceError::FailedSaveSharedData("failed to save : the game service has ended"));
        return;
    }
    // shared_from_this() throws unless a shared_ptr owns the record, as GetDataFromXml arranges.
    gameService->SaveSharedData(Name, shared_from_this(), std::move(onSuccess), std::move(onError));
}

}  // namespace Pallex::Social::GameService
