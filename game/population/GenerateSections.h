#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vec2.h"
#include "engine/sequence/Sequence.h"
#include "game/run/IStartCatchingListener.h"

#include <vector>

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace game {

class FishScript;
class GenerateFishControl;
class LayoutRect;
class TestInterfaceRegistration;

/// The stack of water sections below the boat, one per regular species of the spawner on the same
/// object: laid out top to bottom before the first frame (section k lies k pitches below section 0),
/// then fixed. Every physics step it follows the main camera, waking the sections the camera rises
/// into and putting to sleep the one it leaves below; one second after each cast it wakes the
/// sections around the rod's turning section. Only awake fish swim, animate and can be hooked.
/// The class-wide values live for one play scene: the scene builder calls `ResetClassState` first.
class GenerateSections : public engine::Component, public IStartCatсhingListener {
public:
    GenerateFishControl* generateQueueScript = nullptr;
    /// Layout width and height of the section template; the height is the section pitch H.
    engine::Vec2 templateSize;
    engine::Camera* mainCam = nullptr;
    /// The current tracking boundary, a world height.
    float offset = 0.0f;
    float defaultOffset = 0.0f;
    int numberOfSectionCreated = 0;
    /// How many boundaries the camera is below the top.
    int indexOfSection = 0;

    TestInterfaceRegistration* InterfaceRegistration = nullptr;
    /// The template of a section: an inactive object whose layout height is the pitch.
    LayoutRect* SectionTemplate = nullptr;
    /// Half its height separates the camera's start height from the first tracking boundary.
    LayoutRect* OffsetBorder = nullptr;
    /// Extra downward shift of every section, in layout units.
    int OffsetFromCanvas = 0;

    /// Every section in creation order; the index is the section number.
    static inline std::vector<engine::GameObject*> TotalSections;
    /// -(H * N + OffsetFromCanvas): the bottom of the stack, a negative height.
    static inline float HeightAllSections = 0.0f;
    /// Fishing-line upgrades per section.
    static inline int NumberOfUpdates = 0;

    /// Back to the values of a process that has built no play scene yet. Called by the scene
    /// builder before it creates the sections of a new scene.
    static void ResetClassState();
    /// The layout height of the sections (the pitch), 0 while none exists.
    static float SectionHeight();

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    void StartCatching() override;

    void CreateSection(int key);
    void EnableFishComponents(int section);
    void DisableFishComponents(int section);

private:
    engine::Sequence EnableComponents();
    /// The living fish of section s in waking order: regular, then its rare group's, then its rubbish.
    /// Valid until the next call: sections wake and sleep during runs, and the list is reused.
    const std::vector<FishScript*>& FishOfSection(int section);
    float CameraHeight() const;

    std::vector<FishScript*> m_sectionFish;
};

}  // namespace game
