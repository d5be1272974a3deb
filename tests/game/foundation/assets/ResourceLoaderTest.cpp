/*
 * Exercises how sprites, parts templates and the catalog font are loaded and given back, against a
 * catalog served over loopback, and how the built-in message table is parsed. Most tests load
 * through ResourceLoader, run frames until the task ends, and then compare the holds that
 * Addressables counts per address with the entries in the loader's pools. A pool belongs either to
 * a section or to an owner object, and giving a pooled item back must lower both counts. Loader,
 * catalog and font are static state, so the fixture resets them around each test. The message
 * table tests run without the fixture.
 */
#include "game/foundation/assets/ResourceLoader.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "framework/core/Exceptions.h"
#include "game/foundation/language/FontManager.h"
#include "host/assets/AssetCache.h"
#include "host/assets/AssetErrors.h"
#include "host/assets/BundleArchive.h"
#include "host/engine/Engine.h"
#include "host/graphics/ImageConversion.h"
#include "host/tasks/WorkerPool.h"
#include "tests/framework/core/CoreFixture.h"
#include "tests/support/LoopbackServer.h"

namespace {

using Wamelo::ResourceLoader;
using Section = ResourceLoader::Section;
using Cat = Wamelo::ItemCategory;
using host::Addressables;

std::vector<std::uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }
std::string Str(const std::vector<std::uint8_t>& b) { return {b.begin(), b.end()}; }

// The component a list-cell template carries.
class ItemPanel : public host::Component {};
// Stored under its name, but its template carries no such component.
class BareCell : public host::Component {};
// No template is stored under its name.
class ToolCell : public host::Component {};

// A small catalog of the game's own addresses, served over loopback.
class ResourceLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Pallex::testing::ResetCore(false);
        Pallex::Logger::AddHandler(recorder);
        Pallex::Logger::SetLogLevel(Pallex::LogLevel::All);
        Addressables::ResetForTests();
        ResourceLoader::ResetForTests();
        Wamelo::FontManager::ResetForTests();

        host::BundleArchive pictures;
        // The two pictures differ in size, so the width of 4 checked later also shows which one
        // was loaded.
        pictures.Add("icon.png", host::ImageConversion::EncodeToPNG(host::Texture2D(4, 2, {255, 0, 0, 255})));
        pictures.Add("acc.png", host::ImageConversion::EncodeToPNG(host::Texture2D(3, 3, {0, 255, 0, 255})));
        host::BundleArchive templates;
        templates.Add("Templates/Parts/ItemPanel", Bytes("cell"));
        templates.Add("Templates/Parts/BareCell", Bytes("bare"));
        templates.Add("jp.font",
                      Bytes(R"({"family": "Round Sans", "file": "/nowhere/round.ttf", "size": 40})"));
        files["pictures.bundle"] = Str(pictures.Write());
        files["templates.bundle"] = Str(templates.Write());
        // These URLs lead straight to the loopback server, so no id has to be rewritten. Size and
        // hash come from the served bytes, so the record agrees with what arrives.
        const auto bundle = [&](const std::string& key) {
            const std::string& body = files[key + ".bundle"];
            return R"({"key": ")" + key + R"(", "url": ")" + server.BaseUrl() + "/" + key +
                   R"(.bundle", "size": )" + std::to_string(body.size()) + R"(, "hash": ")" +
                   host::AssetCache::Sha256Hex(Bytes(body)) + R"("})";
        };
        // Pictures and font name their entry in the archive; the template records leave it out and
        // are found under their key.
        files["catalog.json"] = R"({"version": "1", "bundles": [)" + bundle("pictures") + ", " +
                                bundle("templates") + R"(], "assets": [
            {"key": "Sprites/Icon/Accessory/12", "type": "Sprite", "bundle": "pictures", "entry": "icon.png"},
            {"key": "Sprites/House/Accessory/00012_r", "type": "Sprite", "bundle": "pictures", "entry": "acc.png"},
            {"key": "Templates/Parts/ItemPanel", "type": "Template", "bundle": "templates"},
            {"key": "Templates/Parts/BareCell", "type": "Template", "bundle": "templates"},
            {"key": "Font/jp", "type": "Font", "bundle": "templates", "entry": "jp.font"}]})";
        server.SetScript([this](const testsupport::RecordedRequest& req) {
            // wait needs a unique_lock because it gives the mutex up while it sleeps, which lets
            // ReleasePictures take it and clear the flag. The predicate is checked again on
            // waking, so a spurious wake-up does not let the bundle out early.
            std::unique_lock lock(mutex);
            // A test may keep the pictures on their way until it has done what it must do
            // while they are still loading.
            if (req.Path == "/pictures.bundle") released.wait(lock, [this] { return !holdPictures; });
            // Drops the leading slash, since files is keyed by bare names such as pictures.bundle.
            auto it = files.find(req.Path.substr(1));
            if (it == files.end()) return testsupport::ScriptedResponse{404, {}, "", "text/plain"};
            return testsupport::ScriptedResponse{200, {}, it->second, "application/octet-stream"};
        });
        // Makes a builder that creates the object in code and ignores the bundle's bytes. The name
        // is captured by value because the builder is kept and called after this function has
        // returned. BareCell comes out without a component, which the test of a template lacking
        // its component relies on.
        const auto build = [](const std::string& name) {
            return [name](const host::Ref<host::GameObject>& parent, std::span<const std::uint8_t>) {
                auto o = host::GameObject::Create(name);
                o->SetParent(parent);
                if (name == "ItemPanel") o->AddComponent<ItemPanel>();
                return o;
            };
        };
        Addressables::RegisterTemplate("Templates/Parts/ItemPanel", build("ItemPanel"));
        Addressables::RegisterTemplate("Templates/Parts/BareCell", build("BareCell"));

        auto init = Addressables::InitializeAsync(server.BaseUrl() + "/catalog.json");
        // Start-up needs frames to move on, and the cap of 400 turns a start that hangs into a
        // failed assertion.
        for (int i = 0; i < 400 && !init.IsDone(); ++i) Frame();
        ASSERT_EQ(init.status(), host::AssetOperation<void>::Status::Succeeded);
    }
    void TearDown() override {
        // Comes first so that a test that stopped while the pictures were held does not leave the
        // server's handler waiting.
        ReleasePictures();
        ResourceLoader::ResetForTests();
        Wamelo::FontManager::ResetForTests();
        Addressables::ResetForTests();
        Pallex::testing::ResetCore(std::nullopt);
    }

    static void Frame() {
        // Background work finishes before the frame runs, so the number of frames a load takes
        // depends less on thread timing.
        host::WorkerPool::WaitIdle();
        host::Engine::Instance().RunFrame();
    }
    template <class T>
    static T Run(host::Task<T>& task) {
        for (int i = 0; i < 400 && !task.IsCompleted(); ++i) Frame();
        EXPECT_TRUE(task.IsCompleted()) << "the load never ended";
        return task.Result();
    }
    template <class T>
    static T Run(host::Task<T>&& task) {
        // A named parameter is an lvalue, so this calls the overload above and not itself. It lets
        // a test pass a load call straight in.
        return Run(task);
    }
    std::vector<std::string> Errors() {
        std::vector<std::string> out;
        for (const auto& e : recorder->Entries())
            if (e.level == Pallex::LogLevel::Error) out.push_back(e.message);
        return out;
    }
    // A pool that does not exist reads as 0, just like an emptied one. Tests that need the
    // difference compare SectionPool with null.
    static std::size_t SectionSize(Section s) {
        const auto* list = ResourceLoader::SectionPool(s);
        return list ? list->size() : 0;
    }

    // Has to be called before the load starts, or the bundle may already have been sent.
    void HoldPictures() {
        std::lock_guard lock(mutex);
        holdPictures = true;
    }
    void ReleasePictures() {
        {
            std::lock_guard lock(mutex);
            holdPictures = false;
        }
        // Notifying after the lock is gone lets the woken handler take the mutex at once.
        released.notify_all();
    }

    testsupport::LoopbackServer server;
    std::mutex mutex;
    std::condition_variable released;
    // Guarded by mutex, since the tests write it while the server's handler may be reading it.
    bool holdPictures = false;
    std::map<std::string, std::string> files;
    std::shared_ptr<Pallex::testing::RecordingHandler> recorder =
        std::make_shared<Pallex::testing::RecordingHandler>();
    // The address that LoadSpriteIcon builds for Accessory and 12, so tests can mix both calls and
    // count their holds under one key.
    const std::string icon = "Sprites/Icon/Accessory/12";
};

// Each load makes its own sprite over the shared texture and adds one hold and one pool entry, so
// two loads give 2 and 2, although they name the picture in different ways.
TEST_F(ResourceLoaderTest, EachSectionLoadIsANewSpriteAndOneMoreHold) {
    auto first = Run(ResourceLoader::LoadSprite(icon, Section::LoginBonus));
    auto second = Run(ResourceLoader::LoadSpriteIcon(Cat::Accessory, 12, Section::LoginBonus));
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->texture(), second->texture());
    EXPECT_EQ(first->name(), icon);
    EXPECT_FLOAT_EQ(first->rect().width, 4.0f);
    // The pivot is in pixels and lies in the middle, half of the width of 4.
    EXPECT_FLOAT_EQ(first->pivot().x, 2.0f);
    EXPECT_EQ(Addressables::HoldCount(icon), 2);
    EXPECT_EQ(SectionSize(Section::LoginBonus), 2u);

    ResourceLoader::ReleaseSprite(second);
    EXPECT_EQ(Addressables::HoldCount(icon), 1);
    // Only a pooled sprite may give back a hold. Without that rule this second release would take
    // away the hold that the first sprite still needs.
    ResourceLoader::ReleaseSprite(second);
    EXPECT_EQ(Addressables::HoldCount(icon), 1) << "a sprite no longer pooled gives nothing back";
    ResourceLoader::ReleaseObj(first);
    EXPECT_EQ(Addressables::HoldCount(icon), 0);
    ASSERT_NE(ResourceLoader::SectionPool(Section::LoginBonus), nullptr) << "a section's entry stays";
    EXPECT_EQ(SectionSize(Section::LoginBonus), 0u);
    EXPECT_EQ(first->texture()->width(), 4) << "releasing leaves the sprite itself alone";
}

// A release names no section, so the loader has to find the pool that holds the sprite. With one
// sprite in each of two sections, giving back the Event sprite empties that pool and leaves the
// other at 1.
TEST_F(ResourceLoaderTest, ReleaseTakesTheFirstSectionThatReceivedTheSprite) {
    auto sprite = Run(ResourceLoader::LoadSpriteHouseAccessory(12, true, Section::Subscene_HomeDeco));
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->name(), "Sprites/House/Accessory/00012_r");
    // The same sprite pooled again elsewhere is only reachable through its first section.
    auto other = Run(ResourceLoader::LoadSprite(icon, Section::Event));
    ResourceLoader::ReleaseSprite(other);
    EXPECT_EQ(SectionSize(Section::Event), 0u);
    EXPECT_EQ(SectionSize(Section::Subscene_HomeDeco), 1u);
    // Nothing was loaded into this section, and asking for its pool does not create one.
    EXPECT_EQ(ResourceLoader::SectionPool(Section::Scene_Home), nullptr);
}

TEST_F(ResourceLoaderTest, OwnerPoolsReleaseWholeAndOnlyOnce) {
    auto owner = host::GameObject::Create("Cell");
    // The key is made once and used again after the object is gone, so it must identify the owner
    // without needing it alive.
    const ResourceLoader::Owner key(owner);
    auto a = Run(ResourceLoader::LoadSpriteIcon(Cat::Accessory, 12, key));
    auto b = Run(ResourceLoader::LoadSprite(icon, key));
    ASSERT_TRUE(a && b);
    EXPECT_EQ(Addressables::HoldCount(icon), 2);
    ASSERT_NE(ResourceLoader::OwnerPool(key), nullptr);
    EXPECT_EQ(ResourceLoader::OwnerPool(key)->size(), 2u);

    ResourceLoader::ReleaseSprite(a);
    EXPECT_EQ(Addressables::HoldCount(icon), 2) << "an owner's sprite is not in any section";

    // One call gives back both holds and removes the pool itself, unlike a section, whose emptied
    // entry stays. The second call therefore finds nothing and the count does not drop below 0.
    ResourceLoader::ReleaseSpriteByParent(key);
    EXPECT_EQ(Addressables::HoldCount(icon), 0);
    EXPECT_EQ(ResourceLoader::OwnerPool(key), nullptr);
    ResourceLoader::ReleaseSpriteByParent(key);
    EXPECT_EQ(Addressables::HoldCount(icon), 0);

    // An owner destroyed meanwhile is still known by its identity.
    auto c = Run(ResourceLoader::LoadSprite(icon, key));
    // The frame lets the destruction take effect, so the release below really works with a dead
    // owner.
    host::Destroy(host::Ref<host::Object>(owner));
    Frame();
    ResourceLoader::ReleaseSpriteByParent(key);
    EXPECT_EQ(Addressables::HoldCount(icon), 0);

    // An owner without an object can't be used as a key. Run is inside the macro, so the exception
    // counts whether it comes from the call or from the task's result.
    EXPECT_THROW(Run(ResourceLoader::LoadSprite(icon, ResourceLoader::Owner())),
                 Pallex::ArgumentNullException);
}

TEST_F(ResourceLoaderTest, ATokenCancelledWhileLoadingGivesTheTextureBack) {
    // The order is the point of this test: hold the bundle, start both loads, cancel, and only
    // then let the bundle through. The texture thus arrives for loads that no longer want it, and
    // each has to drop its hold and return null without touching a pool.
    host::CancellationTokenSource cts;
    HoldPictures();
    auto section = ResourceLoader::LoadSprite(icon, Section::PresentBox, cts.Token());
    auto owned =
        ResourceLoader::LoadSprite(icon, ResourceLoader::Owner(host::GameObject::Create("Row")), cts.Token());
    // These stop the test if a load has already finished, when cancelling would come too late to
    // have an effect.
    ASSERT_FALSE(section.IsCompleted()) << "the texture must still be on its way";
    ASSERT_FALSE(owned.IsCompleted()) << "the texture must still be on its way";
    cts.Cancel();
    ReleasePictures();
    EXPECT_EQ(Run(section), nullptr);
    EXPECT_EQ(Run(owned), nullptr);
    EXPECT_EQ(Addressables::HoldCount(icon), 0);
    EXPECT_EQ(ResourceLoader::SectionPool(Section::PresentBox), nullptr);
    // A cancelled load is an expected outcome, so nothing is logged as an error.
    EXPECT_TRUE(Errors().empty());
}

// A section load turns an unknown key into null and one logged error, so its caller must check the
// result. An owner load lets the exception through to the awaiting caller. Neither leaves a pool
// behind.
TEST_F(ResourceLoaderTest, UnknownAddressesAreNullBySectionAndAFailureByOwner) {
    // The length 17 on the last address includes the zero byte. Without it the string would end at
    // Sprites/Tv/a and the case would not cover an embedded zero.
    const std::vector<std::string> addresses = {
        "Sprites/Icon/Accessory/99",
        // Names from server data go into addresses unchanged: a path-like one is just a key
        // that no catalog holds.
        "Sprites/Tv/../../catalog.json_JA",
        "/etc/passwd",
        "Sprites\\Icon",
        std::string("Sprites/Tv/a\0b_JA", 17),
    };
    for (const auto& address : addresses) {
        // A fresh recorder for each address keeps the expected count at exactly one error. The old
        // handlers are removed as well, so that messages go to the new recorder alone.
        recorder = std::make_shared<Pallex::testing::RecordingHandler>();
        Pallex::Logger::RemoveAllHandlers();
        Pallex::Logger::AddHandler(recorder);
        EXPECT_EQ(Run(ResourceLoader::LoadSprite(address, Section::Event)), nullptr) << address;
        const auto errors = Errors();
        ASSERT_EQ(errors.size(), 1u) << address;
        EXPECT_EQ(errors[0], host::InvalidKeyException(address).what());
        auto owner = host::GameObject::Create("Panel");
        EXPECT_THROW(Run(ResourceLoader::LoadSprite(address, ResourceLoader::Owner(owner))),
                     host::InvalidKeyException)
            << address;
        EXPECT_EQ(ResourceLoader::OwnerPool(ResourceLoader::Owner(owner)), nullptr);
    }
    EXPECT_EQ(ResourceLoader::SectionPool(Section::Event), nullptr);
}

TEST_F(ResourceLoaderTest, OtherAssetFailuresFailTheSectionLoad) {
    // A template is no picture: not an invalid address, so the caller sees the failure.
    EXPECT_THROW(Run(ResourceLoader::LoadSprite("Templates/Parts/ItemPanel", Section::Event)),
                 host::AssetException);
    EXPECT_TRUE(Errors().empty());
}

// The address comes from the component's type name, so LoadPartsTemplate<ItemPanel> holds
// Templates/Parts/ItemPanel. Two loads count as two holds even though the address is the same, and
// each release lowers the count by one: 2, 1, 0.
TEST_F(ResourceLoaderTest, PartsTemplatesArePooledPerLoadAndReleasedOneAtATime) {
    auto first = Run(ResourceLoader::LoadPartsTemplate<ItemPanel>(Section::Inventory));
    auto second = Run(ResourceLoader::LoadPartsTemplate<ItemPanel>(Section::Inventory));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(Addressables::HoldCount("Templates/Parts/ItemPanel"), 2);
    ASSERT_EQ(SectionSize(Section::Inventory), 2u);
    // The pool keeps the game object and not the component, in the order of loading, so a release
    // has to pass the object.
    EXPECT_EQ(std::get<host::Ref<host::GameObject>>((*ResourceLoader::SectionPool(Section::Inventory))[0]),
              host::Ref<host::GameObject>(&first->gameObject()));

    ResourceLoader::ReleaseObj(host::Ref<host::GameObject>(&first->gameObject()));
    EXPECT_EQ(Addressables::HoldCount("Templates/Parts/ItemPanel"), 1);
    EXPECT_EQ(SectionSize(Section::Inventory), 1u);
    ResourceLoader::ReleaseObj(host::Ref<host::GameObject>(&second->gameObject()));
    EXPECT_EQ(Addressables::HoldCount("Templates/Parts/ItemPanel"), 0);
}

// The component can be looked for only once the template is loaded, so the hold taken by then must
// be given back when the component is not there. The caller gets null and the log gets one error.
TEST_F(ResourceLoaderTest, APartsTemplateWithoutItsComponentIsGivenBack) {
    EXPECT_EQ(Run(ResourceLoader::LoadPartsTemplate<BareCell>(Section::PresentBox)), nullptr);
    EXPECT_EQ(Addressables::HoldCount("Templates/Parts/BareCell"), 0);
    EXPECT_EQ(ResourceLoader::SectionPool(Section::PresentBox), nullptr);
    EXPECT_EQ(Errors().size(), 1u);
    // A template no catalog holds fails the caller's await.
    EXPECT_THROW(Run(ResourceLoader::LoadPartsTemplate<ToolCell>(Section::Inventory)),
                 host::InvalidKeyException);
}

// The catalog font is the one outside user of this catalog fixture.
TEST_F(ResourceLoaderTest, TheCatalogFontIsLoadedOnceAndKept) {
    // The first request goes through the catalog and needs frames to finish; the font is then
    // kept.
    auto font = Run(Wamelo::FontManager::FontAsset());
    ASSERT_TRUE(font);
    EXPECT_EQ(font->name(), "Font/jp");
    auto again = Wamelo::FontManager::FontAsset();
    // No frame runs between the second request and this check, so a font that had to be loaded
    // again would fail here.
    ASSERT_TRUE(again.IsCompleted()) << "a kept font answers at once";
    EXPECT_EQ(again.Result(), font);
}

// Each line is an id, a tab and a text; only the first tab splits. A backslash followed by n
// becomes a line feed and other backslashes stay, so in \\n the first one remains and the second
// is used up. A line without a tab ends the table, and what follows is not even parsed, which is
// why the bad id zz does no harm. If the very first line has no tab, the result is nullopt and not
// an empty table.
TEST(ResourceLoaderMessageTableTest, ParsesTheBuiltInTable) {
    using Table = ResourceLoader::MessageTable;
    struct Case {
        const char* what;
        std::string text;
        std::optional<Table> expected;
    };
    const std::vector<Case> cases = {
        {"tab split and line feeds", "1\tOK\n12\tone\\ntwo\n", Table{{1, "OK"}, {12, "one\ntwo"}}},
        {"CR and CR LF", "1\ta\r2\tb\r\n3\tc", Table{{1, "a"}, {2, "b"}, {3, "c"}}},
        {"second tab and other backslashes stay", "5\ta\tb\\t\\\\n\\", Table{{5, "a\tb\\t\\\n\\"}}},
        {"blanks and signs around the id", " +7 \tx\n-3\ty\n", Table{{7, "x"}, {-3, "y"}}},
        {"blank line ends the table", "1\ta\n\n2\tb\n", Table{{1, "a"}}},
        {"line without a tab ends it, bad lines after it unread", "1\ta\nend\nzz\tq\n1\tb", Table{{1, "a"}}},
        {"empty text", "4\t\n", Table{{4, ""}}},
        {"first line without a tab", "header\n1\ta\n", std::nullopt},
        {"empty resource", "", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(ResourceLoader::ParseInitialMsg(c.text), c.expected) << c.what;

    // A line that has a tab but a bad id throws instead of ending the table. Bad means a repeated
    // id, no digits, extra characters after the number or a value beyond 32 bits: 2147483648 is
    // one past the largest.
    for (const char* bad :
         {"1\ta\n1\tb\n", "x\ta\n", "1x\ta\n", "\ta\n", "+\ta\n", "2147483648\ta\n", "1 2\ta\n"})
        EXPECT_THROW(ResourceLoader::ParseInitialMsg(bad), Pallex::FormatException) << bad;
    // The smallest 32-bit id is still in range, so the sign has to be part of the range check.
    EXPECT_EQ(ResourceLoader::ParseInitialMsg("-2147483648\tmin"), (Table{{INT32_MIN, "min"}}));
}

// The language is appended directly to InitialMsg with no separator, in the same upper-case form
// that the asset addresses use.
TEST(ResourceLoaderMessageTableTest, ResourceNamesCarryTheLanguageMember) {
    using Lang = Wamelo::Configure::LocaleCode;
    EXPECT_EQ(ResourceLoader::InitialMsgResourceName(Lang::JA), "InitialMasterData/InitialMsgJA");
    EXPECT_EQ(ResourceLoader::InitialMsgResourceName(Lang::EN), "InitialMasterData/InitialMsgEN");
    EXPECT_EQ(ResourceLoader::InitialMsgResourceName(Lang::TW), "InitialMasterData/InitialMsgTW");
}

}  // namespace
