/*
 * Checks how SaveDataManager keeps game values in host::Preferences: plain values, records as
 * MessagePack, and three tokens in sealed form. The tests write through the manager and then look
 * from another side, at the raw stored bytes or at the files on disk. Many call Restart before
 * loading, so that a value has to come back from the store. The timestamp tests compare with bytes
 * written out by hand, because a writer and a reader that share a mistake would still agree with
 * each other. Log lines count as results too, and two tests end by requiring that none were
 * written.
 */
#include "game/foundation/save/SaveDataManager.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <msgpack.hpp>

#include "framework/core/Exceptions.h"
#include "game/api/model/Model.h"
#include "host/engine/Application.h"
#include "host/engine/Clock.h"
#include "host/prefs/Preferences.h"
#include "tests/game/support/GameFixture.h"

namespace save_test {

// A local record: its keys are its member names.
// clang-format off
WAMELO_RECORD(DepartItems, "DepartItems",
              (FeatureItem, "FeatureItem", Wamelo::Records::List<Wamelo::Records::Int>, AlwaysWritten),
              (BaggageItem, "BaggageItem", Wamelo::Records::Int, AlwaysWritten));

// A local record with date-times, as the home pop-up log keeps them.
WAMELO_RECORD(PopupLog, "PopupLog",
              (DayTime, "DayTime", Wamelo::Records::DateTime, AlwaysWritten),
              (Shown, "Shown", Wamelo::Records::List<Wamelo::Records::DateTime>, AlwaysWritten),
              (Count, "Count", Wamelo::Records::Int, AlwaysWritten));
// clang-format on

namespace {

namespace fs = std::filesystem;
using Wamelo::SaveDataManager;
using SaveId = SaveDataManager::SaveId;
using Bytes = SaveDataManager::Bytes;
namespace Model = Wamelo::OpenApi::Model;

// A file that does not exist gives an empty result and no error. The sealing test relies on this,
// because the side files it reads may be absent.
Bytes ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool Contains(const Bytes& haystack, const Bytes& needle) {
    // std::search returns the end of the haystack when nothing matches. An empty needle matches at
    // the start, so it counts as found in any haystack that is not empty.
    return std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end()) != haystack.end();
}

bool Contains(const Bytes& haystack, const std::string& needle) {
    return Contains(haystack, Bytes(needle.begin(), needle.end()));
}

// Returns 0 when stat fails, which no expected mode equals, so a missing file fails the check. The
// mask drops the file type but keeps the setuid, setgid and sticky bits, so comparing with 0600
// also requires those to be clear.
unsigned ModeOf(const fs::path& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) return 0;
    return st.st_mode & 07777;
}

// The keys of a MessagePack map, in order.
std::vector<std::string> MapKeys(const Bytes& bytes) {
    // The handle owns the memory that root and its keys point into, so it must outlive the loop.
    // The returned names are copies. Bytes that are not valid MessagePack make unpack throw, while
    // a valid value of another type gives an empty list.
    const msgpack::object_handle handle =
        msgpack::unpack(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    const msgpack::object& root = handle.get();
    std::vector<std::string> keys;
    if (root.type != msgpack::type::MAP) return keys;
    for (std::uint32_t i = 0; i < root.via.map.size; ++i)
        keys.push_back(root.via.map.ptr[i].key.as<std::string>());
    return keys;
}

using DateTime = Wamelo::Records::DateTime;
using Pallex::UnixEpoch;

// Takes microseconds since the Unix epoch; negative values are moments before 1970.
DateTime Utc(std::int64_t micros) {
    return DateTime{std::chrono::microseconds(micros), UnixEpoch::DateTimeKind::Utc};
}

// The head is taken by value, so the append works on a copy and the caller's bytes stay as they
// were. Calls can therefore be nested.
Bytes Cat(Bytes head, const Bytes& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// The stored form of a PopupLog with that date-time, no list and a count of 5.
Bytes PopupLogWith(const Bytes& timestamp) {
    // 0x83 opens a map of three entries, 0xa7 and 0xa5 are string headers for 7 and 5 characters,
    // and 0xc0 is nil. The timestamp always starts at offset 9: one map byte, one string header
    // and the seven letters of DayTime. The truncation test counts on that offset.
    return Cat(Cat({0x83, 0xa7, 'D', 'a', 'y', 'T', 'i', 'm', 'e'}, timestamp),
               {0xa5, 'S', 'h', 'o', 'w', 'n', 0xc0, 0xa5, 'C', 'o', 'u', 'n', 't', 0x05});
}

class SaveDataManagerTest : public Wamelo::testing::GameTest {
protected:
    // Closes the store first, then resets the manager, so that the next call starts from what is
    // on disk. The lost-key test needs the reset as well: without it a key still held in memory
    // could open the token.
    void Restart() {
        host::Preferences::Close();
        SaveDataManager::ResetForTests();
    }
    std::vector<std::string> Lines() { return recorder->Lines(); }
};

TEST_F(SaveDataManagerTest, KeysAreTheMemberNames) {
    // The expected text keeps the lower-case f of the member name. The key is what finds data
    // already on a device, so changing the spelling of a member would leave its stored value
    // unreachable.
    EXPECT_EQ(SaveDataManager::KeyOf(SaveId::BOOL_TERMSOfSERVICE), "BOOL_TERMSOfSERVICE");
    EXPECT_EQ(SaveDataManager::KeyOf(SaveId::BYTE_ARY_HOME_THUMBNAIL_10), "BYTE_ARY_HOME_THUMBNAIL_10");
    EXPECT_EQ(SaveDataManager::KeyOf(SaveId::MAP_MASTER_DATA), "MAP_MASTER_DATA");
    // Thumbnail ids are computed by adding an index to the first one, so members 0 to 10 must stay
    // consecutive. Inserting another id between them would shift the computed ones onto the wrong
    // keys.
    EXPECT_EQ(static_cast<int>(SaveId::BYTE_ARY_HOME_THUMBNAIL_0) + 10,
              static_cast<int>(SaveId::BYTE_ARY_HOME_THUMBNAIL_10));
    // An id no member has (the room editor computes thumbnail ids) still gets a key of its own.
    EXPECT_EQ(SaveDataManager::KeyOf(static_cast<SaveId>(0x7100)), std::to_string(0x7100));

    SaveDataManager::Save(SaveId::BOOL_TERMSOfSERVICE, true);
    // The store is asked directly, without the manager, and its keys are case-sensitive: the
    // all-capitals spelling finds nothing.
    EXPECT_TRUE(host::Preferences::HasKey("BOOL_TERMSOfSERVICE"));
    EXPECT_FALSE(host::Preferences::HasKey("BOOL_TERMSOFSERVICE"));
    EXPECT_TRUE(host::Preferences::GetBool("BOOL_TERMSOfSERVICE"));
}

TEST_F(SaveDataManagerTest, PlainValuesAndTheirDefaults) {
    // None of these ids has been written yet, so each load has to hand back the default it was
    // given.
    EXPECT_EQ(SaveDataManager::Load<std::int32_t>(SaveId::INT_GHOST_ANIM_NO, -1), -1);
    EXPECT_EQ(SaveDataManager::Load<float>(SaveId::FLOAT_VOLUME_SE, 0.8f), 0.8f);
    EXPECT_TRUE(SaveDataManager::Load<bool>(SaveId::BOOL_PUSH_NOTIFY, true));
    EXPECT_EQ(SaveDataManager::Load<std::string>(SaveId::STR_TUTORIAL_DATE, "0001/01/01"), "0001/01/01");

    // Stored values that equal a type's zero are told apart from absent ones.
    SaveDataManager::Save(SaveId::BOOL_PUSH_NOTIFY, false);
    SaveDataManager::Save<std::int32_t>(SaveId::INT_GHOST_ANIM_NO, 0);
    SaveDataManager::Save(SaveId::FLOAT_VOLUME_SE, 0.0f);
    // Negative zero compares equal to 0.0f, so an equality check could not tell whether the sign
    // survived. The matching load below looks at the sign bit instead.
    SaveDataManager::Save(SaveId::FLOAT_VOLUME_BGM, -0.0f);
    SaveDataManager::Save(SaveId::STR_TUTORIAL_DATE, std::string());
    SaveDataManager::Save(SaveId::BYTE_ARY_HOME_THUMBNAIL_3, Bytes{});
    EXPECT_FALSE(SaveDataManager::Load<bool>(SaveId::BOOL_PUSH_NOTIFY, true));
    EXPECT_EQ(SaveDataManager::Load<std::int32_t>(SaveId::INT_GHOST_ANIM_NO, -1), 0);
    EXPECT_EQ(SaveDataManager::Load<float>(SaveId::FLOAT_VOLUME_SE, 0.8f), 0.0f);
    EXPECT_TRUE(std::signbit(SaveDataManager::Load<float>(SaveId::FLOAT_VOLUME_BGM, 0.8f)));
    EXPECT_EQ(SaveDataManager::Load<std::string>(SaveId::STR_TUTORIAL_DATE, "x"), "");
    // The default has one byte, so an empty result can only be the stored empty array.
    EXPECT_EQ(SaveDataManager::Load<Bytes>(SaveId::BYTE_ARY_HOME_THUMBNAIL_3, Bytes{1}), Bytes{});

    SaveDataManager::Save<std::int32_t>(SaveId::INT_LANGUAGE_CODE, 3);
    SaveDataManager::Save(SaveId::FLOAT_VOLUME_SE, 0.25f);
    SaveDataManager::Save(SaveId::STR_PLAYER_ID, std::string("player-9"));
    // The trailing zero byte and the 0x89 show that the value is kept by length and as raw bytes,
    // not as text that ends at the first zero.
    SaveDataManager::Save(SaveId::BYTE_ARY_HOME_THUMBNAIL_0, Bytes{0x89, 'P', 'N', 'G', 0});
    // A flag written under an integer key is kept as a flag.
    SaveDataManager::Save(SaveId::INT_FORCE_NEWS, true);

    Restart();
    EXPECT_EQ(SaveDataManager::Load<std::int32_t>(SaveId::INT_LANGUAGE_CODE, 0), 3);
    EXPECT_EQ(SaveDataManager::Load<float>(SaveId::FLOAT_VOLUME_SE, 0.8f), 0.25f);
    EXPECT_EQ(SaveDataManager::LoadString(SaveId::STR_PLAYER_ID), "player-9");
    EXPECT_EQ(SaveDataManager::Load<Bytes>(SaveId::BYTE_ARY_HOME_THUMBNAIL_0, {}),
              (Bytes{0x89, 'P', 'N', 'G', 0}));
    EXPECT_TRUE(SaveDataManager::Load<bool>(SaveId::INT_FORCE_NEWS, false));
    // The stored type decides: a flag read as an integer counts as absent and gives the default
    // -5, not 1. The mismatch neither throws nor logs, as the check on the next line confirms.
    EXPECT_EQ(SaveDataManager::Load<std::int32_t>(SaveId::INT_FORCE_NEWS, -5), -5);
    EXPECT_TRUE(Lines().empty());
}

// A warning depends on the result being null, not on the key being absent. Load with a null
// default warns, Load with "dflt" for an absent key does not, and LoadString stays quiet even when
// it returns nullopt.
TEST_F(SaveDataManagerTest, NullReferenceValuesWarnButLoadStringDoesNot) {
    EXPECT_EQ(SaveDataManager::Load<std::optional<std::string>>(SaveId::STR_LINK_TOKEN, std::nullopt),
              std::nullopt);
    EXPECT_EQ(SaveDataManager::Load<std::optional<Bytes>>(SaveId::BYTE_ARY_HOME_THUMBNAIL_1, std::nullopt),
              std::nullopt);
    // The log line names its caller by type name, so the expected text is built with the same
    // function instead of being spelled out.
    const std::string caller = Pallex::TypeNameOf<SaveDataManager>();
    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           "Warn " + caller + " Load: STR_LINK_TOKEN = data is null",
                           "Warn " + caller + " Load: BYTE_ARY_HOME_THUMBNAIL_1 = data is null"}));

    // Two warnings are already recorded at this point. Comparing with the count taken here shows
    // that the three loads below add none.
    const std::size_t before = Lines().size();
    EXPECT_EQ(SaveDataManager::LoadString(SaveId::STR_LOGIN_TOKEN), std::nullopt);
    EXPECT_EQ(SaveDataManager::LoadString(SaveId::STR_PLAYER_ID), std::nullopt);
    EXPECT_EQ(SaveDataManager::Load<std::optional<std::string>>(SaveId::STR_PLAYER_ID, "dflt"), "dflt");
    EXPECT_EQ(Lines().size(), before);
}

TEST_F(SaveDataManagerTest, RecordsAreMessagePackMaps) {
    // Never written: the default, no warning.
    EXPECT_EQ(
        SaveDataManager::Load<std::shared_ptr<DepartItems>>(SaveId::CLS_TRAVEL_DEPART_ITEM_DATA, nullptr),
        nullptr);
    EXPECT_FALSE(SaveDataManager::Exists(SaveId::CLS_TRAVEL_DEPART_ITEM_DATA));

    // A local record: keyed by member names.
    auto items = std::make_shared<DepartItems>();
    items->SetFeatureItem(std::make_shared<std::vector<std::int32_t>>(std::vector<std::int32_t>{12, 7, 0}));
    items->SetBaggageItem(3);
    SaveDataManager::Save(SaveId::CLS_TRAVEL_DEPART_ITEM_DATA, items);
    // The optional is dereferenced without a check, so the save above has to have stored bytes
    // under this key. The keys are then compared in order, which pins the order in which the
    // record's members are declared.
    const Bytes stored = *host::Preferences::TryGetBytes("CLS_TRAVEL_DEPART_ITEM_DATA");
    EXPECT_EQ(MapKeys(stored), (std::vector<std::string>{"FeatureItem", "BaggageItem"}));

    // A wire record: keyed by wire names.
    auto message = std::make_shared<Model::Message>();
    message->SetId(10101);
    // The member is called VarMessage in code but "message" on the wire, so the keys expected
    // below show which of the two names is stored.
    message->SetVarMessage("hello");
    SaveDataManager::Save(SaveId::CLS_DEBUG_TITLE_SETTING, message);
    EXPECT_EQ(MapKeys(*host::Preferences::TryGetBytes("CLS_DEBUG_TITLE_SETTING")),
              (std::vector<std::string>{"id", "message"}));

    // A null record is nil: present, and null when read.
    SaveDataManager::Save(SaveId::CLS_HOME_POPUP_DATA, std::shared_ptr<DepartItems>());
    EXPECT_TRUE(SaveDataManager::Exists(SaveId::CLS_HOME_POPUP_DATA));
    EXPECT_EQ(*host::Preferences::TryGetBytes("CLS_HOME_POPUP_DATA"), Bytes{0xc0});

    Restart();
    const auto back =
        SaveDataManager::Load<std::shared_ptr<DepartItems>>(SaveId::CLS_TRAVEL_DEPART_ITEM_DATA, nullptr);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(*back, *items);
    const auto backMessage =
        SaveDataManager::Load<std::shared_ptr<Model::Message>>(SaveId::CLS_DEBUG_TITLE_SETTING, nullptr);
    ASSERT_NE(backMessage, nullptr);
    EXPECT_EQ(*backMessage, *message);
    auto fallback = std::make_shared<DepartItems>();
    // A non-null fallback is passed on purpose. The stored nil wins over it, so a null here means
    // that a null was saved, whereas an absent key would have given the fallback back.
    EXPECT_EQ(SaveDataManager::Load(SaveId::CLS_HOME_POPUP_DATA, fallback), nullptr);
    EXPECT_TRUE(Lines().empty());
}

// Each date-time is stored as the timestamp extension in its shortest form and comes back as
// the same UTC moment, to the microsecond.
TEST_F(SaveDataManagerTest, DateTimesAreTimestampExtensions) {
    constexpr std::int64_t kSecond = 1000000;
    struct Case {
        const char* what;
        std::int64_t micros;
        Bytes stored;  // the extension's header and payload
    };
    // The rows sit on both sides of each change of form. 0xd6 carries 32 bits of seconds. 0xd7
    // packs nanoseconds << 34 with 34 bits of seconds: 123456 microseconds are 123456000 ns, and
    // shifted left by 2 within the upper word they give 0x1d6f2800. 0xc7 0x0c carries 4 bytes of
    // nanoseconds and 8 of signed seconds. Nanoseconds are never negative, so seconds round down:
    // half a second before the epoch is -1 s plus 500000000 ns (0x1dcd6500).
    const Case cases[] = {
        {"the epoch", 0, {0xd6, 0xff, 0x00, 0x00, 0x00, 0x00}},
        {"2026-01-01", 1767225600 * kSecond, {0xd6, 0xff, 0x69, 0x55, 0xb9, 0x00}},
        {"last second of 32 bits (2106)", 4294967295 * kSecond, {0xd6, 0xff, 0xff, 0xff, 0xff, 0xff}},
        {"first second past 32 bits (2106)",
         4294967296 * kSecond,
         {0xd7, 0xff, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00}},
        {"a fraction of a second",
         1767225600 * kSecond + 123456,
         {0xd7, 0xff, 0x1d, 0x6f, 0x28, 0x00, 0x69, 0x55, 0xb9, 0x00}},
        {"last microsecond of 34 bits (2514)",
         17179869183 * kSecond + 999999,
         {0xd7, 0xff, 0xee, 0x6b, 0x18, 0x63, 0xff, 0xff, 0xff, 0xff}},
        {"first second past 34 bits",
         17179869184 * kSecond,
         {0xc7, 0x0c, 0xff, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x00}},
        {"a second before the epoch",
         -kSecond,
         {0xc7, 0x0c, 0xff, 0x00, 0x00, 0x00, 0x00, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff}},
        {"half a second before the epoch",
         -kSecond / 2,
         {0xc7, 0x0c, 0xff, 0x1d, 0xcd, 0x65, 0x00, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff}},
        {"year 1, one microsecond in",
         UnixEpoch::MinSeconds * kSecond + 1,
         {0xc7, 0x0c, 0xff, 0x00, 0x00, 0x03, 0xe8, 0xff, 0xff, 0xff, 0xf1, 0x88, 0x6e, 0x09, 0x00}},
        {"last microsecond of year 9999",
         UnixEpoch::MaxSeconds * kSecond + 999999,
         {0xc7, 0x0c, 0xff, 0x3b, 0x9a, 0xc6, 0x18, 0x00, 0x00, 0x00, 0x3a, 0xff, 0xf4, 0x41, 0x7f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto log = std::make_shared<PopupLog>();
        log->SetDayTime(Utc(c.micros));
        log->SetCount(5);
        SaveDataManager::Save(SaveId::CLS_HOME_POPUP_DATA, log);
        // The whole record is compared, so a timestamp of the wrong length would also show up as
        // shifted bytes in the members after it.
        EXPECT_EQ(*host::Preferences::TryGetBytes("CLS_HOME_POPUP_DATA"), PopupLogWith(c.stored));

        Restart();
        const auto back =
            SaveDataManager::Load<std::shared_ptr<PopupLog>>(SaveId::CLS_HOME_POPUP_DATA, nullptr);
        ASSERT_NE(back, nullptr);
        // Count and kind are checked apart from the record comparison below, so that a failure
        // tells which of the two was lost.
        EXPECT_EQ(back->DayTime().sinceEpoch.count(), c.micros);
        EXPECT_EQ(back->DayTime().kind, UnixEpoch::DateTimeKind::Utc);
        EXPECT_EQ(*back, *log);
    }

    // A list of date-times is an array of extensions.
    auto log = std::make_shared<PopupLog>();
    // The three moments need three different forms, 96, 64 and 32 bits, so the elements of one
    // array differ in length.
    log->SetShown(std::make_shared<std::vector<DateTime>>(
        std::vector<DateTime>{Utc(-kSecond / 2), Utc(1767225600 * kSecond + 123456), Utc(0)}));
    SaveDataManager::Save(SaveId::CLS_HOME_POPUP_DATA, log);
    const Bytes stored = *host::Preferences::TryGetBytes("CLS_HOME_POPUP_DATA");
    // 0x93 opens an array of three, and 0xc7 0x0c 0xff is the header of the 96-bit form that the
    // first element needs. Finding them side by side shows that there is no wrapper around the
    // elements.
    EXPECT_TRUE(Contains(stored, Bytes{0x93, 0xc7, 0x0c, 0xff}));
    EXPECT_EQ(*SaveDataManager::Load<std::shared_ptr<PopupLog>>(SaveId::CLS_HOME_POPUP_DATA, nullptr), *log);
}

// A local or unspecified date-time is stored as its UTC moment, and so reads back in UTC.
TEST_F(SaveDataManagerTest, LocalDateTimesAreStoredAsTheirUtcMoment) {
    host::Clock::SetLocalOffsetSeconds(9 * 3600);
    // 09:00:00.25 on 2026-01-01 by a clock nine hours ahead of UTC. Taking off the 32400 seconds
    // leaves midnight UTC, 1767225600, plus 250000000 ns. That fraction shifted left by 2 is 10^9,
    // the 0x3b9aca00 in the expected bytes.
    constexpr std::int64_t kWall = (1767225600 + 9 * 3600) * std::int64_t{1000000} + 250000;
    for (const auto kind : {UnixEpoch::DateTimeKind::Local, UnixEpoch::DateTimeKind::Unspecified}) {
        auto log = std::make_shared<PopupLog>();
        // Built directly, because Utc() would mark the value as UTC and no offset would be
        // applied. Both kinds in the loop must give the same bytes.
        log->SetDayTime(DateTime{std::chrono::microseconds(kWall), kind});
        SaveDataManager::Save(SaveId::CLS_HOME_POPUP_DATA, log);
        EXPECT_TRUE(Contains(*host::Preferences::TryGetBytes("CLS_HOME_POPUP_DATA"),
                             Bytes{0xd7, 0xff, 0x3b, 0x9a, 0xca, 0x00, 0x69, 0x55, 0xb9, 0x00}));
        const auto back =
            SaveDataManager::Load<std::shared_ptr<PopupLog>>(SaveId::CLS_HOME_POPUP_DATA, nullptr);
        ASSERT_NE(back, nullptr);
        // What comes back is not equal to what was saved: the clock reading and the kind have both
        // changed, and only the moment is the same.
        EXPECT_EQ(back->DayTime(), Utc(1767225600 * std::int64_t{1000000} + 250000));
    }
}

// Timestamps that no form has, or that no date-time holds, fail the read; the bytes stay.
TEST_F(SaveDataManagerTest, MalformedTimestampsAreRefused) {
    using Wamelo::Records::ReadFailure;
    struct Case {
        const char* what;
        Bytes timestamp;
        ReadFailure reason;
    };
    // Malformed is for bytes that no timestamp form allows: a wrong length, or 10^9 nanoseconds
    // and more. WrongKind is for a well-formed value that the member cannot hold, such as seconds
    // near the limits of int64 or an extension whose type is not 0xff. Nil has a reason of its
    // own.
    const Case cases[] = {
        {"one byte", {0xd4, 0xff, 0x00}, ReadFailure::Malformed},
        {"two bytes", {0xd5, 0xff, 0x00, 0x00}, ReadFailure::Malformed},
        {"sixteen bytes", Cat({0xd8, 0xff}, Bytes(16, 0)), ReadFailure::Malformed},
        {"no bytes", {0xc7, 0x00, 0xff}, ReadFailure::Malformed},
        {"twelve bytes less one", Cat({0xc7, 0x0b, 0xff}, Bytes(11, 0)), ReadFailure::Malformed},
        {"a 64-bit form with a whole second of nanoseconds",  // 10^9 << 34
         {0xd7, 0xff, 0xee, 0x6b, 0x28, 0x00, 0x00, 0x00, 0x00, 0x00},
         ReadFailure::Malformed},
        {"a 64-bit form with all nanosecond bits set",
         {0xd7, 0xff, 0xff, 0xff, 0xff, 0xfc, 0x00, 0x00, 0x00, 0x00},
         ReadFailure::Malformed},
        {"a 96-bit form with a whole second of nanoseconds",
         Cat({0xc7, 0x0c, 0xff, 0x3b, 0x9a, 0xca, 0x00}, Bytes(8, 0)), ReadFailure::Malformed},
        {"seconds beyond what a date-time holds",
         Cat({0xc7, 0x0c, 0xff, 0x00, 0x00, 0x00, 0x00, 0x7f}, Bytes(7, 0xff)), ReadFailure::WrongKind},
        {"seconds before what a date-time holds",
         Cat({0xc7, 0x0c, 0xff, 0x00, 0x00, 0x00, 0x00, 0x80}, Bytes(7, 0x00)), ReadFailure::WrongKind},
        {"an extension of another type", {0xd6, 0x01, 0x00, 0x00, 0x00, 0x00}, ReadFailure::WrongKind},
        {"an integer", {0x00}, ReadFailure::WrongKind},
        {"nil", {0xc0}, ReadFailure::NullValue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Bytes bytes = PopupLogWith(c.timestamp);
        // The bytes go straight into the store, since the manager's own writer would not produce
        // them.
        host::Preferences::SetBytes("CLS_HOME_POPUP_DATA", bytes);
        try {
            (void)SaveDataManager::Load<std::shared_ptr<PopupLog>>(SaveId::CLS_HOME_POPUP_DATA, nullptr);
            // Reached when nothing was thrown. A try block is used instead of EXPECT_THROW because
            // the reason inside the exception has to be inspected.
            ADD_FAILURE() << "read succeeded";
        } catch (const Wamelo::Records::ReadException& e) {
            EXPECT_EQ(e.Reason(), c.reason) << e.what();
        }
        // A failed read must not delete or rewrite the entry. The comparison with the optional
        // also fails if the key is gone.
        EXPECT_EQ(host::Preferences::TryGetBytes("CLS_HOME_POPUP_DATA"), bytes);
    }

    Bytes cut = PopupLogWith({0xd7, 0xff, 0, 0, 0, 0, 0, 0, 0, 0});
    // Keeps the 9 bytes before the timestamp, its 2 header bytes and 4 of the 8 payload bytes, so
    // the input ends in the middle of the payload.
    cut.resize(9 + 2 + 4);
    try {
        (void)Wamelo::FromMsgPack<PopupLog>(cut);
        ADD_FAILURE() << "read succeeded";
    } catch (const Wamelo::Records::ReadException& e) {
        EXPECT_EQ(e.Reason(), ReadFailure::Malformed) << e.what();
    }

    // A malformed timestamp fails also where no member takes it; a timestamp that a member of
    // another kind meets is the wrong kind of value.
    Bytes unknown = {0x82, 0xa5, 'e', 'x', 't', 'r',  'a', 0xd7, 0xff, 0xff, 0xff, 0xff,
                     0xff, 0,    0,   0,   0,   0xa5, 'C', 'o',  'u',  'n',  't',  0x05};
    try {
        (void)Wamelo::FromMsgPack<PopupLog>(unknown);
        ADD_FAILURE() << "read succeeded";
    } catch (const Wamelo::Records::ReadException& e) {
        EXPECT_EQ(e.Reason(), ReadFailure::Malformed) << e.what();
    }
    // Offsets 9 and 10 are the first two payload bytes, after the map byte, the 6 bytes of the key
    // and the 2 header bytes. With them cleared the upper word is 0x0000ffff, whose top 30 bits
    // give 16383 ns, below the limit of 10^9. The entry is then passed over and Count is still
    // read after it.
    unknown[9] = 0x00;  // 0x3fffc0 nanoseconds: well-formed, and skipped
    unknown[10] = 0x00;
    EXPECT_EQ(Wamelo::FromMsgPack<PopupLog>(unknown).Count(), 5);
    const Bytes timestampForCount = {0x81, 0xa5, 'C', 'o', 'u', 'n', 't', 0xd6, 0xff, 0, 0, 0, 1};
    try {
        (void)Wamelo::FromMsgPack<PopupLog>(timestampForCount);
        ADD_FAILURE() << "read succeeded";
    } catch (const Wamelo::Records::ReadException& e) {
        EXPECT_EQ(e.Reason(), ReadFailure::WrongKind) << e.what();
        // The path names the member being read, so a caller can tell where in the record the value
        // did not fit.
        EXPECT_EQ(e.Path(), "Count");
    }
}

TEST_F(SaveDataManagerTest, UndeserialisableBytesRaiseAndStay) {
    const Bytes junk = {0x93, 0x01, 0x02};  // an array, not a map
    // Announces a map of two entries but ends after the first key, before its value.
    const Bytes cut = {0x82, 0xa2, 'i', 'd'};
    for (const Bytes& bytes : {junk, cut}) {
        host::Preferences::SetBytes("CLS_COMMERCIAL_DATA", bytes);
        EXPECT_THROW(
            SaveDataManager::Load<std::shared_ptr<DepartItems>>(SaveId::CLS_COMMERCIAL_DATA, nullptr),
            Wamelo::Records::ReadException);
        EXPECT_EQ(host::Preferences::TryGetBytes("CLS_COMMERCIAL_DATA"), bytes);
    }
}

TEST_F(SaveDataManagerTest, ValuesKeepToTheirRange) {
    // The manager checks the kind of id against the kind of value: records go only under record
    // ids, and plain values only under the others. A mismatch throws before anything is stored,
    // which the Exists check at the end confirms.
    EXPECT_THROW(SaveDataManager::Save(SaveId::CLS_HOME_DECO_DATA, true), Pallex::NotSupportedException);
    EXPECT_THROW(SaveDataManager::Save(SaveId::STR_PLAYER_ID, std::make_shared<DepartItems>()),
                 Pallex::NotSupportedException);
    // Loading is checked in the same way. Nothing was saved under this id in the test, yet the
    // call throws instead of returning the default.
    EXPECT_THROW(SaveDataManager::Load<std::shared_ptr<DepartItems>>(SaveId::INT_TITLE_ID, nullptr),
                 Pallex::NotSupportedException);
    EXPECT_FALSE(SaveDataManager::Exists(SaveId::CLS_HOME_DECO_DATA));
}

TEST_F(SaveDataManagerTest, DeleteAndDeleteAll) {
    SaveDataManager::Save<std::int32_t>(SaveId::INT_TITLE_ID, 4);
    SaveDataManager::Delete(SaveId::INT_TITLE_ID);
    SaveDataManager::Delete<std::int32_t>(SaveId::INT_TITLE_ID);  // absent: nothing happens
    EXPECT_FALSE(SaveDataManager::Exists(SaveId::INT_TITLE_ID));

    // Expands the list of ids into an array, so an id added to the list is covered here without a
    // change to the test.
    const SaveId all[] = {
#define WAMELO_TEST_ID(name, value) SaveId::name,
        WAMELO_SAVE_IDS(WAMELO_TEST_ID)
#undef WAMELO_TEST_ID
    };
    for (const SaveId id : all) {
        // Record ids refuse strings and the other ids refuse records, so the value has to be
        // chosen by the kind of id or the save would throw.
        if (SaveDataManager::IsRecordId(id))
            SaveDataManager::Save(id, std::make_shared<DepartItems>());
        else
            SaveDataManager::SaveString(id, "v");
    }
    // A key outside the id list shows that DeleteAll empties the whole store and does not just
    // walk the ids.
    host::Preferences::SetInt("not a save id", 1);
    for (const SaveId id : all) EXPECT_TRUE(SaveDataManager::Exists(id)) << SaveDataManager::KeyOf(id);
    SaveDataManager::DeleteAll();
    Restart();
    for (const SaveId id : all) EXPECT_FALSE(SaveDataManager::Exists(id)) << SaveDataManager::KeyOf(id);
    EXPECT_FALSE(host::Preferences::HasKey("not a save id"));
}

TEST_F(SaveDataManagerTest, SaveDirectory) {
    const std::string persistent = host::Application::PersistentDataPath();
    EXPECT_EQ(SaveDataManager::GetSaveDir(), persistent + "/save");
    EXPECT_EQ(SaveDataManager::GetPath("photo.png"), persistent + "/save/photo.png");
    // Asking for the paths must not create the directory, so this has to come before
    // CreateSaveDir.
    EXPECT_FALSE(fs::exists(SaveDataManager::GetSaveDir()));
    EXPECT_TRUE(SaveDataManager::CreateSaveDir());
    EXPECT_TRUE(fs::is_directory(SaveDataManager::GetSaveDir()));
    // The result tells whether the call made the directory, so false here means that it was
    // already there and is not a failure.
    EXPECT_FALSE(SaveDataManager::CreateSaveDir());
}

TEST_F(SaveDataManagerTest, TokensAreSealedAtRest) {
    // The three texts share one marker word, so a single search also finds a token that was
    // written only in part.
    const std::string secrets[] = {"login-SECRET-7f3a", "link-SECRET-b21c", "code-SECRET-90de"};
    const SaveId ids[] = {SaveId::STR_LOGIN_TOKEN, SaveId::STR_LINK_TOKEN, SaveId::STR_DROVIK_CODE};
    for (int i = 0; i < 3; ++i) SaveDataManager::SaveString(ids[i], secrets[i]);
    SaveDataManager::SaveString(SaveId::STR_PLAYER_ID, "plain-player-id");

    const fs::path db = host::Preferences::FilePath();
    const fs::path keyFile = SaveDataManager::SecretKeyFilePath();
    EXPECT_EQ(keyFile.parent_path(), db.parent_path());
    EXPECT_EQ(ModeOf(db), 0600u);
    EXPECT_EQ(ModeOf(keyFile), 0600u);
    EXPECT_EQ(fs::file_size(keyFile), 32u);

    // Written through to the main file at once, and only sealed.
    const Bytes main = ReadAll(db);
    Bytes everything = main;
    // These are the suffixes SQLite gives its write-ahead log and rollback journal. A plain token
    // left in either would be as readable as one in the main file.
    for (const char* side : {"-wal", "-journal"}) {
        const Bytes more = ReadAll(db.string() + side);
        everything.insert(everything.end(), more.begin(), more.end());
    }
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(secrets[i]);
        EXPECT_FALSE(Contains(everything, secrets[i]));
        EXPECT_FALSE(Contains(everything, std::string("SECRET")));
        // The search for plain text would also pass if nothing had been written, so the sealed
        // bytes themselves must be found in the main file.
        EXPECT_TRUE(Contains(main, *host::Preferences::TryGetBytes(SaveDataManager::KeyOf(ids[i]))));
    }

    Restart();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(SaveDataManager::LoadString(ids[i]), secrets[i]);
    EXPECT_EQ(SaveDataManager::Load<std::string>(SaveId::STR_LOGIN_TOKEN, ""), secrets[0]);

    // A fresh nonce for every write.
    const Bytes first = *host::Preferences::TryGetBytes("STR_LOGIN_TOKEN");
    SaveDataManager::SaveString(SaveId::STR_LOGIN_TOKEN, secrets[0]);
    // The same text is saved twice. Equal bytes would mean that the nonce was reused.
    EXPECT_NE(*host::Preferences::TryGetBytes("STR_LOGIN_TOKEN"), first);

    // A sealed value moved under another key does not open there.
    host::Preferences::SetBytes("STR_DROVIK_CODE", first);
    // The bytes are intact and the key file is unchanged, so the refusal comes from the name they
    // are stored under. The reader gets nullopt, not an exception.
    EXPECT_EQ(SaveDataManager::LoadString(SaveId::STR_DROVIK_CODE), std::nullopt);

    SaveDataManager::Delete(SaveId::STR_LINK_TOKEN);
    EXPECT_FALSE(SaveDataManager::Exists(SaveId::STR_LINK_TOKEN));
}

TEST_F(SaveDataManagerTest, LostKeyFileReadsAbsent) {
    SaveDataManager::SaveString(SaveId::STR_LOGIN_TOKEN, "login-SECRET-1");
    Restart();
    // Removed after Restart, so that the manager has to look for the file again when it next needs
    // the key.
    fs::remove(SaveDataManager::SecretKeyFilePath());
    // Exists reports that an entry is stored, not that it can be opened, so it can be true while
    // LoadString gives nullopt.
    EXPECT_TRUE(SaveDataManager::Exists(SaveId::STR_LOGIN_TOKEN));
    EXPECT_EQ(SaveDataManager::LoadString(SaveId::STR_LOGIN_TOKEN), std::nullopt);
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    // rfind with position 0 tests for a prefix. The single line must be an error that names the id
    // and shows nothing of the token.
    EXPECT_EQ(lines[0].rfind("Error ", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find("STR_LOGIN_TOKEN"), std::string::npos);
    EXPECT_EQ(lines[0].find("SECRET"), std::string::npos);

    // The next write makes a new key; the value written under it opens.
    SaveDataManager::SaveString(SaveId::STR_LOGIN_TOKEN, "login-SECRET-2");
    Restart();
    EXPECT_EQ(SaveDataManager::LoadString(SaveId::STR_LOGIN_TOKEN), "login-SECRET-2");
}

}  // namespace
}  // namespace save_test
