#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// Reads a whole file that came from outside the program, never more than a given number of bytes:
/// the size is checked before anything is read, and the read stops one byte past the limit should the
/// file grow meanwhile. Read errors come back as text (for the caller to log), never as exceptions.
class FileReader {
public:
    struct Outcome {
        /// The file does not exist: the normal first start, nothing to log.
        bool missing = false;
        /// Empty when the bytes were read; otherwise what went wrong, with the reason.
        std::string error;
        std::vector<std::uint8_t> bytes;
        bool Ok() const { return !missing && error.empty(); }
    };

    static Outcome Read(const std::string& path, std::size_t maxBytes);
};

}  // namespace engine
