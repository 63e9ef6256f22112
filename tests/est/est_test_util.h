// Helpers of the estimation tests: events, knowledge-base bytes and the
// date file.
#pragma once

#include "KnowledgeRecord.h"
#include "Zav1Crypt.h"
#include "qstring_print.h"
#include "test_support.h"
#include "zav_types.h"

#include <QString>

#include <string>
#include <vector>

namespace esttest {

using zav::knowledge::TKnowledgeRecord;

// The answers of a new event in the program.
inline TEventParameters newEventParams() {
    return zav::NewEventParameters();
}

// A past event with the answers of a new event: comparable and alike.
inline TKnowledgeRecord pastEvent() {
    return TKnowledgeRecord::newEvent();
}

inline std::string knowledgeBytes(const std::vector<TKnowledgeRecord>& records) {
    return zav::knowledge::encodeRecords(records);
}

// The date file as the data tool writes it.
inline void writeDateFile(const QString& path, const std::string& date) {
    zavtest::writeFile(path, Crypt_Write(date) + "\r\n");
}

} // namespace esttest
