#pragma once

#include "game/population/FishType.h"

#include <string>

namespace game {

/// One catalogue entry: a species of regular or rare fish, or a kind of rubbish. Made once with the
/// scene and shared by pointer by every fish of its kind, the haul, the sell dialog and the
/// collection; it is never copied, so a value read from the tables reaches every holder.
struct FishDataScript {
    /// Number of the species within its kind; the collection records caught species by it.
    int Id = 0;
    FishType Type = FishType::TypeRegular;
    /// Money paid for one caught object of this kind.
    double ProfitPerCatch = 0.0;
    /// Speed a fish made from this entry starts with, until it is woken.
    int FishSpeed = 0;
    /// Skin of the fish skeleton.
    std::string SkinName;
    /// Localization keys of the name and the description.
    std::string Name;
    std::string Description;
};

}  // namespace game
