/*
 * Builds the content of the souvenir list's rows from the client copy and fills each row when its
 * copy arrives. FromUserData reads the records, photos and foods once, and ViewData::Create asks
 * that index about each destination, so many rows can share one pass over the player's data.
 * SetView starts one copy per row and only adds to the container, so a rebuild needs CleanView
 * first. CleanView raises build_, and the completion handlers compare it with the number they took
 * at the start to tell whether their row still belongs.
 */
#include "game/journey/collection/SouvenirListView.h"

#include <utility>

#include "game/journey/collection/PrefecturesItem.h"
#include "game/journey/collection/SouvenirListSubscene.h"
#include "game/session/data/APIItemManager.h"
#include "host/assets/Addressables.h"
#include "host/engine/Log.h"

namespace Wamelo {

namespace M = OpenApi::Model;

// With duplicate ids try_emplace keeps the earliest row; null data or an absent list just leaves
// that lookup empty.
CollectionIndex CollectionIndex::FromUserData(const std::shared_ptr<M::UserDataSet>& data) {
    CollectionIndex index;
    index.data_ = data;
    if (!data) return index;
    if (const auto& records = data->UserZellDestination()) {
        index.records_.reserve(records->size());
        for (const auto& row : *records)
            if (row) index.records_.try_emplace(row->ZellDestinationId(), row);
    }
    if (const auto& photos = data->UserPhoto()) {
        index.photos_.reserve(photos->size());
        for (const auto& row : *photos)
            if (row) {
                // Photos 7 and 9 of destination 3, in that order, both go into photos_, while
                // firstPhotos_ keeps 7 for key 3.
                index.photos_.try_emplace(row->Id(), row.get());
                index.firstPhotos_.try_emplace(row->ZellDestinationId(), row.get());
            }
    }
    if (const auto& foods = data->UserFood())
        for (const auto& row : *foods)
            if (row) index.foods_.insert(row->FoodId());
    return index;
}

std::shared_ptr<M::UserZellDestination> CollectionIndex::Record(std::int32_t destinationId) const {
    const auto found = records_.find(destinationId);
    return found == records_.end() ? nullptr : found->second;
}

// The pointer has no share in the data set, so use it only while the index lives.
const M::UserPhoto* CollectionIndex::Photo(std::int32_t photoId) const {
    const auto found = photos_.find(photoId);
    return found == photos_.end() ? nullptr : found->second;
}

const M::UserPhoto* CollectionIndex::FirstPhoto(std::int32_t destinationId) const {
    const auto found = firstPhotos_.find(destinationId);
    return found == firstPhotos_.end() ? nullptr : found->second;
}

SouvenirListView::ViewData SouvenirListView::ViewData::Create(
    host::Ref<Wamelo::SouvenirListSubscene> souvenirListSubscene, const M::ZellArea& zellArea,
    const ZellDestinationList& zellDestinations) {
    return Create(std::move(souvenirListSubscene), zellArea, zellDestinations,
                  CollectionIndex::FromUserData(APIItemManager::UserData()));
}

SouvenirListView::ViewData SouvenirListView::ViewData::Create(
    host::Ref<Wamelo::SouvenirListSubscene> souvenirListSubscene, const M::ZellArea& zellArea,
    const ZellDestinationList& zellDestinations, const CollectionIndex& index) {
    ViewData data;
    data.SouvenirListSubscene = std::move(souvenirListSubscene);
    data.PhotoDataList.reserve(zellDestinations.size());
    for (const auto& destination : zellDestinations) {
        if (!destination) {
            // The null holds the place, so entry k of PhotoDataList still belongs to destination
            // k.
            data.PhotoDataList.push_back(nullptr);
            continue;
        }
        const auto record = index.Record(destination->Id());
        if (!record || record->VisitCount() <= 0) {
            data.PhotoDataList.push_back(nullptr);
            continue;
        }
        // The frame photo wins; else the destination's first photo; else a grey one.
        const M::UserPhoto* photo =
            record->FramePhotoId() != 0 ? index.Photo(record->FramePhotoId()) : nullptr;
        // A frame id that matches no photo ends here too: with frame 12 unknown and photos 7 and 9
        // held, 7 is shown.
        if (!photo) photo = index.FirstPhoto(destination->Id());
        data.PhotoDataList.push_back(photo ? PhotoData::Create(*photo, record)
                                           : PhotoData::CreateGrayscalePhoto(*destination));
    }
    data.FoodId = index.HasFood(zellArea.FoodId()) ? zellArea.FoodId() : -1;
    data.prefectures = zellArea.Name().value_or("");
    return data;
}

void SouvenirListView::CleanView() {
    // Raised before anything else, even without a container, so that copies still under way find
    // themselves outdated. They then leave pending_ alone, which is why it can go straight to 0.
    ++build_;
    pending_ = 0;
    if (!_parent) return;
    // Collected first, since taking a row out of its parent shifts the children behind it and a
    // loop by index would skip some.
    std::vector<host::Ref<host::GameObject>> rows;
    for (int i = 0; i < _parent->ChildCount(); ++i) rows.push_back(_parent->GetChild(i));
    for (const auto& row : rows) {
        if (!row) continue;
        // Out of the list at once: the new rows take their places before the old ones go.
        row->SetParent({});
        if (!host::Addressables::ReleaseInstance(row)) host::Destroy(row);
    }
}

void SouvenirListView::SetView(std::vector<ViewData> viewdatas,
                               ZellDestinationsByArea zellDestinationsByArea) {
    for (std::size_t i = 0; i < viewdatas.size(); ++i)
        LoadSouvenirPanel(viewdatas[i], static_cast<int>(i), zellDestinationsByArea);
}

void SouvenirListView::LoadSouvenirPanel(const ViewData& viewData, int i,
                                         const ZellDestinationsByArea& zellDestinationsByArea) {
    if (!_parent) return;
    const std::uint64_t build = build_;
    const host::Ref<SouvenirListView> self(this);
    host::AssetOperation<host::Ref<host::GameObject>> op;
    try {
        // A throw here comes before pending_ is raised, so a row that never started is not
        // counted.
        op = host::Addressables::InstantiateAsync(_prefecturesItem, _parent);
    } catch (const std::exception& e) {
        host::Log::Error(std::string("SouvenirListView: ") + e.what());
        return;
    }
    ++pending_;
    // viewData is captured by value because SetView's vector may be gone by the time a late copy
    // arrives.
    op.OnCompleted([self, build, i, viewData, zellDestinationsByArea](const auto& done) {
        const bool made =
            done.status() == host::AssetOperation<host::Ref<host::GameObject>>::Status::Succeeded;
        host::Ref<host::GameObject> row = made ? done.Result() : host::Ref<host::GameObject>();
        SouvenirListView* view = self.Get();
        // A row of a build that a later one replaced would join the new list.
        if (!view || view->build_ != build) {
            // For an outdated build pending_ is left alone, as CleanView has already taken this
            // row out of the count.
            if (row && !host::Addressables::ReleaseInstance(row)) host::Destroy(row);
            return;
        }
        --view->pending_;
        if (!row) {
            host::Log::Error("SouvenirListView: the row could not be made");
            return;
        }
        if (auto item = row->GetComponent<PrefecturesItem>())
            item->SetView(viewData.SouvenirListSubscene, viewData.prefectures, viewData.PhotoDataList,
                          viewData.FoodId, zellDestinationsByArea);
        row->SetSiblingIndex(i);
    });
}

void SouvenirListView::OnCopied(const host::CopyMap& map) { _parent = map.Map(_parent); }

}  // namespace Wamelo
