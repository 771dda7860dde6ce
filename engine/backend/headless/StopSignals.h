#pragma once

#include <csignal>

namespace engine {

/// While it lives, SIGTERM and SIGINT do not kill the process: they are noted, and the headless run
/// ends the game the ordinary way (saving first) at its next check. Blocking waits are interrupted by
/// them, so a run that waits for input still ends promptly.
class StopSignals {
public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    /// True once either signal has arrived since this object was made.
    static bool Received();

private:
    struct sigaction m_previousTerm {};
    struct sigaction m_previousInt {};
};

}  // namespace engine
