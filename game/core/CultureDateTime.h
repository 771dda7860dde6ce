#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Scene;
}

namespace game {

/// The general date-and-time text (date, hours, minutes, seconds) as a device culture writes it:
/// "11/14/2023 10:13:20 PM" in the United States, "14.11.2023 22:13:20" in Russia or Germany,
/// "14/11/2023 22:13:20" in France, Spain or Britain. A culture not known here writes the invariant
/// "11/14/2023 22:13:20". Times are seconds since 1970 of local wall time.
class CultureDateTime {
public:
    /// Longer texts are not date-times and are refused unread.
    static constexpr std::size_t kMaxTextLength = 64;

    static std::string Format(std::int64_t localSeconds, std::string_view languageTag);
    /// Reads what `Format` writes for the same culture; nothing when the text is not such a date-time
    /// or names a day that does not exist.
    static std::optional<std::int64_t> Parse(std::string_view text, std::string_view languageTag);
    /// The device's first preferred language ("" when it names none), whose culture writes the text.
    static std::string DeviceTag(const engine::Scene& scene);
};

}  // namespace game
