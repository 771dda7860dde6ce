/*
 * Settles the form of the data folder at construction and counts rumbles in memory.
 */
#include "engine/platform/RecordingPlatform.h"

namespace engine {

RecordingPlatform::RecordingPlatform(std::string dataFolder, std::vector<std::string> languages)
    : m_dataFolder(std::move(dataFolder)), m_languages(std::move(languages)) {
    // An empty folder stays empty, since a lone slash would name the root.
    if (!m_dataFolder.empty() && m_dataFolder.back() != '/') m_dataFolder += '/';
}

void RecordingPlatform::Rumble(float /*strength*/, int milliseconds) {
    ++m_rumbleCount;
    m_lastRumbleMilliseconds = milliseconds;
}

}  // namespace engine
