/*
 * Drives the news badge of the room's TV and builds the TV itself. Update runs the commercial
 * manager's step, then compares the shared count with the one last shown, so the badge is touched
 * only on a change. BuildHomeTV creates the set with its badge and a separate button under the
 * home; the set opens the TV dialog, the button goes to the home's own handler.
 */
#include "game/home/room/BGTVManager.h"

#include <string>

#include "game/foundation/dialogs/DialogManager.h"
#include "game/foundation/sound/SoundManager.h"
#include "game/home/room/TVDialog.h"
#include "game/items/TVCommercialManager.h"
#include "game/home/room/HomeSubscene.h"
#include "host/graphics/Texture2D.h"
#include "host/tasks/Awaitables.h"
#include "host/ui/RectTransform.h"
#include "host/ui/Selectable.h"
#include "host/tasks/Task.h"

namespace Wamelo {

void BGTVManager::Start() {
    TVCommercialManager::Initialized();
    m_isActive = m_newsCounterObj && m_newsCounterObj->ActiveSelf();
    // Update does nothing while the count equals m_prevCount, which begins at 0, so a count of 0
    // has to hide the badge here. With a count of 3, the first Update sees 3 against 0 and shows
    // it.
    if (newsCount == 0) ShowBadge(false);
}

void BGTVManager::Update() {
    // Runs before the comparison, so that a count changed in this step reaches the badge in the
    // same frame.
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

// Sets the object and m_isActive together; Update relies on the flag to skip a second activation
// when, say, 2 becomes 3.
void BGTVManager::ShowBadge(bool shown) {
    if (m_newsCounterObj) m_newsCounterObj->SetActive(shown);
    m_isActive = shown;
}

void BGTVManager::OnCopied(const host::CopyMap& map) {
    m_newsCounterObj = map.Map(m_newsCounterObj);
    m_newsCounterText = map.Map(m_newsCounterText);
}

host::Ref<BGTVManager> BGTVManager::BuildHomeTV(const host::Ref<host::GameObject>& home,
                                              const host::Ref<host::GameObject>& room) {
    auto solid = [](host::Color32 colour) {
        return host::Sprite::FromTexture(std::make_shared<host::Texture2D>(4, 4, colour), 100.0f);
    };
    auto set = host::CreateAt(room, "TVSet", host::Rect(720, 640, 280, 220));
    auto screen = set->AddComponent<host::Image>();
    screen->SetSprite(solid({60, 70, 90, 255}));
    auto manager = set->AddComponent<BGTVManager>();
    auto touch = set->AddComponent<host::Button>();
    touch->SetTargetGraphic(screen);
    touch->onClick().AddListener([manager] {
        if (manager) manager->OnTouchTV();
    });
    manager->m_newsCounterObj = host::CreateAt(set, "NewsCounter", host::Rect(230, 170, 60, 60));
    manager->m_newsCounterObj->AddComponent<host::Image>()->SetSprite(solid({230, 40, 40, 255}));
    auto label = host::CreateAt(manager->m_newsCounterObj, "Label", host::Rect(0, 0, 60, 60))->AddComponent<host::Text>();
    label->SetFontSize(36);
    label->SetAlignment(host::Text::Alignment::MiddleCenter);
    label->SetRaycastTarget(false);
    manager->m_newsCounterText = label;

    auto button = host::CreateAt(home, "TVButton", host::Rect(40, 300, 160, 160));
    auto face = button->AddComponent<host::Image>();
    face->SetSprite(solid({250, 230, 200, 255}));
    auto tap = button->AddComponent<host::Button>();
    tap->SetTargetGraphic(face);
    // Looked up once, so the home must already carry its HomeSubscene when this runs; otherwise
    // the button does nothing.
    const host::Ref<HomeSubscene> subscene = home->GetComponent<HomeSubscene>();
    tap->onClick().AddListener([subscene] {
        if (subscene) subscene->OnClickTVButton();
    });
    auto caption = host::CreateAt(button, "Label", host::Rect(0, 0, 160, 160))->AddComponent<host::Text>();
    caption->SetText("TV");
    caption->SetFontSize(40);
    caption->SetAlignment(host::Text::Alignment::MiddleCenter);
    caption->SetRaycastTarget(false);
    return manager;
}

void BGTVManager::OnTouchTV() {
    SoundManager::PlaySe(SoundManager::WameloSE::Select);
    host::Forget(DialogManager::Create<TVDialog>());
}

}  // namespace Wamelo
