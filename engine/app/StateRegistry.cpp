/*
 * Runs each stored producer and files its result under its section name.
 */
#include "engine/app/StateRegistry.h"

namespace engine {

void StateRegistry::WriteTo(nlohmann::json& state) const {
    for (const auto& [section, producer] : m_sections) state[section] = producer();
}

}  // namespace engine
