/*
 * Turns pointer events into flags that other editor code reads and into the size of the delete
 * area.
 */
#include "game/home/editor/DecoControls.h"

#include "game/home/editor/DecoDataRepository.h"
#include "game/home/editor/HomeDecoEditData.h"
#include "host/ui/RectTransform.h"

namespace Wamelo {

void DecoCursor::EnterCursor() { DecoDataRepository::Instance().MiniInteriorSetComplete = true; }

void DecoCursor::OnPointEnter() { HomeDecoEditData::isEnterDecoCursor = true; }

void DecoCursor::OnPointExit() { HomeDecoEditData::isEnterDecoCursor = false; }

// Records the place at start; EnterPoint moves the area but leaves this value alone.
void DeleteArea::Start() { targetPosition = host::RectTransform::Of(gameObject())->position(); }

void DeleteArea::EnterPoint() {
    // Without the flag a second enter would double again: a 100 wide area becomes 200, not 400,
    // and ExitPoint halves it once.
    if (isEnter) return;
    isEnter = true;
    auto rect = host::RectTransform::Of(gameObject());
    rect->SetAnchoredPosition(rect->anchoredPosition() * 2.0f);
    rect->SetSizeDelta(rect->sizeDelta() * 2.0f);
}

void DeleteArea::ExitPoint() {
    if (!isEnter) return;
    isEnter = false;
    auto rect = host::RectTransform::Of(gameObject());
    rect->SetSizeDelta(rect->sizeDelta() * 0.5f);
    rect->SetAnchoredPosition(rect->anchoredPosition() * 0.5f);
}

}  // namespace Wamelo
