// The names of the event-type list, kept between language switches.
#pragma once

#include <QByteArray>
#include <QStringList>

#include <optional>

// The names of an event-type file's records as the list of event types
// shows them: one language's names, sorted without regard to letter case,
// equal names in file order. The names are worked out once for the bytes of
// a file and language, so reading the same file again (a language switch)
// costs no more than comparing its bytes.
class EventTypeNames {
public:
    // The sorted names of `records`, whole 72-byte records in file order.
    const QStringList& sorted(const QByteArray& records, bool dutch);

private:
    QByteArray records_;
    std::optional<QStringList> names_[2]; // English, Dutch
};
