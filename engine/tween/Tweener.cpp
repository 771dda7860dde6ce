/*
 * Turns requests to move, scale or drive a float into list entries that Step advances to the
 * current game time. The public calls read or take the starting value, fill a Tween through Make
 * and hand it to Add, which stamps its id, start and duration. Step writes values through Apply
 * and runs completions. Setters and completions may call back in, so kills only mark entries, and
 * tweens made during a pass wait in a second list until it ends.
 */
#include "engine/tween/Tweener.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/tween/CanvasPlacement.h"
#include "engine/ui/UIRect.h"

#include <algorithm>
#include <typeinfo>
#include <utility>

namespace engine {
namespace {

// Frame times are sums of float steps: a 1 s tween at 60 fps must end on the 60th frame, not the 61st.
constexpr double kTimeEpsilon = 1e-6;

}  // namespace

Tweener& Tweener::Of(Scene& scene) {
    Scene::SingletonSlot& slot = scene.Singleton(typeid(Tweener));
    // A tweener whose object is already destroyed is passed over, and a new one takes its slot.
    if (slot.instance && !slot.instance->GetGameObject().IsDestroyed())
        return static_cast<Tweener&>(*slot.instance);
    GameObject& object = scene.Create("Tweener");
    object.SetPersistent(true);
    Tweener& tweener = object.Add<Tweener>();
    slot.instance = &tweener;
    return tweener;
}

Tweener* Tweener::Existing(const Scene& scene) {
    return static_cast<Tweener*>(scene.SingletonInstance(typeid(Tweener)));
}

void Tweener::OnDestroy() {
    Scene::SingletonSlot& slot = GetScene().Singleton(typeid(Tweener));
    // Of may already have put a successor in the slot, so the entry is cleared only while it still
    // names this tweener.
    if (slot.instance == this) slot.instance = nullptr;
}

Tweener::Tween Tweener::Make(const GameObject& object, Kind kind, Ease ease, Vec2 from, Vec2 to) {
    Tween tween;
    tween.object = object.Id();
    tween.kind = kind;
    tween.ease = ease;
    tween.from = from;
    tween.to = to;
    return tween;
}

TweenHandle Tweener::MoveCentre(UIRect& rect, Vec2 canvasTarget, float seconds, Ease ease,
                                Completion onComplete) {
    Tween tween = Make(rect.GetGameObject(), Kind::Centre, ease, rect.CanvasBox().centre, canvasTarget);
    tween.rect = &rect;
    return Add(std::move(tween), seconds, std::move(onComplete));
}

TweenHandle Tweener::Move(Transform& transform, Vec2 worldTarget, float seconds, Ease ease,
                          Completion onComplete) {
    Tween tween = Make(transform.GetGameObject(), Kind::Position, ease, transform.Position(), worldTarget);
    tween.transform = &transform;
    return Add(std::move(tween), seconds, std::move(onComplete));
}

TweenHandle Tweener::Scale(Transform& transform, Vec2 localScale, float seconds, Ease ease,
                           Completion onComplete) {
    Tween tween = Make(transform.GetGameObject(), Kind::Scale, ease, transform.LocalScale(), localScale);
    tween.transform = &transform;
    return Add(std::move(tween), seconds, std::move(onComplete));
}

TweenHandle Tweener::Float(GameObject& owner, float from, float to, float seconds, Setter setter, Ease ease,
                           Completion onComplete) {
    // Only x carries the float; Apply hands value.x to the setter.
    Tween tween = Make(owner, Kind::Float, ease, {from, 0.0f}, {to, 0.0f});
    tween.setter = std::move(setter);
    return Add(std::move(tween), seconds, std::move(onComplete));
}

TweenHandle Tweener::Add(Tween tween, float seconds, Completion onComplete) {
    tween.id = m_nextId++;
    tween.start = GetScene().GetTime().GameTime();
    // A zero, negative or NaN duration ends at the next step, on the target.
    tween.duration = seconds > 0.0f ? static_cast<double>(seconds) : 0.0;
    tween.onComplete = std::move(onComplete);
    const TweenHandle handle{tween.id};
    // Growing the list being stepped would move the setter that is running.
    (m_stepping ? m_added : m_tweens).push_back(std::move(tween));
    return handle;
}

// The pointer that the kind selects must be set and its object alive, which is why Step looks the
// object up by id first.
void Tweener::Apply(Tween& tween, Vec2 value) {
    switch (tween.kind) {
        case Kind::Centre:
            SetCanvasCentre(*tween.rect, value);
            return;
        case Kind::Position:
            tween.transform->SetPosition(value);
            return;
        case Kind::Scale:
            tween.transform->SetLocalScale(value);
            return;
        case Kind::Float:
            if (tween.setter) tween.setter(value.x);
            return;
    }
}

void Tweener::Step() {
    const Scene& scene = GetScene();
    const double now = scene.GetTime().GameTime();
    m_stepping = true;
    // Add diverts new tweens to m_added during the pass, so this count and the reference below
    // stay valid while callbacks run.
    const std::size_t count = m_tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
        Tween& tween = m_tweens[i];
        if (!tween.alive) continue;
        if (!scene.FindById(tween.object)) {
            tween.alive = false;
            continue;
        }
        const double elapsed = now - tween.start;
        // A duration of 0 always counts as finished here, so the division below never sees a zero.
        const bool finished = elapsed + kTimeEpsilon >= tween.duration;
        if (finished) {
            Apply(tween, tween.to);
        } else {
            const float fraction = EaseFraction(tween.ease, static_cast<float>(elapsed / tween.duration));
            // Going from 10 to 30, a fraction of 0.25 gives 10 + 20 * 0.25 = 15.
            Apply(tween, tween.from + (tween.to - tween.from) * fraction);
        }
        // The setter may have killed its own tween.
        if (!finished || !tween.alive) continue;
        // Marked ended before the completion runs, so IsRunning is already false for this tween
        // inside it.
        tween.alive = false;
        const Completion done = std::move(tween.onComplete);
        if (done) done();
    }
    m_stepping = false;
    std::erase_if(m_tweens, [](const Tween& tween) { return !tween.alive; });
    // Joining at the back keeps creation order. A tween killed while it waited arrives dead and is
    // dropped by the next Step.
    for (Tween& tween : m_added) m_tweens.push_back(std::move(tween));
    m_added.clear();
}

// Self is the const or the plain Tweener, so one body serves both IsRunning and Kill with a
// matching pointer type. The return type is deduced, so this definition must stay above its
// callers.
template <typename Self>
auto* Tweener::FindAlive(Self& self, TweenHandle handle) {
    decltype(&self.m_tweens.front()) found = nullptr;
    if (!handle.IsValid()) return found;
    for (auto* list : {&self.m_tweens, &self.m_added})
        for (auto& tween : *list)
            if (tween.id == handle.id && tween.alive) found = &tween;
    return found;
}

void Tweener::Kill(TweenHandle handle) {
    // Only marked: the tween's own setter or completion may be the caller.
    if (Tween* tween = FindAlive(*this, handle)) tween->alive = false;
}

// Covers both lists, so tweens made earlier in a running pass are killed too.
void Tweener::KillAllOf(const GameObject& object) {
    for (std::vector<Tween>* list : {&m_tweens, &m_added})
        for (Tween& tween : *list)
            if (tween.object == object.Id()) tween.alive = false;
}

bool Tweener::IsRunning(TweenHandle handle) const {
    return FindAlive(*this, handle) != nullptr;
}

// Killed entries stay listed until a Step sweeps them out, so the list sizes alone would count too
// many.
std::size_t Tweener::RunningCount() const {
    const auto alive = [](const Tween& tween) { return tween.alive; };
    return static_cast<std::size_t>(std::count_if(m_tweens.begin(), m_tweens.end(), alive) +
                                    std::count_if(m_added.begin(), m_added.end(), alive));
}

}  // namespace engine
