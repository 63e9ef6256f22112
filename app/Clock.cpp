/*
 * Serves the current moment through one swappable function pointer that starts at the system
 * clock.
 */
#include "Clock.h"

namespace {

QDateTime systemClock() {
    return QDateTime::currentDateTime();
}

ClockFunction clock_ = &systemClock;

} // namespace

QDateTime CurrentDateTime() {
    return clock_();
}

void SetClock(ClockFunction clock) {
    clock_ = clock != nullptr ? clock : &systemClock;
}
