/*
 * Reads a regular file into memory under a size limit and sorts the outcome into missing, failed
 * with a reason, or complete. Read opens and checks the file, then passes the descriptor to
 * ReadBounded, whose returned text is empty on success. Any failure clears the bytes, so a caller
 * never receives partial content.
 */
#include "engine/io/FileReader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

std::string Reason() {
    return std::strerror(errno);
}

std::string TooLarge(std::size_t maxBytes) {
    return "larger than the limit of " + std::to_string(maxBytes) + " bytes";
}

// Reads at most `maxBytes` + 1 bytes, so that a file larger than its size said is still caught.
std::string ReadBounded(int descriptor, std::size_t maxBytes, std::vector<std::uint8_t>& bytes) {
    constexpr std::size_t kChunk = 64 * 1024;
    while (bytes.size() <= maxBytes) {
        const std::size_t before = bytes.size();
        // The extra byte reveals an overflow: with a limit of 100 the first request is for 101
        // bytes. A file of 100 then ends on a read of 0, while a 101st byte ends the loop and is
        // reported as too large.
        bytes.resize(before + std::min(kChunk, maxBytes + 1 - before));
        const ssize_t got = ::read(descriptor, bytes.data() + before, bytes.size() - before);
        if (got < 0 && errno == EINTR) {
            // Takes back the space added for the interrupted read, whose zeros would otherwise
            // count as file content.
            bytes.resize(before);
            continue;
        }
        if (got < 0) return Reason();
        bytes.resize(before + static_cast<std::size_t>(got));
        if (got == 0) return {};
    }
    return TooLarge(maxBytes);
}

}  // namespace

FileReader::Outcome FileReader::Read(const std::string& path, std::size_t maxBytes) {
    Outcome outcome;
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        outcome.missing = errno == ENOENT;
        if (!outcome.missing) outcome.error = Reason();
        return outcome;
    }
    struct stat status {};
    if (::fstat(descriptor, &status) != 0)
        outcome.error = Reason();
    else if (!S_ISREG(status.st_mode))
        outcome.error = "not a regular file";
    else if (static_cast<std::uintmax_t>(status.st_size) > maxBytes)
        outcome.error = std::to_string(status.st_size) + " bytes, " + TooLarge(maxBytes);
    else
        outcome.error = ReadBounded(descriptor, maxBytes, outcome.bytes);
    ::close(descriptor);
    if (!outcome.error.empty()) outcome.bytes.clear();
    return outcome;
}

}  // namespace engine
