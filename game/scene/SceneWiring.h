#pragma once

#include <algorithm>
#include <functional>
#include <ranges>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace game {

/// The references that the builders set between the objects of a scene, recorded as they are set, so
/// that a test of the real scene can check every one of them rather than a few picked by hand.
class SceneWiring {
public:
    /// Sets `field` to `value` and records it under `what` ("RodScript.CheckCatchScript"). The field
    /// must live as long as the scene: a member of a component.
    template <typename Field, typename Value>
    void Link(Field& field, Value&& value, std::string what) {
        field = std::forward<Value>(value);
        m_links.push_back({std::move(what), [&field] { return IsSet(field); }});
    }

    /// The recorded references that are empty now (null, or a list with a null or no element).
    std::vector<std::string> Unset() const {
        std::vector<std::string> unset;
        for (const auto& link : m_links)
            if (!link.isSet()) unset.push_back(link.what);
        return unset;
    }
    std::size_t Count() const { return m_links.size(); }

private:
    template <typename T>
    static bool IsSet(const T& value) {
        if constexpr (std::is_pointer_v<T>)
            return value != nullptr;
        else if constexpr (std::ranges::range<T>)
            return !std::ranges::empty(value) &&
                   std::ranges::all_of(value, [](const auto& item) { return IsSet(item); });
        else
            return static_cast<bool>(value);
    }

    struct Entry {
        std::string what;
        std::function<bool()> isSet;
    };
    std::vector<Entry> m_links;
};

}  // namespace game
