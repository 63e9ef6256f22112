// The one export of the computation library Zav3.
#pragma once

#include "zav_types.h"

// One risk computation: turns the event's answers and the weights file
// "Zav.wgh" into the three probability ranges per incident kind (doubles
// 0..5 of each group of *Results; doubles 6 and 7 come back as passed) and,
// when WriteMotivation is set, writes the motivation of the predictions to
// the temporary report file. Language and working directory are read from
// the settings store at the start of every call.
//
// The caller owns all three records and must pass valid pointers; the
// library copies *Params and *ProblemsWord at entry, works on its own copy of
// *Results and writes it back only at the end of a successful call. Errors
// are reported through the library's coded error reports; no exception
// leaves the call. A missing weights file is fatal and ends the process.
extern "C" __attribute__((visibility("default"))) void Zav__Comp(const TEventParameters* Params,
                                                                 TPredictionResults* Results,
                                                                 const TProblemsWord* ProblemsWord,
                                                                 bool WriteMotivation);
