// Where catalog locations are fetched from: the local-host prefix of bundles and text
// locations replaced by the asset server, everything else as built.
#include "game/foundation/assets/IDTransformer.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "host/settings/Settings.h"

namespace Wamelo {
namespace {

using host::ResourceType;

// The key is the same for each case, so a differing result can come only from the type or the id.
host::ResourceLocation Location(ResourceType type, std::string id) {
    host::ResourceLocation location;
    location.PrimaryKey = "key";
    location.InternalId = std::move(id);
    location.Type = type;
    return location;
}

// The server URL and the prefix setting are static state. Both are reset before and after each
// test, or an override from one test would change the rewriting in the next.
class IDTransformerTest : public ::testing::Test {
protected:
    void SetUp() override {
        host::Settings::ResetForTests();
        IDTransformer::ResetForTests();
    }
    void TearDown() override {
        IDTransformer::ResetForTests();
        host::Settings::ResetForTests();
    }
};

TEST_F(IDTransformerTest, OnlyBundlesAndTextLocationsUnderTheExactPrefixAreRewritten) {
    IDTransformer::ServerUrl = "https://cdn.example.com/assets";
    struct Case {
        ResourceType type;
        std::string id;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {ResourceType::AssetBundle, "http://localhost/bundles/a.bundle", "https://cdn.example.com/assets/bundles/a.bundle"},
        {ResourceType::Text, "http://localhost/catalog.hash", "https://cdn.example.com/assets/catalog.hash"},
        // The rest is appended as it stands: no separator is added or removed.
        {ResourceType::AssetBundle, "http://localhost:8080/a", "https://cdn.example.com/assets:8080/a"},
        {ResourceType::AssetBundle, "http://localhost", "https://cdn.example.com/assets"},
        {ResourceType::AssetBundle, "https://localhost/bundles/a.bundle", "https://localhost/bundles/a.bundle"},
        {ResourceType::AssetBundle, "HTTP://LOCALHOST/a", "HTTP://LOCALHOST/a"},
        {ResourceType::AssetBundle, "http://localhos", "http://localhos"},
        {ResourceType::AssetBundle, "file:///http://localhost/a", "file:///http://localhost/a"},
        {ResourceType::Sprite, "http://localhost/a.png", "http://localhost/a.png"},
        {ResourceType::Template, "http://localhost/t", "http://localhost/t"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IDTransformer::MyCustomTransform(Location(c.type, c.id)), c.expected) << c.id;
}

// An unset and an empty server URL both turn rewriting off. Otherwise the id would shrink to
// /bundles/a.bundle, with no host to ask.
TEST_F(IDTransformerTest, BeforeTheCatalogStartsEveryLocationKeepsItsBuiltId) {
    const auto bundle = Location(ResourceType::AssetBundle, "http://localhost/bundles/a.bundle");
    EXPECT_EQ(IDTransformer::MyCustomTransform(bundle), bundle.InternalId);
    IDTransformer::ServerUrl = "";
    EXPECT_EQ(IDTransformer::MyCustomTransform(bundle), bundle.InternalId);
}

TEST_F(IDTransformerTest, ThePrefixIsABuildSettingOfSixteenCharacters) {
    EXPECT_EQ(IDTransformer::HTTP_LOCALHOST(), "http://localhost");
    host::Settings::Override(IDTransformer::LocalhostPrefixSetting, "http://127.0.0.1");
    IDTransformer::ServerUrl = "http://127.0.0.1:9000/assets";
    EXPECT_EQ(IDTransformer::MyCustomTransform(Location(ResourceType::AssetBundle, "http://127.0.0.1/b")),
              "http://127.0.0.1:9000/assets/b");
    // The override replaces the default instead of adding to it, so the former prefix is now part
    // of an ordinary id.
    EXPECT_EQ(IDTransformer::MyCustomTransform(Location(ResourceType::AssetBundle, "http://localhost/b")),
              "http://localhost/b");
    // The trailing slash makes 17 characters, and reading the prefix throws instead of letting ids
    // be cut at the wrong place.
    host::Settings::Override(IDTransformer::LocalhostPrefixSetting, "http://localhost/");
    EXPECT_THROW(IDTransformer::HTTP_LOCALHOST(), host::SettingsError);
}

}  // namespace
}  // namespace Wamelo
