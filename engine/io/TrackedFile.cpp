#include "engine/io/TrackedFile.h"

#include "engine/io/AtomicFile.h"

#include <algorithm>

namespace engine {
namespace {

std::span<const std::byte> BytesOf(std::string_view text) {
    return std::as_bytes(std::span<const char>(text.data(), text.size()));
}

}  // namespace

void TrackedFile::Remember(std::span<const std::byte> bytes) {
    m_content.emplace(bytes.begin(), bytes.end());
}

void TrackedFile::Remember(std::string_view text) {
    Remember(BytesOf(text));
}

std::string TrackedFile::Write(std::span<const std::byte> bytes) {
    if (m_content && std::ranges::equal(*m_content, bytes)) return {};
    std::string error = AtomicFile::Write(m_path, bytes);
    if (error.empty()) Remember(bytes);
    return error;
}

std::string TrackedFile::Write(std::string_view text) {
    return Write(BytesOf(text));
}

}  // namespace engine
