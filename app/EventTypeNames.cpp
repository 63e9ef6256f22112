/*
 * Caches the case-insensitively sorted names decoded from one event-type file's bytes, one list
 * per language. A list is rebuilt only when the bytes change or that language is first asked for.
 */
#include "EventTypeNames.h"

#include "event_type_record.h"

#include <algorithm>

const QStringList& EventTypeNames::sorted(const QByteArray& records, bool dutch) {
    if (records != records_) {
        records_ = records;
        names_[0].reset();
        names_[1].reset();
    }
    std::optional<QStringList>& names = names_[dutch ? 1 : 0];
    if (!names) {
        names.emplace();
        const auto* bytes = reinterpret_cast<const unsigned char*>(records_.constData());
        // The integer division drops a tail shorter than a record: 150 bytes give 2 names.
        const auto count = static_cast<std::size_t>(records_.size()) / kEventTypeRecordSize;
        names->reserve(static_cast<qsizetype>(count));
        for (std::size_t i = 0; i < count; ++i) {
            const TEventTypeRecord r = DecodeEventTypeRecord(bytes + i * kEventTypeRecordSize);
            names->append(dutch ? r.DutchName : r.EnglishName);
        }
        std::stable_sort(names->begin(), names->end(), [](const QString& a, const QString& b) {
            return QString::compare(a, b, Qt::CaseInsensitive) < 0;
        });
    }
    return *names;
}
