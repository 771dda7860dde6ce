#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>

namespace engine {

class SequenceRunner;
class SequencePromise;

/// The return type of a timed sequence (a C++20 coroutine). It does nothing until it is handed to
/// `Component::StartSequence`, which gives its frame to the scene's runner.
/// Write sequences with parameters by value and never as capturing lambdas: captures die with the
/// closure while the frame lives on.
class Sequence {
public:
    using promise_type = SequencePromise;
    using Frame = std::coroutine_handle<SequencePromise>;

    explicit Sequence(Frame frame) : m_frame(frame) {}
    Sequence(Sequence&& other) noexcept : m_frame(other.m_frame) { other.m_frame = nullptr; }
    Sequence& operator=(Sequence&&) = delete;
    Sequence(const Sequence&) = delete;
    ~Sequence();

    /// Hands the frame over; the caller owns and must destroy it.
    Frame Release();

private:
    Frame m_frame;
};

class SequencePromise {
public:
    Sequence get_return_object() { return Sequence(Sequence::Frame::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { m_exception = std::current_exception(); }

    void Bind(SequenceRunner& runner, std::uint32_t slot) {
        m_runner = &runner;
        m_slot = slot;
    }
    SequenceRunner& Runner() const { return *m_runner; }
    std::uint32_t Slot() const { return m_slot; }
    std::exception_ptr TakeException() {
        std::exception_ptr taken = m_exception;
        m_exception = nullptr;
        return taken;
    }

private:
    SequenceRunner* m_runner = nullptr;
    std::uint32_t m_slot = 0;
    std::exception_ptr m_exception;
};

inline Sequence::~Sequence() {
    if (m_frame) m_frame.destroy();
}

inline Sequence::Frame Sequence::Release() {
    Frame frame = m_frame;
    m_frame = nullptr;
    return frame;
}

}  // namespace engine
