#pragma once

#include <vector>

class b2Body;
class b2World;

namespace engine {

/// Box2D updates a contact only while one of its bodies is awake, and game code moving a body, or
/// giving it new shapes, wakes nothing. So before a step, a sleeping body that game code changed is
/// woken when it has contacts at its new place (a static one wakes the bodies it has contacts
/// with). Then every contact that can change in a step is updated in that step, as if no body ever
/// slept, while bodies that only glide through open water, and bodies that stand still, sleep.
class TouchWaker {
public:
    static void WakeWhereTouching(b2World& world, const std::vector<b2Body*>& changed);

private:
    static void WakeIfTouching(b2Body& body);
};

}  // namespace engine
