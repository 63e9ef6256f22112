/*
 * Reads and edits an INI-style settings text the way QSettings reads and writes it. StoreText
 * splits the bytes into lines. It sets aside a leading UTF-8 byte order mark and the CR of each CR
 * LF line, and records the section each line lies in. It decodes every key=value line into a map
 * keyed by "section/name" with UnescapeValue. setValue updates that map and then either rewrites
 * the part after '=' of the lines holding that key, or inserts a new line (and a heading if
 * needed) built with escapeKey and EscapeValue. bytes() joins the lines again, so lines never
 * touched come back as read, apart from a line end added to a last line that had none.
 */
#include "Zav1Store.h"

#include "HexDigit.h"

#include <QStringDecoder>

namespace zav1 {

namespace {

// Upper-case digits indexed by a nibble value 0 to 15, used for the %XX and %UXXXX escapes of
// keys.
constexpr char kHexDigits[] = "0123456789ABCDEF";

// Only space and tab count as blanks; a stray CR or other whitespace stays part of the text.
bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// Narrows the view without copying, so the result points into the caller's buffer and must not
// outlive it.
QByteArrayView trimmed(QByteArrayView s) {
    while (!s.isEmpty() && isBlank(s.front()))
        s = s.sliced(1);
    while (!s.isEmpty() && isBlank(s.back()))
        s.chop(1);
    return s;
}

// A key or section name as QSettings stores it: "/" as "\", characters
// other than letters, digits, "_", "-" and "." as %XX or %UXXXX.
QByteArray escapeKey(const QString& key) {
    QByteArray out;
    // Works on UTF-16 code units, so a character outside the BMP is written as two %U escapes, one
    // per surrogate.
    for (const QChar qc : key) {
        const char16_t c = qc.unicode();
        if (c == u'/') {
            out += '\\';
        } else if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') ||
                   (c >= u'0' && c <= u'9') || c == u'_' || c == u'-' || c == u'.') {
            out += static_cast<char>(c);
        } else if (c <= 0xFF) {
            out += '%';
            out += kHexDigits[c / 16];
            out += kHexDigits[c % 16];
        } else {
            out += "%U";
            // Four nibbles from the highest down: U+20AC gives %U20AC.
            for (int shift = 12; shift >= 0; shift -= 4)
                out += kHexDigits[(c >> shift) & 0xF];
        }
    }
    return out;
}

// Undoes escapeKey: a backslash becomes '/', %UXXXX and %XX each give one UTF-16 unit, and any
// other run of bytes up to the next backslash or '%' is decoded as UTF-8.
QString unescapeKey(QByteArrayView key) {
    QString out;
    qsizetype i = 0;
    while (i < key.size()) {
        const char c = key[i];
        if (c == '\\') {
            out += QLatin1Char('/');
            ++i;
            continue;
        }
        // The %U form needs four more characters after "%U". If any of them is not a hex digit,
        // the form is dropped and the %XX test below is tried on the same '%'.
        if (c == '%' && i + 5 < key.size() && key[i + 1] == 'U') {
            int v = 0;
            bool ok = true;
            for (qsizetype k = i + 2; k < i + 6; ++k) {
                const int d = HexDigitValue(key[k]);
                ok = ok && d >= 0;
                v = v * 16 + d;
            }
            if (ok) {
                out += QChar(static_cast<char16_t>(v));
                i += 6;
                continue;
            }
        }
        // "%41" gives 'A' and moves past all three bytes.
        if (c == '%' && i + 2 < key.size() && HexDigitValue(key[i + 1]) >= 0 &&
            HexDigitValue(key[i + 2]) >= 0) {
            out += QChar(
                static_cast<char16_t>(HexDigitValue(key[i + 1]) * 16 + HexDigitValue(key[i + 2])));
            i += 3;
            continue;
        }
        // A '%' that starts no escape is kept literally, because the run begins at i itself and
        // the scan for the next special byte starts one past it.
        qsizetype j = i + 1;
        while (j < key.size() && key[j] != '\\' && key[j] != '%')
            ++j;
        out += QString::fromUtf8(key.sliced(i, j - i));
        i = j;
    }
    return out;
}

// Removes trailing blanks but never cuts below `limit`, so blanks that came from escapes or from
// inside quotes, all lying before `limit`, survive.
void chopTrailingBlanks(QString& s, qsizetype limit) {
    while (s.size() > limit && (s.back() == QLatin1Char(' ') || s.back() == QLatin1Char('\t')))
        s.chop(1);
}

// What QSettings makes of a string it has read: "@@" starts a text that
// began with "@"; "@String(...)" and "@ByteArray(...)" hold texts; other
// "@...(...)" forms hold values that are no text.
QString textOfStoredString(const QString& s) {
    if (!s.startsWith(QLatin1Char('@')))
        return s;
    // The bracketed forms count only when the text ends with ')'; any other '@' text falls through
    // to the "@@" test.
    if (s.endsWith(QLatin1Char(')'))) {
        if (s.startsWith(QLatin1String("@String(")))
            return s.sliced(8).chopped(1);
        if (s.startsWith(QLatin1String("@ByteArray(")))
            return QString::fromUtf8(s.sliced(11).chopped(1).toLatin1());
        if (s.startsWith(QLatin1String("@Variant(")) || s.startsWith(QLatin1String("@DateTime(")) ||
            s == QLatin1String("@Invalid()"))
            return QString();
    }
    // "@@x" gives "@x"; a lone '@' or an unknown form is returned as it is.
    if (s.startsWith(QLatin1String("@@")))
        return s.sliced(1);
    return s;
}

} // namespace

// Wraps a text holding a NUL in "@String(...)", which textOfStoredString strips again on reading.
// A leading '@' is doubled so the reader does not take the text for one of the '@' forms.
QByteArray EscapeValue(const QString& value) {
    QString s = value;
    if (s.contains(QChar(0)))
        s = QLatin1String("@String(") + s + QLatin1Char(')');
    else if (s.startsWith(QLatin1Char('@')))
        s.prepend(QLatin1Char('@'));

    QByteArray out;
    QString plain; // characters beyond ASCII, written as UTF-8
    bool needsQuotes = false;
    // After \0 or \xNN a following hexadecimal digit would be read as part
    // of the escape, so it is escaped too.
    bool escapeNextIfDigit = false;
    const auto hexEscape = [&out](char16_t c) {
        out += "\\x";
        out += QByteArray::number(c, 16);
    };
    for (const QChar qc : s) {
        const char16_t c = qc.unicode();
        // Printable characters beyond ASCII are gathered in `plain` and flushed as UTF-8 before
        // the next ASCII or control character, so the two halves of a surrogate pair are encoded
        // together.
        if (c >= 0x80 && qc.category() != QChar::Other_Control) {
            plain += qc;
            escapeNextIfDigit = false;
            continue;
        }
        out += plain.toUtf8();
        plain.clear();
        // Unquoted, ';' would start a comment and ',' a list for UnescapeValue; one such character
        // anywhere quotes the whole value.
        if (c == u';' || c == u',' || c == u'=')
            needsQuotes = true;
        // NUL followed by '1' becomes \0\x31 rather than \01, which UnescapeValue would read back
        // as one octal escape.
        if (escapeNextIfDigit && c < 0x80 && HexDigitValue(static_cast<char>(c)) >= 0) {
            hexEscape(c);
            continue;
        }
        escapeNextIfDigit = false;
        switch (c) {
        case 0:
            out += "\\0";
            escapeNextIfDigit = true;
            break;
        case u'\a':
            out += "\\a";
            break;
        case u'\b':
            out += "\\b";
            break;
        case u'\f':
            out += "\\f";
            break;
        case u'\n':
            out += "\\n";
            break;
        case u'\r':
            out += "\\r";
            break;
        case u'\t':
            out += "\\t";
            break;
        case u'\v':
            out += "\\v";
            break;
        case u'"':
            out += "\\\"";
            break;
        case u'\\':
            out += "\\\\";
            break;
        default:
            // Remaining control characters, including C1 ones such as U+0085, which skip the first
            // branch, are written as \x with lower-case hex digits.
            if (qc.category() == QChar::Other_Control) {
                hexEscape(c);
                escapeNextIfDigit = true;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    out += plain.toUtf8();
    // Quoted because UnescapeValue drops unquoted blanks at both ends; a tab never appears raw
    // here, since it is written as \t.
    if (needsQuotes || out.startsWith(' ') || out.endsWith(' '))
        out = '"' + out + '"';
    return out;
}

// Scans once from left to right. Escapes append decoded characters, '"' toggles quoting, an
// unquoted ',' closes a list item and an unquoted ';' ends the value. chopLimit marks how much of
// `result` the trimming of trailing blanks must leave.
QString UnescapeValue(QByteArrayView raw) {
    QString result;
    QStringList items;
    bool isList = false;
    bool inQuotes = false;
    bool quoted = false;
    qsizetype i = 0;
    const qsizetype n = raw.size();
    const auto skipBlanks = [&] {
        while (i < n && isBlank(raw[i]))
            ++i;
    };
    skipBlanks();
    // Trailing blanks after this point are no part of the value (unless
    // the value is quoted); escaped ones are.
    qsizetype chopLimit = 0;
    while (i < n) {
        const char ch = raw[i];
        if (ch == '\\') {
            // A backslash as the last byte is dropped.
            if (++i >= n)
                break;
            const char e = raw[i++];
            switch (e) {
            case 'a':
                result += QLatin1Char('\a');
                break;
            case 'b':
                result += QLatin1Char('\b');
                break;
            case 'f':
                result += QLatin1Char('\f');
                break;
            case 'n':
                result += QLatin1Char('\n');
                break;
            case 'r':
                result += QLatin1Char('\r');
                break;
            case 't':
                result += QLatin1Char('\t');
                break;
            case 'v':
                result += QLatin1Char('\v');
                break;
            case '"':
            case '?':
            case '\'':
            case '\\':
                result += QLatin1Char(e);
                break;
            case 'x':
                // \x takes every following hex digit, not just two, into one UTF-16 unit: \x41
                // gives 'A' and \x20ac gives U+20AC. \x with no digit after it adds nothing.
                if (i < n && HexDigitValue(raw[i]) >= 0) {
                    char16_t v = 0;
                    while (i < n && HexDigitValue(raw[i]) >= 0)
                        v = static_cast<char16_t>((v << 4) + HexDigitValue(raw[i++]));
                    result += QChar(v);
                }
                break;
            default:
                // Octal takes every following octal digit, so \101 gives 'A'.
                if (e >= '0' && e <= '7') {
                    char16_t v = static_cast<char16_t>(e - '0');
                    while (i < n && raw[i] >= '0' && raw[i] <= '7')
                        v = static_cast<char16_t>((v << 3) + (raw[i++] - '0'));
                    result += QChar(v);
                }
                // Any other escaped character is dropped.
                break;
            }
            // Whatever an escape produced, an escaped blank included, is protected from the
            // trimming of trailing blanks.
            chopLimit = result.size();
        } else if (ch == '"') {
            ++i;
            quoted = true;
            // Quotes may open and close several times in one item. Bytes between them pass through
            // the plain-run branch untouched by trimming, and `quoted` keeps that item's trailing
            // blanks.
            inQuotes = !inQuotes;
            if (!inQuotes) {
                // Blanks after a closing quote are skipped, so "a" ; c reads as a.
                skipBlanks();
                chopLimit = result.size();
            }
        } else if (ch == ',' && !inQuotes) {
            // An unquoted item loses its trailing blanks, and the blanks before the next item are
            // skipped: "a , b" gives the items "a" and "b".
            if (!quoted)
                chopTrailingBlanks(result, chopLimit);
            isList = true;
            items.append(result);
            result.clear();
            quoted = false;
            ++i;
            skipBlanks();
            chopLimit = 0;
        } else if (ch == ';' && !inQuotes) {
            break; // the rest of the line is a comment
        } else {
            // The run stops at every byte another branch handles.
            qsizetype j = i + 1;
            while (j < n && raw[j] != '\\' && raw[j] != '"' && raw[j] != ',' && raw[j] != ';')
                ++j;
            // A run of plain bytes may start with U+FEFF (after an escape,
            // say): it is part of the value, so the decoder must keep it
            // where QString::fromUtf8 would drop it as a byte order mark.
            QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
            result += utf8.decode(raw.sliced(i, j - i));
            i = j;
        }
    }
    if (!quoted)
        chopTrailingBlanks(result, chopLimit);
    // Without an unquoted comma, the text is checked for the '@' forms QSettings writes.
    if (!isList)
        return textOfStoredString(result);
    items.append(result);
    // QSettings reads unquoted commas as a list, which is a text only when
    // it holds a single item.
    return items.size() == 1 ? items.front() : QString();
}

// Any other text, "no" or " 0" among them, reads as true.
bool StoreBool(const QString& value) {
    return !(value.isEmpty() || value == QLatin1String("0") ||
             value.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0);
}

StoreText::StoreText(const QByteArray& bytes) {
    QByteArrayView rest(bytes);
    // The byte order mark is kept apart and written first again by bytes().
    if (rest.startsWith("\xEF\xBB\xBF")) {
        bom_ = rest.first(3).toByteArray();
        rest = rest.sliced(3);
    }
    QString section;
    while (!rest.isEmpty()) {
        // Lines are split on LF; a CR before it is stripped and remembered, so each line gets its
        // own line end back.
        const qsizetype end = rest.indexOf('\n');
        Line line;
        line.text = (end < 0 ? rest : rest.first(end)).toByteArray();
        rest = end < 0 ? QByteArrayView() : rest.sliced(end + 1);
        if (line.text.endsWith('\r')) {
            line.text.chop(1);
            line.cr = true;
        }
        const QByteArrayView t = trimmed(line.text);
        // A heading is any line whose trimmed text starts with '['. The name ends at the first
        // ']', or at the line's end when there is none, and "General" in any letter case maps to
        // the empty section.
        if (t.startsWith('[')) {
            const qsizetype close = t.indexOf(']');
            section = unescapeKey(trimmed(t.sliced(1, (close < 0 ? t.size() : close) - 1)));
            if (section.compare(QLatin1String("general"), Qt::CaseInsensitive) == 0)
                section.clear();
            line.header = true;
        } else if (!t.isEmpty() && !t.startsWith(';')) {
            // The name ends at the first '=', so a raw '=' cannot be part of a name. A later line
            // with the same key overwrites the map entry, so the last one wins.
            const qsizetype equals = line.text.indexOf('=');
            if (equals >= 0) {
                const QString name = unescapeKey(trimmed(QByteArrayView(line.text).first(equals)));
                line.key = section.isEmpty() ? name : section + QLatin1Char('/') + name;
                line.equals = equals;
                values_[line.key] = UnescapeValue(QByteArrayView(line.text).sliced(equals + 1));
            }
        }
        // Every line records its section, which setValue uses to find where a new value goes.
        line.section = section;
        lines_.append(line);
    }
}

// The pointer stays valid while the store lives, since std::map does not move its nodes; a later
// setValue of the same key changes the text it points to.
const QString* StoreText::value(const QString& key) const {
    const auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

void StoreText::setValue(const QString& key, const QString& value) {
    values_[key] = value;
    const QByteArray escaped = EscapeValue(value);
    bool found = false;
    // Every line with this key is rewritten, duplicates included. Everything up to '=' stays as
    // read, blanks and escapes of the name included.
    for (Line& line : lines_) {
        if (line.key == key) {
            line.text = line.text.first(line.equals + 1) + escaped;
            found = true;
        }
    }
    if (found)
        return;
    // The first '/' separates section from name, so "a/b/c" goes to section "a" with the name
    // "b/c", which escapeKey writes as b\c.
    const qsizetype slash = key.indexOf(QLatin1Char('/'));
    const QString section = slash < 0 ? QString() : key.first(slash);
    const QString name = slash < 0 ? key : key.sliced(slash + 1);
    Line line;
    line.text = escapeKey(name) + '=' + escaped;
    line.section = section;
    line.key = key;
    line.equals = line.text.indexOf('=');
    // Behind the last value of the section, or behind its heading.
    qsizetype at = -1;
    for (qsizetype i = 0; i < lines_.size(); ++i)
        if (lines_[i].section == section && (lines_[i].header || !lines_[i].key.isEmpty()))
            at = i;
    if (at >= 0) {
        lines_.insert(at + 1, line);
        return;
    }
    // With no such line, a blank line is added unless the file already ends with one, then a new
    // heading; the empty section is written as [General].
    if (!lines_.isEmpty() && !trimmed(lines_.back().text).isEmpty())
        lines_.append(Line{});
    Line heading;
    heading.text = '[' + escapeKey(section.isEmpty() ? QStringLiteral("General") : section) + ']';
    heading.section = section;
    heading.header = true;
    lines_.append(heading);
    lines_.append(line);
}

QByteArray StoreText::bytes() const {
    QByteArray out = bom_;
    for (const Line& line : lines_) {
        out += line.text;
        if (line.cr)
            out += '\r';
        out += '\n';
    }
    return out;
}

} // namespace zav1
