// The spin input: its text is the truth, the arrows step within the
// control's own bounds.
#include "SpinEdit.h"
#include "qstring_print.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

// Out-of-range, empty and non-numeric texts all come back unchanged after interpretText.
TEST(SpinEdit, KeepsTheTextAsSet) {
    TSpinEdit spin;
    spin.setRange(1, 12);
    for (const char* text : {"06", "", "99", "-3", "x"}) {
        spin.setText(QString::fromLatin1(text));
        spin.interpretText();
        EXPECT_EQ(spin.text(), QString::fromLatin1(text));
    }
}

struct StepCase {
    int min;
    int max;
    const char* text;
    int steps;
    const char* expected;
};

class SpinEditStep : public testing::TestWithParam<StepCase> {};

TEST_P(SpinEditStep, StepsFromTheShownValueWithinTheBounds) {
    const StepCase& c = GetParam();
    TSpinEdit spin;
    spin.setRange(c.min, c.max);
    spin.setText(QString::fromLatin1(c.text));
    spin.stepBy(c.steps);
    EXPECT_EQ(spin.text(), QString::fromLatin1(c.expected));
}

// "06" + 1 drops the leading zero; "99" is clamped to the maximum 12; empty and "abc" step from
// the minimum; "-20" − 1 stays at the minimum.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpinEditStep,
    testing::Values(StepCase{1, 31, "06", 1, "7"}, StepCase{1, 12, "12", 1, "12"},
                    StepCase{1, 12, "99", 1, "12"},
                    StepCase{1, 12, "", 1, "2"}, // unreadable: from the minimum
                    StepCase{2000, 2050, "abc", 1, "2001"}, StepCase{-20, 40, "-20", -1, "-20"},
                    StepCase{-20, 40, "10", -3, "7"}));

TEST(SpinEdit, TypingTakesDigitsAndSignsOnly) {
    TSpinEdit spin;
    spin.setRange(-20, 40);
    spin.setText(QString());
    // 'a' and 'x' are rejected, so the keys "a-1x5" leave "-15".
    QTest::keyClicks(&spin, QStringLiteral("a-1x5"));
    EXPECT_EQ(spin.text(), QStringLiteral("-15"));
}
