#pragma once

#include "engine/sequence/Sequence.h"
#include "engine/sequence/SequenceHandle.h"

#include <string>

namespace engine {

class Collider2D;
class GameObject;
class Scene;
class Transform;

/// Behaviour attached to a game object. The scene calls the hooks in the engine's order:
/// `Awake` when the object is first active (all objects of a scene before any `Start`), `OnEnable`
/// after it, `Start` before the first `Update`, then per frame `FixedUpdate` (each physics step),
/// `Update` and `LateUpdate`; `OnDisable` and `OnDestroy` at the end. Hooks must not delete objects
/// directly: use `Scene::Destroy`, which takes effect at the end of the frame.
class Component {
public:
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& GetGameObject() const { return *m_gameObject; }
    Transform& GetTransform() const;
    Scene& GetScene() const;
    const std::string& Name() const;

    bool Enabled() const { return m_enabled; }
    /// Enabling or disabling calls `OnEnable` / `OnDisable` when the object is active.
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    /// `Start` has run; the frame's passes step only started components.
    bool Started() const { return m_started; }

    /// Starts a sequence owned by this component; it stops when the object is deactivated or
    /// destroyed (disabling only the component does not stop it).
    SequenceHandle StartSequence(Sequence sequence);
    void StopSequence(SequenceHandle handle);
    void StopAllSequences();

    /// Components with a higher order receive pause, focus and quit after those with a lower one.
    int ApplicationEventOrder() const { return m_applicationEventOrder; }
    void SetApplicationEventOrder(int order) { m_applicationEventOrder = order; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    /// A tap (press and release) on a 2D collider of this object.
    virtual void OnTap() {}

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class Scene;

    GameObject* m_gameObject = nullptr;
    int m_applicationEventOrder = 0;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_started = false;
    bool m_onEnableCalled = false;
};

}  // namespace engine
