/*
 * Condenses Box2D's contact callbacks, which come per fixture pair, into one enter per collider
 * pair. BeginContact and EndContact keep a count for each pair; a rise from 0 queues an enter,
 * which TakeBegan later hands out. A count that falls to 0 inside a step keeps its entry until
 * EndStep, so a touch that breaks and resumes within the step is not reported twice.
 */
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
    // Contacts without an id on both sides, or between fixtures of one collider, are ignored.
    return pair.a != 0 && pair.b != 0 && pair.a != pair.b;
}

// Orders the ids so that (7, 3) and (3, 7) share one entry.
ContactRecorder::Key ContactRecorder::KeyOf(const ColliderPair& pair) {
    return {std::min(pair.a, pair.b), std::max(pair.a, pair.b)};
}

std::vector<ContactRecorder::Entry>::iterator ContactRecorder::Find(const Key& key) {
    return std::lower_bound(m_overlaps.begin(), m_overlaps.end(), key,
                            [](const Entry& entry, const Key& wanted) { return entry.first < wanted; });
}

void ContactRecorder::BeginContact(b2Contact* contact) {
    ColliderPair pair;
    if (!IdsOf(*contact, pair)) return;
    const Key key = KeyOf(pair);
    auto found = Find(key);
    // Find returns the insertion point for a missing key, so inserting there keeps the vector
    // sorted.
    if (found == m_overlaps.end() || found->first != key) found = m_overlaps.insert(found, {key, Overlap{}});
    Overlap& overlap = found->second;
    if (overlap.fixtureContacts++ == 0 && !overlap.endedThisStep) m_began.push_back(pair);
}

void ContactRecorder::EndContact(b2Contact* contact) {
    ColliderPair pair;
    if (!IdsOf(*contact, pair)) return;
    const Key key = KeyOf(pair);
    const auto found = Find(key);
    if (found == m_overlaps.end() || found->first != key) return;
    Overlap& overlap = found->second;
    if (--overlap.fixtureContacts > 0) return;
    if (m_inStep)
        overlap.endedThisStep = true;
    else
        m_overlaps.erase(found);
}

void ContactRecorder::EndStep() {
    m_inStep = false;
    std::erase_if(m_overlaps, [](const Entry& entry) { return entry.second.fixtureContacts <= 0; });
    for (Entry& entry : m_overlaps) entry.second.endedThisStep = false;
}

const std::vector<ContactRecorder::ColliderPair>& ContactRecorder::TakeBegan() {
    // Two buffers trade places, so a step with contacts allocates nothing once both have grown.
    m_delivering.clear();
    // Enters recorded while the caller walks the returned list go into the other buffer.
    m_delivering.swap(m_began);
    return m_delivering;
}

}  // namespace engine
