/*
 * Runs the language manager, the label and sprite components that depend on it, and the built-in
 * text tables through their shared instances. A test usually stores a language code, initialises
 * the manager, installs texts into the master data and then runs engine frames, because waiting
 * components pick up fonts, texts and sprites while frames run. Two codes are kept apart
 * throughout: the stored one, which can change at any moment, and the one in use, which follows it
 * at initialisation. Fonts, asset addresses and text tables go by the code in use.
 */
#include "game/foundation/language/LanguageManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/Exceptions.h"
#include "game/foundation/assets/AssetAddressHelper.h"
#include "game/foundation/assets/ResourceLoader.h"
#include "game/foundation/language/FontManager.h"
#include "game/foundation/language/LocalizationText.h"
#include "game/foundation/language/SpriteLocalizer.h"
#include "game/foundation/masterdata/WameloMasterData.h"
#include "game/foundation/save/SaveDataManager.h"
#include "host/assets/Addressables.h"
#include "host/assets/Resources.h"
#include "host/engine/Application.h"
#include "host/engine/Engine.h"
#include "host/engine/Log.h"
#include "host/prefs/Preferences.h"
#include "tests/framework/core/CoreFixture.h"

namespace {

using Wamelo::LanguageManager;
using Wamelo::LocalizationText;
using Wamelo::SaveDataManager;
using Wamelo::WameloMasterData;
using Lang = Wamelo::Configure::LocaleCode;

// The manager, save data, texts and font caches are shared by the whole process, so the fixture
// clears them both before and after a test. Without that, a language stored by one test would
// decide the fonts and texts seen by the next.
class LanguageTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset() {
        Pallex::testing::ResetCore(false);
        host::Preferences::ResetForTests();
        host::Application::ResetForTests();
        host::Resources::ResetForTests();
        host::Addressables::ResetForTests();
        SaveDataManager::ResetForTests();
        WameloMasterData::ResetForTests();
        Wamelo::ResourceLoader::ResetForTests();
        Wamelo::FontManager::ResetForTests();
    }
    // Writes the code straight into the save data, under the same key that SetLanguageCode writes.
    // Unlike SetLanguageCode it leaves the manager's initialised flag alone, which lets a test
    // change the stored code behind an initialised manager.
    static void Store(Lang lang) {
        SaveDataManager::Save<std::int32_t>(SaveDataManager::SaveId::INT_LANGUAGE_CODE,
                                            static_cast<std::int32_t>(lang));
    }
    // Waiting labels and loads make progress only as frames run, so tests call this between a
    // change and the check of its effect.
    static void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) host::Engine::Instance().RunFrame();
    }
    // Reading does not empty the capture: a later call returns the earlier lines again, so a count
    // of 1 means one line since the reset.
    static std::vector<std::string> Lines(host::LogLevel level) { return host::Log::Capture(level); }

    // A label with its text and its binding, made inactive so that fields are set before it
    // starts; Show() activates it.
    struct Label {
        host::Ref<host::GameObject> object;
        host::Ref<host::Text> text;
        host::Ref<LocalizationText> binding;
        void Show() const { object->SetActive(true); }
    };
    // The id decides what the label does with its text: above 0 it looks up that message, 0 shows
    // an empty text, and below 0 the authored text stays. The font is applied in all three cases.
    static Label MakeLabel(std::int32_t id, std::string authored = "authored",
                           LanguageManager::FontUseType use = LanguageManager::FontUseType::Default) {
        Label l;
        l.object = host::GameObject::Create("Label");
        l.object->SetActive(false);
        l.text = l.object->AddComponent<host::Text>();
        l.text->SetText(std::move(authored));
        l.binding = l.object->AddComponent<LocalizationText>();
        l.binding->_text = l.text;
        l.binding->_messageId = id;
        l.binding->fontUseType = use;
        return l;
    }
};

// With nothing stored the code in use is None, and the Japanese font and material serve as the
// fallback.
TEST_F(LanguageTest, AFirstStartHasNoLanguageAndTheJapaneseFonts) {
    auto manager = LanguageManager::Instance();
    EXPECT_FALSE(manager->IsInitialize());
    manager->Initialize();
    EXPECT_TRUE(manager->IsInitialize());
    EXPECT_EQ(manager->LocaleCode(), Lang::None);
    ASSERT_TRUE(manager->GetFont());
    // Comparing pointers works because a resource that is still held is handed out again as the
    // same object, so equality shows which path the manager loaded.
    EXPECT_EQ(manager->GetFont(), host::Resources::LoadFont(LanguageManager::FontDataJP));
    EXPECT_EQ(manager->GetOutlineMaterial(), host::Resources::LoadMaterial(LanguageManager::MaterialDataJP));
    EXPECT_EQ(Lines(host::LogLevel::Info), std::vector<std::string>{"LanguageManager Initialized."});

    // A second call is refused and changes nothing, not even a newly stored code.
    Store(Lang::TW);
    manager->Initialize();
    EXPECT_EQ(manager->LocaleCode(), Lang::None);
    EXPECT_EQ(Lines(host::LogLevel::Warning),
              std::vector<std::string>{"LanguageManager Initatialize 二重コール"});
    // Still one line: the refused call returned without announcing a second initialisation.
    EXPECT_EQ(Lines(host::LogLevel::Info).size(), 1u);
}

// SetLanguageCode stores the code and clears the initialised flag, but leaves the font and the
// code in use as they are. ReInitialize then reads the stored code and swaps both.
TEST_F(LanguageTest, ChoosingALanguageTakesEffectOnReInitialize) {
    auto manager = LanguageManager::Instance();
    manager->Initialize();
    // Kept for the comparison further down: a reload that gives a different object proves that the
    // manager released its Japanese font instead of leaving it loaded.
    const host::FontPtr jp = manager->GetFont();

    manager->SetLanguageCode(Lang::TW);
    // 3 is the number stored for TW. The default of 0 would come back if nothing had been written.
    EXPECT_EQ(SaveDataManager::Load<std::int32_t>(SaveDataManager::SaveId::INT_LANGUAGE_CODE, 0), 3);
    EXPECT_FALSE(manager->IsInitialize());
    EXPECT_EQ(manager->LocaleCode(), Lang::None) << "the code in use stays until re-initialised";
    EXPECT_EQ(manager->GetFont(), jp);

    manager->ReInitialize();
    EXPECT_TRUE(manager->IsInitialize());
    EXPECT_EQ(manager->LocaleCode(), Lang::TW);
    EXPECT_EQ(LanguageManager::CurrentLocaleCode(), Lang::TW);
    EXPECT_EQ(manager->GetFont(), host::Resources::LoadFont(LanguageManager::FontDataTW));
    EXPECT_EQ(manager->GetOutlineMaterial(), host::Resources::LoadMaterial(LanguageManager::MaterialDataTW));
    // The Japanese pair was given back: loading it again reads it afresh.
    EXPECT_NE(host::Resources::LoadFont(LanguageManager::FontDataJP), jp);
    EXPECT_EQ(Lines(host::LogLevel::Info).back(), "LanguageManager ReInitialized.");

    // Menu storage stores and does nothing else.
    LanguageManager::SetMenuLanguageCode(Lang::EN);
    // GetLanguageCode reads the stored code and LocaleCode the one in use, so they differ here: EN
    // is stored while TW stays in use.
    EXPECT_EQ(LanguageManager::GetLanguageCode(), Lang::EN);
    EXPECT_TRUE(manager->IsInitialize());
    EXPECT_EQ(manager->LocaleCode(), Lang::TW);
}

TEST_F(LanguageTest, LanguageAddressesFollowTheCodeInUse) {
    auto manager = LanguageManager::Instance();
    manager->Initialize();
    EXPECT_EQ(Wamelo::AssetAddressHelper::GetTvBannerAddress("banner1"), "Sprites/Tv/banner1_NONE");
    // Tutorial images differ from the other addresses: the language is a folder rather than a
    // suffix, and with no language it is left out instead of becoming NONE.
    EXPECT_EQ(Wamelo::AssetAddressHelper::GetTutorialImageAddress(4), "Sprites/Tutorial/4");
    manager->SetLanguageCode(Lang::EN);
    // EN is already stored, but the address still ends in _NONE because it is built from the code
    // in use, which changes at ReInitialize.
    EXPECT_EQ(Wamelo::AssetAddressHelper::GetShopTabAddress("coin"), "Sprites/Shop/Tab/coin_NONE");
    manager->ReInitialize();
    EXPECT_EQ(Wamelo::AssetAddressHelper::GetShopTabAddress("coin"), "Sprites/Shop/Tab/coin_EN");
    EXPECT_EQ(Wamelo::AssetAddressHelper::GetEventSpriteAddress("TITLE", 0), "Sprites/Event/TITLE_0_EN");
    EXPECT_EQ(Wamelo::AssetAddressHelper::GetHomePopupAddress("spring"), "Sprites/HomePopup/spring_EN");
    EXPECT_EQ(Wamelo::AssetAddressHelper::GetShopProductAddress(std::string("pack")),
              "Sprites/Shop/Product/pack_EN");
    EXPECT_EQ(Wamelo::AssetAddressHelper::GetTutorialImageAddress(4), "Sprites/Tutorial/EN/4");
}

TEST_F(LanguageTest, EveryBuiltInTableHoldsTheStartUpTexts) {
    const std::vector<int> ids = {10259, 10258, 9401, 9402, 7100, 7101, 7200, 9001,  9004,  9002,  9010,
                                  9011,  1100,  1101, 1000, 1001, 1024, 9005, 10329, 10330, 10331, 10333};
    for (Lang lang : {Lang::JA, Lang::EN, Lang::TW}) {
        Store(lang);
        // Initialize would be refused on the second and third pass, since the manager is already
        // initialised by then. ReInitialize also works on the first pass, with no Initialize
        // before it.
        LanguageManager::Instance()->ReInitialize();
        const auto table = Wamelo::ResourceLoader::Instance()->LoadInitialMsg();
        // Stops the test here because the lines below dereference the table.
        ASSERT_TRUE(table) << static_cast<int>(lang);
        for (int id : ids) EXPECT_TRUE(table->count(id)) << static_cast<int>(lang) << " lacks " << id;
        // These two messages take an argument at {0}, so every translation has to keep the
        // placeholder.
        EXPECT_NE(table->at(1101).find("{0}"), std::string::npos);
        EXPECT_NE(table->at(10333).find("{0}"), std::string::npos);
    }
    // The loop ends with TW in use, so this reads the Traditional Chinese table.
    EXPECT_EQ(Wamelo::ResourceLoader::Instance()->LoadInitialMsg()->at(1024), "關閉");
}

// The built-in table replaces the held texts as a whole: 1024 changes from "old close" to "Close",
// while 5, which the table lacks, is gone and answers with its id in parentheses.
TEST_F(LanguageTest, LoadInitialMsgReplacesTheTextsHeld) {
    WameloMasterData::Init({{5, "old"}, {1024, "old close"}}, true);
    Store(Lang::EN);
    LanguageManager::Instance()->LoadInitialMsg();
    EXPECT_TRUE(LanguageManager::Instance()->IsInitialize()) << "initialised on the way";
    EXPECT_EQ(WameloMasterData::Initialized(), 1);
    EXPECT_EQ(WameloMasterData::GetMessage(1024), "Close");
    EXPECT_EQ(WameloMasterData::GetMessage(5), "(5)");
    // Looks for a real line break character, not a backslash followed by n.
    EXPECT_NE(WameloMasterData::GetMessage(1101).find('\n'), std::string::npos);
}

// The failure has to come before the held texts are touched. If they were cleared first, message 5
// would answer "(5)" instead of "kept".
TEST_F(LanguageTest, ATableThatCannotBeReadChangesNothing) {
    WameloMasterData::Init({{5, "kept"}}, true);
    // No table is stored for a language that was never chosen.
    EXPECT_ANY_THROW(LanguageManager::Instance()->LoadInitialMsg());
    EXPECT_EQ(WameloMasterData::Initialized(), 1);
    EXPECT_EQ(WameloMasterData::GetMessage(5), "kept");
}

TEST_F(LanguageTest, LabelsShowTheirMessagesOnceTextsAreInstalled) {
    Store(Lang::EN);
    const Label above = MakeLabel(1024);
    const Label zero = MakeLabel(0);
    const Label below = MakeLabel(-1, "authored", LanguageManager::FontUseType::OutlineWhite);
    for (const Label* l : {&above, &zero, &below}) l->Show();
    // Several frames give the labels time to act too early: without an initialised manager they
    // must keep waiting, leaving font and text alone.
    Frames(3);
    // The manager is not initialised yet: nothing happens to the labels.
    EXPECT_EQ(above.text->text(), "authored");
    EXPECT_EQ(zero.text->text(), "authored");
    EXPECT_EQ(above.text->font(), "Default");

    LanguageManager::Instance()->Initialize();
    Frames();
    const auto font = LanguageManager::Instance()->GetFont();
    for (const Label* l : {&above, &zero, &below}) EXPECT_EQ(l->text->fontAsset(), font);
    // The outline material goes to the label that asked for OutlineWhite; the one with the default
    // use gets the font alone.
    EXPECT_EQ(below.text->fontMaterial(), LanguageManager::Instance()->GetOutlineMaterial());
    EXPECT_FALSE(above.text->fontMaterial());
    EXPECT_EQ(zero.text->text(), "") << "0 shows the empty text without waiting for texts";
    EXPECT_EQ(above.text->text(), "authored") << "waits for the texts";

    LanguageManager::Instance()->LoadInitialMsg();
    Frames();
    EXPECT_EQ(above.text->text(), "Close");
    // A negative id stays without a message even after the texts arrive, which suits labels whose
    // text is set by other code.
    EXPECT_EQ(below.text->text(), "authored");
}

// Turning localizing off suppresses the id the label was authored with, but not ids given later
// through SetMessageId.
TEST_F(LanguageTest, IdsSetFromCodeShowEvenWithoutLocalizingAndTheLastOneWins) {
    Store(Lang::EN);
    LanguageManager::Instance()->Initialize();
    Label label = MakeLabel(1024);
    label.binding->SetIsLocalize(false);
    label.Show();
    Frames(2);
    EXPECT_EQ(label.text->text(), "authored") << "not localized when it starts";

    label.binding->SetMessageId(1000);
    // Both ids are set while the label waits for texts. Afterwards it must show 1024, "Close"; a
    // pending wait for 1000 that still wrote its own text could leave "Yes" instead.
    label.binding->SetMessageId(1024);
    Frames(2);
    EXPECT_EQ(label.text->text(), "authored") << "still waiting for texts";
    LanguageManager::Instance()->LoadInitialMsg();
    Frames(2);
    EXPECT_EQ(label.binding->MessageId(), 1024);
    EXPECT_EQ(label.text->text(), "Close");

    label.binding->SetMessageId(0);
    // No frame runs in between: with manager and texts ready, the new id is applied within the
    // call.
    EXPECT_EQ(label.text->text(), "");
}

// An id given to an inactive label is remembered and shown when the label starts, even though
// localizing is off. The frame before Show() checks that nothing is written earlier.
TEST_F(LanguageTest, AnInactiveLabelShowsItsIdWhenItStarts) {
    Store(Lang::EN);
    LanguageManager::Instance()->LoadInitialMsg();
    Label label = MakeLabel(-1);
    label.binding->SetIsLocalize(false);
    label.binding->SetMessageId(1000);
    Frames();
    EXPECT_EQ(label.text->text(), "authored");
    label.Show();
    Frames(2);
    EXPECT_EQ(label.text->text(), "Yes");
}

// A copied label (a button copied from its template) rewrites its own text, not the template's.
TEST_F(LanguageTest, ACopiedLabelIsBoundToItsOwnText) {
    Store(Lang::EN);
    LanguageManager::Instance()->LoadInitialMsg();
    Label original = MakeLabel(-1);
    auto copy = host::Instantiate(original.object);
    // The template is inactive and so is its copy, which has to be activated before its binding
    // can run.
    copy->SetActive(true);
    auto binding = copy->GetComponent<LocalizationText>();
    binding->SetMessageId(1024);
    Frames(2);
    // The copied binding must point to the Text on the copy. If it still pointed to the
    // template's, "Close" would appear there and this label would keep "authored".
    EXPECT_EQ(copy->GetComponent<host::Text>()->text(), "Close");
    EXPECT_EQ(original.text->text(), "authored");
}

TEST_F(LanguageTest, ALabelWithoutItsTextWarnsOnce) {
    LanguageManager::Instance()->Initialize();
    auto object = host::GameObject::Create("Orphan");
    object->AddComponent<LocalizationText>();
    // The second frame would add another warning if the check were repeated on every frame.
    Frames(2);
    const auto warnings = Lines(host::LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    // The warning carries the object's name so that the label can be found in its scene.
    EXPECT_NE(warnings[0].find("Orphan"), std::string::npos);
}

// With both targets present only the image gets the sprite; the renderer is used when there is no
// image.
TEST_F(LanguageTest, SpriteLocalizerPrefersTheImage) {
    Store(Lang::EN);
    LanguageManager::Instance()->Initialize();
    auto tex = host::Texture2D::Create(2, 2);
    // The three sprites share one texture and are told apart by pointer alone.
    auto ja = host::Sprite::FromTexture(tex), en = host::Sprite::FromTexture(tex),
         tw = host::Sprite::FromTexture(tex);
    const auto make = [&](bool withImage, bool withRenderer) {
        auto object = host::GameObject::Create("Picture");
        object->SetActive(false);
        auto localizer = object->AddComponent<Wamelo::SpriteLocalizer>();
        if (withImage) localizer->image = object->AddComponent<host::Image>();
        if (withRenderer) localizer->spriteRenderer = object->AddComponent<host::SpriteRenderer>();
        localizer->spriteJa = ja;
        localizer->spriteEn = en;
        localizer->spriteTw = tw;
        object->SetActive(true);
        return localizer;
    };
    auto both = make(true, true);
    auto rendererOnly = make(false, true);
    // With no target the localizer has nothing to draw on, and running the frame must still be
    // harmless.
    auto neither = make(false, false);
    Frames();
    EXPECT_EQ(both->image->sprite(), en);
    EXPECT_EQ(both->spriteRenderer->sprite(), nullptr);
    EXPECT_EQ(rendererOnly->spriteRenderer->sprite(), en);

    // Chosen once: a later language change is not followed.
    LanguageManager::Instance()->SetLanguageCode(Lang::TW);
    LanguageManager::Instance()->ReInitialize();
    Frames();
    EXPECT_EQ(both->image->sprite(), en);
    both->UpdateSprite(Lang::JA);
    EXPECT_EQ(both->image->sprite(), ja);
    // None has no sprite of its own, so the one shown before, the Japanese one, stays.
    both->UpdateSprite(Lang::None);
    EXPECT_EQ(both->image->sprite(), ja);
    both->UpdateSprite(Lang::TW);
    EXPECT_EQ(both->image->sprite(), tw);
}

TEST_F(LanguageTest, TheCatalogFontIsKeptOnlyOnceLoaded) {
    // Without a catalog the load fails, and the next call tries again.
    auto first = Wamelo::FontManager::FontAsset();
    // The load completes as frames run. The limit of ten lets a load that never finishes fail at
    // the assertion below instead of hanging the test.
    for (int i = 0; i < 10 && !first.IsCompleted(); ++i) Frames();
    ASSERT_TRUE(first.IsCompleted());
    EXPECT_TRUE(first.IsFaulted());
    auto second = Wamelo::FontManager::FontAsset();
    for (int i = 0; i < 10 && !second.IsCompleted(); ++i) Frames();
    EXPECT_TRUE(second.IsFaulted());
}

}  // namespace
