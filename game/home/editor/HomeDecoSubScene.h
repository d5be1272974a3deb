// The home's decoration screen, a sub-scene of the base scene. Inside the home's template
// it serves as the room background: once the room's decoration has loaded it switches the
// loading overlay off and gives the screen back to the main header and footer.
#pragma once

#include <memory>

#include "game/app/scenes/SubsceneParent.h"
#include "host/engine/Ref.h"
#include "host/tasks/Task.h"

namespace Wamelo {

class DecoPresetManager;

class HomeDecoSubScene : public SubsceneParent {
public:
    class HomeDecoSubsceneArg : public SubSceneArg {
    public:
        explicit HomeDecoSubsceneArg(bool isMenuActived) : IsMenuActived(isMenuActived) {}
        bool IsMenuActived = false;
    };

    enum class State { Init, View };

    // Set in the template: true for the home's room background.
    bool m_isBackground = false;
    host::Ref<DecoPresetManager> m_decoPresetMngr;

    void Start() override;
    void Update() override;

    State CurrentState() const { return m_state; }

private:
    host::Task<void> LoadEndWait();

    State m_state = State::Init;
};

}  // namespace Wamelo
