// The text of a settings store: an INI file as QSettings reads and writes
// it (UTF-8, "[section]" lines, "key=value" lines with QSettings' escapes),
// turned into values and edited in place. Only the lines of the values that
// change are rewritten; every other line of the file stays as it was.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <map>

namespace zav1 {

class StoreText {
public:
    // The store held by `bytes`, the whole content of its file.
    explicit StoreText(const QByteArray& bytes = QByteArray());

    // The value of "section/name" as QSettings gives it as a string; none
    // when the store does not hold it.
    const QString* value(const QString& key) const;
    // Sets "section/name" to the text `value`.
    void setValue(const QString& key, const QString& value);

    // The file's content with every value set since the construction.
    QByteArray bytes() const;

private:
    struct Line {
        QByteArray text;     // without its line end
        bool cr = false;     // the line ended with CR LF
        bool header = false; // a "[section]" line
        QString section;     // the section it lies in
        QString key;         // "section/name" of a value line, else empty
        qsizetype equals = -1;
    };
    QByteArray bom_;
    QList<Line> lines_;
    std::map<QString, QString> values_;
};

// A string value in the form QSettings writes: escapes for control
// characters, quotes and backslashes, quotes around a value that holds ";",
// "," or "=" or starts or ends with a blank, "@String(...)" for a text
// that holds a NUL and "@@" for one that starts with "@".
QByteArray EscapeValue(const QString& value);
// A value as QSettings reads it into a string: the escapes, quotes and
// comments undone; a list of more than one item (unquoted commas) gives no
// text.
QString UnescapeValue(QByteArrayView raw);

// A string value read as a Boolean, as QSettings converts one: false for
// an empty text, "0" and "false" in any letter case, true for any other.
bool StoreBool(const QString& value);

} // namespace zav1
