#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Vec2.h"
#include "engine/render/Drawable.h"

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

/// A simple particle emitter drawn as circles or as one image: a burst when it starts, then a steady
/// rate, particles flying out in a cone, pulled by gravity, changing size and colour over their life.
/// Particles live in a pool of `capacity` made when the effect first plays; emission beyond it is
/// dropped, so a running effect allocates nothing. Randomness comes from the scene's generator.
class ParticleEffect : public Component, public Drawable {
public:
    enum class Space {
        World,  ///< particles stay where they were emitted when the object moves (a trail)
        Local,  ///< particles move with the object; velocity and gravity turn with it
    };
    struct Range {
        float min = 1.0f;
        float max = 1.0f;
    };

    /// A pool larger than this is a configuration mistake and is cut down to it.
    static constexpr int kMaxCapacity = 4096;

    int capacity = 64;
    float rate = 10.0f;  ///< particles per second while emitting
    int burst = 0;       ///< particles emitted at once by Play()
    bool loop = true;    ///< emit until stopped; otherwise for `duration` seconds
    float duration = 1.0f;
    Range lifetime{1.0f, 1.0f};  ///< seconds
    Range speed{1.0f, 1.0f};     ///< world units per second
    float direction = 90.0f;     ///< degrees counter-clockwise from +x, turned with the object
    float spread = 0.0f;         ///< full opening angle of the cone, degrees
    float emitRadius = 0.0f;     ///< particles start anywhere within this distance of the object
    Vec2 gravity{};              ///< world units per second squared
    float startSize = 0.1f;      ///< diameter in world units
    float endSize = 0.1f;
    Color startColor = Color::White();
    Color endColor = Color::White();
    std::string image;  ///< empty: solid circles
    Space space = Space::World;
    bool playOnAwake = false;  ///< play whenever the effect becomes enabled
    int sortingLayer = 0;
    int sortingOrder = 0;

    /// Starts emitting (from the start of `duration`) with the burst; living particles stay.
    void Play();
    /// Stops emitting; living particles finish their lives.
    void Stop();
    /// Removes every living particle.
    void Clear();
    /// Emits `count` particles at once, playing or not (as far as the pool allows).
    void Emit(int count);

    /// Played and not stopped; a one-shot effect stays playing until its last particle has died.
    bool IsPlaying() const { return m_playing; }
    bool IsEmitting() const { return m_emitting; }
    std::size_t ParticleCount() const { return m_alive; }
    /// The pool's size once made (0 before the first play or emit).
    std::size_t PoolSize() const { return m_pool.size(); }

    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void Draw(DrawList& list, const Camera* camera) const override;

private:
    struct Particle {
        Vec2 position;  // world, or local to the object
        Vec2 velocity;
        float age = 0.0f;
        float lifetime = 1.0f;
    };

    void MakePool();
    void Spawn(Particle& particle);

    std::vector<Particle> m_pool;
    std::size_t m_alive = 0;    // the first m_alive particles of the pool live
    double m_emitCredit = 0.0;  // fractional particles owed by the rate
    float m_emitTime = 0.0f;
    bool m_playing = false;
    bool m_emitting = false;
};

}  // namespace engine
