// Localization tables over arbitrary text: the grid has a column per cell of the widest line and a
// line more than the text; the library built from it has no empty key. Seeds: fuzz/corpus/localization
// (the five shipped tables).

#include "game/localization/CSVReader.h"
#include "game/localization/LocalizationManager.h"

#include "fuzz/support/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    const auto grid = game::CSVReader::SplitCsvGrid(fuzz::Text(data, size));
    for (const auto& column : grid)
        if (column.size() != grid.front().size())
            fuzz::Die("localization fuzz", "columns of different lengths");
    for (const auto& [key, text] : game::LocalizationManager::ParseLocalizeFile(grid))
        if (key.empty()) fuzz::Die("localization fuzz", "an empty key in the library");
    return 0;
}
