// The hub against the local server with the real message dialogs: the built-in templates, a
// dialog root, message texts and a language, and a recorder of the framework log. What a
// server error shows, and where it leads, is read from the dialogs and the scene loader's log.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "game/foundation/assets/ResourceLoader.h"
#include "game/foundation/dialogs/CommonDialog.h"
#include "game/foundation/dialogs/DialogManager.h"
#include "game/foundation/dialogs/DialogTemplates.h"
#include "game/foundation/language/LanguageManager.h"
#include "game/foundation/language/LocalizationText.h"
#include "game/foundation/masterdata/WameloMasterData.h"
#include "game/home/HomeTemplates.h"
#include "game/items/ItemTemplates.h"
#include "game/journey/JourneyTemplates.h"
#include "game/session/data/APIItemManager.h"
#include "host/assets/Addressables.h"
#include "host/assets/Resources.h"
#include "host/engine/Clock.h"
#include "host/engine/Engine.h"
#include "host/engine/Log.h"
#include "tests/devserver/HubOperationsFixture.h"
#include "tests/framework/core/CoreFixture.h"

namespace devtest {

using Wamelo::CommonDialog;
using Wamelo::DialogManager;
using Locale = Wamelo::Configure::LocaleCode;

class HubDialogFixture : public HubOperationsFixture {
protected:
    void SetUp() override {
        HubOperationsFixture::SetUp();
        Pallex::Logger::ResetForTests();
        Pallex::Logger::AddHandler(recorder);
        Pallex::Logger::SetLogLevel(Pallex::LogLevel::All);
        host::Resources::ResetForTests();
        host::Addressables::ResetForTests();
        Wamelo::ResourceLoader::ResetForTests();
        DialogManager::ResetForTests();
        Wamelo::WameloMasterData::ResetForTests();
        Wamelo::RegisterDialogTemplates();
        Wamelo::RegisterItemTemplates();
        Wamelo::RegisterJourneyTemplates();
        Wamelo::RegisterHomeTemplates();
        Wamelo::WameloMasterData::Init(Texts(), true);
        UseLanguage(Locale::JA);

        auto canvas = host::GameObject::Create("Canvas");
        canvas->AddComponent<host::RectTransform>();
        auto root = host::GameObject::Create("DialogRoot");
        root->SetParent(canvas);
        DialogManager::SetRoot(root->AddComponent<host::RectTransform>());
        host::Log::ClearCapture();
    }
    void TearDown() override {
        // Pictures and templates still downloading finish first: a load left waiting on a
        // request that never answers keeps its awaiting coroutines alive past the test.
        RunFramesUntil([] { return host::Addressables::PendingWebRequests() == 0; });
        DialogManager::ResetForTests();
        Wamelo::ResourceLoader::ResetForTests();
        Wamelo::WameloMasterData::ResetForTests();
        host::Addressables::ResetForTests();
        host::Resources::ResetForTests();
        Pallex::Logger::ResetForTests();
        HubOperationsFixture::TearDown();
    }

    // Each message's text is "m" and its id.
    static Wamelo::WameloMasterData::MessageTable Texts() {
        Wamelo::WameloMasterData::MessageTable table;
        for (int id : {1000, 7100, 7101, 7200, 9001, 9004, 9010, 9011, 9401, 9402, 10258, 10259})
            table.emplace(id, "m" + std::to_string(id));
        return table;
    }

    static void UseLanguage(Locale code) {
        Wamelo::LanguageManager::SetMenuLanguageCode(code);
        Wamelo::LanguageManager::Instance()->ReInitialize();
    }

    // Runs frames until the condition holds or 20 s of real time have gone.
    static bool RunFramesUntil(const std::function<bool()>& condition) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!condition() && std::chrono::steady_clock::now() < deadline)
            host::Engine::Instance().RunUntil(condition, 50);
        return condition();
    }
    static host::Ref<CommonDialog> Top() {
        return host::Ref<CommonDialog>(dynamic_cast<CommonDialog*>(DialogManager::TopDialog().Get()));
    }
    // The common dialog on top once one is there, or empty once the task has ended first.
    template <class T>
    static host::Ref<CommonDialog> DialogOf(const host::Task<T>& task) {
        RunFramesUntil([&] { return Top() || task.IsCompleted(); });
        host::Engine::Instance().Run(1);  // the labels' bindings start
        return Top();
    }

    // A dialog made through the dialog manager, once its making has ended; empty, and a failure
    // of the test saying `missing`, when it was not made.
    template <class Dialog>
    static host::Ref<Dialog> Created(const char* missing) {
        auto creating = DialogManager::Create<Dialog>();
        RunFramesUntil([&] { return creating.IsCompleted(); });
        if (!creating.IsCompletedSuccessfully() || !creating.Result()) {
            ADD_FAILURE() << missing;
            return {};
        }
        return creating.Result();
    }

    static int TitleOf(const host::Ref<CommonDialog>& dialog) {
        return dialog->_head->GetComponent<Wamelo::LocalizationText>()->MessageId();
    }
    static std::string TextOf(const host::Ref<CommonDialog>& dialog) { return dialog->_wording->text(); }
    static bool IsMedium(const host::Ref<CommonDialog>& dialog) {
        return dialog->_window->sprite() == dialog->_dialogSprite[static_cast<std::size_t>(Wamelo::DialogSize::Medium)];
    }

    // How often the scene loader was asked for the title (the scene itself is not in this
    // program's catalog, so each request ends in the loader's failure line).
    static int TitleLoads() {
        int count = 0;
        for (const auto& line : host::Log::Capture(host::LogLevel::Error))
            if (line == "SceneLoadingFailure: Scene/TitleScene") ++count;
        return count;
    }

    // A new account logged in as the title logs in, its data set the client's copy from now
    // on; answers the player id, or empty (and a failure of the test) when the login failed.
    std::string SignInNewPlayer() {
        Wamelo::APIItemManager::ResetForTests();
        const auto login = LoginWith(NewPlayer());
        if (!login || login->ResultCode() != 1) {
            ADD_FAILURE() << "a new player's login failed";
            return {};
        }
        APIServer::SetUserDataSet(login->UserDataSet());
        Wamelo::APIItemManager::SetUserdataInit();
        return login->PlayerId().value_or("");
    }

    bool Logged(Pallex::LogLevel level, const std::string& message) {
        for (const auto& entry : recorder->Entries())
            if (entry.level == level && entry.message == message) return true;
        return false;
    }

    std::shared_ptr<Pallex::testing::RecordingHandler> recorder =
        std::make_shared<Pallex::testing::RecordingHandler>();
};

}  // namespace devtest
