/*
 * Opens and closes the notice through the base helpers, which also keep its back-key entry.
 */
#include "game/ui/WindowAttention.h"

namespace game {

WindowAttention::WindowAttention() {
    id = kId;
}

void WindowAttention::OpenWindowAttention() {
    OpenRecording(kBackEntry);
}

void WindowAttention::CloseWindowAttention() {
    CloseRemoving(kBackEntry);
}

}  // namespace game
