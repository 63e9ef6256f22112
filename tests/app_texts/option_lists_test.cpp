// The numbered option lists and FillComboItems.
#include "OptionLists.h"
#include "Zav_00.h"
#include "qstring_print.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Tests FillComboItems and the numbered option lists behind it: the item count and end items of
// each list in both languages, selected middle items, numbers that name no list, and the state a
// box is left in after being refilled. LanguageGuard sets Settings.DutchLanguage for one scope and
// restores the previous value on destruction, so each case sees exactly one language. kListCases
// must name every list in the same order that OptionLists() holds them.
class LanguageGuard {
public:
    explicit LanguageGuard(bool dutch) : saved_(Settings.DutchLanguage) {
        Settings.DutchLanguage = dutch;
    }
    ~LanguageGuard() { Settings.DutchLanguage = saved_; }

private:
    bool saved_;
};

struct ListCase {
    int number;
    int count;
    const char* firstEnglish;
    const char* lastEnglish;
    const char* firstDutch;
    const char* lastDutch;
};

// Numbers 14, 17 and 18 have no list; they appear among the numbers expected to empty the box.
const ListCase kListCases[] = {
    {1, 3, "small", "large", "klein", "groot"},
    {2, 4, "none", "strong", "geen", "sterk"},
    {3, 4, "center large town", "countryside", "centrum grote stad", "platteland"},
    {4, 2, "inside", "outside", "binnen", "buiten"},
    {5, 5, "free", "n.a.", "gratis", "n.v.t."},
    {6, 4, "bad", "n.a.", "slecht", "n.v.t."},
    {7, 3, "bad", "good", "slecht", "goed"},
    {8, 4, "no", "???", "nee", "???"},
    {9, 5, "bad", "good", "slecht", "goed"},
    {10, 6, "bad", "unknown", "slecht", "onbekend"},
    {11, 7, "bad", "n.a.", "slecht", "n.v.t."},
    {12, 4, "none", "much", "geen", "veel"},
    {13, 5, "minimal", "n.a.", "minimaal", "n.v.t."},
    {15, 2, "no", "yes", "nee", "ja"},
    {16, 3, "little", "a lot", "weinig", "veel"},
    {19, 2, "a little", "a lot", "een beetje", "veel"},
    {20, 3, "too little", "too much", "te weinig", "te veel"},
};

TEST(OptionLists, CountAndEndsInBothLanguages) {
    for (const ListCase& c : kListCases) {
        SCOPED_TRACE(c.number);
        for (const bool dutch : {false, true}) {
            LanguageGuard language(dutch);
            QComboBox box;
            FillComboItems(&box, c.number);
            ASSERT_EQ(box.count(), c.count);
            EXPECT_EQ(box.itemText(0), QString::fromUtf8(dutch ? c.firstDutch : c.firstEnglish));
            EXPECT_EQ(box.itemText(c.count - 1),
                      QString::fromUtf8(dutch ? c.lastDutch : c.lastEnglish));
        }
    }
}

TEST(OptionLists, EveryListIsCheckedAbove) {
    // Checking the size and each number in order makes a list added to OptionLists without a
    // matching case here fail.
    ASSERT_EQ(zav::texts::OptionLists().size(), std::size(kListCases));
    for (std::size_t i = 0; i < std::size(kListCases); ++i) {
        EXPECT_EQ(zav::texts::OptionLists()[i].number, kListCases[i].number);
    }
}

// Items in the middle that the ends do not show.
TEST(OptionLists, PositionsThatCarryMeaning) {
    struct Case {
        int list;
        int position;
        const char* english;
        const char* dutch;
    };
    const Case cases[] = {
        {13, 3, "much", "goed"},
        {11, 5, "unknown", "onbekend"},
        {11, 1, "not that good", "niet zo goed"},
        {10, 4, "good", "goed"},
        {8, 1, "possibly", "mogelijk"},
        {5, 3, "expensive", "duur"},
        {6, 2, "good", "goed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        {
            LanguageGuard language(false);
            // value() returns an empty QString when the position is out of range, so a list that
            // is too short fails the comparison instead of crashing.
            EXPECT_EQ(zav::texts::OptionListItems(c.list).value(c.position),
                      QString::fromUtf8(c.english));
        }
        LanguageGuard language(true);
        EXPECT_EQ(zav::texts::OptionListItems(c.list).value(c.position),
                  QString::fromUtf8(c.dutch));
    }
}

TEST(OptionLists, NumberThatNamesNoListLeavesTheBoxEmpty) {
    // The numbers come from the gaps in the list numbering and from outside it; the old items and
    // the selection must both be cleared.
    for (const int number : {0, 14, 17, 18, 21, -1, 100}) {
        SCOPED_TRACE(number);
        QComboBox box;
        box.addItems({"old", "items"});
        box.setCurrentIndex(1);
        FillComboItems(&box, number);
        EXPECT_EQ(box.count(), 0);
        EXPECT_EQ(box.currentIndex(), -1);
        EXPECT_TRUE(box.currentText().isEmpty());
    }
}

TEST(OptionLists, FillingLeavesNothingChosenAndNoText) {
    LanguageGuard language(false);
    QComboBox list;
    // "moderate" at index 3 is chosen in English first, so the Dutch refill has to drop an
    // existing selection.
    MakeListInput(&list);
    FillComboItems(&list, 9);
    list.setCurrentIndex(3);
    ASSERT_EQ(list.currentText(), QStringLiteral("moderate"));

    Settings.DutchLanguage = true;
    FillComboItems(&list, 9);
    EXPECT_EQ(list.count(), 5);
    EXPECT_EQ(list.currentIndex(), -1);
    EXPECT_TRUE(list.currentText().isEmpty());
    EXPECT_FALSE(list.isEditable());
}

TEST(OptionLists, EditableBoxShowsNoTextAfterFilling) {
    LanguageGuard language(false);
    QComboBox box;
    MakeEventTypeInput(&box);
    FillComboItems(&box, 2);
    box.setCurrentIndex(2);
    // Typed text in the edit field must be cleared by refilling as well, not just the selected
    // index.
    box.setEditText(QStringLiteral("typed"));
    FillComboItems(&box, 2);
    EXPECT_EQ(box.currentIndex(), -1);
    EXPECT_TRUE(box.currentText().isEmpty());
    EXPECT_TRUE(box.lineEdit()->text().isEmpty());
}

// No LanguageGuard is needed because only typed text is involved; the box is shown and focused
// before the keys are sent.
TEST(OptionLists, TypingIntoTheEventTypeBoxAddsNoItem) {
    QComboBox box;
    box.setObjectName(QStringLiteral("ComboTS1102"));
    MakeEventTypeInput(&box);
    box.addItems({"concert", "football match"});
    box.setCurrentIndex(-1);
    box.show();
    box.setFocus();
    QTest::keyClicks(&box, QStringLiteral("street party"));
    QTest::keyClick(&box, Qt::Key_Return);
    EXPECT_TRUE(box.isEditable());
    // Return with the NoInsert policy keeps the two items while the typed text stays as the
    // current text.
    EXPECT_EQ(box.count(), 2);
    EXPECT_EQ(box.currentText(), QStringLiteral("street party"));
}

} // namespace
