/*
 * Goes from the home to the room editor through the menu's decoration button, with a local game
 * server answering the home's requests. The home must first give header and footer back, drop the
 * overlay and complete its entry step; only then is the menu opened and the editor asked for. The
 * menu has to stay on top until the editor loads, after which the editor is the only sub-scene and
 * no dialog is left.
 */
#include <gtest/gtest.h>

#include "game/app/navigation/MenuDialog.h"
#include "game/app/scenes/BaseSceneTemplates.h"
#include "game/foundation/loading/LoadingScreen.h"
#include "game/home/editor/DecoPresetManager.h"
#include "game/home/editor/HomeDecoSubScene.h"
#include "game/home/room/HomeSubscene.h"
#include "game/journey/travel/TravelTimeManager.h"
#include "tests/game/app/scenes/BaseSceneFixture.h"

namespace Wamelo::testing {
namespace {

// The home as the program builds it, a small room editor, and the menu dialog.
class HomeSwitchTest : public BaseSceneFixture {
protected:
    void SetUp() override {
        BaseSceneFixture::SetUp();
        // A builder that returns an empty reference merely lists the address; the home and the
        // menu themselves come from the templates registered below.
        const auto none = [](const host::Ref<host::GameObject>&) { return host::Ref<host::GameObject>(); };
        catalog = std::make_unique<DialogCatalog>(
            std::map<std::string, DialogCatalog::Builder>{
                {BaseScene::HomeSubsceneAddress, none},
                {"Dialog/MenuDialog", none},
                {"Subscene/HomeDecoSubScene",
                 [](const host::Ref<host::GameObject>& parent) {
                     auto editor = host::GameObject::Create("HomeDecoSubScene");
                     editor->SetParent(parent);
                     editor->AddComponent<HomeDecoSubScene>();
                     return editor;
                 }},
            },
            "");
        RegisterBaseSceneTemplates();
        TutorialManager::SetIsEndTutorial(true);
        UseLocalServer();
    }
};

TEST_F(HomeSwitchTest, TheRoomBackgroundHandsTheScreenBackAndTheMenuClosesOnlyOnceTheEditorLoads) {
    MakeHeaderShowing();
    auto base = MakeBaseScene(HomeArg(false, false));
    StepUntil([&] { return base->IsSubscene<HomeSubscene>(); });
    ASSERT_TRUE(base->IsSubscene<HomeSubscene>());
    // Forced off by hand, so that the true awaited next must have been set by the room and is not
    // left over from earlier.
    BaseSceneHeader::HeaderFlag().SetValue(false);
    StepUntil([] { return BaseSceneHeader::HeaderFlag().Value(); });
    EXPECT_TRUE(BaseSceneHeader::HeaderFlag().Value())
        << "the room's decoration is in: header and footer back";
    EXPECT_TRUE(BaseSceneHeader::FooterFlag().Value());
    EXPECT_FALSE(LoadingScreen::Instance()->IsActive());
    ASSERT_TRUE(host::GameObject::FindObjectOfType<DecoPresetManager>());
    // Entering the home asks the server for the journey's status before anything is opened.
    const auto home = base->CurrentSubScene().As<HomeSubscene>();
    // EntryStep() can still be empty at first, so it is tested before its completion is asked for.
    ASSERT_TRUE(StepUntilAnswered([&] { return home->EntryStep() && home->EntryStep()->IsCompleted(); }));
    EXPECT_FALSE(home->EntryStep()->IsFaulted());
    EXPECT_EQ(TravelTimeManager::TravelStatus, TravelTimeManager::Status::Wait) << "no journey under way";
    EXPECT_EQ(DialogManager::GetDialogCount(), 0);

    auto opening = DialogManager::Create<MenuDialog>();
    StepUntil([&] { return opening.IsCompleted(); });
    host::Ref<MenuDialog> menu = opening.Result();
    ASSERT_TRUE(menu);
    menu->OnClickHomeDecoButton();
    // The mode is set within the tap itself, before any frame has run and before the editor
    // exists.
    EXPECT_EQ(DecoDataRepository::Instance().homeDecoMode, HomeDecoMode::View);
    Step(2);
    EXPECT_EQ(DialogManager::TopDialog(), menu) << "the menu waits for the editor";
    // The reference turns false once the menu is destroyed; StepUntil gives up after 300 frames,
    // so a menu that stays open shows up in the dialog count below.
    StepUntil([&] { return !menu; });
    Step(3);
    // Inactive objects count too, so presets that were only switched off would still be found.
    EXPECT_FALSE(host::GameObject::FindObjectOfType<DecoPresetManager>(true))
        << "the home's presets were given back";
    EXPECT_TRUE(base->IsSubscene<HomeDecoSubScene>());
    EXPECT_FALSE(base->IsSubscene<HomeSubscene>());
    EXPECT_EQ(DialogManager::GetDialogCount(), 0);
    EXPECT_EQ(base->CurrentSubScene()->gameObject().Parent(), base->GetHomeBgCanvas());
}

}  // namespace
}  // namespace Wamelo::testing
