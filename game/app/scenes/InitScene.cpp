#include "game/app/scenes/InitScene.h"

#include <cctype>
#include <memory>
#include <optional>
#include <string>

#include "framework/core/Logger.h"
#include "framework/core/SceneBuildSettings.h"
#include "framework/platform/web/Config.h"
#include "game/app/scenes/AndroidBackKeyControll.h"
#include "game/foundation/dialogs/DialogManager.h"
#include "game/foundation/dialogs/WebViewDialog.h"
#include "game/foundation/language/LanguageManager.h"
#include "game/foundation/save/SaveDataManager.h"
#include "game/foundation/sound/SoundManager.h"
#include "game/foundation/widgets/SceneWidgets.h"
#include "game/session/APIServer.h"
#include "game/session/ServerSetting.h"
#include "host/audio/AudioSource.h"
#include "host/engine/Log.h"
#include "host/engine/Scene.h"
#include "host/engine/SceneManager.h"
#include "host/net/HttpTransport.h"
#include "host/settings/Settings.h"
#include "host/tasks/CancellationToken.h"
#include "host/ui/Canvas.h"

namespace Wamelo {

namespace {

using SaveId = SaveDataManager::SaveId;

// The connection error's title, and a text of the retry's own: its OK runs the bootstrap
// again here, it does not go back to the title.
constexpr std::int32_t kRetryTitleId = 9001;
constexpr std::int32_t kRetryTextId = 9005;
// Its button reads "OK", as its text asks for.
constexpr std::int32_t kRetryButtonId = 1001;

Pallex::ILogger& logger() { return Pallex::Logger::Get<InitScene>(); }

// A settings file or override that cannot serve the server choice is no passing failure:
// the start-up stops and says why.
void StopForSettings(const host::SettingsError& e) {
    host::Log::Error(std::string("Start-up stopped: ") + e.what());
}

}  // namespace

void InitScene::OnWake() {
    try {
        ServerSetting::SetServerId(APIServer::WameloServerID::AWSPrd);
        Pallex::Logger::SetLogLevel(Pallex::LogLevel::Info);
        SaveDataManager::CreateSaveDir();
        LanguageManager::Instance()->Initialize();
        DialogManager::SetRoot(_placeHolder);
        Pallex::Web::Config::AddAllowingUrl(APIServer::GetWebServerUrl(""), {});
        Pallex::Web::Config::AddAllowingUrl(APIServer::ServerRevWebUrl(), {});
    } catch (const host::SettingsError& e) {
        StopForSettings(e);
        stopped_ = true;
    }
}

void InitScene::Start() {
    host::Forget(SoundManager::Instance()->Initialize());
    if (stopped_) return;
    _state = GameState::LANGUAGE;
    _isState = false;
}

void InitScene::Update() {
    if (_isState) return;
    switch (_state) {
        case GameState::LANGUAGE:
            if (LanguageManager::Instance()->LocaleCode() == Configure::LocaleCode::None) {
                _isState = true;
                if (_languageSelectDialog) _languageSelectDialog->SetActive(true);
            } else {
                _state = GameState::SERVER;
                _isState = false;
            }
            break;
        case GameState::SERVER:
            _isState = true;
            host::Forget(InitializeServer(host::Ref<InitScene>(this)));
            break;
        case GameState::END:
            _isState = true;
            if (_closeStatus != 0)
                host::Forget(ServiceCloseView(_closeStatus));
            else
                GotoSplashScene();
            break;
        case GameState::INIT:
            break;
    }
}

void InitScene::SetLanguage(Configure::LocaleCode lang) {
    // The panel goes away with the choice, so a second tap cannot start a second bootstrap.
    if (_languageSelectDialog) _languageSelectDialog->SetActive(false);
    SoundManager::PlaySe(SoundManager::WameloSE::Select);
    auto language = LanguageManager::Instance();
    language->SetLanguageCode(lang);
    language->ReInitialize();
    _state = GameState::SERVER;
    _isState = false;
}

void InitScene::OnLanguageSelect() {
    _state = GameState::SERVER;
    _isState = false;
}

void InitScene::GotoSplashScene() {
    const auto scenes = Pallex::SceneBuildSettings::Scenes();
    const int index = Pallex::SceneBuildSettings::BuildIndexOf(host::SceneManager::ActiveSceneName());
    if (index < 0 || index + 1 >= static_cast<int>(scenes.size())) {
        host::Log::Error("GotoSplashScene: no scene follows " + host::SceneManager::ActiveSceneName());
        return;
    }
    host::Forget(host::SceneManager::LoadScene(scenes[static_cast<std::size_t>(index) + 1]));
}

host::Task<void> InitScene::InitializeServer(host::Ref<InitScene> self) {
    LanguageManager::Instance()->LoadInitialMsg();
    std::int32_t status = 0;
    std::optional<std::string> failure;
    try {
        co_await ServerSetting::InitServer();
        if (!self) co_return;
        auto query = APIServer::ServiceStatus();
        status = co_await query;
    } catch (const host::SettingsError& e) {
        StopForSettings(e);
        co_return;
    } catch (const host::net::HttpTimeoutException& e) {
        // A server that stopped answering is a failed connection to the player, not a cancel.
        failure = e.what();
    } catch (const host::OperationCanceledException&) {
        co_return;
    } catch (const std::exception& e) {
        failure = e.what();
    }
    if (failure) {
        if (!self) co_return;
        logger().Error("InitializeServer: " + *failure);
        OfferRetry(self);
        co_return;
    }
    // After a server error the title has been loaded already: the answer comes too late.
    if (!self) co_return;
    self->_closeStatus = status;
    self->_isState = false;
    self->_state = GameState::END;
}

void InitScene::OfferRetry(host::Ref<InitScene> self) {
    host::Forget(DialogManager::CreateCommonDialogOk(kRetryTitleId, kRetryTextId, kRetryButtonId, [self] {
        DialogManager::Close(nullptr);
        if (self) host::Forget(InitializeServer(self));
    }));
}

host::Task<void> InitScene::ServiceCloseView(std::int32_t status) {
    host::Log::Info("Service Close Status : " + std::to_string(status));
    if (SaveDataManager::LoadString(SaveId::STR_PLAYER_ID)) {
        // The player's saved answer goes with it: no consent is sent that was not given.
        const bool agreed = SaveDataManager::Load(SaveId::BOOL_TERMSOfSERVICE, false);
        auto login = APIServer::Login(false, agreed);
        co_await login;
    }
    // Calls with arguments are made before the await: no temporaries live across it.
    auto page = DialogManager::CreateWebViewDialog(
        WebViewDialogData(APIServer::GetWebServerUrl(ServiceCloseUrl)), WebViewDialog::MSGIDCLOSE);
    co_await page;
}

namespace {

// The one sound manager of the program, with the music and a cue for each sound effect.
void AddSoundManager(host::Scene& scene) {
    auto object = scene.CreateObject("SoundManager");
    object->SetActive(false);
    auto bgm = object->AddComponent<host::AudioSource>();
    auto se = object->AddComponent<host::AudioSource>();
    auto sound = object->AddComponent<SoundManager>();
    sound->audioSourceBGM = bgm;
    sound->audioSourceSE = se;
    sound->_mainBgm = std::make_shared<host::AudioClip>("bgm_main", 120.0f);
    host::AudioClipPtr* cues[SoundManager::CueCount] = {
        &sound->_okButtonSe,   &sound->_ngButtonSe,     &sound->_menuSe,        &sound->_plusSe,
        &sound->_minusSe,      &sound->_checkBoxOnSe,   &sound->_checkBoxOffSe, &sound->_accessoryRotate,
        &sound->_furniturePut, &sound->_shutterPut,     &sound->_select,        &sound->_itembuy,
        &sound->_dialogOpen,   &sound->_close,          &sound->_missionClear,  &sound->_bagOpen,
        &sound->_getBonusAnim, &sound->_getGourmetAnim, &sound->_getReadyAnim,  &sound->_skipAnim,
        &sound->_goOutAnim,    &sound->_login_1,        &sound->_login_2,       &sound->_login_3,
        &sound->_login_4,      &sound->_login_5};
    for (int i = 0; i < SoundManager::CueCount; ++i) {
        std::string name(SoundManager::CueName(static_cast<SoundManager::WameloSE>(i)));
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        *cues[i] = std::make_shared<host::AudioClip>("se_" + name, 0.5f);
    }
    object->SetActive(true);
}

}  // namespace

void BuildInitScene(host::Scene& scene) {
    AddSoundManager(scene);
    // The back key's one handler, from the first scene on: it keeps itself across scene loads.
    scene.CreateObject("AndroidBackKeyControll")->AddComponent<AndroidBackKeyControll>();
    auto canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<host::Canvas>();
    auto placeHolder = host::CreateAt(canvas, "PlaceHolder", host::Rect(0, 0, 1080, 1920));
    auto panel = host::CreateAt(canvas, "LanguageSelect", host::Rect(140, 560, 800, 800));
    panel->AddComponent<host::Image>();
    SceneLabel(panel, "Title", host::Rect(0, 640, 800, 120), "Language / 言語 / 語言");

    // Its fields are set before it wakes: the object starts inactive.
    auto root = scene.CreateObject("InitScene");
    root->SetActive(false);
    auto init = root->AddComponent<InitScene>();
    init->_placeHolder = host::RectTransform::Of(placeHolder);
    init->_languageSelectDialog = panel;
    host::Ref<InitScene> self = init;
    SceneButton(panel, "Japanese", host::Rect(100, 440, 600, 140), "日本語", [self] {
        if (self) self->OnSelectButtonJp();
    });
    SceneButton(panel, "English", host::Rect(100, 260, 600, 140), "English", [self] {
        if (self) self->OnSelectButtonEn();
    });
    SceneButton(panel, "Chinese", host::Rect(100, 80, 600, 140), "繁體中文", [self] {
        if (self) self->OnSelectButtonTw();
    });
    panel->SetActive(false);
    // The dialogs lie over the language panel.
    placeHolder->SetAsLastSibling();
    root->SetActive(true);
}

}  // namespace Wamelo
