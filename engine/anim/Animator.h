#pragma once

#include "engine/core/SceneObserver.h"

#include <vector>

namespace engine {

class Animated;
class Scene;

/// Advances every skeletal animation and clip player of a scene in the frame loop's animation phase,
/// in the order the components were made, whatever objects they sit on. Components made during the
/// phase wait for the next frame (they have not started yet).
class Animator final : public SceneObserver {
public:
    explicit Animator(Scene& scene);
    ~Animator() override;
    Animator(const Animator&) = delete;
    Animator& operator=(const Animator&) = delete;

    void Step();

    void OnComponentAdded(Component& component) override;
    void OnComponentRemoved(Component& component) override;
    void OnHierarchyChanged() override {}

private:
    struct Entry {
        Component* component;
        Animated* animated;
    };

    Scene& m_scene;
    std::vector<Entry> m_entries;  ///< in creation order
};

}  // namespace engine
