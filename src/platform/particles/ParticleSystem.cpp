/*
 * Emits, moves and draws sprite particles, with Update driving Simulate by the frame time. A step
 * adds the particles that are due, moves each one, removes those that expired or hit the target,
 * raises the collision signals and last checks whether the run is over. Particles are stored in
 * canvas units, so emission, forces and drawn size multiply their settings by unitScale. Both Stop
 * and the natural end of a run call onStopped.
 */
#include "platform/particles/ParticleSystem.h"

#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Time.h"

#include <algorithm>
#include <cmath>

namespace platform
{

void ParticleSystem::Awake()
{
    raycastTarget = false;
    if (playOnAwake)
        Play();
}

// Restarts the emission clock and drops the carried fraction; particles still alive stay and keep
// moving.
void ParticleSystem::Play()
{
    playing = true;
    elapsed = 0.0f;
    emitCarry = 0.0f;
}

void ParticleSystem::Stop()
{
    playing = false;
    particles.clear();
    // A copy is called, so a callback that assigns onStopped does not destroy the function while
    // it runs.
    if (auto stopped = onStopped)
        stopped();
}

Vector2 ParticleSystem::TargetLocal(const RectTransform& target) const
{
    auto* rt = rectTransform();
    return rt ? rt->WindowToLocal(target.WindowCenter()) : Vector2{};
}

bool ParticleSystem::Touches(const Particle& p) const
{
    auto* target = collisionTarget.get();
    auto* rt = rectTransform();
    if (!target || !rt)
        return false;
    Vector2 window = rt->LocalToWindow().Apply(p.position);
    return target->ContainsWindowPoint(window);
}

void ParticleSystem::Emit()
{
    constexpr float kTwoPi = 6.28318530718f;
    float angle = CosmeticRandom::Value() * kTwoPi;
    // The square root spreads particles evenly over the disc: a draw of 0.25 lands at half the
    // radius, which encloses a quarter of the area.
    float distance = std::sqrt(CosmeticRandom::Value()) * shapeRadius * unitScale;
    Vector2 direction{std::cos(angle), std::sin(angle)};
    Particle p;
    p.position = direction * distance;
    p.velocity = direction * (startSpeed * unitScale);
    p.lifetime = startLifetime;
    p.rotation = CosmeticRandom::Value() * kTwoPi;
    particles.push_back(p);
}

void ParticleSystem::Simulate(float dt)
{
    if (dt <= 0.0f)
        return;
    if (playing)
    {
        bool emitting = loop || elapsed < duration;
        if (emitting)
        {
            // A step that passes the end emits only for the time left: at 0.49 of 0.5 s, a step of
            // 0.02 s counts 0.01 s.
            float span = loop ? dt : std::min(dt, duration - elapsed);
            // The fraction carries over to the next step: 100 per second over 0.016 s gives 1.6,
            // so one particle now and 0.6 kept.
            emitCarry += rateOverTime * span;
            while (emitCarry >= 1.0f)
            {
                Emit();
                emitCarry -= 1.0f;
            }
        }
        elapsed += dt;
    }
    Vector2 gravity{0.0f, -kGravity * gravityModifier * unitScale};
    Vector2 force = constantForce * unitScale;
    auto* fieldTarget = externalForces ? forceField.target.get() : nullptr;
    Vector2 fieldCentre = fieldTarget ? TargetLocal(*fieldTarget) : Vector2{};
    float range = forceField.endRange * unitScale;
    for (auto& p : particles)
    {
        Vector2 a = gravity + force;
        if (fieldTarget && range > 0.0f)
        {
            Vector2 towards = fieldCentre - p.position;
            float d = towards.Length();
            if (d > 0.0f && d <= range)
            {
                // Full strength at the edge of the field, three times as strong at its centre.
                float strength =
                    forceField.gravity * kGravity * unitScale * (1.0f + 2.0f * (1.0f - d / range));
                // Dividing by d reduces the offset to a pure direction, hence the test for d > 0.
                // Halfway out the factor is 2.
                a = a + towards * (strength / d);
            }
        }
        p.velocity = p.velocity + a * dt;
        p.position = p.position + p.velocity * dt;
        p.rotation += rotationOverLifetime * dt;
        p.age += dt;
    }
    int collided = 0;
    std::erase_if(particles,
                  [&](const Particle& p)
                  {
                      // Age is tested first, so a particle that expires while touching the target
                      // counts as no collision.
                      if (p.age >= p.lifetime)
                          return true;
                      if (collisionEnabled && Touches(p) && p.velocity.Length() > maxKillSpeed)
                      {
                          ++collided;
                          return true;
                      }
                      return false;
                  });
    // Raised after the removal, so a handler that calls Stop does not change the vector while it
    // is being filtered.
    if (sendCollisionMessages)
        for (int i = 0; i < collided; ++i)
            onParticleCollision.Raise();
    if (playing && !loop && elapsed >= duration && particles.empty())
    {
        // Cleared before the callback, so a callback that calls Play starts a run that lasts.
        playing = false;
        if (auto stopped = onStopped)
            stopped();
    }
}

void ParticleSystem::Update()
{
    Simulate(Time::deltaTime());
}

void ParticleSystem::Draw(DrawContext& ctx)
{
    Color c = FinalColor(ctx);
    if (c.a <= 0.0f || particles.empty())
        return;
    TextureId texture = sprite ? sprite->Texture() : 0;
    // Read at draw time, so a new startSize also resizes living particles; 0.8 at scale 40 gives a
    // half side of 16.
    float half = startSize * unitScale / 2.0f;
    Vector2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const auto& p : particles)
    {
        float cs = std::cos(p.rotation), sn = std::sin(p.rotation);
        auto corner = [&](float x, float y) {
            return ctx.matrix.Apply({p.position.x + x * cs - y * sn, p.position.y + x * sn + y * cs});
        };
        // Clockwise on screen from the top-left (y is up locally).
        Vector2 corners[4] = {corner(-half, half), corner(half, half), corner(half, -half),
                              corner(-half, -half)};
        ctx.list.Quad(texture, corners, uvs, c);
    }
}

} // namespace platform
