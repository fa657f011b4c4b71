/*
 * Sets up a particle emitter for one burst at a time and passes its callbacks on as this
 * component's signals. Awake finds the emitter, subscribes to its collisions and applies the
 * fields. Scatter aims the pull at the collector and plays; when the emitter stops, OnStopped
 * switches the pull off and raises the end event. Without an emitter only the start event is
 * raised.
 */
#include "ui/KScatterGoldEffect.h"

#include "platform/GameObject.h"

namespace KelmGames::UI
{
using namespace platform;

void KScatterGoldEffect::Awake()
{
    if (!particles)
        particles = gameObject()->GetComponent<ParticleSystem>();
    if (auto* ps = particles.get())
        collisionListener = ps->onParticleCollision.Add([this] { onParticleCollisionEvent.Raise(); });
    NotifyChanges();
}

void KScatterGoldEffect::OnDestroy()
{
    if (auto* ps = particles.get())
        ps->onParticleCollision.Remove(collisionListener);
}

void KScatterGoldEffect::NotifyChanges()
{
    auto* ps = particles.get();
    if (!ps)
        return;
    ps->loop = false;
    ps->duration = scatteringDuration;
    ps->playOnAwake = false;
    ps->startLifetime = 2.0f;
    ps->gravityModifier = 1.0f;
    // Mesh mode without a mesh picture falls back to the flat sprite, which does not turn.
    if (particleMode == ParticleMode::Particle3D && particleMesh)
    {
        ps->sprite = particleMesh;
        ps->rotationOverLifetime = 4.0f;
    }
    else
    {
        ps->sprite = particleSprite;
        ps->rotationOverLifetime = 0.0f;
    }
    ps->rateOverTime = particlePerSec;
    ps->shapeRadius = radius;
    // Scatter does not refresh these two, so a collector assigned after Awake needs another
    // NotifyChanges before coins can collide with it.
    ps->collisionEnabled = static_cast<bool>(collectorObject);
    ps->collisionTarget = collectorObject;
    ps->maxKillSpeed = 1.0f;
    ps->sendCollisionMessages = true;
    ps->constantForce = {0.0f, 5.0f};
}

void KScatterGoldEffect::Scatter()
{
    auto* ps = particles.get();
    onScatterStartEvent.Raise();
    if (!ps)
        return;
    // Set for each burst because OnStopped clears it.
    ps->onStopped = [this] { OnStopped(); };
    if (auto* collector = collectorObject.get())
    {
        ps->externalForces = particleSprite != nullptr;
        auto* own = gameObject()->GetComponent<RectTransform>();
        float distance = own ? (collector->WindowCenter() - own->WindowCenter()).Length() : 0.0f;
        // Window pixels to world units.
        float perUnit = own ? own->LocalToWindow().a * ps->unitScale : ps->unitScale;
        ps->forceField.target = collector;
        // The pull reaches half as far again as the collector: 600 pixels at 100 pixels per unit
        // give 1.5 * 600 / 100 = 9 units. A zero scale gives a range of 0 instead of a division by
        // zero.
        ps->forceField.endRange = perUnit > 0 ? 1.5f * distance / perUnit : 0.0f;
        ps->forceField.gravity = ps->gravityModifier;
    }
    ps->Play();
}

void KScatterGoldEffect::OnStopped()
{
    if (auto* ps = particles.get())
    {
        ps->onStopped = nullptr;
        ps->externalForces = false;
        ps->forceField.gravity = 0.0f;
    }
    // Raised after the cleanup, so a listener may call Scatter again without its new settings
    // being undone.
    onScatterEndEvent.Raise();
}

} // namespace KelmGames::UI
