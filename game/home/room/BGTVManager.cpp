#include "game/home/room/BGTVManager.h"

#include <string>

#include "game/foundation/dialogs/DialogManager.h"
#include "game/foundation/sound/SoundManager.h"
#include "game/home/room/TVDialog.h"
#include "game/items/TVCommercialManager.h"
#include "host/tasks/Awaitables.h"
#include "host/tasks/Task.h"

namespace Wamelo {

void BGTVManager::Start() {
    TVCommercialManager::Initialized();
    m_isActive = m_newsCounterObj && m_newsCounterObj->ActiveSelf();
    if (newsCount == 0) ShowBadge(false);
}

void BGTVManager::Update() {
    TVCommercialManager::CMUpdate();
    if (newsCount == m_prevCount) return;
    if (newsCount <= 0) {
        ShowBadge(false);
    } else {
        if (!m_isActive) ShowBadge(true);
        if (m_newsCounterText) m_newsCounterText->SetText(std::to_string(newsCount));
    }
    m_prevCount = newsCount;
}

void BGTVManager::ShowBadge(bool shown) {
    if (m_newsCounterObj) m_newsCounterObj->SetActive(shown);
    m_isActive = shown;
}

void BGTVManager::OnCopied(const host::CopyMap& map) {
    m_newsCounterObj = map.Map(m_newsCounterObj);
    m_newsCounterText = map.Map(m_newsCounterText);
}

void BGTVManager::OnTouchTV() {
    SoundManager::PlaySe(SoundManager::WameloSE::Select);
    host::Forget(DialogManager::Create<TVDialog>());
}

}  // namespace Wamelo
