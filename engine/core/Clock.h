#pragma once

#include <cstdint>
#include <string>

namespace engine {

/// The device's local date and time, as seconds since 1970-01-01 00:00:00 of the local wall clock
/// (a naive date-time: no zone attached). Injectable so that tests and scripts can move it.
class Clock {
public:
    virtual ~Clock() = default;
    virtual std::int64_t LocalNow() const = 0;
    /// Offset of local wall time from UTC in seconds (local = UTC + offset).
    virtual std::int64_t UtcOffset() const = 0;
    std::int64_t UtcNow() const { return LocalNow() - UtcOffset(); }
    /// Seconds since 1970 of local wall time as "YYYY-MM-DDTHH:MM:SS".
    static std::string Format(std::int64_t localSeconds);
};

/// The real clock of the machine.
class SystemClock final : public Clock {
public:
    std::int64_t LocalNow() const override;
    std::int64_t UtcOffset() const override;
};

/// A clock that shows a set time plus the game time that passed since; scripts set and move it.
class ManualClock final : public Clock {
public:
    explicit ManualClock(std::int64_t localStart, std::int64_t utcOffset = 0)
        : m_base(localStart), m_utcOffset(utcOffset) {}

    std::int64_t LocalNow() const override { return m_base + static_cast<std::int64_t>(m_elapsed); }
    std::int64_t UtcOffset() const override { return m_utcOffset; }

    void Set(std::int64_t localNow) {
        m_base = localNow;
        m_elapsed = 0.0;
    }
    void Move(std::int64_t seconds) { m_base += seconds; }
    /// Called by the frame loop so that the clock runs along with the game.
    void Advance(double seconds) { m_elapsed += seconds; }

private:
    std::int64_t m_base;
    std::int64_t m_utcOffset;
    double m_elapsed = 0.0;
};

}  // namespace engine
