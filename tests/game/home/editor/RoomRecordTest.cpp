// The room's decoration record: its stored form, the default room, the check against the
// master data, the shared working copy, the comparison with the live accessories, the swaps
// of symmetric pieces and the reset.
#include <gtest/gtest.h>

#include <msgpack.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "devserver/sample/SampleMasterData.h"
#include "game/foundation/save/SaveDataManager.h"
#include "game/home/editor/DecoPresetManager.h"
#include "game/home/editor/HomeDecoData.h"
#include "host/prefs/Preferences.h"
#include "tests/game/home/editor/EditorFixture.h"

namespace Wamelo {
namespace {

using SaveId = SaveDataManager::SaveId;

// The keys of a map, in order, and the map under `key`.
std::vector<std::string> Keys(const msgpack::object& map) {
    // Expects a map whose keys are strings; the type is not checked first. The keys come in the
    // order they were packed, which lets a test pin the member order as well as the names.
    std::vector<std::string> keys;
    for (std::uint32_t i = 0; i < map.via.map.size; ++i)
        keys.push_back(map.via.map.ptr[i].key.as<std::string>());
    return keys;
}
// Returns a reference into the unpacked data, so the handle that owns that data must outlive it. A
// missing key throws, which fails the test at that point instead of yielding an empty value.
const msgpack::object& Member(const msgpack::object& map, const std::string& key) {
    for (std::uint32_t i = 0; i < map.via.map.size; ++i)
        if (map.via.map.ptr[i].key.as<std::string>() == key) return map.via.map.ptr[i].val;
    throw std::out_of_range(key);
}

// The tests look at one room from three places: the saved bytes, the static record of
// DecoPresetManager, and the working copy in presets. Store and Stored touch only the saved bytes,
// while Load brings them into memory and ties the working copy to the record.
class RoomRecordTest : public testing::EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        host::Preferences::ResetForTests();
        SaveDataManager::ResetForTests();
        // Drops the record in memory. HomeDecoDataInit keeps a record it already has, so without
        // this a test could go on with the room of the one before.
        DecoPresetManager::ResetForTests();
        // Needed before a record is loaded, because the furniture in it is checked against the
        // master data.
        WameloMasterData::Init(
            std::make_shared<OpenApi::Model::MasterData>(devserver::sample::BuildMasterData(1)));
        presets = host::GameObject::Create("Presets")->AddComponent<DecoPresetManager>();
    }
    void TearDown() override {
        // The record goes before the rest is torn down: a manager stores the record as it is
        // destroyed, and with none in memory there is nothing to write.
        DecoPresetManager::ResetForTests();
        host::Preferences::ResetForTests();
        SaveDataManager::ResetForTests();
        EditorTest::TearDown();
    }
    static void Store(const HomeDecoData& record) {
        SaveDataManager::SaveRecordBytes(SaveId::CLS_HOME_DECO_DATA, record.Encode());
    }
    // Something must be in the save slot when this is called, since the loaded bytes are
    // dereferenced at once.
    static HomeDecoData Stored() {
        return HomeDecoData::Decode(*SaveDataManager::LoadRecordBytes(SaveId::CLS_HOME_DECO_DATA));
    }
    static HomeDecoData RecordWith(std::map<FurnitureType, std::int32_t> changes,
                                   MiniInteriorPresetList entries = {}) {
        // The edits below go through the record's pointers, so this relies on DefaultRecord
        // building a new record at each call; a shared one would change the default room that the
        // tests compare with.
        HomeDecoData record = *DecoPresetManager::DefaultRecord();
        for (const auto& [type, id] : changes) {
            // A negative id removes the slot's entry: {Table1, -1} leaves 19 of the default 20
            // slots.
            if (id < 0)
                record.decoData->furniturePresetData->erase(type);
            else
                (*record.decoData->furniturePresetData)[type] = id;
        }
        *record.decoData->miniInteriorData = std::move(entries);
        return record;
    }
    // Points the manager's working copy at the record, as the restore does.
    void Load() {
        DecoPresetManager::HomeDecoDataInit();
        const auto record = DecoPresetManager::Record();
        // The working copy receives the record's own pointers and not copies of the contents, so a
        // change made through either is seen in both.
        presets->m_presetData.LoadFurniture(record->decoData->furniturePresetData);
        presets->m_presetData.LoadMiniInteriorData(record->decoData->miniInteriorData);
    }
    static std::vector<std::string> Warnings() { return host::Log::Capture(host::LogLevel::Warning); }

    host::Ref<DecoPresetManager> presets;
};

TEST_F(RoomRecordTest, TheDefaultRoomHoldsTwentySlotsWithoutTheTvAndTheRoof) {
    const auto record = DecoPresetManager::DefaultRecord();
    const auto& furniture = *record->decoData->furniturePresetData;
    EXPECT_EQ(furniture.size(), 20u);
    EXPECT_FALSE(furniture.count(FurnitureType::TV1));
    EXPECT_FALSE(furniture.count(FurnitureType::Roof));
    EXPECT_FALSE(furniture.count(FurnitureType::None));
    // A sample of the twenty slots, with Wall2 and Carpet1, the first and the last in slot order,
    // among them.
    const std::map<FurnitureType, std::int32_t> expected = {
        {FurnitureType::Wall2, 10000},     {FurnitureType::Carpet2, 10009},  {FurnitureType::Wall1, 10010},
        {FurnitureType::BigShelf1, 10014}, {FurnitureType::TVStand1, 10015}, {FurnitureType::Carpet1, 10019}};
    for (const auto& [type, id] : expected) EXPECT_EQ(furniture.at(type), id) << static_cast<int>(type);
    EXPECT_TRUE(record->decoData->miniInteriorData->empty());
}

TEST_F(RoomRecordTest, TheStoredMapIsKeyedByMemberAndSlotNames) {
    // An entry reads dataIndex, gridIndex, isReverse, interiorType: here 0, tile 276, mirrored,
    // accessory 3. The values that are not defaults make a member lost on the way visible.
    const HomeDecoData record = RecordWith({}, {{0, 276, true, 3}});
    const auto bytes = record.Encode();
    const auto handle = msgpack::unpack(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // The object points into memory owned by handle, which therefore stays a named variable for
    // the whole test.
    const msgpack::object& root = handle.get();
    // The key lists are compared whole, so a member that is renamed, added or moved in the stored
    // form fails here.
    EXPECT_EQ(Keys(root), (std::vector<std::string>{"decoData"}));
    const auto& deco = Member(root, "decoData");
    EXPECT_EQ(Keys(deco), (std::vector<std::string>{"miniInteriorData", "furniturePresetData"}));
    const auto& entry = Member(deco, "miniInteriorData").via.array.ptr[0];
    EXPECT_EQ(Keys(entry), (std::vector<std::string>{"dataIndex", "gridIndex", "isReverse", "interiorType"}));
    EXPECT_EQ(Member(entry, "gridIndex").as<int>(), 276);
    EXPECT_TRUE(Member(entry, "isReverse").as<bool>());
    const auto& furniture = Member(deco, "furniturePresetData");
    const auto names = Keys(furniture);
    ASSERT_EQ(names.size(), 20u);
    EXPECT_EQ(names.front(), "Wall2");
    EXPECT_EQ(names.back(), "Carpet1");
    EXPECT_EQ(Member(furniture, "Bed2").as<int>(), 10007);

    const HomeDecoData back = HomeDecoData::Decode(bytes);
    // Both sides are dereferenced to compare contents; the pointers themselves differ after
    // decoding.
    EXPECT_EQ(*back.decoData->furniturePresetData, *record.decoData->furniturePresetData);
    EXPECT_EQ(*back.decoData->miniInteriorData, *record.decoData->miniInteriorData);
}

TEST_F(RoomRecordTest, UnreadableBytesAreRefused) {
    const std::vector<std::vector<std::uint8_t>> cases = {
        {0xc1},                                                      // no MessagePack at all
        {0x92, 0x01, 0x02},                                          // a list, not a map
        {0x81, 0xa8, 'd', 'e', 'c', 'o', 'D', 'a', 't', 'a', 0x05},  // decoData is a number
        {0x80, 0x00},                                                // data after the record
    };
    // The exception must be DecodeError itself. An error of the MessagePack library that passed
    // through unconverted would fail the check.
    for (const auto& bytes : cases) EXPECT_THROW(HomeDecoData::Decode(bytes), HomeDecoData::DecodeError);
}

TEST_F(RoomRecordTest, AnUnreadableRecordCountsAsNothingStored) {
    const std::vector<std::uint8_t> garbage = {0x92, 0x01, 0x02};
    SaveDataManager::SaveRecordBytes(SaveId::CLS_HOME_DECO_DATA, garbage);
    // The same bytes make Decode throw, but here the failure stays inside the manager: it logs one
    // error and goes on with the default room.
    DecoPresetManager::HomeDecoDataInit();
    EXPECT_EQ(*DecoPresetManager::Record()->decoData->furniturePresetData,
              *DecoPresetManager::DefaultRecord()->decoData->furniturePresetData);
    EXPECT_EQ(host::Log::Capture(host::LogLevel::Error).size(), 1u);
}

TEST_F(RoomRecordTest, AStoredRoomWhoseFurnitureDoesNotFitBecomesTheDefaultRoomWhole) {
    // The changes are a map sorted by slot, so the order in which a case writes them has no
    // effect. The last case names Bed2 first, yet the warning is about Wall2.
    struct Case {
        const char* what;
        std::map<FurnitureType, std::int32_t> changes;  // -1: the slot has no entry
        const char* slot;                               // the slot the warning names
    };
    const MiniInteriorPresetList accessories = {{0, 276, false, 1}, {0, 600, true, 4}};
    for (const Case& c : {
             Case{"Wall1 holds a floor piece", {{FurnitureType::Wall1, 10002}}, "Wall1"},
             Case{"Bed2 holds an unknown id", {{FurnitureType::Bed2, 99999}}, "Bed2"},
             Case{"Table1 holds nothing", {{FurnitureType::Table1, -1}}, "Table1"},
             // Every slot is checked, the last one too, and a good earlier slot does not save the room.
             Case{"only Carpet1 is wrong",
                  {{FurnitureType::Wall2, 10021}, {FurnitureType::Carpet1, 10000}},
                  "Carpet1"},
             // The check stops at the first wrong slot in slot order.
             Case{"Wall2 and Bed2 are wrong",
                  {{FurnitureType::Bed2, 99999}, {FurnitureType::Wall2, 10010}},
                  "Wall2"},
         }) {
        SCOPED_TRACE(c.what);
        // Without dropping the record of the previous round, Load would keep it and never read the
        // one stored below.
        DecoPresetManager::ResetForTests();
        // Emptied for each round, so that the single warning counted further down belongs to this
        // case.
        host::Log::ClearCapture();
        Store(RecordWith(c.changes, accessories));
        Load();
        const auto record = DecoPresetManager::Record();
        EXPECT_EQ(*record->decoData->furniturePresetData,
                  *DecoPresetManager::DefaultRecord()->decoData->furniturePresetData);
        EXPECT_TRUE(record->decoData->miniInteriorData->empty()) << "the accessories go with the furniture";
        // Compares pointers: after the fallback the working copy must refer to the new record's
        // map, not to the rejected one.
        EXPECT_EQ(presets->m_presetData.furniturePresetData, record->decoData->furniturePresetData);
        const auto warnings = Warnings();
        ASSERT_EQ(warnings.size(), 1u);
        // The colon closes the slot name, so a longer name that merely starts the same way does
        // not match.
        EXPECT_NE(warnings[0].find(std::string("slot ") + c.slot + ":"), std::string::npos) << warnings[0];
    }
}

TEST_F(RoomRecordTest, AStoredRoomThatFitsStaysAsItIsAndTheDefaultRoomIsStoredAsTheManagerGoes) {
    const MiniInteriorPresetList accessories = {{0, 276, false, 1}, {0, 600, true, 4}};
    Store(RecordWith({{FurnitureType::Wall2, 10021}, {FurnitureType::Wall1, 10020}}, accessories));
    DecoPresetManager::HomeDecoDataInit();
    EXPECT_EQ(DecoPresetManager::Record()->decoData->furniturePresetData->at(FurnitureType::Wall2), 10021);
    EXPECT_EQ(*DecoPresetManager::Record()->decoData->miniInteriorData, accessories);
    EXPECT_TRUE(Warnings().empty());

    // A later check of the record in memory drops it as well once a slot no longer fits.
    (*DecoPresetManager::Record()->decoData->furniturePresetData)[FurnitureType::Wall1] = 10002;
    // The record is already in memory and is not read again, but its furniture is still checked.
    // Wall1 now holds 10002, a floor piece, so the whole room falls back to the default.
    Load();
    host::Destroy(presets->GameObjectRef());
    // Destroy takes effect as the frame runs, and the manager stores its record only then. Reading
    // the slot before this would still give the room stored at the top.
    Frames(1);
    const HomeDecoData stored = Stored();
    EXPECT_EQ(*stored.decoData->furniturePresetData,
              *DecoPresetManager::DefaultRecord()->decoData->furniturePresetData);
    EXPECT_TRUE(stored.decoData->miniInteriorData->empty());
}

TEST_F(RoomRecordTest, TheRecordIsLoadedOnceAndStoredAsItStands) {
    Store(RecordWith({{FurnitureType::Wall1, 10020}}, {{0, 276, false, 1}}));
    Load();
    presets->TargetFurniturePresetSave(FurnitureType::Bed2, 10022);
    // The working copy is the record: the change is in the record at once.
    EXPECT_EQ(DecoPresetManager::Record()->decoData->furniturePresetData->at(FurnitureType::Bed2), 10022);
    // A later load keeps the record in memory, not the stored one.
    DecoPresetManager::HomeDecoDataInit();
    // The stored record still has the default 10007 for Bed2, so 10022 shows that the second load
    // did not read it again.
    EXPECT_EQ(presets->TargetFurniturePresetLoad(FurnitureType::Bed2), 10022);
    host::Destroy(presets->GameObjectRef());
    Frames(1);
    const HomeDecoData stored = Stored();
    EXPECT_EQ(stored.decoData->furniturePresetData->at(FurnitureType::Bed2), 10022)
        << "stored as the manager goes";
    EXPECT_EQ(stored.decoData->furniturePresetData->at(FurnitureType::Wall1), 10020);
    EXPECT_EQ(stored.decoData->miniInteriorData->size(), 1u);
}

TEST_F(RoomRecordTest, ACleanedDeviceNeverGetsTheOldRoomBack) {
    Store(RecordWith({{FurnitureType::Wall1, 10020}}, {{0, 276, false, 1}}));
    Load();
    // Deleting the saves also drops the record in memory, as the next check shows. Otherwise the
    // later save would bring the deleted room back.
    SaveDataManager::DeleteAll();
    EXPECT_FALSE(DecoPresetManager::Record());
    DecoPresetManager::HomeDecoDataSave();
    EXPECT_FALSE(SaveDataManager::Exists(SaveId::CLS_HOME_DECO_DATA))
        << "the dropped room is not written back";
    DecoPresetManager::HomeDecoDataInit();
    // With nothing stored and nothing in memory the default applies: Wall1 is 10010 again and not
    // the 10020 of the deleted room.
    EXPECT_EQ(DecoPresetManager::Record()->decoData->furniturePresetData->at(FurnitureType::Wall1), 10010);
    EXPECT_TRUE(DecoPresetManager::Record()->decoData->miniInteriorData->empty());
}

TEST_F(RoomRecordTest, TheLiveAccessoriesDifferFromTheRecord) {
    // The order differs from a stored entry: {600, 4, true} here matches the stored {0, 600, true,
    // 4}.
    struct Live {
        int grid;
        int id;
        bool mirrored;
    };
    struct Case {
        const char* what;
        MiniInteriorPresetList stored;
        std::vector<Live> live;
        bool differ;
    };
    const std::vector<Case> cases = {
        {"the same, in another order",
         {{0, 276, false, 1}, {0, 600, true, 4}},
         {{600, 4, true}, {276, 1, false}},
         false},
        {"nothing anywhere", {}, {}, false},
        {"one moved", {{0, 276, false, 1}}, {{277, 1, false}}, true},
        {"one mirrored", {{0, 276, false, 1}}, {{276, 1, true}}, true},
        {"one more placed", {{0, 276, false, 1}}, {{276, 1, false}, {300, 2, false}}, true},
        {"two alike stored, one live", {{0, 276, false, 1}, {0, 276, false, 1}}, {{276, 1, false}}, true},
    };
    for (const auto& c : cases) {
        // The list of live accessories is static and would otherwise carry the pieces of one case
        // into the next.
        MiniInteriorManager::ResetList();
        Store(RecordWith({}, c.stored));
        DecoPresetManager::ResetForTests();
        Load();
        for (const auto& l : c.live) {
            auto a = MakeAccessory(GridType::Floor, 1, 1, l.id);
            // Tile and mirroring are set directly, without placing the piece through the grid,
            // because the comparison needs only these and the id.
            a->gridIndexId = l.grid;
            a->SetReverse(l.mirrored);
        }
        // Order does not count but number does: two equal stored entries against one live piece
        // differ, although each side's pieces can be found on the other.
        EXPECT_EQ(presets->DataDiffer(), c.differ) << c.what;
    }
}

TEST_F(RoomRecordTest, SavingCopiesTheLiveAccessoriesInListOrder) {
    Store(RecordWith({}, {{0, 100, false, 2}}));
    Load();
    auto first = MakeAccessory(GridType::Floor, 1, 1, 3);
    first->gridIndexId = 276;
    auto second = MakeAccessory(GridType::Wall, 1, 1, 4);
    second->gridIndexId = 600;
    second->SetReverse(true);
    // The stored piece on tile 100 has no live counterpart, and the two live pieces are not stored
    // yet.
    EXPECT_TRUE(presets->DataDiffer());
    presets->SaveFurnitureDataAll();
    presets->SaveMiniInteriorDataAll();
    // The list is replaced whole, not merged: the entry for tile 100 is gone, and both new entries
    // carry dataIndex 0.
    EXPECT_EQ(*DecoPresetManager::Record()->decoData->miniInteriorData,
              (MiniInteriorPresetList{{0, 276, false, 3}, {0, 600, true, 4}}));
    EXPECT_FALSE(presets->DataDiffer());
}

TEST_F(RoomRecordTest, SymmetricPiecesSwapThroughTheReplacementsFromAlternatingSides) {
    Load();
    presets->TargetFurniturePresetSave(FurnitureType::Wall1, 10020);
    // Both new ids come from the pieces as they were before the swap. Wall2's 10000 gives Wall1
    // its 10010, and Wall1's 10020 gives Wall2 its 10021. Were Wall2 worked out from Wall1's new
    // 10010, it would get 10000.
    presets->SymmetryFurnitureChange(FurnitureType::Wall1);
    EXPECT_EQ(presets->GetFurnitureData(FurnitureType::Wall1), 10010) << "the counterpart of Wall2's piece";
    EXPECT_EQ(presets->GetFurnitureData(FurnitureType::Wall2), 10021)
        << "the counterpart of Wall1's former piece";
    // Swapping from the other side leads back: 10021 gives Wall1 its 10020, and 10010 gives Wall2
    // its 10000.
    presets->SymmetryFurnitureChange(FurnitureType::Wall2);
    EXPECT_EQ(presets->GetFurnitureData(FurnitureType::Wall1), 10020);
    EXPECT_EQ(presets->GetFurnitureData(FurnitureType::Wall2), 10000);
    EXPECT_EQ(presets->TargetFurniturePresetLoad(FurnitureType::Wall2), 10000) << "the record holds the swap";
}

TEST_F(RoomRecordTest, ASwapLackingAReplacementChangesNothing) {
    Load();
    // Window2 has no partner; the floors' pieces here have no replacement row.
    presets->SymmetryFurnitureChange(FurnitureType::Window2);
    presets->TargetFurniturePresetSave(FurnitureType::Floor1, 10012);
    presets->TargetFurniturePresetSave(FurnitureType::Floor2, 10019);
    presets->SymmetryFurnitureChange(FurnitureType::Floor1);
    EXPECT_EQ(presets->GetFurnitureData(FurnitureType::Floor1), 10012);
    EXPECT_EQ(presets->GetFurnitureData(FurnitureType::Floor2), 10019);
    const auto warnings = Warnings();
    // Two calls are refused but only one warns. The warning names 10019, the piece put on Floor2,
    // so the call for Window2 passes silently.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("10019"), std::string::npos);
}

TEST_F(RoomRecordTest, AResetGivesTheDefaultFurnitureAndNoAccessories) {
    Store(RecordWith({{FurnitureType::Wall1, 10020}}, {{0, 276, false, 1}, {0, 277, false, 2}}));
    Load();
    presets->ResetData(0);
    const auto record = DecoPresetManager::Record();
    EXPECT_EQ(*record->decoData->furniturePresetData,
              *DecoPresetManager::DefaultRecord()->decoData->furniturePresetData);
    EXPECT_TRUE(record->decoData->miniInteriorData->empty());
    // The pointers must be equal, so that accessories saved after the reset still reach the
    // record.
    EXPECT_EQ(presets->m_presetData.miniInteriorPresetData, record->decoData->miniInteriorData);
}

TEST_F(RoomRecordTest, EntriesAreLookedUpAndRemovedByPositionAndId) {
    Store(RecordWith({}, {{0, 276, false, 1}, {0, 277, false, 2}, {0, 278, false, 1}}));
    Load();
    EXPECT_EQ(presets->TargetMiniInteriorPresetLoad(1).gridIndex, 277);
    // Positions count from 0, so 3 lies just past the three entries. The answer is an entry with
    // dataIndex -1, not an exception.
    EXPECT_EQ(presets->TargetMiniInteriorPresetLoad(3).dataIndex, -1);
    // Two entries have id 1, on tiles 276 and 278, and only the first of them goes. The id 9 is
    // not in the list, and removing it changes nothing.
    presets->TargetMiniInteriorIdDataDelete(1);
    presets->TargetMiniInteriorIdDataDelete(9);
    EXPECT_EQ(*DecoPresetManager::Record()->decoData->miniInteriorData,
              (MiniInteriorPresetList{{0, 277, false, 2}, {0, 278, false, 1}}));
    // Position 1 is now the entry on tile 278, because the earlier removal moved the rest up.
    // Position 5 is past the end and is ignored.
    presets->TargetMiniInteriorPresetDelete(1);
    presets->TargetMiniInteriorPresetDelete(5);
    EXPECT_EQ(*DecoPresetManager::Record()->decoData->miniInteriorData,
              (MiniInteriorPresetList{{0, 277, false, 2}}));
}

}  // namespace
}  // namespace Wamelo
