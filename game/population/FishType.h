#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace game {

/// The kind of a catalogue entry. `TypeAll` stands for every kind in the collection screens and is
/// never the kind of an entry.
enum class FishType : std::int32_t { TypeRegular = 0, TypeRare = 1, TypeGarbage = 2, TypeAll = 3 };

/// The kind named as in the configuration ("TypeRegular" ...); nothing for another text.
inline std::optional<FishType> FishTypeFromName(std::string_view name) {
    if (name == "TypeRegular") return FishType::TypeRegular;
    if (name == "TypeRare") return FishType::TypeRare;
    if (name == "TypeGarbage") return FishType::TypeGarbage;
    if (name == "TypeAll") return FishType::TypeAll;
    return std::nullopt;
}

}  // namespace game
