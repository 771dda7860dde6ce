/*
 * Pins down the easing curves as pure functions from a time fraction to a progress fraction, and
 * the mapping between curves and their names. One table of all tested curves drives the end point
 * and name checks, while a second table holds known values inside the range.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using engine::Ease;

// Listed by hand: a curve added to Ease is not covered by the loops below until it is added here
// too.
constexpr std::array kEases = {Ease::Linear,  Ease::QuadIn,    Ease::QuadOut,    Ease::QuadInOut,
                               Ease::CubicIn, Ease::CubicOut,  Ease::CubicInOut, Ease::BackIn,
                               Ease::BackOut, Ease::BackInOut, Ease::SineInOut,  Ease::SineIn,
                               Ease::SineOut};

TEST(Ease, EveryCurveStartsAtZeroEndsAtOneAndClampsOutside) {
    for (Ease ease : kEases) {
        SCOPED_TRACE(std::string(engine::EaseName(ease)));
        EXPECT_NEAR(engine::EaseFraction(ease, 0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(engine::EaseFraction(ease, 1.0f), 1.0f, 1e-6f);
        EXPECT_EQ(engine::EaseFraction(ease, -0.5f), engine::EaseFraction(ease, 0.0f));
        EXPECT_EQ(engine::EaseFraction(ease, 7.0f), engine::EaseFraction(ease, 1.0f));
    }
}

// Two samples are needed because Linear, QuadInOut and SineInOut all pass through 0.5 at one half.
// QuadOut at a quarter is 1 - 0.75 * 0.75 = 0.4375. BackIn goes below zero, so results must not be
// clamped to 0..1.
TEST(Ease, MidpointsTellTheCurvesApart) {
    const struct {
        Ease ease;
        float atQuarter;
        float atHalf;
    } cases[] = {
        {Ease::Linear, 0.25f, 0.5f},         {Ease::QuadIn, 0.0625f, 0.25f},
        {Ease::QuadOut, 0.4375f, 0.75f},     {Ease::QuadInOut, 0.125f, 0.5f},
        {Ease::CubicIn, 0.015625f, 0.125f},  {Ease::CubicOut, 0.578125f, 0.875f},
        {Ease::SineInOut, 0.1464466f, 0.5f}, {Ease::BackIn, -0.0641366f, -0.0876975f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(engine::EaseName(c.ease)));
        EXPECT_NEAR(engine::EaseFraction(c.ease, 0.25f), c.atQuarter, 1e-5f);
        EXPECT_NEAR(engine::EaseFraction(c.ease, 0.5f), c.atHalf, 1e-5f);
    }
}

TEST(Ease, NamesRoundTripAndUnknownNamesAreRefused) {
    for (Ease ease : kEases) EXPECT_EQ(engine::EaseFromName(engine::EaseName(ease)), ease);
    EXPECT_EQ(engine::EaseFromName("QuadInOut"), Ease::QuadInOut);
    // Matching is exact: case, word order and a trailing space all count.
    for (const char* unknown : {"", "quadinout", "OutQuad", "Linear "})
        EXPECT_FALSE(engine::EaseFromName(unknown).has_value()) << "'" << unknown << "'";
}

}  // namespace
