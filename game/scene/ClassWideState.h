#pragma once

namespace game {

/// The class-wide values the game's rules share (the run's depth, section and catch count, the casts,
/// the screen bounds, the section stack, the line levels, the offline earning, the language table, the
/// online flags, the museum and save flags) live for one play scene. `ResetForNewScene` puts every one back
/// to where a fresh process starts; the play scene calls it first, before it creates anything, and so does
/// any test that builds a part of one, since tests build many scenes in one process.
class ClassWideState {
public:
    static void ResetForNewScene();
};

}  // namespace game
