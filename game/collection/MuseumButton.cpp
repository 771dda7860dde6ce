/*
 * Keeps a tab button's callbacks free of duplicates, runs them on a tap and switches the tab's
 * looks.
 */
#include "game/collection/MuseumButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace game {

// Equality looks at target and method alone, so a second action with the same pair is dropped even
// if its callback differs. An empty callback is dropped too, since OnClick calls each one
// unchecked.
void MuseumButton::Subscribe(Action action) {
    const bool known =
        std::any_of(actions.begin(), actions.end(), [&action](const Action& a) { return a.SameAs(action); });
    if (!known && action.run) actions.push_back(std::move(action));
}

void MuseumButton::Unsubscribe(const Action& action) {
    std::erase_if(actions, [&action](const Action& a) { return a.SameAs(action); });
}

void MuseumButton::OnClick() {
    // An action may subscribe or unsubscribe others.
    const std::vector<Action> running = actions;
    // An action removed during the tap still runs in it; an added one waits for the next.
    for (const Action& action : running) action.run();
}

void MuseumButton::ShowSelected(bool selected) {
    if (Shadow) Shadow->SetActive(selected);
    if (ButtonName) ButtonName->color = selected ? AccentColorBg : NonAccentColorBg;
}

void MuseumButton::ShowAlert(bool shown) {
    if (Alert) Alert->SetActive(shown);
}

bool MuseumButton::AlertShown() const {
    return Alert && Alert->ActiveSelf();
}

}  // namespace game
