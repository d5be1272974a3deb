#include "game/home/editor/DecoPresetManager.h"

#include "host/tasks/Awaitables.h"

namespace Wamelo {

void DecoPresetManager::InitializedComplete() {
    if (m_initCreateCount == m_expectedCount) m_isInitComplate = true;
}

host::Task<void> DecoPresetManager::DecoModeInitialized() {
    const host::Ref<DecoPresetManager> self(this);
    // Named before the wait: a temporary in the awaited expression may be destroyed twice.
    auto complete = host::WaitUntilAsync(
        [self] {
            DecoPresetManager* manager = self.Get();
            if (manager == nullptr) return true;
            manager->InitializedComplete();
            return manager->m_isInitComplate;
        },
        DestroyToken());
    co_await complete;
}

}  // namespace Wamelo
