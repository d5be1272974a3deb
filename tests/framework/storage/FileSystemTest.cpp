/*
 * Exercises an on-disk file store whose table of entries (path, tag, version) lives in a text
 * journal, "toc", with "toc.bak" and "toc.new" as its companions during a rewrite. Most tests
 * write files or raw journal text into the store directory, open the store, then compare the table
 * it reports with the exact bytes left on disk. Opening rewrites the journal, and an open store is
 * pooled by id, so a test that wants the journal loaded again has to call Dispose first. Two tests
 * cover interrupted writes: one forks a writer and kills it, the other lays out the files as each
 * step of a rewrite leaves them.
 */
#include "framework/storage/FileSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <random>
#include <set>
#include <thread>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "StoreFixture.h"
#include "framework/core/Exceptions.h"
#include "framework/platform/AndroidPlatform.h"
#include "framework/platform/Platform.h"
#include "host/android/Device.h"
#include "host/android/Runtime.h"

namespace Pallex {
namespace {

using storage_testing::StoreTest;

// Entries as path -> "tag|version", for comparing whole tables.
std::map<std::string, std::string> Table(FileSystem& store, const std::vector<std::string>& tags = {""}) {
    // Keyed by path, so the order in which Entries returns things does not matter to a comparison.
    // An entry a with tag t and version 2 becomes {"a", "t|2"}. Just the tags passed in are looked
    // up; an entry under any other tag is absent from the result, so a test has to name each tag
    // it wants to rule out.
    std::map<std::string, std::string> table;
    for (const auto& tag : tags) {
        for (const auto& entry : store.Entries(tag)) table[entry.Path()] = entry.Tag() + "|" + entry.VersionString();
    }
    return table;
}

class FileSystemTest : public StoreTest {};

// The header "1,4" is followed by rows of four fields: command, path, tag, version. Changes append
// to the end, and the whole file is rewritten to one row per live entry at the next opening.
TEST_F(FileSystemTest, JournalGrowsByOneRowPerChangeAndOpeningCompactsIt) {
    auto store = Open();
    EXPECT_EQ(Read("toc"), "1,4\n");
    EXPECT_FALSE(Exists("toc.bak"));
    EXPECT_EQ(store->TocFilePath(), StoreDirectory() + "/toc");

    // The files have to exist first, because Modify returns false for a path with no file behind
    // it.
    WriteFile("a/b.png", "12345");
    WriteFile("c.bin");
    EXPECT_TRUE(store->Modify("a/b.png", "img", 3));
    EXPECT_TRUE(store->Modify("c.bin", "x"));
    EXPECT_TRUE(store->Remove("c.bin"));
    // The two-argument Modify sets the version and leaves the tag empty, hence "M,c.bin,,x". A
    // removal keeps its two empty fields so that the row still has the width of four given in the
    // header.
    const std::string journal = "1,4\nM,a/b.png,img,3\nM,c.bin,,x\nR,c.bin,,\n";
    EXPECT_EQ(Read("toc"), journal);
    EXPECT_FALSE(Exists("c.bin"));
    // The same entry again is still a row.
    EXPECT_TRUE(store->Modify("a/b.png", "img", 3));
    EXPECT_EQ(Read("toc"), journal + "M,a/b.png,img,3\n");

    // Without this, Open would get the pooled object back and the journal would be neither
    // reloaded nor compacted.
    store->Dispose();
    auto reopened = Open();
    EXPECT_NE(reopened, store);
    EXPECT_EQ(reopened->Count(), 1);
    EXPECT_EQ(reopened->Tag("a/b.png"), "img");
    EXPECT_EQ(reopened->Version("a/b.png"), 3);
    // Four rows shrink to one: the M and R rows of c.bin cancel out, and the two equal rows of
    // a/b.png collapse. The journal as it stood before the opening survives byte for byte as
    // "toc.bak".
    EXPECT_EQ(Read("toc"), "1,4\nM,a/b.png,img,3\n");
    EXPECT_EQ(Read("toc.bak"), journal + "M,a/b.png,img,3\n");
    EXPECT_FALSE(Exists("toc.new"));
}

TEST_F(FileSystemTest, UnusableJournalFallsBackToTheBackupThenToAnEmptyStore) {
    // An absent file (nullptr) and an empty one ("") are separate cases, though both lead to the
    // backup. The table holds path to "tag|version", as Table builds it.
    struct Case {
        const char* what;
        const char* toc;  // nullptr: absent
        const char* bak;
        std::map<std::string, std::string> table;
        bool bakKept;
    };
    // A usable header has exactly two fields and a number as the second. The width-of-two case has
    // a sound header, but its row "M,a" matches that width while carrying no tag or version, so
    // the whole journal is given up instead of the one row being skipped.
    const Case cases[] = {
        {"one-field header", "1\nM,a,t,1\n", "1,4\nM,b,t,2\n", {{"b", "t|2"}}, true},
        {"three-field header", "1,4,0\nM,a,t,1\n", "1,4\nM,b,t,2\n", {{"b", "t|2"}}, true},
        {"width no number", "1,x\nM,a,t,1\n", "1,4\nM,b,t,2\n", {{"b", "t|2"}}, true},
        {"empty journal", "", "1,4\nM,b,t,2\n", {{"b", "t|2"}}, true},
        {"modify rows under a width of two", "1,2\nM,a\n", "1,4\nM,b,t,2\n", {{"b", "t|2"}}, true},
        {"no journal", nullptr, "1,4\nM,b,t,2\n", {{"b", "t|2"}}, true},
        {"both unusable", "1\n", "x,y,z\n", {}, false},
        {"neither there", nullptr, nullptr, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the previous case left. This relies on the Dispose at the end of the loop
        // body, which also makes Open read the new files instead of returning the pooled store.
        std::filesystem::remove_all(StoreDirectory());
        if (c.toc) WriteFile("toc", c.toc);
        if (c.bak) WriteFile("toc.bak", c.bak);
        auto store = Open();
        // No file named b is ever written here, yet the entry is expected: loading builds the
        // table from the journal alone and does not drop entries whose file is missing.
        EXPECT_EQ(Table(*store, {"t"}), c.table);
        if (c.bakKept) {
            // "toc" was dropped, so the first move had nothing to move: the good backup stays.
            EXPECT_EQ(Read("toc.bak"), c.bak);
            EXPECT_EQ(Read("toc"), "1,4\nM,b,t,2\n");
        } else {
            // With neither file usable there is no earlier state to keep, so the opening leaves a
            // bare header and no backup.
            EXPECT_FALSE(Exists("toc.bak"));
            EXPECT_EQ(Read("toc"), "1,4\n");
        }
        store->Dispose();
    }
    // The text after " : " depends on the reason for the failure, so just the start of the message
    // is compared; rfind with position 0 can match nowhere else.
    const auto infos = Logged(LogLevel::Info);
    EXPECT_TRUE(std::any_of(infos.begin(), infos.end(), [&](const std::string& m) {
        return m.rfind("[store] Falied to load " + StoreDirectory() + "/toc : ", 0) == 0;
    }));
}

TEST_F(FileSystemTest, RowsOfTheWrongWidthOrCommandAreSkippedAndLaterRowsWin) {
    // Mixes a byte-order mark with CRLF, LF and lone CR line ends. The row of a with version 5 has
    // five fields and is skipped, so a goes from t|1 straight to u|6. The second "1,4" is a row of
    // the wrong width, and removing an unknown path does nothing. The mark is a literal of its own
    // because a hex escape would otherwise swallow the digit 1 that follows.
    WriteFile("toc",
              "\xEF\xBB\xBF"
              "1,4\r\n"
              "M,a,t,1\r\n"
              "M,short,t\n"
              "X,odd,t,1\n"
              "\n"
              "M,b,t,2\r"
              "M,a,t,5,extra\n"
              "M,a,u,6\n"
              "R,unknown,,\n"
              "M,c,t,3\n"
              "R,c,,\n"
              "1,4\n"
              "M,../escape,t,1\n"
              "M,/abs,t,1\n");
    auto store = Open();
    // c, ../escape and /abs all carry the tag t, so they would show up here if the removal or the
    // path checks had been missed.
    EXPECT_EQ(Table(*store, {"t", "u"}), (std::map<std::string, std::string>{{"a", "u|6"}, {"b", "t|2"}}));
    const auto infos = Logged(LogLevel::Info);
    EXPECT_EQ(std::count_if(infos.begin(), infos.end(),
                            [](const std::string& m) { return m.find("Skipped a row") != std::string::npos; }),
              2);
}

// New content is appended to an existing "toc.new" instead of overwriting it, so rows from the
// leftover come first and the current table, written after them, wins for any path in both.
TEST_F(FileSystemTest, ALeftoverNewFileIsExtendedNotReplaced) {
    WriteFile("toc", "1,4\nM,a,t,2\n");
    WriteFile("toc.new", "1,4\nM,old,t,1\n");
    auto store = Open();
    // The header in the middle is harmless at the next load: it has two fields, not four, and is
    // skipped as a row. The leftover's entry "old" does come back then, which is why the second
    // table below contains it.
    EXPECT_EQ(Read("toc"), "1,4\nM,old,t,1\n1,4\nM,a,t,2\n");
    EXPECT_EQ(Read("toc.bak"), "1,4\nM,a,t,2\n");
    EXPECT_FALSE(Exists("toc.new"));
    store->Dispose();
    // A leftover cut off inside a row gets its line ended first, so the header stays a
    // header and the cut row cannot borrow its fields.
    WriteFile("toc.new", "1,4\nM,a,");
    store = Open();
    // Ten characters are 4 for the header line, 5 for the cut row with its added line end, and the
    // 1 that starts the next header. Without that line end the text would read "M,a,1,4", a
    // complete row giving a the tag 1 and the version 4.
    EXPECT_EQ(Read("toc").substr(0, 10), "1,4\nM,a,\n1");
    EXPECT_EQ(Table(*store, {"t"}), (std::map<std::string, std::string>{{"a", "t|2"}, {"old", "t|1"}}));
}

TEST_F(FileSystemTest, ALeftoverTornInsideItsHeaderIsDroppedAndTheSessionsChangesStay) {
    // None of these starts with a complete two-field numeric header. Appending to such a leftover
    // would put the broken header on top of the new "toc".
    for (const char* torn : {"1", "1,", "1,x", "\n", "\xEF\xBB\xBF" "1,"}) {
        SCOPED_TRACE(::testing::PrintToString(std::string(torn)));
        std::filesystem::remove_all(StoreDirectory());
        WriteFile("toc", "1,4\nM,a,t,1\n");
        WriteFile("toc.bak", "1,4\n");
        WriteFile("toc.new", torn);
        auto store = Open();
        EXPECT_EQ(Read("toc"), "1,4\nM,a,t,1\n");
        // A change of this session, then the next opening.
        WriteFile("b");
        EXPECT_TRUE(store->Modify("b", "t", 2));
        store->Dispose();
        // This second opening is the real check. Had the torn header stayed on top, the journal
        // would be rejected now and the load would fall back to "toc.bak", which was saved before
        // b was added.
        store = Open();
        EXPECT_EQ(Table(*store, {"t"}), (std::map<std::string, std::string>{{"a", "t|1"}, {"b", "t|2"}}));
        store->Dispose();
    }
}

TEST_F(FileSystemTest, AWriterKilledAtRandomMomentsNeverLosesAChangeItWasToldWasMade) {
    // Each round a child opens the store (a refresh), registers files and reopens now and
    // then, reporting each change that returned; it is killed part way and the store reopened.
    std::map<std::string, int> made;
    // The fixed seed repeats the number of reports waited for in each round; the exact moment of
    // the kill still depends on scheduling.
    std::mt19937 random(7);
    // The number of the next change, which is also its version. It keeps rising across rounds, so
    // for any one name a later change has the higher version: change 83 goes to f3 (83 % 40) with
    // version 83, above the 43 written before it.
    int next = 0;
    for (int round = 0; round < 25; ++round) {
        SCOPED_TRACE(round);
        int channel[2];
        ASSERT_EQ(::pipe(channel), 0);
        const int first = next;
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child leaves through _exit alone, so it never returns into the test runner or runs
        // the fixture's teardown in its copy of the process.
        if (child == 0) {
            ::close(channel[0]);
            try {
                auto store = FileSystem::Create("store");
                for (int i = first;; ++i) {
                    const std::string name = "f" + std::to_string(i % 40);
                    WriteFile(name);
                    if (!store->Modify(name, "t", i)) ::_exit(2);
                    // Reported after Modify has returned, never before, so each number the parent
                    // reads is a change the store claimed to have made. A write this small to a
                    // pipe is atomic, so the parent does not see half a number.
                    if (::write(channel[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) ::_exit(3);
                    // Reopening after every seventh change runs the rewrite often, so that kills
                    // can land inside it as well as inside a plain append.
                    if (i % 7 == 0) {
                        store->Dispose();
                        store = FileSystem::Create("store");
                    }
                }
            } catch (...) {
                ::_exit(1);
            }
        }
        ::close(channel[1]);
        // Between 1 and 30 reports, which puts the kill before the first reopening in some rounds
        // and after several in others.
        const int wanted = 1 + static_cast<int>(random() % 30);
        int reported = 0;
        int change = 0;
        while (reported < wanted &&
               ::read(channel[0], &change, sizeof change) == static_cast<ssize_t>(sizeof change)) {
            made["f" + std::to_string(change % 40)] = change;
            next = change + 1;
            ++reported;
        }
        ::kill(child, SIGKILL);
        int status = 0;
        // Waiting here also guarantees that the writer is gone before the files are opened again
        // below.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // A normal exit means the child failed by itself: status 1 for an exception, 2 for a
        // refused Modify, 3 for a failed report.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself: " << status;
        // What it managed to report after the count was reached, before the kill.
        while (::read(channel[0], &change, sizeof change) == static_cast<ssize_t>(sizeof change)) {
            // This loop ends because the parent closed its own write end after the fork: with the
            // child dead no writer remains, and read returns 0 once the pipe is drained. With that
            // end still open it would block.
            made["f" + std::to_string(change % 40)] = change;
            next = change + 1;
        }
        ::close(channel[0]);
        ASSERT_EQ(reported, wanted);

        auto store = Open();
        for (const auto& [name, version] : made) {
            ASSERT_TRUE(store->Contains(name)) << name;
            // A change made after the last report may have landed too.
            EXPECT_GE(store->Version(name), version) << name;
        }
        // Also needed for the next fork: a store still pooled here would be copied into the child,
        // whose Create would then return it without loading the journal.
        store->Dispose();
        // Skips the number of a change that may have been journaled but not reported. If 52 was
        // the last report, 53 may be on disk already, so the next round starts at 54 and versions
        // keep rising.
        next += 1;
    }
}

// The cases follow the order of a rewrite: write "toc.new", rename "toc" to "toc.bak", rename
// "toc.new" to "toc". At each point at least one file holds the complete table.
TEST_F(FileSystemTest, AKillAtAnyStepOfARefreshReopensToTheLastCompleteState) {
    const std::string older = "1,4\nM,a,t,1\n";
    // Replayed, this gives a the version 4 and b the version 2, while c is added and removed
    // again. The older backup still has a at version 1, so a wrong fallback to it shows in the
    // comparison.
    const std::string journal = "1,4\nM,a,t,1\nM,b,t,2\nM,c,t,3\nR,c,,\nM,a,t,4\n";
    const std::string compact = "1,4\nM,a,t,4\nM,b,t,2\n";
    struct Case {
        const char* what;
        const char* toc;
        const char* bak;
        const char* fresh;  // "toc.new"
    };
    // "R,a," has three fields, so it must be skipped; read as a removal it would delete a from the
    // table.
    const std::string tornJournal = journal + "R,a,";
    const std::string tornVersion = journal + "M,b,t,2";  // 2 of a longer version
    // The c_str pointers stay valid because the strings are constants that outlive the array. In
    // the first case the row "M,b,t" lacks its version; it is closed off and skipped later, and
    // the full table appended after it supplies b.
    const Case cases[] = {
        {"while writing toc.new", journal.c_str(), older.c_str(), "1,4\nM,a,t,4\nM,b,t"},
        {"toc.new written, no rename yet", journal.c_str(), older.c_str(), compact.c_str()},
        {"after the first rename", nullptr, journal.c_str(), compact.c_str()},
        {"after the second rename", compact.c_str(), journal.c_str(), nullptr},
        {"a change cut short", tornJournal.c_str(), older.c_str(), nullptr},
        {"a change cut short inside a field", tornVersion.c_str(), older.c_str(), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(StoreDirectory());
        if (c.toc) WriteFile("toc", c.toc);
        if (c.bak) WriteFile("toc.bak", c.bak);
        if (c.fresh) WriteFile("toc.new", c.fresh);
        auto store = Open();
        EXPECT_EQ(Table(*store, {"t"}), (std::map<std::string, std::string>{{"a", "t|4"}, {"b", "t|2"}}));
        EXPECT_FALSE(Exists("toc.new"));
        store->Dispose();
        // And the state after that opening is whole too.
        store = Open();
        // The first comparison could pass on what was loaded into memory; this one reads the
        // journal which that opening wrote.
        EXPECT_EQ(Table(*store, {"t"}), (std::map<std::string, std::string>{{"a", "t|4"}, {"b", "t|2"}}));
        store->Dispose();
    }
}

TEST_F(FileSystemTest, UnusableNamesAreRefusedBeforeTheStoreIsTouched) {
    auto store = Open();
    WriteFile("ok");
    const std::string before = Read("toc");
    // Gives the parameter name if the exception carries one, otherwise its message. The comma
    // refusals come without a name, which is why the expected column mixes names and a message.
    // Any other exception type passes through and fails the test.
    const auto refusal = [](const std::function<void()>& call) -> std::string {
        try {
            call();
        } catch (const ArgumentException& e) {
            return e.ParamName().empty() ? std::string(e.what()) : e.ParamName();
        }
        return "accepted";
    };
    struct Case {
        const char* what;
        std::function<void()> call;
        const char* expected;
    };
    // The length is passed explicitly; built from the pointer alone, the string would end at the
    // NUL and be just "a".
    const std::string nul("a\0b", 3);
    // "a/../../ok" is refused because it climbs out: a, back to the store, then one level above
    // it. "..a/b.." is accepted because dots matter only when they make up a whole path component.
    // The lambdas hold store and nul by reference, so both must outlive this array.
    const Case cases[] = {
        {"id dot", [] { FileSystem::Create("."); }, "id"},
        {"id dot-dot", [] { FileSystem::Create(" /../ "); }, "id"},
        {"id slash", [] { FileSystem::Create("a/b"); }, "id"},
        {"id backslash", [] { FileSystem::Create("a\\b"); }, "id"},
        {"id NUL", [&] { FileSystem::Create(nul); }, "id"},
        {"id comma", [] { FileSystem::Create("a,b"); }, "Commma can not be used."},
        {"id line feed", [] { FileSystem::Create("a\nb"); }, "id"},
        {"path comma first", [&] { store->Modify(",ok", "t", 1); }, "Commma can not be used."},
        {"path comma last", [&] { store->Modify("ok,", "t", 1); }, "Commma can not be used."},
        {"tag comma", [&] { store->Modify("ok", "t,", 1); }, "Commma can not be used."},
        {"version comma", [&] { store->Modify("ok", "t", "1,2"); }, "Commma can not be used."},
        {"path absolute", [&] { store->Modify("/etc/passwd", "t", 1); }, "path"},
        {"path dot-dot", [&] { store->Modify("a/../../ok", "t", 1); }, "path"},
        {"path backslash", [&] { store->Modify("a\\ok", "t", 1); }, "path"},
        {"path NUL", [&] { store->Modify(nul, "t", 1); }, "path"},
        {"path CR", [&] { store->Modify("ok\r", "t", 1); }, "path"},
        {"tag LF", [&] { store->Modify("ok", "t\n", 1); }, "tag"},
        {"tag NUL", [&] { store->Modify("ok", nul, 1); }, "tag"},
        {"version LF", [&] { store->Modify("ok", "t", "1\n"); }, "version"},
        {"remove outside", [&] { store->Remove("../outside"); }, "path"},
        {"remove absolute", [&] { store->Remove(root_.string() + "/outside"); }, "path"},
        {"full path outside", [&] { store->FullPath("..", false); }, "path"},
        {"sub-directory accepted", [&] { store->FullPath("a/b/c", false); }, "accepted"},
        {"dots in names accepted", [&] { store->FullPath("..a/b..", false); }, "accepted"},
    };
    for (const Case& c : cases) EXPECT_EQ(refusal(c.call), c.expected) << c.what;
    // An unchanged journal shows that the refusals came before any row was appended.
    EXPECT_EQ(Read("toc"), before);
    EXPECT_EQ(store->Count(), 0);
    // Table-only queries answer neutrally.
    EXPECT_EQ(store->Tag("../x"), std::nullopt);
    EXPECT_FALSE(store->Contains("/x", true));
}

TEST_F(FileSystemTest, RemoveDeletesTheFileInsideTheStoreEvenWithoutAnEntryAndNeverOneOutside) {
    auto store = Open();
    WriteFile("loose.bin");
    const std::string outside = root_.string() + "/outside.bin";
    WriteRaw(outside, "keep");
    // The result tells whether an entry was removed, not whether a file was deleted: the loose
    // file goes, yet the answer is false and no R row is written.
    EXPECT_FALSE(store->Remove("loose.bin"));
    EXPECT_FALSE(Exists("loose.bin"));
    EXPECT_EQ(Read("toc"), "1,4\n");
    EXPECT_THROW(store->Remove("../../../outside.bin"), ArgumentException);
    EXPECT_TRUE(std::filesystem::exists(outside));
    EXPECT_FALSE(store->Remove("never-there"));
}

TEST_F(FileSystemTest, QueriesAnswerNeutrallyAndLogWhatIsMissing) {
    auto store = Open();
    WriteFile("a/one", "1234567");
    WriteFile("b", "12");
    WriteFile("c", "123");
    WriteFile("x");
    // Versions are stored as text. " -2 " keeps its spaces and still parses as -2, while "x" is
    // accepted here and fails only when it is read as a number.
    ASSERT_TRUE(store->Modify("a/one", "img", 3));
    ASSERT_TRUE(store->Modify("b", "img", "7"));
    ASSERT_TRUE(store->Modify("c", "snd", " -2 "));
    ASSERT_TRUE(store->Modify("x", "x"));
    EXPECT_FALSE(store->Modify("missing", "img", 1));
    const std::string dir = StoreDirectory();
    EXPECT_EQ(Logged(LogLevel::Warn), std::vector<std::string>{"[store] Cannot find file. fullPath: " + dir + "/missing"});

    EXPECT_EQ(store->Version("a/one"), 3);
    EXPECT_EQ(store->Version("c"), -2);
    EXPECT_EQ(store->VersionString("c"), " -2 ");
    try {
        store->Version("x");
        FAIL() << "no error";
    } catch (const InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "Version cannot parse to integer. Version is x");
    }
    // An unknown path gives -1 and no exception, unlike the unparsable version above. Since
    // negative versions are allowed, -1 alone does not prove that the entry is missing.
    EXPECT_EQ(store->Version("nope"), -1);
    EXPECT_EQ(store->VersionString("nope"), std::nullopt);
    EXPECT_EQ(store->Tag("nope"), std::nullopt);
    EXPECT_EQ(store->FullPath("nope"), "");
    EXPECT_EQ(store->FullPath("nope", false), dir + "/nope");
    EXPECT_EQ(store->FullPath("a/one"), dir + "/a/one");
    EXPECT_EQ(store->FullPath("", false), dir);
    EXPECT_EQ(store->UsedSize("nope"), 0);
    EXPECT_EQ(store->LastAccessTime("nope"), std::nullopt);
    EXPECT_EQ(Logged(LogLevel::Error), (std::vector<std::string>{
                                           "[store] Cannot find entry.  path: nope",
                                           "[store] Cannot find entry.  path: nope",
                                           "[store] Cannot find entry.  path: nope",
                                           "[store] Cannot find entry. path: nope",
                                           "[store] Cannot find entry. path: nope",
                                           "[store] Cannot find entry. path: nope",
                                       }));

    // The sizes are 7 for a/one, 2 for b and 3 for c, so img is 9 and img with snd is 12. The
    // total of 16 includes 4 bytes of default content in x, which has no tag. An empty tag list
    // matches nothing, not everything.
    EXPECT_EQ(store->UsedSize("a/one"), 7);
    EXPECT_EQ(store->UsedSizeByTag("img"), 9);
    EXPECT_EQ(store->UsedSizeByTags({"img", "snd"}), 12);
    EXPECT_EQ(store->UsedSizeByTags({}), 0);
    EXPECT_EQ(store->UsedSizeAll(), 16);
    EXPECT_EQ(store->Count(), 4);
    EXPECT_EQ(store->CountByTag("img"), 2);
    EXPECT_EQ(store->CountByTag("IMG"), 0);
    EXPECT_EQ(store->CountByTags({"img", "snd", "none"}), 3);
    EXPECT_EQ(store->CountByTags({}), 0);
    EXPECT_TRUE(store->Contains("b"));
    EXPECT_FALSE(store->Contains("B"));
    EXPECT_TRUE(store->VerifyNeedUpdate("nope", "1"));
    EXPECT_FALSE(store->VerifyNeedUpdate("b", "7"));
    // "07" and "7" are the same number but different text, so an update is reported as needed.
    EXPECT_TRUE(store->VerifyNeedUpdate("b", "07"));
    EXPECT_FALSE(store->VerifyNeedUpdate("a/one", 3));
    EXPECT_TRUE(store->VerifyNeedUpdate("c", -2));  // exact text, not the number
    EXPECT_EQ(store->LastAccessTimeByTags({}).size(), 0u);
    EXPECT_EQ(store->RemoveByTags({}).size(), 0u);

    const auto accessed = store->LastAccessTime("b");
    ASSERT_TRUE(accessed.has_value());
    EXPECT_EQ(accessed->kind, UnixEpoch::DateTimeKind::Utc);
    struct stat info {};
    ASSERT_EQ(::stat((dir + "/b").c_str(), &info), 0);
    // Compared in whole seconds, as the cast drops the fraction that the store may carry.
    EXPECT_EQ(std::chrono::duration_cast<std::chrono::seconds>(accessed->sinceEpoch).count(), info.st_atim.tv_sec);
    std::set<std::string> withTimes;
    for (const auto& set : store->LastAccessTimeByTag("img")) withTimes.insert(set.Path);
    EXPECT_EQ(withTimes, (std::set<std::string>{"a/one", "b"}));
    EXPECT_EQ(store->LastAccessTimeAll().size(), 4u);

    // A file deleted behind the store's back.
    log_->Clear();
    std::filesystem::remove(dir + "/b");
    // With true the file on disk is checked as well; with false the table alone decides, and the
    // entry stays there until it is removed explicitly.
    EXPECT_FALSE(store->Contains("b", true));
    EXPECT_TRUE(store->Contains("b", false));
    EXPECT_EQ(store->UsedSize("b"), 0);
    // The missing file counts as 0, so 9 becomes 7 and the query still succeeds.
    EXPECT_EQ(store->UsedSizeByTag("img"), 7);
    EXPECT_EQ(store->LastAccessTime("b"), std::nullopt);
    EXPECT_EQ(store->LastAccessTimeByTags({"img"}).size(), 1u);
    const std::string missingFile =
        "[store][FileSystemEntry: Path=b, Tag=img, Version=7] Cannot find file. FullPath: " + dir + "/b";
    EXPECT_EQ(Logged(LogLevel::Error), (std::vector<std::string>(4, missingFile)));
    const std::string before = Read("toc");
    // Drops the entries whose file is gone and journals a removal for each, so the cleanup
    // survives a reopening.
    EXPECT_EQ(store->RemoveNotExistFiles(), std::vector<std::string>{"b"});
    EXPECT_EQ(Read("toc"), before + "R,b,,\n");
    EXPECT_EQ(store->Count(), 3);
}

TEST_F(FileSystemTest, RemovalsByTagAndClearJournalEveryEntryAndDeleteTheFiles) {
    auto store = Open();
    for (const char* name : {"i1", "i2", "s1", "o1"}) WriteFile(name);
    store->Modify("i1", "img", 1);
    store->Modify("i2", "img", 1);
    store->Modify("s1", "snd", 1);
    store->Modify("o1", "other", 1);
    const std::string before = Read("toc");

    // Sorted because the order of removal is not part of what is being tested.
    auto byTag = store->RemoveByTag("img");
    std::sort(byTag.begin(), byTag.end());
    EXPECT_EQ(byTag, (std::vector<std::string>{"i1", "i2"}));
    EXPECT_FALSE(Exists("i1"));
    EXPECT_FALSE(Exists("i2"));
    const auto byTags = store->RemoveByTags({"snd", "none"});
    ASSERT_EQ(byTags.size(), 1u);
    EXPECT_EQ(byTags[0].Tag, "snd");
    EXPECT_EQ(byTags[0].Path, "s1");
    EXPECT_FALSE(Exists("s1"));
    store->Clear();
    EXPECT_EQ(store->Count(), 0);
    EXPECT_FALSE(Exists("o1"));
    // Taking the text after the old length works because removals append to the journal and leave
    // the earlier rows in place.
    const std::string added = Read("toc").substr(before.size());
    for (const char* row : {"R,i1,,\n", "R,i2,,\n", "R,s1,,\n", "R,o1,,\n"}) {
        EXPECT_NE(added.find(row), std::string::npos) << row;
    }
    // Exactly four line ends means that each entry was journaled once: Clear wrote a row for o1
    // but none for the three already removed.
    EXPECT_EQ(std::count(added.begin(), added.end(), '\n'), 4);

    store->Dispose();
    EXPECT_EQ(Open()->Count(), 0);
}

TEST_F(FileSystemTest, ADisposedStoreRefusesEverythingButFlushAndLeavesThePool) {
    auto store = Open();
    EXPECT_EQ(FileSystem::Create("store"), store);
    WriteFile("f");
    store->Modify("f", 1);
    store->Dispose();
    store->Dispose();
    EXPECT_TRUE(store->Flush());
    // CountByTags({}) and RemoveByTags-style calls are here on purpose: a list that would give a
    // trivial answer on an open store must still be refused, so the disposed check has to come
    // before any shortcut.
    const std::vector<std::function<void()>> calls = {
        [&] { store->Version("f"); },          [&] { store->VersionString("f"); },
        [&] { store->Tag("f"); },              [&] { store->FullPath("f"); },
        [&] { store->UsedSize("f"); },         [&] { store->UsedSizeByTags({"a"}); },
        [&] { store->UsedSizeAll(); },         [&] { store->LastAccessTime("f"); },
        [&] { store->LastAccessTimeAll(); },   [&] { store->Count(); },
        [&] { store->CountByTags({}); },       [&] { store->Contains("f", true); },
        [&] { store->VerifyNeedUpdate("f", 1); }, [&] { store->Entries(""); },
        [&] { store->Modify("f", 2); },        [&] { store->Remove("f"); },
        [&] { store->RemoveByTag(""); },       [&] { store->RemoveByTags({""}); },
        [&] { store->RemoveNotExistFiles(); }, [&] { store->Clear(); },
    };
    for (std::size_t i = 0; i < calls.size(); ++i) {
        try {
            calls[i]();
            ADD_FAILURE() << "call " << i << " was not refused";
        } catch (const ObjectDisposedException& e) {
            EXPECT_EQ(e.ObjectName(), "FileSystem") << i;
        }
    }
    auto fresh = Open();
    EXPECT_NE(fresh, store);
    // Version 1 shows that the refused Modify to version 2, as well as the refused Remove and
    // Clear, left the journal and the entry alone.
    EXPECT_EQ(fresh->Version("f"), 1);
    EXPECT_EQ(FileSystem::Default(), FileSystem::Default());
    opened_.push_back(FileSystem::Default());
    EXPECT_EQ(FileSystem::Default()->BasePath(), StoreDirectory("defaultfs"));
}

TEST_F(FileSystemTest, TwoThreadsCreatingOneIdGetOneStore) {
    Platform::GetPersistentDirectoryPath();  // known before the threads ask
    // A new id each round, since a used one would already be pooled and the two threads would no
    // longer compete to create it.
    for (int round = 0; round < 20; ++round) {
        const std::string id = "shared" + std::to_string(round);
        // The async policy forces a separate thread; a deferred call would run inside get(), one
        // after the other, with no race to test.
        auto first = std::async(std::launch::async, [&] { return FileSystem::Create(id); });
        auto second = std::async(std::launch::async, [&] { return FileSystem::Create(id); });
        const auto a = first.get();
        const auto b = second.get();
        EXPECT_EQ(a, b);
        opened_.push_back(a);
    }
}

TEST_F(FileSystemTest, UnknownPersistentDirectoryFailsAndPoolsNothing) {
    // Takes away both places a directory could come from: external storage is unmounted and the
    // call for the internal path throws.
    host::android::Device::Update([](host::android::DeviceDescription& d) { d.externalStorageMounted = false; });
    host::android::Runtime::FailCalls(AndroidPlatform::BridgeClassName, "getInternalPersistentDirectoryPath",
                                      "java.lang.SecurityException", -1);
    // Confirms the setup before the real check: the platform reports failure as an empty path, and
    // Create has to turn that into an exception.
    ASSERT_EQ(Platform::GetPersistentDirectoryPath("store"), "");
    EXPECT_THROW(FileSystem::Create("store"), IOException);
    // Joined to an empty base, the journal's name would be relative and land in the working
    // directory.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::current_path() / "toc"));
}

}  // namespace
}  // namespace Pallex
