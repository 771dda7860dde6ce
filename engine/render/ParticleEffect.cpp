/*
 * Simulates and draws particles held in one array whose first m_alive entries live. Emit puts new
 * ones at the end of that range through Spawn, Update ages and moves them and fills the gap of a
 * dead one with the last, and Draw derives size and colour from age over lifetime. Play restarts
 * the emission clock, after which Update turns the rate into whole particles and carries the
 * fraction over to later frames.
 */
#include "engine/render/ParticleEffect.h"

#include "engine/camera/Camera.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180.0f;
constexpr double kCreditTolerance = 1e-4;
// Keeps the division by lifetime in Draw away from zero.
constexpr float kShortestLife = 1e-3f;

std::uint8_t LerpChannel(std::uint8_t from, std::uint8_t to, float t) {
    const float value = static_cast<float>(from) + (static_cast<float>(to) - static_cast<float>(from)) * t;
    return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

Color LerpColor(Color from, Color to, float t) {
    return {LerpChannel(from.r, to.r, t), LerpChannel(from.g, to.g, t), LerpChannel(from.b, to.b, t),
            LerpChannel(from.a, to.a, t)};
}

}  // namespace

void ParticleEffect::Play() {
    MakePool();
    m_playing = true;
    m_emitting = true;
    m_emitTime = 0.0f;
    m_emitCredit = 0.0;
    // Particles still alive keep their slots, so a replay on a full pool drops the burst.
    Emit(burst);
}

void ParticleEffect::Stop() {
    m_playing = false;
    m_emitting = false;
}

void ParticleEffect::Clear() {
    m_alive = 0;
}

void ParticleEffect::Emit(int count) {
    MakePool();
    for (int i = 0; i < count && m_alive < m_pool.size(); ++i) Spawn(m_pool[m_alive++]);
}

void ParticleEffect::Update() {
    const float dt = GetScene().GetTime().DeltaTime();
    if (dt <= 0.0f) return;
    for (std::size_t i = 0; i < m_alive;) {
        Particle& particle = m_pool[i];
        particle.age += dt;
        if (particle.age >= particle.lifetime) {
            // Swap with the last living one: order does not matter and nothing moves in memory.
            particle = m_pool[--m_alive];
            // The index stays, so the particle moved into this slot is aged in this frame too.
            continue;
        }
        particle.velocity += gravity * dt;
        particle.position += particle.velocity * dt;
        ++i;
    }
    if (m_emitting) {
        float emitSeconds = dt;
        m_emitTime += dt;
        // With duration 1, dt 0.02 and m_emitTime now 1.01, 0.01 s is left to emit in.
        if (!loop && m_emitTime >= duration) {
            // Only the part of this frame that was still inside the duration emits.
            emitSeconds = std::max(0.0f, dt - (m_emitTime - std::max(duration, 0.0f)));
            m_emitting = false;
        }
        const float perSecond = rate > 0.0f ? rate : 0.0f;  // a NaN from configuration emits nothing
        // A rate of 10 adds about 0.167 per frame of 1/60 s, so every sixth frame releases one
        // particle.
        m_emitCredit += static_cast<double>(perSecond) * emitSeconds;
        // Frame times are floats: 30 frames of 1/60 s may sum to a hair under half a second.
        const double whole = std::floor(m_emitCredit + kCreditTolerance);
        // The tolerance can leave this a hair below zero; a particle released early is thereby
        // repaid, not added.
        m_emitCredit -= whole;
        // Capped before the cast, as a double beyond the range of int must not be converted.
        Emit(static_cast<int>(std::min(whole, static_cast<double>(m_pool.size()))));
    }
    if (m_playing && !m_emitting && m_alive == 0) m_playing = false;
}

void ParticleEffect::OnEnable() {
    if (playOnAwake) Play();
}

void ParticleEffect::OnDisable() {
    Stop();
    // Without this the old particles would still be in the pool at the next enable.
    Clear();
}

void ParticleEffect::Draw(DrawList& list, const Camera* camera) const {
    if (!camera || m_alive == 0) return;
    const Transform& transform = GetTransform();
    const float pixelsPerUnit = 1.0f / camera->WorldPerPixel();
    for (std::size_t i = 0; i < m_alive; ++i) {
        const Particle& particle = m_pool[i];
        const float t = std::clamp(particle.age / particle.lifetime, 0.0f, 1.0f);
        const Color color = LerpColor(startColor, endColor, t);
        const float pixels = (startSize + (endSize - startSize) * t) * pixelsPerUnit;
        if (color.a == 0 || pixels <= 0.0f) continue;
        const Vec2 world =
            space == Space::World ? particle.position : transform.TransformPoint(particle.position);
        const Vec2 centre = camera->WorldToCanvas(world);
        if (image.empty()) {
            list.AddCircle(sortingLayer, sortingOrder, {centre, pixels / 2.0f, color});
        } else {
            DrawList::Sprite sprite;
            sprite.centre = centre;
            sprite.size = {pixels, pixels};
            sprite.tint = color;
            list.AddSprite(sortingLayer, sortingOrder, image, sprite);
        }
    }
}

void ParticleEffect::MakePool() {
    const auto size = static_cast<std::size_t>(std::clamp(capacity, 0, kMaxCapacity));
    // Checked on each Emit, but the pool is resized only when capacity changed; a smaller one
    // drops the particles past its new end.
    if (m_pool.size() == size) return;
    m_pool.resize(size);
    m_alive = std::min(m_alive, size);
}

void ParticleEffect::Spawn(Particle& particle) {
    Random& random = GetScene().GetRandom();
    const Transform& transform = GetTransform();
    const bool world = space == Space::World;
    // Local velocities get their turn from TransformPoint in Draw; adding it here would turn them
    // twice.
    const float turn = world ? transform.Rotation() : 0.0f;
    // Direction 90 with spread 30 launches between 75 and 105 degrees, before the object's turn.
    const float angle = (direction + turn + random.Range(-0.5f, 0.5f) * spread) * kRadiansPerDegree;
    const float launch = random.Range(speed.min, speed.max);
    const float around = random.Range(0.0f, 2.0f * std::numbers::pi_v<float>);
    // The square root spreads starting points evenly over the disc rather than bunching them in the middle.
    const float distance = emitRadius * std::sqrt(random.Value());
    const Vec2 offset{std::cos(around) * distance, std::sin(around) * distance};
    particle.position = world ? transform.Position() + offset : offset;
    particle.velocity = Vec2{std::cos(angle), std::sin(angle)} * launch;
    particle.age = 0.0f;
    const float life = random.Range(lifetime.min, lifetime.max);
    particle.lifetime = life > kShortestLife ? life : kShortestLife;  // NaN too: it must die at some point
}

}  // namespace engine
