// Which input of the main window feeds which number of TEventParameters.
// Gathering, showing an opened record and new data all walk this one table;
// new data puts the new-event answer of the field (kNewEventNumbers) into
// each input that it does not set by a rule of its own.
#pragma once

#include <cstdint>
#include <span>

enum class FieldInputKind {
    Edit,  // a one-line numeric edit: its text
    Spin,  // a spin input: its text
    List,  // a list input: the index of the chosen item, -1 for none
    Scale, // a scroll bar: its position 0 to 100
};

struct FieldInput {
    int field;           // number index in TEventParameters (0..62)
    int page;            // input page 11..16
    const char* control; // the input's objectName
    FieldInputKind kind;
    // New data sets the input by a rule of its own (today's date, the
    // scales' middle) rather than by the field's new-event answer.
    bool setByRule = false;
};

// Every number that has an input, in record order. Fields 0
// (EventTypeCode), 4 (EventWeekday) and 32 (ReputationAuxP) have none.
std::span<const FieldInput> FieldInputs();
