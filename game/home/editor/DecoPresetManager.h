// The room's decoration record: loaded from the device (or made from the default furniture),
// checked against the master data, restored into the room (furniture pictures, the tiles on
// furniture, then the accessories), compared with what the editor shows, written back when
// the player confirms and stored when the manager goes or the application quits. The record
// in memory is shared by every manager of the process; one manager lives in each room
// sub-scene. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "game/foundation/components/SingletonComponent.h"
#include "game/foundation/masterdata/FurnitureOnGridData.h"
#include "game/home/editor/FurnitureType.h"
#include "game/home/editor/HomeDecoData.h"
#include "host/engine/Ref.h"
#include "host/graphics/Sprite.h"
#include "host/tasks/Task.h"

namespace Wamelo {

class FurnitureManager;
class FurnitureObject;

// The editor's working copy: after a restore its map and list are the record's own objects.
class HomeDecoPresetData {
public:
    HomeDecoPresetData();
    std::shared_ptr<FurniturePresetMap> furniturePresetData;
    std::shared_ptr<MiniInteriorPresetList> miniInteriorPresetData;

    void LoadFurniture(std::shared_ptr<FurniturePresetMap> furniture) {
        furniturePresetData = std::move(furniture);
    }
    void LoadMiniInteriorData(std::shared_ptr<MiniInteriorPresetList> list) {
        miniInteriorPresetData = std::move(list);
    }
};

class DecoPresetManager : public SingletonComponent<DecoPresetManager> {
public:
    static constexpr int MAX_DATA_INDEX = 1;
    // Default furniture id per furniture type value 0 to 21; -1 for None and TV1.
    static constexpr std::array<std::int32_t, 22> kDefaultFurniture = {
        -1,    10000, 10001, 10002, 10003, 10004, 10005, 10006, 10007, 10008, 10009,
        10010, 10011, 10012, 10013, 10014, -1,    10015, 10016, 10017, 10018, 10019};

    host::Ref<FurnitureManager> m_furnitureMngr;
    HomeDecoPresetData m_presetData;
    // Accessories restored (or skipped) so far, and whether the restore is complete.
    std::int32_t m_initCreateCount = 0;
    bool m_isInitComplate = false;

    // The slots the record keeps: Wall2 to Carpet1 without TV1.
    static bool IsHandledSlot(FurnitureType type);
    static std::shared_ptr<HomeDecoData> DefaultRecord();
    // The record in memory; none before the first load of the process or after the device
    // was cleared.
    static std::shared_ptr<HomeDecoData> Record();
    // Loads the record when none is in memory and checks it; a missing or failing record is
    // replaced by the default one.
    static void HomeDecoDataInit();
    // Stores the record in memory on the device.
    static void HomeDecoDataSave();

    // Loads or makes the record and restores the room from it. The accessories' creations run
    // on afterwards; InitializedComplete tells when they are all in.
    host::Task<void> DecoModeInitialized();
    void InitializedComplete();

    std::int32_t GetFurnitureData(FurnitureType type) const;
    void TargetFurniturePresetSave(FurnitureType type, std::int32_t id);
    std::int32_t TargetFurniturePresetLoad(FurnitureType type) const;
    std::optional<FurnitureOnGridData> GetFurnitureOnGridOffSet(FurnitureType type) const;
    // Shows piece `id` in `slot`: the id at once, the picture once it has loaded. A picture
    // that fails leaves the slot without one.
    host::Task<void> GetFurnitureSprite(FurnitureType type, std::int32_t id, host::Ref<FurnitureObject> slot);
    // The slot and its symmetric partner exchange their pieces through the replacement table.
    void SymmetryFurnitureChange(FurnitureType type);

    // Copies the editor's furniture and its live accessories into the record.
    void SaveFurnitureDataAll();
    void SaveMiniInteriorDataAll();
    // Whether the live accessories differ from the record's.
    bool DataDiffer() const;
    // Default furniture and no accessories.
    void ResetData(int index);

    // Another restore of the room from the record in memory, without its check. A stored Wall2
    // id of five digits or fewer marks a record of the old numbering: every slot first takes
    // its default piece. The accessories' creations run on afterwards, as in the restore.
    host::Task<void> HomeInitialized();
    // One layout only: never a new index.
    static int MiniInteriorGetNewIndex() { return -1; }
    // Stands one stored accessory showing `picture` in the room.
    host::Task<bool> MiniInteriorPresetCreate(MiniInteriorPresetData entry, host::SpritePtr picture);

    MiniInteriorPresetData TargetMiniInteriorPresetLoad(int position) const;
    void TargetMiniInteriorPresetDelete(int position);
    void TargetMiniInteriorIdDataDelete(std::int32_t id);

    void OnDisable() override;
    void OnApplicationQuit() override;

    static void ResetForTests();

private:
    // Furniture pictures, the tiles on furniture, then the accessories from the record.
    host::Task<void> RestoreRoom(std::shared_ptr<HomeDecoData> record);
    // None when the picture did not load.
    host::Task<host::SpritePtr> LoadAccessoryPicture(MiniInteriorPresetData entry);
    // Stands the entry in the room when it has a picture, and counts it either way.
    host::Task<void> RestoreAccessory(MiniInteriorPresetData entry, host::SpritePtr picture);
    host::Task<void> ReloadPair(FurnitureType first, std::int32_t firstId, FurnitureType second,
                                std::int32_t secondId);
    host::Ref<FurnitureObject> Slot(FurnitureType type) const;

    // Loads the record when none is in memory; none when nothing readable is stored.
    static std::shared_ptr<HomeDecoData> LoadRecord();
    static void CompleteRecord(HomeDecoData& record);

    static inline std::shared_ptr<HomeDecoData> homeDecoData;
    // Set by HomeInitialized's start; nothing reads it.
    static inline bool m_isNewImageCreate = false;
    // The store's clear count when the record in memory was taken.
    static inline std::uint64_t homeDecoDataClearCount = 0;
};

}  // namespace Wamelo
