#include "engine/physics/ContactRecorder.h"

#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include <algorithm>

namespace engine {

bool ContactRecorder::IdsOf(b2Contact& contact, ColliderPair& pair) {
    b2Fixture* fixtureA = contact.GetFixtureA();
    b2Fixture* fixtureB = contact.GetFixtureB();
    // Solid pairs collide as Box2D makes them; only triggers turn into calls.
    if (!fixtureA->IsSensor() && !fixtureB->IsSensor()) return false;
    pair.a = fixtureA->GetUserData().pointer;
    pair.b = fixtureB->GetUserData().pointer;
    return pair.a != 0 && pair.b != 0 && pair.a != pair.b;
}

ContactRecorder::Key ContactRecorder::KeyOf(const ColliderPair& pair) {
    return {std::min(pair.a, pair.b), std::max(pair.a, pair.b)};
}

void ContactRecorder::BeginContact(b2Contact* contact) {
    ColliderPair pair;
    if (!IdsOf(*contact, pair)) return;
    Overlap& overlap = m_overlaps[KeyOf(pair)];
    if (overlap.fixtureContacts++ == 0 && !overlap.endedThisStep) m_began.push_back(pair);
}

void ContactRecorder::EndContact(b2Contact* contact) {
    ColliderPair pair;
    if (!IdsOf(*contact, pair)) return;
    const auto found = m_overlaps.find(KeyOf(pair));
    if (found == m_overlaps.end()) return;
    Overlap& overlap = found->second;
    if (--overlap.fixtureContacts > 0) return;
    if (m_inStep)
        overlap.endedThisStep = true;
    else
        m_overlaps.erase(found);
}

void ContactRecorder::EndStep() {
    m_inStep = false;
    for (auto it = m_overlaps.begin(); it != m_overlaps.end();) {
        if (it->second.fixtureContacts <= 0) {
            it = m_overlaps.erase(it);
        } else {
            it->second.endedThisStep = false;
            ++it;
        }
    }
}

const std::vector<ContactRecorder::ColliderPair>& ContactRecorder::TakeBegan() {
    // Two buffers trade places, so a step with contacts allocates nothing once both have grown.
    m_delivering.clear();
    m_delivering.swap(m_began);
    return m_delivering;
}

}  // namespace engine
