// A named saved game of the player's cloud storage: an observable string-to-object
// dictionary stored as dictionary XML, with the description and the client's metadata of
// the opened saved game (none until the record was loaded).
#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "framework/observable/BindableDictionary.h"
#include "framework/platform/gameservice/GameServiceTypes.h"
#include "host/gameservice/GameServicesClient.h"

namespace Pallex::Social::GameService {

class AbstractGameService;

class GameServiceSharedData : public std::enable_shared_from_this<GameServiceSharedData> {
public:
    GameServiceSharedData(std::weak_ptr<AbstractGameService> gameService, std::string name);

    // A new record; non-empty content fills the dictionary (XmlException when malformed).
    static std::shared_ptr<GameServiceSharedData> GetDataFromXml(
        std::weak_ptr<AbstractGameService> gameService, const std::string& name,
        std::span<const std::uint8_t> xmlData);
    std::vector<std::uint8_t> GetXmlData() const;
    // Saves through the back-end that made the record.
    void Save(DoneCallback onSuccess, ErrorCallback onError);

    BindableDictionary<std::string, std::any> Dictionary;
    host::gameservice::MetadataPtr MetaData;
    std::string Description;
    std::string Name;

private:
    std::weak_ptr<AbstractGameService> gameService_;
};

}  // namespace Pallex::Social::GameService
