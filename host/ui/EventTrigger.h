// Binds pointer events of its object to callbacks, entry by entry: a screen wires a
// picture's click, down and up, or a banner's begin and end of drag, without a handler
// class of its own. Entries of one event type run in the order they were added.
#pragma once

#include <functional>
#include <vector>

#include "host/ui/EventSystem.h"

namespace host {

enum class EventTriggerType { PointerEnter, PointerExit, PointerDown, PointerUp, PointerClick, LongPress, BeginDrag, Drag, EndDrag };

class EventTrigger : public Component,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public ILongPressHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
public:
    using Callback = std::function<void(PointerEventData&)>;
    struct Entry {
        EventTriggerType eventID;
        Callback callback;
    };

    void AddEntry(EventTriggerType type, Callback callback);
    const std::vector<Entry>& triggers() const { return entries_; }
    void ClearEntries() { entries_.clear(); }

    void OnPointerEnter(PointerEventData& e) override { Run(EventTriggerType::PointerEnter, e); }
    void OnPointerExit(PointerEventData& e) override { Run(EventTriggerType::PointerExit, e); }
    void OnPointerDown(PointerEventData& e) override { Run(EventTriggerType::PointerDown, e); }
    void OnPointerUp(PointerEventData& e) override { Run(EventTriggerType::PointerUp, e); }
    void OnPointerClick(PointerEventData& e) override { Run(EventTriggerType::PointerClick, e); }
    void OnLongPress(PointerEventData& e) override { Run(EventTriggerType::LongPress, e); }
    void OnBeginDrag(PointerEventData& e) override { Run(EventTriggerType::BeginDrag, e); }
    void OnDrag(PointerEventData& e) override { Run(EventTriggerType::Drag, e); }
    void OnEndDrag(PointerEventData& e) override { Run(EventTriggerType::EndDrag, e); }

private:
    void Run(EventTriggerType type, PointerEventData& e);
    std::vector<Entry> entries_;
};

}  // namespace host
