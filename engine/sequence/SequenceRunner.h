#pragma once

#include "engine/sequence/Sequence.h"
#include "engine/sequence/SequenceHandle.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

class Component;
class Time;

/// Owns the frames of every running sequence of one scene and resumes them at the points of the frame
/// the scene calls it from. Rules the game relies on:
/// - Starting runs the body up to its first wait.
/// - Sequences resume in start order; one started or suspended during a pass waits for a later pass.
/// - Stopping is idempotent; a sequence stopped while it runs is destroyed when it next suspends.
/// - An exception escaping a sequence is logged with the owner's name and ends that sequence only.
/// Steady state (waiting sequences that already exist) allocates nothing.
class SequenceRunner {
public:
    enum class Wait : std::uint8_t {
        None,
        NextFrame,
        Seconds,
        UnscaledSeconds,
        EndOfFrame,
        NextFixedStep,
        Until,
        Sequence
    };

    explicit SequenceRunner(const Time& time);
    ~SequenceRunner();
    SequenceRunner(const SequenceRunner&) = delete;
    SequenceRunner& operator=(const SequenceRunner&) = delete;

    SequenceHandle Start(Component& owner, Sequence sequence);
    void Stop(SequenceHandle handle);
    void StopAllOf(const Component& owner);
    /// Destroys every frame; the scene calls it before its objects go, since frames refer to them.
    void StopAll();
    bool IsRunning(SequenceHandle handle) const;
    std::size_t RunningCount() const { return m_order.size() - m_finishedInOrder; }

    /// The frame pass: resumes NextFrame, Seconds, Until and finished-child waits.
    void RunFramePass();
    void RunEndOfFramePass();
    void RunFixedStepPass();

    // Called by the awaiters from inside a suspending sequence.
    void WaitNextFrame(std::uint32_t slot);
    void WaitSeconds(std::uint32_t slot, double seconds, bool unscaled);
    void WaitEndOfFrame(std::uint32_t slot);
    void WaitNextFixedStep(std::uint32_t slot);
    void WaitUntil(std::uint32_t slot, std::function<bool()> predicate);
    void WaitSequence(std::uint32_t slot, SequenceHandle child);

private:
    struct Entry {
        Sequence::Frame frame;
        Component* owner = nullptr;
        std::function<bool()> predicate;
        double deadline = 0.0;
        std::uint64_t suspendedAtPass = 0;
        std::int64_t suspendedAtFrame = 0;
        SequenceHandle child;
        std::uint32_t generation = 0;
        Wait wait = Wait::None;
        bool running = false;
        bool stopped = false;
    };
    enum class Pass : std::uint8_t { Frame, EndOfFrame, FixedStep };

    void RunPass(Pass pass);
    bool IsDue(const Entry& entry, Pass pass) const;
    void Resume(std::uint32_t slot);
    void Finish(std::uint32_t slot);
    void Suspend(std::uint32_t slot, Wait wait);
    void CompactOrder();

    const Time& m_time;
    std::vector<Entry> m_entries;
    std::vector<std::uint32_t> m_freeSlots;
    std::vector<std::uint32_t> m_order;  ///< live slots in start order
    std::size_t m_finishedInOrder = 0;
    std::uint64_t m_passCounter = 1;
    std::uint32_t m_nextGeneration = 1;
    int m_passDepth = 0;
};

}  // namespace engine
