// Conversion between the program's texts and the 8-bit Windows-1252 bytes of
// records and data files. Characters that Windows-1252 cannot hold become '?'.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <string>
#include <string_view>

namespace zav {

QByteArray toAnsi(const QString& text);
QString fromAnsi(const char* data, qsizetype size);
inline QString fromAnsi(const QByteArray& bytes) {
    return fromAnsi(bytes.constData(), bytes.size());
}
inline QString fromAnsi(std::string_view bytes) {
    return fromAnsi(bytes.data(), static_cast<qsizetype>(bytes.size()));
}
inline std::string toAnsiString(const QString& text) {
    return toAnsi(text).toStdString();
}

} // namespace zav
