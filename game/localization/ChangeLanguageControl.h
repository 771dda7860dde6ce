#pragma once

#include "engine/core/Component.h"

#include <array>
#include <string>
#include <vector>

namespace game {

class LanguageItem;
class WindowLanguage;

/// The language list: marks the current language's item before the first frame.
class ChangeLanguageControl : public engine::Component {
public:
    WindowLanguage* windowLanguage = nullptr;
    /// Background pictures: [0] for the selected item, [1] for the others.
    std::array<std::string, 2> ActiveNonActiveDecor;
    std::vector<LanguageItem*> LanguageScripts;

    void Start() override;
    /// Marks the first item of `language`; the others are left as they are.
    void SetOneLanguage(const std::string& language);
};

}  // namespace game
