#include "engine/backend/headless/DescriptorLineReader.h"

#include <array>
#include <cerrno>
#include <poll.h>
#include <unistd.h>

namespace engine {
namespace {

// A signal that lands between the stop check and the wait is seen when the wait times out.
constexpr int kWaitSliceMilliseconds = 100;

}  // namespace

DescriptorLineReader::DescriptorLineReader(int descriptor, std::size_t maxLineBytes)
    : m_descriptor(descriptor), m_maxLineBytes(maxLineBytes) {}

DescriptorLineReader::Outcome DescriptorLineReader::Next(std::string& line,
                                                         const std::function<bool()>& stopWaiting) {
    for (;;) {
        const std::size_t end = m_buffer.find('\n');
        if (end != std::string::npos) {
            if (end > m_maxLineBytes) return Outcome::TooLong;
            line.assign(m_buffer, 0, end);
            m_buffer.erase(0, end + 1);
            return Outcome::Line;
        }
        if (m_buffer.size() > m_maxLineBytes) return Outcome::TooLong;
        if (m_ended) {
            if (m_buffer.empty()) return Outcome::End;
            line = std::move(m_buffer);
            m_buffer.clear();
            return Outcome::Line;
        }
        if (stopWaiting()) return Outcome::Stopped;
        Fill();
    }
}

void DescriptorLineReader::Fill() {
    pollfd wanted{m_descriptor, POLLIN, 0};
    const int ready = poll(&wanted, 1, kWaitSliceMilliseconds);
    if (ready == 0 || (ready < 0 && errno == EINTR)) return;
    if (ready < 0) {
        m_ended = true;
        return;
    }
    std::array<char, 4096> chunk{};
    const ssize_t got = read(m_descriptor, chunk.data(), chunk.size());
    if (got > 0) {
        m_buffer.append(chunk.data(), static_cast<std::size_t>(got));
    } else if (got == 0 || (errno != EINTR && errno != EAGAIN)) {
        // The end of input, or a descriptor that can no longer be read: no more lines either way.
        m_ended = true;
    }
}

}  // namespace engine
