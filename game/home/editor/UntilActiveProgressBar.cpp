/*
 * Times a press frame by frame. EnterPress starts it from zero, ExitPress calls it off, and a full
 * bar hands the pressed accessory to the shared board and switches the editor from View to Moving.
 */
#include "game/home/editor/UntilActiveProgressBar.h"

#include <algorithm>

#include "game/home/editor/DecoDataRepository.h"
#include "host/engine/Clock.h"
#include "host/ui/RectTransform.h"

namespace Wamelo {

void UntilActiveProgressBar::EnterPress(host::Vector2 position, host::Ref<MiniInteriorController> obj) {
    auto& board = DecoDataRepository::Instance();
    if (board.homeDecoMode != HomeDecoMode::View) return;
    m_active = true;
    m_time = 0;
    if (m_progress) m_progress->SetFillAmount(0);
    // Adding the gap between target and current local position puts the pivot on the target
    // whatever the anchors are: anchored x 10 at local x 110, sent to 150, becomes 50.
    if (auto rect = host::RectTransform::Of(gameObject()))
        rect->SetAnchoredPosition(rect->anchoredPosition() + (position - rect->localPosition()));
    gameObject().SetActive(true);
    m_miniInteriorCtrl = std::move(obj);
}

void UntilActiveProgressBar::ExitPress() {
    m_active = false;
    gameObject().SetActive(false);
}

void UntilActiveProgressBar::Update() {
    if (!m_active) return;
    m_time += static_cast<float>(host::Clock::DeltaTime());
    // Clamping makes a long last frame end at exactly 1, which the test below relies on.
    const float fill = std::clamp(m_time / m_compTime, 0.0f, 1.0f);
    if (m_progress) m_progress->SetFillAmount(fill);
    if (fill < 1) return;
    gameObject().SetActive(false);
    // The press that lifts the piece is no tap: releasing it does not mirror the piece.
    if (m_miniInteriorCtrl) m_miniInteriorCtrl->ReverseActionFalse();
    auto& board = DecoDataRepository::Instance();
    board.EditMiniInteriorDataSet(m_miniInteriorCtrl);
    board.homeDecoMode = HomeDecoMode::Moving;
}

}  // namespace Wamelo
