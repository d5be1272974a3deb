// What the tests of the start-up bootstrap and of what follows it share: the local server as
// the selected server, a fresh bootstrap, catalog and master data holder, a dialog root with
// the interface language and its texts, the framework log recorded, and the common dialogs
// answered as a player would.
#pragma once

#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <mutex>
#include <string>
#include <vector>

#include "framework/core/ILoggerHandler.h"
#include "framework/core/Logger.h"
#include "game/api/model/records/Json.h"
#include "game/foundation/assets/IDTransformer.h"
#include "game/foundation/assets/ResourceLoader.h"
#include "game/foundation/dialogs/CommonDialog.h"
#include "game/foundation/dialogs/DialogManager.h"
#include "game/foundation/dialogs/DialogTemplates.h"
#include "game/foundation/language/LanguageManager.h"
#include "game/foundation/masterdata/WameloMasterData.h"
#include "game/home/HomeTemplates.h"
#include "game/items/ItemTemplates.h"
#include "game/journey/JourneyTemplates.h"
#include "game/session/MasterDataDownload.h"
#include "game/session/ServerSetting.h"
#include "host/engine/Application.h"
#include "host/engine/Clock.h"
#include "host/engine/Log.h"
#include "host/prefs/Preferences.h"
#include "host/tasks/WorkerPool.h"
#include "host/ui/RectTransform.h"
#include "tests/devserver/HubOperationsFixture.h"
#include "tests/support/RawHttpServer.h"

namespace devtest {

using Wamelo::IDTransformer;
using Wamelo::LanguageManager;
using Wamelo::ResourceLoader;
using Wamelo::SaveDataManager;
using Wamelo::ServerSetting;
using Wamelo::WameloMasterData;
using SaveId = Wamelo::SaveDataManager::SaveId;
using ServerID = APIServer::WameloServerID;
using MasterDataPtr = std::shared_ptr<Model::MasterData>;

// The framework logger's records of a test.
class LogRecords : public Pallex::ILoggerHandler {
public:
    void HandleLog(const Pallex::LoggerReport& report) override {
        std::lock_guard lock(mutex_);
        reports_.push_back(report);
    }
    bool Has(Pallex::LogLevel level, const std::string& text) const {
        std::lock_guard lock(mutex_);
        return std::any_of(reports_.begin(), reports_.end(), [&](const Pallex::LoggerReport& r) {
            return r.LogLevel() == level && r.Message().find(text) != std::string::npos;
        });
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        reports_.clear();
    }

private:
    mutable std::mutex mutex_;
    std::vector<Pallex::LoggerReport> reports_;
};

class BootstrapFixture : public HubOperationsFixture {
protected:
    void SetUp() override {
        HubOperationsFixture::SetUp();
        host::Application::SetVersion(kVersion);
        Pallex::Logger::ResetForTests();
        Pallex::Logger::AddHandler(log_);
        Pallex::Logger::SetLogLevel(Pallex::LogLevel::All);
        host::Settings::Override("WAMELO_API_URL_1", server_->BaseUrl());
        host::Settings::Override("WAMELO_API_URL_4", server_->BaseUrl());
        ServerSetting::ResetForTests();
        ServerSetting::SetServerId(ServerID::Localhost);
        WameloMasterData::ResetForTests();
        ResourceLoader::ResetForTests();
        IDTransformer::ResetForTests();
        // What the program's start-up hook does after its first scene.
        IDTransformer::SetInternalIdTransform();
        LanguageManager::SetMenuLanguageCode(Wamelo::Configure::LocaleCode::JA);
        host::Log::ClearCapture();

        // The first scene's part: a dialog root, the interface language and its built-in texts.
        Wamelo::DialogManager::ResetForTests();
        Wamelo::RegisterDialogTemplates();
        Wamelo::RegisterItemTemplates();
        Wamelo::RegisterJourneyTemplates();
        Wamelo::RegisterHomeTemplates();
        host::Clock::SetFrameDelta(1.0 / 64);
        auto root = host::GameObject::Create("DialogRoot");
        Wamelo::DialogManager::SetRoot(root->AddComponent<host::RectTransform>());
        LanguageManager::Instance()->Initialize();
        WameloMasterData::Init(
            {{1000, "OK"}, {9001, "Read error"}, {9002, "Download error"}, {9004, "Try again"}, {7200, "Maintenance"}},
            true);
    }
    void TearDown() override {
        Wamelo::DialogManager::ResetForTests();
        Pallex::Logger::ResetForTests();
        ServerSetting::ResetForTests();
        WameloMasterData::ResetForTests();
        ResourceLoader::ResetForTests();
        IDTransformer::ResetForTests();
        HubOperationsFixture::TearDown();
    }

    std::size_t Sent(const std::string& prefix) const {
        std::size_t n = 0;
        for (const auto& entry : server_->Control().Requests())
            if (entry.Path.rfind(prefix, 0) == 0) ++n;
        return n;
    }
    // The master data URL the metadata names for Japanese.
    std::string MasterDataUrl() {
        const Reply metadata = Call("GET", "/metadata/?locale_id=1");
        EXPECT_EQ(metadata.Status, 200);
        return Wamelo::Json::Read<Model::GetMetadata200Response>(metadata.Json).MasterDataUrl().value_or("");
    }
    std::string PathOf(const std::string& url) const { return url.substr(server_->BaseUrl().size()); }
    // The document the server sends for `url`, read straight from its plain answer.
    Model::MasterData ServedDocument(const std::string& url) {
        return Wamelo::Json::Read<Model::MasterData>(Call("GET", PathOf(url)).Json);
    }
    static MasterDataPtr Cached() {
        return SaveDataManager::Load<MasterDataPtr>(SaveId::MAP_MASTER_DATA, nullptr);
    }
    bool Logged(Pallex::LogLevel level, const std::string& text) const { return log_->Has(level, text); }
    // What one common dialog showed: its title and its text.
    struct Shown {
        std::string Head;
        std::string Text;
        bool operator==(const Shown&) const = default;
    };
    friend std::ostream& operator<<(std::ostream& out, const Shown& shown) {
        return out << "[" << shown.Head << "] " << shown.Text;
    }
    static void Frame() {
        host::WorkerPool::WaitIdle();
        host::Engine::Instance().RunFrame();
    }
    // Runs the task to its end, answering with OK each common dialog it opens; the dialogs seen.
    template <class T>
    static std::vector<Shown> FinishAnswering(const host::Task<T>& task) {
        std::vector<Shown> shown;
        for (int i = 0; i < 5000 && !task.IsCompleted(); ++i) {
            Frame();
            auto top = host::Ref<Wamelo::CommonDialog>(
                dynamic_cast<Wamelo::CommonDialog*>(Wamelo::DialogManager::TopDialog().Get()));
            if (!top || top->gameObject().IsPendingDestroy()) continue;
            for (int f = 0; f < 3; ++f) Frame();
            shown.push_back({top->_head->text(), top->_wording->text()});
            top->_buttons.at(0)->onClick().Invoke();
        }
        EXPECT_TRUE(task.IsCompleted());
        return shown;
    }

    void Restart() {
        ServerSetting::SetIsInitialize(false);
        WameloMasterData::ResetForTests();
        server_->Control().ClearRequests();
    }

    std::shared_ptr<LogRecords> log_ = std::make_shared<LogRecords>();
};

}  // namespace devtest
