#include "game/core/CultureNumber.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string_view>

namespace game {
namespace {

// A float's default text switches to exponent notation beyond this many integer digits, unless its
// shortest form has more digits than that.
constexpr int kFloatPlainDigits = 7;
constexpr int kDoubleDigits = 15;
// Numbers below 1E-04 take an exponent in either precision.
constexpr int kLowestPlainPoint = -3;

std::optional<std::string> NotFinite(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    return std::nullopt;
}

// `text` is a number in scientific notation ("-1.2500e+03"); the result holds its sign, its
// significant digits without trailing zeros, and its decimal exponent.
struct Decomposed {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

Decomposed Decompose(std::string_view text) {
    Decomposed number;
    number.negative = text.front() == '-';
    const std::size_t e = text.find('e');
    for (const char c : text.substr(0, e))
        if (c >= '0' && c <= '9') number.digits += c;
    std::string_view exponentText = text.substr(e + 1);
    if (!exponentText.empty() && exponentText.front() == '+') exponentText.remove_prefix(1);
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), number.exponent);
    while (number.digits.size() > 1 && number.digits.back() == '0') number.digits.pop_back();
    return number;
}

std::string Written(const Decomposed& number, int plainDigits, char decimalSeparator) {
    const std::string& digits = number.digits;
    std::string result = number.negative ? "-" : "";
    if (digits == "0") return result + "0";
    // Position of the decimal point counted from the first digit: 1.3 has 1, 0.05 has -1.
    const int point = number.exponent + 1;
    const int count = static_cast<int>(digits.size());
    if (point > plainDigits || point < kLowestPlainPoint) {
        result += digits.substr(0, 1);
        if (count > 1) result += decimalSeparator + digits.substr(1);
        result += number.exponent < 0 ? "E-" : "E+";
        const std::string magnitude = std::to_string(std::abs(number.exponent));
        result += (magnitude.size() < 2 ? "0" : "") + magnitude;
        return result;
    }
    if (point <= 0)
        return result + "0" + decimalSeparator + std::string(static_cast<std::size_t>(-point), '0') + digits;
    if (point >= count) return result + digits + std::string(static_cast<std::size_t>(point - count), '0');
    return result + digits.substr(0, static_cast<std::size_t>(point)) + decimalSeparator +
           digits.substr(static_cast<std::size_t>(point));
}

template <typename Number, typename... Precision>
Decomposed Scientific(Number value, Precision... precision) {
    std::array<char, 64> buffer{};
    const std::to_chars_result written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                                       std::chars_format::scientific, precision...);
    return Decompose(std::string_view(buffer.data(), static_cast<std::size_t>(written.ptr - buffer.data())));
}

}  // namespace

std::string CultureNumber::Float(float value, char decimalSeparator) {
    if (const std::optional<std::string> special = NotFinite(value)) return *special;
    // The shortest digits that read back as the same float.
    const Decomposed number = Scientific(value);
    const int count = static_cast<int>(number.digits.size());
    return Written(number, count > kFloatPlainDigits ? count : kFloatPlainDigits, decimalSeparator);
}

std::string CultureNumber::Double(double value, char decimalSeparator) {
    if (const std::optional<std::string> special = NotFinite(value)) return *special;
    return Written(Scientific(value, kDoubleDigits - 1), kDoubleDigits, decimalSeparator);
}

}  // namespace game
