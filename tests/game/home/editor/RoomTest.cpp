// The room as the program builds it, restored from the record with the sample catalogue:
// furniture pictures, change buttons, the furniture-top tiles, the accessories (skipped ones
// counted), furniture changes and swaps, taps that mirror, deletion by tile, the editor's
// requests and its way back.
#include <gtest/gtest.h>

#include <httplib.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

#include "game/foundation/dialogs/DialogManager.h"
#include "game/home/editor/DecoUIManager.h"
#include "game/home/editor/HomeBackGround.h"
#include "game/home/editor/HomeDecoData.h"
#include "host/assets/AssetCache.h"
#include "host/assets/AssetFetch.h"
#include "host/assets/BundleArchive.h"
#include "host/graphics/ImageConversion.h"
#include "host/ui/RectTransform.h"
#include "tests/game/home/editor/RoomFixture.h"

namespace Wamelo {
namespace {

using V = host::Vector2;

// Adds to the shared room fixture a builder for stored records and lookups over the live accessory
// list and the furniture slots. The list is static, so Count sees whatever the room that is open
// at that moment has put there.
class RoomEditorTest : public testing::RoomTest {
protected:
    // Starts from the default record so that the furniture is the default set and only the
    // accessories vary. In each entry the second value is the tile, the third tells whether the
    // mirrored picture is used and the last is the accessory id: {0, 276, false, 1} is accessory
    // 1, unmirrored, on tile 276.
    static HomeDecoData WithAccessories(MiniInteriorPresetList entries) {
        HomeDecoData record = *DecoPresetManager::DefaultRecord();
        *record.decoData->miniInteriorData = std::move(entries);
        return record;
    }
    // Skips references whose object has been destroyed, since those read as false, so a piece that
    // has just been replaced is not counted even if its place in the list is still there.
    static int Count(std::int32_t id) {
        return static_cast<int>(std::count_if(MiniInteriorManager::miniInteriorList.begin(),
                                              MiniInteriorManager::miniInteriorList.end(),
                                              [id](const auto& a) { return a && a->miniInteriorId == id; }));
    }
    host::Ref<FurnitureObject> Slot(FurnitureType type) const { return Slots().GetFurniture(type); }
    // The home's room has no change button at all, so a missing button counts as not shown instead
    // of being dereferenced.
    static bool ButtonShown(const host::Ref<FurnitureObject>& slot) {
        return slot->m_changeButton && slot->m_changeButton->gameObject().ActiveSelf();
    }
};

TEST_F(RoomEditorTest, AFirstStartShowsTheDefaultRoomAndCompletesAtOnce) {
    Open();
    EXPECT_TRUE(Presets().m_isInitComplate);
    EXPECT_TRUE(MiniInteriorManager::miniInteriorList.empty());
    const auto defaults = DecoPresetManager::DefaultRecord();
    // The picture's address is built from the furniture id alone, so id 10010 must show
    // Sprites/House/Furniture/10010. The slot's own id is checked as well, because it is kept
    // apart from the picture.
    for (const auto& [type, id] : *defaults->decoData->furniturePresetData) {
        EXPECT_EQ(Picture(type), "Sprites/House/Furniture/" + std::to_string(id)) << static_cast<int>(type);
        EXPECT_EQ(Slot(type)->FurnitureId(), id);
    }
    // The player owns every default piece: every slot's change button shows.
    for (const auto& slot : Slots().m_FurnitureObject)
        EXPECT_TRUE(ButtonShown(slot)) << static_cast<int>(slot->furnitureType);
}

TEST_F(RoomEditorTest, ChangeButtonsShowForTheCategoriesThePlayerOwns) {
    struct Case {
        const char* what;
        std::vector<int> owned;
        std::vector<FurnitureType> shown;
    };
    // 10010 and 10020 are both Wall1 pieces, so two owned ids still show one button. 55555 belongs
    // to no category and must neither show a button nor stop the others from being worked out.
    const std::vector<Case> cases = {
        {"nothing owned", {}, {}},
        {"only Wall1 pieces, and an unknown id", {10010, 10020, 55555}, {FurnitureType::Wall1}},
    };
    for (const auto& c : cases) {
        auto set = std::make_shared<OpenApi::Model::UserDataSet>();
        for (int id : c.owned) devserver::GrantFurniture(*set, id, 1);
        // What the player owns is set before the room opens, so that the buttons are decided from
        // this set and not from the fixture's own.
        Own(set);
        Open();
        for (const auto& slot : Slots().m_FurnitureObject) {
            const bool expected =
                std::find(c.shown.begin(), c.shown.end(), slot->furnitureType) != c.shown.end();
            EXPECT_EQ(ButtonShown(slot), expected) << c.what << ": " << static_cast<int>(slot->furnitureType);
        }
        // Each case needs a room of its own. The old one is destroyed and given two frames to go
        // before the next case opens another.
        host::Destroy(room->GameObjectRef());
        Frames(2);
    }
}

TEST_F(RoomEditorTest, StoredAccessoriesComeBackAndThoseThatCannotStandAreCountedAsRestored) {
    // A floor piece at 276, a wall piece on the left wall, an unknown accessory, a second floor
    // piece on the first one's tiles, one on a tile that does not exist and a wall piece on the
    // floor.
    const int wallTile = 524 + 31;
    // The wall tile is 524 + 31 = 555. Of the six entries only the first two can stand; the other
    // four fail for four different reasons, so each ground for refusal is met once.
    Store(WithAccessories({{0, 276, false, 1},
                           {0, wallTile, true, 4},
                           {0, 300, false, 99},
                           {0, 276, false, 1},
                           {0, 5000, false, 1},
                           {0, 253, false, 2}}));
    Open();
    // The counter has to reach 6, not 2: a skipped entry counts as handled. If one were left out,
    // a restore that waits for every entry would not end.
    ASSERT_TRUE(FramesUntil([&] { return Presets().m_initCreateCount == 6; }));
    EXPECT_TRUE(Presets().m_isInitComplate);
    ASSERT_EQ(MiniInteriorManager::miniInteriorList.size(), 2u);
    // The two survivors are told apart by id, so this test does not depend on their order in the
    // list; the test with the reversed pictures checks that.
    const auto& floor = MiniInteriorManager::miniInteriorList[0]->miniInteriorId == 1
                            ? MiniInteriorManager::miniInteriorList[0]
                            : MiniInteriorManager::miniInteriorList[1];
    EXPECT_EQ(floor->gridIndexId, 276);
    EXPECT_FALSE(floor->m_active);
    EXPECT_EQ(floor->m_image->sprite()->name(), "Sprites/House/Accessory/00001");
    const Tile& anchor = *Grid().GetTargetTile(276);
    EXPECT_EQ(floor->gameObject().Parent(),
              MiniInteriorManager::GetTargetRoot(GridType::Floor, anchor.GridTileType(), anchor.IndexX(),
                                                 anchor.IndexY()));
    EXPECT_EQ(Grid().GetTargetTile(276)->gridStatus(), GridStatus::Inactive);
    EXPECT_EQ(Count(4), 1);
    // One warning for each entry that was skipped: 6 stored less 2 standing leaves 4.
    EXPECT_EQ(Lines(host::LogLevel::Warning).size(), 4u);
    // The record keeps what was stored until the editor's next save.
    EXPECT_EQ(DecoPresetManager::Record()->decoData->miniInteriorData->size(), 6u);
    // Two accessories stand in the room while the record still holds six, so the comparison must
    // report a difference although nobody has edited anything.
    EXPECT_TRUE(Presets().DataDiffer());
}

TEST_F(RoomEditorTest, FurnitureTopTilesStandOnTheirPiecesAndThosePastThePiecesOffsetsStay) {
    // The window's piece carries two offsets for its four tiles.
    auto md = std::make_shared<OpenApi::Model::MasterData>(devserver::sample::BuildMasterData(1));
    auto configs = std::make_shared<std::vector<std::shared_ptr<OpenApi::Model::FurnitureConfig>>>();
    int kept = 0;
    // The counter moves only for rows of 10013, because the first test already lets all other rows
    // through. The first two window rows see 0 and 1 and stay; later ones see 2 or more and are
    // dropped.
    for (const auto& row : *md->FurnitureConfig())
        if (row->FurnitureId() != 10013 || kept++ < 2) configs->push_back(row);
    md->SetFurnitureConfig(configs);
    // The shortened table has to replace the loaded one before Open, since the tiles on top of
    // furniture are placed from it while the room is built.
    WameloMasterData::ResetForTests();
    WameloMasterData::Init(md);
    Open();
    const V fire = host::RectTransform::Of(Slot(FurnitureType::FirePlace1)->gameObject())->position();
    const auto grid = WameloMasterData::FurnitureGridData()->at(10016);
    // Tile 946 + k stands at the fireplace's position plus offset k, so tile 947 uses the offset
    // at index 1. These three rows were not cut and show the normal case.
    for (int k = 0; k < 3; ++k) {
        const V at = host::RectTransform::Of(Grid().GetTargetTile(946 + k)->gameObject())->position();
        EXPECT_NEAR(at.x, fire.x + grid.targetOffSetPos[k].x, 0.01f) << k;
        EXPECT_NEAR(at.y, fire.y + grid.targetOffSetPos[k].y, 0.01f) << k;
    }
    const V window = host::RectTransform::Of(Slot(FurnitureType::Window1)->gameObject())->position();
    // The window's tiles run from 949 to 952. With two offsets left, 949 and 950 are moved onto
    // the piece, and 951 is the first without one.
    const V third = host::RectTransform::Of(Grid().GetTargetTile(951)->gameObject())->position();
    const V first = host::RectTransform::Of(Grid().GetTargetTile(949)->gameObject())->position();
    EXPECT_NEAR(first.x, window.x + WameloMasterData::FurnitureGridData()->at(10013).targetOffSetPos[0].x,
                0.01f);
    // Tiles 951 and 952 stay where the layout put them: one step of the row apart.
    const V fourth = host::RectTransform::Of(Grid().GetTargetTile(952)->gameObject())->position();
    EXPECT_NEAR(fourth.x - third.x, 60, 0.01f);
    EXPECT_NEAR(fourth.y, third.y, 0.01f);
    EXPECT_GT(std::abs(third.y - first.y), 1.0f) << "not on the window";
}

TEST_F(RoomEditorTest, AChosenPieceIsShownStoredAndTheSwapAreaExchangesFromAlternatingSides) {
    Open();
    auto& board = DecoDataRepository::Instance();
    board.targetFurnitureType = FurnitureType::Wall1;
    board.furnitureImageId = 10020;
    // Category 2 asks for a furniture change, as 1 asks for an accessory in later tests. The room
    // picks the request up in a following frame, so the slot type and the id have to be on the
    // board by then.
    board.category = 2;
    ASSERT_TRUE(
        FramesUntil([&] { return Picture(FurnitureType::Wall1) == "Sprites/House/Furniture/10020"; }));
    // The room sets the category back to 0 once it has taken the request; otherwise the same
    // change would be asked for again in the next frame.
    EXPECT_EQ(board.category, 0);
    EXPECT_EQ(DecoPresetManager::Record()->decoData->furniturePresetData->at(FurnitureType::Wall1), 10020);
    // After a change to Wall1 the swap area lies over its partner, Wall2, and takes the size that
    // belongs to that side.
    const auto area = Slots().m_changeArea;
    EXPECT_EQ(area->sizeDelta(), (V{1080, 1060}));
    EXPECT_EQ(area->position(),
              host::RectTransform::Of(Slot(FurnitureType::Wall2)->gameObject())->position());

    // The first click moves the chosen design across: Wall2 gets 10021, the matching piece to
    // 10020, and Wall1 goes back to the 10010 it had before the change.
    Slots().OnClickChangeButton();
    ASSERT_TRUE(
        FramesUntil([&] { return Picture(FurnitureType::Wall2) == "Sprites/House/Furniture/10021"; }));
    EXPECT_EQ(Picture(FurnitureType::Wall1), "Sprites/House/Furniture/10010");
    EXPECT_EQ(area->sizeDelta(), (V{1080, 880}));
    // The target has moved to the side that now carries the chosen design, and the next click
    // starts from there. That click therefore brings 10020 back to Wall1 and leaves Wall2 with
    // 10000.
    EXPECT_EQ(board.targetFurnitureType, FurnitureType::Wall2);
    Slots().OnClickChangeButton();
    ASSERT_TRUE(
        FramesUntil([&] { return Picture(FurnitureType::Wall1) == "Sprites/House/Furniture/10020"; }));
    EXPECT_EQ(Picture(FurnitureType::Wall2), "Sprites/House/Furniture/10000");

    // A bed has no partner: the area stays.
    const V was = area->position();
    board.targetFurnitureType = FurnitureType::Bed2;
    board.furnitureImageId = 10022;
    board.category = 2;
    ASSERT_TRUE(FramesUntil([&] { return Picture(FurnitureType::Bed2) == "Sprites/House/Furniture/10022"; }));
    EXPECT_EQ(area->position(), was);
}

TEST_F(RoomEditorTest, AFurniturePictureThatFailsLeavesTheSlotEmptyAndTheRoomGoesOn) {
    Open();
    auto& board = DecoDataRepository::Instance();
    board.targetFurnitureType = FurnitureType::Bed2;
    board.furnitureImageId = 12345;
    // This flag is the other way to ask for a furniture change; the category is left alone here.
    board.furnitureChangeFlg = true;
    // The slot takes the new id even though no picture can be found for it, so the wait needs both
    // the id and the warning to know that the load was tried and has failed.
    ASSERT_TRUE(FramesUntil([&] {
        return Slot(FurnitureType::Bed2)->FurnitureId() == 12345 && !Lines(host::LogLevel::Warning).empty();
    }));
    // A few more frames give a late picture the chance to appear, so the empty slot is a settled
    // state and not just one seen too early.
    Frames(3);
    EXPECT_EQ(Picture(FurnitureType::Bed2), "") << "no picture for a piece whose picture failed";
    EXPECT_FALSE(Slot(FurnitureType::Bed2)->m_image->Enabled());
    EXPECT_EQ(Picture(FurnitureType::Wall1), "Sprites/House/Furniture/10010");
}

TEST_F(RoomEditorTest, ARequestWhileAnotherAccessoryMovesRemovesTheMovingOneFirst) {
    Store(WithAccessories({{0, 276, false, 1}}));
    Open();
    auto placed = MiniInteriorManager::miniInteriorList.front();
    // Sets by hand the state of a piece that has been picked up: it is the board's edited
    // accessory and the mode is Moving. The frame that follows lets the room take this in before
    // the new request arrives.
    DecoDataRepository::Instance().EditMiniInteriorDataSet(placed);
    DecoDataRepository::Instance().homeDecoMode = HomeDecoMode::Moving;
    Frames(1);
    auto& board = DecoDataRepository::Instance();
    board.NewMiniInteriorDataSet(nullptr, 2);
    board.category = 1;
    // Waiting for the new accessory is enough, because the moving one has to be removed before it
    // is created. The held reference then reads as false, which shows that the object itself is
    // gone and not merely unlisted.
    ASSERT_TRUE(FramesUntil([] { return Count(2) == 1; }));
    EXPECT_FALSE(placed) << "the picked-up piece went";
    EXPECT_EQ(Count(1), 0);
    EXPECT_EQ(Grid().m_TargetActicle->miniInteriorId, 2);
    EXPECT_EQ(board.homeDecoMode, HomeDecoMode::Moving);
}

TEST_F(RoomEditorTest, ATapOnTheMovingFloorPieceMirrorsItOnceAndNeverAWallPiece) {
    Open();
    auto& board = DecoDataRepository::Instance();
    board.NewMiniInteriorDataSet(nullptr, 1);
    board.category = 1;
    // Creation waits for a picture, so the test needs both the listed accessory and the grid's
    // target before it can tap.
    ASSERT_TRUE(FramesUntil([] { return Count(1) == 1 && GridManager::instance->m_TargetActicle; }));
    auto moving = Grid().m_TargetActicle;
    // Entering and then leaving the point makes one tap.
    moving->OnEnterPoint();
    moving->OnExitPoint();
    // A second tap on the piece being replaced (the picture may have come at once).
    moving->OnEnterPoint();
    // This tap falls on a piece that is already being replaced and must not count. Were it to
    // mirror again, the result would be unmirrored and the check on Reverse below would fail.
    moving->OnExitPoint();
    // Mirroring replaces the accessory with a new object instead of turning the old one. It is
    // over when the old reference is dead and the rotation flag has been cleared.
    ASSERT_TRUE(FramesUntil([&] { return !moving && !HomeDecoEditData::isRot; }));
    ASSERT_EQ(Count(1), 1);
    // The target has to be fetched again here, since the earlier reference points to the destroyed
    // piece.
    auto mirrored = Grid().m_TargetActicle;
    EXPECT_TRUE(mirrored->Reverse());
    EXPECT_EQ(mirrored->m_image->sprite()->name(), "Sprites/House/Accessory/00001_r");
    // A tap without the pointer having entered since does nothing.
    mirrored->ReverseActionFalse();
    mirrored->OnExitPoint();
    EXPECT_FALSE(HomeDecoEditData::isRot);

    board.NewMiniInteriorDataSet(nullptr, 4);
    board.category = 1;
    ASSERT_TRUE(FramesUntil([] {
        // The id is part of the wait because the floor piece from the first half may still be the
        // target when the request is made.
        return Count(4) == 1 && GridManager::instance->m_TargetActicle &&
               GridManager::instance->m_TargetActicle->miniInteriorId == 4;
    }));
    auto wall = Grid().m_TargetActicle;
    // The facing is remembered and compared, not expected to be a fixed value, so the check holds
    // for whichever way the wall piece was created.
    const bool facing = wall->Reverse();
    wall->OnEnterPoint();
    wall->OnExitPoint();
    EXPECT_FALSE(HomeDecoEditData::isRot);
    EXPECT_EQ(wall->Reverse(), facing);
}

TEST_F(RoomEditorTest, DeletingByTileTakesTheAccessoriesThereAndTheirStoredEntries) {
    Store(WithAccessories({{0, 253, false, 1}, {0, 276, false, 1}, {0, 231, false, 1}}));
    Open();
    ASSERT_EQ(MiniInteriorManager::miniInteriorList.size(), 3u);
    // The live list and the stored entries are matched by position, so the index found here for
    // tile 276 also picks its entry in the record below.
    const auto position = std::find_if(MiniInteriorManager::miniInteriorList.begin(),
                                       MiniInteriorManager::miniInteriorList.end(),
                                       [](const auto& a) { return a->gridIndexId == 276; }) -
                          MiniInteriorManager::miniInteriorList.begin();
    // Copied by value, because the deletion removes the entry from the record and a reference into
    // the list would no longer be valid.
    const auto stored =
        (*DecoPresetManager::Record()->decoData->miniInteriorData)[static_cast<std::size_t>(position)];
    auto target = MiniInteriorManager::miniInteriorList[static_cast<std::size_t>(position)];
    // Deleting has to shorten both lists, from three to two, and take the same position out of
    // each; otherwise the remaining accessories would be paired with the wrong entries.
    MiniInteriorManager::DeleteTargetIndexMiniInterior(276);
    Frames(1);
    EXPECT_FALSE(target);
    EXPECT_EQ(MiniInteriorManager::miniInteriorList.size(), 2u);
    const auto& left = *DecoPresetManager::Record()->decoData->miniInteriorData;
    EXPECT_EQ(left.size(), 2u);
    EXPECT_EQ(std::count(left.begin(), left.end(), stored), 0);
    MiniInteriorManager::ResetList();
    Frames(1);
    EXPECT_TRUE(MiniInteriorManager::miniInteriorList.empty());
}

TEST_F(RoomEditorTest, BackStaysOnABadSpotAndLeavesAtOnceWithoutChanges) {
    Store(WithAccessories({{0, 276, false, 1}}));
    Open();
    auto placed = MiniInteriorManager::miniInteriorList.front();
    // The spot is marked bad by hand; the tile itself would be fine. The editor must therefore go
    // by the flag when it decides whether it may close.
    placed->SetIsGoodPosition(false);
    room->BackBtnEnter();
    Frames(3);
    EXPECT_TRUE(room->m_decoPresetMngr) << "an accessory on a bad spot keeps the editor open";
    placed->SetIsGoodPosition(true);
    // Furniture changed meanwhile is in the record already and asks nothing.
    Presets().TargetFurniturePresetSave(FurnitureType::Wall1, 10020);
    room->BackBtnEnter();
    ASSERT_TRUE(FramesUntil([&] { return !room->m_decoPresetMngr; }));
    EXPECT_EQ(DialogManager::GetDialogCount(), 0);
    // Decodes the saved bytes instead of asking the manager for its record, so the check proves
    // that the change was written out and not only kept in memory.
    const auto stored =
        HomeDecoData::Decode(*SaveDataManager::LoadRecordBytes(SaveDataManager::SaveId::CLS_HOME_DECO_DATA));
    EXPECT_EQ(stored.decoData->furniturePresetData->at(FurnitureType::Wall1), 10020);
    EXPECT_EQ(stored.decoData->miniInteriorData->size(), 1u);
}

TEST_F(RoomEditorTest, TheThumbnailIsTheScreensMiddleBandAsAPngAndTheInterfaceComesBack) {
    // A tall screen makes the crop matter: 1080 by 2400 is far from square, while the thumbnail
    // has to come out as 512 by 512.
    host::Screen::SetResolution(1080, 2400);
    Open();
    auto ui = DecoUIManager::Instance();
    ASSERT_TRUE(ui);
    // The header is off before the picture is taken, so the last check can tell a header that was
    // put back as it was from one that is simply switched on.
    BaseSceneHeader::HeaderFlag().SetValue(false);
    ui->ScreenShot();
    // The interface must be hidden as soon as the call returns, because the screen is captured in
    // a later frame. The saved thumbnail marks the end of that work.
    EXPECT_FALSE(ui->m_uiParent->ActiveSelf());
    EXPECT_FALSE(ui->m_hiddenChangeButton->ActiveSelf());
    ASSERT_TRUE(FramesUntil(
        [] { return SaveDataManager::Exists(SaveDataManager::SaveId::BYTE_ARY_HOME_THUMBNAIL_0); }));
    const auto png =
        SaveDataManager::Load<SaveDataManager::Bytes>(SaveDataManager::SaveId::BYTE_ARY_HOME_THUMBNAIL_0, {});
    // The 1 by 1 size is a placeholder. Loading the image replaces it with the size in the PNG, so
    // the two checks below measure the stored file.
    host::Texture2D picture(1, 1);
    ASSERT_TRUE(host::ImageConversion::LoadImage(picture, png));
    EXPECT_EQ(picture.width(), 512);
    EXPECT_EQ(picture.height(), 512);
    EXPECT_TRUE(ui->m_uiParent->ActiveSelf());
    EXPECT_TRUE(ui->m_hiddenChangeButton->ActiveSelf());
    EXPECT_FALSE(BaseSceneHeader::HeaderFlag().Value()) << "the header stays off in the editor";
}

// The sample catalog with two accessory pictures moved into bundles of their own on a server
// of the test's, which answers the first one's bundle only once the second one's has been
// answered (or a few seconds have gone by without the second being asked for).
class ReversedPictures {
public:
    // Fetches the sample catalogue and its picture bundle, writes each of the two pictures into a
    // bundle of its own and points their catalogue entries there. All other assets keep their
    // bundles, so the rest of the room loads as usual.
    ReversedPictures(const std::string& assetBase, const std::string& first, const std::string& second) {
        const auto catalog = host::AssetFetch::Get(assetBase + "/catalog.json");
        const auto pictures = host::AssetFetch::Get(assetBase + "/bundles/pictures.bundle");
        EXPECT_TRUE(catalog.Ok() && pictures.Ok());
        const auto archive = host::BundleArchive::Read(pictures.Body);
        // The port is bound before the catalogue is rewritten, because the new bundle addresses
        // contain it. Requests are served only once the thread at the end is listening.
        port_ = server_.bind_to_any_port("127.0.0.1");
        const std::string base = "http://127.0.0.1:" + std::to_string(port_);

        rapidjson::Document doc;
        doc.Parse(reinterpret_cast<const char*>(catalog.Body.data()), catalog.Body.size());
        auto& alloc = doc.GetAllocator();
        const std::pair<std::string, std::string> moved[] = {{first, "first"}, {second, "second"}};
        for (const auto& [address, name] : moved) {
            host::BundleArchive own;
            const auto* png = archive.Find(address + ".png");
            EXPECT_TRUE(png) << address;
            // A fatal assertion cannot be used in a constructor, so a missing picture is reported
            // above and the bundle is then written without it.
            if (png) own.Add(address + ".png", *png);
            const auto bytes = own.Write();
            bundles_[name] = std::string(bytes.begin(), bytes.end());
            rapidjson::Value bundle(rapidjson::kObjectType);
            // Passing the allocator makes the document copy the text. The address and hash strings
            // below are temporaries, and without the copy the document would point at freed
            // memory.
            bundle.AddMember("key", rapidjson::Value(name.c_str(), alloc), alloc);
            bundle.AddMember("url", rapidjson::Value((base + "/" + name + ".bundle").c_str(), alloc), alloc);
            // Size and hash are taken from the newly written bytes, so they match what the server
            // sends for this bundle.
            bundle.AddMember("size", static_cast<std::int64_t>(bytes.size()), alloc);
            bundle.AddMember("hash", rapidjson::Value(host::AssetCache::Sha256Hex(bytes).c_str(), alloc),
                             alloc);
            doc["bundles"].PushBack(bundle, alloc);
            for (auto& asset : doc["assets"].GetArray())
                if (asset["key"].GetString() == address) asset["bundle"].SetString(name.c_str(), alloc);
        }
        rapidjson::StringBuffer text;
        rapidjson::Writer<rapidjson::StringBuffer> writer(text);
        doc.Accept(writer);
        catalog_ = text.GetString();

        // The catalogue text is finished before the listening thread starts and is not changed
        // afterwards, so this handler takes no lock.
        server_.Get("/catalog.json", [this](const httplib::Request&, httplib::Response& out) {
            out.set_content(catalog_, "application/json");
        });
        server_.Get("/first.bundle", [this](const httplib::Request&, httplib::Response& out) {
            std::unique_lock lock(mutex_);
            firstAsked_ = true;
            // Waiting releases the mutex, without which the second handler could not run. If
            // pictures are asked for one at a time, the second request cannot come while this one
            // is open, so the wait lasts its full three seconds and the first bundle is then sent
            // anyway.
            secondAnswered_.wait_for(lock, std::chrono::seconds(3), [this] { return secondDone_; });
            out.set_content(bundles_["first"], "application/octet-stream");
        });
        server_.Get("/second.bundle", [this](const httplib::Request&, httplib::Response& out) {
            std::lock_guard lock(mutex_);
            secondAskedWhileFirstOpen_ = firstAsked_ && !firstDone_;
            out.set_content(bundles_["second"], "application/octet-stream");
            secondDone_ = true;
            secondAnswered_.notify_all();
        });
        // Runs after the route handler has returned and before the response goes out. A client
        // that asks for the second bundle only after receiving the first therefore finds this flag
        // set, and no overlap is recorded.
        server_.set_post_routing_handler([this](const httplib::Request& in, httplib::Response&) {
            std::lock_guard lock(mutex_);
            if (in.path == "/first.bundle") firstDone_ = true;
        });
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        CatalogUrl = base + "/catalog.json";
    }
    ~ReversedPictures() {
        // Listening ends only when the server is stopped, so joining first would wait forever, and
        // destroying a thread that was not joined would end the program.
        server_.stop();
        thread_.join();
    }
    bool SecondAskedWhileFirstOpen() {
        std::lock_guard lock(mutex_);
        return secondAskedWhileFirstOpen_;
    }

    std::string CatalogUrl;

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::string catalog_;
    std::map<std::string, std::string> bundles_;
    // Guards the flags below, which the server's threads write and the test thread reads.
    std::mutex mutex_;
    std::condition_variable secondAnswered_;
    bool firstAsked_ = false;
    bool firstDone_ = false;
    bool secondDone_ = false;
    bool secondAskedWhileFirstOpen_ = false;
};

TEST_F(RoomEditorTest, StoredAccessoriesStandInTheStoredOrderWhenTheirPicturesWouldAnswerInReverse) {
    // The second picture is the mirrored one because the stored wall entry has its mirror flag
    // set. The object stays alive for the whole test, as its server must answer the loads.
    ReversedPictures pictures(server->BaseUrl() + "/assets", "Sprites/House/Accessory/00001",
                              "Sprites/House/Accessory/00004_r");
    // The asset system must be switched to the rewritten catalogue before the room opens;
    // otherwise both pictures would come from the shared bundle and their answers could not be
    // reordered.
    auto init = host::Addressables::InitializeAsync(pictures.CatalogUrl);
    ASSERT_TRUE(FramesUntil([&] { return init.IsDone(); }));
    ASSERT_EQ(init.status(), host::AssetOperation<void>::Status::Succeeded);
    Store(WithAccessories({{0, 276, false, 1}, {0, 524 + 31, true, 4}}));
    Open();
    ASSERT_TRUE(FramesUntil([&] { return Presets().m_initCreateCount == 2; }));
    ASSERT_EQ(MiniInteriorManager::miniInteriorList.size(), 2u);
    EXPECT_EQ(MiniInteriorManager::miniInteriorList[0]->miniInteriorId, 1);
    EXPECT_EQ(MiniInteriorManager::miniInteriorList[1]->miniInteriorId, 4);
    EXPECT_FALSE(pictures.SecondAskedWhileFirstOpen()) << "one picture after another";
    EXPECT_FALSE(Presets().DataDiffer());
}

TEST_F(RoomEditorTest, TheHomesRoomRestoresTheSameRecordAndShowsNoEditorParts) {
    Store(WithAccessories({{0, 276, false, 1}}));
    Open(true);
    EXPECT_EQ(MiniInteriorManager::miniInteriorList.size(), 1u);
    EXPECT_EQ(Picture(FurnitureType::Wall1), "Sprites/House/Furniture/10010");
    // In the home's room the button is absent altogether, which is stricter than being hidden.
    for (const auto& slot : Slots().m_FurnitureObject) EXPECT_FALSE(slot->m_changeButton);
    EXPECT_FALSE(DecoUIManager::Instance());
    EXPECT_TRUE(room->GetComponent<HomeBackGround>()) << "the home's room is marked";
}

TEST_F(RoomEditorTest, TheEditorsRoomIsNotMarkedAsTheHomesBackground) {
    Open();
    EXPECT_FALSE(room->GetComponent<HomeBackGround>());
}

// The other restore, from the record in memory without its check: a Wall2 id of more than five
// digits keeps the room as it is, one of five digits or fewer gives every slot its default first.
TEST_F(RoomEditorTest, TheOtherRestoreKeepsALongWallIdsRoomAndGivesAShortOnesTheDefaults) {
    struct Case {
        std::int32_t wall;
        bool defaults;
    };
    // The three ids have six digits, five digits and one, so the middle case sits right on the
    // limit that still gives the defaults.
    for (const Case c : {Case{123456, false}, Case{10021, true}, Case{0, true}}) {
        SCOPED_TRACE(c.wall);
        Open(true);
        ASSERT_TRUE(Presets().m_isInitComplate);
        // A reference into the live record: the edits below change the record in memory only and
        // are not saved, which is what this restore has to work from.
        auto& furniture = *DecoPresetManager::Record()->decoData->furniturePresetData;
        furniture[FurnitureType::Wall2] = c.wall;
        furniture[FurnitureType::Bed2] = 10022;
        furniture[FurnitureType::Wall1] = 10002;  // a floor piece: the check would not keep it
        auto restore = Presets().HomeInitialized();
        EXPECT_FALSE(Presets().m_isInitComplate) << "the restore starts again";
        ASSERT_TRUE(FramesUntil([&] { return restore.IsCompleted(); }));
        // The record is fetched again after the restore, so the comparison does not rely on the
        // map edited above still being the one in use.
        const auto record = DecoPresetManager::Record();
        const auto defaults = DecoPresetManager::DefaultRecord();
        if (c.defaults) {
            EXPECT_EQ(*record->decoData->furniturePresetData, *defaults->decoData->furniturePresetData);
            EXPECT_TRUE(Shown());
        } else {
            // For the long id nothing may be corrected: the three edited values stay, even the
            // floor piece in the Wall1 slot.
            EXPECT_EQ(furniture.at(FurnitureType::Wall2), 123456);
            EXPECT_EQ(furniture.at(FurnitureType::Bed2), 10022);
            EXPECT_EQ(furniture.at(FurnitureType::Wall1), 10002);
            EXPECT_EQ(Picture(FurnitureType::Bed2), "Sprites/House/Furniture/10022");
            EXPECT_EQ(Slot(FurnitureType::Wall2)->FurnitureId(), 123456);
        }
        EXPECT_EQ(Presets().GetFurnitureData(FurnitureType::Bed2), c.defaults ? 10007 : 10022)
            << "the working copy is the record";
        Presets().InitializedComplete();
        EXPECT_TRUE(Presets().m_isInitComplate);
        host::Destroy(room->GameObjectRef());
        Frames(2);
        // The edited record is static and would outlive the room, so it is dropped here to let the
        // next case start from a fresh one.
        DecoPresetManager::ResetForTests();
    }
}

}  // namespace
}  // namespace Wamelo
