// The program's clock: today's date for new data and the date and time in
// the heading of the report. One seam, so tests can fix the moment.
#pragma once

#include <QDateTime>

// The current local date and time, from the clock in force.
QDateTime CurrentDateTime();

// ---- Seam ----
// A function that gives the current moment; null restores the system clock.
using ClockFunction = QDateTime (*)();
void SetClock(ClockFunction clock);
