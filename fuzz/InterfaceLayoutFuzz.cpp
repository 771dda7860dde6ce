// The interface's layout files over arbitrary text, read as every window's file, as the shared look
// and as elements: the reader never throws, and the values that count or index things stay in their
// ranges. Seeds: fuzz/corpus/ui (data/ui); dictionary: fuzz/dict/ui.dict (their keys).

#include "game/scene/AchievementsWindowBuilder.h"
#include "game/scene/DailyPrizeWindowBuilder.h"
#include "game/scene/DailyWindowBuilder.h"
#include "game/scene/InterfaceLayout.h"
#include "game/scene/InterfaceLook.h"
#include "game/scene/LanguageWindowBuilder.h"
#include "game/scene/MuseumBuilder.h"
#include "game/scene/NoticeWindowBuilder.h"
#include "game/scene/RateUsWindowBuilder.h"
#include "game/scene/SettingsWindowBuilder.h"

#include "fuzz/support/FuzzCheck.h"

namespace {

// Parses the text afresh for each layout type, so what one reader does to the file object cannot
// reach the next. The layout is handed back for callers that have a range to check.
template <typename Layout>
Layout ReadAs(std::string_view text) {
    game::InterfaceLayout file = game::InterfaceLayout::FromText(text, "fuzz");
    Layout layout = Layout::Read(file);
    file.Finish();
    return layout;
}

// Reaches the element and button readers directly, under two fixed key names, instead of through a
// window's layout. A button carries its own element as its face, so its count is held to the same
// range.
void ReadElements(std::string_view text) {
    game::InterfaceLayout file = game::InterfaceLayout::FromText(text, "fuzz");
    const game::InterfaceLook::Element element = file.Element("Element", {});
    const game::InterfaceLook::Button button = file.Button("Button", {});
    // Both ends are allowed: 0 and 100 pass, -1 and 101 abort.
    if (element.count < 0 || element.count > 100 || button.face.count < 0 || button.face.count > 100)
        fuzz::Die("ui fuzz", "an element's count out of its range");
    file.Finish();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    // A view of the fuzzer's own buffer, not a copy, so it must not be kept after this call
    // returns.
    const std::string_view text = fuzz::Text(data, size);
    // These results are dropped: the check is only that reading them neither throws nor crashes.
    ReadAs<game::AchievementsWindowBuilder::Layout>(text);
    ReadAs<game::DailyWindowBuilder::Layout>(text);
    ReadAs<game::DailyPrizeWindowBuilder::Layout>(text);
    ReadAs<game::NoticeWindowBuilder::Layout>(text);
    ReadAs<game::SettingsWindowBuilder::Layout>(text);
    // Only the upper end needs a check, since a size cannot be negative; an empty list passes.
    if (ReadAs<game::LanguageWindowBuilder::Layout>(text).entries.size() > 8)
        fuzz::Die("ui fuzz", "more language rows than the window holds");
    const int stars = ReadAs<game::RateUsWindowBuilder::Layout>(text).stars;
    if (stars < 0 || stars > 10) fuzz::Die("ui fuzz", "a star count out of its range");
    const int columns = ReadAs<game::MuseumBuilder::Layout>(text).tileColumns;
    // The lower bound is 1 here, while a star count of zero is accepted above.
    if (columns < 1 || columns > 16) fuzz::Die("ui fuzz", "a museum column count out of its range");
    game::InterfaceLayout look = game::InterfaceLayout::FromText(text, "look");
    game::InterfaceLook::Read(look);
    ReadElements(text);
    return 0;
}
