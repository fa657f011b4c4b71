/*
 * Reuses game objects and sound players instead of making new ones for each use. InitilizePool
 * fills the pools with inactive clones, Spawn switches one on, and DestroyAPS switches it off
 * again. No separate list of free objects exists: a clone is free while inactive, a sound player
 * while not playing. A change of the active scene drops all pools and makes new sound players.
 */
#include "platform/core/PoolingSystem.h"

namespace platform
{

void PoolingSystem::Start()
{
    InitilizePool();
}

void PoolingSystem::OnEnable()
{
    // A second registration would overwrite sceneListener, and the first listener could no longer
    // be removed.
    if (listening)
        return;
    listening = true;
    sceneListener = platform::SceneManager::activeSceneChanged().Add(
        [this](const std::string&, const std::string&)
        {
            // The old pools belonged to the old scene: forget them and make fresh sound players.
            SourceObjects.clear();
            pooledAudioSources.clear();
            // SourceObjects is empty by now, so this makes sound players but no clones.
            InitilizePool();
        });
}

void PoolingSystem::OnDisable()
{
    if (!listening)
        return;
    listening = false;
    // The listener captures this, so it must not outlive the component.
    platform::SceneManager::activeSceneChanged().Remove(sceneListener);
}

// The word struct is needed because the member SourceObjects hides the type of the same name.
platform::GameObject* PoolingSystem::MakeClone(struct SourceObjects& pool, bool active)
{
    auto* clone = platform::SceneManager::Instantiate(pool.SourceTemplate ? *pool.SourceTemplate : nullptr,
                                                      gameObject(), pool.ID);
    if (!active)
        clone->SetActive(false);
    pool.clones.emplace_back(clone);
    return clone;
}

platform::AudioSource* PoolingSystem::MakeSoundPlayer(platform::GameObject* holder)
{
    auto* object = holder->AddChild("PooledSource");
    object->SetPosition({0, 0, 0});
    auto* source = object->AddComponent<platform::AudioSource>();
    source->playOnAwake = false;
    source->loop = false;
    pooledAudioSources.emplace_back(source);
    return source;
}

void PoolingSystem::InitilizePool()
{
    for (auto& pool : SourceObjects)
    {
        // With the default settings 0 means 10 clones; a negative number makes none.
        int count = pool.MinNumberOfObject == 0 ? DefaultCount : pool.MinNumberOfObject;
        for (int i = 0; i < count; ++i)
            MakeClone(pool, false);
    }
    auto* holder = gameObject()->AddChild("AudioHolder");
    holder->SetPosition({0, 0, 0});
    for (int i = 0; i < kPooledSources; ++i)
        MakeSoundPlayer(holder);
    platform::SceneManager::DontDestroyOnLoad(gameObject());
}

platform::GameObject* PoolingSystem::Spawn(const std::function<bool(const struct SourceObjects&)>& matches)
{
    for (auto& pool : SourceObjects)
    {
        if (!matches(pool))
            continue;
        for (auto& ref : pool.clones)
        {
            auto* clone = ref.get();
            // Destroyed clones come back null and are skipped. A clone switched off by other code
            // also counts as free.
            if (clone && !clone->activeSelf())
            {
                clone->SetActive(true);
                return clone;
            }
        }
        if (pool.AllowGrow)
            return MakeClone(pool, true);
        // A full pool that may not grow: another pool may bear the same id.
    }
    return nullptr;
}

platform::GameObject* PoolingSystem::SpawnAPS(const std::string& iD)
{
    return Spawn([&](const struct SourceObjects& p) { return p.ID == iD; });
}

platform::GameObject* PoolingSystem::SpawnAPS(const std::string& iD, platform::Vector3 position)
{
    auto* clone = SpawnAPS(iD);
    // The clone is already active when it is moved to its position.
    if (clone)
        clone->SetPosition(position);
    return clone;
}

platform::GameObject* PoolingSystem::SpawnAPS(const TemplateRef& sourceTemplate)
{
    // Compares pointers: a different template object with equal contents does not match.
    return Spawn([&](const struct SourceObjects& p) { return p.SourceTemplate == sourceTemplate; });
}

platform::GameObject* PoolingSystem::SpawnAPS(const TemplateRef& sourceTemplate, platform::Vector3 position)
{
    auto* clone = SpawnAPS(sourceTemplate);
    if (clone)
        clone->SetPosition(position);
    return clone;
}

void PoolingSystem::DestroyAPS(platform::GameObject* clone)
{
    // The clone stays in its pool's list with its position and other state unchanged, ready for
    // Spawn.
    if (clone)
        clone->SetActive(false);
}

platform::AudioSource* PoolingSystem::GetAudioSource()
{
    // Nothing reserves the player, so until it starts playing the next call can return it again.
    for (auto& ref : pooledAudioSources)
        if (auto* s = ref.get(); s && !s->isPlaying())
            return s;
    auto* holder = gameObject()->Find("AudioHolder");
    if (!holder)
        holder = gameObject()->AddChild("AudioHolder");
    return MakeSoundPlayer(holder);
}

} // namespace platform
