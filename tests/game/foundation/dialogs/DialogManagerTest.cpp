/*
 * Runs DialogManager through engine frames and checks its stack, the header and footer switches,
 * the template holds and the order of destruction. SetUp serves a bundle and its catalog over
 * loopback, registers a builder for each stored address, waits for the catalog, then hands over
 * the root and starts the sound manager. Open pumps frames until a creation task ends, so a test
 * can go on with a finished dialog. Closing changes the count and the switches at once but removes
 * the object in a later frame, so a call to Frame separates the two kinds of check.
 */
#include "game/foundation/dialogs/DialogManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "game/foundation/dialogs/ClosingAnimatable.h"
#include "game/foundation/scenes/BaseSceneHeader.h"
#include "game/foundation/sound/SoundManager.h"
#include "game/journey/travel/TutorialManager.h"
#include "host/assets/Addressables.h"
#include "host/assets/AssetCache.h"
#include "host/assets/BundleArchive.h"
#include "host/audio/AudioSource.h"
#include "host/engine/Clock.h"
#include "host/engine/Engine.h"
#include "host/tasks/WorkerPool.h"
#include "tests/game/support/GameFixture.h"
#include "tests/game/support/SoundFixture.h"
#include "tests/support/LoopbackServer.h"

namespace Wamelo {
namespace {

using host::Addressables;
using ::testing::ElementsAre;

// Every destruction of a test dialog, in order, by name.
std::vector<std::string> destroyed;

// The name is read at the moment of destruction, not at creation, so a test can rename its copies
// after opening them and then tell them apart in the log. Dialogs derived from this one log
// themselves the same way.
class PlainDialog : public DialogParent {
public:
    void OnDestroy() override { destroyed.push_back(gameObject().Name()); }
};
// Its template carries a closing animation whose "Close" state lasts half a second.
class AnimatedDialog : public PlainDialog {};
// Its template carries a closing animation whose animator was never assigned.
class UnassignedDialog : public PlainDialog {};
// Stored under its name, but its template carries no such component.
class BareDialog : public DialogParent {};
// No template is stored under its name.
class MissingDialog : public DialogParent {};

// A power of two, so adding up frame times brings no rounding error and a length in seconds maps
// to a whole number of frames.
constexpr double kFrame = 1.0 / 64;
constexpr float kCloseLength = 0.5f;

std::vector<std::uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

// A catalog of dialog templates served over loopback, a dialog root, a base scene header
// and a sound manager whose cues are logged.
class DialogManagerTest : public testing::GameTest {
protected:
    // The statics are cleared before anything is built on them. The server script and the builders
    // must be in place before the catalog is requested, and the catalog must be loaded before a
    // test opens a dialog.
    void SetUp() override {
        GameTest::SetUp();
        // Cleared here and not in TearDown, so names logged while the previous test was being torn
        // down are dropped too.
        destroyed.clear();
        Addressables::ResetForTests();
        ResourceLoader::ResetForTests();
        DialogManager::ResetForTests();
        BaseSceneHeader::ResetForTests();
        TutorialManager::SetIsEndTutorial(true);
        host::Clock::SetFrameDelta(kFrame);

        // MissingDialog is left out on purpose: no catalog entry and no builder exist for its
        // address. BareDialog is listed, so its template loads and the failure comes later, when
        // the component is looked for.
        const std::vector<std::string> names = {"PlainDialog", "AnimatedDialog", "UnassignedDialog",
                                                "BareDialog"};
        // The payload of an entry is just its own name. The builders below ignore the bytes they
        // are given, so the bundle only has to be loadable.
        host::BundleArchive templates;
        for (const auto& n : names) templates.Add("Dialog/" + n, Bytes(n));
        // The result of Write() lives until the end of this statement, which keeps the pointer
        // valid while the string copies from it. Storing the pointer first and copying in a later
        // statement could leave it dangling.
        body = std::string(reinterpret_cast<const char*>(templates.Write().data()), templates.Write().size());
        std::string assets;
        for (const auto& n : names)
            assets += std::string(assets.empty() ? "" : ", ") + R"({"key": "Dialog/)" + n +
                      R"(", "type": "Template", "bundle": "dialogs"})";
        // Size and hash are computed from the same string that the server hands out, so a change
        // to the templates keeps catalog and bundle in step.
        catalog = R"({"version": "1", "bundles": [{"key": "dialogs", "url": ")" + server.BaseUrl() +
                  R"(/dialogs.bundle", "size": )" + std::to_string(body.size()) + R"(, "hash": ")" +
                  host::AssetCache::Sha256Hex(Bytes(body)) + R"("}], "assets": [)" + assets + "]}";
        // The handler reads catalog and body through this, so both strings are completed before
        // the script is installed.
        server.SetScript([this](const testsupport::RecordedRequest& req) {
            std::lock_guard lock(mutex);
            if (req.Path == "/catalog.json")
                return testsupport::ScriptedResponse{200, {}, catalog, "application/json"};
            if (req.Path == "/dialogs.bundle")
                return testsupport::ScriptedResponse{200, {}, body, "application/octet-stream"};
            return testsupport::ScriptedResponse{404, {}, "", "text/plain"};
        });
        // The builder captures n by value. It runs long after this loop, when the local list of
        // names is gone, so a reference would dangle.
        for (const auto& n : names)
            Addressables::RegisterTemplate(
                "Dialog/" + n, [n](const host::Ref<host::GameObject>& parent, std::span<const std::uint8_t>) {
                    auto o = host::GameObject::Create(n);
                    o->SetParent(parent);
                    auto rect = o->AddComponent<host::RectTransform>();
                    // Differs from zero and from the root's own position, so a dialog that is
                    // moved or reset when it goes under the root shows up as a changed value.
                    rect->SetAnchoredPosition({10, 20});
                    // BareDialog matches none of these branches and leaves with a RectTransform
                    // only, which makes it a template without a dialog component.
                    if (n == "PlainDialog") o->AddComponent<PlainDialog>();
                    if (n == "AnimatedDialog" || n == "UnassignedDialog") {
                        if (n == "AnimatedDialog")
                            o->AddComponent<AnimatedDialog>();
                        else
                            o->AddComponent<UnassignedDialog>();
                        // A child object that carries the closing animation, so the component has
                        // to be found below the dialog and not on it. It has nothing to do with
                        // the fixture's string of the same name.
                        auto body = host::GameObject::Create("Body");
                        body->SetParent(o);
                        auto closing = body->AddComponent<ClosingAnimatable>();
                        // For UnassignedDialog the animator field stays empty, which is the case
                        // that must log an error and end at once.
                        if (n == "AnimatedDialog") {
                            auto controller = std::make_shared<host::AnimatorController>();
                            // The two lengths differ so that picking the wrong state is noticed:
                            // Open would end after 0.25 * 64 = 16 frames, Close after 0.5 * 64 =
                            // 32.
                            for (auto [state, length] :
                                 {std::pair{"Open", 0.25f}, std::pair{"Close", kCloseLength}}) {
                                host::AnimatorState s;
                                s.name = state;
                                s.length = length;
                                controller->states.push_back(s);
                            }
                            closing->animator = body->AddComponent<host::Animator>();
                            closing->animator->SetRuntimeAnimatorController(controller);
                        }
                    }
                    return o;
                });
        // Loading needs frames to progress, so the loop pumps them, with a limit of 400 so that a
        // stuck load fails the assertion below instead of hanging the run.
        auto init = Addressables::InitializeAsync(server.BaseUrl() + "/catalog.json");
        for (int i = 0; i < 400 && !init.IsDone(); ++i) Frame();
        ASSERT_EQ(init.status(), host::AssetOperation<void>::Status::Succeeded);

        auto rootObject = host::GameObject::Create("DialogRoot");
        root = rootObject->AddComponent<host::RectTransform>();
        // An offset root makes a mix-up of local and world position visible: the dialog must still
        // report (10, 20) once it is a child.
        root->SetAnchoredPosition({300, 400});
        DialogManager::SetRoot(root);

        // The strings are the clip names that the audio log reports, which lets the button test
        // tell the three cues apart.
        ASSERT_TRUE(testing::StartSoundManager({{&SoundManager::_okButtonSe, "ok"},
                                                {&SoundManager::_ngButtonSe, "ng"},
                                                {&SoundManager::_close, "close"}}));
    }
    void TearDown() override {
        DialogManager::ResetForTests();
        BaseSceneHeader::ResetForTests();
        ResourceLoader::ResetForTests();
        Addressables::ResetForTests();
        GameTest::TearDown();
    }

    // Waiting for the workers first means their results are ready when the frame runs, so the
    // number of frames a test needs depends less on thread timing.
    static void Frame() {
        host::WorkerPool::WaitIdle();
        host::Engine::Instance().RunFrame();
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Gives an empty reference if the task fails or is not done within 400 frames, and also if it
    // succeeds without a dialog, as for BareDialog. It records a failure unless the task succeeds,
    // so a creation that is meant to fault has to call Create directly.
    template <class T>
    static host::Ref<T> Open(DialogManager::Action onClose = nullptr, DialogManager::Action onOk = nullptr,
                             DialogManager::Action onOk2 = nullptr) {
        auto task = DialogManager::Create<T>(std::move(onClose), std::move(onOk), std::move(onOk2));
        for (int i = 0; i < 400 && !task.IsCompleted(); ++i) Frame();
        EXPECT_TRUE(task.IsCompletedSuccessfully());
        return task.IsCompletedSuccessfully() ? task.Result() : host::Ref<T>();
    }
    // A base scene's header exists, showing both parts.
    static void MakeHeader() {
        host::GameObject::Create("BaseScene")->AddComponent<BaseSceneHeader>();
        SetFlags(true);
    }
    static void SetFlags(bool value) {
        BaseSceneHeader::HeaderFlag().SetValue(value);
        BaseSceneHeader::FooterFlag().SetValue(value);
    }
    // Both switches must agree, otherwise the test fails here; that is why one bool can stand for
    // the pair.
    static bool HeaderShown() {
        EXPECT_EQ(BaseSceneHeader::HeaderFlag().Value(), BaseSceneHeader::FooterFlag().Value());
        return BaseSceneHeader::HeaderFlag().Value();
    }
    // Alive and not on its way out.
    static bool OnScreen(const host::Ref<DialogParent>& d) {
        // A reference turns false once its object is gone. The second check covers the time
        // between the request to destroy and the frame that carries it out.
        return d && !d->gameObject().IsPendingDestroy();
    }
    // Other log levels are skipped, so a test can demand the exact list of errors without being
    // upset by ordinary messages.
    std::vector<std::string> Errors() {
        std::vector<std::string> out;
        for (const auto& e : recorder->Entries())
            if (e.level == Pallex::LogLevel::Error) out.push_back(e.message);
        return out;
    }

    testsupport::LoopbackServer server;
    std::mutex mutex;
    std::string body, catalog;
    host::Ref<host::RectTransform> root;
};

TEST_F(DialogManagerTest, ADialogGoesUnderTheRootKeepingItsLayoutAndHidesTheHeader) {
    MakeHeader();
    // Taken before the opening, so the checks below compare differences and do not depend on holds
    // that may exist already.
    const int holds = Addressables::HoldCount("Dialog/PlainDialog");
    auto d = Open<PlainDialog>();
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->gameObject().Parent() == root->GameObjectRef());
    EXPECT_EQ(d->gameObject().GetComponent<host::RectTransform>()->anchoredPosition(),
              (host::Vector2{10, 20}));
    EXPECT_EQ(DialogManager::GetDialogCount(), 1);
    EXPECT_TRUE(DialogManager::TopDialog() == d);
    EXPECT_FALSE(HeaderShown());
    EXPECT_EQ(Addressables::HoldCount("Dialog/PlainDialog"), holds + 1);

    // The result is the number of dialogs left on the stack. The header comes back within the
    // call, whereas the object and its hold are only checked after the next frame.
    EXPECT_EQ(DialogManager::Close(d), 0);
    EXPECT_TRUE(HeaderShown());
    Frame();
    EXPECT_FALSE(d);
    EXPECT_EQ(Addressables::HoldCount("Dialog/PlainDialog"), holds) << "the copy's hold is given back";
}

TEST_F(DialogManagerTest, TemplatesThatYieldNoDialogChangeNothing) {
    MakeHeader();
    auto keep = Open<PlainDialog>();
    // Opening the first dialog switched both parts off. They are put on again so that a failed
    // opening that still switched them off would be seen at the end.
    SetFlags(true);
    // The creation task itself succeeds here and carries an empty reference, unlike the faulted
    // task for the missing address below.
    auto bare = Open<BareDialog>();
    EXPECT_FALSE(bare);
    EXPECT_EQ(Addressables::HoldCount("Dialog/BareDialog"), 0) << "the unusable copy is given back";
    auto missing = DialogManager::Create<MissingDialog>();
    Frames(5);
    EXPECT_TRUE(missing.IsFaulted()) << "an address no catalog holds is the asset system's failure";
    EXPECT_EQ(DialogManager::GetDialogCount(), 1);
    EXPECT_TRUE(DialogManager::TopDialog() == keep);
    EXPECT_TRUE(HeaderShown()) << "the switches are not touched";
}

TEST_F(DialogManagerTest, ClosingPicksTheTopOrTheGivenDialogAndLeavesStrangersAlone) {
    MakeHeader();
    EXPECT_EQ(DialogManager::Close(nullptr), 0);
    EXPECT_TRUE(HeaderShown()) << "an empty stack touches no switch";

    auto a = Open<PlainDialog>();
    auto b = Open<PlainDialog>();
    auto c = Open<PlainDialog>();
    // All three copies come from one template and share its name, so they are renamed to make the
    // destruction log readable.
    a->gameObject().SetName("a");
    b->gameObject().SetName("b");
    c->gameObject().SetName("c");

    // From the middle: the top stays, dialogs remain, so the header stays hidden.
    EXPECT_EQ(DialogManager::Close(b), 2);
    EXPECT_TRUE(DialogManager::TopDialog() == c);
    EXPECT_FALSE(HeaderShown());
    Frame();
    EXPECT_THAT(destroyed, ElementsAre("b"));

    // Closed already, or never pushed: the count, and nothing else.
    EXPECT_EQ(DialogManager::Close(b), 2);
    // Built by hand and not through Create, so it is a real dialog that has no entry on the stack.
    auto stranger = host::GameObject::Create("stranger")->AddComponent<PlainDialog>();
    EXPECT_EQ(DialogManager::Close(stranger), 2);
    Frame();
    EXPECT_TRUE(OnScreen(stranger));
    EXPECT_THAT(destroyed, ElementsAre("b"));

    // A given dialog destroyed by other means drops its own entry only.
    host::Destroy(host::Ref<host::Object>(a->GameObjectRef()));
    Frame();
    EXPECT_EQ(DialogManager::GetDialogCount(), 2) << "the entry stays until a close removes it";
    // The entry is still found by the reference to the destroyed object. It is the bottom one of
    // two, so the count goes from 2 to 1 and c remains the top.
    EXPECT_EQ(DialogManager::Close(a), 1);
    EXPECT_TRUE(DialogManager::TopDialog() == c);
    Frame();
    EXPECT_TRUE(OnScreen(c));

    EXPECT_EQ(DialogManager::Close(nullptr), 0);
    EXPECT_TRUE(HeaderShown());
}

TEST_F(DialogManagerTest, ATopEntryWhoseObjectIsGoneIsOnlyDropped) {
    MakeHeader();
    auto below = Open<PlainDialog>();
    auto top = Open<PlainDialog>();
    // Counted while both copies are alive. The same number at the end means that neither the
    // outside destruction nor the close gave a hold back.
    const int holds = Addressables::HoldCount("Dialog/PlainDialog");
    host::Destroy(host::Ref<host::Object>(top->GameObjectRef()));
    Frame();
    EXPECT_EQ(DialogManager::Close(nullptr), 1);
    EXPECT_TRUE(DialogManager::TopDialog() == below);
    // One dialog is still on the stack, so dropping the dead entry must not bring the header back.
    EXPECT_FALSE(HeaderShown());
    Frame();
    EXPECT_TRUE(OnScreen(below));
    EXPECT_EQ(Addressables::HoldCount("Dialog/PlainDialog"), holds) << "nothing is released for it";
}

TEST_F(DialogManagerTest, AClosingAnimationRunsOffTheStackForTheLengthOfTheCloseState) {
    MakeHeader();
    auto below = Open<PlainDialog>();
    auto animated = Open<AnimatedDialog>();
    below->gameObject().SetName("below");
    animated->gameObject().SetName("animated");

    // The count drops as soon as the animation starts, because the dialog leaves the stack before
    // its object goes away.
    EXPECT_EQ(DialogManager::Close(nullptr), 1);
    EXPECT_TRUE(DialogManager::TopDialog() == below);
    // A second close during the animation takes the dialog below.
    EXPECT_EQ(DialogManager::Close(nullptr), 0);
    EXPECT_TRUE(HeaderShown()) << "switched on at once, not at the animation's end";
    Frame();
    EXPECT_THAT(destroyed, ElementsAre("below"));

    // 0.5 / (1/64) is exactly 32, so the cast cuts nothing off. One frame has already run: after
    // 29 more, 30 in total, the dialog must still be there, and after 4 more, 34 in total, it must
    // be gone. That leaves two frames of tolerance on either side.
    const int framesOfClose = static_cast<int>(kCloseLength / kFrame);  // 32
    Frames(framesOfClose - 3);
    EXPECT_TRUE(OnScreen(animated)) << "still on screen while it animates";
    Frames(4);
    EXPECT_THAT(destroyed, ElementsAre("below", "animated"));
}

TEST_F(DialogManagerTest, AClosingAnimationWithoutAnimatorLogsAndEndsAtOnce) {
    auto d = Open<UnassignedDialog>();
    DialogManager::Close(nullptr);
    // A single frame is enough, since without an animator there is no length to wait for.
    Frame();
    EXPECT_FALSE(d);
    EXPECT_THAT(Errors(), ElementsAre("The variable animator of ClosingAnimatable has not been assigned.\n"
                                      "You probably need to assign the animator variable of the "
                                      "ClosingAnimatable script in the inspector."));
}

TEST_F(DialogManagerTest, AnInactiveClosingAnimationIsNotPlayed) {
    auto d = Open<AnimatedDialog>();
    // Animator and Close state are both present, so the inactive object is the only reason to skip
    // the animation. If it were played, the dialog would last about 32 frames and not one.
    d->gameObject().FindChild("Body")->SetActive(false);
    DialogManager::Close(nullptr);
    Frame();
    EXPECT_FALSE(d);
}

// MakeHeader is deliberately not called. The flags are set against the expected change each time:
// on before the opening, which would switch them off, and off before the close, which would switch
// them on.
TEST_F(DialogManagerTest, BeforeAnyHeaderExistsNoSwitchIsTouched) {
    SetFlags(true);
    auto d = Open<PlainDialog>();
    EXPECT_TRUE(BaseSceneHeader::HeaderFlag().Value());
    SetFlags(false);
    DialogManager::Close(d);
    EXPECT_FALSE(BaseSceneHeader::HeaderFlag().Value());
    EXPECT_FALSE(BaseSceneHeader::FooterFlag().Value());
}

TEST_F(DialogManagerTest, CloseAllGoesFromTheTopDownAndShowsTheHeader) {
    MakeHeader();
    for (const char* name : {"first", "second", "third"}) Open<PlainDialog>()->gameObject().SetName(name);
    DialogManager::CloseAll();
    EXPECT_EQ(DialogManager::GetDialogCount(), 0);
    EXPECT_TRUE(HeaderShown());
    Frame();
    // All three go in the same frame, in the order in which they were closed.
    EXPECT_THAT(destroyed, ElementsAre("third", "second", "first"));
}

TEST_F(DialogManagerTest, TheBackKeyAsksTheCloseHandlerOnlyOnceTheTutorialIsCleared) {
    int asked = 0;
    // The action only counts its calls and does not close anything, which separates being asked
    // from being closed.
    auto kept = Open<PlainDialog>([&] { ++asked; });

    TutorialManager::SetIsEndTutorial(false);
    // While the tutorial is running the key is refused both for the top and for a named dialog,
    // and the action is not run.
    EXPECT_FALSE(DialogManager::BackKeyClose(nullptr));
    EXPECT_FALSE(DialogManager::BackKeyClose(kept));
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(DialogManager::GetDialogCount(), 1);

    TutorialManager::SetIsEndTutorial(true);
    // A close action that closes nothing leaves the dialog open.
    EXPECT_TRUE(DialogManager::BackKeyClose(nullptr));
    // True means that the key was handled, not that a dialog went away: the action ran once and
    // the count is still 1.
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(DialogManager::GetDialogCount(), 1);

    auto stranger = host::GameObject::Create("stranger")->AddComponent<PlainDialog>();
    EXPECT_FALSE(DialogManager::BackKeyClose(stranger));

    // Without an action the default closes the top dialog.
    auto plain = Open<PlainDialog>();
    EXPECT_TRUE(DialogManager::BackKeyClose(plain));
    EXPECT_EQ(DialogManager::GetDialogCount(), 1);
    EXPECT_TRUE(DialogManager::TopDialog() == kept);

    // Closed directly, because the back key would only run the counting action and leave this
    // dialog open.
    DialogManager::Close(nullptr);
    EXPECT_FALSE(DialogManager::BackKeyClose(nullptr)) << "an empty stack";
}

// Each button of a dialog with no actions closes the top dialog with its own cue; the
// return button ignores a registered action.
TEST_F(DialogManagerTest, ButtonsPlayTheirCuesAndCloseByDefault) {
    struct Case {
        const char* name;
        // A pointer to member lets one loop press all four buttons.
        void (DialogParent::*press)();
        const char* cue;
    };
    const Case cases[] = {
        {"close", &DialogParent::OnClickCloseButton, "ng"},
        {"ok", &DialogParent::OnClickOK, "ok"},
        {"ok2", &DialogParent::OnClickOK2, "ok"},
        {"return", &DialogParent::OnReturnButton, "close"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied on each pass, so the list compared below holds the cue of this button alone.
        host::AudioLog::Clear();
        auto d = Open<PlainDialog>();
        ((*d).*c.press)();
        EXPECT_EQ(DialogManager::GetDialogCount(), 0);
        EXPECT_THAT(host::AudioLog::PlayedClips(), ElementsAre(c.cue));
    }

    // Each action adds a different power of ten, so the sum shows which ones ran: 1 + 10 + 100 =
    // 111, while a second OK, for example, would give 121.
    int ran = 0;
    auto d = Open<PlainDialog>([&] { ++ran; }, [&] { ran += 10; }, [&] { ran += 100; });
    d->OnClickCloseButton();
    d->OnClickOK();
    d->OnClickOK2();
    EXPECT_EQ(ran, 111) << "registered actions replace the default";
    EXPECT_EQ(DialogManager::GetDialogCount(), 1);
    d->OnReturnButton();
    EXPECT_EQ(DialogManager::GetDialogCount(), 0);
    // Still 111: the return button closed the dialog without running the close action, which would
    // have made it 112.
    EXPECT_EQ(ran, 111);
}

}  // namespace
}  // namespace Wamelo
