/*
 * Keeps callbacks by event type and runs the matching ones in turn on the caller's event.
 */
#include "host/ui/EventTrigger.h"

#include <stdexcept>

namespace host {

void EventTrigger::AddEntry(EventTriggerType type, Callback callback) {
    if (!callback) throw std::invalid_argument("EventTrigger::AddEntry: the callback is empty");
    entries_.push_back({type, std::move(callback)});
}

void EventTrigger::Run(EventTriggerType type, PointerEventData& e) {
    const auto entries = entries_;  // a callback may add or clear entries
    for (const auto& entry : entries) {
        if (entry.eventID != type) continue;
        // Marked before the callback runs and only on a match, so a type without entries leaves
        // the event unused.
        e.Use();
        entry.callback(e);
    }
}

}  // namespace host
