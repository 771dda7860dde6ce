#pragma once

#include "engine/core/Component.h"
#include "game/core/SafetyAction.h"

#include <functional>

namespace game {

/// A small hub of three parameterless events about regenerating fish. The rod and the sell dialog
/// raise them; nothing in the game subscribes, so raising them has no effect today.
class GameEvents : public engine::Component {
public:
    static inline GameEvents* Instance = nullptr;

    std::function<void()> RegenerateOffsetFish;
    std::function<void()> GenerateNewSection;
    std::function<void()> GenerateFishToSubsection;

    void Awake() override { Instance = this; }
    void OnDestroy() override {
        if (Instance == this) Instance = nullptr;
    }

    void EventRegenerateOffsetFish() const { SafetyAction::SafeInvoke(RegenerateOffsetFish); }
    void EventGenerateNewSection() const { SafetyAction::SafeInvoke(GenerateNewSection); }
    void EventGenerateFishToSubS() const { SafetyAction::SafeInvoke(GenerateFishToSubsection); }
};

}  // namespace game
