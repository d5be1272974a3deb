// The root component of the title scene, the game's front door and its recovery point:
// platform game-service sign-in and the title music, then the start button: the bootstrap,
// the terms of service, the SDK start-up, the opening movie offer, and the game start that
// logs in and loads the base scene.
#pragma once

#include <cstdint>
#include <memory>

#include "framework/observable/EventHandler.h"
#include "game/app/media/StreamingMovie.h"
#include "game/foundation/scenes/SceneParent.h"
#include "host/engine/GameObject.h"
#include "host/engine/Ref.h"
#include "host/tasks/Task.h"
#include "host/ui/Graphic.h"
#include "host/ui/RectTransform.h"
#include "host/ui/Selectable.h"

namespace Pallex {
class ILogger;
}

namespace Wamelo {

class TitleScene : public SceneParent {
public:
    static constexpr const char* Address = "Scene/TitleScene";
    static constexpr const char* TITLE_PREFIX = "TITLE";

    enum class GameState : std::int32_t { INIT = 0, SERVER = 1, GPGS = 2, SOUND = 3, END = 4 };

    // One action at a time on the title; cleared when the scene is destroyed.
    static inline bool _isOnClick = false;

    // Set in the scene.
    host::Ref<host::Button> startButton;
    host::Ref<host::GameObject> mainCanvas;
    host::Ref<host::GameObject> gpgsIcon;
    host::Ref<host::Text> appVersion;
    host::Ref<host::Text> playerId;
    host::Ref<host::GameObject> streamingMovieTemplate;
    host::Ref<host::Image> _titleImage;
    host::Ref<host::RectTransform> _placeHolder;

    // Terms consent of this visit: 0 none, 1 dialog open, 2 agreed at the start tap.
    std::int32_t tosState = 0;

    void OnWake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void OnClickTitleScene();
    void GameStart();
    // Opens the terms dialog; completes once it exists, not when the player has chosen.
    host::Task<void> ConfirmClickTermsOfServiceAsync(std::function<void()> onAgree,
                                                     std::function<void()> onDisagree);

    GameState State() const { return _state; }
    bool IsState() const { return _isState; }
    const host::Ref<StreamingMovie>& MoviePlayer() const { return streamingMovieObject; }

private:
    static host::Task<void> SetEventImage(host::Ref<TitleScene> self);
    static host::Task<void> StartGameService(host::Ref<TitleScene> self);
    static host::Task<void> StartTap(host::Ref<TitleScene> self);
    static host::Task<void> GameStartFlow(host::Ref<TitleScene> self);

    void CheckTermsOfService();
    void ConfirmClickTermsOfService();
    void OnDisagreeTermsOfServive();
    void OnAgreeTermsOfServive();
    host::Routine InitializeSDK();
    host::Routine MovieOffer(std::shared_ptr<bool> watch);
    void OnEndStreamingMovie();
    void OnFailedStreamingMovie();
    void DestroyStreamingMovie();
    // A start that cannot go on: the overlay goes, the start button comes back and the
    // guard is released.
    void GiveStartBack();
    void RemoveSignInHandler();

    Pallex::ILogger* _logger = nullptr;
    GameState _state = GameState::INIT;
    bool _isState = false;
    host::Ref<StreamingMovie> streamingMovieObject;
    Pallex::EventHandler<bool> signInHandler_;
};

}  // namespace Wamelo
