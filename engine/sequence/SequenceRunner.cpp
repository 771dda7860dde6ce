/*
 * Keeps the coroutine frames of sequences in reusable slots and resumes those whose wait is over.
 * Start binds a frame to a slot and runs it; a co_await in the body calls back into a Wait method,
 * which records in the entry what to wait for. The passes then walk m_order, ask IsDue and call
 * Resume. While m_passDepth is above zero, finished slots stay in m_order, so a body can end other
 * sequences without shifting the walk.
 */
#include "engine/sequence/SequenceRunner.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <string>

namespace engine {
namespace {

// Frame times are sums of float steps: a 0.25 s wait at 60 fps must resume after exactly 15 frames.
constexpr double kTimeEpsilon = 1e-6;

// Rethrowing is how the type behind an exception_ptr is reached; `error` must not be null.
std::string Describe(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

}  // namespace

SequenceRunner::SequenceRunner(const Time& time) : m_time(time) {}

SequenceRunner::~SequenceRunner() {
    StopAll();
}

void SequenceRunner::StopAll() {
    for (std::uint32_t slot = 0; slot < m_entries.size(); ++slot)
        if (m_entries[slot].frame) Stop({slot, m_entries[slot].generation});
}

SequenceHandle SequenceRunner::Start(Component& owner, Sequence sequence) {
    Sequence::Frame frame = sequence.Release();
    if (!frame) return {};
    std::uint32_t slot;
    if (m_freeSlots.empty()) {
        slot = static_cast<std::uint32_t>(m_entries.size());
        m_entries.emplace_back();
    } else {
        slot = m_freeSlots.back();
        m_freeSlots.pop_back();
    }
    const std::uint32_t generation = m_nextGeneration++;
    // Skips 0 on wrap-around, since generation 0 marks an invalid handle.
    if (m_nextGeneration == 0) m_nextGeneration = 1;
    Entry& entry = m_entries[slot];
    entry = Entry{};
    entry.frame = frame;
    entry.owner = &owner;
    entry.generation = generation;
    frame.promise().Bind(*this, slot);
    m_order.push_back(slot);
    // `entry` may dangle after this call, as the body can grow m_entries, so the handle is built
    // from locals. A body that never waits has already finished here, and its handle is stale.
    Resume(slot);
    return {slot, generation};
}

void SequenceRunner::Stop(SequenceHandle handle) {
    if (!IsRunning(handle)) return;
    Entry& entry = m_entries[handle.slot];
    // A frame must not be destroyed while its body executes, so a sequence that stops itself is
    // only flagged; Resume finishes it once control returns.
    if (entry.running) {
        entry.stopped = true;
        return;
    }
    Finish(handle.slot);
}

void SequenceRunner::StopAllOf(const Component& owner) {
    for (std::uint32_t slot : m_order) {
        const Entry& entry = m_entries[slot];
        if (entry.frame && entry.owner == &owner) Stop({slot, entry.generation});
    }
}

// After {2, 5} ends and slot 2 is reused with generation 9, {2, 5} no longer matches. A sequence
// flagged as stopped counts as ended at once, before its frame is gone.
bool SequenceRunner::IsRunning(SequenceHandle handle) const {
    return handle.IsValid() && handle.slot < m_entries.size() && m_entries[handle.slot].frame &&
           m_entries[handle.slot].generation == handle.generation && !m_entries[handle.slot].stopped;
}

void SequenceRunner::RunFramePass() {
    RunPass(Pass::Frame);
}
void SequenceRunner::RunEndOfFramePass() {
    RunPass(Pass::EndOfFrame);
}
void SequenceRunner::RunFixedStepPass() {
    RunPass(Pass::FixedStep);
}

void SequenceRunner::RunPass(Pass pass) {
    const std::uint64_t passId = ++m_passCounter;
    ++m_passDepth;
    // Sequences started during the pass are appended past `count` and wait for the next pass.
    const std::size_t count = m_order.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t slot = m_order[i];
        const Entry& entry = m_entries[slot];
        // A wait begun during pass 8 is stamped 8, and 8 < 8 fails, so pass 9 is the earliest that
        // can resume it.
        if (entry.frame && !entry.running && entry.suspendedAtPass < passId && IsDue(entry, pass))
            Resume(slot);
    }
    --m_passDepth;
    // Only the outermost level compacts: erasing from m_order would shift the indices of a pass
    // still walking it.
    if (m_passDepth == 0) CompactOrder();
}

bool SequenceRunner::IsDue(const Entry& entry, Pass pass) const {
    // Waits of the frame pass never end in the frame they began in, wherever in it they began.
    if (pass == Pass::Frame && entry.suspendedAtFrame >= m_time.FrameCount()) return false;
    switch (entry.wait) {
        case Wait::NextFrame:
            return pass == Pass::Frame;
        case Wait::Seconds:
            return pass == Pass::Frame && m_time.GameTime() + kTimeEpsilon >= entry.deadline;
        case Wait::UnscaledSeconds:
            return pass == Pass::Frame && m_time.UnscaledTime() + kTimeEpsilon >= entry.deadline;
        case Wait::Until:
            return pass == Pass::Frame && entry.predicate && entry.predicate();
        case Wait::Sequence:
            return pass == Pass::Frame && !IsRunning(entry.child);
        case Wait::EndOfFrame:
            return pass == Pass::EndOfFrame;
        case Wait::NextFixedStep:
            return pass == Pass::FixedStep;
        case Wait::None:
            // Reached when a body suspended without calling a Wait method; no pass resumes it,
            // only stopping ends it.
            break;
    }
    return false;
}

void SequenceRunner::Resume(std::uint32_t slot) {
    Sequence::Frame frame = m_entries[slot].frame;
    m_entries[slot].running = true;
    m_entries[slot].wait = Wait::None;
    m_entries[slot].predicate = nullptr;
    // Raised even outside a pass, so the slots of sequences that finish meanwhile are not reused
    // until the body returns.
    ++m_passDepth;
    frame.resume();
    --m_passDepth;
    // The body may have started other sequences: m_entries may have moved, so look the entry up again.
    Entry& entry = m_entries[slot];
    entry.running = false;
    // The promise lives inside the frame, so the exception must be taken before Finish destroys
    // it.
    if (std::exception_ptr error = frame.promise().TakeException()) {
        Log::Error("sequence of '" + entry.owner->GetGameObject().Name() + "' failed: " + Describe(error));
        entry.stopped = true;
    }
    if (frame.done() || entry.stopped) Finish(slot);
}

void SequenceRunner::Finish(std::uint32_t slot) {
    Entry& entry = m_entries[slot];
    Sequence::Frame frame = entry.frame;
    // Cleared before the destroy below, so a destructor that stops this same handle finds it no
    // longer running.
    entry.frame = nullptr;
    entry.predicate = nullptr;
    entry.stopped = false;
    ++m_finishedInOrder;
    // Destroying the frame runs the destructors of its locals, which may stop or start sequences.
    if (frame) frame.destroy();
    if (m_passDepth == 0) CompactOrder();
}

void SequenceRunner::CompactOrder() {
    if (m_finishedInOrder == 0) return;
    // remove_if tests each slot exactly once and keeps the survivors in start order, so a dead
    // slot enters m_freeSlots once.
    auto dead = [this](std::uint32_t slot) {
        if (m_entries[slot].frame) return false;
        m_freeSlots.push_back(slot);
        return true;
    };
    m_order.erase(std::remove_if(m_order.begin(), m_order.end(), dead), m_order.end());
    m_finishedInOrder = 0;
}

void SequenceRunner::Suspend(std::uint32_t slot, Wait wait) {
    Entry& entry = m_entries[slot];
    entry.wait = wait;
    entry.suspendedAtPass = m_passCounter;
    entry.suspendedAtFrame = m_time.FrameCount();
}

void SequenceRunner::WaitNextFrame(std::uint32_t slot) {
    Suspend(slot, Wait::NextFrame);
}

void SequenceRunner::WaitSeconds(std::uint32_t slot, double seconds, bool unscaled) {
    Suspend(slot, unscaled ? Wait::UnscaledSeconds : Wait::Seconds);
    // Uses the same clock that IsDue compares later: at game time 2.0, a wait of 0.25 is due at
    // 2.25.
    m_entries[slot].deadline = (unscaled ? m_time.UnscaledTime() : m_time.GameTime()) + seconds;
}

void SequenceRunner::WaitEndOfFrame(std::uint32_t slot) {
    Suspend(slot, Wait::EndOfFrame);
}
void SequenceRunner::WaitNextFixedStep(std::uint32_t slot) {
    Suspend(slot, Wait::NextFixedStep);
}

void SequenceRunner::WaitUntil(std::uint32_t slot, std::function<bool()> predicate) {
    Suspend(slot, Wait::Until);
    m_entries[slot].predicate = std::move(predicate);
}

void SequenceRunner::WaitSequence(std::uint32_t slot, SequenceHandle child) {
    Suspend(slot, Wait::Sequence);
    // Kept as a handle, so reuse of the child's slot cannot prolong the wait: the generation then
    // differs.
    m_entries[slot].child = child;
}

}  // namespace engine
