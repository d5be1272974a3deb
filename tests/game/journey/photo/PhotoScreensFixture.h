// The photo tile and dialog scene: the photo scene with the destinations' readings in the
// master data, the dialogs' texts, a player's photo list, and a small album of the test's
// own that records what the photo dialog asks of it.
#pragma once

#include <utility>
#include <vector>

#include "game/journey/photo/AlbumSubscene.h"
#include "game/journey/photo/PhotoDialog.h"
#include "game/journey/photo/PhotoPanel.h"
#include "game/session/APIServer.h"
#include "game/session/data/APIItemManager.h"
#include "tests/game/journey/photo/PhotoFixture.h"

namespace Wamelo::testing {

// The album's two operations, recorded; the cache changes only when the test says so.
class SmallAlbum : public AlbumSubscene {
public:
    std::vector<std::pair<std::int32_t, bool>> favorites;
    std::vector<std::int32_t> deletes;
    // The test's cache stands as given: no photo list is mirrored and no tile is built.
    void Start() override {}
    void LateUpdate() override {}
    host::Task<void> DeletePhoto(std::int32_t index) override {
        deletes.push_back(index);
        co_return;
    }
    host::Task<void> FavoriteUpdate(std::int32_t index, bool is_favorite) override {
        favorites.emplace_back(index, is_favorite);
        co_return;
    }
};

class PhotoScreensTest : public PhotoTest {
protected:
    void SetUp() override {
        PhotoTest::SetUp();
        namespace M = OpenApi::Model;
        auto md = std::make_shared<M::MasterData>();
        auto destinations = std::make_shared<std::vector<std::shared_ptr<M::ZellDestination>>>();
        for (auto [id, kana] : {std::pair{12, "みなと"}, std::pair{13, "やま"}}) {
            auto d = std::make_shared<M::ZellDestination>();
            d->SetId(id);
            d->SetZellAreaId(1);
            d->SetNameKana(std::string(kana));
            destinations->push_back(d);
        }
        md->SetZellDestination(destinations);
        WameloMasterData::Init(md);
        WameloMasterData::Init({{10113, "#{0} invite {1}"},
                                {10010, "Delete"},
                                {10107, "Delete this photo?"},
                                {10030, "Favourite"},
                                {10115, "Not favourite"},
                                {99999, "Soon"}},
                               false);
        APIServer::InvaiteCode = "AB12CD";
        APIItemManager::ResetForTests();
    }
    void TearDown() override {
        APIServer::InvaiteCode.reset();
        APIItemManager::ResetForTests();
        PhotoTest::TearDown();
    }

    // The album on screen with the cache of `photos`.
    host::Ref<SmallAlbum> OpenAlbum(std::vector<std::shared_ptr<PhotoData>> photos) {
        auto album = host::GameObject::Create("Album")->AddComponent<SmallAlbum>();
        AlbumSubscene::SetInstance(album);
        AlbumSubscene::SetIsAlbumSubScene(true);
        AlbumSubscene::albumPhotoData() = std::make_shared<AlbumPhotoData>();
        AlbumSubscene::albumPhotoData()->photoDataList = std::move(photos);
        return album;
    }

    // A tile on the screen, awake.
    host::Ref<PhotoPanel> NewTile() {
        auto holder = host::CreateAt(canvas, "Tiles", host::Rect(0, 0, 640, 480));
        holder->SetActive(false);
        auto tile = BuildPhotoPanel(holder, host::Rect(0, 0, 320, 260));
        holder->SetActive(true);
        return tile;
    }

    static host::Ref<PhotoDialog> TopPhotoDialog() {
        return host::Ref<PhotoDialog>(dynamic_cast<PhotoDialog*>(DialogManager::TopDialog().Get()));
    }

    // Taps the tile and runs frames until its photo dialog is filled.
    static host::Ref<PhotoDialog> Tap(const host::Ref<PhotoPanel>& tile) {
        tile->_photoButton->onClick().Invoke();
        for (int i = 0; i < 200 && !(TopPhotoDialog() && TopPhotoDialog()->PhotoData().Value()); ++i) Frame();
        return TopPhotoDialog();
    }
};

}  // namespace Wamelo::testing
