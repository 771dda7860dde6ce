/*
 * Shifts one background layer inside the parallax root, in proportion to how far the rod is below
 * the start point. At or above that point the layer rests at its initial local height.
 */
#include "game/run/ParallaxEffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/run/ParallaxControl.h"
#include "game/run/RodScript.h"

namespace game {

void ParallaxEffect::Start() {
    for (engine::Transform* t = GetTransform().Parent(); t && !parallaxControl; t = t->Parent())
        parallaxControl = t->GetGameObject().Get<ParallaxControl>();
    startPosbgParts = GetTransform().LocalPosition().y;
}

void ParallaxEffect::LateUpdate() {
    if (!parallaxControl || !parallaxControl->Rod) return;
    const float rodY = parallaxControl->Rod->GetTransform().Position().y;
    const float start = parallaxControl->ConstPointForStart;
    engine::Transform& own = GetTransform();
    float height = startPosbgParts;
    if (rodY < start) {
        // With the start at -5, the rod at -15 and a factor of 0.5, distance is -5 and the layer
        // sits 5 units above its initial height.
        distance = (rodY - start) * ParallaxKoefBottom;
        height = startPosbgParts - distance;
    }
    own.SetLocalPosition({own.LocalPosition().x, height});
}

}  // namespace game
