#pragma once

#include "engine/core/Component.h"
#include "game/ui/State.h"

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace game {

/// A component base that runs a fixed table of states, one of them current. The inheritor creates and
/// fills the table in `InitializeMachine` (call it from `Awake`, not from a constructor, so that
/// `TypeName` already sees the final class), then picks its first state with `SetState`; every frame
/// `Update` ticks the current state. Callbacks run synchronously and may request further transitions.
class StateMachine : public engine::Component {
public:
    /// Runs the current state's update, if there is a current state.
    void Update() override;

    /// The inheriting class's plain name (no namespace), used in log lines. By default taken from the
    /// dynamic type; override it to name the machine otherwise.
    virtual std::string TypeName() const;

protected:
    /// Requests a transition: an index outside the table is ignored; otherwise the current state is
    /// closed and the state in slot `index` becomes current and is entered (an empty slot logs a
    /// warning and leaves no current state). Overrides must call this one.
    virtual void SetState(int index);
    /// Creates the table and fills its slots; the machine never calls it itself.
    virtual void InitializeMachine() = 0;

    /// Replaces the table by `statesCount` empty slots; the current state, if any, stays current.
    void CreateStates(int statesCount);
    /// The same with one slot per value of `Enum`, which declares its count as a last `kCount`
    /// enumerator (e.g. `enum class WindowStates { Initialization, ..., CloseAnimation, kCount }`).
    template <typename Enum>
    requires std::is_enum_v<Enum> && requires { Enum::kCount; }
    void CreateStates() { CreateStates(static_cast<int>(Enum::kCount)); }
    /// Stores a new state with these callbacks (any may be empty) in slot `stateIndex`; an index
    /// outside the table logs an error and stores nothing.
    void InitializeState(int stateIndex, State::StateHandler init, State::StateHandler update,
                         State::StateHandler close);

    /// The state made current by the last transition; null before the first and after a transition to
    /// an empty slot.
    State* CurrentState() const { return currentState.get(); }
    /// 0 before any transition.
    int CurrentStateIndex() const { return currentStateIndex; }

private:
    int currentStateIndex = 0;
    /// Shared with its table slot so that refilling the slot or replacing the table while the state
    /// is current (or while one of its callbacks runs) never destroys it under the caller.
    std::shared_ptr<State> currentState;
    std::vector<std::shared_ptr<State>> states;
};

}  // namespace game
