/*
 * Checks the store value by value: each kind comes back unchanged, absent keys give defaults,
 * kinds do not convert into each other, and keys are taken literally. Many reads pass a default
 * that differs from the stored value, so that an answer from the default cannot pass for a stored
 * one. WriteAs and ReadsStoredValueAs are a pair whose constants must agree. One test closes the
 * store and reads its table directly through SQLite, and the last runs several threads against the
 * one shared store.
 */
#include <sqlite3.h>

#include <atomic>
#include <bit>
#include <cmath>
#include <limits>
#include <thread>

#include "tests/host/prefs/PrefsFixture.h"

namespace prefs_test {
namespace {

using host::Preferences;
using Bytes = std::vector<std::uint8_t>;

TEST_F(PrefsTest, EveryKindRoundTripsIncludingItsExtremes) {
    Preferences::SetBool("flag.on", true);
    Preferences::SetBool("flag.off", false);
    EXPECT_TRUE(Preferences::GetBool("flag.on", false));
    EXPECT_FALSE(Preferences::GetBool("flag.off", true));

    for (const std::int32_t v :
         {0, -1, 1, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()}) {
        // One key takes all the values in turn, so each write also has to replace the one before.
        // 12345 is not among them and would reveal a lost value.
        Preferences::SetInt("int", v);
        EXPECT_EQ(Preferences::GetInt("int", 12345), v);
    }

    // Compared bit for bit: NaN payloads and the sign of zero must survive.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const float v : {0.8f, -0.0f, 1e-45f, std::numeric_limits<float>::max(),
                          -std::numeric_limits<float>::infinity(), nan, std::bit_cast<float>(0x7fc12345u)}) {
        // With == an intact NaN would fail, being unequal to itself, and -0.0f returned as 0.0f
        // would pass.
        Preferences::SetFloat("float", v);
        EXPECT_EQ(std::bit_cast<std::uint32_t>(Preferences::GetFloat("float", 3.0f)),
                  std::bit_cast<std::uint32_t>(v))
            << v;
    }

    // The length is given because the constructor would otherwise stop at the NUL and make just
    // "a".
    const std::string withNul("a\0b", 3);
    // The last value is not valid UTF-8, so strings must be kept as bytes, without checking or
    // repair.
    for (const std::string& v : {std::string("token-\xe3\x81\x82 \"quoted\" 'single'"), withNul,
                                 std::string(), std::string("\xff\xfe not utf-8")}) {
        Preferences::SetString("string", v);
        EXPECT_EQ(Preferences::GetString("string", "default"), v);
        EXPECT_EQ(Preferences::TryGetString("string"), v);
    }

    for (const Bytes& v : {Bytes{0, 0, 0}, Bytes{}, Pattern(1000)}) {
        Preferences::SetBytes("bytes", v);
        EXPECT_EQ(Preferences::GetBytes("bytes", Bytes{9}), v);
        EXPECT_EQ(Preferences::TryGetBytes("bytes"), v);
    }
}

TEST_F(PrefsTest, AbsentKeysAnswerTheDefault) {
    EXPECT_EQ(Preferences::GetInt("INT_GHOST_ANIM_NO", -1), -1);
    EXPECT_FLOAT_EQ(Preferences::GetFloat("FLOAT_VOLUME_SE", 0.8f), 0.8f);
    EXPECT_TRUE(Preferences::GetBool("b", true));
    EXPECT_EQ(Preferences::GetString("s", "fallback"), "fallback");
    EXPECT_EQ(Preferences::GetBytes("y", Bytes{1, 2}), (Bytes{1, 2}));
    // The Try forms let a caller tell an absent key from a stored value that equals the default.
    EXPECT_EQ(Preferences::TryGetString("s"), std::nullopt);
    EXPECT_EQ(Preferences::TryGetBytes("y"), std::nullopt);

    EXPECT_EQ(Preferences::GetInt("i"), 0);
    EXPECT_EQ(Preferences::GetFloat("f"), 0.0f);
    EXPECT_EQ(Preferences::GetString("s"), "");
    EXPECT_FALSE(Preferences::HasKey("i"));
}

TEST_F(PrefsTest, EmptyValuesArePresentAndNotTheDefault) {
    Preferences::SetString("s", "");
    Preferences::SetBytes("y", Bytes{});
    EXPECT_TRUE(Preferences::HasKey("s"));
    EXPECT_TRUE(Preferences::HasKey("y"));
    EXPECT_EQ(Preferences::GetString("s", "fallback"), "");
    // SQLite hands out a zero-length blob as a null pointer, so presence cannot be judged by the
    // pointer alone.
    EXPECT_EQ(Preferences::GetBytes("y", Bytes{7}), Bytes{});
    EXPECT_EQ(Preferences::TryGetBytes("y"), Bytes{});
}

enum class Kind { Bool, Int, Float, String, Bytes };

void WriteAs(Kind kind, const std::string& key) {
    switch (kind) {
        case Kind::Bool:
            Preferences::SetBool(key, true);
            break;
        case Kind::Int:
            Preferences::SetInt(key, 5);
            break;
        case Kind::Float:
            Preferences::SetFloat(key, 1.5f);
            break;
        case Kind::String:
            Preferences::SetString(key, "text");
            break;
        case Kind::Bytes:
            Preferences::SetBytes(key, Bytes{1, 2, 3});
            break;
    }
}

// Whether the key reads as the value WriteAs stored (true) or as the default (false).
bool ReadsStoredValueAs(Kind kind, const std::string& key) {
    // The defaults false, -7 and -7.0f differ from what WriteAs stores, so true cannot come from a
    // default. The Try forms need no default to show presence.
    switch (kind) {
        case Kind::Bool:
            return Preferences::GetBool(key, false);
        case Kind::Int:
            return Preferences::GetInt(key, -7) == 5;
        case Kind::Float:
            return Preferences::GetFloat(key, -7.0f) == 1.5f;
        case Kind::String:
            return Preferences::TryGetString(key).has_value();
        case Kind::Bytes:
            return Preferences::TryGetBytes(key).has_value();
    }
    return false;
}

TEST_F(PrefsTest, ReadingUnderAnotherKindAnswersTheDefault) {
    const Kind kinds[] = {Kind::Bool, Kind::Int, Kind::Float, Kind::String, Kind::Bytes};
    for (const Kind written : kinds) {
        for (const Kind read : kinds) {
            const std::string key = "k" + std::to_string(static_cast<int>(written));
            // Written anew for each of the 25 pairs, so every read starts from the same stored
            // value.
            WriteAs(written, key);
            EXPECT_EQ(ReadsStoredValueAs(read, key), read == written)
                << "written as " << static_cast<int>(written) << ", read as " << static_cast<int>(read);
            EXPECT_TRUE(Preferences::HasKey(key));
        }
    }
    // A write of another kind replaces the old value rather than sitting beside it.
    Preferences::SetString("k", "text");
    Preferences::SetInt("k", 0);
    EXPECT_EQ(Preferences::GetString("k", "gone"), "gone");
    EXPECT_EQ(Preferences::GetInt("k", 9), 0);
}

TEST_F(PrefsTest, OddKeysAreStoredVerbatimAndKeptApart) {
    // Holds a pair that differs only in case, SQL fragments, quotes, LIKE wildcards, a parameter
    // marker, multi-byte text and a very long key. Each must be handled as data and not as SQL
    // text.
    const std::vector<std::string> keys = {
        "BOOL_TERMSOfSERVICE",
        "bool_termsofservice",
        "x'); DROP TABLE preferences; --",
        "\" OR 1=1 --",
        "it's",
        "%",
        "_",
        "a%",
        "",
        " ",
        "?1",
        "\xe3\x82\xad\xe3\x83\xbc \xf0\x9f\x90\xbe",
        std::string(5000, 'k'),
    };
    // All writes come before the first read, and each key gets its own number. If case were
    // ignored, the second key's 101 would overwrite the first key's 100 and the check at index 0
    // would fail.
    for (std::size_t i = 0; i < keys.size(); ++i) Preferences::SetInt(keys[i], static_cast<int>(i) + 100);
    for (std::size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(Preferences::GetInt(keys[i], -1), int(i) + 100) << i;

    // Deleting a key that looks like a pattern touches only that key.
    Preferences::DeleteKey("%");
    EXPECT_FALSE(Preferences::HasKey("%"));
    // A delete by LIKE would have taken these two as well.
    EXPECT_TRUE(Preferences::HasKey("a%"));
    EXPECT_TRUE(Preferences::HasKey("_"));

    // The file holds the keys exactly as given.
    Preferences::Close();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(Preferences::FilePath().c_str(), &db, SQLITE_OPEN_READONLY, nullptr),
              SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT key FROM preferences", -1, &st, nullptr), SQLITE_OK);
    std::vector<std::string> stored;
    // The length comes from sqlite3_column_bytes and not from a terminator, so stray bytes after a
    // NUL would show.
    while (sqlite3_step(st) == SQLITE_ROW)
        stored.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
                            static_cast<std::size_t>(sqlite3_column_bytes(st, 0)));
    sqlite3_finalize(st);
    sqlite3_close(db);
    std::vector<std::string> expected = keys;
    // This key was deleted above. Both lists are sorted because the query asks for no order, and
    // comparing them whole also catches extra rows.
    std::erase(expected, "%");
    std::sort(expected.begin(), expected.end());
    std::sort(stored.begin(), stored.end());
    EXPECT_EQ(stored, expected);
}

TEST_F(PrefsTest, KeysWithNulAreRefused) {
    const std::string key("a\0b", 3);
    EXPECT_THROW(Preferences::SetInt(key, 1), std::invalid_argument);
    EXPECT_THROW(Preferences::GetInt(key, 1), std::invalid_argument);
    // A key cut off at the NUL would have landed under "a".
    EXPECT_FALSE(Preferences::HasKey("a"));
}

TEST_F(PrefsTest, DeleteKeyAndDeleteAll) {
    Preferences::SetInt("one", 1);
    Preferences::SetString("two", "2");
    Preferences::SetBytes("three", Bytes{3});

    Preferences::DeleteKey("one");
    Preferences::DeleteKey("never-written");  // nothing to do, no error
    EXPECT_FALSE(Preferences::HasKey("one"));
    EXPECT_EQ(Preferences::GetInt("one", -1), -1);
    EXPECT_TRUE(Preferences::HasKey("two"));

    Preferences::DeleteAll();
    for (const char* key : {"one", "two", "three"}) EXPECT_FALSE(Preferences::HasKey(key)) << key;
    Preferences::DeleteAll();  // on an empty store

    Preferences::SetInt("after", 4);
    EXPECT_EQ(Preferences::GetInt("after"), 4);
}

TEST_F(PrefsTest, ManyThreadsShareTheStore) {
    constexpr int kThreads = 4;
    constexpr int kRounds = 150;
    std::atomic<int> wrongReads{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t, &wrongReads] {
            const std::string own = "thread." + std::to_string(t);
            for (int i = 0; i < kRounds; ++i) {
                Preferences::SetInt(own, i);
                // No other thread writes this key, so the value must be the one just set. Under
                // the shared key any thread's name may stand, so only its presence is checked.
                if (Preferences::GetInt(own, -1) != i) ++wrongReads;
                Preferences::SetString("shared", own);
                if (!Preferences::HasKey("shared")) ++wrongReads;
                // Rounds 0, 50 and 100 save, so saves can fall among the other threads' writes.
                if (i % 50 == 0) Preferences::Save();
            }
        });
    }
    for (auto& th : threads) th.join();
    EXPECT_EQ(wrongReads.load(), 0);
    for (int t = 0; t < kThreads; ++t)
        EXPECT_EQ(Preferences::GetInt("thread." + std::to_string(t)), kRounds - 1);
    // Which thread wrote last is open, so only the prefix is checked: rfind from position 0
    // returns 0 just when the value starts with it.
    EXPECT_EQ(Preferences::GetString("shared").rfind("thread.", 0), 0u);
}

}  // namespace
}  // namespace prefs_test
