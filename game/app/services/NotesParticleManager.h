// The one music-notes particle effect, made from the catalog asset "NotesParticle"; the room
// editor removes it when it closes. Main thread.
#pragma once

#include "host/engine/GameObject.h"
#include "host/graphics/Math.h"
#include "host/tasks/Task.h"
#include "host/world/ParticleSystem.h"

namespace Wamelo {

class NotesParticleManager {
public:
    NotesParticleManager() = delete;

    static constexpr const char* Address = "NotesParticle";

    // The effect, or none.
    static inline host::Ref<host::ParticleSystem> m_notesParticle;

    // Makes the effect without a parent and puts it at `position` (the host's scene is flat:
    // there is no depth). A failed load writes "DialogLoadingFailure" to the engine's error log.
    static host::Task<void> CreateParticle(host::Vector2 position);
    // Destroys the effect's object when there is one.
    static void DeleteParticle();
    static void StartParticle();
    static void StopParticle();

    static void ResetForTests() { m_notesParticle.Reset(); }
};

}  // namespace Wamelo
