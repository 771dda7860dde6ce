#pragma once

#include "engine/core/Component.h"
#include "engine/core/Color.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

/// One tab button of the museum: a tap runs the callbacks subscribed to it. It also carries the
/// tab's looks: the selection shade, the new-items mark and the label's two colours.
class MuseumButton : public engine::Component {
public:
    /// A callback and what names it: two actions with the same target and method are equal.
    struct Action {
        const void* target = nullptr;
        std::string method;
        std::function<void()> run;
        bool SameAs(const Action& other) const { return target == other.target && method == other.method; }
    };

    /// Shown only on the selected tab.
    engine::GameObject* Shadow = nullptr;
    /// The tab's new-items mark.
    engine::GameObject* Alert = nullptr;
    engine::Color AccentColorBg{255, 255, 255, 255};
    engine::Color NonAccentColorBg{200, 200, 200, 255};
    engine::Text* ButtonName = nullptr;
    std::vector<Action> actions;

    /// Appends the action unless an equal one is there already.
    void Subscribe(Action action);
    void Unsubscribe(const Action& action);
    /// The tap: every action in order.
    void OnClick();
    /// Runs the actions exactly as a tap does.
    void DefaultStateButton() { OnClick(); }

    /// Shows the shade and the accent colour when selected, neither otherwise.
    void ShowSelected(bool selected);
    void ShowAlert(bool shown);
    bool AlertShown() const;
};

}  // namespace game
