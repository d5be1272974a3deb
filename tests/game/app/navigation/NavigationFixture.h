// The base scene's navigation as the layout builds it, over a catalog that lists the
// dialogs it opens (built by the program's own builders), on the manual clock.
#pragma once

#include <memory>
#include <string>

#include "game/app/navigation/BaseSceneMenuButton.h"
#include "game/app/navigation/HamburgerMenuAnim.h"
#include "game/app/navigation/MainFooter.h"
#include "game/app/navigation/MainHeader.h"
#include "game/app/navigation/NavigationLayout.h"
#include "game/app/scenes/BaseScene.h"
#include "game/foundation/dialogs/WebViewDialog.h"
#include "game/foundation/language/LanguageDialogs.h"
#include "game/home/HomeTemplates.h"
#include "game/items/ItemTemplates.h"
#include "game/items/MissionListDialog.h"
#include "game/items/PresentBoxDialog.h"
#include "game/journey/JourneyTemplates.h"
#include "game/journey/travel/GotoTravelButtonView.h"
#include "game/shop/ShopTemplates.h"
#include "host/engine/Clock.h"
#include "tests/game/foundation/dialogs/CommonDialogFixture.h"
#include "tests/game/support/DialogCatalog.h"

namespace Wamelo::testing {

// Builds the header, footer, hamburger menu and Go button for each test and keeps handles to them.
// Tests call the handlers directly and move game time on with Frames or RunUntil.
class NavigationTest : public CommonDialogTest {
protected:
    void SetUp() override {
        CommonDialogTest::SetUp();
        // Both classes keep static state, such as the tap guard and the header's labels, so it is
        // reset before anything is built as well as after the test.
        BaseScene::ResetForTests();
        MainHeader::ResetForTests();
        std::map<std::string, DialogCatalog::Builder> names;
        // The catalog only has to list these names. The builders answer an empty object, since the
        // templates registered below build the real dialogs.
        for (const char* name :
             {"MenuDialog", "ShopDialog", "MissionListDialog", "HowToPlayDialog", "HowToPlayEventDialog",
              "SettingDialog", "ItemListDialog", "PresentBoxDialog", "TVDialog", "PhotographDialog",
              "LanguageMenuSelectDialog"})
            names[name] = [](const host::Ref<host::GameObject>&) { return host::Ref<host::GameObject>(); };
        catalog = std::make_unique<DialogCatalog>(names);
        RegisterNavigationTemplates();
        RegisterShopTemplates();
        RegisterItemTemplates();
        RegisterHomeTemplates();
        RegisterJourneyTemplates();
        LanguageMenuSelectDialog::RegisterTemplate();
        PresentBoxDialog::RegisterTemplate();
        // The missions dialog without its manager: these tests look at the header's side of it.
        host::Addressables::RegisterTemplate(
            "Dialog/MissionListDialog", [](const host::Ref<host::GameObject>& parent, std::span<const std::uint8_t>) {
                auto missions = host::GameObject::Create("MissionListDialog");
                // Kept inactive while it is parented and given its components, so it is switched
                // on only once it is complete.
                missions->SetActive(false);
                missions->SetParent(parent);
                missions->AddComponent<host::RectTransform>()->Stretch();
                missions->AddComponent<MissionListDialog>();
                missions->SetActive(true);
                return missions;
            });

        auto canvas = root->gameObject().Parent();
        // The footer covers 0 to 260 and the header 1680 to 1920, with the Go button between them
        // at 300 to 500, so none overlaps another.
        header = host::CreateAt(canvas, "MainHeader", host::Rect(0, 1680, 1080, 240));
        footer = host::CreateAt(canvas, "MainFooter", host::Rect(0, 0, 1080, 260));
        go = host::CreateAt(canvas, "Go", host::Rect(400, 300, 200, 200))
                 ->AddComponent<GotoTravelButtonView>();
        // Adds the components that the lookups below fetch, so it has to run before them.
        BuildNavigation(header, footer, go);
        mainHeader = header->GetComponent<MainHeader>();
        mainFooter = footer->GetComponent<MainFooter>();
        menu = header->GetComponentInChildren<HamburgerMenuAnim>(true);
        entries = header->GetComponentInChildren<BaseSceneMenuButton>(true);
        MakeHeaderShowing();
    }
    void TearDown() override {
        BaseScene::ResetForTests();
        MainHeader::ResetForTests();
        // The catalog belongs to one test and goes before the common dialog fixture it was set up
        // on.
        catalog.reset();
        CommonDialogTest::TearDown();
    }

    // Seconds of game time since `start`.
    static double Since(double start) { return host::Clock::Time() - start; }
    // Runs frames until the condition holds; answers the game time it took.
    template <class Condition>
    static double RunUntil(Condition condition, int limit = 600) {
        const double start = host::Clock::Time();
        // The condition is tested before each frame, so one that already holds costs no time.
        // Reaching the limit is not reported: the loop just ends, after about 9.4 s for 600 frames
        // of 1/64 s. Callers therefore check the state again afterwards.
        for (int i = 0; i < limit && !condition(); ++i) Frame();
        return Since(start);
    }

public:
    // Public, because the entry table of the guard tests taps through lambdas that receive the
    // fixture from outside the class.
    std::unique_ptr<DialogCatalog> catalog;
    host::Ref<host::GameObject> header, footer;
    host::Ref<GotoTravelButtonView> go;
    host::Ref<MainHeader> mainHeader;
    host::Ref<MainFooter> mainFooter;
    host::Ref<HamburgerMenuAnim> menu;
    host::Ref<BaseSceneMenuButton> entries;
};

}  // namespace Wamelo::testing
