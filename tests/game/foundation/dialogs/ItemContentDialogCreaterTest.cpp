/*
 * Taps a reward icon and checks the item detail that opens: its texts and picture, its cues, its
 * effect on the header and footer, and how a failed opening ends. One local game server lasts for
 * the whole suite, while catalog, master data, root and icon are set up anew for each test. Create
 * raises the static guard BaseScene::_isOnClick and returns before the dialog exists. Tests
 * therefore pump frames until the guard drops, then look at the top of the DialogManager stack.
 */
#include "game/foundation/dialogs/ItemContentDialogCreater.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "devserver/sample/SampleMasterData.h"
#include "game/app/scenes/BaseScene.h"
#include "game/foundation/dialogs/DialogManager.h"
#include "game/foundation/language/LanguageManager.h"
#include "game/foundation/masterdata/WameloMasterData.h"
#include "game/foundation/scenes/BaseSceneHeader.h"
#include "game/foundation/sound/SoundManager.h"
#include "game/items/ItemCommonContentDialog.h"
#include "game/journey/travel/TutorialManager.h"
#include "game/session/data/APIHelper.h"
#include "host/assets/Addressables.h"
#include "host/audio/AudioSource.h"
#include "host/engine/Clock.h"
#include "host/engine/Engine.h"
#include "host/tasks/WorkerPool.h"
#include "tests/game/support/LocalGameServer.h"
#include "tests/game/support/GameFixture.h"
#include "tests/game/support/SoundFixture.h"

namespace Wamelo {
namespace {

using host::Addressables;
using ::testing::ElementsAre;
using Category = APIHelper::ItemCategory;

// A fixed step of 1/64 second: the 30 frames that tests run after a close cover about 0.47 seconds
// of game time.
constexpr double kFrame = 1.0 / 64;

// The local game server's asset catalog, the English texts of its sample master data, a base
// scene header with both bars shown, a sound manager whose cues are logged, and an icon
// whose button is not interactable until it has data.
class ItemContentDialogCreaterTest : public testing::GameTest {
protected:
    // Started once for the suite and held in a static, which also lets the static InitCatalog
    // reach it.
    static void SetUpTestSuite() { server = std::make_unique<testing::LocalGameServer>(); }
    static void TearDownTestSuite() { server.reset(); }

    void SetUp() override {
        GameTest::SetUp();
        host::Clock::SetFrameDelta(kFrame);
        Addressables::ResetForTests();
        ResourceLoader::ResetForTests();
        DialogManager::ResetForTests();
        BaseSceneHeader::ResetForTests();
        WameloMasterData::ResetForTests();
        // DialogManager refuses the back key until the tutorial is over, so the back key test
        // depends on this.
        TutorialManager::SetIsEndTutorial(true);
        // The guard is static and outlives a test. Left at true, it would make the icon ignore
        // every tap of the next one.
        BaseScene::_isOnClick = false;

        ItemCommonContentDialog::RegisterTemplate();
        InitCatalog();

        // The expected names and titles in the tests are the English ones, so the language is
        // chosen before the texts are initialized.
        LanguageManager::SetMenuLanguageCode(Configure::LocaleCode::EN);
        LanguageManager::Instance()->Initialize();
        WameloMasterData::Init(
            std::make_shared<OpenApi::Model::MasterData>(devserver::sample::BuildMasterData(2)));
        APIHelper::IniDictionaries();

        auto rootObject = host::GameObject::Create("DialogRoot");
        auto root = rootObject->AddComponent<host::RectTransform>();
        root->Stretch();
        DialogManager::SetRoot(root);

        auto bars = host::GameObject::Create("BaseSceneHeader");
        bars->AddComponent<BaseSceneHeader>();
        // Both bars start switched on, so that an opening that switches them off, or a failed one
        // that leaves them alone, can be told apart.
        BaseSceneHeader::HeaderFlag().SetValue(true);
        BaseSceneHeader::FooterFlag().SetValue(true);

        ASSERT_TRUE(testing::StartSoundManager(
            {{&SoundManager::_select, "select"}, {&SoundManager::_ngButtonSe, "ng"}}));

        auto iconObject = host::GameObject::Create("RewardIcon");
        icon = iconObject->AddComponent<ItemContentDialogCreater>();
        // The button field is filled by hand, as the icon is put together in code here. It starts
        // out not interactable, so the first test can see that setting the data enables it.
        icon->_button = iconObject->AddComponent<host::Button>();
        icon->_button->SetInteractable(false);
        // Drops whatever was played during the setup, so the lists compared in the tests begin
        // with the first tap.
        host::AudioLog::Clear();
    }
    void TearDown() override {
        // A test may have put another builder in its place.
        ItemCommonContentDialog::RegisterTemplate();
        icon.Reset();
        BaseScene::_isOnClick = false;
        DialogManager::ResetForTests();
        BaseSceneHeader::ResetForTests();
        WameloMasterData::ResetForTests();
        ResourceLoader::ResetForTests();
        // The transform is a global hook that holds this suite's server address. Left in place, it
        // would go on rewriting locations for later tests.
        Addressables::SetInternalIdTransform(nullptr);
        Addressables::ResetForTests();
        GameTest::TearDown();
    }

    // The catalogue names its bundles on the local host, as the device sees them.
    static void InitCatalog() {
        // Copied into the lambda by value, since the transform is called after this function has
        // returned.
        const std::string assets = server->BaseUrl() + "/assets";
        Addressables::SetInternalIdTransform([assets](const host::ResourceLocation& location) {
            const std::string prefix = "http://localhost";
            std::string id = location.InternalId;
            // Searching backwards from position 0 can only match at the very start, so this is a
            // prefix test. An id made of the prefix and "/a.bundle" becomes the server's assets
            // path followed by "/a.bundle"; other ids pass through unchanged.
            if (id.rfind(prefix, 0) == 0) id = assets + id.substr(prefix.size());
            return id;
        });
        auto init = Addressables::InitializeAsync(assets + "/catalog.json");
        for (int i = 0; i < 400 && !init.IsDone(); ++i) Frame();
        // A failed assertion leaves only this helper, not its caller. The failure is still
        // recorded as fatal, so if it happens during SetUp the test body is skipped.
        ASSERT_EQ(init.status(), host::AssetOperation<void>::Status::Succeeded);
    }
    static void Frame() {
        host::WorkerPool::WaitIdle();
        host::Engine::Instance().RunFrame();
    }
    // Frames until the guard is free again (the opening has ended one way or the other).
    static void UntilOpened() {
        // Returns at once if the guard is already free, and gives up after 200 frames. A free
        // guard does not mean that a dialog opened, so callers check the stack or Detail()
        // afterwards.
        for (int i = 0; i < 200 && BaseScene::_isOnClick; ++i) Frame();
        EXPECT_FALSE(BaseScene::_isOnClick);
    }
    // Empty if the stack is empty or if the top dialog is of another kind.
    static host::Ref<ItemCommonContentDialog> Detail() {
        auto top = DialogManager::TopDialog();
        return top ? top->gameObject().GetComponent<ItemCommonContentDialog>()
                   : host::Ref<ItemCommonContentDialog>();
    }
    // Makes a new sprite on each call, so finding it in the detail shows that the given picture
    // was passed on.
    static host::SpritePtr Picture() {
        return host::Sprite::FromTexture(
            std::make_shared<host::Texture2D>(8, 8, host::Color32{200, 80, 40, 255}));
    }

    static inline std::unique_ptr<testing::LocalGameServer> server;
    host::Ref<ItemContentDialogCreater> icon;
};

TEST_F(ItemContentDialogCreaterTest, ATapOpensOneDetailOnceTheIconHasData) {
    // The icon has no data yet, so this tap must be dropped entirely: no dialog, no cue and no
    // raised guard, even after ten frames.
    icon->Create();
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(DialogManager::GetDialogCount(), 0) << "no data yet";
    EXPECT_TRUE(host::AudioLog::PlayedClips().empty());
    EXPECT_FALSE(BaseScene::_isOnClick);

    const auto picture = Picture();
    icon->SetItemContentData("Red scarf", "Warm in winter.", picture, Category::Accessory);
    EXPECT_TRUE(icon->_button->interactable());
    icon->Create();
    EXPECT_TRUE(BaseScene::_isOnClick) << "held while the dialog is made";
    // The second tap falls between the start of the creation and its end. It must neither open a
    // dialog nor play the cue again.
    icon->Create();
    UntilOpened();
    // Ten more frames give a wrongly started second creation time to reach the stack before the
    // count is taken.
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(DialogManager::GetDialogCount(), 1) << "the second tap came during the creation";
    EXPECT_THAT(host::AudioLog::PlayedClips(), ElementsAre("select"));
    auto detail = Detail();
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->_itemName->text(), "Red scarf");
    EXPECT_EQ(detail->_description->text(), "Warm in winter.");
    EXPECT_EQ(detail->_item->sprite(), picture);
    EXPECT_FALSE(BaseSceneHeader::HeaderFlag().Value());

    // Another guarded action under way keeps the icon from opening a second detail.
    BaseScene::_isOnClick = true;
    icon->Create();
    // UntilOpened would not do here: the test raised the guard itself and nothing lowers it, so
    // the wait would run out and fail.
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(DialogManager::GetDialogCount(), 1);
}

// Closing the detail, by its button or the back key, never brings the bars back, even as the
// last dialog.
TEST_F(ItemContentDialogCreaterTest, ClosingTheDetailLeavesTheHeaderAndFooterOff) {
    icon->SetItemContentData("Red scarf", "Warm in winter.", Picture(), Category::Accessory);
    // The bars are not switched on again between the passes, so the second one also shows that
    // opening and closing once more does not revive them.
    for (bool backKey : {false, true}) {
        SCOPED_TRACE(backKey ? "back key" : "close button");
        host::AudioLog::Clear();
        icon->Create();
        UntilOpened();
        auto detail = Detail();
        ASSERT_TRUE(detail);
        if (backKey)
            EXPECT_TRUE(DialogManager::BackKeyClose(nullptr));
        else
            detail->_closeButton->onClick().Invoke();
        EXPECT_EQ(DialogManager::GetDialogCount(), 0);
        // Both ways of closing leave the same trace: the cue of the tap, then one from the close.
        EXPECT_THAT(host::AudioLog::PlayedClips(), ElementsAre("select", "ng"));
        EXPECT_FALSE(BaseSceneHeader::HeaderFlag().Value());
        EXPECT_FALSE(BaseSceneHeader::FooterFlag().Value());
        // Gives the closed detail time to disappear before the next pass opens another.
        for (int i = 0; i < 30; ++i) Frame();
    }
}

// What the detail shows by kind, with the sample catalogue's English texts.
TEST_F(ItemContentDialogCreaterTest, TheDetailShowsEachKindOfItem) {
    struct Case {
        Category category;
        const char* title;
        const char* name;
        const char* description;
    };
    // Every row is fed the same name and description. Gourmet and Ticket show them as given, while
    // the coin, mile and recycle point rows expect other texts, which therefore cannot have come
    // from the icon.
    const Case cases[] = {
        {Category::Gourmet, "Gourmet", "Melon bread", "Sweet and round."},
        {Category::TravelCoin, "", "Travel coins", "Coins for your journeys."},
        {Category::Mile, "", "Miles", "Miles earned on journeys."},
        {Category::RecyclePoint, "", "Recycle points", "Points earned by selling."},
        {Category::Ticket, "", "Melon bread", "Sweet and round."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.category));
        const auto picture = Picture();
        icon->SetItemContentData("Melon bread", "Sweet and round.", picture, c.category);
        icon->Create();
        UntilOpened();
        auto detail = Detail();
        ASSERT_TRUE(detail);
        for (int i = 0; i < 3; ++i) Frame();
        // The title field is not the text itself, so the string is read from the Text component on
        // the same object.
        EXPECT_EQ(detail->_title->gameObject().GetComponent<host::Text>()->text(), c.title);
        EXPECT_EQ(detail->_itemName->text(), c.name);
        EXPECT_EQ(detail->_description->text(), c.description);
        EXPECT_EQ(detail->_item->sprite(), picture);
        // Empties the stack, so that Detail() on the next pass cannot find the dialog of this one.
        DialogManager::CloseAll();
        for (int i = 0; i < 30; ++i) Frame();
    }
}

// However the opening fails, the guard is free again and nothing is on the stack.
TEST_F(ItemContentDialogCreaterTest, AFailedOpeningFreesTheGuard) {
    icon->SetItemContentData("Red scarf", "Warm in winter.", Picture(), Category::Accessory);

    // The catalog's template yields no item detail.
    Addressables::RegisterTemplate(
        ItemCommonContentDialog::TemplateAddress,
        [](const host::Ref<host::GameObject>& parent, std::span<const std::uint8_t>) {
            auto o = host::GameObject::Create("Empty");
            o->SetParent(parent);
            return o;
        });
    // Loading works, but the object that was built has no item detail on it. The guard must drop
    // all the same.
    icon->Create();
    UntilOpened();
    EXPECT_EQ(DialogManager::GetDialogCount(), 0);

    // The asset system has no catalog at all.
    ItemCommonContentDialog::RegisterTemplate();
    // The proper builder is back by now, so this second failure comes from the asset system and
    // not from the template.
    Addressables::ResetForTests();
    icon->Create();
    UntilOpened();
    EXPECT_EQ(DialogManager::GetDialogCount(), 0);
    // Checked after both failures and never set again in between, so neither attempt may have
    // touched the bars.
    EXPECT_TRUE(BaseSceneHeader::HeaderFlag().Value()) << "the bars were never switched";

    // A later tap opens the detail as usual.
    InitCatalog();
    icon->Create();
    UntilOpened();
    EXPECT_TRUE(Detail());
}

}  // namespace
}  // namespace Wamelo
