// The numbered option lists of the list inputs, in both languages.
//
// An answer to a list question is the position of the chosen item, counted
// from 0, so the order of the items is part of the event record's meaning:
// never reorder them. Lists carry the numbers 1 to 13, 15, 16, 19 and 20;
// any other number names no list.
#pragma once

#include <QString>
#include <QStringList>

#include <span>

class QComboBox;

namespace zav::texts {

// One item: a (Dutch, English) pair of UTF-8 texts.
struct OptionItem {
    const char* dutch;
    const char* english;
};

// One numbered list. Its items are those of `baseList` (0: none), followed by
// its own items, so a list that extends another repeats none of its texts.
struct OptionList {
    int number;
    int baseList;
    std::span<const OptionItem> items;
};

// Every list, in the order of their numbers.
std::span<const OptionList> OptionLists();

// The items of list `number` in the current language (empty for a number
// that names no list).
QStringList OptionListItems(int number);

// The Dutch items of list `number`, then its English items: what a list
// input showing the list may have to hold in either language.
QStringList OptionListItemsInBothLanguages(int number);

} // namespace zav::texts

// Fills a list input with list `listNumber` in the current language: removes
// every item, appends the list's items in order and leaves no item chosen and
// an empty text (currentIndex() == -1, currentText() empty), whatever the box
// showed before. A number that names no list leaves the box empty. The box's
// editability is not changed.
void FillComboItems(QComboBox* combo, int listNumber);

// Makes a combo box a list input: the user picks an item and cannot type.
void MakeListInput(QComboBox* combo);

// Makes the event-type box (ComboTS1102): the user may type a text, and
// typing never adds an item to the list.
void MakeEventTypeInput(QComboBox* combo);
