// Every request and response body against its row of BodyCases: the wire form of a built body,
// a sample answer read and written back, the keys a body must carry and those it leaves out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <vector>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "game/api/model/records/Json.h"
#include "tests/game/api/model/bodies/BodyCases.h"

namespace Wamelo::Testing {
namespace {

std::vector<std::string> TopLevelKeys(const std::string& json) {
    rapidjson::Document doc;
    doc.Parse(json.c_str());
    std::vector<std::string> keys;
    for (const auto& m : doc.GetObject()) keys.emplace_back(m.name.GetString());
    return keys;
}

std::string Compact(const rapidjson::Document& doc) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    doc.Accept(writer);
    return buffer.GetString();
}

// The object without `key`, or with `key` in place holding another value.
std::string Without(const std::string& json, const std::string& key) {
    rapidjson::Document doc;
    doc.Parse(json.c_str());
    doc.EraseMember(key.c_str());
    return Compact(doc);
}
std::string Replaced(const std::string& json, const std::string& key, const std::string& valueJson) {
    rapidjson::Document doc;
    doc.Parse(json.c_str());
    rapidjson::Document value(&doc.GetAllocator());
    value.Parse(valueJson.c_str());
    doc[key.c_str()].CopyFrom(value, doc.GetAllocator());
    return Compact(doc);
}
std::string ValueOf(const std::string& json, const std::string& key) {
    rapidjson::Document doc;
    doc.Parse(json.c_str());
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    doc[key.c_str()].Accept(writer);
    return buffer.GetString();
}

// Bodies take their contract name from the class name in lower-case words joined by underscores,
// each number a word of its own; the parts inside bodies keep the class name.
std::string ExpectedContractName(const std::string& className) {
    if (!className.starts_with("Get") && !className.starts_with("Post")) return className;
    std::string out;
    for (std::size_t i = 0; i < className.size(); ++i) {
        const char c = className[i];
        const bool upper = std::isupper(static_cast<unsigned char>(c)) != 0;
        const bool digit = std::isdigit(static_cast<unsigned char>(c)) != 0;
        const bool previousDigit = i > 0 && std::isdigit(static_cast<unsigned char>(className[i - 1])) != 0;
        if (i > 0 && (upper || (digit && !previousDigit) || (!digit && previousDigit))) out += '_';
        out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

class BodyTable : public ::testing::TestWithParam<BodyCase> {};

TEST_P(BodyTable, BuiltBodyCarriesWireNamesInMemberOrder) {
    EXPECT_EQ(GetParam().writeBuilt(), GetParam().sample);
}

TEST_P(BodyTable, SampleAnswerReadsAndWritesBackUnchanged) {
    EXPECT_EQ(GetParam().roundTrip(GetParam().sample), GetParam().sample);
    // An unknown key is skipped.
    const std::string withExtra = "{\"not_a_member\":[1,{\"x\":2}]," + GetParam().sample.substr(1);
    EXPECT_EQ(GetParam().roundTrip(withExtra), GetParam().sample);
}

TEST_P(BodyTable, DefaultBodyWritesRequiredAndAlwaysWrittenMembersOnly) {
    EXPECT_EQ(GetParam().writeDefault(), GetParam().defaults);
}

TEST_P(BodyTable, RequiredKeysMustBePresentAndOptionalOnesMayBeAbsent) {
    const BodyCase& c = GetParam();
    const auto defaultKeys = TopLevelKeys(c.defaults);
    const std::set<std::string> alwaysWritten(c.alwaysWritten.begin(), c.alwaysWritten.end());
    for (const std::string& key : TopLevelKeys(c.sample)) {
        SCOPED_TRACE(key);
        const std::string reduced = Without(c.sample, key);
        const bool writtenAtDefault =
            std::find(defaultKeys.begin(), defaultKeys.end(), key) != defaultKeys.end();
        if (writtenAtDefault && alwaysWritten.count(key) == 0) {
            try {
                c.roundTrip(reduced);
                ADD_FAILURE() << "read without the required key " << key;
            } catch (const Json::ReadException& e) {
                EXPECT_EQ(e.Reason(), Json::ReadFailure::MissingMember);
                EXPECT_NE(std::string(e.what()).find(key), std::string::npos) << e.what();
            }
        } else if (writtenAtDefault) {
            // Optional when read, yet written back at its default.
            EXPECT_EQ(c.roundTrip(reduced), Replaced(c.sample, key, ValueOf(c.defaults, key)));
        } else {
            EXPECT_EQ(c.roundTrip(reduced), reduced);
        }
    }
}

TEST_P(BodyTable, SeparatelyReadBodiesAreEqualAndHashAlike) {
    const BodyCase& c = GetParam();
    int hashA = 0;
    int hashB = 0;
    EXPECT_TRUE(c.readAndCompare(c.sample, c.sample, hashA, hashB));
    EXPECT_EQ(hashA, hashB);
    // Every member of the sample is away from its default: putting any one back tells them apart.
    const auto defaultKeys = TopLevelKeys(c.defaults);
    for (const auto& key : TopLevelKeys(c.sample)) {
        const bool writtenAtDefault =
            std::find(defaultKeys.begin(), defaultKeys.end(), key) != defaultKeys.end();
        const std::string other =
            writtenAtDefault ? Replaced(c.sample, key, ValueOf(c.defaults, key)) : Without(c.sample, key);
        EXPECT_FALSE(c.readAndCompare(c.sample, other, hashA, hashB)) << key;
    }
}

TEST_P(BodyTable, ContractNameFollowsClassName) {
    EXPECT_EQ(GetParam().contractName, ExpectedContractName(GetParam().className));
}

INSTANTIATE_TEST_SUITE_P(Bodies, BodyTable, ::testing::ValuesIn(AllBodyCases()),
                         [](const ::testing::TestParamInfo<BodyCase>& info) { return info.param.className; });

}  // namespace
}  // namespace Wamelo::Testing
