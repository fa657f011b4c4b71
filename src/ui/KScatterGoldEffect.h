// KScatterGoldEffect: a burst of coins from a particle emitter on the same object that fly to a
// collector (the money figure): the emitter is configured from the fields, Scatter plays it and pulls
// the coins to the collector, each coin that reaches it raises onParticleCollisionEvent.
#pragma once

#include "platform/Component.h"
#include "platform/Signal.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Sprite.h"
#include "platform/ui/RectTransform.h"

#include <cstdint>
#include <string>

namespace KelmGames::UI
{

enum class ParticleMode : int32_t
{
    Particle2D = 0,
    Particle3D = 1,
};

// How the coins meet the collector: its flat rectangle or its box; both are its rectangle on screen.
enum class ParticleCollisionMode : int32_t
{
    Collision2D = 0,
    Collision3D = 1,
};

class KScatterGoldEffect : public platform::Component
{
public:
    platform::Signal<> onScatterStartEvent;
    platform::Signal<> onParticleCollisionEvent;
    platform::Signal<> onScatterEndEvent;
    ParticleMode particleMode = ParticleMode::Particle3D;
    platform::SpritePtr particleSprite;
    // The engine draws no meshes: a mesh particle is this picture, turning as it flies.
    platform::SpritePtr particleMesh;
    float scatteringDuration = 0.5f;
    float particlePerSec = 100.0f;
    float radius = 5.0f;
    // The sorting layer of the coins; the effect's object sits in a canvas drawn over the screens.
    std::string sortingLayerName = "Effect";
    platform::Ref<platform::RectTransform> collectorObject;
    ParticleCollisionMode collisionMode = ParticleCollisionMode::Collision3D;
    // The emitter (the one on the same object when unset).
    platform::Ref<platform::ParticleSystem> particles;

    void Awake() override;
    void OnDestroy() override;

    // Configures the emitter again after a field changed.
    void NotifyChanges();
    void Scatter();

private:
    void OnStopped();
    platform::ListenerId collisionListener = 0;
};

} // namespace KelmGames::UI
