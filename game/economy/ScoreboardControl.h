#pragma once

#include "engine/core/Component.h"
#include "game/ui/EventHandler.h"
#include "game/ui/EventList.h"

#include <string>

namespace engine {
class Text;
}

namespace game {

class GameDataScript;

/// The player's money balance while the game runs: adds and subtracts amounts, shows the balance in
/// the money text, copies it into the game state record and notifies `CoinsUpdateAction` after each
/// refresh. The balance is loaded when the component is created; `FormatNumbers` is the game's one
/// short-number notation (1500 is "1.5K").
class ScoreboardControl : public engine::Component {
public:
    /// Handler shape of `CoinsUpdateAction`: (sender, GameEventArgs), nothing returned.
    using CoinsUpdate = EventHandler;

    /// Set when the component is awoken, cleared when it is destroyed or freed.
    static inline ScoreboardControl* Instance = nullptr;

    /// The balance in coins, never negative; read and written directly by the upgrades and the
    /// offline-earnings window.
    double ScoreTotalMoney = 0.0;
    engine::Text* MoneyText = nullptr;
    /// Raised after each refresh with a "coinsUpdate" record whose `objectParam` is the balance (double).
    EventList CoinsUpdateAction;
    /// The decimal separator of `FormatNumbers`; taken from the device's first language when created.
    char DecimalSeparator = '.';

    ScoreboardControl() = default;
    ScoreboardControl(const ScoreboardControl&) = delete;
    ScoreboardControl& operator=(const ScoreboardControl&) = delete;
    ~ScoreboardControl() override;

    void Awake() override;
    void OnDestroy() override;

    /// '+' adds `cost`; '-' subtracts it unless it exceeds the balance (then nothing happens); any
    /// other operation does nothing. A change ends with `RefreshUI`.
    void ReduceOrIncreaseMoney(double cost, char operation);
    /// Shows "$" and the short balance, writes the balance into the record and notifies subscribers.
    void RefreshUI();

    /// `value` in the short notation with this component's decimal separator.
    std::string FormatNumbers(double value) const;
    /// An amount as every money text shows it: "$" and the short notation, with the balance's decimal
    /// separator (a point while there is no balance component).
    static std::string Money(double value);
    /// `value` divided by 1000 while it is at least 1000, rounded to at most two decimals (halves to
    /// even), trailing zeros dropped, followed by K, M, B, T, Qd, Qn, Sx, Sp or Oc for one to nine
    /// divisions and by nothing from ten on. Non-finite values give "NaN", "Infinity", "-Infinity".
    static std::string FormatNumbers(double value, char decimalSeparator);

private:
    GameDataScript* m_gameData = nullptr;
};

}  // namespace game
