#pragma once

#include <string>
#include <string_view>

namespace game {

/// One state of a `StateMachine`: up to three callbacks, run when the state is entered, once per frame
/// while it is current, and when it is left. A plain object owned by the machine's table; any callback
/// may be empty, and then the matching operation does nothing.
class State {
public:
    /// A parameterless callback bound to a receiver and one of its methods, carrying the method's name
    /// for diagnostics. A default-constructed handler is empty.
    class StateHandler {
    public:
        StateHandler() = default;

        /// `StateHandler::Bind<&MyWindow::OnInit>(*this, "OnInit")`; the receiver must outlive the handler.
        template <auto Method, typename Receiver>
        static StateHandler Bind(Receiver& receiver, std::string_view methodName) {
            StateHandler handler;
            handler.m_receiver = &receiver;
            handler.m_method = &Thunk<Method, Receiver>;
            handler.m_name = methodName;
            return handler;
        }

        explicit operator bool() const { return m_method != nullptr; }
        void operator()() const {
            if (m_method) m_method(m_receiver);
        }
        /// The bound method's name; empty for an empty handler.
        const std::string& MethodName() const { return m_name; }

    private:
        using Call = void (*)(void*);

        template <auto Method, typename Receiver>
        static void Thunk(void* receiver) {
            (static_cast<Receiver*>(receiver)->*Method)();
        }

        void* m_receiver = nullptr;
        Call m_method = nullptr;
        std::string m_name;
    };

    State() = default;
    State(StateHandler init, StateHandler update, StateHandler close);
    virtual ~State() = default;

    StateHandler InitCallback;
    StateHandler UpdateCallback;
    StateHandler CloseCallback;

    virtual void Init();
    virtual void Update();
    virtual void Close();

    /// "[State]: Init<name>, Close<name>, Update<name>", "null" standing for an empty callback.
    std::string ToString() const;
};

}  // namespace game
