#pragma once

#include <box2d/b2_world_callbacks.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

/// Records the trigger contacts Box2D reports inside its locked step as pairs of collider ids (the
/// fixtures' user data), for the world to deliver after the step. Overlaps are counted per collider
/// pair, so colliders of several fixtures give one enter per pair.
class ContactRecorder : public b2ContactListener {
public:
    struct ColliderPair {
        std::uint64_t a = 0;
        std::uint64_t b = 0;
    };

    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

    /// Brackets a step; pairs that stop touching outside a step (a fixture destroyed) are forgotten
    /// at once, so restoring the fixture later gives a fresh enter.
    void BeginStep() { m_inStep = true; }
    void EndStep();

    /// The pairs that started touching since the last call, in the order Box2D reported them.
    /// The enters recorded since the last call; valid until the next call (the buffers are reused).
    const std::vector<ColliderPair>& TakeBegan();

private:
    struct Overlap {
        int fixtureContacts = 0;
        /// The count fell to 0 in this step: a fixture contact beginning later in it is no new enter.
        bool endedThisStep = false;
    };
    using Key = std::pair<std::uint64_t, std::uint64_t>;
    using Entry = std::pair<Key, Overlap>;
    static bool IdsOf(b2Contact& contact, ColliderPair& pair);
    static Key KeyOf(const ColliderPair& pair);
    /// The first entry not below the key.
    std::vector<Entry>::iterator Find(const Key& key);

    // Sorted by key; a vector keeps its storage as pairs come and go, where a map allocates a node for
    // every fish that swims into the hook.
    std::vector<Entry> m_overlaps;
    std::vector<ColliderPair> m_began;
    std::vector<ColliderPair> m_delivering;
    bool m_inStep = false;
};

}  // namespace engine
