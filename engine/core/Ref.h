#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

#include <cstdint>
#include <type_traits>

namespace engine {

/// A reference to an object of the scene, or to a component on one, that reads as null once the object
/// is destroyed, so a keeper never has to be told in time. The object's id is its generation: the scene
/// never hands an id out twice, and finds an object by id only until `Destroy` (as `FindById` does),
/// so a stale reference cannot reach a freed object or a newer one in its place.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(T* target) {  // NOLINT(google-explicit-constructor): as easy to pass as the pointer it replaces
        if (target) Bind(*target);
    }
    Ref(T& target) { Bind(target); }  // NOLINT(google-explicit-constructor)

    /// The target while its object lives; null once it is destroyed, and for an empty reference.
    T* Get() const { return m_scene && m_scene->FindById(m_id) ? m_target : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    /// The id of the object referred to (0 when empty), which stays after the object is gone.
    std::uint64_t ObjectId() const { return m_id; }

    /// The same target, alive or not; two empty references are equal.
    friend bool operator==(const Ref& a, const Ref& b) {
        return a.m_id == b.m_id && a.m_target == b.m_target;
    }

private:
    void Bind(T& target) {
        static_assert(std::is_base_of_v<GameObject, T> || std::is_base_of_v<Component, T>,
                      "a Ref points at a game object or at one of its components");
        const GameObject* object = nullptr;
        if constexpr (std::is_base_of_v<GameObject, T>)
            object = &target;
        else
            object = &target.GetGameObject();
        m_target = &target;
        m_scene = &object->GetScene();
        m_id = object->Id();
    }

    T* m_target = nullptr;
    const Scene* m_scene = nullptr;
    std::uint64_t m_id = 0;
};

}  // namespace engine
