// The estimation library Zav4 and its one export.
#pragma once

#include "zav_types.h"

// Compares the event with the knowledge base of past events and writes the
// comparable-events ("&##2") and estimated-probabilities ("&##3") sections
// into the temporary report file. The record is passed by pointer and
// owned by the caller; the library takes its own copy of all of it and never
// changes it. Errors are reported through the library's messages and coded
// error reports; no exception leaves the call.
extern "C" __attribute__((visibility("default"))) void Zav__Est(const TEventParameters* Params);
