// ParticleSystem: a small emitter of the UI world. Particles live in the element's local space (canvas
// units, y up, from its pivot), start in a disc around it, fall under gravity, feel a constant force and
// an optional force field that pulls them to a target, and die at the end of their lifetime or when they
// touch the collision target. Drawn as camera-facing quads of one sprite.
#pragma once

#include "platform/Math.h"
#include "platform/Signal.h"
#include "platform/ui/Graphic.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace platform
{

class ParticleSystem : public Graphic
{
public:
    // Standard gravity in world units per second², and canvas units per world unit.
    static constexpr float kGravity = 9.81f;
    float unitScale = 40.0f;

    // Main settings (world units and seconds).
    bool loop = false;
    float duration = 0.5f;
    bool playOnAwake = false;
    float startLifetime = 2.0f;
    float startSpeed = 5.0f;
    float startSize = 0.8f;
    float gravityModifier = 1.0f;
    // Emission per second while playing, from a disc (the sphere seen along the view) of this radius.
    float rateOverTime = 100.0f;
    float shapeRadius = 5.0f;
    // A constant force over the lifetime.
    Vector2 constantForce;
    // Turns per second about the view axis (radians), 0: no rotation.
    float rotationOverLifetime = 0.0f;
    SpritePtr sprite;

    // Collisions with the target's rectangle: a particle that touches it faster than maxKillSpeed dies
    // there and raises onParticleCollision.
    bool collisionEnabled = false;
    Ref<RectTransform> collisionTarget;
    float maxKillSpeed = 1.0f;
    bool sendCollisionMessages = true;
    Signal<> onParticleCollision;

    // External forces: a field around the target's centre pulling with `gravity` × standard gravity,
    // harder nearer its centre, up to endRange world units away.
    bool externalForces = false;
    struct ForceField
    {
        Ref<RectTransform> target;
        float endRange = 0.0f;
        float gravity = 0.0f;
    } forceField;

    // Called once when the system stops (its emission is over and every particle is gone).
    std::function<void()> onStopped;

    void Awake() override;
    void Update() override;
    void Draw(DrawContext& ctx) override;

    void Play();
    void Stop();
    bool isPlaying() const { return playing; }
    size_t particleCount() const { return particles.size(); }

    struct Particle
    {
        Vector2 position;
        Vector2 velocity;
        float age = 0.0f;
        float lifetime = 0.0f;
        float rotation = 0.0f;
    };
    const std::vector<Particle>& Particles() const { return particles; }

    // Advances the system by dt seconds (Update does it with the frame's game time).
    void Simulate(float dt);

private:
    void Emit();
    bool Touches(const Particle& p) const;
    Vector2 TargetLocal(const RectTransform& target) const;

    std::vector<Particle> particles;
    bool playing = false;
    float elapsed = 0.0f;
    float emitCarry = 0.0f;
};

} // namespace platform
