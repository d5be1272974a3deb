// The language change from the menu against the local server: the confirmation naming the
// language, closing it, and a confirmed change that reaches the title in the new language.
#include "game/foundation/language/LanguageDialogs.h"
#include "host/engine/SceneManager.h"
#include "tests/devserver/BootstrapFixture.h"

namespace devtest {
namespace {

using Wamelo::ConfirmLanguageDialog;
using Wamelo::DialogManager;
using Wamelo::LanguageMenuSelectDialog;
using Locale = Wamelo::Configure::LocaleCode;

// Drives the language menu and its confirmation against the local server, then checks the stored
// code, the current locale, the message table and the active scene. SetUp logs a new player in and
// runs the bootstrap, so each test starts initialized. The tests tap buttons by child name, run
// frames until the confirmation is on top, and then close it or call OnLanguageChange and finish
// the task it returns. A completed change ends in the title scene with ServerSetting
// uninitialized, so the looping test bootstraps again and sets a new dialog root before its next
// case.
class LanguageChangeTest : public BootstrapFixture {
protected:
    void SetUp() override {
        BootstrapFixture::SetUp();
        LanguageMenuSelectDialog::RegisterTemplate();
        ConfirmLanguageDialog::RegisterTemplate();
        // The builder creates a single object, which is enough here: the tests only ask whether
        // this scene name has become the active one.
        host::SceneManager::Register("Scene/TitleScene",
                                     [](host::Scene& scene) { scene.CreateObject("TitleScene"); });
        ASSERT_TRUE(LoginWith(NewPlayer()));
        LanguageManager::Instance()->LoadInitialMsg();
        Finish(ServerSetting::InitServer());
        ASSERT_TRUE(ServerSetting::IsInitialize());
        // Forgets the requests made by the login and the bootstrap, so that later counts hold only
        // what the test itself caused.
        server_->Control().ClearRequests();
    }

    // The language menu, opened as the hamburger menu opens it.
    host::Ref<LanguageMenuSelectDialog> OpenMenu() {
        auto menu = DialogManager::Create<LanguageMenuSelectDialog>();
        Finish(menu);
        return menu.Result();
    }
    host::Ref<ConfirmLanguageDialog> Confirmation() {
        // The cast gives null while the menu, or nothing, is on top, so the loop runs frames until
        // the confirmation appears. After 200 frames the answer is an empty ref, which callers
        // must assert on.
        for (int i = 0; i < 200; ++i) {
            if (auto top = host::Ref<ConfirmLanguageDialog>(
                    dynamic_cast<ConfirmLanguageDialog*>(DialogManager::TopDialog().Get())))
                return top;
            Frame();
        }
        return {};
    }
    static void Tap(const host::Ref<host::GameObject>& dialog, const std::string& button) {
        auto found = dialog->FindChild(button);
        // A failed ASSERT here leaves only Tap, not the calling test, which goes on to its next
        // line.
        ASSERT_TRUE(found) << button;
        found->GetComponent<host::Button>()->onClick().Invoke();
    }
    static std::int32_t StoredCode() {
        return SaveDataManager::Load<std::int32_t>(SaveId::INT_LANGUAGE_CODE, -1);
    }
};

TEST_F(LanguageChangeTest, TheConfirmationNamesTheChosenLanguageAndClosingItKeepsTheMenu) {
    struct Case {
        const char* button;
        Locale code;
        std::string name;
    };
    const std::vector<Case> cases = {
        {"JpButton", Locale::JA, "日本語"},
        {"EnButton", Locale::EN, "English"},
        {"TwButton", Locale::TW, "繁體中文"},
    };
    const auto menu = OpenMenu();
    ASSERT_TRUE(menu);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        Tap(menu->GameObjectRef(), c.button);
        const auto confirm = Confirmation();
        ASSERT_TRUE(confirm);
        EXPECT_EQ(confirm->LocaleCode(), c.code);
        // The sentence stays Japanese in every case because the language has not changed yet; only
        // the name differs, as in 表示言語をEnglishに変更しますか？ for EnButton.
        EXPECT_EQ(confirm->m_getWord->text(), "表示言語を" + c.name + "に変更しますか？");
        EXPECT_EQ(DialogManager::GetDialogCount(), 2);

        Tap(confirm->GameObjectRef(), "CloseButton");
        for (int i = 0; i < 60; ++i) Frame();
        EXPECT_EQ(DialogManager::GetDialogCount(), 1);
        EXPECT_EQ(DialogManager::TopDialog().Get(), menu.Get());
        // The code is still JA after the English and Chinese cases too: choosing a language stores
        // and sends nothing until it is confirmed.
        EXPECT_EQ(StoredCode(), static_cast<std::int32_t>(Locale::JA));
        EXPECT_EQ(Sent("/account/change_locale"), 0u);
    }
}

TEST_F(LanguageChangeTest, AConfirmedChangeReachesTheTitleInTheNewLanguage) {
    struct Case {
        const char* name;
        const char* button;
        Locale code;
        int serverStatus;  // 200: answered normally
        std::string confirmText;
        std::size_t dialogs;
        // The title's quit offer, which may show before the new language's master data.
        std::string quitOffer;
    };
    const std::vector<Case> cases = {
        {"a new language", "EnButton", Locale::EN, 200, "Change the display language to {0}?", 0,
         "Quit the game?"},
        {"an error status still changes it", "TwButton", Locale::TW, 500, "要將顯示語言變更為{0}嗎？", 1,
         "要結束遊戲嗎？"},
        {"the language in use", "JpButton", Locale::JA, 200, "表示言語を{0}に変更しますか？", 0,
         "ゲームを終了しますか？"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server_->Control().ClearRequests();
        // Queued before the confirmation is answered, so that the change request meets the error
        // status. The case still expects exactly one request and a task that completes.
        if (c.serverStatus != 200) server_->Control().QueueAnswer("/account/change_locale", c.serverStatus, "{}");
        const auto menu = OpenMenu();
        ASSERT_TRUE(menu);
        Tap(menu->GameObjectRef(), c.button);
        const auto confirm = Confirmation();
        ASSERT_TRUE(confirm);
        // Called directly instead of through a button, because the test needs the returned task to
        // wait on.
        auto change = confirm->OnLanguageChange();
        EXPECT_EQ(DialogManager::GetDialogCount(), 0) << "every dialog closes at once";
        // Counts the dialogs answered while the change ran: none for a 200, one for the 500.
        EXPECT_EQ(FinishAnswering(change).size(), c.dialogs);
        ASSERT_TRUE(change.IsCompletedSuccessfully());
        for (int i = 0; i < 200 && host::SceneManager::ActiveSceneName() != "Scene/TitleScene"; ++i) Frame();

        EXPECT_EQ(host::SceneManager::ActiveSceneName(), "Scene/TitleScene");
        EXPECT_EQ(Sent("/account/change_locale"), 1u);
        EXPECT_EQ(StoredCode(), static_cast<std::int32_t>(c.code));
        EXPECT_EQ(LanguageManager::CurrentLocaleCode(), c.code);
        EXPECT_TRUE(LanguageManager::Instance()->IsInitialize());
        // The table holds the raw sentence with {0} in it, unlike the dialog's text, where the
        // name is already filled in.
        EXPECT_EQ(WameloMasterData::GetMessage(10333), c.confirmText);
        EXPECT_EQ(WameloMasterData::GetMessage(1027), c.quitOffer);
        EXPECT_FALSE(ServerSetting::IsInitialize());

        // The title's start runs the bootstrap again, in the new language.
        Finish(ServerSetting::InitServer());
        EXPECT_TRUE(ServerSetting::IsInitialize());
        // The saved master data string must contain the locale's number as a path segment. If
        // nothing is saved, the search runs on an empty string and the check fails.
        EXPECT_NE(SaveDataManager::LoadString(SaveId::STR_MASTER_DATA)
                      .value_or("")
                      .find("/master_data/" + std::to_string(static_cast<int>(c.code)) + "/"),
                  std::string::npos);

        // Back to a scene with a dialog root for the next case.
        auto root = host::GameObject::Create("DialogRoot");
        DialogManager::SetRoot(root->AddComponent<host::RectTransform>());
    }
}

TEST_F(LanguageChangeTest, AChangeTheServerNeverAnsweredKeepsTheFormerLanguage) {
    server_->Control().DropNextConnection("/account/change_locale");
    // Read before the change starts, to compare with the table after the failure.
    const std::string before = WameloMasterData::GetMessage(10333);
    const auto menu = OpenMenu();
    ASSERT_TRUE(menu);
    Tap(menu->GameObjectRef(), "EnButton");
    const auto confirm = Confirmation();
    ASSERT_TRUE(confirm);
    auto change = confirm->OnLanguageChange();
    Finish(change);
    EXPECT_TRUE(change.IsFaulted());
    EXPECT_EQ(StoredCode(), static_cast<std::int32_t>(Locale::JA));
    EXPECT_EQ(LanguageManager::CurrentLocaleCode(), Locale::JA);
    EXPECT_TRUE(LanguageManager::Instance()->IsInitialize());
    EXPECT_EQ(WameloMasterData::GetMessage(10333), before);
    EXPECT_TRUE(ServerSetting::IsInitialize());
    // Gives a scene change that comes late 30 frames to show itself before the test says that none
    // happened.
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_NE(host::SceneManager::ActiveSceneName(), "Scene/TitleScene");
    // The dialogs closed at the start of the change do not come back when it fails.
    EXPECT_EQ(DialogManager::GetDialogCount(), 0);
}

}  // namespace
}  // namespace devtest
