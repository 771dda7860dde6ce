#include "engine/physics/TouchWaker.h"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_contact_manager.h>
#include <box2d/b2_world.h>

namespace engine {

void TouchWaker::WakeWhereTouching(b2World& world, const std::vector<b2Body*>& changed) {
    if (changed.empty()) return;
    // The step would make the contacts of the moved shapes first thing; made now, they are the same
    // contacts in the same order, and the step finds nothing left to make. The world hands out its
    // contact manager read-only, though it is no constant part of it.
    const_cast<b2ContactManager&>(world.GetContactManager()).FindNewContacts();
    for (b2Body* body : changed) WakeIfTouching(*body);
}

void TouchWaker::WakeIfTouching(b2Body& body) {
    const bool isStatic = body.GetType() == b2_staticBody;
    if (!body.IsEnabled() || (!isStatic && body.IsAwake())) return;
    for (b2ContactEdge* edge = body.GetContactList(); edge; edge = edge->next) {
        if (!isStatic) {
            body.SetAwake(true);
            return;
        }
        edge->other->SetAwake(true);
    }
}

}  // namespace engine
