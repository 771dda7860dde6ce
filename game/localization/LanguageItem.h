#pragma once

#include "engine/core/Component.h"

#include <string>

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class ChangeLanguageControl;

/// One entry of the language list: its tap makes its language the game's, marks it and closes the
/// list.
class LanguageItem : public engine::Component {
public:
    /// The item's language by its table name: English, Russian, French, German or Spanish.
    std::string SystemAnalogLanguage;
    /// The label, showing the language by its own name.
    engine::Text* ItemLanguage = nullptr;
    /// The check mark, shown on the chosen item.
    engine::GameObject* IconSelected = nullptr;
    /// The item's background picture, on the same object.
    engine::Image* CurrentImg = nullptr;
    /// The list control among the item's ancestors.
    ChangeLanguageControl* changeLanguageControl = nullptr;

    void Awake() override;
    void ChangeCurrentLanguage();
    /// Shows or hides the check mark and gives the background the matching picture.
    void Mark(bool selected);
    bool Marked() const;
};

}  // namespace game
