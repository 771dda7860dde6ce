#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

/// Plural forms inside localized texts: "{0|upgrade|upgrades}" becomes the form of the number in
/// parameter 0 that the language's rule picks. English, German and Spanish have two forms (1, and
/// every other number), French two (0 and 1, and the rest), Russian three (1, 21, 31...; 2-4, 22-24...;
/// and the rest, 11-14 among them). A text with fewer forms than its language has shows its last one,
/// and so does a parameter that is not a whole number. Forms hold no braces.
class PluralForms {
public:
    /// The index of the form of `number` in `language` (a table name, "Russian"), from 0.
    static std::size_t FormIndex(std::string_view language, long long number);
    /// `text` with every plural group replaced by the form chosen for its parameter.
    static std::string Choose(std::string text, std::string_view language,
                              const std::vector<std::string>& params);

private:
    /// A group "{i|a|b}" between its braces: the index of its parameter and its forms.
    struct Group {
        std::size_t param = 0;
        std::vector<std::string_view> forms;
    };
    static std::optional<Group> ReadGroup(std::string_view body);
    static std::optional<long long> WholeNumber(std::string_view text);
};

}  // namespace game
