// PoolingSystem: pools of reusable objects made from templates, and a pool of sound players.
// Persistent across scene changes; the sound players are made again on every scene change.
#pragma once

#include "platform/SceneManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Singleton.h"

#include <memory>
#include <string>
#include <vector>

namespace platform
{

using TemplateRef = std::shared_ptr<const platform::ObjectTemplate>;

// One object pool.
struct SourceObjects
{
    std::string ID;
    TemplateRef SourceTemplate;
    int MinNumberOfObject = 0; // clones made at start; 0 means DefaultCount
    bool AllowGrow = true;
    std::vector<platform::ObjectRef> clones;
};

class PoolingSystem : public Singleton<PoolingSystem>
{
public:
    static constexpr int kPooledSources = 20;

    std::vector<::platform::SourceObjects> SourceObjects;
    std::vector<platform::Ref<platform::AudioSource>> pooledAudioSources;
    int DefaultCount = 10;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    // Makes the initial clones and sound players.
    void InitilizePool();

    // A free clone of the first pool with this id that serves, or nullptr.
    platform::GameObject* SpawnAPS(const std::string& iD);
    platform::GameObject* SpawnAPS(const std::string& iD, platform::Vector3 position);
    // The same, matching pools by template.
    platform::GameObject* SpawnAPS(const TemplateRef& sourceTemplate);
    platform::GameObject* SpawnAPS(const TemplateRef& sourceTemplate, platform::Vector3 position);
    // Returns a clone to its pool.
    void DestroyAPS(platform::GameObject* clone);
    // A sound player that is not playing; the pool grows when all are busy.
    platform::AudioSource* GetAudioSource();

private:
    platform::GameObject* Spawn(const std::function<bool(const struct SourceObjects&)>& matches);
    platform::GameObject* MakeClone(struct SourceObjects& pool, bool active);
    platform::AudioSource* MakeSoundPlayer(platform::GameObject* holder);

    platform::ListenerId sceneListener = 0;
    bool listening = false;
};

} // namespace platform
