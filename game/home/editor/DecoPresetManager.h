// The room's decoration presets: restores the stored layout into the room and tells the
// screens waiting on the room when that is complete. One instance, living with the room
// it decorates. Main thread only.
#pragma once

#include <cstdint>

#include "game/foundation/components/SingletonComponent.h"
#include "host/tasks/Task.h"

namespace Wamelo {

class DecoPresetManager : public SingletonComponent<DecoPresetManager> {
public:
    // Accessories restored so far, and whether the restore is complete.
    std::int32_t m_initCreateCount = 0;
    bool m_isInitComplate = false;
    // Accessories the stored layout holds; the restore is complete once all are back.
    std::int32_t m_expectedCount = 0;

    // Marks the restore complete once every stored accessory is back.
    void InitializedComplete();
    // Completes once the restore is complete (polled once per frame).
    host::Task<void> DecoModeInitialized();
};

}  // namespace Wamelo
