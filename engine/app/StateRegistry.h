#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

/// The observable state that scripts dump and check: each subsystem adds one named section that
/// produces its JSON on demand. Sections appear in the order they were added.
class StateRegistry {
public:
    using Producer = std::function<nlohmann::json()>;

    void Add(std::string section, Producer producer) {
        m_sections.emplace_back(std::move(section), std::move(producer));
    }
    /// Writes every section into `state`; a later section of the same name replaces an earlier one.
    void WriteTo(nlohmann::json& state) const;

private:
    std::vector<std::pair<std::string, Producer>> m_sections;
};

}  // namespace engine
