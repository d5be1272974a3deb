/*
 * Loads, plays, stops and removes one shared particle effect. CreateParticle must have finished
 * before the other calls do anything, since they skip an empty handle. DeleteParticle belongs
 * before another creation, which replaces the handle without destroying the old object.
 */
#include "game/app/services/NotesParticleManager.h"

#include <exception>

#include "host/assets/Addressables.h"
#include "host/engine/Log.h"
#include "host/world/Transform.h"

namespace Wamelo {

host::Task<void> NotesParticleManager::CreateParticle(host::Vector2 position) {
    host::Ref<host::GameObject> made;
    try {
        auto op = host::Addressables::InstantiateAsync(Address);
        made = co_await op;
    } catch (const std::exception&) {
        made.Reset();
    }
    // A failed load and an asset without a particle system both end with an empty effect; in the
    // second case the object already made is released.
    host::Ref<host::ParticleSystem> effect =
        made ? made->GetComponent<host::ParticleSystem>() : host::Ref<host::ParticleSystem>();
    if (!effect) {
        if (made) host::Addressables::ReleaseInstance(made);
        host::Log::Error("DialogLoadingFailure");
        co_return;
    }
    m_notesParticle = effect;
    host::Transform::Of(made)->SetLocalPosition(position);
}

void NotesParticleManager::DeleteParticle() {
    if (m_notesParticle) host::Destroy(host::Ref<host::Object>(m_notesParticle->GameObjectRef()));
    m_notesParticle.Reset();
}

void NotesParticleManager::StartParticle() {
    if (m_notesParticle) m_notesParticle->Play();
}

void NotesParticleManager::StopParticle() {
    if (m_notesParticle) m_notesParticle->Stop();
}

}  // namespace Wamelo
