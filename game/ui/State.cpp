/*
 * Forwards entering, ticking and leaving a state to its stored callbacks. No emptiness check is
 * needed, since calling an empty handler does nothing. With only an init bound to OnInit, the text
 * is "[State]: InitOnInit, Closenull, Updatenull".
 */
#include "game/ui/State.h"

#include <utility>

namespace game {

namespace {

std::string NameOrNull(const State::StateHandler& handler) {
    return handler ? handler.MethodName() : std::string("null");
}

}  // namespace

State::State(StateHandler init, StateHandler update, StateHandler close)
    : InitCallback(std::move(init)), UpdateCallback(std::move(update)), CloseCallback(std::move(close)) {}

void State::Init() {
    InitCallback();
}

void State::Update() {
    UpdateCallback();
}

void State::Close() {
    CloseCallback();
}

std::string State::ToString() const {
    return "[State]: Init" + NameOrNull(InitCallback) + ", Close" + NameOrNull(CloseCallback) + ", Update" +
           NameOrNull(UpdateCallback);
}

}  // namespace game
