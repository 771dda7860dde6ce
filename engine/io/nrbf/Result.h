#pragma once

#include <cassert>
#include <cstddef>
#include <string>
#include <utility>
#include <variant>

// The outcome of an operation that can fail on outside input: a value or a Failure with a message
// (and, for stream errors, the byte offset). The API of this folder never throws; it returns these.
namespace engine::nrbf {

struct Failure {
    static constexpr std::size_t kNoOffset = static_cast<std::size_t>(-1);

    std::string message;
    /// Byte offset in the stream where the problem was found, or kNoOffset.
    std::size_t offset = kNoOffset;
};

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
