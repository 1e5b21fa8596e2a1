/*
 * Assembles the sound manager's object in code: two audio sources and the manager, with its fields
 * filled while the object is inactive and the object activated last.
 */
#include "library/sound/sound_manager_builder.h"

#include "engine/core/transform.h"

namespace tarnwick {

SoundManager* BuildSoundManager(engine::GameObject& parent, std::string_view tablePath) {
    return BuildSoundManager(parent, SoundClipTable::Load(tablePath));
}

SoundManager* BuildSoundManager(engine::GameObject& parent, const SoundClipTable& table) {
    engine::GameObject* go = engine::GameObject::Create("SoundManager", parent.transform());
    // Woken only once its fields are set.
    go->SetActive(false);

    auto* oneShot = go->AddComponent<engine::AudioSource>();
    oneShot->playOnAwake = false;
    auto* loop = go->AddComponent<engine::AudioSource>();
    loop->playOnAwake = false;
    loop->SetLoop(true);

    auto* manager = go->AddComponent<SoundManager>();
    manager->oneShotAudioSource = oneShot;
    manager->loopAudioSource = loop;
    // A copy, so the manager does not depend on the caller's table afterwards.
    manager->clipInfos = table.rows;
    manager->buttonClipIndex = table.buttonClipIndex;

    // Awake puts both sources into its source set, so they must be assigned before this.
    go->SetActive(true);
    return manager;
}

}  // namespace tarnwick
