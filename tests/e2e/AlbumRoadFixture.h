// The road of a returning player's memories, played in this process against the local game
// server on the manual clock: twelve photos on the three destinations of the first area (two
// on its first, five on each other), each destination visited, two of the first one's souvenir,
// two ad-skip tickets and an album of 50, seen at the next start of the day. The album and the souvenir list are reached from
// the home's footer as a player reaches them; the helpers read the screens and the server.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/wamelo/Road.h"
#include "devserver/Controls.h"
#include "game/app/scenes/BaseScene.h"
#include "game/foundation/loading/LoadingScreen.h"
#include "game/journey/collection/PrefecturesItem.h"
#include "game/journey/collection/SouvenirListSubscene.h"
#include "game/journey/collection/SouvenirListView.h"
#include "game/journey/collection/TravelCollectionDetailDialog.h"
#include "game/journey/photo/AlbumSubscene.h"
#include "game/journey/photo/PhotoPanel.h"
#include "game/journey/travel/TutorialManager.h"
#include "game/session/APIServer.h"
#include "host/engine/GameObject.h"
#include "tests/e2e/RoadFixture.h"

namespace Wamelo::testing {

class AlbumRoadFixture : public RoadFixture {
protected:
    static constexpr const char* kAlbum = "BaseScene/PlaceHolder/AlbumSubscene";
    static constexpr const char* kFooter = "BaseScene/SafeArea/MainFooter";
    static constexpr const char* kList = "BaseScene/PlaceHolder/SouvenirListSubscene/";
    static constexpr const char* kFirstRow = "BaseScene/PlaceHolder/SouvenirListSubscene/ScrollView/Content/PrefecturesItem/";
    static constexpr const char* kDetail = "BaseScene/PlaceHolder/TravelCollectionDetailDialog/Window/";

    void SetUp() override {
        RoadFixture::SetUp();
        ASSERT_EQ(session->Start(), "");
        TutorialManager::SetIsEndTutorial(true);
        ASSERT_EQ(Play(ReturningRoadScript()), Road::kOnBaseScene) << output.str();
        ASSERT_TRUE(CloseHomePopups()) << output.str();
        ASSERT_TRUE(APIServer::PlayerId);
        player = *APIServer::PlayerId;

        auto& control = session->Server().Control();
        control.SetPhotos(player, Photos());
        control.SetTickets(player, 10001, 2);
        control.SetAlbumCapacity(player, 50);
        control.SetDestinations(player, Destinations());
        control.SetFoods(player, Foods());
        // Two of the first destination's souvenir.
        control.SetOwnedItems(player, 3, {{1, 2}});

        // Seen at the next start of the day: the bonus and the pop-ups were taken.
        ASSERT_EQ(session->Restart(), "") << output.str();
        TutorialManager::SetIsEndTutorial(true);
        Step(ReturningStartScript("return") +
             "waitfor BaseScene/SafeArea/GotoTravelButton interactable 60\n");
    }
    void ResetProgram() override {
        RoadFixture::ResetProgram();
        AlbumSubscene::ResetForTests();
    }

    // Twelve photos: two of the first destination, five each of the two others.
    virtual std::vector<OpenApi::Model::UserPhoto> Photos() const {
        std::vector<OpenApi::Model::UserPhoto> photos;
        for (int id = 1; id <= 12; ++id) {
            const int destination = id <= 2 ? 101 : id <= 7 ? 102 : 103;
            photos.emplace_back(id, 1, destination, 101, 10 * id % 100, 0, false);
        }
        return photos;
    }
    // The destinations' records: the first with its souvenir, a season photo, its first photo
    // as its frame and the entries of its season and baggage hints (its feature hints have
    // none), the others visited without any.
    virtual std::vector<devserver::DestinationSeed> Destinations() const {
        return {{101, 2, 1, 1, 1, {{0, false}, {1, false}}}, {102, 5, 0, 0, 0, {}}, {103, 5, 0, 0, 0, {}}};
    }
    // The foods the player holds: none of the first area's unless a test says so.
    virtual std::vector<std::pair<int, int>> Foods() const { return {}; }

    void Step(const std::string& script) { ASSERT_EQ(Play(script), Road::kOnBaseScene) << output.str(); }
    // No button's action is running and the loading overlay is off: the next tap is taken.
    bool Settled() {
        return Until([] {
            const auto loading = LoadingScreen::Instance();
            return !BaseScene::_isOnClick && loading && !loading->IsActive();
        });
    }

    // The footer's memory menu opened and its button tapped once the menu has settled.
    void FromMemoryMenu(const std::string& button) {
        ASSERT_TRUE(Settled()) << "on click " << BaseScene::_isOnClick << "\n" << output.str();
        const std::string path = std::string(kFooter) + "/Memory/MemoryContent/" + button;
        Step("# step: memory menu\ntap " + std::string(kFooter) + "/MemoryButton\nwaitfor " + path +
             " visible 10\n");
        ASSERT_TRUE(Settled()) << output.str();
        Step("tap " + path + "\n");
    }

    // From the home's footer to the album with its tiles built.
    void OpenAlbum() {
        FromMemoryMenu("AlbumButton");
        Step("waitfor " + std::string(kAlbum) + " visible 30\n");
        ASSERT_TRUE(Until([] {
            const auto album = AlbumSubscene::Instance();
            return album && album->Building() && album->Building()->IsCompleted();
        })) << output.str();
    }
    // The photo ids of the album's tiles in display order.
    static std::vector<int> Shown() {
        std::vector<int> ids;
        const auto album = AlbumSubscene::Instance();
        if (!album) return ids;
        for (const auto& child : album->_parentPhoto->Children())
            if (auto tile = child->GetComponent<PhotoPanel>()) ids.push_back(tile->PhotoData()->Id);
        return ids;
    }
    bool FavouriteOnServer(int photoId) {
        for (const auto& p : session->Server().Control().Photos(player))
            if (p.Id() == photoId) return p.IsFavorite();
        return false;
    }
    std::vector<int> OnServer() {
        std::vector<int> ids;
        for (const auto& p : session->Server().Control().Photos(player)) ids.push_back(p.Id());
        return ids;
    }

    // From the home's footer to the souvenir list with every row of its build in place.
    void OpenSouvenirList() {
        FromMemoryMenu("SouvenirListButton");
        Step("waitfor " + std::string(kList) + "ScrollView/Content/PrefecturesItem visible 30\n");
        ASSERT_TRUE(Until([] { return List() && List()->_souvenirListView->PendingRows() == 0; }))
            << output.str();
    }
    // The first row's first slot tapped: the detail of the first destination.
    void OpenFirstDetail() {
        ASSERT_TRUE(Settled()) << output.str();
        Step("# step: detail\ntap " + std::string(kFirstRow) +
             "Slot0/DetailButton\nwaitfor dialog TravelCollectionDetailDialog 10\n");
        ASSERT_TRUE(Until([] { return DetailDestination() == 101; })) << output.str();
    }
    static host::Ref<SouvenirListSubscene> List() {
        return host::GameObject::FindObjectOfType<SouvenirListSubscene>();
    }
    static std::vector<host::Ref<PrefecturesItem>> Rows() {
        return host::GameObject::FindObjectsOfType<PrefecturesItem>();
    }
    static host::Ref<TravelCollectionDetailDialog> Detail() {
        return host::GameObject::FindObjectOfType<TravelCollectionDetailDialog>();
    }
    static int DetailDestination() {
        const auto detail = Detail();
        return detail && detail->CurrentZellDestination() ? detail->CurrentZellDestination()->Id() : 0;
    }
    // The first row's first slot's photo; 0 without one.
    static int FirstSlotPhoto() {
        for (const auto& row : Rows())
            if (row && row->gameObject().SiblingIndex() == 0 && row->_photoPanels.at(0)->PhotoData())
                return row->_photoPanels.at(0)->PhotoData()->Id;
        return 0;
    }
    int FramePhoto(int destination) {
        for (const auto& row : session->Server().Control().Destinations(player))
            if (row.DestinationId == destination) return row.FramePhotoId;
        return -1;
    }
    std::vector<std::pair<int, bool>> Hints(int destination) {
        for (const auto& row : session->Server().Control().Destinations(player))
            if (row.DestinationId == destination) return row.Hints;
        return {};
    }

    std::string player;
};

}  // namespace Wamelo::testing
