/*
 * Checks the money balance and its short notation. Formatting is tested as a static function; the
 * component is tested in a scene, where it loads the balance from the game record when created. An
 * accepted change, or a RefreshUI after a direct write, updates the text, stores the balance in
 * the record and notifies the subscribers. A refused change does none of this.
 */
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/DataManagerScript.h"
#include "game/economy/ScoreboardControl.h"
#include "game/ui/EventHandler.h"
#include "game/ui/GameEventArgs.h"
#include "tests/support/GameFixture.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace {

using game::ScoreboardControl;

struct FormatCase {
    double value;
    char separator;
    const char* expected;
};

TEST(ScoreboardControlFormat, ShortNotationTable) {
    // The value is divided by 1000 until it is below 1000, each division moving one suffix on, and
    // only then rounded to two decimals with trailing zeros dropped: 1234567 becomes 1.234567 and
    // then 1.23M. As rounding comes last, 999999 ends as 1000K and is not carried over to 1M.
    const FormatCase cases[] = {
        {0.0, '.', "0"},
        {999.0, '.', "999"},
        {1000.0, '.', "1K"},
        {1500.0, '.', "1.5K"},
        {1234567.0, '.', "1.23M"},
        {999999.0, '.', "1000K"},  // rounded after the suffix was chosen
        {999994.0, '.', "999.99K"},
        {1e6, '.', "1M"},
        {1e9, '.', "1B"},
        {2.5e12, '.', "2.5T"},
        {1e15, '.', "1Qd"},
        {1e18, '.', "1Qn"},
        {1e21, '.', "1Sx"},
        {1e24, '.', "1Sp"},
        {1e27, '.', "1Oc"},
        {999.0e27, '.', "999Oc"},
        {1e30, '.', "1"},  // ten divisions: no suffix left, the value is still divided
        {12.346, '.', "12.35"},
        {1125.0, '.', "1.12K"},  // halves to even
        {1135.0, '.', "1.14K"},
        {0.004, '.', "0"},
        {10.1, '.', "10.1"},
        {100.0, '.', "100"},
        {-5.5, '.', "-5.5"},
        {-5000.0, '.', "-5000"},  // below 1000, so no division
        {-0.001, '.', "0"},
        {1500.0, ',', "1,5K"},
        {1234567.0, ',', "1,23M"},
        {12.34, ',', "12,34"},
        {1000.0, ',', "1K"},
    };
    for (const FormatCase& c : cases) {
        EXPECT_EQ(ScoreboardControl::FormatNumbers(c.value, c.separator), c.expected)
            << "value " << c.value << " separator " << c.separator;
    }
}

// Infinity divided by 1000 is still infinity, so a loop that waits for a value below 1000 would
// never end.
TEST(ScoreboardControlFormat, NonFiniteValuesDoNotHang) {
    EXPECT_EQ(ScoreboardControl::FormatNumbers(std::numeric_limits<double>::infinity(), '.'), "Infinity");
    EXPECT_EQ(ScoreboardControl::FormatNumbers(-std::numeric_limits<double>::infinity(), '.'), "-Infinity");
    EXPECT_EQ(ScoreboardControl::FormatNumbers(std::numeric_limits<double>::quiet_NaN(), '.'), "NaN");
    // Negative values are never divided, so the lowest double is written out in full: 309 digits
    // and the minus sign.
    EXPECT_EQ(ScoreboardControl::FormatNumbers(-std::numeric_limits<double>::max(), '.').size(), 310u);
}

/// Records every coins notification it receives.
class CoinsListener : public engine::Component {
public:
    void OnCoins(game::EventHandler::Sender sender, const game::GameEventArgs& e) {
        senders.push_back(sender);
        types.push_back(e.type);
        const double* balance = e.ObjectAs<double>();
        // No balance used in these tests is negative, so -1 stands out when an event carries no
        // double.
        balances.push_back(balance ? *balance : -1.0);
    }
    std::vector<game::EventHandler::Sender> senders;
    std::vector<std::string> types;
    std::vector<double> balances;
};

class ScoreboardControlTest : public ::testing::Test {
protected:
    ScoreboardControlTest() {
        engine::Scene& scene = t.app.GetScene();
        scene.Begin();  // components are then awoken as they are added
        // Must be set before the board is added: the scene has begun, so the board awakes within
        // Add and reads its balance there.
        game::DataManagerScript::Instance()->GameData.money = 40.0;
        engine::GameObject& object = scene.Create("Scoreboard");
        money = &scene.Create("MoneyText").Add<engine::Text>();
        board = &object.Add<ScoreboardControl>();
        board->MoneyText = money;
        listener = &scene.Create("Listener").Add<CoinsListener>();
        board->CoinsUpdateAction.Add(game::EventHandler::Bind<&CoinsListener::OnCoins>(*listener));
    }

    // Reads the stored balance, which is kept apart from the board's own ScoreTotalMoney so that
    // tests can see whether a change was written.
    double Record() const { return game::DataManagerScript::Instance()->GameData.money; }

    tests::GameFixture t;
    engine::Text* money = nullptr;
    ScoreboardControl* board = nullptr;
    CoinsListener* listener = nullptr;
};

TEST_F(ScoreboardControlTest, LoadsTheBalanceAndSetsTheInstanceWhenCreated) {
    EXPECT_EQ(ScoreboardControl::Instance, board);
    EXPECT_DOUBLE_EQ(board->ScoreTotalMoney, 40.0);
    EXPECT_EQ(board->DecimalSeparator, '.');
    EXPECT_TRUE(money->text.empty());  // the first display is the upgrades' call
    EXPECT_TRUE(listener->balances.empty());
}

TEST_F(ScoreboardControlTest, ChangesRefreshStoreAndNotifyOnce) {
    // The loaded 40 plus 1460 gives 1500, and the same number must reach the text, the record and
    // the listener.
    board->ReduceOrIncreaseMoney(1460.0, '+');
    EXPECT_DOUBLE_EQ(board->ScoreTotalMoney, 1500.0);
    EXPECT_EQ(money->text, "$1.5K");
    EXPECT_DOUBLE_EQ(Record(), 1500.0);
    // A single notification per change, although one change does three things.
    ASSERT_EQ(listener->balances.size(), 1u);
    EXPECT_EQ(listener->senders[0], board);
    EXPECT_EQ(listener->types[0], "coinsUpdate");
    EXPECT_DOUBLE_EQ(listener->balances[0], 1500.0);

    board->ReduceOrIncreaseMoney(1500.0, '-');  // the whole balance may be spent
    EXPECT_DOUBLE_EQ(board->ScoreTotalMoney, 0.0);
    EXPECT_EQ(money->text, "$0");
    EXPECT_DOUBLE_EQ(Record(), 0.0);
    ASSERT_EQ(listener->balances.size(), 2u);
    EXPECT_DOUBLE_EQ(listener->balances[1], 0.0);
}

TEST_F(ScoreboardControlTest, RefusedOrUnknownOperationsChangeNothing) {
    money->text = "$40";
    game::DataManagerScript::Instance()->GameData.money = 7.0;  // shows that the record is not written
    // The balance is 40, so 40.000001 is the closest refused cost, just above the whole balance
    // that may be spent. Operations other than plus and minus are ignored.
    const std::pair<double, char> refused[] = {{50.0, '-'}, {40.000001, '-'}, {5.0, '*'}, {5.0, '\0'}};
    for (const auto& [cost, operation] : refused) {
        board->ReduceOrIncreaseMoney(cost, operation);
        EXPECT_DOUBLE_EQ(board->ScoreTotalMoney, 40.0) << cost << " " << operation;
    }
    EXPECT_EQ(money->text, "$40");
    // A stray write would have replaced the 7 with the balance of 40.
    EXPECT_DOUBLE_EQ(Record(), 7.0);
    EXPECT_TRUE(listener->balances.empty());
}

TEST_F(ScoreboardControlTest, RefreshAfterADirectWriteNotifiesEverySubscriber) {
    // The offline-earnings window adds to the balance itself and then refreshes.
    auto& second = t.app.GetScene().Create("Second").Add<CoinsListener>();
    // Kept in a variable because the same handler is passed to Remove later to end the
    // subscription.
    const auto handler = game::EventHandler::Bind<&CoinsListener::OnCoins>(second);
    board->CoinsUpdateAction.Add(handler);
    // Writing the field alone shows, stores and notifies nothing; the RefreshUI that follows does
    // all three.
    board->ScoreTotalMoney = 2.5e12;
    board->RefreshUI();
    EXPECT_EQ(money->text, "$2.5T");
    EXPECT_DOUBLE_EQ(Record(), 2.5e12);
    ASSERT_EQ(listener->balances.size(), 1u);
    ASSERT_EQ(second.balances.size(), 1u);
    EXPECT_DOUBLE_EQ(second.balances[0], 2.5e12);

    board->CoinsUpdateAction.Remove(handler);
    // Only the remaining listener hears of this change, so its count goes to 2 while the removed
    // one stays at 1.
    board->ReduceOrIncreaseMoney(1.0, '+');
    EXPECT_EQ(listener->balances.size(), 2u);
    EXPECT_EQ(second.balances.size(), 1u);
}

TEST(ScoreboardControlCulture, CommaLanguageFormatsTheMoneyText) {
    tests::GameFixture t;
    // The first language decides: pt-BR writes decimals with a comma, and en-US in second place
    // does not bring the point back. It is set before the board exists, as the board has its
    // separator from creation on.
    t.platform.SetPreferredLanguages({"pt-BR", "en-US"});
    engine::Scene& scene = t.app.GetScene();
    scene.Begin();
    auto& money = scene.Create("MoneyText").Add<engine::Text>();
    auto& board = scene.Create("Scoreboard").Add<ScoreboardControl>();
    board.MoneyText = &money;
    board.ScoreTotalMoney = 1234567.0;
    board.RefreshUI();
    EXPECT_EQ(money.text, "$1,23M");
    // This overload takes no separator and uses the board's own.
    EXPECT_EQ(board.FormatNumbers(12.5), "12,5");
}

// Instance is a static pointer to a component owned by the scene, so it must be cleared with the
// scene or it would dangle into the next test.
TEST(ScoreboardControlLifetime, InstanceEndsWithTheScene) {
    {
        // The inner block destroys the fixture, and the scene with it, before the last check.
        tests::GameFixture t;
        t.app.GetScene().Begin();
        auto& board = t.app.GetScene().Create("Scoreboard").Add<ScoreboardControl>();
        ASSERT_EQ(ScoreboardControl::Instance, &board);
    }
    EXPECT_EQ(ScoreboardControl::Instance, nullptr);
}

}  // namespace
