// The root component of the first scene: what every later scene relies on (server choice,
// log threshold, save folder, interface language, dialog root, web view allow-list, sound),
// the language choice on the very first start, the server bootstrap and the service status.
// An open service leads to the splash scene; a closed one shows its page and goes no further.
#pragma once

#include <cstdint>

#include "game/foundation/language/Configure.h"
#include "host/engine/Component.h"
#include "host/engine/GameObject.h"
#include "host/engine/Ref.h"
#include "host/tasks/Task.h"
#include "host/ui/RectTransform.h"

namespace Wamelo {

class InitScene : public host::Component {
public:
    // The first scene's name in the build's scene list.
    static constexpr const char* SceneName = "Scene/InitScene";
    static constexpr const char* ServiceCloseUrl = "serviceclose";

    enum class GameState : std::int32_t { INIT = 0, LANGUAGE = 1, SERVER = 2, END = 3 };

    // Set in the scene.
    host::Ref<host::RectTransform> _placeHolder;
    host::Ref<host::GameObject> _languageSelectDialog;

    void OnWake() override;
    void Start() override;
    void Update() override;

    void OnSelectButtonJp() { SetLanguage(Configure::LocaleCode::JA); }
    void OnSelectButtonEn() { SetLanguage(Configure::LocaleCode::EN); }
    void OnSelectButtonTw() { SetLanguage(Configure::LocaleCode::TW); }
    void SetLanguage(Configure::LocaleCode lang);
    // Goes on without a choice; nothing in the game calls it.
    void OnLanguageSelect();
    // The scene after the active one in the build's scene list.
    static void GotoSplashScene();

    GameState State() const { return _state; }
    bool IsState() const { return _isState; }
    std::int32_t CloseStatus() const { return _closeStatus; }

private:
    static host::Task<void> InitializeServer(host::Ref<InitScene> self);
    static host::Task<void> ServiceCloseView(std::int32_t status);
    // The bootstrap or the status query failed without an HTTP status: the general dialog,
    // whose OK runs them again.
    static void OfferRetry(host::Ref<InitScene> self);

    // The settings cannot serve the start-up: nothing goes on.
    bool stopped_ = false;
    GameState _state = GameState::INIT;
    bool _isState = true;
    std::int32_t _closeStatus = 0;
};

// Builds the first scene's objects: a canvas with the dialog place holder and the language
// panel (inactive) with its three buttons, and the scene's root.
void BuildInitScene(host::Scene& scene);

}  // namespace Wamelo
