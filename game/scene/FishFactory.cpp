/*
 * Makes fish and rubbish in two steps: an inactive template from configuration, then active copies
 * of it. Both steps use `AddParts`, so a template and its copies carry the same components in the
 * same order. `Instantiate` reads values from the template's components and not from the
 * configuration, so a change made to a template, such as its data entry, speed or skin, reaches
 * the copies made after it. A copy is activated only when its values are set.
 */
#include "game/scene/FishFactory.h"

#include "engine/anim/ClipPlayer.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/io/JsonReader.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/population/FishScript.h"
#include "game/population/GarbageScript.h"
#include "game/population/LayoutRect.h"
#include "game/scene/CollisionLayers.h"

namespace game {
namespace {

/// Adds the components every fish carries, in the order they must awake: the body before the
/// collider that belongs to it, the behaviour last, as it takes the others and makes them dormant.
struct FishParts {
    // These pointers only give access to the components just added to the object, so that the
    // caller can set their values.
    LayoutRect* layout;
    engine::Rigidbody2D* body;
    engine::CapsuleCollider2D* capsule;
    engine::SkeletonAnimation* skeleton;
    engine::ClipPlayer* clips;
    FishScript* behaviour;
};

FishParts AddParts(engine::GameObject& object, FishFactory::Kind kind) {
    FishParts parts{};
    parts.layout = &object.Add<LayoutRect>();
    parts.body = &object.Add<engine::Rigidbody2D>();
    parts.capsule = &object.Add<engine::CapsuleCollider2D>();
    // The mask holds only the hook's bit. Between two fish, 0x0002 & 0x0004 is 0, so the pair is
    // filtered out. The hook's own filter must also admit the fish bit for a touch to count.
    parts.capsule->categoryBits = CollisionLayers::kFish;
    parts.capsule->maskBits = CollisionLayers::kHook;
    parts.skeleton = &object.Add<engine::SkeletonAnimation>();
    parts.clips = &object.Add<engine::ClipPlayer>();
    // `GarbageScript` derives from `FishScript`, so one pointer serves both kinds and the code
    // after this sets them up alike.
    if (kind == FishFactory::Kind::Rubbish)
        parts.behaviour = &object.Add<GarbageScript>();
    else
        parts.behaviour = &object.Add<FishScript>();
    // Each object is linked to its own skeleton and clips. `Instantiate` leaves these two pointers
    // out of its copying, since the template's would lead to the template's components.
    parts.behaviour->SkeletonAnim = parts.skeleton;
    parts.behaviour->AnimationOfCaughtFish = parts.clips;
    return parts;
}

}  // namespace

void FishFactory::TemplateConfig::Read(engine::JsonReader reader) {
    reader.Read("skeleton", skeletonFile);
    reader.Read("FishAnim", FishAnim);
    reader.Read("FishAnimRot", FishAnimRot);
    reader.Read("clipFile", clipFile);
    reader.Read("capsuleSize", capsuleSize);
    // The text starts as the name of the current setting, so a read that leaves it alone keeps
    // that setting. A different word, such as "horizontal" in lower case, gives a warning and
    // keeps it too.
    std::string direction = capsuleHorizontal ? "Horizontal" : "Vertical";
    reader.Read("capsuleDirection", direction);
    if (direction == "Horizontal" || direction == "Vertical")
        capsuleHorizontal = direction == "Horizontal";
    else
        engine::Log::Warning("config " + reader.Path() +
                             ".capsuleDirection: expected \"Horizontal\" or \"Vertical\"");
    reader.Read("layoutSize", layoutSize);
    reader.Read("mass", mass);
    reader.Read("gravityScale", gravityScale);
    reader.Read("sortingOrder", sortingOrder);
    reader.Read("position", position);
    reader.Read("scale", scale);
    reader.Read("behaviourEnabled", behaviourEnabled);
    reader.Finish();
}

// The template gets no `FishData` and no speed here; whoever fills it must do so before copies are
// made, as they take both from it.
engine::GameObject& FishFactory::CreateTemplate(engine::Scene& scene, const std::string& name, Kind kind,
                                                const TemplateConfig& config,
                                                TestInterfaceRegistration* registry) {
    engine::GameObject& object = scene.Create(name);
    // A template never awakes: it must not register, swim or show.
    object.SetActive(false);
    object.GetTransform().SetLocalPosition(config.position);
    object.GetTransform().SetLocalScale(config.scale);
    const FishParts parts = AddParts(object, kind);
    parts.layout->size = config.layoutSize;
    parts.body->mass = config.mass;
    parts.body->gravityScale = config.gravityScale;
    parts.capsule->size = config.capsuleSize;
    parts.capsule->direction = config.capsuleHorizontal ? engine::CapsuleDirection2D::Horizontal
                                                        : engine::CapsuleDirection2D::Vertical;
    // As a trigger, the capsule reports a touch without pushing the hook. Copies take the flag
    // from the template.
    parts.capsule->isTrigger = true;
    parts.skeleton->dataFile = config.skeletonFile;
    parts.skeleton->sortingOrder = config.sortingOrder;
    parts.clips->clipFile = config.clipFile;
    parts.behaviour->FishAnim = config.FishAnim;
    parts.behaviour->FishAnimRot = config.FishAnimRot;
    parts.behaviour->InterfaceRegistration = registry;
    // This flag is separate from the object being inactive: with `behaviourEnabled` false, the
    // copies are active objects whose behaviour is switched off.
    parts.behaviour->SetEnabled(config.behaviourEnabled);
    return object;
}

// Returns null when the template has no fish behaviour. That check comes before `Create`, so a
// failed call leaves nothing behind in the scene.
engine::GameObject* FishFactory::Instantiate(engine::GameObject& fishTemplate) {
    const FishScript* model = fishTemplate.Get<FishScript>();
    if (!model) {
        engine::Log::Error("fish template " + fishTemplate.Name() + " has no fish behaviour, nothing made");
        return nullptr;
    }
    // `Get<FishScript>` finds either kind, and the cast to the derived class tells them apart, so
    // a copy of rubbish gets a `GarbageScript` again.
    const Kind kind = dynamic_cast<const GarbageScript*>(model) ? Kind::Rubbish : Kind::Fish;
    // The copy is named after its skin. Without a data entry, or with an empty skin name, it takes
    // the template's name.
    const std::string skin = model->FishData ? model->FishData->SkinName : std::string();
    engine::GameObject& object = fishTemplate.GetScene().Create(skin.empty() ? fishTemplate.Name() : skin);
    // Inactive while it is put together, so that it awakes with every value in place.
    object.SetActive(false);
    const engine::Transform& from = fishTemplate.GetTransform();
    // The copy is created without a parent, so the template's position and rotation serve as its
    // local ones. The scale is taken from the template's local scale.
    object.GetTransform().SetLocalPosition(from.Position());
    object.GetTransform().SetLocalRotation(from.Rotation());
    object.GetTransform().SetLocalScale(from.LocalScale());

    const FishParts parts = AddParts(object, kind);
    // Here and below, a part the template lacks is skipped, and the copy's new component keeps its
    // defaults.
    if (const LayoutRect* layout = fishTemplate.Get<LayoutRect>()) {
        parts.layout->size = layout->size;
        parts.layout->pivot = layout->pivot;
    }
    if (const engine::Rigidbody2D* body = fishTemplate.Get<engine::Rigidbody2D>()) {
        parts.body->mass = body->mass;
        parts.body->gravityScale = body->gravityScale;
        parts.body->freezeRotation = body->freezeRotation;
    }
    // The collision bits are not copied, as `AddParts` has already given every fish the same ones.
    if (const engine::CapsuleCollider2D* capsule = fishTemplate.Get<engine::CapsuleCollider2D>()) {
        parts.capsule->size = capsule->size;
        parts.capsule->direction = capsule->direction;
        parts.capsule->offset = capsule->offset;
        parts.capsule->isTrigger = capsule->isTrigger;
    }
    if (engine::SkeletonAnimation* skeleton = fishTemplate.Get<engine::SkeletonAnimation>()) {
        parts.skeleton->dataFile = skeleton->dataFile;
        parts.skeleton->sortingLayer = skeleton->sortingLayer;
        parts.skeleton->sortingOrder = skeleton->sortingOrder;
        // The template shows the skin its last FillInTheData gave it; without skeleton data the entry
        // names the same skin.
        parts.skeleton->SetSkin(skeleton->HasData() ? skeleton->GetSkeleton().SkinName() : skin);
    }
    if (const engine::ClipPlayer* player = fishTemplate.Get<engine::ClipPlayer>())
        parts.clips->clipFile = player->clipFile;

    FishScript& behaviour = *parts.behaviour;
    behaviour.FishData = model->FishData;
    behaviour.speedFish = model->speedFish;
    behaviour.FishAnim = model->FishAnim;
    behaviour.FishAnimRot = model->FishAnimRot;
    behaviour.InterfaceRegistration = model->InterfaceRegistration;
    behaviour.SetEnabled(model->Enabled());
    // This has to stay last: the behaviour takes the other components as it awakes, so values set
    // after this line would come too late for that.
    object.SetActive(true);
    return &object;
}

}  // namespace game
