#include "game/economy/ScoreboardControl.h"

#include "engine/ui/Text.h"
#include "game/core/DataManagerScript.h"
#include "game/core/DecimalSeparators.h"
#include "game/core/Rounding.h"
#include "game/ui/GameEventArgs.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string>

namespace game {

namespace {

constexpr std::array<const char*, 10> kSuffixes = {"", "K", "M", "B", "T", "Qd", "Qn", "Sx", "Sp", "Oc"};

}  // namespace

// A scene that ends frees its components without destroying them one by one; the static must not
// outlive this one.
ScoreboardControl::~ScoreboardControl() {
    if (Instance == this) Instance = nullptr;
}

void ScoreboardControl::Awake() {
    Instance = this;
    // Loaded here rather than in Start: the upgrades show the balance from their own Start, which
    // may run before ours.
    if (DataManagerScript* manager = DataManagerScript::Instance()) {
        m_gameData = &manager->GameData;
        ScoreTotalMoney = m_gameData->money;
    }
    DecimalSeparator = DecimalSeparators::ForDevice(GetScene());
}

void ScoreboardControl::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void ScoreboardControl::ReduceOrIncreaseMoney(double cost, char operation) {
    if (operation == '+') {
        ScoreTotalMoney += cost;
    } else if (operation == '-') {
        if (!(cost <= ScoreTotalMoney)) return;
        ScoreTotalMoney -= cost;
    } else {
        return;
    }
    RefreshUI();
}

void ScoreboardControl::RefreshUI() {
    if (MoneyText) MoneyText->text = "$" + FormatNumbers(ScoreTotalMoney);
    if (m_gameData) m_gameData->money = ScoreTotalMoney;
    CoinsUpdateAction.Raise(this, GameEventArgs("coinsUpdate", ObjectParam(ScoreTotalMoney)));
}

std::string ScoreboardControl::FormatNumbers(double value) const {
    return FormatNumbers(value, DecimalSeparator);
}

std::string ScoreboardControl::Money(double value) {
    return "$" + (Instance ? Instance->FormatNumbers(value) : FormatNumbers(value, '.'));
}

std::string ScoreboardControl::FormatNumbers(double value, char decimalSeparator) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";

    std::size_t divisions = 0;
    while (value >= 1000.0) {
        value /= 1000.0;
        ++divisions;
    }
    // The suffix is chosen before rounding, so 999999 reads "1000K".
    // Beyond 1e15 a double has no fraction left, and scaling it could overflow.
    const double rounded = std::fabs(value) < 1e15 ? Rounding::ToPlaces(value, 2) : value;

    // A negative balance never happens, but a negative price may: below 1000 it keeps all its
    // digits, so the buffer holds the largest double in fixed notation.
    std::array<char, 400> buffer{};
    const std::to_chars_result written =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), rounded, std::chars_format::fixed, 2);
    std::string digits(buffer.data(), written.ptr);
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
    if (!digits.empty() && digits.back() == '.') digits.pop_back();
    if (digits == "-0") digits = "0";
    const std::size_t point = digits.find('.');
    if (point != std::string::npos) digits[point] = decimalSeparator;

    return digits + (divisions < kSuffixes.size() ? kSuffixes[divisions] : "");
}

}  // namespace game
