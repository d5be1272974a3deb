// The game's one keyed store of what it keeps on the device between runs: flags, counters,
// settings, tokens, dates, thumbnails, small records and the cached master data, over the
// engine's preference store. A value is addressed by a SaveId; its key in the preference
// store is the member's name ("BOOL_TERMSOfSERVICE", spelled as declared).
//
// Ids below 0x8000 hold one typed preference each (bool, 32-bit integer, float, string, byte
// array). Ids from 0x8000 hold a record as MessagePack map bytes: wire records keyed by their
// wire names, local records keyed by their member names (a local record declares its table
// with each member's name as its key); a null record is stored as nil.
//
// The login token, the link token and the ID-service code are kept encrypted (AES-256-GCM
// under a key of its own, in a file beside the preference store readable by its owner only)
// and are flushed to the disk as soon as they are written or deleted.
//
// Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "game/api/model/records/MsgPack.h"

// clang-format off
#define WAMELO_SAVE_IDS(X)                                                          \
    X(BOOL_START, 0x1000) X(BOOL_TUTORIAL_CLEARED, 0x1001) X(BOOL_OPENING_MOVIE, 0x1002) \
    X(BOOL_TERMSOfSERVICE, 0x1003) X(BOOL_PUSH_NOTIFY, 0x1004)                        \
    X(BYTE_START, 0x1800)                                                           \
    X(INT_START, 0x2000) X(INT_TOBIMO_MOFURI_ANIM_NO, 0x2001)                        \
    X(INT_TOBIMO_MOFURI_ANIM_POS, 0x2002) X(INT_GHOST_ANIM_NO, 0x2003)               \
    X(INT_TITLE_ID, 0x2004) X(INT_LANGUAGE_CODE, 0x2005) X(INT_FORCE_NEWS, 0x2006)    \
    X(LONG_START, 0x3000)                                                           \
    X(FLOAT_START, 0x4000) X(FLOAT_VOLUME_BGM, 0x4001) X(FLOAT_VOLUME_SE, 0x4002)     \
    X(DOUBLE_START, 0x5000)                                                         \
    X(STR_START, 0x6000) X(STR_MASTER_DATA, 0x6001) X(STR_CATALOG_URL, 0x6002)        \
    X(STR_LOGIN_TOKEN, 0x6003) X(STR_LINK_TOKEN, 0x6004) X(STR_DROVIK_CODE, 0x6005)   \
    X(STR_TUTORIAL_DATE, 0x6006) X(STR_REVIEW_DATE, 0x6007) X(STR_PLAYER_ID, 0x6008)  \
    X(BYTE_ARY_START, 0x7000) X(BYTE_ARY_HOME_THUMBNAIL_0, 0x7001)                   \
    X(BYTE_ARY_HOME_THUMBNAIL_1, 0x7002) X(BYTE_ARY_HOME_THUMBNAIL_2, 0x7003)        \
    X(BYTE_ARY_HOME_THUMBNAIL_3, 0x7004) X(BYTE_ARY_HOME_THUMBNAIL_4, 0x7005)        \
    X(BYTE_ARY_HOME_THUMBNAIL_5, 0x7006) X(BYTE_ARY_HOME_THUMBNAIL_6, 0x7007)        \
    X(BYTE_ARY_HOME_THUMBNAIL_7, 0x7008) X(BYTE_ARY_HOME_THUMBNAIL_8, 0x7009)        \
    X(BYTE_ARY_HOME_THUMBNAIL_9, 0x700A) X(BYTE_ARY_HOME_THUMBNAIL_10, 0x700B)       \
    X(BYTE_ARY_HOME_THUMBNAIL_END, 0x700C)                                          \
    X(CLS_START, 0x8000) X(CLS_MASTER_DATA, 0x8001) X(CLS_HOME_DECO_DATA, 0x8002)     \
    X(CLS_HOME_MINI_ANIMAL_DATA, 0x8003) X(CLS_ALBUM_PHOTO_DATA, 0x8004)             \
    X(CLS_COMMERCIAL_DATA, 0x8005) X(CLS_HOME_POPUP_DATA, 0x8006)                    \
    X(CLS_DEBUG_TITLE_SETTING, 0x8007) X(CLS_TRAVEL_DEPART_ITEM_DATA, 0x8008)        \
    X(MAP_START, 0x9000) X(MAP_MASTER_DATA, 0x9001)                                  \
    X(OTHER_START, 0xF000) X(OTHER_DATETIME, 0xF001) X(OTHER_DEBUG, 0xF002)           \
    X(OTHER_DEBUG2, 0xF003)
// clang-format on

namespace Wamelo {

class SaveDataManager {
public:
#define WAMELO_SAVE_ID_ENUM(name, value) name = value,
    enum class SaveId : std::int32_t { WAMELO_SAVE_IDS(WAMELO_SAVE_ID_ENUM) };
#undef WAMELO_SAVE_ID_ENUM

    using Bytes = std::vector<std::uint8_t>;

    SaveDataManager() = delete;

    // The key of an id: the member's name, or its number as text for a value no member has.
    static std::string KeyOf(SaveId saveid);
    static bool IsRecordId(SaveId saveid) { return static_cast<std::int32_t>(saveid) >= 0x8000; }

    // T below 0x8000: bool, std::int32_t, float, std::string, std::optional<std::string>, Bytes,
    // std::optional<Bytes>. T from 0x8000: std::shared_ptr<R> for a record R (null allowed).
    // An id outside the range its T is kept in throws Pallex::NotSupportedException.
    template <class T>
    static void Save(SaveId saveid, const T& savedata);

    // The stored value, or defaultvalue when the key is absent. A string or byte array that
    // comes out null is logged ("Load: <key> = data is null"). Bytes under a record id that
    // do not make a T throw Records::ReadException and stay stored.
    template <class T>
    static T Load(SaveId saveid, T defaultvalue);

    static void SaveString(SaveId saveid, const std::optional<std::string>& savedata);
    // None when the key is absent; logs nothing.
    static std::optional<std::string> LoadString(SaveId saveid);

    static bool Exists(SaveId saveid);
    static void Delete(SaveId saveid);
    template <class T>
    static void Delete(SaveId saveid) {
        Delete(saveid);
    }
    // Every key of the preference store, also those no SaveId names.
    static void DeleteAll();
    // How many times DeleteAll has run in this process: a holder of data read from the store
    // compares it to know whether the device was cleared since.
    static std::uint64_t DeleteAllCount();

    // A record under a record id whose bytes its owner writes and reads itself (a record
    // shape the record engine has no form for). Other ids throw Pallex::NotSupportedException.
    static void SaveRecordBytes(SaveId saveid, std::span<const std::uint8_t> bytes);
    static std::optional<Bytes> LoadRecordBytes(SaveId saveid);

    // The persistent data path followed by "/save", and that folder followed by "/" and key.
    static std::string GetSaveDir();
    static std::string GetPath(const std::string& key);
    // True when it made the folder, false when it was there already.
    static bool CreateSaveDir();

    // The file holding the key of the encrypted values, beside the preference store.
    static std::string SecretKeyFilePath();
    static constexpr const char* SecretKeyFileName = "preferences.key";

    // Forgets the key read from the key file, as a new process would.
    static void ResetForTests();

private:
    template <class T>
    struct IsRecordPtr : std::false_type {};
    template <class R>
        struct IsRecordPtr<std::shared_ptr<R>> : std::bool_constant < requires {
        R::WireInfo();
    } > {};

    [[noreturn]] static void WrongRange(SaveId saveid, std::string_view kind);
    static void WarnNull(SaveId saveid);

    static void SaveBool(SaveId saveid, bool value);
    static void SaveInt(SaveId saveid, std::int32_t value);
    static void SaveFloat(SaveId saveid, float value);
    static void SaveBytes(SaveId saveid, std::span<const std::uint8_t> value);
    static std::optional<bool> LoadBool(SaveId saveid);
    static std::optional<std::int32_t> LoadInt(SaveId saveid);
    static std::optional<float> LoadFloat(SaveId saveid);
    static std::optional<Bytes> LoadBytes(SaveId saveid);
};

template <class T>
void SaveDataManager::Save(SaveId saveid, const T& savedata) {
    if constexpr (IsRecordPtr<T>::value) {
        if (!IsRecordId(saveid)) WrongRange(saveid, "a record");
        static constexpr std::uint8_t kNil[] = {0xc0};
        if (!savedata)
            SaveBytes(saveid, kNil);
        else
            SaveBytes(saveid, ToMsgPack(*savedata));
    } else {
        if (IsRecordId(saveid)) WrongRange(saveid, "a plain value");
        if constexpr (std::is_same_v<T, bool>) {
            SaveBool(saveid, savedata);
        } else if constexpr (std::is_same_v<T, std::int32_t>) {
            SaveInt(saveid, savedata);
        } else if constexpr (std::is_same_v<T, float>) {
            SaveFloat(saveid, savedata);
        } else if constexpr (std::is_same_v<T, std::string> ||
                             std::is_same_v<T, std::optional<std::string>>) {
            SaveString(saveid, savedata);
        } else if constexpr (std::is_same_v<T, Bytes>) {
            SaveBytes(saveid, savedata);
        } else if constexpr (std::is_same_v<T, std::optional<Bytes>>) {
            SaveBytes(saveid,
                      savedata ? std::span<const std::uint8_t>(*savedata) : std::span<const std::uint8_t>());
        } else {
            static_assert(!sizeof(T*), "the save store keeps no value of this type");
        }
    }
}

template <class T>
T SaveDataManager::Load(SaveId saveid, T defaultvalue) {
    if constexpr (IsRecordPtr<T>::value) {
        if (!IsRecordId(saveid)) WrongRange(saveid, "a record");
        std::optional<Bytes> bytes = LoadBytes(saveid);
        if (!bytes) return defaultvalue;
        if (bytes->size() == 1 && (*bytes)[0] == 0xc0) return nullptr;
        using R = typename T::element_type;
        return std::make_shared<R>(FromMsgPack<R>(*bytes));
    } else {
        if (IsRecordId(saveid)) WrongRange(saveid, "a plain value");
        if constexpr (std::is_same_v<T, bool>) {
            return LoadBool(saveid).value_or(defaultvalue);
        } else if constexpr (std::is_same_v<T, std::int32_t>) {
            return LoadInt(saveid).value_or(defaultvalue);
        } else if constexpr (std::is_same_v<T, float>) {
            return LoadFloat(saveid).value_or(defaultvalue);
        } else if constexpr (std::is_same_v<T, std::string>) {
            return LoadString(saveid).value_or(std::move(defaultvalue));
        } else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
            std::optional<std::string> value = LoadString(saveid);
            if (!value) value = std::move(defaultvalue);
            if (!value) WarnNull(saveid);
            return value;
        } else if constexpr (std::is_same_v<T, Bytes>) {
            return LoadBytes(saveid).value_or(std::move(defaultvalue));
        } else if constexpr (std::is_same_v<T, std::optional<Bytes>>) {
            std::optional<Bytes> value = LoadBytes(saveid);
            if (!value) value = std::move(defaultvalue);
            if (!value) WarnNull(saveid);
            return value;
        } else {
            static_assert(!sizeof(T*), "the save store keeps no value of this type");
        }
    }
}

}  // namespace Wamelo
