#pragma once

#include "engine/core/Component.h"
#include "engine/sequence/Sequence.h"
#include "game/collection/Data.h"
#include "game/population/FishType.h"

#include <memory>
#include <vector>

namespace engine {
class GameObject;
class SkeletonGraphic;
class Text;
}  // namespace engine

namespace game {

class CheckCatch;
class GenerateFishControl;
class UIWindow;
class WindowNewFish;
struct FishDataScript;

/// The content of the pop-up "NewFish". After a run, each showing announces the next species caught
/// for the first time in this launch (picture, localized name and description), one per acknowledge,
/// in catch order and each once; when none is left it closes and opens the sell dialog. While the
/// museum is open it is a species description filled by the tapped tile, and acknowledging closes it.
class NewFishPopUpControl : public engine::Component {
public:
    static constexpr const char* kFishAnimation = "FishAnim";
    static constexpr const char* kBackEntry = "OpenNewFish";
    static constexpr float kRubbishScale = 0.7f;
    static constexpr int kPictureTrack = 0;

    /// The species still to announce in this showing, in catch order.
    std::vector<std::shared_ptr<FishDataScript>> currentRegularData;
    /// Set once the pop-up has been through one after-run showing in this launch.
    bool initializeOnce = false;
    /// Its `ListData` is the launch's list of new species.
    game::CheckCatch* CheckCatch = nullptr;
    engine::Text* Name = nullptr;
    engine::Text* Description = nullptr;
    engine::SkeletonGraphic* SkeletonGraphic = nullptr;
    /// One element per species of the kind; filled from the spawner's catalogue before the first frame
    /// when the scene leaves all three empty (see `SetCatalogue`).
    std::vector<Data> DataRegularFishes;
    std::vector<Data> DataRareFishes;
    std::vector<Data> DataOceanRubbish;
    /// Holds the picture; scaled by the kind after a run, to full size in the museum.
    engine::GameObject* FishContentRect = nullptr;
    /// The pop-up's window; when null the window "NewFish" is closed by its id.
    WindowNewFish* window = nullptr;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    /// Rebuilds the three arrays from the catalogue entries the spawner knows, one element per species
    /// (by `Id` within its kind, first entry kept), none announced yet.
    void SetCatalogue(const GenerateFishControl& spawner);
    void SetCatalogue(const std::vector<std::shared_ptr<FishDataScript>>& regular,
                      const std::vector<std::shared_ptr<FishDataScript>>& rare,
                      const std::vector<std::shared_ptr<FishDataScript>>& rubbish);

    /// Shows the next species of the working copy not announced yet; with none left, closes the pop-up
    /// and opens the sell dialog. Does nothing while the museum is open.
    void UpdateDataInPopUpNewFish();
    /// The acknowledge button.
    void PressAwesome();
    /// The museum's fill for a tapped tile: full size, name, description, skin, no animation.
    void ShowDescription(const FishDataScript& entry);

    /// The picture's scale after a run: smaller for rubbish.
    static float ContentScale(FishType type);

private:
    /// Takes the spawner's catalogue when the scene configured no species at all.
    void EnsureCatalogue();
    std::vector<Data>* ArrayFor(FishType type);
    void Fill(const FishDataScript& entry, float scale);
    void ClosePopup();
    /// Closes the pop-up as soon as its window has finished opening.
    engine::Sequence CloseOnceOpened(const UIWindow* owner);
    /// The museum's tab buttons respond again.
    void ActivateMuseumColliders();

    /// This showing was an opening of the window (not the start-up enable of a content left shown).
    bool m_shown = false;
};

}  // namespace game
