/*
 * Works out once, on waking, how far from the centre the sprite must stand, then leaves the choice
 * of side to the virtual SetPosition.
 */
#include "game/run/SeaweedBoundsL.h"

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

void SeaweedBoundsL::Awake() {
    ts = &GetTransform();
    const engine::Camera* camera = engine::Camera::Main(GetScene());
    boundsScreen = camera ? camera->HalfWidth() : 0.0f;
    const engine::SpriteRenderer* sprite = GetGameObject().Get<engine::SpriteRenderer>();
    sizeSpriteX = sprite ? sprite->size.x : 0.0f;
    // A half view of 5 and a sprite 2 wide at scale 1 give 4.
    boundsScreen -= 0.5f * sizeSpriteX * ts->LossyScale().x;
    SetPosition();
}

void SeaweedBoundsL::SetPosition() {
    ts->SetPosition({-boundsScreen, ts->Position().y});
}

}  // namespace game
