#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace engine {

/// Reads lines from a file descriptor (a pipe, a terminal, a file) without blocking for good: while it
/// waits for input it asks, a few times a second and whenever a signal interrupts the wait, whether
/// it should stop waiting.
class DescriptorLineReader {
public:
    enum class Outcome { Line, End, Stopped, TooLong };

    DescriptorLineReader(int descriptor, std::size_t maxLineBytes);

    /// The next line without its '\n' (a last line without one counts too).
    Outcome Next(std::string& line, const std::function<bool()>& stopWaiting);

private:
    /// Waits for more bytes and appends them; notes the end of input.
    void Fill();

    int m_descriptor;
    std::size_t m_maxLineBytes;
    std::string m_buffer;
    bool m_ended = false;
};

}  // namespace engine
