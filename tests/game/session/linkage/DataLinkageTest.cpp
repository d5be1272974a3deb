// The account linkage against the local game server: codes it mints for its ID-service
// accounts come back through the browser as the player confirms the ID service's page, and
// every dialog of the flow is a real one on the dialog stack.
#include "game/session/linkage/DataLinkageDialog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "framework/platform/idservice/DrovikId.h"
#include "game/app/scenes/AppScenes.h"
#include "game/app/scenes/TitleScene.h"
#include "game/foundation/assets/IDTransformer.h"
#include "game/foundation/assets/ResourceLoader.h"
#include "game/foundation/dialogs/CommonDialog.h"
#include "game/foundation/dialogs/DialogManager.h"
#include "game/foundation/dialogs/DialogTemplates.h"
#include "game/foundation/language/LanguageManager.h"
#include "game/foundation/loading/LoadingScreen.h"
#include "game/foundation/masterdata/WameloMasterData.h"
#include "game/foundation/save/SaveDataManager.h"
#include "game/foundation/scenes/BaseSceneHeader.h"
#include "game/foundation/scenes/SceneLoder.h"
#include "game/home/HomeTemplates.h"
#include "game/items/ItemTemplates.h"
#include "game/journey/JourneyTemplates.h"
#include "game/journey/travel/TutorialManager.h"
#include "game/session/ServerSetting.h"
#include "game/session/linkage/DataLinkageButton.h"
#include "game/session/linkage/DataLinkageUserDialog.h"
#include "host/android/Device.h"
#include "host/assets/Addressables.h"
#include "host/assets/Resources.h"
#include "host/engine/Application.h"
#include "host/engine/Log.h"
#include "host/input/Input.h"
#include "host/screen/Screen.h"
#include "host/settings/Settings.h"
#include "host/tasks/WorkerPool.h"
#include "host/ui/Canvas.h"
#include "tests/devserver/HubOperationsFixture.h"
#include "tests/framework/core/CoreFixture.h"
#include "tests/game/support/SampleCatalog.h"

namespace Wamelo {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using SaveId = SaveDataManager::SaveId;
using State = DataLinkageController::DrovikIdAuthorizationState;

// Each test plays the player by invoking the buttons' click handlers and lets Pump run frames
// until the flow has reacted. Open fills dialog and controller, which LinkWith and LinkLabel
// dereference, so it has to run before them. The account helpers come before Open when a test
// needs the device to have an account at that moment.
class DataLinkageTest : public devtest::HubOperationsFixture {
protected:
    void SetUp() override {
        // server_ is inherited and dereferenced further down, so the base fixture has to be set up
        // first.
        HubOperationsFixture::SetUp();
        // The page the link button opens starts with this endpoint, which lets a test check both
        // the configured value and the opened URL.
        host::Settings::Override(DataLinkageController::ENDPOINT_SETTING, "https://id.example.test");
        // The classes reset here keep static state shared by the whole test process. Without the
        // resets, a URL opened or a dialog left by an earlier test would be counted in this one.
        host::Application::ResetForTests();
        host::android::Device::ResetForTests();
        Pallex::DrovikId::Authorization::ResetForTests();
        Pallex::DrovikId::Config::ResetForTests();
        host::Resources::ResetForTests();
        host::Addressables::ResetForTests();
        DialogManager::ResetForTests();
        BaseSceneHeader::ResetForTests();
        WameloMasterData::ResetForTests();
        // Starting without a scene makes the later checks meaningful: a scene that exists at the
        // end of a test was loaded by the flow. Keeping the linked data must produce one, keeping
        // the device's data must not.
        SceneLoder::SetCurrentScene(nullptr);
        RegisterDialogTemplates();
        RegisterItemTemplates();
        RegisterJourneyTemplates();
        RegisterHomeTemplates();
        RegisterAppScenes();
        DataLinkageDialog::RegisterTemplate();
        DataLinkageUserDialog::RegisterTemplate();
        TutorialManager::SetIsEndTutorial(true);
        WameloMasterData::MessageTable texts = {{1000, "OK"}};
        // The texts spell out their own ids, so a comparison with "m1306" shows that the dialog
        // took message 1306. Both ends of the range, 1301 and 1333, are included.
        for (int id = 1301; id <= 1333; ++id) texts.emplace(id, "m" + std::to_string(id));
        WameloMasterData::Init(texts, true);
        LanguageManager::Instance()->Initialize();
        testing::UseSampleCatalog(*server_);

        auto rootObject = host::GameObject::Create("DialogRoot");
        DialogManager::SetRoot(rootObject->AddComponent<host::RectTransform>());
        Pallex::Logger::ResetForTests();
        // The recorder is added after the reset and at a level that lets everything through,
        // because the tests read the controller's Debug lines as well as its Error lines.
        Pallex::Logger::AddHandler(recorder);
        Pallex::Logger::SetLogLevel(Pallex::LogLevel::All);
    }
    void TearDown() override {
        DialogManager::ResetForTests();
        host::Engine::ResetForTests();
        // The device is drained before the authorization is reset, so that a callback still under
        // way does not land on state that has just been cleared. The base fixture goes last, in
        // the reverse order of SetUp.
        host::android::Device::WaitIdle();
        Pallex::DrovikId::Authorization::ResetForTests();
        Pallex::DrovikId::Config::ResetForTests();
        host::Addressables::ResetForTests();
        host::Resources::ResetForTests();
        WameloMasterData::ResetForTests();
        host::Application::ResetForTests();
        host::Screen::ResetForTests();
        host::Input::ResetForTests();
        Pallex::Logger::ResetForTests();
        HubOperationsFixture::TearDown();
    }

    // Frames until `done` holds; answers from the server and the device arrive meanwhile.
    static bool Pump(const std::function<bool()>& done) {
        // Twenty seconds of real time bound the wait. On a timeout the result is false, and
        // callers that depend on the condition wrap the call in ASSERT_TRUE.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // The condition is tested before the first frame, so one that already holds returns true
        // without running any frame.
        while (!done()) {
            // The deadline is looked at between rounds, so it does not interrupt a WaitIdle that
            // is blocking.
            if (std::chrono::steady_clock::now() > deadline) return false;
            // Device and workers are drained before the frame, so that what they have finished is
            // there for this frame to pick up.
            host::android::Device::WaitIdle();
            host::WorkerPool::WaitIdle();
            host::Engine::Instance().RunFrame();
        }
        return true;
    }
    // Runs exactly n frames without waiting for the device or the workers. To wait for an answer,
    // use Pump with a condition on the effect the answer has.
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Pump([] { return true; }), host::Engine::Instance().RunFrame();
    }

    // A device whose player has an account and has logged in, with `coins` noted as its own.
    std::string DeviceWithAccount() {
        const std::string token = NewPlayer();
        // The token is stored as the device's own, which sends the linkage down the path that
        // links an existing account. The tests for a device without an account clear it instead.
        APIServer::SetLoginToken(token);
        const auto login = LoginWith(token);
        APIServer::PlayerId = login->PlayerId();
        return login->PlayerId().value_or("");
    }
    // The ID account `id` holds the data of a player of another device.
    std::string IdAccountWithData(const std::string& id) {
        const std::string token = NewPlayer();
        const std::string player = LoginWith(token)->PlayerId().value_or("");
        // Links the player who has just logged in to the ID account on the server. Result 1 is a
        // fresh link, so an ID account that is already linked to somebody would fail here.
        EXPECT_EQ(Value(APIServer::DataLinkLink(Code(id))), 1);
        // Takes the link off the client again while the server keeps it, so the device under test
        // starts unlinked. Tests that need two accounts call this helper before DeviceWithAccount,
        // which leaves the device's own player as the last one to log in.
        APIServer::SetLinkToken(std::nullopt);
        APIServer::LinkedUser = nullptr;
        return player;
    }
    // Mints a code at the local server that belongs to the given ID account. Tests use a new code
    // for each link attempt, so the stored code and link token reveal which attempt they came
    // from.
    std::string Code(const std::string& idAccount) { return server_->Control().MintIdCode(idAccount); }

    void Open() {
        // Creation is asynchronous and needs frames to finish. A failed ASSERT in here leaves this
        // helper but not the test that called it.
        auto create = DialogManager::Create<DataLinkageDialog>();
        ASSERT_TRUE(Pump([&] { return create.IsCompleted(); }));
        ASSERT_TRUE(create.IsCompletedSuccessfully());
        dialog = create.Result();
        ASSERT_TRUE(dialog);
        // Refreshed at each opening. After closing the dialog a test has to come through here
        // again, or it would go on looking at the controller of the closed one.
        controller = dialog->_linkageController;
        ASSERT_TRUE(controller);
        Frames(2);
    }
    // The player taps the link button and confirms the ID service's page for `code`.
    void LinkWith(const std::string& code) {
        dialog->OnLinkButton();
        // The state changes within the tap itself, before any frame has run.
        ASSERT_EQ(controller->authState, State::DoingAuthorization);
        ASSERT_TRUE(host::android::Device::ConfirmAuthorization(code));
        // Waits for the authorization to end, whether in success or failure. The server calls and
        // dialogs that follow may still be outstanding, so callers wait for those themselves.
        ASSERT_TRUE(Pump([&] { return controller->authState != State::DoingAuthorization; }));
    }
    // The common dialog on top once it is there: its title and text.
    host::Ref<CommonDialog> TopCommon() {
        host::Ref<CommonDialog> top;
        // The result of Pump is ignored on purpose: on a timeout top is still null, and callers
        // test the returned reference.
        Pump([&] {
            // The cast gives null while the stack is empty or another kind of dialog is on top,
            // which keeps the frames running until a common dialog gets there.
            top = host::Ref<CommonDialog>(dynamic_cast<CommonDialog*>(DialogManager::TopDialog().Get()));
            return static_cast<bool>(top);
        });
        Frames(2);
        return top;
    }
    std::pair<std::string, std::string> Shown(const host::Ref<CommonDialog>& d) {
        return d ? std::pair{d->_head->text(), d->_wording->text()} : std::pair{std::string("<none>"), std::string()};
    }
    // Answers the top common dialog with its OK button and waits until it has gone.
    std::pair<std::string, std::string> AnswerTop() {
        auto top = TopCommon();
        if (!top) return {"<none>", ""};
        // Title and text are copied before the tap, because the dialog is gone once the frames
        // have run.
        auto shown = Shown(top);
        top->_buttons[0]->onClick().Invoke();
        Frames(3);
        return shown;
    }
    host::Ref<DataLinkageUserDialog> TopUserDialog() {
        host::Ref<DataLinkageUserDialog> top;
        Pump([&] {
            top = host::Ref<DataLinkageUserDialog>(dynamic_cast<DataLinkageUserDialog*>(DialogManager::TopDialog().Get()));
            // A dialog can be on the stack before its texts are filled in, so an empty title
            // counts as not ready. Any user dialog satisfies this, including one that was already
            // on top, which is why callers compare the second dialog with the first.
            return top && !top->_title->text().empty();
        });
        Frames(2);
        return top;
    }
    static bool Overlay() {
        // A loading screen that does not exist counts as an overlay that is off.
        auto screen = LoadingScreen::Instance();
        return screen && screen->IsActive();
    }
    static bool FirstRunFlags() {
        // The default of false makes an entry that was never saved count as unset, so the result
        // is true only when all three flags have been stored as true.
        return SaveDataManager::Load(SaveId::BOOL_TERMSOfSERVICE, false) &&
               SaveDataManager::Load(SaveId::BOOL_OPENING_MOVIE, false) &&
               SaveDataManager::Load(SaveId::BOOL_TUTORIAL_CLEARED, false);
    }
    // The controller's lines of the level since the mark.
    std::vector<std::string> Lines(Pallex::LogLevel level) {
        std::vector<std::string> out;
        const auto entries = recorder->Entries();
        // Starts at mark and keeps lines of the given level whose caller names the controller. A
        // test that loops over cases moves mark to the end of the log first, or the lines of the
        // previous case would be matched too.
        for (std::size_t i = mark; i < entries.size(); ++i)
            if (entries[i].level == level && entries[i].caller.find("DataLinkageController") != std::string::npos)
                out.push_back(entries[i].message);
        return out;
    }
    std::size_t Sent(const std::string& path) const {
        std::size_t n = 0;
        // Counts over the whole test and ignores mark, so requests made by the account helpers are
        // included. The path has to match exactly.
        for (const auto& entry : server_->Control().Requests())
            if (entry.Path == path) ++n;
        return n;
    }
    // The tests expect message 1301 on the button while unlinked and 1302 once linked.
    int LinkLabel() const { return controller->_linkButton->MessageId(); }

    host::Ref<DataLinkageDialog> dialog;
    host::Ref<DataLinkageController> controller;
    // Index of the first log entry that Lines looks at. At 0 it covers everything recorded in the
    // test.
    std::size_t mark = 0;
    std::shared_ptr<Pallex::testing::RecordingHandler> recorder =
        std::make_shared<Pallex::testing::RecordingHandler>();
};

TEST_F(DataLinkageTest, TheStateIsSixteenCharactersOfTheAlphabetAndNeverRepeats) {
    const std::string alphabet = DataLinkageController::Seed;
    ASSERT_EQ(alphabet, "0123456789abcdefghijklmnopqrstuvwxyz");
    std::set<std::string> seen;
    std::set<char> used;
    // The 200 states give 3200 characters, about 89 for each of the 36 in the alphabet if they are
    // drawn evenly. A character that never turns up, or a repeat among 36^16 possible states,
    // therefore points to a broken generator rather than to bad luck.
    for (int i = 0; i < 200; ++i) {
        const std::string state = DataLinkageController::CreateState(16);
        ASSERT_EQ(state.size(), 16u);
        for (char c : state) {
            ASSERT_NE(alphabet.find(c), std::string::npos) << state;
            used.insert(c);
        }
        seen.insert(state);
    }
    EXPECT_EQ(seen.size(), 200u);
    EXPECT_EQ(used.size(), 36u) << "every character turns up";
    EXPECT_EQ(DataLinkageController::CreateState(0), "");
}

TEST_F(DataLinkageTest, TheDialogOpensWithTheStatusOfTheStoredTokensAndTheAuthorizationInJapanese) {
    DeviceWithAccount();
    SaveDataManager::SaveString(SaveId::STR_DROVIK_CODE, std::string("old code"));
    Open();
    EXPECT_FALSE(controller->_isLinked.Value()) << "no link token: not linked, whatever the code says";
    EXPECT_EQ(LinkLabel(), 1301);
    EXPECT_EQ(Pallex::DrovikId::Config::Lang(), "ja");
    EXPECT_EQ(Pallex::DrovikId::Config::ClientId(), "zell");
    EXPECT_EQ(Pallex::DrovikId::Config::EndpointUrl(), "https://id.example.test");
    dialog->OnLinkButton();
    EXPECT_EQ(controller->redirectUri, "com.drovik.zell://drovik_id/callback");
    ASSERT_EQ(host::Application::OpenedUrls().size(), 1u);
    const std::string page = host::Application::OpenedUrls()[0];
    // rfind with position 0 can match only at the very start, so this is a prefix check.
    EXPECT_EQ(page.rfind("https://id.example.test/auth?", 0), 0u);
    EXPECT_NE(page.find("client_id=zell"), std::string::npos);
    // The three scopes are joined by "+", the query form of a space. Because the language is part
    // of the same search text, the check also fixes that lang directly follows scope.
    EXPECT_NE(page.find("scope=transfer_user_data+reference_user_id+reference_user_data&lang=ja"), std::string::npos);

    // A second tap while the browser is out starts nothing.
    dialog->OnLinkButton();
    // The second tap leaves redirectUri empty, while the authorization under way and its one
    // opened page stay as they were.
    EXPECT_EQ(controller->redirectUri, "");
    EXPECT_EQ(host::Application::OpenedUrls().size(), 1u);
    EXPECT_EQ(controller->authState, State::DoingAuthorization);

    APIServer::SetLinkToken(std::string("linked:x"));
    // The dialog is opened anew so that the status checked is that of a dialog which found the
    // link token when it opened.
    DialogManager::CloseAll();
    Frames(3);
    Open();
    EXPECT_TRUE(controller->_isLinked.Value());
    EXPECT_EQ(LinkLabel(), 1302);
}

TEST_F(DataLinkageTest, AnAccountlessDeviceLogsInWithTheLinkedAccount) {
    const std::string linked = IdAccountWithData("id-1");
    // Without a login token the flow goes through /data_link/login and takes over the linked
    // account, rather than linking an account of its own.
    APIServer::SetLoginToken(std::nullopt);
    Open();
    const std::string code = Code("id-1");
    LinkWith(code);
    EXPECT_EQ(controller->authState, State::SuccessAuthorization);
    EXPECT_EQ(AnswerTop(), (std::pair<std::string, std::string>{"m1306", "m1307"}));
    EXPECT_TRUE(controller->_isLinked.Value());
    EXPECT_EQ(LinkLabel(), 1302);
    EXPECT_EQ(APIServer::DrovikCode(), code);
    EXPECT_TRUE(FirstRunFlags());
    EXPECT_FALSE(Overlay());
    ASSERT_TRUE(APIServer::LoginToken());
    // Logging in with the token the flow stored shows whose account it opens. That it exists would
    // not be enough, since it could belong to another player.
    EXPECT_EQ(LoginWith(*APIServer::LoginToken())->PlayerId(), linked);
    // The authorization code must not be written to the log. mark is still 0, so this covers the
    // controller's Debug lines of the whole test.
    for (const auto& line : Lines(Pallex::LogLevel::Debug)) EXPECT_EQ(line.find(code), std::string::npos) << line;
}

TEST_F(DataLinkageTest, TheDataLinkLoginResultTable) {
    struct Case {
        int result;
        const char* text;  // empty: no dialog
        bool linked;
        const char* error;
    };
    // Result 2 counts as linked and has a text of its own. Results 3 and 4 show the same failure
    // dialog and can be told apart only by the log line, while 7 ends the step with neither a
    // dialog nor an error line.
    const Case cases[] = {
        {2, "m1331", true, nullptr},
        {3, "m1313", false, "Result Code 3:authorization code invalid"},
        {4, "m1313", false, "Result Code 4:Drovik ID Error"},
        {7, "", false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        mark = recorder->Entries().size();
        // Result 2 saves the first-run flags. Without wiping them, the following cases, which
        // expect them unset, would see what the first case left.
        SaveDataManager::DeleteAll();
        APIServer::SetLoginToken(std::nullopt);
        DialogManager::CloseAll();
        Frames(3);
        Open();
        // The queued result decides the answer to the login call, whatever the local server knows
        // about the ID account.
        server_->Control().QueueResultCode("/data_link/login", c.result);
        LinkWith(Code("id-2"));
        if (*c.text) {
            const auto shown = AnswerTop();
            EXPECT_EQ(shown.first, c.linked ? "m1306" : "m1312");
            EXPECT_EQ(shown.second, c.text);
        } else {
            // No dialog marks the end of this case, so the overlay going off is the sign to wait
            // for. The extra frames give a dialog that should not appear the chance to show up
            // before the count.
            ASSERT_TRUE(Pump([] { return !Overlay(); })) << "the step ends";
            Frames(3);
            EXPECT_EQ(DialogManager::GetDialogCount(), 1) << "the linkage dialog alone";
        }
        EXPECT_EQ(controller->_isLinked.Value(), c.linked);
        EXPECT_EQ(FirstRunFlags(), c.linked);
        EXPECT_FALSE(Overlay());
        const auto errors = Lines(Pallex::LogLevel::Error);
        if (c.error)
            EXPECT_THAT(errors, ElementsAre(c.error));
        else
            EXPECT_THAT(errors, IsEmpty());
    }
}

TEST_F(DataLinkageTest, ADeviceWithAnAccountLinksItAndStaysLinkedOnAgain) {
    const std::string player = DeviceWithAccount();
    Open();
    const std::string code = Code("id-3");
    LinkWith(code);
    EXPECT_TRUE(Overlay()) << "on while the link-complete dialog waits";
    EXPECT_FALSE(controller->_isLinked.Value()) << "set once OK is tapped";
    EXPECT_EQ(AnswerTop(), (std::pair<std::string, std::string>{"m1306", "m1307"}));
    Frames(2);
    EXPECT_TRUE(controller->_isLinked.Value());
    EXPECT_EQ(APIServer::DrovikCode(), code);
    // The link token is "linked:" followed by the code, so the comparison also shows which code it
    // was issued for.
    EXPECT_EQ(APIServer::LinkToken(), "linked:" + code);
    EXPECT_TRUE(FirstRunFlags());
    EXPECT_FALSE(Overlay());
    // One login comes from DeviceWithAccount and the other from the linkage flow. Sent counts
    // both, as it covers the whole test.
    EXPECT_EQ(Sent("/account/login"), 2u) << "the flow logs in again before it links";

    // The device forgot its link; the same ID account is already this player's (result 2).
    APIServer::SetLinkToken(std::nullopt);
    // The first link has already set these flags. Deleting them makes the check at the end prove
    // that the second link sets them by itself.
    for (SaveId flag : {SaveId::BOOL_TERMSOfSERVICE, SaveId::BOOL_OPENING_MOVIE, SaveId::BOOL_TUTORIAL_CLEARED})
        SaveDataManager::Delete(flag);
    DialogManager::CloseAll();
    Frames(3);
    Open();
    ASSERT_FALSE(controller->_isLinked.Value());
    const std::string again = Code("id-3");
    LinkWith(again);
    EXPECT_EQ(AnswerTop(), (std::pair<std::string, std::string>{"m1306", "m1307"}));
    ASSERT_TRUE(Pump([&] { return !Overlay(); }));
    EXPECT_TRUE(controller->_isLinked.Value());
    EXPECT_EQ(APIServer::DrovikCode(), again);
    EXPECT_EQ(APIServer::LinkToken(), "linked:" + again);
    EXPECT_TRUE(FirstRunFlags());
    // The dialog looks the same as after a fresh link, so the log line is what shows that the
    // server answered 2 this time.
    EXPECT_THAT(Lines(Pallex::LogLevel::Debug), ::testing::Contains("API.DataLink result:2"));
}

TEST_F(DataLinkageTest, TheDataLinkResultTableForRefusals) {
    DeviceWithAccount();
    struct Case {
        int result;
        const char* error;
    };
    // The codes do not mean the same as in the login table: here 4 is the invalid authorization
    // code and 5 the ID error, whereas there they are 3 and 4. Result 9 ends the step without a
    // dialog.
    for (const Case& c : {Case{4, "Result Code 4:authorization code invalid"}, Case{5, "Result Code 5:Drovik ID Error"},
                          Case{9, nullptr}}) {
        SCOPED_TRACE(c.result);
        mark = recorder->Entries().size();
        DialogManager::CloseAll();
        Frames(3);
        Open();
        server_->Control().QueueResultCode("/data_link/link", c.result);
        LinkWith(Code("id-4"));
        if (c.error) {
            EXPECT_EQ(AnswerTop(), (std::pair<std::string, std::string>{"m1312", "m1313"}));
            EXPECT_THAT(Lines(Pallex::LogLevel::Error), ElementsAre(c.error));
        } else {
            ASSERT_TRUE(Pump([] { return !Overlay(); })) << "the step ends";
            Frames(3);
            EXPECT_EQ(DialogManager::GetDialogCount(), 1);
        }
        EXPECT_FALSE(controller->_isLinked.Value());
        EXPECT_FALSE(Overlay());
        EXPECT_FALSE(SaveDataManager::Load(SaveId::BOOL_OPENING_MOVIE, false));
    }
}

TEST_F(DataLinkageTest, TwoAccountsKeepingTheLinkedDataEndsOnTheTitle) {
    const std::string linked = IdAccountWithData("id-5");
    const std::string device = DeviceWithAccount();
    Open();
    const std::string code = Code("id-5");
    LinkWith(code);
    // The device has an account and the ID account holds another player's data, so the flow asks
    // which to keep instead of reporting a completed link.
    auto choice = TopUserDialog();
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->_title->text(), "m1308");
    EXPECT_EQ(choice->_content->text(), "m1309");
    EXPECT_EQ(choice->_upDataView->_title->MessageId(), 1321);
    EXPECT_EQ(choice->_upDataView->_playerID->text(), device);
    EXPECT_EQ(choice->_downDataView->_title->MessageId(), 1322);
    EXPECT_EQ(choice->_downDataView->_playerID->text(), linked);
    // The choice is made on the panels, so this dialog offers cancel and hides OK. The
    // confirmation that follows does the reverse and hides the button of its upper panel.
    EXPECT_TRUE(choice->cancelButton1->gameObject().ActiveSelf());
    EXPECT_FALSE(choice->okButton2->gameObject().ActiveSelf());
    EXPECT_FALSE(controller->_isLinked.Value());
    EXPECT_FALSE(Overlay());

    // The linked account's panel.
    choice->_downDataView->_button->onClick().Invoke();
    auto confirm = TopUserDialog();
    ASSERT_TRUE(confirm);
    // TopUserDialog would also accept the first dialog if it were still on top, so the two are
    // compared before the panels are read.
    ASSERT_NE(confirm, choice);
    EXPECT_EQ(confirm->_title->text(), "m1310");
    // The account that was picked is shown in the lower panel. The labels go with the accounts,
    // 1319 with the device's and 1320 with the linked one, so picking the other account swaps both
    // rows.
    EXPECT_EQ(confirm->_upDataView->_title->MessageId(), 1319);
    EXPECT_EQ(confirm->_upDataView->_playerID->text(), device);
    EXPECT_EQ(confirm->_downDataView->_title->MessageId(), 1320);
    EXPECT_EQ(confirm->_downDataView->_playerID->text(), linked);
    EXPECT_FALSE(confirm->_upDataView->_button->gameObject().ActiveSelf());
    EXPECT_TRUE(confirm->okButton2->gameObject().ActiveSelf());
    EXPECT_FALSE(confirm->cancelButton1->gameObject().ActiveSelf());
    EXPECT_EQ(DialogManager::GetDialogCount(), 2) << "the choice made way for the confirmation";

    confirm->okButton2->onClick().Invoke();
    EXPECT_EQ(AnswerTop(), (std::pair<std::string, std::string>{"m1306", "m1318"}));
    // SetUp left no current scene, so the first one to appear is the one the flow loads after the
    // overwrite.
    ASSERT_TRUE(Pump([] { return static_cast<bool>(SceneLoder::CurrentScene()); }));
    EXPECT_TRUE(SceneLoder::CurrentScene().As<TitleScene>());
    EXPECT_EQ(APIServer::DrovikCode(), code);
    ASSERT_TRUE(APIServer::LoginToken());
    EXPECT_EQ(LoginWith(*APIServer::LoginToken())->PlayerId(), linked) << "the linked account's data survives";
}

TEST_F(DataLinkageTest, TwoAccountsKeepingTheDeviceDataStaysWithTheOverlayOff) {
    const std::string linked = IdAccountWithData("id-6");
    const std::string device = DeviceWithAccount();
    Open();
    const std::string code = Code("id-6");
    LinkWith(code);
    auto choice = TopUserDialog();
    ASSERT_TRUE(choice);
    // In the choice the upper panel is the device's own account.
    choice->_upDataView->_button->onClick().Invoke();
    auto confirm = TopUserDialog();
    ASSERT_TRUE(confirm && confirm != choice);
    // With the device's account picked, the linked one moves to the upper panel and takes its
    // label 1320 along. The device's account is below with 1319.
    EXPECT_EQ(confirm->_upDataView->_title->MessageId(), 1320);
    EXPECT_EQ(confirm->_upDataView->_playerID->text(), linked);
    EXPECT_EQ(confirm->_downDataView->_title->MessageId(), 1319);
    EXPECT_EQ(confirm->_downDataView->_playerID->text(), device);
    confirm->okButton2->onClick().Invoke();
    EXPECT_EQ(AnswerTop(), (std::pair<std::string, std::string>{"m1306", "m1307"}));
    Frames(3);
    EXPECT_TRUE(controller->_isLinked.Value());
    EXPECT_FALSE(Overlay());
    EXPECT_EQ(DialogManager::GetDialogCount(), 1) << "back on the linkage dialog";
    // Keeping the device's data needs no return to the title, so no scene may have been loaded
    // since SetUp.
    EXPECT_FALSE(SceneLoder::CurrentScene());
    EXPECT_EQ(APIServer::DrovikCode(), code);
    EXPECT_EQ(LoginWith(*APIServer::LoginToken())->PlayerId(), device);
}

TEST_F(DataLinkageTest, ARefusedOverwriteDeletesTheLinkToken) {
    IdAccountWithData("id-7");
    DeviceWithAccount();
    for (int result : {2, 3}) {
        SCOPED_TRACE(result);
        DialogManager::CloseAll();
        Frames(3);
        Open();
        LinkWith(Code("id-7"));
        auto choice = TopUserDialog();
        ASSERT_TRUE(choice);
        // The link token is already stored while the choice is open, although the status is still
        // unlinked. Only for that reason does its absence after the refusal prove a deletion.
        ASSERT_TRUE(APIServer::IsLinkTokenExist());
        choice->_upDataView->_button->onClick().Invoke();
        auto confirm = TopUserDialog();
        ASSERT_TRUE(confirm && confirm != choice);
        // The refusal is a queued answer, and the second round meets the same two accounts and
        // gets the choice again.
        server_->Control().QueueResultCode("/data_link/overwrite", result);
        confirm->okButton2->onClick().Invoke();
        EXPECT_EQ(AnswerTop(), (std::pair<std::string, std::string>{"m1312", "m1313"}));
        EXPECT_FALSE(APIServer::IsLinkTokenExist());
        // The saved copy is checked as well as the one in use, since a token left in the save data
        // could come back later.
        EXPECT_FALSE(SaveDataManager::LoadString(SaveId::STR_LINK_TOKEN));
        EXPECT_FALSE(controller->_isLinked.Value());
        EXPECT_FALSE(Overlay());
    }
}

TEST_F(DataLinkageTest, TheChoicesCancelLeavesTheStatusAlone) {
    IdAccountWithData("id-8");
    DeviceWithAccount();
    Open();
    LinkWith(Code("id-8"));
    auto choice = TopUserDialog();
    ASSERT_TRUE(choice);
    choice->cancelButton1->onClick().Invoke();
    Frames(5);
    EXPECT_EQ(DialogManager::GetDialogCount(), 1);
    EXPECT_FALSE(controller->_isLinked.Value());
    // Cancelling has to end the flow before anything is sent that would replace one account's
    // data.
    EXPECT_EQ(Sent("/data_link/overwrite"), 0u);
}

TEST_F(DataLinkageTest, EveryUnlinkResultLeavesTheStatusOffAndAnEmptyCode) {
    DeviceWithAccount();
    struct Case {
        int result;
        const char* title;
        const char* text;
    };
    // Result 1 is the success. Results 2 to 4 share the title m1316 and differ in their text, and
    // 6 shows no dialog, yet each of them has to end unlinked.
    const Case cases[] = {{1, "m1314", "m1315"}, {2, "m1316", "m1332"}, {3, "m1316", "m1317"},
                          {4, "m1316", "m1333"}, {6, nullptr, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        // The previous round ended unlinked, so the token and the code are put back for each case.
        APIServer::SetLinkToken(std::string("linked:any"));
        SaveDataManager::SaveString(SaveId::STR_DROVIK_CODE, std::string("code"));
        DialogManager::CloseAll();
        Frames(3);
        Open();
        ASSERT_TRUE(controller->_isLinked.Value());
        server_->Control().QueueResultCode("/data_link/unlink", c.result);
        // On a linked device the same button starts the unlink, with no browser involved.
        dialog->OnLinkButton();
        if (c.title) {
            auto top = TopCommon();
            EXPECT_EQ(Shown(top), (std::pair<std::string, std::string>{c.title, c.text}));
            EXPECT_TRUE(controller->_isLinked.Value()) << "until OK is tapped";
            top->_buttons[0]->onClick().Invoke();
        }
        ASSERT_TRUE(Pump([&] { return !controller->_isLinked.Value(); }));
        EXPECT_EQ(LinkLabel(), 1301);
        EXPECT_EQ(SaveDataManager::LoadString(SaveId::STR_DROVIK_CODE), "");
    }
}

TEST_F(DataLinkageTest, ACallbackWithoutACodeFailsQuietlyAndOneAfterACancelNeverArrives) {
    DeviceWithAccount();
    Open();
    dialog->OnLinkButton();
    ASSERT_TRUE(host::android::Device::ConfirmAuthorization(""));
    ASSERT_TRUE(Pump([&] { return controller->authState != State::DoingAuthorization; }));
    EXPECT_EQ(controller->authState, State::FailureAuthorization);
    Frames(3);
    EXPECT_EQ(DialogManager::GetDialogCount(), 1);
    EXPECT_FALSE(Overlay());
    // A failed authorization stops before the server is asked to link anything.
    EXPECT_EQ(Sent("/data_link/link"), 0u);

    // Cancel while the browser is out; the player confirms anyway.
    dialog->OnLinkButton();
    // Closing the dialog aborts the authorization, so the callback that comes in afterwards finds
    // nothing pending.
    dialog->OnClickCloseButton();
    Frames(3);
    EXPECT_EQ(DialogManager::GetDialogCount(), 0);
    EXPECT_FALSE(Pallex::DrovikId::Authorization::IsPending());
    ASSERT_TRUE(host::android::Device::ConfirmAuthorization(Code("id-9")));
    Frames(5);
    EXPECT_EQ(Sent("/data_link/link"), 0u);
    EXPECT_EQ(DialogManager::GetDialogCount(), 0);
}

TEST_F(DataLinkageTest, ALinkWithAWrongStateIsRefused) {
    DeviceWithAccount();
    Open();
    dialog->OnLinkButton();
    // The link is delivered directly instead of through ConfirmAuthorization, which lets the test
    // choose the state. Sixteen zeros have the right length and alphabet, so the refusal has to
    // come from comparing the value and not its form.
    host::android::Device::OpenWithLink("com.drovik.zell://drovik_id/callback?code=" + Code("id-10") +
                                        "&state=0000000000000000");
    Frames(5);
    // A wrong state is ignored rather than treated as a failure: the authorization goes on
    // waiting.
    EXPECT_EQ(controller->authState, State::DoingAuthorization);
    EXPECT_EQ(Sent("/data_link/link"), 0u);
    EXPECT_TRUE(Pallex::DrovikId::Authorization::IsPending());
}

TEST_F(DataLinkageTest, AServerCallWithoutAResultEndsTheStepWithTheOverlayOff) {
    DeviceWithAccount();
    Open();
    // The connection is dropped, so the call ends with no result code at all, unlike the refusals
    // in the result table.
    server_->Control().DropNextConnection("/data_link/link");
    const std::string code = Code("id-11");
    LinkWith(code);
    // This outcome shows no dialog, so the error line is what tells the test that the step has
    // ended.
    ASSERT_TRUE(Pump([&] { return !Lines(Pallex::LogLevel::Error).empty(); }));
    Frames(3);
    EXPECT_THAT(Lines(Pallex::LogLevel::Error), ElementsAre("DataLink: the server call ended without a result"));
    EXPECT_FALSE(Overlay());
    EXPECT_FALSE(controller->_isLinked.Value());
    EXPECT_EQ(DialogManager::GetDialogCount(), 1);
}

TEST_F(DataLinkageTest, ThePanelsShowCoinsWithSeparatorsAndLocalLoginTimes) {
    struct Case {
        int coins;
        const char* text;
    };
    // 999 and 1000 lie on either side of the first separator, 1234567 needs two, and -4500 shows
    // that the sign does not disturb the grouping.
    for (const Case& c : {Case{0, "0"}, Case{999, "999"}, Case{1000, "1,000"}, Case{1234567, "1,234,567"},
                          Case{-4500, "-4,500"}})
        EXPECT_EQ(DatalinkageUserDataView::FormatCoins(c.coins), c.text);
    host::Clock::SetLocalOffsetSeconds(9 * 3600);
    // 1742007600 is 03:00:00 UTC on 15 March 2025, and the offset of 9 * 3600 seconds makes it
    // 12:00:00 local time. The clock set below is 61 seconds later, hence 12:01:01.
    EXPECT_EQ(DatalinkageUserDataView::FormatLoginTime(1742007600), "2025/03/15 12:00:00");
    host::Clock::SetUnixTime(1742007600 + 61);
    EXPECT_EQ(DatalinkageUserDataView::FormatLoginTime(0), "2025/03/15 12:01:01") << "0 is now";
}

TEST_F(DataLinkageTest, TheDialogsButtonsAnswerRealTaps) {
    DeviceWithAccount();
    host::Screen::SetResolution(1080, 1920);
    auto canvas = host::GameObject::Create("Canvas");
    canvas->AddComponent<host::Canvas>();
    auto root = host::CreateAt(canvas, "TapRoot", {0, 0, 1080, 1920});
    // Replaces the root made in SetUp, and has to come before Open so that the dialog is created
    // beneath the canvas. The root is as large as the screen, 1080 by 1920, so that touches can
    // reach the buttons.
    DialogManager::SetRoot(root->GetComponent<host::RectTransform>());
    Open();
    // Looks among the dialog's direct children and returns the middle of the screen rectangle: x
    // 100 with width 200 gives 200.
    auto centre = [&](const char* name) {
        for (const auto& child : dialog->gameObject().Children())
            if (child->Name() == name) {
                const host::Rect r = child->GetComponent<host::RectTransform>()->ScreenRect();
                return host::Vector2{r.x + r.width / 2, r.y + r.height / 2};
            }
        // ADD_FAILURE is used because FAIL returns without a value, which a lambda returning a
        // Vector2 does not allow.
        ADD_FAILURE() << "no " << name;
        return host::Vector2{};
    };
    auto tap = [&](host::Vector2 p) {
        // Down and up are queued together, and the frames that follow process them as one tap.
        host::Input::QueueTouchDown(0, p);
        host::Input::QueueTouchUp(0);
        Frames(3);
    };
    tap(centre("LinkButton"));
    EXPECT_EQ(controller->authState, State::DoingAuthorization);
    EXPECT_EQ(host::Application::OpenedUrls().size(), 1u);
    tap(centre("CloseButton"));
    EXPECT_FALSE(Pallex::DrovikId::Authorization::IsPending()) << "the close aborts the authorization";
    Frames(3);
    EXPECT_EQ(DialogManager::GetDialogCount(), 0);
}

// The linkage button runs the start-up bootstrap against the local server before it opens the
// dialog, so it also works from a screen reached before the bootstrap.
class DataLinkageButtonTest : public DataLinkageTest {
protected:
    void SetUp() override {
        DataLinkageTest::SetUp();
        host::Settings::Override("WAMELO_API_URL_1", server_->BaseUrl());
        // Puts the settings back to their state before the bootstrap, so that the tap has
        // something to do. The test asserts this before it taps.
        ServerSetting::ResetForTests();
        ServerSetting::SetServerId(APIServer::WameloServerID::Localhost);
        // The catalog comes from the bootstrap this time.
        host::Addressables::ResetForTests();
        ResourceLoader::ResetForTests();
        IDTransformer::ResetForTests();
        IDTransformer::SetInternalIdTransform();
    }
    void TearDown() override {
        // The parts this fixture added are reset before the base takes down what lies beneath
        // them.
        ServerSetting::ResetForTests();
        ResourceLoader::ResetForTests();
        IDTransformer::ResetForTests();
        DataLinkageTest::TearDown();
    }
};

TEST_F(DataLinkageButtonTest, ATapRunsTheBootstrapThenOpensTheDialog) {
    DeviceWithAccount();
    auto object = host::GameObject::Create("LinkageButton");
    object->AddComponent<host::RectTransform>();
    object->AddComponent<host::Image>();
    auto button = object->AddComponent<DataLinkageButton>();
    // The field is wired by hand before the first frames run, as nothing else in the test fills it
    // in.
    button->_button = object->AddComponent<host::Button>();
    Frames(2);
    ASSERT_FALSE(ServerSetting::IsInitialize());
    button->_button->onClick().Invoke();
    ASSERT_TRUE(Pump([] { return DialogManager::GetDialogCount() > 0; }));
    EXPECT_TRUE(ServerSetting::IsInitialize());
    // At least one metadata request shows that the bootstrap really went to the server. The exact
    // number is left open.
    EXPECT_GE(Sent("/metadata/"), 1u);
    auto opened = host::Ref<DataLinkageDialog>(dynamic_cast<DataLinkageDialog*>(DialogManager::TopDialog().Get()));
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->GetComponent<host::RectTransform>()->localScale(), (host::Vector2{1, 1}));
    EXPECT_TRUE(opened->_linkageController);
}

}  // namespace
}  // namespace Wamelo
