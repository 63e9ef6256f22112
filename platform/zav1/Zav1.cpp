#include "Zav1.h"

#include "file_access.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>
#include <QString>
#include <QStringDecoder>
#include <QThread>
#include <QVariant>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <map>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// UTF-8 text as a string, all of it: QString::fromStdString would drop a
// U+FEFF at the start as a byte order mark.
QString fromUtf8Whole(const std::string& text) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return utf8.decode(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
}

struct OpenStore {
    QString file;
    // The store as QSettings reads it; null when something stands at the
    // file's name that could not be read as a store (a directory, a FIFO, a
    // device, a file without read permission or over the size limit): it
    // is then neither read nor replaced.
    std::unique_ptr<QSettings> settings;
    std::map<QString, QString> changed;
};

std::unique_ptr<OpenStore> g_store;

QString configHome() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg != nullptr && xdg[0] == '/')
        return QString::fromLocal8Bit(xdg);
    return QDir::homePath() + QStringLiteral("/.config");
}

QString keyOf(const std::string& section, const std::string& name) {
    return QString::fromStdString(section) + QLatin1Char('/') + QString::fromStdString(name);
}

OpenStore& store() {
    if (!g_store)
        Open_Registry("Zav");
    return *g_store;
}

bool isStored(const OpenStore& s, const QString& key) {
    return s.settings && s.settings->contains(key);
}

QString boolText(bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

void setValue(const QString& key, const QString& value) {
    OpenStore& s = store();
    // A value the store holds already needs no writing; so a change that
    // another process made meanwhile to a value not set here is kept.
    if (!s.changed.contains(key) && isStored(s, key) && s.settings->value(key).toString() == value)
        return;
    s.changed[key] = value;
}

QString storeFileName(const std::string& key) {
    return configHome() + QStringLiteral("/Zav/") + QString::fromStdString(key) +
           QStringLiteral(".ini");
}

// ---- Writing ----

bool isHexDigit(char16_t c) {
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// True when QSettings would read `value` back without a U+FEFF it holds:
// its reading takes a U+FEFF for a byte order mark where it starts the
// value's plain text, after nothing or only after what QSettings writes
// escaped (control characters, '"', '\\', and hexadecimal digits right
// after a control character).
bool losesByteOrderMark(const QString& value) {
    bool afterControl = false;
    for (const QChar qc : value) {
        const char16_t c = qc.unicode();
        if (c == 0xFEFF)
            return true;
        if (c < 0x20)
            afterControl = true;
        else if (c == u'"' || c == u'\\')
            afterControl = false;
        else if (!(afterControl && isHexDigit(c)))
            return false;
    }
    return false;
}

// At most the bytes QSettings writes for `text` as a key: one for a letter,
// a digit, '-', '_', '.' and '/' (which it writes as '\\'), six for
// anything else ("%XX" or "%UXXXX").
qint64 keyBytesAtMost(const QString& text) {
    qint64 bytes = 0;
    for (const QChar c : text)
        bytes += c.unicode() < 0x80 && (c.isLetterOrNumber() || QStringView(u"-_./").contains(c))
                     ? 1
                     : 6;
    return bytes;
}

// At most the bytes QSettings writes for `text` as a value, exactly as
// many for plain text: a printable ASCII character is one byte, '"' and
// '\\' two, a control character at most four ("\x1f"), as is a
// hexadecimal digit right after one, any other character at most three
// (UTF-8); quotes around a text with ';', ',', '=' or a blank at an end,
// a second '@' before a first one, "@String()" around a text with a NUL.
qint64 valueBytesAtMost(const QString& text) {
    qint64 bytes = 0;
    bool afterControl = false;
    for (const QChar qc : text) {
        const char16_t c = qc.unicode();
        if (c < 0x20) {
            bytes += 4;
            afterControl = true;
        } else if (c >= 0x7F) {
            bytes += 3;
            afterControl = false;
        } else if (afterControl && isHexDigit(c)) {
            bytes += 4;
        } else {
            bytes += c == u'"' || c == u'\\' ? 2 : 1;
            afterControl = false;
        }
    }
    if (text.contains(QLatin1Char(';')) || text.contains(QLatin1Char(',')) ||
        text.contains(QLatin1Char('=')) || text.startsWith(QLatin1Char(' ')) ||
        text.endsWith(QLatin1Char(' ')))
        bytes += 2;
    if (text.startsWith(QLatin1Char('@')))
        bytes += 1;
    if (text.contains(QChar(0)))
        bytes += 9;
    return bytes;
}

// The size the store will have at most once QSettings has written the
// changes: the file as it is, each changed value's line counted at most
// (with its section's heading where the value is new) in place of the
// old line counted at least (its name, '=', the text's UTF-8 bytes, the
// line end). QSettings writes every other line again as it wrote it.
qint64 newSizeAtMost(const OpenStore& s, qint64 size) {
    for (const auto& [key, value] : s.changed) {
        const qsizetype slash = key.indexOf(QLatin1Char('/'));
        const QString name = key.mid(slash + 1);
        size += keyBytesAtMost(name) + 1 + valueBytesAtMost(value) + 1;
        if (!isStored(s, key)) {
            const QString section = slash > 0 ? key.left(slash) : QStringLiteral("General");
            size += keyBytesAtMost(section) + 5; // "\n[%" ... "]\n"
            continue;
        }
        const QVariant old = s.settings->value(key);
        size -= name.size() + 2;
        if (old.typeId() == QMetaType::QString)
            size -= old.toString().toUtf8().size();
    }
    return size;
}

// Whether a file of `bytes` bytes fits where QSettings writes the store's
// new content: beside the file a link at `file` points to, else beside
// `file`. QSettings writes through QSaveFile, which (Qt 6.4) renames its
// new file over the store even when its last buffered write failed on a
// full disk; so as much is written there first, into a file without a
// name that goes at once.
bool roomFor(const QString& file, qint64 bytes) {
    const QFileInfo info(file);
    const QString target = info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
    return zav::TryWriteInFolder(QFileInfo(target).absolutePath(), bytes) == 0;
}

// Whether two states of a file name the same file, unchanged since.
bool isSameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_ctim.tv_sec == b.st_ctim.tv_sec &&
           a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

// How long a writing waits at most for another process's hold of the
// store's lock file, and how often it looks again meanwhile. QLockFile's
// own waiting sleeps longer after each look (up to seconds), so another
// process that writes often would hold the lock at each look.
constexpr int kLockFileWaitMs = 2000;
constexpr unsigned long kLockFilePollMs = 5;

// Whether QSettings will get the lock file beside the store at once.
// QSettings waits for it without a limit, and one it cannot remove as
// stale (its holder still runs, stopped in the middle of its writing; or a
// file system without locks) would freeze the window for good. So the lock
// is taken here first, waiting a short while for another process's
// writing, and let go again right away for QSettings to take it. A lock
// left by a process that ended is taken over at once.
bool lockFileFree(const QString& file) {
    QLockFile lock(file + QStringLiteral(".lock"));
    const QDeadlineTimer deadline(kLockFileWaitMs);
    while (!lock.tryLock(0)) {
        if (lock.error() != QLockFile::LockFailedError || deadline.hasExpired())
            return false;
        QThread::msleep(kLockFilePollMs);
    }
    return true;
}

// Writes the changes through QSettings' own sync, which takes its lock
// file beside the store, reads the store again when another process
// changed it, merges and replaces the store at once. The store is written
// only where that is sure to end well (a QSettings whose writing failed
// keeps the values it did not write for the next use of the file in this
// process): at its name is nothing yet, a regular file the user may write,
// or a link to one (whose target is replaced, the link kept); the new
// content fits within the size limit and on the disk; and each value reads
// back as it was set.
bool writeChanges(OpenStore& s) {
    const QByteArray name = zav::NativePath(s.file);
    if (name.isEmpty())
        return false;
    struct stat before {};
    const bool existed = ::stat(name.constData(), &before) == 0;
    if (existed) {
        // A rename over the file would ignore the file's own permission.
        if (!S_ISREG(before.st_mode) || before.st_size > Registry_MaxFileBytes ||
            ::faccessat(AT_FDCWD, name.constData(), W_OK, AT_EACCESS) != 0)
            return false;
    } else {
        // Nothing there, not even a link to nothing, whose target QSettings
        // would create.
        struct stat link {};
        if (errno != ENOENT || ::lstat(name.constData(), &link) == 0)
            return false;
        QDir().mkpath(QFileInfo(s.file).absolutePath());
    }
    // QSettings takes its lock file beside the name, also where the name is
    // a link into another folder.
    const QByteArray folder = zav::NativePath(QFileInfo(s.file).absolutePath());
    if (::faccessat(AT_FDCWD, folder.constData(), W_OK | X_OK, AT_EACCESS) != 0)
        return false;
    for (const auto& entry : s.changed)
        if (losesByteOrderMark(entry.second))
            return false;
    const qint64 size = newSizeAtMost(s, existed ? before.st_size : 0);
    if (size > Registry_MaxFileBytes || !roomFor(s.file, size))
        return false;

    if (!lockFileFree(s.file))
        return false;

    for (const auto& [key, value] : s.changed)
        s.settings->setValue(key, value);
    s.settings->sync();
    const QSettings::Status status = s.settings->status();
    struct stat after {};
    if (status == QSettings::AccessError || ::stat(name.constData(), &after) != 0 ||
        after.st_size > Registry_MaxFileBytes)
        return false;
    // QSettings reports its first error only: after a FormatError in its
    // reading, whether the store was replaced shows in the file at its name.
    return status == QSettings::NoError || !existed || !isSameFile(before, after);
}

} // namespace

bool Registry_MayHoldBinaryForms(const std::string& bytes) {
    // QSettings decodes a value that starts with "@Variant(" or
    // "@DateTime(" once it has taken out its quotes and escapes. The
    // store's text is read here as loosely: quotes and escaped line ends
    // are dropped, a numeric escape (\x41, \101) gives its character (one
    // beyond 16 bits stands for any), any other escape the character after
    // the backslash. A store in whose text neither word stands holds
    // neither form.
    constexpr char16_t kAny = 0xFFFF;
    const QString text = QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QString plain;
    qsizetype i = 0;
    while (i < text.size()) {
        const char16_t c = text[i++].unicode();
        if (c == u'"')
            continue;
        if (c != u'\\' || i == text.size()) {
            plain += QChar(c);
            continue;
        }
        const char16_t next = text[i++].unicode();
        if (next == u'\r' || next == u'\n') {
            if (next == u'\r' && i < text.size() && text[i] == u'\n')
                ++i;
            continue;
        }
        const int base = next == u'x' || next == u'X' ? 16 : next >= u'0' && next <= u'7' ? 8 : 0;
        if (base == 0) {
            plain += QChar(next);
            continue;
        }
        unsigned value = base == 8 ? next - u'0' : 0;
        bool beyond = false;
        for (; i < text.size(); ++i) {
            const char16_t d = text[i].unicode();
            const int digit = d >= u'0' && d <= u'9'   ? d - u'0'
                              : d >= u'a' && d <= u'f' ? d - u'a' + 10
                              : d >= u'A' && d <= u'F' ? d - u'A' + 10
                                                       : -1;
            if (digit < 0 || digit >= base)
                break;
            value = value * static_cast<unsigned>(base) + static_cast<unsigned>(digit);
            beyond = beyond || value > 0xFFFF;
            if (beyond)
                value = 0;
        }
        plain += QChar(beyond ? kAny : static_cast<char16_t>(value));
    }
    const auto holds = [&plain](QStringView word) {
        for (qsizetype at = 0; at + word.size() <= plain.size(); ++at) {
            qsizetype k = 0;
            while (k < word.size() && (plain[at + k] == word[k] || plain[at + k].unicode() == kAny))
                ++k;
            if (k == word.size())
                return true;
        }
        return false;
    };
    return holds(u"Variant(") || holds(u"DateTime(");
}

std::string Registry_FileName(const std::string& key) {
    return storeFileName(key).toStdString();
}

void Open_Registry(const std::string& key) {
    auto s = std::make_unique<OpenStore>();
    s->file = storeFileName(key);
    // A store is read only when it is (or a link points to) a regular file
    // within the size limit that the user may read, and that holds none of
    // QSettings' binary forms; no store yet (a link to nothing counts as
    // such) has every value at its default. The
    // store's folder is made when the store is first written: reading
    // needs none.
    QByteArray bytes;
    const int error = zav::ReadWholeFile(s->file, Registry_MaxFileBytes, bytes);
    if ((error == 0 && !Registry_MayHoldBinaryForms(bytes.toStdString())) || error == ENOENT)
        s->settings = std::make_unique<QSettings>(s->file, QSettings::IniFormat);
    g_store = std::move(s);
}

bool Read_Registry_Bool(const std::string& section, const std::string& name, bool def) {
    const QString k = keyOf(section, name);
    OpenStore& s = store();
    if (isStored(s, k))
        return s.settings->value(k).toBool();
    setValue(k, boolText(def));
    return def;
}

std::string Read_Registry_String(const std::string& section, const std::string& name,
                                 const std::string& def) {
    const QString k = keyOf(section, name);
    OpenStore& s = store();
    if (isStored(s, k))
        return s.settings->value(k).toString().toStdString();
    setValue(k, fromUtf8Whole(def));
    return def;
}

void Write_Registry_Bool(const std::string& section, const std::string& name, bool value) {
    setValue(keyOf(section, name), boolText(value));
}

void Write_Registry_String(const std::string& section, const std::string& name,
                           const std::string& value) {
    setValue(keyOf(section, name), fromUtf8Whole(value));
}

bool Close_Registry() {
    if (!g_store)
        return true;
    const std::unique_ptr<OpenStore> s = std::move(g_store);
    if (s->changed.empty())
        return true;
    // What could not be read is not replaced: it may be a store that only
    // the system cannot read now, or not a file at all.
    return s->settings && writeChanges(*s);
}
