/*
 * Runs the title from its first frame to the request for the base scene. Update steps through game
 * service, music and start button. A tap then leads through StartTap, the terms question,
 * InitializeSDK and, if the opening movie is not yet marked as done, the movie offer, on to
 * GameStart. GameStartFlow connects, logs in and loads the base scene; a failure there goes to
 * GiveStartBack, which makes the title tappable again. The task coroutines carry a handle to the
 * scene and test it before they touch the scene again after a wait. tosState and _isOnClick are
 * shared between these steps.
 */
#include "game/app/scenes/TitleScene.h"

#include <optional>
#include <string>

#include "framework/core/Logger.h"
#include "framework/platform/urlscheme/PlatformMessageSetting.h"
#include "game/app/scenes/BaseScene.h"
#include "game/app/scenes/TosConfimDialog.h"
#include "game/app/services/NotificationManager.h"
#include "game/app/services/PlatformMessageManager.h"
#include "game/foundation/assets/ResourceLoader.h"
#include "game/foundation/dialogs/CommonDialogData.h"
#include "game/foundation/dialogs/DialogManager.h"
#include "game/foundation/loading/LoadingScreen.h"
#include "game/foundation/masterdata/WameloMasterData.h"
#include "game/foundation/save/SaveDataManager.h"
#include "game/foundation/scenes/SceneLoder.h"
#include "game/foundation/sound/SoundManager.h"
#include "game/items/AdManager.h"
#include "game/items/RewardAdManager.h"
#include "game/journey/travel/TutorialManager.h"
#include "game/session/APIServer.h"
#include "game/foundation/events/EventUtil.h"
#include "game/session/ServerSetting.h"
#include "game/session/gameservice/GPGSIcon.h"
#include "game/session/gameservice/SocialGameServiceManager.h"
#include "game/session/data/APIItemManager.h"
#include "host/engine/Application.h"
#include "host/net/HttpTransport.h"
#include "host/tasks/Awaitables.h"
#include "host/tasks/CancellationToken.h"

namespace Wamelo {

namespace {

using SaveId = SaveDataManager::SaveId;

constexpr std::int32_t kMovieTitleId = 1327;
constexpr std::int32_t kMovieTextId = 1328;
constexpr std::int32_t kMovieSkipId = 1329;
constexpr std::int32_t kMovieWatchId = 1330;
constexpr float kMovieIntensity = 0.5f;

}  // namespace

void TitleScene::OnWake() {
    _logger = &Pallex::Logger::Get<TitleScene>();
    if (gpgsIcon) gpgsIcon->SetActive(true);
    if (appVersion) appVersion->SetText("Ver." + host::Application::Version());
    // No id is saved before the first successful login, and the label is then left blank.
    // GameStartFlow writes this entry.
    const auto savedId = SaveDataManager::LoadString(SaveId::STR_PLAYER_ID);
    if (playerId) playerId->SetText(savedId ? "PlayerId : " + *savedId : std::string());
    // The button comes back in the END step of Update, after the game service and music steps.
    if (startButton) startButton->gameObject().SetActive(false);
    host::Forget(SetEventImage(host::Ref<TitleScene>(this)));
    // The setting outlives a single title scene, so it is initialised only if an earlier visit has
    // not done so.
    if (!Pallex::PlatformMessageSetting::Initialized()) Pallex::PlatformMessageSetting::Init<PlatformMessageManager>();
    DialogManager::SetRoot(_placeHolder);
}

void TitleScene::Start() {
    NotificationManager::SetApplicationIconBadgeNumber(0);
    // Update acts on this value from here on.
    _state = GameState::GPGS;
}

void TitleScene::OnDestroy() {
    // Clears the guard that GameStart sets, in case the scene goes while a start is still running.
    _isOnClick = false;
    // The icon goes with the scene; its handler must not outlive it.
    RemoveSignInHandler();
}

void TitleScene::RemoveSignInHandler() {
    // Both the start tap and OnDestroy come here. The first call empties the handler, so the
    // second one does nothing.
    if (!signInHandler_) return;
    SocialGameServiceManager::OnSignIn.RemoveHandler(signInHandler_);
    signInHandler_ = nullptr;
}

host::Task<void> TitleScene::SetEventImage(host::Ref<TitleScene> self) {
    // Taken before the first wait, while the scene is certain to exist.
    const host::CancellationToken token = self->DestroyToken();
    host::SpritePtr sprite;
    bool failed = false;
    try {
        // Calls with arguments are made before their await: no temporaries live across it.
        auto load = ResourceLoader::LoadSpriteEventUI(TITLE_PREFIX, EventUtil::GetSaveEventId(),
                                                      ResourceLoader::Section::Event, token);
        sprite = co_await load;
    } catch (const host::net::HttpTimeoutException&) {
        // The timeout clause stands ahead of the cancellation clause, so a timeout leads to the
        // regular picture while a cancellation ends the task.
        failed = true;
    } catch (const host::OperationCanceledException&) {
        co_return;
    } catch (const std::exception&) {
        failed = true;
    }
    // The event's picture could not be had: the regular title picture.
    if (failed) {
        // The second load sits outside the handlers because C++ does not allow co_await inside a
        // catch block; the flag carries the failure out to here.
        try {
            auto load = ResourceLoader::LoadSpriteEventUI(TITLE_PREFIX, 0, ResourceLoader::Section::Event, token);
            sprite = co_await load;
        } catch (const std::exception&) {
            // A failure of the fallback too, or a cancellation, leaves the picture that is already
            // on the image.
            co_return;
        }
    }
    if (self && self->_titleImage && sprite) self->_titleImage->SetSprite(sprite);
}

void TitleScene::Update() {
    // _isState marks a step as busy. The step's work clears it together with setting the next
    // state, and until then Update returns here.
    if (_isState) return;
    switch (_state) {
        case GameState::GPGS:
            // Set before the coroutine starts; otherwise the next frame would start a second one
            // while the first still waits.
            _isState = true;
            host::Forget(StartGameService(host::Ref<TitleScene>(this)));
            break;
        case GameState::SOUND:
            _isState = true;
            SoundManager::PlayBgm();
            _isState = false;
            _state = GameState::END;
            break;
        case GameState::END:
            if (startButton) startButton->gameObject().SetActive(true);
            // Left set on purpose of the sequence's end: if Update ran this step again, it would
            // show the start button each frame, even after a tap has hidden it.
            _isState = true;
            break;
        case GameState::INIT:
        case GameState::SERVER:
            break;
    }
}

// Starts the platform login without waiting for its outcome, which reaches the icon through
// OnSignIn. The title therefore moves on to the music whether or not the player signs in.
host::Task<void> TitleScene::StartGameService(host::Ref<TitleScene> self) {
    const host::CancellationToken token = self->DestroyToken();
    try {
        SocialGameServiceManager::Initalize();
        auto first = host::Delay(100, token);
        co_await first;
        SocialGameServiceManager::Login();
        auto second = host::Delay(100, token);
        co_await second;
    } catch (const host::OperationCanceledException&) {
        co_return;
    }
    if (!self) co_return;
    if (self->gpgsIcon) {
        self->gpgsIcon->SetActive(true);
        if (host::Ref<GPGSIcon> icon = self->gpgsIcon->GetComponent<GPGSIcon>()) {
            // The handler holds a plain pointer to the icon. It is kept in the member so that
            // RemoveSignInHandler can take this same handler off the event before the icon goes.
            self->signInHandler_ = Pallex::EventHandler<bool>(icon.Get(), &GPGSIcon::ChangeIcon);
            SocialGameServiceManager::OnSignIn.AddHandler(self->signInHandler_, false);
        }
    }
    // No wait lies between these two lines, so Update does not see the step released with the old
    // state, which would start the login again.
    self->_isState = false;
    self->_state = GameState::SOUND;
}

void TitleScene::OnClickTitleScene() {
    // A menu entry holds the title: a start now would end at a dropped game start and leave
    // the start button hidden.
    if (_isOnClick) return;
    if (startButton) {
        // The work below runs over many frames, so the button is taken away first to keep a second
        // tap from starting it twice.
        startButton->SetInteractable(false);
        startButton->gameObject().SetActive(false);
    }
    SoundManager::PlaySe(SoundManager::WameloSE::OK);
    RemoveSignInHandler();
    host::Forget(StartTap(host::Ref<TitleScene>(this)));
}

// Brings up the server connection before the terms are checked. A failure is only noted in the
// handlers and dealt with after them, where the scene is tested once for all cases.
host::Task<void> TitleScene::StartTap(host::Ref<TitleScene> self) {
    std::optional<std::string> failure;
    try {
        co_await ServerSetting::InitServer();
    } catch (const host::net::HttpTimeoutException& e) {
        // A server that stopped answering is a failed connection, not the player's cancel.
        failure = e.what();
    } catch (const host::OperationCanceledException&) {
        co_return;
    } catch (const std::exception& e) {
        failure = e.what();
    }
    if (failure) {
        if (!self) co_return;
        self->_logger->Error("OnClickTitleScene: the bootstrap failed: " + *failure);
        self->GiveStartBack();
        co_return;
    }
    if (self) self->CheckTermsOfService();
}

void TitleScene::CheckTermsOfService() {
    // An entry that was never saved reads as false, so a new player gets the question.
    if (SaveDataManager::Load(SaveId::BOOL_TERMSOfSERVICE, false))
        StartRoutine(InitializeSDK());
    else
        ConfirmClickTermsOfService();
}

void TitleScene::ConfirmClickTermsOfService() {
    // tosState is 1 while the question is open, 2 after agreement and 0 after refusal.
    // GameStartFlow passes tosState > 0 to the login.
    tosState = 1;
    host::Ref<TitleScene> self(this);
    // The refusal callback comes first and the agreement second. Both have the same type, so
    // swapping them would still compile and reverse the answers.
    host::Forget(DialogManager::Create<TosConfimDialog>(
        [self] {
            if (self) self->OnDisagreeTermsOfServive();
        },
        [self] {
            if (self) self->OnAgreeTermsOfServive();
        }));
}

void TitleScene::OnDisagreeTermsOfServive() {
    DialogManager::Close(nullptr);
    // GameStart has not run yet on this path, so only the button needs restoring; _isOnClick is
    // not held.
    if (startButton) {
        startButton->SetInteractable(true);
        startButton->gameObject().SetActive(true);
    }
    tosState = 0;
}

void TitleScene::OnAgreeTermsOfServive() {
    DialogManager::Close(nullptr);
    // Saved before the setup starts, so the next tap or launch goes straight past the question.
    SaveDataManager::Save(SaveId::BOOL_TERMSOfSERVICE, true);
    tosState = 2;
    StartRoutine(InitializeSDK());
}

host::Task<void> TitleScene::ConfirmClickTermsOfServiceAsync(std::function<void()> onAgree,
                                                             std::function<void()> onDisagree) {
    // The arguments change places here: this method takes agreement first, the dialog takes
    // refusal first. The wait below covers the creation of the dialog; the answer arrives through
    // the callbacks.
    auto open = DialogManager::Create<TosConfimDialog>(std::move(onDisagree), std::move(onAgree));
    co_await open;
}

host::Routine TitleScene::InitializeSDK() {
    co_await host::WaitSeconds{0.2};
    // Waits capture nothing that needs destroying: the compiler's coroutine temporaries must
    // not own handles.
    host::Ref<AdManager> ads = AdManager::Instance();
    // The pointer refers to a local in the coroutine frame, which stays in place while the routine
    // is suspended, so the wait can read through it.
    const host::Ref<AdManager>* adsHandle = &ads;
    ads->Init();
    ads->GetIDFA();
    // Ends when the identifier has been set or when the ad manager is gone, which is why the
    // handle is tested again before InitAdSDK.
    co_await host::WaitUntil{[adsHandle] { return !*adsHandle || (*adsHandle)->IDFA().has_value(); }};
    if (ads) ads->InitAdSDK();
    RewardAdManager::Initialize();
    NotificationManager::Initialize();
    // Push messaging is set up only after the notification manager reports that it is ready.
    co_await host::WaitUntil{[] { return NotificationManager::IsInitialized(); }};
    NotificationManager::InitializePushMessaging();
    // The entry is true once the movie has been skipped or watched to its end; the game then
    // starts without an offer.
    if (SaveDataManager::Load(SaveId::BOOL_OPENING_MOVIE, false)) {
        GameStart();
        co_return;
    }
    // Shared with the dialog's callback, so the flag stays alive for whichever of the two lasts
    // longer.
    auto watch = std::make_shared<bool>(false);
    auto offer = MovieOffer(watch);
    co_await std::move(offer);
    // The player chose to watch.
    SoundManager::StopBgm();
    if (auto loading = LoadingScreen::Instance()) {
        loading->SetScreenImage(true);
        loading->SwitchScreen(true, true);
        loading->FadeIntensity = kMovieIntensity;
    }
    if (!streamingMovieTemplate) co_return;
    host::Ref<host::GameObject> movie = host::Instantiate(streamingMovieTemplate, gameObject().Self());
    movie->SetActive(true);
    streamingMovieObject = movie->GetComponent<StreamingMovie>();
    if (!streamingMovieObject) co_return;
    host::Ref<TitleScene> self(this);
    auto failed = [self] {
        if (self) self->OnFailedStreamingMovie();
    };
    // The last two callbacks share one handler, so both end in the same way: the movie is removed
    // and the game starts.
    streamingMovieObject->Setup(
        [self] {
            if (self) self->OnEndStreamingMovie();
        },
        failed, failed);
}

host::Routine TitleScene::MovieOffer(std::shared_ptr<bool> watch) {
    CommonDialogData data(DialogSize::Medium, kMovieTitleId, kMovieTextId,
                          std::vector<std::string>{WameloMasterData::GetMessage(kMovieWatchId),
                                                   WameloMasterData::GetMessage(kMovieSkipId)},
                          {ButtonSize::Medium, ButtonSize::Medium});
    host::Ref<TitleScene> self(this);
    host::Forget(DialogManager::CreateCommonDialog(
        data,
        [self] {
            // Skip: the offer stays suspended until the scene goes.
            DialogManager::Close(nullptr);
            SaveDataManager::Save(SaveId::BOOL_OPENING_MOVIE, true);
            SoundManager::PlayBgm();
            if (self) self->GameStart();
        },
        [watch] {
            *watch = true;
            DialogManager::Close(nullptr);
        },
        nullptr, false));
    // The parameter lives in the coroutine frame and keeps the flag alive, so a plain pointer is
    // enough for the wait.
    const bool* chosen = watch.get();
    co_await host::WaitUntil{[chosen] { return *chosen; }};
}

void TitleScene::DestroyStreamingMovie() {
    // An empty handle means there is no movie or it was already removed, so a repeated call is
    // harmless.
    if (!streamingMovieObject) return;
    streamingMovieObject->CloseMovie();
    host::Destroy(streamingMovieObject->GameObjectRef());
    streamingMovieObject.Reset();
}

void TitleScene::OnEndStreamingMovie() {
    DestroyStreamingMovie();
    SaveDataManager::Save(SaveId::BOOL_OPENING_MOVIE, true);
    SoundManager::PlayBgm();
    GameStart();
}

void TitleScene::OnFailedStreamingMovie() {
    // The game starts as after the end; the offer comes back at the next start.
    DestroyStreamingMovie();
    SoundManager::PlayBgm();
    GameStart();
}

// Undoes what a start attempt changed. The guard must be cleared along with the button's return,
// because OnClickTitleScene ignores taps while it is set.
void TitleScene::GiveStartBack() {
    if (auto loading = LoadingScreen::Instance()) loading->SwitchScreen(false, true);
    if (startButton) {
        startButton->SetInteractable(true);
        startButton->gameObject().SetActive(true);
    }
    _isOnClick = false;
}

void TitleScene::GameStart() {
    // Several paths lead here, so the guard lets just one flow run at a time.
    if (_isOnClick) return;
    _isOnClick = true;
    host::Forget(GameStartFlow(host::Ref<TitleScene>(this)));
}

host::Task<void> TitleScene::GameStartFlow(host::Ref<TitleScene> self) {
    try {
        co_await ServerSetting::InitServer();
        if (!self) co_return;
        if (auto loading = LoadingScreen::Instance()) {
            loading->SwitchScreen(true, true);
            loading->FadeIntensity = LoadingScreen::TITLEINTENSITY;
        }
        // Players still in the tutorial skip this download and go directly to the login.
        if (TutorialManager::IsEndTutorial()) {
            auto download = ResourceLoader::Instance()->DownloadResources(self->mainCanvas);
            co_await download;
            if (!self) co_return;
        }
        auto firstLogin = APIServer::Login(false, self->tosState > 0);
        std::int32_t result = co_await firstLogin;
        if (!self) co_return;
        // A result of 0 opens the terms question and a second login. A negative result is a
        // failure: -1 is logged and gives the button back, while 5 goes on to the base scene.
        if (result == 0) {
            auto agreed = std::make_shared<bool>(false);
            auto terms = self->ConfirmClickTermsOfServiceAsync(
                [agreed] {
                    DialogManager::Close(nullptr);
                    SaveDataManager::Save(SaveId::BOOL_TERMSOfSERVICE, true);
                    *agreed = true;
                },
                [self] {
                    // Closed before the scene is tested, so the dialog goes away even if the title
                    // no longer exists.
                    DialogManager::Close(nullptr);
                    if (!self) return;
                    self->GiveStartBack();
                    self->tosState = 0;
                });
            co_await terms;
            if (!self) co_return;
            // After a disagreement this wait ends only with the scene.
            const bool* agreedFlag = agreed.get();
            std::function<bool()> hasAgreed = [agreedFlag] { return *agreedFlag; };
            // Tied to the scene's token, so the wait is cancelled when the scene is destroyed and
            // the flow ends in the cancellation handler.
            auto agreement = host::WaitUntilAsync(hasAgreed, self->DestroyToken());
            co_await agreement;
            auto secondLogin = APIServer::Login(false, true);
            result = co_await secondLogin;
            if (!self) co_return;
        }
        if (result < 0) {
            // A refused login leads nowhere: the player may try again from the title.
            self->_logger->Error("GameStart: the login failed with " + std::to_string(result));
            self->GiveStartBack();
            co_return;
        }
        // Stored before the scene change, so the next title scene can show it in OnWake.
        SaveDataManager::SaveString(SaveId::STR_PLAYER_ID, APIServer::PlayerId);
        APIItemManager::SetUserdataInit();
        SceneLoder::Load<BaseScene>(std::make_shared<BaseScene::BasesceneArg>(false, false, true));
        _isOnClick = false;
    } catch (const host::net::HttpTimeoutException& e) {
        if (!self) co_return;
        // A timeout has its own clause ahead of cancellation, so it is logged as an error; a
        // cancellation gives the button back without a log entry.
        self->_logger->Error(std::string("GameStart: ") + e.what());
        self->GiveStartBack();
    } catch (const host::OperationCanceledException&) {
        if (self) self->GiveStartBack();
    } catch (const std::exception& e) {
        if (!self) co_return;
        self->_logger->Error(std::string("GameStart: ") + e.what());
        self->GiveStartBack();
    }
}

}  // namespace Wamelo
