#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Text assets by name from the data folder of the game (not the player's data folder): the name has
/// no extension, as in "Localization/English", and the first of .csv, .txt and .json that exists is
/// read; a name that ends in one of them is read as it is, without looking for others. Names that
/// would leave the data folder are refused.
class Resources {
public:
    explicit Resources(std::string root) : m_root(std::move(root)) {}

    std::optional<std::string> LoadText(std::string_view name) const;
    /// The absolute path of a file under the data folder (art, audio), or empty when refused.
    std::string PathOf(std::string_view relative) const;
    const std::string& Root() const { return m_root; }

private:
    std::string m_root;
};

}  // namespace engine
