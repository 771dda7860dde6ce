#pragma once

#include <cstddef>
#include <string_view>

namespace engine {
class Scene;
}

namespace game {

/// The decimal separator a language tag's culture writes, from the locale table generated out of
/// glibc's locale data: "pt-BR" looks for pt_BR, then for pt; a tag the table lacks writes '.'.
class DecimalSeparators {
public:
    /// Longer device language tags are refused as malformed.
    static constexpr std::size_t kMaxTagLength = 64;

    /// `tag` as a device reports it: "de-CH", "pt_BR", "zh-Hans-CN", "es-419", "fr_CA.UTF-8". A script
    /// subtag is skipped and a numeric region ignored; a tag that names no language is logged and
    /// gives '.'.
    static char ForLanguageTag(std::string_view tag);
    /// The separator of the device's first preferred language ('.' when it names none).
    static char ForDevice(const engine::Scene& scene);
};

}  // namespace game
