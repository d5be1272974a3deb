#include "game/home/editor/HomeDecoSubScene.h"

#include "game/foundation/loading/LoadingScreen.h"
#include "game/foundation/scenes/BaseSceneHeader.h"
#include "game/home/editor/DecoPresetManager.h"
#include "host/tasks/Awaitables.h"

namespace Wamelo {

void HomeDecoSubScene::Start() {
    m_state = State::Init;
    host::Forget(LoadEndWait());
}

host::Task<void> HomeDecoSubScene::LoadEndWait() {
    const host::Ref<HomeDecoSubScene> self(this);
    const auto token = DestroyToken();
    if (m_decoPresetMngr) co_await m_decoPresetMngr->DecoModeInitialized();
    co_await host::NextFrameAsync(token);
    if (!self) co_return;
    if (auto loading = LoadingScreen::Instance()) {
        loading->SwitchScreen(false, true);
        loading->FadeIntensity = LoadingScreen::FADEINTENSITY;
    }
    if (self->m_isBackground) {
        BaseSceneHeader::HeaderFlag().SetValue(true);
        BaseSceneHeader::FooterFlag().SetValue(true);
    }
}

void HomeDecoSubScene::Update() {
    if (!m_isBackground || m_state != State::Init || !m_decoPresetMngr) return;
    m_decoPresetMngr->InitializedComplete();
    if (m_decoPresetMngr->m_isInitComplate) m_state = State::View;
}

}  // namespace Wamelo
