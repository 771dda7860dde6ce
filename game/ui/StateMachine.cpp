#include "game/ui/StateMachine.h"

#include "engine/core/Log.h"

#include <cstddef>
#include <cstdlib>
#include <cxxabi.h>
#include <typeinfo>
#include <utility>

namespace game {

namespace {

/// "game::WindowSettings" -> "WindowSettings"; a "::" inside template arguments is not a separator.
std::string PlainName(const std::string& qualified) {
    std::size_t start = 0;
    int depth = 0;
    for (std::size_t i = 0; i + 1 < qualified.size(); ++i) {
        const char c = qualified[i];
        if (c == '<' || c == '(') ++depth;
        if (c == '>' || c == ')') --depth;
        if (depth == 0 && c == ':' && qualified[i + 1] == ':') start = i + 2;
    }
    return qualified.substr(start);
}

}  // namespace

std::string StateMachine::TypeName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string qualified = (status == 0 && demangled) ? demangled : mangled;
    std::free(demangled);
    return PlainName(qualified);
}

void StateMachine::Update() {
    // A local owner keeps the state alive even if its callback refills the slot or the table.
    if (std::shared_ptr<State> state = currentState) state->Update();
}

void StateMachine::SetState(int index) {
    if (index < 0 || index >= static_cast<int>(states.size())) return;
    if (std::shared_ptr<State> leaving = currentState) leaving->Close();
    currentStateIndex = index;
    // A close callback may have replaced the table by a smaller one; the slot then counts as empty.
    const auto slot = static_cast<std::size_t>(index);
    currentState = slot < states.size() ? states[slot] : nullptr;
    // Nested transitions requested from the init callback complete inside it; nothing follows it here.
    if (std::shared_ptr<State> entering = currentState) {
        entering->Init();
    } else {
        engine::Log::Warning("[" + TypeName() + "] New state is null");
    }
}

void StateMachine::CreateStates(int statesCount) {
    states.assign(static_cast<std::size_t>(statesCount < 0 ? 0 : statesCount), nullptr);
}

void StateMachine::InitializeState(int stateIndex, State::StateHandler init, State::StateHandler update,
                                   State::StateHandler close) {
    if (stateIndex < 0 || stateIndex >= static_cast<int>(states.size())) {
        engine::Log::Error("[" + TypeName() + "] InitializeState index of state " +
                           std::to_string(stateIndex) + " is out of range!");
        return;
    }
    states[static_cast<std::size_t>(stateIndex)] =
        std::make_shared<State>(std::move(init), std::move(update), std::move(close));
}

}  // namespace game
