// Every message id the client names has a real text in each language: in the sample's
// master data, and in the built-in tables shown before any master data exists. The ids
// are collected from the client's code by one scan (message constants by their names, and
// numbers passed where a message id goes), with a table of the ids it computes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "devserver/sample/SampleMasterData.h"
#include "game/items/FurnitureListDialog.h"
#include "game/items/LoginBonusDialog.h"

namespace devserver {
namespace {

namespace fs = std::filesystem;

const fs::path kRoot = WAMELO_SOURCE_DIR;

// Numbers the scan meets where a message id could stand that are something else.
const std::set<int> kNotMessages = {
    1080,   // a window's height, on the line of a dialog's title id
    1800,   // seconds before a stale screen returns to the title
    20000,  // billing error codes, shown as numbers
    30000, 40000, 50000,
};

// Ids the client computes, which no scan of its literals sees.
std::set<int> ComputedIds() {
    std::set<int> ids;
    // The login bonus's rank names: the rank (0 to 10) plus the base.
    for (int rank = 0; rank <= 10; ++rank) ids.insert(Wamelo::LoginBonusDialog::RankMessageBase + rank);
    for (int id : Wamelo::FurnitureListDialog::_FurnitureCategoryNameId)
        if (id > 0) ids.insert(id);
    // The item categories' names, a table keyed by category.
    for (int id = 10168; id <= 10176; ++id) ids.insert(id);
    return ids;
}

std::set<int> ScannedIds() {
    const std::regex constant(
        R"((?:(?:constexpr|const)\s+)?(?:std::)?int(?:32_t)?\s+(\w+)\s*=\s*(\d{4,5})\b)");
    const std::regex messageName(
        R"(msg|message|massage|messege|title|text|word|label|header|head|error|desc)", std::regex::icase);
    const std::regex call(
        R"(GetMessage|CreateCommonDialog|CommonDialogData|SetMessageId|_messageId|MessageId|titleId|TitleId|wordingId|headId)");
    const std::regex number(R"((?:^|[^\w.])(\d{4,5})(?![\w.]))");
    std::set<int> ids;
    for (const auto& entry : fs::recursive_directory_iterator(kRoot / "game")) {
        const auto ext = entry.path().extension();
        if (ext != ".cpp" && ext != ".h") continue;
        std::ifstream in(entry.path());
        std::string line;
        while (std::getline(in, line)) {
            line = line.substr(0, line.find("//"));
            if (line.find_first_of("0123456789") == std::string::npos) continue;
            for (std::sregex_iterator m(line.begin(), line.end(), constant), end; m != end; ++m)
                if (std::regex_search((*m)[1].str(), messageName)) ids.insert(std::stoi((*m)[2]));
            if (!std::regex_search(line, call)) continue;
            for (std::sregex_iterator m(line.begin(), line.end(), number), end; m != end; ++m)
                ids.insert(std::stoi((*m)[1]));
        }
    }
    for (int id : kNotMessages) ids.erase(id);
    return ids;
}

// Why a text is not one a player can read, or empty when it is.
std::string WhatIsWrong(int id, const std::string& text) {
    static const std::regex placeholder(R"(^\s*(Text|テキスト|文字)\s*\d+\s*$)");
    if (text.empty()) return "empty";
    if (std::regex_match(text, placeholder)) return "a placeholder: " + text;
    if (text == std::to_string(id) || text == "(" + std::to_string(id) + ")") return "the id itself";
    return {};
}

TEST(MessageCoverageTest, EveryIdTheClientNamesHasARealTextInEachLanguage) {
    std::set<int> ids = ScannedIds();
    // The scan sees the client's ids: a few that it must not miss.
    for (int id : {1027, 1028, 10071, 10090, 10204, 10264, 10350}) EXPECT_TRUE(ids.count(id)) << id;
    ids.merge(ComputedIds());
    std::map<int, const sample::MessageText*> texts;
    for (const auto& t : sample::MessageTexts()) texts[t.Id] = &t;
    for (int id : ids) {
        const auto it = texts.find(id);
        if (it == texts.end()) {
            ADD_FAILURE() << "message " << id << " has no text in the sample";
            continue;
        }
        const std::pair<const char*, const char*> languages[] = {
            {"ja", it->second->Ja}, {"en", it->second->En}, {"zh-TW", it->second->Tw}};
        for (const auto& [language, text] : languages) {
            const std::string wrong = WhatIsWrong(id, text ? text : "");
            EXPECT_TRUE(wrong.empty()) << "message " << id << " in " << language << " is " << wrong;
        }
    }
}

TEST(MessageCoverageTest, TheBuiltInTablesHoldTheSameIdsWithRealTexts) {
    std::map<std::string, std::map<int, std::string>> tables;
    for (const char* language : {"JA", "EN", "TW"}) {
        std::ifstream in(kRoot / "content" / "InitialMasterData" /
                         (std::string("InitialMsg") + language + ".txt"));
        ASSERT_TRUE(in) << language;
        std::string line;
        while (std::getline(in, line)) {
            if (line.empty()) continue;
            const auto tab = line.find('\t');
            ASSERT_NE(tab, std::string::npos) << language << ": " << line;
            const int id = std::stoi(line.substr(0, tab));
            const std::string text = line.substr(tab + 1);
            const std::string wrong = WhatIsWrong(id, text);
            EXPECT_TRUE(wrong.empty()) << "built-in message " << id << " in " << language << " is " << wrong;
            tables[language][id] = text;
        }
    }
    auto ids = [](const std::map<int, std::string>& t) {
        std::set<int> out;
        for (const auto& [id, text] : t) out.insert(id);
        return out;
    };
    EXPECT_FALSE(tables["JA"].empty());
    EXPECT_EQ(ids(tables["EN"]), ids(tables["JA"]));
    EXPECT_EQ(ids(tables["TW"]), ids(tables["JA"]));
}

}  // namespace
}  // namespace devserver
