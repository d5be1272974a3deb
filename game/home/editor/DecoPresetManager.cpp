/*
 * Loads, checks, shows and saves the player's room: one piece of furniture per slot and a list of
 * accessories. The record in homeDecoData is what gets written to the save data, while
 * m_presetData is the working view that the slots are drawn from, so a furniture change goes to
 * both. DecoModeInitialized and HomeInitialized both end in RestoreRoom, which loads the
 * furniture, sets the grid and then restores the accessories. InitializedComplete compares the
 * count of handled accessories with the record. SaveMiniInteriorDataAll brings live accessories
 * into the record and has to run before HomeDecoDataSave to have them stored.
 */
#include "game/home/editor/DecoPresetManager.h"

#include <algorithm>
#include <exception>
#include <string>

#include "game/app/scenes/TextureExtensions.h"
#include "game/foundation/assets/ResourceLoader.h"
#include "game/foundation/masterdata/WameloMasterData.h"
#include "game/foundation/save/SaveDataManager.h"
#include "game/home/editor/FurnitureManager.h"
#include "game/home/editor/MiniInteriorManager.h"
#include "host/assets/Addressables.h"
#include "host/engine/Log.h"
#include "host/tasks/Awaitables.h"

namespace Wamelo {

namespace {

constexpr const char* kFurnitureAddress = "Sprites/House/Furniture/";

std::string SlotName(FurnitureType type) {
    const auto name = FurnitureTypeName(type);
    return name ? std::string(*name) : std::to_string(static_cast<int>(type));
}

// Why a slot's stored piece cannot stand in it; empty when it can.
std::string WrongPiece(const FurniturePresetMap& furniture, FurnitureType type) {
    const auto it = furniture.find(type);
    if (it == furniture.end()) return "no piece stored";
    const auto rows = WameloMasterData::Furniture();
    for (const auto& row : *rows) {
        if (!row || row->Id() != it->second) continue;
        // The category id doubles as the slot number, so a known piece still fails when it belongs
        // to another slot.
        if (row->CategoryId() == static_cast<std::int32_t>(type)) return {};
        return "piece " + std::to_string(it->second) + " is of category " + std::to_string(row->CategoryId());
    }
    return "piece " + std::to_string(it->second) + " is unknown";
}

}  // namespace

HomeDecoPresetData::HomeDecoPresetData()
    : furniturePresetData(std::make_shared<FurniturePresetMap>()),
      miniInteriorPresetData(std::make_shared<MiniInteriorPresetList>()) {
    for (int t = static_cast<int>(FurnitureType::Wall2); t <= static_cast<int>(FurnitureType::Roof); ++t)
        (*furniturePresetData)[static_cast<FurnitureType>(t)] = 0;
    miniInteriorPresetData->reserve(100);
}

bool DecoPresetManager::IsHandledSlot(FurnitureType type) {
    // The test relies on the enum order: Wall2 to Carpet1, both included, without TV1. The
    // furniture loops below use it, so loading, checking and resetting touch the same slots.
    const int t = static_cast<int>(type);
    return t >= static_cast<int>(FurnitureType::Wall2) && t <= static_cast<int>(FurnitureType::Carpet1) &&
           type != FurnitureType::TV1;
}

std::shared_ptr<HomeDecoData> DecoPresetManager::DefaultRecord() {
    auto record = std::make_shared<HomeDecoData>();
    for (int t = 1; t < static_cast<int>(kDefaultFurniture.size()); ++t) {
        const auto type = static_cast<FurnitureType>(t);
        if (IsHandledSlot(type)) (*record->decoData->furniturePresetData)[type] = kDefaultFurniture[t];
    }
    return record;
}

std::shared_ptr<HomeDecoData> DecoPresetManager::Record() {
    // A cleared device must never get the old room back.
    if (homeDecoData && homeDecoDataClearCount != SaveDataManager::DeleteAllCount()) homeDecoData.reset();
    return homeDecoData;
}

// Prefers the record in memory and otherwise decodes the saved bytes. Null means nothing is stored
// or it could not be read, and the caller then takes the default. A decoded record is returned
// without becoming the current one; HomeDecoDataInit does that after its check.
std::shared_ptr<HomeDecoData> DecoPresetManager::LoadRecord() {
    std::shared_ptr<HomeDecoData> record = Record();
    if (record) {
        CompleteRecord(*record);
        return record;
    }
    // Set before reading, so Record() ties whatever is kept next to the present clear count. If
    // the count later goes from 2 to 3, the kept record is dropped.
    homeDecoDataClearCount = SaveDataManager::DeleteAllCount();
    if (auto bytes = SaveDataManager::LoadRecordBytes(SaveDataManager::SaveId::CLS_HOME_DECO_DATA)) {
        try {
            record = std::make_shared<HomeDecoData>(HomeDecoData::Decode(*bytes));
        } catch (const HomeDecoData::DecodeError& e) {
            host::Log::Error(std::string("The stored room cannot be read; the default room is used: ") +
                             e.what());
        }
    }
    if (record) CompleteRecord(*record);
    return record;
}

// Fills null parts with empty ones, since the methods here follow decoData and its two pointers
// without testing them.
void DecoPresetManager::CompleteRecord(HomeDecoData& record) {
    if (!record.decoData) record.decoData = std::make_shared<DecoData>();
    auto& deco = *record.decoData;
    if (!deco.furniturePresetData) deco.furniturePresetData = std::make_shared<FurniturePresetMap>();
    if (!deco.miniInteriorData) deco.miniInteriorData = std::make_shared<MiniInteriorPresetList>();
}

// Always leaves a record in homeDecoData: the stored one if each handled slot holds a known piece
// of the right category, else the default. The first misfit decides and is logged.
void DecoPresetManager::HomeDecoDataInit() {
    std::shared_ptr<HomeDecoData> record = LoadRecord();
    if (!record) {
        homeDecoData = DefaultRecord();
        return;
    }
    // Accessories may stand on the tiles on top of the furniture, so a room whose furniture does
    // not fit the master data is dropped whole, its accessories with it.
    const auto& furniture = *record->decoData->furniturePresetData;
    for (int t = 1; t < static_cast<int>(kDefaultFurniture.size()); ++t) {
        const auto type = static_cast<FurnitureType>(t);
        if (!IsHandledSlot(type)) continue;
        const std::string wrong = WrongPiece(furniture, type);
        if (wrong.empty()) continue;
        host::Log::Warning("The stored room does not fit the master furniture (slot " + SlotName(type) +
                           ": " + wrong + "); the default room is used");
        homeDecoData = DefaultRecord();
        return;
    }
    homeDecoData = std::move(record);
}

void DecoPresetManager::HomeDecoDataSave() {
    // After the save data has been cleared Record() is null, so closing the room does not write
    // the old one back.
    const auto record = Record();
    if (!record) return;
    const auto bytes = record->Encode();
    SaveDataManager::SaveRecordBytes(SaveDataManager::SaveId::CLS_HOME_DECO_DATA, bytes);
}

host::Task<void> DecoPresetManager::DecoModeInitialized() {
    HomeDecoDataInit();
    m_isInitComplate = false;
    m_initCreateCount = 0;
    const auto record = homeDecoData;
    m_presetData.LoadFurniture(record->decoData->furniturePresetData);
    m_presetData.LoadMiniInteriorData(record->decoData->miniInteriorData);

    auto restore = RestoreRoom(record);
    co_await restore;
}

host::Task<void> DecoPresetManager::HomeInitialized() {
    m_isInitComplate = false;
    m_initCreateCount = 0;
    m_isNewImageCreate = false;
    auto record = LoadRecord();
    if (!record) {
        record = DefaultRecord();
        homeDecoData = record;
    }
    m_presetData.LoadFurniture(record->decoData->furniturePresetData);
    m_presetData.LoadMiniInteriorData(record->decoData->miniInteriorData);

    const std::int32_t wall = GetFurnitureData(FurnitureType::Wall2);
    // A Wall2 id of five digits or fewer puts the default piece into each handled slot: 12345
    // does, 123456 does not. A missing id reads as 0 and counts as one digit. The sign is left
    // out, and widening to 64 bits first keeps the negation of the smallest value from
    // overflowing.
    if (std::to_string(wall < 0 ? -static_cast<std::int64_t>(wall) : wall).size() <= 5) {
        for (int t = 1; t < static_cast<int>(kDefaultFurniture.size()); ++t) {
            const auto type = static_cast<FurnitureType>(t);
            if (IsHandledSlot(type)) TargetFurniturePresetSave(type, kDefaultFurniture[t]);
        }
    }
    auto restore = RestoreRoom(record);
    co_await restore;
}

host::Task<void> DecoPresetManager::RestoreRoom(std::shared_ptr<HomeDecoData> record) {
    // The component can be destroyed during a wait, so self is tested afterwards and the restore
    // ends there.
    const host::Ref<DecoPresetManager> self(this);
    const auto token = DestroyToken();
    for (int t = 1; t < static_cast<int>(kDefaultFurniture.size()); ++t) {
        const auto type = static_cast<FurnitureType>(t);
        if (!IsHandledSlot(type)) continue;
        auto slot = Slot(type);
        if (!slot) continue;
        auto load = GetFurnitureSprite(type, GetFurnitureData(type), slot);
        co_await load;
        if (!self) co_return;
    }
    // Runs once the slots have their pieces and before the first accessory is created, because
    // accessories may stand on the furniture's tiles.
    if (m_furnitureMngr) m_furnitureMngr->GridSetting();

    // The entries as they stand now, each picture loaded before the next one is asked for, so
    // that the accessories stand in the live list in the stored order (which decides the
    // order saved next and which of two on one tile is drawn on top). Each is restored or
    // skipped, and counted either way; its creation runs on while the next picture loads.
    const MiniInteriorPresetList entries = *record->decoData->miniInteriorData;
    for (const auto& entry : entries) {
        auto load = LoadAccessoryPicture(entry);
        host::SpritePtr picture = co_await load;
        if (!self || token.IsCancellationRequested()) co_return;
        host::Forget(RestoreAccessory(entry, std::move(picture)));
    }
}

host::Task<bool> DecoPresetManager::MiniInteriorPresetCreate(MiniInteriorPresetData entry,
                                                             host::SpritePtr picture) {
    return MiniInteriorManager::PresetCreate(std::move(entry), std::move(picture), DestroyToken());
}

// A failed load is logged and becomes null, so one missing picture does not end the loop in
// RestoreRoom.
host::Task<host::SpritePtr> DecoPresetManager::LoadAccessoryPicture(MiniInteriorPresetData entry) {
    try {
        auto load = ResourceLoader::LoadSpriteHouseAccessory(
            entry.interiorType, entry.isReverse, ResourceLoader::Section::Subscene_HomeDeco, DestroyToken());
        co_return co_await load;
    } catch (const std::exception& e) {
        host::Log::Warning("Accessory " + std::to_string(entry.interiorType) +
                           " has no picture: " + e.what());
    }
    co_return nullptr;
}

host::Task<void> DecoPresetManager::RestoreAccessory(MiniInteriorPresetData entry, host::SpritePtr picture) {
    const host::Ref<DecoPresetManager> self(this);
    const auto token = DestroyToken();
    if (!picture) {
        host::Log::Warning("Accessory " + std::to_string(entry.interiorType) + " at " +
                           std::to_string(entry.gridIndex) + " skipped: its picture did not load");
    } else {
        auto create = MiniInteriorManager::PresetCreate(entry, picture, token);
        co_await create;
    }
    // A skipped accessory counts too; otherwise the count would stay below the stored number and
    // InitializedComplete would not set its flag.
    if (self) ++self->m_initCreateCount;
}

void DecoPresetManager::InitializedComplete() {
    // With 3 stored accessories the flag stays as it is at 2 and is set at 3. Without a record 0
    // are expected, so it is set at once. The method never clears it.
    const auto record = Record();
    const std::size_t expected = record ? record->decoData->miniInteriorData->size() : 0;
    if (static_cast<std::size_t>(m_initCreateCount) >= expected) m_isInitComplate = true;
}

host::Ref<FurnitureObject> DecoPresetManager::Slot(FurnitureType type) const {
    return m_furnitureMngr ? m_furnitureMngr->GetFurniture(type) : host::Ref<FurnitureObject>();
}

std::int32_t DecoPresetManager::GetFurnitureData(FurnitureType type) const {
    const auto& map = *m_presetData.furniturePresetData;
    const auto it = map.find(type);
    return it == map.end() ? 0 : it->second;
}

void DecoPresetManager::TargetFurniturePresetSave(FurnitureType type, std::int32_t id) {
    // The record is what gets saved and m_presetData what gets drawn; writing just one would let
    // them drift apart. Without a record the change stays in the working view.
    if (const auto record = Record()) (*record->decoData->furniturePresetData)[type] = id;
    (*m_presetData.furniturePresetData)[type] = id;
}

// Unlike GetFurnitureData this reads the record, and gives 0 when there is no record or no entry.
std::int32_t DecoPresetManager::TargetFurniturePresetLoad(FurnitureType type) const {
    const auto record = Record();
    if (!record) return 0;
    const auto& map = *record->decoData->furniturePresetData;
    const auto it = map.find(type);
    return it == map.end() ? 0 : it->second;
}

std::optional<FurnitureOnGridData> DecoPresetManager::GetFurnitureOnGridOffSet(FurnitureType type) const {
    const auto table = WameloMasterData::FurnitureGridData();
    // Keyed by the piece standing in the slot, not by the slot, so the offset follows a change of
    // furniture.
    const auto it = table->find(GetFurnitureData(type));
    if (it == table->end()) return std::nullopt;
    return it->second;
}

host::Task<void> DecoPresetManager::GetFurnitureSprite(FurnitureType type, std::int32_t id,
                                                       host::Ref<FurnitureObject> slot) {
    if (!slot) co_return;
    // Marks the slot with the wanted piece before the wait. If 101 is requested and then 102, the
    // load of 101 finds 102 on its return and releases its own texture.
    slot->SetFurnitureId(id);
    const std::string address = kFurnitureAddress + std::to_string(id);
    host::TexturePtr texture;
    try {
        auto load = host::Addressables::LoadTextureAsync(address);
        texture = co_await load;
    } catch (const std::exception& e) {
        host::Log::Warning("Room slot " + SlotName(type) + " shows no picture: " + e.what());
    }
    if (!slot) {
        if (texture) host::Addressables::Release(texture);
        co_return;
    }
    // A later change of the slot has won meanwhile.
    if (slot->FurnitureId() != id) {
        if (texture) host::Addressables::Release(texture);
        co_return;
    }
    // After a failed load this runs with a null texture. From here on the slot holds the texture,
    // so this method does not release it.
    slot->SetTexture(texture);
    host::SpritePtr sprite = TextureExtensions::ToSprite(texture);
    if (sprite) sprite->SetName(address);
    slot->SetFurniture(std::move(sprite));
}

void DecoPresetManager::SymmetryFurnitureChange(FurnitureType type) {
    const auto partner = FurnitureManager::SymmetryOf(type);
    if (!partner) return;
    const std::int32_t slotId = GetFurnitureData(type);
    const std::int32_t partnerId = GetFurnitureData(*partner);
    const auto replace = WameloMasterData::FurnitureReplaceDic();
    // The exchange is crosswise: the slot takes the replacement of the partner's piece, and the
    // partner that of the slot's. With 11 here, 20 there and a table of 11 to 21 and 20 to 10, the
    // slot gets 10 and the partner 21.
    const auto toSlot = replace->find(partnerId);
    const auto toPartner = replace->find(slotId);
    // Both must be found before either is written, so a swap happens whole or not at all.
    if (toSlot == replace->end() || toPartner == replace->end()) {
        host::Log::Warning("No swap of " + SlotName(type) + " and " + SlotName(*partner) + ": piece " +
                           std::to_string(toSlot == replace->end() ? partnerId : slotId) +
                           " has no replacement");
        return;
    }
    TargetFurniturePresetSave(type, toSlot->second);
    TargetFurniturePresetSave(*partner, toPartner->second);
    host::Forget(ReloadPair(type, toSlot->second, *partner, toPartner->second));
}

host::Task<void> DecoPresetManager::ReloadPair(FurnitureType first, std::int32_t firstId,
                                               FurnitureType second, std::int32_t secondId) {
    const host::Ref<DecoPresetManager> self(this);
    auto one = GetFurnitureSprite(first, firstId, Slot(first));
    co_await one;
    if (!self) co_return;
    auto two = GetFurnitureSprite(second, secondId, Slot(second));
    co_await two;
}

void DecoPresetManager::SaveFurnitureDataAll() {
    const auto record = Record();
    // Shares the map instead of copying it, so later changes through either pointer show in both.
    if (record) record->decoData->furniturePresetData = m_presetData.furniturePresetData;
}

// Rebuilds the stored list from the live one in the same order, which decides the order of the
// next restore. Empty references are left out.
void DecoPresetManager::SaveMiniInteriorDataAll() {
    const auto record = Record();
    if (!record) return;
    auto& list = *record->decoData->miniInteriorData;
    list.clear();
    for (const auto& accessory : MiniInteriorManager::miniInteriorList) {
        if (!accessory) continue;
        list.push_back({0, accessory->gridIndexId, accessory->Reverse(), accessory->miniInteriorId});
    }
}

// Compares accessories alone, by tile, id and reverse flag, and ignores their order. Without a
// record any live accessory counts as a difference.
bool DecoPresetManager::DataDiffer() const {
    const auto record = Record();
    const MiniInteriorPresetList empty;
    const MiniInteriorPresetList& stored = record ? *record->decoData->miniInteriorData : empty;
    std::vector<const MiniInteriorController*> live;
    for (const auto& accessory : MiniInteriorManager::miniInteriorList)
        if (accessory) live.push_back(accessory.Get());
    // Needed because the loop below looks from the stored side: with 2 stored and 3 live it would
    // not notice the extra one.
    if (stored.size() != live.size()) return true;
    for (const auto& entry : stored) {
        const bool found = std::any_of(live.begin(), live.end(), [&](const MiniInteriorController* a) {
            return a->gridIndexId == entry.gridIndex && a->miniInteriorId == entry.interiorType &&
                   a->Reverse() == entry.isReverse;
        });
        if (!found) return true;
    }
    return false;
}

// Puts the default furniture and an empty accessory list into the record and the working view.
// This changes data in memory alone; nothing is redrawn or written to the save data here.
void DecoPresetManager::ResetData(int index) {
    (void)index;
    auto record = Record();
    if (!record) {
        record = DefaultRecord();
        homeDecoData = record;
        // Ties the new record to the present clear count, or the next Record() call could drop it.
        homeDecoDataClearCount = SaveDataManager::DeleteAllCount();
    }
    for (int t = 1; t < static_cast<int>(kDefaultFurniture.size()); ++t) {
        const auto type = static_cast<FurnitureType>(t);
        if (IsHandledSlot(type)) TargetFurniturePresetSave(type, kDefaultFurniture[t]);
    }
    record->decoData->miniInteriorData->clear();
    m_presetData.LoadMiniInteriorData(record->decoData->miniInteriorData);
}

MiniInteriorPresetData DecoPresetManager::TargetMiniInteriorPresetLoad(int position) const {
    const auto record = Record();
    if (record && position >= 0 && position < static_cast<int>(record->decoData->miniInteriorData->size()))
        return (*record->decoData->miniInteriorData)[static_cast<std::size_t>(position)];
    // A dataIndex of -1 marks a position without an entry.
    MiniInteriorPresetData none;
    none.dataIndex = -1;
    return none;
}

void DecoPresetManager::TargetMiniInteriorPresetDelete(int position) {
    const auto record = Record();
    if (!record) return;
    auto& list = *record->decoData->miniInteriorData;
    if (position >= 0 && position < static_cast<int>(list.size())) list.erase(list.begin() + position);
}

void DecoPresetManager::TargetMiniInteriorIdDataDelete(std::int32_t id) {
    const auto record = Record();
    if (!record) return;
    auto& list = *record->decoData->miniInteriorData;
    // Removes the first match only: ids 7, 9, 7 with 7 given leave 9, 7.
    const auto it =
        std::find_if(list.begin(), list.end(), [id](const auto& e) { return e.interiorType == id; });
    if (it != list.end()) list.erase(it);
}

void DecoPresetManager::OnDisable() { HomeDecoDataSave(); }

void DecoPresetManager::OnApplicationQuit() { HomeDecoDataSave(); }

void DecoPresetManager::ResetForTests() {
    homeDecoData.reset();
    homeDecoDataClearCount = 0;
}

}  // namespace Wamelo
