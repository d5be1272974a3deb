// A scene for the common message dialog: the built-in templates registered, a dialog root
// under a canvas, message texts and a language, a base scene header, and a sound manager
// whose cues are logged.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/foundation/dialogs/CommonDialog.h"
#include "game/foundation/dialogs/DialogManager.h"
#include "game/foundation/dialogs/DialogTemplates.h"
#include "game/foundation/language/LanguageManager.h"
#include "game/foundation/language/LocalizationText.h"
#include "game/foundation/masterdata/WameloMasterData.h"
#include "game/foundation/scenes/BaseSceneHeader.h"
#include "game/foundation/sound/SoundManager.h"
#include "game/home/HomeTemplates.h"
#include "game/items/ItemTemplates.h"
#include "game/journey/JourneyTemplates.h"
#include "game/journey/travel/TutorialManager.h"
#include "host/assets/Addressables.h"
#include "host/assets/Resources.h"
#include "host/audio/AudioSource.h"
#include "host/engine/Clock.h"
#include "host/engine/Engine.h"
#include "host/tasks/WorkerPool.h"
#include "tests/game/support/GameFixture.h"
#include "tests/game/support/SoundFixture.h"

namespace Wamelo::testing {

// Base for the dialog tests. They open dialogs through the static calls of DialogManager, advance
// game time with the frame helpers and then read the dialog's members directly.
class CommonDialogTest : public GameTest {
protected:
    // A frame is 15.625 ms, a power of two in seconds, so adding up frames gives exact times. A
    // wait of 20 ms is still pending after one frame and over after two (31.25 ms).
    static constexpr double kFrame = 1.0 / 64;

    void SetUp() override {
        GameTest::SetUp();
        // The resets come before the registrations below, because resetting the resources also
        // drops the templates registered with them.
        host::Resources::ResetForTests();
        host::Addressables::ResetForTests();
        ResourceLoader::ResetForTests();
        DialogManager::ResetForTests();
        BaseSceneHeader::ResetForTests();
        WameloMasterData::ResetForTests();
        RegisterDialogTemplates();
        RegisterItemTemplates();
        RegisterJourneyTemplates();
        RegisterHomeTemplates();
        TutorialManager::SetIsEndTutorial(true);
        host::Clock::SetFrameDelta(kFrame);
        WameloMasterData::Init(Texts(), true);
        LanguageManager::Instance()->Initialize();

        auto canvas = host::GameObject::Create("Canvas");
        canvas->AddComponent<host::RectTransform>();
        auto rootObject = host::GameObject::Create("DialogRoot");
        rootObject->SetParent(canvas);
        root = rootObject->AddComponent<host::RectTransform>();
        // Deliberately not zero: a dialog moved out from under the root must end up at this same
        // place, which a root at the origin could not show.
        root->SetAnchoredPosition({40, 60});
        // Placed after the root under the same parent, like a header drawn over the dialogs.
        auto header = host::GameObject::Create("Header");
        header->SetParent(canvas);
        header->AddComponent<host::RectTransform>();
        DialogManager::SetRoot(root);

        // The names given here are what the audio log reports, so tests compare cues with "ok" and
        // "ng". A failed assertion in SetUp keeps the test body from running.
        ASSERT_TRUE(StartSoundManager({{&SoundManager::_okButtonSe, "ok"},
                                       {&SoundManager::_ngButtonSe, "ng"},
                                       {&SoundManager::_close, "close"}}));
        // Forgets whatever was played while setting up.
        host::AudioLog::Clear();
    }
    // Dialogs go first, while the resources they were made from still stand; the base fixture goes
    // last.
    void TearDown() override {
        DialogManager::ResetForTests();
        BaseSceneHeader::ResetForTests();
        ResourceLoader::ResetForTests();
        WameloMasterData::ResetForTests();
        host::Addressables::ResetForTests();
        host::Resources::ResetForTests();
        GameTest::TearDown();
    }

    // Ids missing from this table matter too: 99 has no text, which one test uses to install it
    // late.
    static WameloMasterData::MessageTable Texts() {
        return {{1000, "OK"},    {1024, "Close"},
                {10, "Notice"},  {11, "The text"},
                {12, "Retry"},   {13, "Quit"},
                {14, "Sure?"},   {15, "A longer text"},
                {16, "Picture"}, {17, "Look at the picture"}};
    }

    static void Frame() {
        // Work on other threads is finished before the frame starts, so the number of frames a
        // test needs does not depend on thread timing.
        host::WorkerPool::WaitIdle();
        host::Engine::Instance().RunFrame();
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    template <class Task>
    static void RunUntilDone(const Task& task, int limit = 400) {
        for (int i = 0; i < limit && !task.IsCompleted(); ++i) Frame();
    }
    // Runs frames until the top of the stack is a common dialog (or gives up), and answers it.
    static host::Ref<CommonDialog> WaitForTop() {
        // Looks before running a frame, so a common dialog already on top is returned at once. An
        // empty stack or another kind of dialog makes the cast null and the wait goes on; after 50
        // frames the result is an empty reference.
        for (int i = 0; i < 50; ++i) {
            if (auto top =
                    host::Ref<CommonDialog>(dynamic_cast<CommonDialog*>(DialogManager::TopDialog().Get())))
                return top;
            Frame();
        }
        return {};
    }

    // A base scene's header exists, showing both parts.
    static void MakeHeaderShowing() {
        host::GameObject::Create("BaseScene")->AddComponent<BaseSceneHeader>();
        BaseSceneHeader::HeaderFlag().SetValue(true);
        BaseSceneHeader::FooterFlag().SetValue(true);
    }

    static std::string LabelOf(const host::Ref<host::Button>& button) {
        auto label = button->gameObject().GetComponentInChildren<host::Text>(true);
        return label ? label->text() : "<no label>";
    }
    static host::Ref<LocalizationText> BindingOf(const host::Ref<host::Button>& button) {
        return button->gameObject().GetComponentInChildren<LocalizationText>(true);
    }
    static float XOf(const host::Ref<host::Button>& button) {
        return button->GetComponent<host::RectTransform>()->anchoredPosition().x;
    }
    // Compares with the NG sprites of every size, so the answer does not depend on how big the
    // button is.
    static bool HasNgLook(const host::Ref<CommonDialog>& d, const host::Ref<host::Button>& button) {
        const auto sprite = button->GetComponent<host::Image>()->sprite();
        for (const auto& s : d->_ngButtonSprite)
            if (s == sprite) return true;
        return false;
    }
    // A dialog marked for destruction can still be referenced until a frame has run, hence the
    // second condition.
    static bool OnScreen(const host::Ref<DialogParent>& d) {
        return d && !d->gameObject().IsPendingDestroy();
    }

    std::vector<std::string> Logged(Pallex::LogLevel level) {
        std::vector<std::string> out;
        for (const auto& e : recorder->Entries())
            if (e.level == level) out.push_back(e.message);
        return out;
    }

    host::Ref<host::RectTransform> root;
};

}  // namespace Wamelo::testing
