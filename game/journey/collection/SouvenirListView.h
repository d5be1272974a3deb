// The souvenir list's rows: what one row of an area shows (a photo per destination, the area's
// food, its name) and the list that places the rows in list order, however their copies
// arrive. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "game/api/model/UserDataSet.h"
#include "game/api/model/master/ZellRecords.h"
#include "game/journey/photo/PhotoData.h"
#include "host/engine/Component.h"
#include "host/engine/GameObject.h"
#include "host/engine/Ref.h"

namespace Wamelo {

class SouvenirListSubscene;

// One area's destinations in master order; and every shown area's, by row.
using ZellDestinationList = std::vector<std::shared_ptr<const OpenApi::Model::ZellDestination>>;
using ZellDestinationsByArea = std::shared_ptr<const std::vector<ZellDestinationList>>;

// An area's souvenirs by name; kept with the list's records, the screens do not read it.
struct SouvenirListData {
    static constexpr int MaxPrefecturesSouvenir = 5;
    std::string Prefecture;
    std::vector<std::int32_t> Souvenir;
};

// The player's destination records, photos and foods looked up by id: the first record of a
// destination, a photo by its id, the first photo of a destination, whether a food is held.
// Made once per build of the list from the client copy.
class CollectionIndex {
public:
    static CollectionIndex FromUserData(const std::shared_ptr<OpenApi::Model::UserDataSet>& data);

    std::shared_ptr<OpenApi::Model::UserZellDestination> Record(std::int32_t destinationId) const;
    const OpenApi::Model::UserPhoto* Photo(std::int32_t photoId) const;
    const OpenApi::Model::UserPhoto* FirstPhoto(std::int32_t destinationId) const;
    bool HasFood(std::int32_t foodId) const { return foods_.contains(foodId); }

private:
    std::unordered_map<std::int32_t, std::shared_ptr<OpenApi::Model::UserZellDestination>> records_;
    std::unordered_map<std::int32_t, const OpenApi::Model::UserPhoto*> photos_;
    std::unordered_map<std::int32_t, const OpenApi::Model::UserPhoto*> firstPhotos_;
    std::unordered_set<std::int32_t> foods_;
    // Keeps the rows the pointers point into.
    std::shared_ptr<OpenApi::Model::UserDataSet> data_;
};

class SouvenirListView : public host::Component {
public:
    // One row's content.
    class ViewData {
    public:
        host::Ref<Wamelo::SouvenirListSubscene> SouvenirListSubscene;
        std::string prefectures;
        // One entry per destination of the area, in master order; null for one not visited.
        std::vector<std::shared_ptr<PhotoData>> PhotoDataList;
        // The area's food when the player holds a record of it, else -1.
        std::int32_t FoodId = -1;

        // The row of `zellArea` from the current client copy.
        static ViewData Create(host::Ref<Wamelo::SouvenirListSubscene> souvenirListSubscene,
                               const OpenApi::Model::ZellArea& zellArea,
                               const ZellDestinationList& zellDestinations);
        // The same from an index made beforehand, for a build of many rows.
        static ViewData Create(host::Ref<Wamelo::SouvenirListSubscene> souvenirListSubscene,
                               const OpenApi::Model::ZellArea& zellArea,
                               const ZellDestinationList& zellDestinations, const CollectionIndex& index);
    };

    // Set in the template: the row template's address and the rows' container.
    std::string _prefecturesItem = "Prefabs/Parts/PrefecturesItem";
    host::Ref<host::GameObject> _parent;

    // Destroys every row, also rows of an earlier build still on their way.
    void CleanView();
    // A row per content, in order; the destination lists go with each row for the detail.
    void SetView(std::vector<ViewData> viewdatas, ZellDestinationsByArea zellDestinationsByArea);
    // Starts the copy of row `i`; it is filled and put at position i once it is there.
    void LoadSouvenirPanel(const ViewData& viewData, int i,
                           const ZellDestinationsByArea& zellDestinationsByArea);
    // Rows asked for by the current build and not yet placed.
    int PendingRows() const { return pending_; }

    void OnCopied(const host::CopyMap& map) override;

private:
    // Each build has its number: a copy arriving for an earlier one is destroyed.
    std::uint64_t build_ = 0;
    int pending_ = 0;
};

}  // namespace Wamelo
