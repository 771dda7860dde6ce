#pragma once

#include "engine/core/Component.h"

#include <string>
#include <vector>

namespace game {

class PlayButton;

/// The back key: it closes the most recently opened window that left an entry in `ActionsWindows`,
/// or, with no entry and no run in progress, opens the quit alert. Windows add their entry when they
/// open and remove it when they close; at most one entry is handled per press.
class GoBackOneStep : public engine::Component {
public:
    static inline GoBackOneStep* Instance = nullptr;

    PlayButton* playButton = nullptr;
    std::vector<std::string> ActionsWindows;

    void Awake() override { Instance = this; }
    void OnDestroy() override;
    void Update() override;

    /// Adds an entry unless it is there already.
    void Add(const std::string& entry);
    void Remove(const std::string& entry);
    bool Contains(const std::string& entry) const;

private:
    /// Performs the entry's action; false when the entry has none (it is then skipped).
    bool Perform(const std::string& entry);
    static bool AdvertisementShowing();
};

}  // namespace game
