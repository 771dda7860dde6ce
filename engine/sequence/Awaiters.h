#pragma once

// The things a sequence can wait for. Every awaiter is a small class with a constructor, handed out
// by a factory function and trivially destructible: g++ 12 destroys members of awaited aggregates
// twice, and children are awaited through the runner rather than by symmetric transfer, which g++
// does not turn into a tail call at -O0 or under ASan.

#include "engine/sequence/Sequence.h"
#include "engine/sequence/SequenceHandle.h"
#include "engine/sequence/SequenceRunner.h"

#include <coroutine>
#include <functional>
#include <type_traits>

namespace engine {

class SecondsWait {
public:
    SecondsWait(double seconds, bool unscaled) : m_seconds(seconds), m_unscaled(unscaled) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Frame frame) const {
        frame.promise().Runner().WaitSeconds(frame.promise().Slot(), m_seconds, m_unscaled);
    }
    void await_resume() const noexcept {}

private:
    double m_seconds;
    bool m_unscaled;
};

class PassWait {
public:
    explicit PassWait(SequenceRunner::Wait wait) : m_wait(wait) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Frame frame) const;
    void await_resume() const noexcept {}

private:
    SequenceRunner::Wait m_wait;
};

inline void PassWait::await_suspend(Sequence::Frame frame) const {
    SequenceRunner& runner = frame.promise().Runner();
    const std::uint32_t slot = frame.promise().Slot();
    switch (m_wait) {
        case SequenceRunner::Wait::EndOfFrame:
            runner.WaitEndOfFrame(slot);
            return;
        case SequenceRunner::Wait::NextFixedStep:
            runner.WaitNextFixedStep(slot);
            return;
        default:
            runner.WaitNextFrame(slot);
            return;
    }
}

/// Holds the predicate only until the sequence suspends; the runner keeps it from then on.
template <typename Predicate>
class UntilWait {
    static_assert(std::is_trivially_destructible_v<Predicate>,
                  "capture only pointers and plain values in an Until predicate (g++ 12 awaiter defect)");

public:
    explicit UntilWait(Predicate predicate) : m_predicate(predicate) {}
    bool await_ready() const { return m_predicate(); }
    void await_suspend(Sequence::Frame frame) const {
        frame.promise().Runner().WaitUntil(frame.promise().Slot(), std::function<bool()>(m_predicate));
    }
    void await_resume() const noexcept {}

private:
    Predicate m_predicate;
};

class SequenceWait {
public:
    explicit SequenceWait(SequenceHandle child) : m_child(child) {}
    bool await_ready() const noexcept { return false; }
    /// Does not suspend when the child has already finished.
    bool await_suspend(Sequence::Frame frame) const {
        SequenceRunner& runner = frame.promise().Runner();
        if (!runner.IsRunning(m_child)) return false;
        runner.WaitSequence(frame.promise().Slot(), m_child);
        return true;
    }
    void await_resume() const noexcept {}

private:
    SequenceHandle m_child;
};

/// Waits `seconds` of game time (scaled); `Seconds(0)` waits one frame.
inline SecondsWait Seconds(double seconds) {
    return SecondsWait(seconds, false);
}
/// Waits real seconds, unaffected by the time scale.
inline SecondsWait RealtimeSeconds(double seconds) {
    return SecondsWait(seconds, true);
}
inline PassWait NextFrame() {
    return PassWait(SequenceRunner::Wait::NextFrame);
}
/// Resumes after the frame has been drawn.
inline PassWait EndOfFrame() {
    return PassWait(SequenceRunner::Wait::EndOfFrame);
}
/// Resumes after the next physics step.
inline PassWait NextFixedStep() {
    return PassWait(SequenceRunner::Wait::NextFixedStep);
}
/// Checked once per frame from the next frame on; does not wait when already true.
template <typename Predicate>
UntilWait<Predicate> Until(Predicate predicate) {
    return UntilWait<Predicate>(predicate);
}
/// Waits until another sequence (started with StartSequence) has finished or was stopped.
inline SequenceWait WaitFor(SequenceHandle child) {
    return SequenceWait(child);
}

}  // namespace engine
