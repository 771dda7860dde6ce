/*
 * Checks how floats and doubles are turned into text with a given decimal separator: where plain
 * digits give way to an exponent, how many digits are kept, and how infinity and NaN are spelled.
 */
#include "game/core/CultureNumber.h"

#include <gtest/gtest.h>

#include <limits>

namespace game {
namespace {

TEST(CultureNumberTest, FloatsAsTheDeviceCultureWritesThem) {
    struct Case {
        float value;
        char separator;
        const char* expected;
    };
    // Size alone does not choose the form: 16777216 needs all eight digits and stays plain, while
    // the smaller 10000000 has one significant digit and becomes 1E+07. At the low end 0.0001 is
    // still plain and 0.00001 is 1E-05.
    const Case cases[] = {
        {1.3f, '.', "1.3"},
        {2.2f, '.', "2.2"},
        {1.69f, '.', "1.69"},
        {2.5f, ',', "2,5"},
        {100.0f, '.', "100"},
        {0.0f, '.', "0"},
        {-1.5f, '.', "-1.5"},
        {0.0001f, '.', "0.0001"},
        {0.00001f, '.', "1E-05"},
        {1234567.0f, '.', "1234567"},
        {16777216.0f, '.', "16777216"},  // eight digits are kept plain
        {10000000.0f, '.', "1E+07"},
        {1.5e8f, ',', "1,5E+08"},
        {std::numeric_limits<float>::max(), '.', "3.4028235E+38"},
        {std::numeric_limits<float>::infinity(), '.', "Infinity"},
        {std::numeric_limits<float>::quiet_NaN(), '.', "NaN"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CultureNumber::Float(c.value, c.separator), c.expected) << c.expected;
}

TEST(CultureNumberTest, DoublesWithFifteenSignificantDigits) {
    struct Case {
        double value;
        char separator;
        const char* expected;
    };
    // A value with more than fifteen digits is rounded: 1234567890123456 has sixteen, so its last
    // two, 56, round to 6 and the exponent form follows. 1e15 takes the exponent too, while
    // 123456789012345, just below it in length, stays plain.
    const Case cases[] = {
        {3600.0, '.', "3600"},
        {0.0, '.', "0"},
        {12.5, ',', "12,5"},
        {-0.25, '.', "-0.25"},
        // A product taken in single precision and widened keeps its float digits.
        {static_cast<double>(0.123f * 7200.0f), '.', "885.600036621094"},
        {0.1, '.', "0.1"},
        {1.0 / 3.0, ',', "0,333333333333333"},
        {123456789012345.0, '.', "123456789012345"},
        {1234567890123456.0, '.', "1.23456789012346E+15"},
        {1e15, '.', "1E+15"},
        {0.0001, '.', "0.0001"},
        {0.00001, '.', "1E-05"},
        {std::numeric_limits<double>::infinity(), '.', "Infinity"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CultureNumber::Double(c.value, c.separator), c.expected) << c.expected;
}

}  // namespace
}  // namespace game
