// The album against the local server: the tiles of the player's photos in each order with
// favourites first, the visible window's edges, the counter and the extension button at the
// limit, deletes and favourites taken only once the server has taken them, the cache kept by
// photo id across visits and dropped with a replaced client copy, and the extension dialog
// with its result table.
#include <gmock/gmock.h>

#include <algorithm>
#include <vector>

#include "devserver/Controls.h"
#include "devserver/sample/SampleMasterData.h"
#include "game/foundation/language/LocalizationText.h"
#include "game/journey/photo/AlbumSubscene.h"
#include "game/journey/photo/PhotoStorageLimitupDialog.h"
#include "game/session/data/APIItemManager.h"
#include "tests/devserver/HubDialogFixture.h"

namespace devtest {
namespace {

using Wamelo::AlbumSubscene;
using Wamelo::PhotoPanel;
using Wamelo::PhotoStorageLimitupDialog;
using Wamelo::OpenApi::Model::UserPhoto;
using SortState = AlbumSubscene::SortState;

// Runs the real album scene against the local server and compares four places that must agree: the
// server's photos, the client's copy of the player's data, the album's cache of view models and
// the tiles on screen. SetUp prepares the texts, master data, a logged-in player and the asset
// catalog, and Seed then fills the server and the client copy together. Open builds the scene and
// Close removes it, while the static cache outlives both until it is reset. Nearly all work is
// asynchronous, so the tests run engine frames until a task is done before they look at the
// result.
class AlbumSubsceneTest : public HubDialogFixture {
protected:
    void SetUp() override {
        HubDialogFixture::SetUp();
        // The album, master data and item manager keep static state, so what an earlier test left
        // behind is cleared before this one fills them.
        AlbumSubscene::ResetForTests();
        Wamelo::WameloMasterData::ResetForTests();
        auto texts = Texts();
        // Every message reads as m followed by its id, so a check on the displayed text shows
        // which message was chosen.
        for (int id : {10029, 10092, 10117, 10118, 10119, 10120, 10203, 10208, 10209, 10247})
            texts[id] = "m" + std::to_string(id);
        // This one has a place for a number, so a count of 3 has to show as 3 left.
        texts[10210] = "{0} left";
        Wamelo::WameloMasterData::Init(texts, true);
        Wamelo::WameloMasterData::Init(
            std::make_shared<Wamelo::OpenApi::Model::MasterData>(devserver::sample::BuildMasterData(1)));
        Wamelo::APIItemManager::ResetForTests();
        const auto login = LoginWith(NewPlayer());
        ASSERT_TRUE(login && login->ResultCode() == 1);
        player = login->PlayerId().value_or("");
        const std::string assets = server_->BaseUrl() + "/assets";
        host::Addressables::SetInternalIdTransform([assets](const host::ResourceLocation& location) {
            const std::string prefix = "http://localhost";
            std::string id = location.InternalId;
            if (id.rfind(prefix, 0) == 0) id = assets + id.substr(prefix.size());
            return id;
        });
        auto init = host::Addressables::InitializeAsync(assets + "/catalog.json");
        RunFramesUntil([&] { return init.IsDone(); });
        ASSERT_EQ(init.status(), host::AssetOperation<void>::Status::Succeeded);
        auto& control = server_->Control();
        control.SetAlbumCapacity(player, 50);
        // Destination 103 lies south of 101, 102 north of both; 2 and 5 share a latitude.
        Seed({Photo(1, 101), Photo(2, 103), Photo(3, 102), Photo(4, 101), Photo(5, 103)});
    }
    void TearDown() override {
        // The album is destroyed and given two frames to go before the static state is reset, and
        // the base class, whose engine and server are still in use until then, is torn down last.
        if (album) host::Destroy(album->GameObjectRef());
        host::Engine::Instance().Run(2);
        AlbumSubscene::ResetForTests();
        host::Addressables::SetInternalIdTransform(nullptr);
        Wamelo::APIItemManager::ResetForTests();
        HubDialogFixture::TearDown();
    }

    static UserPhoto Photo(int id, int destination, bool favorite = false) {
        return UserPhoto(id, 1, destination, 101, 40, 0, favorite);
    }
    // The server's photos, and the client's copy of the player's data read back from it.
    void Seed(const std::vector<UserPhoto>& photos) {
        server_->Control().SetPhotos(player, photos);
        CopyFromServer();
    }
    // Each call puts a newly made data set in place of the old one. The album takes that for a new
    // login and drops its cache, so a test that wants the cache kept must change the existing copy
    // instead.
    void CopyFromServer() {
        APIServer::SetUserDataSet(std::make_shared<Wamelo::OpenApi::Model::UserDataSet>(
            Wamelo::Json::Read<Wamelo::OpenApi::Model::UserDataSet>(server_->Control().PlayerData(player))));
        Wamelo::APIItemManager::SetUserdataInit();
    }

    // The album sub-scene as the base scene places it, once its tiles are built.
    host::Ref<AlbumSubscene> Open() {
        auto creating = host::Addressables::InstantiateAsync(AlbumSubscene::TemplateAddress, canvas());
        RunFramesUntil([&] { return creating.IsDone(); });
        EXPECT_EQ(creating.status(), host::AssetOperation<host::Ref<host::GameObject>>::Status::Succeeded);
        // An empty reference makes the caller's ASSERT_TRUE(Open()) stop the test when the
        // template did not load.
        if (!creating.Result()) return {};
        album = creating.Result()->GetComponent<AlbumSubscene>();
        album->Initialized(std::make_shared<AlbumSubscene::AlbumSubsceneArg>(false), {});
        // Initialized only starts the building of the tiles. They are complete once the Building
        // task is, and reading them sooner would give a partial list.
        EXPECT_TRUE(RunFramesUntil([&] { return album->Building() && album->Building()->IsCompleted(); }));
        host::Engine::Instance().Run(2);
        return album;
    }
    // Destruction gets two frames to take effect. The reference is then emptied so that TearDown
    // does not destroy the album a second time.
    void Close() {
        host::Destroy(album->GameObjectRef());
        host::Engine::Instance().Run(2);
        album = {};
    }
    // Made on first use and shared by the tests after that. Its fixed size gives the scroll window
    // a height the window test can calculate with.
    static host::Ref<host::GameObject> canvas() {
        static host::Ref<host::GameObject> made;
        if (!made) {
            made = host::GameObject::Create("AlbumCanvas");
            host::RectTransform::Of(made)->SetSizeDelta({1080, 1920});
        }
        return made;
    }

    // The photo ids of the tiles in display order.
    std::vector<int> Shown() const {
        std::vector<int> ids;
        for (const auto& child : album->_parentPhoto->Children())
            if (auto tile = child->GetComponent<PhotoPanel>()) ids.push_back(tile->PhotoData()->Id);
        return ids;
    }
    // Like the list of shown ids, but limited to tiles whose favourite pin is active.
    std::vector<int> Pins() const {
        std::vector<int> ids;
        for (const auto& child : album->_parentPhoto->Children())
            if (auto tile = child->GetComponent<PhotoPanel>();
                tile && tile->favoritePin->gameObject().ActiveSelf())
                ids.push_back(tile->PhotoData()->Id);
        return ids;
    }
    // Gives the cache in its own order, which differs from the display order: photos 1 to 5 are
    // cached in that sequence while the screen shows 5 first.
    static std::vector<int> Cached() {
        std::vector<int> ids;
        for (const auto& p : AlbumSubscene::albumPhotoData()->photoDataList) ids.push_back(p->Id);
        return ids;
    }
    std::vector<int> OnServer() {
        std::vector<int> ids;
        for (const auto& p : server_->Control().Photos(player)) ids.push_back(p.Id());
        return ids;
    }
    // The common dialog on top, once one is there.
    static host::Ref<Wamelo::CommonDialog> ShownDialog() {
        RunFramesUntil([] { return static_cast<bool>(Top()); });
        host::Engine::Instance().Run(2);
        return Top();
    }
    // Runs frames until the task is complete, then two more for what the engine still has to carry
    // out. It takes an rvalue so a call can be passed directly; a named task has to be moved in.
    template <class T>
    static void Finish(host::Task<T>&& task) {
        RunFramesUntil([&] { return task.IsCompleted(); });
        host::Engine::Instance().Run(2);
    }

    std::string player;
    host::Ref<AlbumSubscene> album;
};

TEST_F(AlbumSubsceneTest, EachSortStateOrdersTheTilesWithFavouritesFirstAndTheLabelFollows) {
    Seed({Photo(1, 101), Photo(2, 103), Photo(3, 102, true), Photo(4, 101), Photo(5, 103)});
    ASSERT_TRUE(Open());
    EXPECT_TRUE(AlbumSubscene::IsAlbumSubScene());
    EXPECT_EQ(AlbumSubscene::Instance().Get(), album.Get());
    // Photo 3 leads because it is the favourite, and the rest follow by falling id.
    EXPECT_THAT(Shown(), ::testing::ElementsAre(3, 5, 4, 2, 1)) << "newest first";
    EXPECT_THAT(Pins(), ::testing::ElementsAre(3));
    EXPECT_EQ(AlbumSubscene::favoriteCount(), 1);
    EXPECT_FALSE(album->_text->ActiveSelf());

    // The steps build on each other: every click moves one state on, and the fourth comes back to
    // the starting order. Photo 3 stays first throughout, as favourites are sorted ahead of the
    // rest in each state.
    const struct {
        SortState state;
        int label;
        std::vector<int> order;
    } steps[] = {
        {SortState::GetIdAscendingOrder, 10118, {3, 1, 2, 4, 5}},
        // Latitude 34.5 (103), then 35 (101); equal latitudes keep the cache order.
        {SortState::ZellAreaAscendingOrder, 10119, {3, 2, 5, 1, 4}},
        {SortState::ZellAreaDescendingOrder, 10120, {3, 1, 4, 2, 5}},
        {SortState::GetIdDescendingOrder, 10117, {3, 5, 4, 2, 1}},
    };
    for (const auto& step : steps) {
        album->OnClickSortChange();
        EXPECT_EQ(AlbumSubscene::sortState(), step.state);
        EXPECT_EQ(album->_sortText->MessageId(), step.label);
        EXPECT_EQ(Shown(), step.order) << "state " << static_cast<int>(step.state);
    }
    // The label's message id changes with the click, but its text is checked only after a few
    // frames have run.
    host::Engine::Instance().Run(3);
    EXPECT_EQ(album->_sortText->_text->text(), "m10117");
}

TEST_F(AlbumSubsceneTest, ATileHoldsItsImageOnlyStrictlyInsideTheWindowAndItsMargins) {
    ASSERT_TRUE(Open());
    const float h = album->_scrollViewRect->rect().height;
    ASSERT_GT(h, 0);
    const auto& tile = AlbumSubscene::photoPanelList().front();
    auto rect = host::RectTransform::Of(tile->gameObject());
    // A tile shows its image while its y lies strictly between -h - 250 and 250, h being the
    // window's height. So 249.5 is shown and 250 is not, and likewise -h - 249.5 and -h - 250 at
    // the other end.
    const struct {
        float y;
        bool shown;
    } cases[] = {{250, false},        {249.5f, true},    {0, true},
                 {-h - 249.5f, true}, {-h - 250, false}, {400, false}};
    for (const auto& c : cases) {
        rect->SetAnchoredPosition({rect->anchoredPosition().x, c.y});
        album->UpdateAlbumListImage();
        EXPECT_EQ(tile->_seasonalPhotoFrame->IsVisible(), c.shown) << "y " << c.y;
    }
    // Scrolling moves the window: the content 300 up puts a tile at -h - 100 at -h + 200.
    rect->SetAnchoredPosition({rect->anchoredPosition().x, -h - 300});
    album->UpdateAlbumListImage();
    EXPECT_FALSE(tile->_seasonalPhotoFrame->IsVisible());
    auto content = host::RectTransform::Of(album->_parentPhoto);
    // The tile at -h - 300 is beyond the lower bound of -h - 250. Raising the content by 300
    // brings it to -h relative to the window, which is inside, though the tile's own position has
    // not changed.
    content->SetAnchoredPosition({content->anchoredPosition().x, content->anchoredPosition().y + 300});
    album->UpdateAlbumListImage();
    EXPECT_TRUE(tile->_seasonalPhotoFrame->IsVisible());
}

TEST_F(AlbumSubsceneTest, TheCounterReadsTotalOverCapacityAndTheButtonGreysForGoodAtTheLimit) {
    // The two values lie on either side of the limit of 2000: one below it the button still works,
    // at it the button is off and grey.
    const struct {
        int capacity;
        bool usable;
    } cases[] = {{1999, true}, {2000, false}};
    for (const auto& c : cases) {
        server_->Control().SetAlbumCapacity(player, c.capacity);
        // The capacity is set on the server, and the counter reads the client's copy, so it is
        // fetched before the album is opened.
        CopyFromServer();
        ASSERT_TRUE(Open());
        EXPECT_EQ(album->_count->text(), "5/" + std::to_string(c.capacity));
        EXPECT_EQ(album->_limitupButton->interactable(), c.usable) << c.capacity;
        if (!c.usable) {
            EXPECT_EQ(album->_buttonImage->color().ToColor32(), AlbumSubscene::_grayColor);
            EXPECT_EQ(album->_buttonText->color().ToColor32(), AlbumSubscene::_grayTextColor);
        }
        Close();
    }
}

TEST_F(AlbumSubsceneTest, ADeleteTakesTheTileOnlyOnceTheServerHasTakenThePhoto) {
    ASSERT_TRUE(Open());
    const std::vector<int> before = Shown();
    // Refused: the photo stays everywhere.
    server_->Control().QueueResultCode("/album/delete", 2);
    // The argument is an index into the cache and not a photo id: index 1 is photo 2. The queued
    // code makes the server refuse this first attempt, and the same call is then repeated without
    // it.
    Finish(album->DeletePhoto(1));
    EXPECT_THAT(Cached(), ::testing::ElementsAre(1, 2, 3, 4, 5));
    EXPECT_EQ(Shown(), before);
    EXPECT_EQ(album->_count->text(), "5/50");

    Finish(album->DeletePhoto(1));
    EXPECT_THAT(OnServer(), ::testing::ElementsAre(1, 3, 4, 5));
    EXPECT_THAT(Cached(), ::testing::ElementsAre(1, 3, 4, 5));
    EXPECT_THAT(Shown(), ::testing::ElementsAre(5, 4, 3, 1)) << "the others keep their places";
    // After the removal the tiles must be numbered 0 to 3 again. An index left over from before
    // would name the wrong photo in the next delete or favourite.
    std::vector<int> indices;
    for (const auto& tile : AlbumSubscene::photoPanelList()) indices.push_back(tile->PhotoDataIndex);
    EXPECT_THAT(indices, ::testing::ElementsAre(0, 1, 2, 3));
    EXPECT_EQ(album->_count->text(), "4/50");
    ASSERT_TRUE(Wamelo::APIItemManager::UserData()->UserPhoto());
    EXPECT_EQ(Wamelo::APIItemManager::UserData()->UserPhoto()->size(), 4u);

    // An index outside the cache asks nothing.
    const auto sent = RequestsOf("/album/delete");
    // Four photos are left, at 0 to 3, so 4 is the first index past the end and -1 lies before the
    // start. Neither may send a request, and an error is logged.
    for (int stale : {-1, 4}) Finish(album->DeletePhoto(stale));
    EXPECT_EQ(RequestsOf("/album/delete"), sent);
    EXPECT_TRUE(Logged(Pallex::LogLevel::Error, "DeletePhoto: no photo at index 4"));
}

TEST_F(AlbumSubsceneTest, DeletingTheLastPhotoLeavesAnEmptyListWithoutTheEmptyText) {
    Seed({Photo(7, 102)});
    ASSERT_TRUE(Open());
    Finish(album->DeletePhoto(0));
    EXPECT_TRUE(Shown().empty());
    // The text for an empty album stays hidden after the last delete, while the counter does go
    // down to 0.
    EXPECT_FALSE(album->_text->ActiveSelf());
    EXPECT_EQ(album->_count->text(), "0/50");
}

TEST_F(AlbumSubsceneTest, AFavouriteMovesTheTileFirstOnlyWhenTheServerSetIt) {
    ASSERT_TRUE(Open());
    server_->Control().QueueResultCode("/album/set_favorite", 2);
    // Index 1 is photo 2 again. After the refusal the view model, the order and the pins must all
    // be as before, so nothing is marked ahead of the server's answer.
    Finish(album->FavoriteUpdate(1, true));
    EXPECT_FALSE(AlbumSubscene::albumPhotoData()->photoDataList[1]->Favorite);
    EXPECT_THAT(Shown(), ::testing::ElementsAre(5, 4, 3, 2, 1));
    EXPECT_TRUE(Pins().empty());

    Finish(album->FavoriteUpdate(1, true));
    EXPECT_TRUE(server_->Control().Photos(player)[1].IsFavorite());
    // The cache keeps its order, so photo 2 is still at index 1 there, while on screen its tile
    // has moved to the front.
    EXPECT_TRUE(AlbumSubscene::albumPhotoData()->photoDataList[1]->Favorite);
    EXPECT_THAT(Shown(), ::testing::ElementsAre(2, 5, 4, 3, 1));
    EXPECT_THAT(Pins(), ::testing::ElementsAre(2));
}

TEST_F(AlbumSubsceneTest, ASecondVisitKeepsTheViewModelsAndAReplacedCopyStartsAnew) {
    ASSERT_TRUE(Open());
    // A copy of the list taken before the album closes, to compare by identity later: equal
    // pointers mean that a view model was reused and not just rebuilt with the same values.
    const auto kept = AlbumSubscene::albumPhotoData()->photoDataList;
    Close();
    EXPECT_FALSE(AlbumSubscene::IsAlbumSubScene()) << "cleared with the album";
    EXPECT_FALSE(AlbumSubscene::Instance());

    // A journey's photo merged into the same copy, one removed from it.
    auto& photos = *Wamelo::APIItemManager::UserData()->UserPhoto();
    // Index 2 is photo 3. The list is changed in place inside the same data set, so the album must
    // adjust its cache by photo id and not start over.
    photos.erase(photos.begin() + 2);
    photos.push_back(std::make_shared<UserPhoto>(Photo(9, 102)));
    ASSERT_TRUE(Open());
    EXPECT_THAT(Cached(), ::testing::ElementsAre(1, 2, 4, 5, 9));
    const auto& now = AlbumSubscene::albumPhotoData()->photoDataList;
    EXPECT_EQ(now[0], kept[0]) << "the same view model";
    // Photo 5 has moved from index 4 to 3 because photo 3 is gone, yet it must still be the same
    // object.
    EXPECT_EQ(now[3], kept[4]);
    EXPECT_THAT(Shown(), ::testing::ElementsAre(9, 5, 4, 2, 1));
    Close();

    // A new login's copy: its photos are made anew.
    CopyFromServer();
    ASSERT_TRUE(Open());
    EXPECT_THAT(Cached(), ::testing::ElementsAre(1, 2, 3, 4, 5));
    // The id is 1 in both, but the view model has to be a different object, since it was made from
    // the replaced copy.
    EXPECT_NE(AlbumSubscene::albumPhotoData()->photoDataList[0], kept[0]);
}

TEST_F(AlbumSubsceneTest, AFavouriteAnsweredAfterTheAlbumLeftMarksTheCacheWithoutTheScreen) {
    ASSERT_TRUE(Open());
    server_->Control().HoldAnswers("/album/set_favorite");
    auto marking = album->FavoriteUpdate(0, true);
    // Waits until the server is holding the request, so the album is certain to be closed while
    // the favourite is still unanswered.
    RunFramesUntil([&] { return server_->Control().HeldCount() == 1; });
    Close();
    server_->Control().ReleaseHeld();
    // The task outlives the scene that started it. It must still finish and mark both the cache
    // and the client's copy, without touching tiles that no longer exist.
    Finish(std::move(marking));
    EXPECT_TRUE(AlbumSubscene::albumPhotoData()->photoDataList[0]->Favorite);
    EXPECT_TRUE(Wamelo::APIItemManager::UserData()->UserPhoto()->front()->IsFavorite());
}

// Adds the capacity dialog to the album tests: Prepare sets what the player has, on the server and
// in the client copy, and must come before Open; OpenDialog then opens the dialog from the album's
// button.
class AlbumExtensionTest : public AlbumSubsceneTest {
protected:
    host::Ref<PhotoStorageLimitupDialog> OpenDialog() {
        // The home status carries the number of ad extensions left, so it is fetched before the
        // dialog that shows it is opened.
        auto status = APIServer::HomeStatus();
        Finish(std::move(status));
        Finish(album->OnClickPhotoLimitUpButton());
        host::Engine::Instance().Run(3);
        // The cast gives null when another dialog or none is on top, so the returned reference is
        // empty and the caller's ASSERT_TRUE stops the test.
        return host::Ref<PhotoStorageLimitupDialog>(
            dynamic_cast<PhotoStorageLimitupDialog*>(DialogManager::TopDialog().Get()));
    }
    void Prepare(int capacity, int tickets, int ads) {
        auto& control = server_->Control();
        control.SetAlbumCapacity(player, capacity);
        control.SetTickets(player, 10001, tickets);
        control.SetAlbumAdCount(player, ads);
        CopyFromServer();
    }
};

TEST_F(AlbumExtensionTest, TheDialogShowsBothCapacitiesTheTicketsAndTheAdsLeft) {
    Prepare(95, 2, 3);
    ASSERT_TRUE(Open());
    auto dialog = OpenDialog();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->_beforeCapacity->text(), "95");
    // The later capacity is the present one plus the step of five: 95 + 5 = 100.
    EXPECT_EQ(dialog->_afterCapacity->text(), "100");
    EXPECT_EQ(dialog->_ticketCount->text(), "×2");
    EXPECT_EQ(dialog->_timesLeft->text(), "3 left");
    EXPECT_TRUE(dialog->_button->interactable());
    EXPECT_TRUE(dialog->_button2->interactable());
}

TEST_F(AlbumExtensionTest, WithoutTicketsOrAdsBothButtonsAreOff) {
    Prepare(95, 0, 0);
    ASSERT_TRUE(Open());
    auto dialog = OpenDialog();
    ASSERT_TRUE(dialog);
    // The two ways of paying are switched off separately, so both counts are set to 0 here to see
    // both buttons off.
    EXPECT_FALSE(dialog->_button->interactable());
    EXPECT_FALSE(dialog->_button2->interactable());
    EXPECT_EQ(dialog->_imageFrame->color().ToColor32(), PhotoStorageLimitupDialog::_colorFrame);
    EXPECT_EQ(dialog->_FrameText->color().ToColor32(), PhotoStorageLimitupDialog::_colorText);
    EXPECT_EQ(dialog->_ticketCount->text(), "×0");
}

TEST_F(AlbumExtensionTest, ATicketExtendsAndTheCounterFollowsOnceAndAgainOnOk) {
    Prepare(50, 2, 3);
    ASSERT_TRUE(Open());
    auto dialog = OpenDialog();
    ASSERT_TRUE(dialog);
    // Counted before the tap, because opening the dialog has already asked for the home status.
    // Only the difference afterwards tells whether the extension caused one more request.
    const auto statuses = RequestsOf("/home/status");
    // A second tap while the dialog goes pays nothing more.
    dialog->OnClickSkipButton();
    // Both taps come without a frame in between. One request and one ticket spent, 2 - 1 = 1, show
    // that the second tap was ignored.
    dialog->OnClickSkipButton();
    auto shown = ShownDialog();
    ASSERT_TRUE(shown);
    EXPECT_EQ(TitleOf(shown), 10208);
    EXPECT_EQ(album->_count->text(), "5/55") << "raised before the OK";
    EXPECT_EQ(server_->Control().Tickets(player, 10001), 1);
    EXPECT_EQ(RequestsOf("/album/extend_capacity"), 1);
    // The refresh after an extension comes on its own time, so frames run until it is seen, and
    // the count must then be exactly one higher.
    RunFramesUntil([&] { return RequestsOf("/home/status") > statuses; });
    EXPECT_EQ(RequestsOf("/home/status"), statuses + 1);
    shown->OnClickOK();
    host::Engine::Instance().Run(3);
    EXPECT_EQ(DialogManager::GetDialogCount(), 0);
    // The OK updates the counter again from the data and must not add a second step: it stays at
    // 55 and does not become 60.
    EXPECT_EQ(album->_count->text(), "5/55");
}

TEST_F(AlbumExtensionTest, EachRefusalShowsItsDialogAndChangesNothing) {
    // Code 2 has its own text, while 3 and 4 share one. The title is the same for all three.
    const struct {
        int result;
        int text;
    } cases[] = {{2, 10247}, {3, 10203}, {4, 10203}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.result);
        Prepare(50, 2, 3);
        ASSERT_TRUE(Open());
        auto dialog = OpenDialog();
        ASSERT_TRUE(dialog);
        // Queued after the dialog is open and for the extension path, so the next tap meets the
        // refusal although the player has tickets to pay with.
        server_->Control().QueueResultCode("/album/extend_capacity", c.result);
        dialog->OnClickSkipButton();
        auto shown = ShownDialog();
        ASSERT_TRUE(shown);
        EXPECT_EQ(TitleOf(shown), 10092);
        EXPECT_EQ(TextOf(shown), "m" + std::to_string(c.text));
        EXPECT_EQ(server_->Control().AlbumCapacity(player), 50);
        EXPECT_EQ(album->_count->text(), "5/50");
        shown->OnClickOK();
        host::Engine::Instance().Run(3);
        EXPECT_EQ(DialogManager::GetDialogCount(), 0);
        // The album is closed so that the next case opens a new one on the values Prepare sets
        // again.
        Close();
    }
}

}  // namespace
}  // namespace devtest
