// The download bar with its backdrop and download mark, and the one notes particle effect.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/app/services/DownloadBar.h"
#include "game/app/services/NotesParticleManager.h"
#include "host/engine/Engine.h"
#include "host/engine/Log.h"
#include "host/ui/RectTransform.h"
#include "host/world/ParticleSystem.h"
#include "tests/game/support/GameFixture.h"

namespace Wamelo::testing {
namespace {

// Gives each test a canvas with the children "Title" and "Menu", so the place of the bar and its
// backdrop among their siblings can be read from the child names.
class DownloadBarTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The bar and the particle manager keep static state, so both are reset before and after
        // each test. The engine is reset before the canvas is created, since the objects made
        // below belong to the new engine state.
        host::Engine::ResetForTests();
        DownloadBar::ResetForTests();
        NotesParticleManager::ResetForTests();
        parent = host::GameObject::Create("Canvas");
        parent->AddComponent<host::RectTransform>();
        for (const char* name : {"Title", "Menu"}) host::GameObject::Create(name)->SetParent(parent);
    }
    void TearDown() override {
        NotesParticleManager::ResetForTests();
        DownloadBar::ResetForTests();
        host::Engine::ResetForTests();
        GameTest::TearDown();
    }

    // A bar placed between the canvas' two children, with or without a backdrop template.
    host::Ref<DownloadBar> MakeBar(bool withBackdrop) {
        auto object = host::GameObject::Create("DownloadBar");
        object->SetParent(parent);
        // The bar is added last, as the third child. Index 1 moves it between the other two:
        // Title, DownloadBar, Menu.
        object->SetSiblingIndex(1);
        object->AddComponent<host::RectTransform>();
        host::Ref<DownloadBar> bar = object->AddComponent<DownloadBar>();
        auto sliderObject = host::GameObject::Create("Slider");
        sliderObject->SetParent(object);
        bar->slider = sliderObject->AddComponent<host::Slider>();
        if (withBackdrop) {
            auto back = host::GameObject::Create("DownloadBack");
            back->SetParent(object);
            // The template stays inactive, so the active backObj expected after Init(true) shows
            // that Init switches on what it shows.
            back->SetActive(false);
            back->AddComponent<host::RectTransform>();
            bar->backTemplate = back;
        }
        return bar;
    }
    // Objects already marked for destruction are left out, so the list holds what remains even if
    // the frame that removes them has not run.
    std::vector<std::string> ChildNames() const {
        std::vector<std::string> names;
        for (const auto& child : parent->Children())
            if (!child->IsPendingDestroy()) names.push_back(child->Name());
        return names;
    }
    static void Frame() { host::Engine::Instance().RunFrame(); }

    host::Ref<host::GameObject> parent;
};

TEST_F(DownloadBarTest, WithItsBackdropTheBarIsDrawnRightAboveItAndBothGoTogether) {
    auto bar = MakeBar(true);
    EXPECT_FALSE(DownloadBar::IsDownloading());
    // The template is a child of the bar, but the backdrop in use appears beside it under the
    // canvas. It has to come directly before the bar, because later siblings are drawn over
    // earlier ones.
    bar->Init(true);
    EXPECT_TRUE(DownloadBar::IsDownloading());
    ASSERT_TRUE(bar->backObj);
    EXPECT_TRUE(bar->backObj->ActiveSelf());
    EXPECT_EQ(ChildNames(), (std::vector<std::string>{"Title", "DownloadBack", "DownloadBar", "Menu"}));

    bar->SetValue(0.5f);
    EXPECT_FLOAT_EQ(bar->Value(), 0.5f);
    EXPECT_FLOAT_EQ(bar->slider->value(), 0.5f);

    host::Destroy(host::Ref<host::Object>(bar->GameObjectRef()));
    // The destruction is carried out by the frame, after which both the mark and the backdrop must
    // be gone.
    Frame();
    EXPECT_FALSE(DownloadBar::IsDownloading());
    EXPECT_EQ(ChildNames(), (std::vector<std::string>{"Title", "Menu"}));
}

TEST_F(DownloadBarTest, WithoutABackdropOnlyTheMarkIsSet) {
    // Both passes call Init(false), once without a template and once with one that must stay
    // unused.
    for (const bool templated : {false, true}) {
        SCOPED_TRACE(templated ? "backdrop declined" : "no backdrop template");
        auto bar = MakeBar(templated);
        bar->Init(false);
        EXPECT_TRUE(DownloadBar::IsDownloading());
        EXPECT_FALSE(bar->backObj);
        EXPECT_EQ(ChildNames(), (std::vector<std::string>{"Title", "DownloadBar", "Menu"}));
        // Removing the bar also restores the canvas to Title and Menu, which the next pass's exact
        // list of names relies on.
        host::Destroy(host::Ref<host::Object>(bar->GameObjectRef()));
        Frame();
        EXPECT_FALSE(DownloadBar::IsDownloading());
    }
}

TEST_F(DownloadBarTest, TheNotesEffectPlaysStopsAndGoesAndIsHarmlessWhenAbsent) {
    // No effect exists yet, so each of these calls must return without touching anything, a
    // repeated delete included.
    NotesParticleManager::DeleteParticle();
    NotesParticleManager::DeleteParticle();
    NotesParticleManager::StartParticle();
    NotesParticleManager::StopParticle();
    EXPECT_FALSE(NotesParticleManager::m_notesParticle);

    auto effect = host::GameObject::Create("NotesParticle");
    // The effect is put straight into the static reference, so this test does not depend on
    // CreateParticle loading anything.
    NotesParticleManager::m_notesParticle = effect->AddComponent<host::ParticleSystem>();
    NotesParticleManager::StartParticle();
    EXPECT_TRUE(NotesParticleManager::m_notesParticle->isPlaying());
    NotesParticleManager::StopParticle();
    EXPECT_FALSE(NotesParticleManager::m_notesParticle->isPlaying());
    NotesParticleManager::DeleteParticle();
    // The second delete comes before the frame has run, when the first one has already been asked
    // for, and must change nothing.
    NotesParticleManager::DeleteParticle();
    Frame();
    EXPECT_FALSE(effect);
}

TEST_F(DownloadBarTest, AnEffectThatCannotBeMadeIsReportedToTheEngineLog) {
    // The check below compares the whole list of errors, so lines captured earlier would make it
    // fail.
    host::Log::ClearCapture();
    auto made = NotesParticleManager::CreateParticle({10, 20});
    Frame();
    // The failed load does not reach the caller as an error: the task completes normally, the
    // reference stays empty and one line in the engine log is the only report.
    EXPECT_TRUE(made.IsCompletedSuccessfully());
    EXPECT_FALSE(NotesParticleManager::m_notesParticle);
    EXPECT_EQ(host::Log::Capture(host::LogLevel::Error), std::vector<std::string>{"DialogLoadingFailure"});
}

}  // namespace
}  // namespace Wamelo::testing
