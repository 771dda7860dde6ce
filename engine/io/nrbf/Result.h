#pragma once

#include <cassert>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace engine::nrbf {

/// What went wrong and, for stream errors, where. This folder never throws: fallible calls return
/// a Result, which holds either the value or a Failure.
struct Failure {
    static constexpr std::size_t kNoOffset = static_cast<std::size_t>(-1);

    std::string message;
    /// Byte offset in the stream where the problem was found, or kNoOffset.
    std::size_t offset = kNoOffset;
};

/// Text from a stream made fit for a one-line message: control bytes shown as '?', at most
/// `limit` bytes (names may be kilobytes of anything in a damaged file).
inline std::string Shown(std::string_view text, std::size_t limit = 64) {
    std::string shown(text.substr(0, limit));
    for (char& c : shown) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    }
    if (text.size() > limit) shown += "...";
    return shown;
}

/// A value of type T, or the Failure that prevented it.
template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : m_state(std::in_place_index<0>, std::move(value)) {}
    Result(Failure failure) : m_state(std::in_place_index<1>, std::move(failure)) {}

    bool Ok() const { return m_state.index() == 0; }
    explicit operator bool() const { return Ok(); }

    T& Value() & {
        assert(Ok());
        return std::get<0>(m_state);
    }
    const T& Value() const& {
        assert(Ok());
        return std::get<0>(m_state);
    }
    T&& Value() && {
        assert(Ok());
        return std::get<0>(std::move(m_state));
    }
    const Failure& Error() const {
        assert(!Ok());
        return std::get<1>(m_state);
    }
    const std::string& Message() const { return Error().message; }

private:
    std::variant<T, Failure> m_state;
};

template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Failure failure) : m_failed(true), m_failure(std::move(failure)) {}

    bool Ok() const { return !m_failed; }
    explicit operator bool() const { return Ok(); }
    const Failure& Error() const {
        assert(m_failed);
        return m_failure;
    }
    const std::string& Message() const { return Error().message; }

private:
    bool m_failed = false;
    Failure m_failure;
};

}  // namespace engine::nrbf
