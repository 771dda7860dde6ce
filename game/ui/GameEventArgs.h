#pragma once

#include <any>
#include <optional>
#include <string>
#include <utility>

namespace game {

/// The argument record of window events and of two economy notifications. Built from the event name
/// and any combination of the five argument fields, each named by its wrapper:
/// `GameEventArgs("TypeFish", IntParam(12), ObjectParam(UpgradeItems::Coil))`. A field not given keeps
/// its default: an empty text, an absent number, false, an empty object.
class GameEventArgs {
public:
    struct Str {
        std::string value;
    };
    struct Int {
        int value;
    };
    struct Float {
        float value;
    };
    struct Bool {
        bool value;
    };
    struct Object {
        std::any value;
    };

    template <typename... Fields>
    explicit GameEventArgs(std::string eventType, Fields... fields) : type(std::move(eventType)) {
        (Set(std::move(fields)), ...);
    }

    std::string type;
    std::string str;
    std::optional<int> intParam;
    std::optional<float> floatParam;
    bool boolParam = false;
    std::any objectParam;

    /// The object argument as a T, or null when it holds something else.
    template <typename T>
    const T* ObjectAs() const {
        return std::any_cast<T>(&objectParam);
    }

private:
    void Set(Str field) { str = std::move(field.value); }
    void Set(Int field) { intParam = field.value; }
    void Set(Float field) { floatParam = field.value; }
    void Set(Bool field) { boolParam = field.value; }
    void Set(Object field) { objectParam = std::move(field.value); }
};

inline GameEventArgs::Str StrParam(std::string value) {
    return {std::move(value)};
}
inline GameEventArgs::Int IntParam(int value) {
    return {value};
}
inline GameEventArgs::Float FloatParam(float value) {
    return {value};
}
inline GameEventArgs::Bool BoolParam(bool value) {
    return {value};
}
template <typename T>
GameEventArgs::Object ObjectParam(T value) {
    return {std::any(std::move(value))};
}

}  // namespace game
