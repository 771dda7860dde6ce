// The game's save records over arbitrary bytes: a record or a clean failure with a message; a record
// that loads writes again and reads back equal (once its non-finite numbers are refused, as a load does).
// Seeds: fuzz/corpus/save (the sample saves of both records).

#include "game/core/BinaryFormatter.h"

#include "fuzz/support/FuzzCheck.h"

#include <span>

namespace {

template <typename Record, typename Read>
void RoundTrip(const engine::nrbf::Result<Record>& loaded, Read read) {
    if (!loaded) {
        if (loaded.Message().empty()) fuzz::Die("save fuzz", "a failure without a message");
        return;
    }
    const auto written = game::BinaryFormatter().Serialize(loaded.Value());
    if (!written) fuzz::Die("save fuzz", "a loaded record does not write: " + written.Message());
    const engine::nrbf::Result<Record> again = read(written.Value());
    if (!again || !(again.Value() == loaded.Value()))
        fuzz::Die("save fuzz", "the record changed in a round trip");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    const std::span<const std::uint8_t> bytes(data, size);
    const game::BinaryFormatter formatter;
    auto gameData = formatter.DeserializeGameData(bytes);
    if (gameData && gameData.Value().NonFiniteField() == nullptr)
        RoundTrip(gameData, [&](const auto& b) { return formatter.DeserializeGameData(b); });
    RoundTrip(formatter.DeserializeAchievements(bytes),
              [&](const auto& b) { return formatter.DeserializeAchievements(b); });
    return 0;
}
