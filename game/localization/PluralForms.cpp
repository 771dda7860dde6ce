/*
 * Choose scans a text for brace pairs; for each it has ReadGroup split the body, WholeNumber read
 * the parameter and FormIndex pick the form. No state is kept between calls. A body that is not a
 * group stays in the text as it was.
 */
#include "game/localization/PluralForms.h"

#include <algorithm>
#include <charconv>

namespace game {

std::size_t PluralForms::FormIndex(std::string_view language, long long number) {
    // Negated as unsigned, so even the lowest long long has a magnitude; -21 takes the form of 21.
    const unsigned long long n =
        number < 0 ? 0ULL - static_cast<unsigned long long>(number) : static_cast<unsigned long long>(number);
    if (language == "Russian") {
        const unsigned long long units = n % 10;
        const unsigned long long tens = n % 100;
        // 21 leaves units 1 and tens 21 and gets form 0, while 11 falls through to form 2.
        if (units == 1 && tens != 11) return 0;
        if (units >= 2 && units <= 4 && (tens < 12 || tens > 14)) return 1;
        return 2;
    }
    if (language == "French") return n <= 1 ? 0 : 1;
    return n == 1 ? 0 : 1;
}

std::optional<long long> PluralForms::WholeNumber(std::string_view text) {
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses trailing characters, so "1.5" and "5 " are not numbers.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<PluralForms::Group> PluralForms::ReadGroup(std::string_view body) {
    const std::size_t bar = body.find('|');
    if (bar == std::string_view::npos) return std::nullopt;
    const std::optional<long long> param = WholeNumber(body.substr(0, bar));
    if (!param || *param < 0) return std::nullopt;
    Group group{static_cast<std::size_t>(*param), {}};
    // At least one form is pushed, an empty one for "0|", and Choose relies on that when it takes
    // size() - 1.
    for (std::string_view rest = body.substr(bar + 1);;) {
        const std::size_t next = rest.find('|');
        group.forms.push_back(rest.substr(0, next));
        if (next == std::string_view::npos) break;
        rest.remove_prefix(next + 1);
    }
    return group;
}

std::string PluralForms::Choose(std::string text, std::string_view language,
                                const std::vector<std::string>& params) {
    std::size_t from = 0;
    for (std::size_t open = text.find('{'); open != std::string::npos; open = text.find('{', from)) {
        const std::size_t close = text.find('}', open);
        if (close == std::string::npos) break;
        // Resuming just past this brace lets a group that follows a stray "{" still be found.
        from = open + 1;
        const std::optional<Group> group =
            ReadGroup(std::string_view(text).substr(open + 1, close - open - 1));
        // Not a plural group ("{0}"), or one without its parameter: left for the plain placeholders.
        if (!group || group->param >= params.size()) continue;
        const std::optional<long long> number = WholeNumber(params[group->param]);
        const std::size_t last = group->forms.size() - 1;
        // Copied, because the forms are views into `text`, which the replace below changes.
        const std::string chosen(group->forms[number ? std::min(FormIndex(language, *number), last) : last]);
        text.replace(open, close - open + 1, chosen);
        // The chosen form is not searched again.
        from = open + chosen.size();
    }
    return text;
}

}  // namespace game
