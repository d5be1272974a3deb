/*
 * Checks how resources are found under a content root, read at once or in the background, built
 * from registered templates, and shared while something holds them. Resources and Engine keep
 * process-wide state, so the fixture resets both around each test and builds a throwaway folder
 * tree. A derived fixture adds a helper for writing further files, which the font, material and
 * data asset tests use. The last test stands apart: it sets no root and loads the program's own
 * fonts.
 */
#include "host/assets/Resources.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

#include "host/assets/AssetErrors.h"
#include "host/engine/Engine.h"
#include "host/graphics/ImageConversion.h"
#include "host/tasks/WorkerPool.h"
#include "host/ui/Graphic.h"

namespace host {
namespace {

// base is the whole sandbox and root the content folder inside it, so secret.txt lies one level
// above what Resources may serve. Tests reach it by "..", or by the link, to prove that neither
// way works.
class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::ResetForTests();
        Resources::ResetForTests();
        base = std::filesystem::temp_directory_path() / ("resources-" + std::to_string(::getpid()));
        std::filesystem::remove_all(base);
        root = base / "content";
        std::filesystem::create_directories(root / "Message");
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // any test reads it.
        std::ofstream(root / "Message" / "msg_EN.txt") << "1001\tHello";
        std::ofstream(base / "secret.txt") << "outside";
        // Width and height differ, so a swap would show: one test checks the 3, another the 2.
        const auto png = ImageConversion::EncodeToPNG(Texture2D(3, 2, Color32{1, 2, 3, 255}));
        std::ofstream(root / "Logo.png", std::ios::binary).write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        // The link's name is a perfectly valid key; only resolving it reveals that the target is
        // outside the root.
        std::filesystem::create_symlink(base / "secret.txt", root / "Link.txt");
        Resources::SetRoot(root);
    }
    void TearDown() override {
        Resources::ResetForTests();
        Engine::ResetForTests();
        // remove_all deletes the link itself and doesn't follow it.
        std::filesystem::remove_all(base);
    }
    std::filesystem::path base, root;
};

TEST_F(ResourcesTest, LoadsByPathWithoutExtensionAndRefusesPathsThatLeaveTheFolder) {
    EXPECT_EQ(Resources::LoadText("Message/msg_EN"), "1001\tHello");
    // An absent file is an ordinary result, an empty optional, whereas an unsafe path throws.
    EXPECT_FALSE(Resources::LoadText("Message/msg_FR").has_value());
    auto logo = Resources::LoadTexture("Logo");
    ASSERT_TRUE(logo);
    EXPECT_EQ(logo->width(), 3);
    // The file exists, but as text, so asking for a texture of that name finds nothing.
    EXPECT_EQ(Resources::LoadTexture("Message/msg_EN"), nullptr);

    for (const std::string bad : {"../secret", "/etc/hostname", "Message\\msg_EN", "Message/../../secret"})
        EXPECT_THROW(Resources::LoadText(bad), UnsafeKeyException) << bad;
    // The explicit length, 14 + 1 + 4 = 19, keeps the NUL and what follows it. Without it the
    // string would end after "Message/msg_EN", which is a valid key that loads.
    EXPECT_THROW(Resources::LoadText(std::string("Message/msg_EN\0.txt", 19)), UnsafeKeyException);
    EXPECT_FALSE(Resources::LoadText("Link").has_value()) << "a link that leads out is not followed";
}

TEST_F(ResourcesTest, AsyncLoadsCompleteInTheFrameLoop) {
    auto text = Resources::LoadTextAsync("Message/msg_EN");
    auto pic = Resources::LoadTextureAsync("Logo");
    // An operation is never complete straight after the call; its result is delivered by a frame.
    EXPECT_FALSE(text.IsDone());
    // The order matters: the background reads must finish first, so that the single frame below
    // finds both results ready to deliver.
    WorkerPool::WaitIdle();
    Engine::Instance().RunFrame();
    ASSERT_TRUE(text.IsDone() && pic.IsDone());
    EXPECT_EQ(text.Result(), "1001\tHello");
    EXPECT_EQ(pic.Result()->height(), 2);
    // A bad path throws from the call itself and isn't stored in the operation, so no frame is
    // needed to see it.
    EXPECT_THROW(Resources::LoadTextAsync("../secret"), UnsafeKeyException);
}

TEST_F(ResourcesTest, BuiltInTemplatesAreBuiltOnceAndCopied) {
    int builds = 0;
    // The builder counts its own runs through a reference to a local, so it mustn't be called once
    // the test body has ended.
    Resources::RegisterTemplate("Dialog/CommonDialog", [&](const Ref<GameObject>& parent) {
        ++builds;
        auto o = GameObject::Create("CommonDialog");
        o->SetParent(parent);
        return o;
    });
    auto t = Resources::LoadTemplate("Dialog/CommonDialog");
    ASSERT_TRUE(t);
    EXPECT_EQ(Resources::LoadTemplate("Dialog/CommonDialog"), t);
    EXPECT_FALSE(Resources::LoadTemplate("Dialog/WebViewDialog"));
    auto copy = Resources::Instantiate(t);
    EXPECT_TRUE(copy->ActiveInHierarchy());
    // One build for the first load, none for the second, which returns the same object, and one
    // more for the copy: Instantiate runs the builder again.
    EXPECT_EQ(builds, 2);
}

class BuiltinAssetsTest : public ResourcesTest {
protected:
    void Write(const std::string& path, const std::string& text) {
        // An ofstream doesn't create folders and would fail silently, so the parents have to exist
        // first. The path is relative to root and includes the extension, unlike the keys passed
        // to the loaders.
        std::filesystem::create_directories((root / path).parent_path());
        std::ofstream(root / path) << text;
    }
};

TEST_F(BuiltinAssetsTest, FontsMaterialsAndDataAssetsLoadOnceWhileHeld) {
    // The font file named here doesn't exist. Loading must still succeed, since it reads only the
    // description; IsInstalled is what reports the absent file.
    Write("Fonts/Round.font", R"({"family": "Round Sans", "file": "/nowhere/round.ttf", "size": 36})");
    Write("Fonts/Round Outline.material",
          R"({"shader": "UI/Default", "colors": {"_OutlineColor": [1, 0.5, 0, 1]}, "vectors": {"_Width": [2, 0, 0, 0]}})");
    Write("AppInfo.asset", R"({"identifier": "com.example", "version": "1.2", "build": 7, "debug": false})");

    const auto font = Resources::LoadFont("Fonts/Round");
    ASSERT_TRUE(font);
    EXPECT_EQ(font->name(), "Fonts/Round");
    EXPECT_EQ(font->family(), "Round Sans");
    EXPECT_EQ(font->pointSize(), 36);
    EXPECT_FALSE(font->IsInstalled());
    EXPECT_EQ(Resources::LoadFont("Fonts/Round"), font) << "one object while it is loaded";

    const auto outline = Resources::LoadMaterial("Fonts/Round Outline");
    ASSERT_TRUE(outline);
    EXPECT_EQ(outline->name(), "Fonts/Round Outline");
    // Exact comparison works because 1, 0.5 and 0 have exact binary forms.
    EXPECT_EQ(outline->GetColor("_OutlineColor"), (Color{1, 0.5f, 0, 1}));
    EXPECT_EQ(outline->GetVector("_Width").x, 2);

    const auto info = Resources::LoadDataAsset("AppInfo");
    ASSERT_TRUE(info);
    EXPECT_EQ(info->Get("identifier"), "com.example");
    // Values of all kinds are handed out as text: the number 7 becomes "7" and the boolean becomes
    // "false".
    EXPECT_EQ(info->Get("build"), "7");
    EXPECT_EQ(info->Get("debug"), "false");
    EXPECT_FALSE(info->Has("missing"));
    // A missing key reads as an empty string, so only Has can tell it from a key whose value is
    // empty.
    EXPECT_EQ(info->Get("missing"), "");

    // A kind is found only under its own extension; an unsafe path is refused as for text.
    EXPECT_EQ(Resources::LoadFont("AppInfo"), nullptr);
    EXPECT_EQ(Resources::LoadDataAsset("Fonts/Nope"), nullptr);
    EXPECT_THROW(Resources::LoadFont("../secret"), UnsafeKeyException);
}

TEST_F(BuiltinAssetsTest, UnloadForgetsAnAssetAndUnusedOnesGoTogether) {
    Write("Fonts/A.font", R"({"family": "A", "file": "/a.ttf"})");
    Write("Fonts/B.font", R"({"family": "B", "file": "/b.ttf"})");
    Write("Data.asset", R"({"k": "v"})");

    auto a = Resources::LoadFont("Fonts/A");
    // Unloading drops the record that Resources keeps, not the object, which lives on as long as a
    // holds it.
    Resources::UnloadAsset(a);
    EXPECT_EQ(a->family(), "A") << "a holder keeps a working object";
    auto reloaded = Resources::LoadFont("Fonts/A");
    // The old object must still be alive for this comparison; had it been freed, the new one could
    // have landed at the same address.
    EXPECT_NE(reloaded, a) << "read afresh after unload";
    a.reset();

    // Held: reloaded (Fonts/A). Not held: Fonts/B and Data once their handles go.
    Resources::LoadFont("Fonts/B");
    // Both returned handles are discarded at once, which leaves Fonts/B and Data held by nobody
    // outside Resources.
    Resources::LoadDataAsset("Data");
    EXPECT_EQ(Resources::UnloadUnusedAssets(), 2);
    EXPECT_EQ(Resources::LoadFont("Fonts/A"), reloaded) << "a held asset stays loaded";
    // The two unused assets went in the first sweep and Fonts/A is still held, so nothing is left
    // to count.
    EXPECT_EQ(Resources::UnloadUnusedAssets(), 0);
    reloaded.reset();
    EXPECT_EQ(Resources::UnloadUnusedAssets(), 1);
    Resources::UnloadAsset(nullptr);  // ignored
}

TEST_F(BuiltinAssetsTest, MalformedFilesAreRefusedWithTheirName) {
    // Each row breaks one rule and names a fragment the message must contain. The last row nests
    // 100000 arrays and must end in an ordinary format error, not exhaust the stack.
    const struct {
        const char* file;
        std::string text;
        const char* expected;  // part of the message
    } cases[] = {
        {"Bad.font", "{", "not JSON"},
        {"Bad.font", "[1]", "not an object"},
        {"Bad.font", R"({"file": "/a.ttf"})", "\"family\""},
        {"Bad.font", R"({"family": "A", "file": "/a.ttf", "size": -1})", "\"size\""},
        {"Bad.font", R"({"family": "A", "file": "/a.ttf", "size": 1.5})", "\"size\""},
        {"Bad.material", R"({"shader": "No/Such"})", "no shader named 'No/Such'"},
        {"Bad.material", R"({"shader": "UI/Default", "colors": {"_C": [1, 2, 3]}})", "four numbers"},
        {"Bad.material", R"({"shader": "UI/Default", "vectors": []})", "\"vectors\" must be an object"},
        {"Bad.asset", R"({"list": [1, 2]})", "\"list\""},
        {"Bad.asset", std::string(100000, '['), "not JSON"},
    };
    for (const auto& c : cases) {
        // The rows reuse the name "Bad", so each starts from a fresh state, and the root has to be
        // set again after the reset.
        Resources::ResetForTests();
        Resources::SetRoot(root);
        Write(c.file, c.text);
        try {
            const std::string ext = std::filesystem::path(c.file).extension().string();
            // The key carries no extension, so the file's extension decides which loader is
            // called.
            if (ext == ".font") Resources::LoadFont("Bad");
            else if (ext == ".material") Resources::LoadMaterial("Bad");
            else Resources::LoadDataAsset("Bad");
            // The text is cut to 60 characters so that the row of 100000 brackets can't flood the
            // output.
            ADD_FAILURE() << c.file << " " << c.text.substr(0, 60) << " was accepted";
        } catch (const AssetFormatException& e) {
            // The message must quote the resource name as the caller gave it, without the
            // extension.
            EXPECT_NE(std::string(e.what()).find("'Bad'"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
        std::filesystem::remove(root / c.file);
    }
}

// The program's own fonts: each resource path the screens load stands for a free font
// installed with the build's packages, and its outline material loads beside it.
TEST(ShippedFonts, EveryFontResourceNamesAnInstalledFontAndHasItsOutline) {
    // With no fixture there is no SetUp to clear what earlier tests left, so the resets are done
    // by hand.
    Engine::ResetForTests();
    Resources::ResetForTests();
    for (const std::string path : {"Fonts/NormalFOT-RodinWanpakuPro-EB", "Fonts/NormalDFPT_R5"}) {
        const auto font = Resources::LoadFont(path);
        ASSERT_TRUE(font) << path;
        EXPECT_TRUE(font->IsInstalled()) << path << " names " << font->fontFile();
        EXPECT_FALSE(font->family().empty());
        // A font and its outline are tied by name only: the material's path is the font's path
        // with " Outline" added.
        const auto outline = Resources::LoadMaterial(path + " Outline");
        ASSERT_TRUE(outline) << path;
        EXPECT_EQ(outline->shader()->name(), "UI/Default");

        // A label given the font reads as that font, with the outline as its font material.
        auto label = GameObject::Create("Label")->AddComponent<Text>();
        label->SetFontAsset(font);
        label->SetFontMaterial(outline);
        // For a font set as an asset, font() returns the resource path and not the family name.
        EXPECT_EQ(label->font(), path);
        EXPECT_EQ(label->fontAsset(), font);
        EXPECT_EQ(label->fontMaterial(), outline);
        label->SetFont("Default");
        EXPECT_FALSE(label->fontAsset()) << "a font by name drops the asset";
    }
    Engine::ResetForTests();
}

}  // namespace
}  // namespace host
