#pragma once

#include "Sound.h"

namespace soundgen {

/// The background music: a calm sea shanty in G major and 6/8, sixteen bars for concertina with
/// guitar and bass (a low whistle takes the tune in the third phrase), as a seamless loop: tails and
/// room reverberation of the last bar sound again under the first.
class ShantyMusic {
public:
    static constexpr int kBars = 16;
    static constexpr double kBeatsPerMinute = 72.0;  ///< dotted quarters

    static double BarSeconds() { return 2.0 * 60.0 / kBeatsPerMinute; }
    static Sound Render();
};

}  // namespace soundgen
