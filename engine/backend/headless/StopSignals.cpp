#include "engine/backend/headless/StopSignals.h"

namespace engine {
namespace {

volatile std::sig_atomic_t g_received = 0;

void NoteSignal(int /*signal*/) {
    g_received = 1;
}

}  // namespace

StopSignals::StopSignals() {
    g_received = 0;
    struct sigaction action {};
    action.sa_handler = NoteSignal;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a read or poll in progress returns, so the waiting code sees the flag.
    action.sa_flags = 0;
    sigaction(SIGTERM, &action, &m_previousTerm);
    sigaction(SIGINT, &action, &m_previousInt);
}

StopSignals::~StopSignals() {
    sigaction(SIGTERM, &m_previousTerm, nullptr);
    sigaction(SIGINT, &m_previousInt, nullptr);
}

bool StopSignals::Received() {
    return g_received != 0;
}

}  // namespace engine
