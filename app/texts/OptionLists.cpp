/*
 * Holds the numbered answer option lists, each item in Dutch and English, and turns a list number
 * into combo-box items in the current language or in both. A list may name a base list whose items
 * come before its own, so lists 10 and 11 extend list 9 without repeating it. FillComboItems uses
 * OptionListItems to refill a box and then leaves it with no answer chosen.
 */
#include "OptionLists.h"

#include "Zav_00.h"

#include <QComboBox>

#include <array>

namespace zav::texts {
namespace {

constexpr std::array<OptionItem, 3> kList1{{
    {"klein", "small"},
    {"matig", "moderate"},
    {"groot", "large"},
}};
constexpr std::array<OptionItem, 4> kList2{{
    {"geen", "none"},
    {"zwak", "slight"},
    {"matig", "moderate"},
    {"sterk", "strong"},
}};
constexpr std::array<OptionItem, 4> kList3{{
    {"centrum grote stad", "center large town"},
    {"rand grote stad", "border large town"},
    {"kleine stad", "small town"},
    {"platteland", "countryside"},
}};
constexpr std::array<OptionItem, 2> kList4{{
    {"binnen", "inside"},
    {"buiten", "outside"},
}};
constexpr std::array<OptionItem, 5> kList5{{
    {"gratis", "free"},
    {"goedkoop", "cheap"},
    {"gemiddeld", "average"},
    {"duur", "expensive"},
    {"n.v.t.", "n.a."},
}};
constexpr std::array<OptionItem, 4> kList6{{
    {"slecht", "bad"},
    {"matig", "moderate"},
    {"goed", "good"},
    {"n.v.t.", "n.a."},
}};
constexpr std::array<OptionItem, 3> kList7{{
    {"slecht", "bad"},
    {"matig", "moderate"},
    {"goed", "good"},
}};
constexpr std::array<OptionItem, 4> kList8{{
    {"nee", "no"},
    {"mogelijk", "possibly"},
    {"ja", "yes"},
    {"???", "???"},
}};
constexpr std::array<OptionItem, 5> kList9{{
    {"slecht", "bad"},
    {"niet zo goed", "not that good"},
    {"neutraal", "neutral"},
    {"matig", "moderate"},
    {"goed", "good"},
}};
// Alone this list holds one item; through base list 9 it yields six: the five of list 9, then
// "unknown".
constexpr std::array<OptionItem, 1> kList10{{
    {"onbekend", "unknown"},
}};
// Through list 10 and then list 9 this yields seven items, ending with "unknown" and "n.a.".
constexpr std::array<OptionItem, 1> kList11{{
    {"n.v.t.", "n.a."},
}};
constexpr std::array<OptionItem, 4> kList12{{
    {"geen", "none"},
    {"weinig", "little"},
    {"matig", "moderate"},
    {"veel", "much"},
}};
constexpr std::array<OptionItem, 5> kList13{{
    {"minimaal", "minimal"},
    {"gering", "little"},
    {"voldoende", "sufficient"},
    {"goed", "much"},
    {"n.v.t.", "n.a."},
}};
constexpr std::array<OptionItem, 2> kList15{{
    {"nee", "no"},
    {"ja", "yes"},
}};
constexpr std::array<OptionItem, 3> kList16{{
    {"weinig", "little"},
    {"ietwat", "somewhat"},
    {"veel", "a lot"},
}};
constexpr std::array<OptionItem, 2> kList19{{
    {"een beetje", "a little"},
    {"veel", "a lot"},
}};
constexpr std::array<OptionItem, 3> kList20{{
    {"te weinig", "too little"},
    {"genoeg", "enough"},
    {"te veel", "too much"},
}};

// List 10 is list 9 and "unknown"; list 11 is list 10 and "n.a.".
const std::array<OptionList, 17> kLists{{
    {1, 0, kList1},
    {2, 0, kList2},
    {3, 0, kList3},
    {4, 0, kList4},
    {5, 0, kList5},
    {6, 0, kList6},
    {7, 0, kList7},
    {8, 0, kList8},
    {9, 0, kList9},
    {10, 9, kList10},
    {11, 10, kList11},
    {12, 0, kList12},
    {13, 0, kList13},
    {15, 0, kList15},
    {16, 0, kList16},
    {19, 0, kList19},
    {20, 0, kList20},
}};

// Linear search over the table; numbers that have no entry, such as 14, 17 or 18, give null.
const OptionList* FindList(int number) {
    for (const OptionList& list : kLists) {
        if (list.number == number) {
            return &list;
        }
    }
    return nullptr;
}

// Appends the list's items (its base list's first), each as `text` gives it.
template <typename Text> void AppendItems(const OptionList& list, QStringList& out, Text text) {
    // The base list is appended first, recursively, so list 11 resolves 11 → 10 → 9; a base number
    // with no entry is skipped and the list gives only its own items.
    if (list.baseList != 0) {
        if (const OptionList* base = FindList(list.baseList)) {
            AppendItems(*base, out, text);
        }
    }
    for (const OptionItem& item : list.items) {
        out.append(text(item));
    }
}

} // namespace

std::span<const OptionList> OptionLists() {
    return kLists;
}

// An unknown list number gives an empty list.
QStringList OptionListItems(int number) {
    QStringList items;
    if (const OptionList* list = FindList(number)) {
        AppendItems(*list, items,
                    [](const OptionItem& item) { return LangText(item.dutch, item.english); });
    }
    return items;
}

// All Dutch items come first, then all English ones, each run including the base list's items;
// list 4 gives binnen, buiten, inside, outside.
QStringList OptionListItemsInBothLanguages(int number) {
    QStringList items;
    if (const OptionList* list = FindList(number)) {
        AppendItems(*list, items,
                    [](const OptionItem& item) { return QString::fromUtf8(item.dutch); });
        AppendItems(*list, items,
                    [](const OptionItem& item) { return QString::fromUtf8(item.english); });
    }
    return items;
}

} // namespace zav::texts

// A null box is ignored; an unknown list number leaves the box empty.
void FillComboItems(QComboBox* combo, int listNumber) {
    if (combo == nullptr) {
        return;
    }
    combo->clear();
    combo->addItems(zav::texts::OptionListItems(listNumber));
    // A non-editable box chooses its first item when filled; an answer must
    // start with no choice and an empty text.
    combo->setCurrentIndex(-1);
    // Only an editable box has an edit text, which may still hold earlier typing after the clear.
    if (combo->isEditable()) {
        combo->setEditText(QString());
    }
}

void MakeListInput(QComboBox* combo) {
    if (combo != nullptr) {
        combo->setEditable(false);
    }
}

// With NoInsert, text typed into the box is not added to it as a new item.
void MakeEventTypeInput(QComboBox* combo) {
    if (combo != nullptr) {
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
    }
}
