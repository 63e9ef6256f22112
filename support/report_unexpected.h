// What an export of a library does with an exception that would otherwise
// leave it: no exception may cross into the program that called it.
#pragma once

#include "Zav_00.h"

#include <QString>

#include <cerrno>
#include <new>

// Called inside a catch block: reports the exception being handled as a
// coded error, ENOMEM for a lack of memory and EIO for anything else, and
// lets nothing out.
inline void ReportUnexpected() noexcept {
    int code = EIO;
    try {
        throw;
    } catch (const std::bad_alloc&) {
        code = ENOMEM;
    } catch (...) {
    }
    try {
        ReportError(code, QString());
    } catch (...) {
    }
}
