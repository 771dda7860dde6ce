#include "sdk/ads/SimulatedAdNetwork.h"

#include "engine/core/Scene.h"
#include "sdk/ads/SimulatedAdUnit.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace sdk {

SimulatedAdNetwork::~SimulatedAdNetwork() {
    // The scene may be half torn down by now (a scene destroyed without unloading): units only forget
    // us; their placeholders were children of our object and go with it.
    DetachAll(false);
}

std::unique_ptr<AdUnit> SimulatedAdNetwork::Create(Format format, const std::string& unitId) {
    auto unit = std::make_unique<SimulatedAdUnit>(*this, m_nextSerial++, format, unitId);
    m_units.push_back(unit.get());
    return unit;
}

void SimulatedAdNetwork::Update() {
    // Callbacks may destroy and create units, this one's or others': walk a snapshot of serials and
    // look each one up again, so a unit made during the pass waits for the next frame and a destroyed
    // one is skipped rather than touched.
    m_pass.clear();
    for (const SimulatedAdUnit* unit : m_units) m_pass.push_back(unit->Serial());
    const double now = Now();
    for (std::size_t i = 0; i < m_pass.size(); ++i)
        if (SimulatedAdUnit* unit = FindUnit(m_pass[i])) unit->Advance(now);
}

void SimulatedAdNetwork::OnDestroy() {
    DetachAll(true);
}

nlohmann::json SimulatedAdNetwork::DumpState() const {
    nlohmann::json units = nlohmann::json::array();
    nlohmann::json onScreen;
    for (const SimulatedAdUnit* unit : m_units) {
        units.push_back(unit->DumpState());
        if (unit->IsShowing()) onScreen = units.back();
    }
    return {{"loadDelay", loadDelay},         {"fillRate", fillRate},           {"countdown", countdown},
            {"online", !online || online()},  {"loadsStarted", m_loadsStarted}, {"units", std::move(units)},
            {"onScreen", std::move(onScreen)}};
}

const char* SimulatedAdNetwork::FormatName(Format format) {
    return format == Format::Rewarded ? "rewarded" : "interstitial";
}

double SimulatedAdNetwork::Now() const {
    // Unscaled: the game may slow or stop its own time, an advertisement's timers go on regardless.
    return GetScene().GetTime().UnscaledTime();
}

bool SimulatedAdNetwork::NextLoadFills() {
    if (online && !online()) return false;
    // A certain outcome takes no draw, so a network that always (or never) fills leaves the scene's
    // sequence, and so where the fish swim, as it would be without advertisements. NaN: no fill.
    if (!(fillRate > 0.0)) return false;
    if (fillRate >= 1.0) return true;
    // 24 bits give a value in [0, 1) that is the same with every standard library.
    constexpr int kSteps = 1 << 24;
    const double draw = static_cast<double>(GetScene().GetRandom().Range(0, kSteps)) / kSteps;
    return draw < fillRate;
}

void SimulatedAdNetwork::Forget(const SimulatedAdUnit& unit) {
    std::erase(m_units, &unit);
}

void SimulatedAdNetwork::DetachAll(bool sceneAlive) {
    const std::vector<SimulatedAdUnit*> units = std::move(m_units);
    m_units.clear();
    for (SimulatedAdUnit* unit : units) unit->Detach(sceneAlive);
}

SimulatedAdUnit* SimulatedAdNetwork::FindUnit(std::uint64_t serial) const {
    for (SimulatedAdUnit* unit : m_units)
        if (unit->Serial() == serial) return unit;
    return nullptr;
}

}  // namespace sdk
