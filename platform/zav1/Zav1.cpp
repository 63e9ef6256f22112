#include "Zav1.h"

#include "file_access.h"
#include "posix_io.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QString>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QVariant>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <map>
#include <memory>
#include <unistd.h>

namespace {

// UTF-8 text as a string, all of it: QString::fromStdString would drop a
// U+FEFF at the start as a byte order mark.
QString fromUtf8Whole(const std::string& text) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return utf8.decode(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
}

// Every value of a store, "section/name" as QSettings names it.
using Values = std::map<QString, QVariant>;

struct OpenStore {
    QString file;
    // False when something stands at the file's name that could not be
    // read as a store (a directory, a FIFO, a device, a file without read
    // permission or over the size limit): it is then neither read nor
    // replaced.
    bool readable = true;
    QByteArray bytes; // the file as it was read
    Values values;    // what QSettings reads from those bytes
    std::map<QString, QString> changed;
};

std::unique_ptr<OpenStore> g_store;

// QSettings reads a store from a file only, in some tens of microseconds,
// and the libraries read the store at every call. What it made of the
// bytes parsed last (read, or written and read back) serves again while
// the file holds the very same bytes; the file itself is opened, read and
// closed at every reading.
struct ParsedStore {
    QByteArray bytes; // empty while nothing was parsed
    Values values;
} g_lastParsed;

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

QString boolText(bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

void setValue(const QString& key, const QString& value) {
    OpenStore& s = store();
    // A value the store holds already needs no writing.
    const auto it = s.values.find(key);
    if (it != s.values.end() && it->second.toString() == value && !s.changed.contains(key))
        return;
    s.changed[key] = value;
}

QString storeFileName(const std::string& key) {
    return configHome() + QStringLiteral("/Zav/") + QString::fromStdString(key) +
           QStringLiteral(".ini");
}

// A folder of our own (mode 0700, a fresh name), removed with all it holds
// when it goes: in the user's runtime folder, else in the system's
// temporary folder. QSettings reads and writes the store's copies there, so
// nobody else sees or changes them, and no QSettings ever opens the store
// itself (which might be a FIFO, a device or a file of any size).
std::unique_ptr<QTemporaryDir> privateFolder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    QStringList bases;
    if (runtime != nullptr && runtime[0] == '/')
        bases << QString::fromLocal8Bit(runtime);
    bases << QDir::tempPath();
    for (const QString& base : bases) {
        auto folder = std::make_unique<QTemporaryDir>(base + QStringLiteral("/zav1-XXXXXX"));
        if (folder->isValid())
            return folder;
    }
    return nullptr;
}

// Writes `bytes` to a new file `path` of our own; false on any failure.
bool writeNewFile(const QString& path, const QByteArray& bytes) {
    const int fd =
        zav::OpenRegularFile(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0600, nullptr);
    if (fd < 0)
        return false;
    const int error =
        zav::WriteFully(fd, bytes.constData(), static_cast<std::size_t>(bytes.size()));
    return ::close(fd) == 0 && error == 0;
}

// What QSettings reads from a store file holding `bytes`. QSettings reads
// a copy in a private folder of its own, a fresh name for every reading,
// so that no QSettings takes what it read before from its cache. A
// malformed part (QSettings::FormatError) is read as QSettings reads it,
// as any program using the store would.
bool parse(const QByteArray& bytes, Values& values) {
    values.clear();
    if (bytes.isEmpty())
        return true;
    if (g_lastParsed.bytes == bytes) {
        values = g_lastParsed.values;
        return true;
    }
    const std::unique_ptr<QTemporaryDir> folder = privateFolder();
    if (!folder)
        return false;
    const QString copy = folder->filePath(QStringLiteral("Zav.ini"));
    if (!writeNewFile(copy, bytes))
        return false;
    const QSettings settings(copy, QSettings::IniFormat);
    if (settings.status() == QSettings::AccessError)
        return false;
    for (const QString& key : settings.allKeys())
        values[key] = settings.value(key);
    g_lastParsed = {bytes, values};
    return true;
}

// The store's new content: QSettings writes the changes into a copy of the
// old content, and the result is read back as the store is read. Empty
// when the result is larger than a store may be or does not read back as
// it should: every value it held, the changed ones as they were set.
QByteArray newContent(const OpenStore& s) {
    const std::unique_ptr<QTemporaryDir> folder = privateFolder();
    if (!folder)
        return {};
    const QString copy = folder->filePath(QStringLiteral("Zav.ini"));
    if (!writeNewFile(copy, s.bytes))
        return {};
    {
        QSettings settings(copy, QSettings::IniFormat);
        for (const auto& [key, value] : s.changed)
            settings.setValue(key, value);
        settings.sync();
        if (settings.status() == QSettings::AccessError)
            return {};
    }
    QByteArray bytes;
    if (zav::ReadWholeFile(copy, Registry_MaxFileBytes, bytes) != 0)
        return {};
    Values back;
    if (!parse(bytes, back))
        return {};
    // The values of others as QSettings reads them, whatever it made of
    // them; ours exactly as set.
    Values expected = s.values;
    for (const auto& [key, value] : s.changed)
        expected[key] = value;
    if (back.size() != expected.size())
        return {};
    for (const auto& entry : expected)
        if (!back.contains(entry.first))
            return {};
    for (const auto& [key, value] : s.changed)
        if (back.at(key).toString() != value)
            return {};
    return bytes;
}

} // namespace

std::string Registry_FileName(const std::string& key) {
    return storeFileName(key).toStdString();
}

void Open_Registry(const std::string& key) {
    auto s = std::make_unique<OpenStore>();
    s->file = storeFileName(key);
    // The store's folder is made when the store is first written: reading
    // needs none.
    const int error = zav::ReadWholeFile(s->file, Registry_MaxFileBytes, s->bytes);
    if (error == ENOENT) {
        // No store yet (a link to nothing counts as such): every value has
        // its default.
        s->bytes.clear();
    } else if (error != 0 || !parse(s->bytes, s->values)) {
        s->readable = false;
        s->bytes.clear();
        s->values.clear();
    }
    g_store = std::move(s);
}

bool Read_Registry_Bool(const std::string& section, const std::string& name, bool def) {
    const QString k = keyOf(section, name);
    OpenStore& s = store();
    if (const auto it = s.values.find(k); it != s.values.end())
        return it->second.toBool();
    setValue(k, boolText(def));
    return def;
}

std::string Read_Registry_String(const std::string& section, const std::string& name,
                                 const std::string& def) {
    const QString k = keyOf(section, name);
    OpenStore& s = store();
    if (const auto it = s.values.find(k); it != s.values.end())
        return it->second.toString().toStdString();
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
    if (!s->readable)
        return false;
    const QByteArray bytes = newContent(*s);
    if (bytes.isEmpty())
        return false;
    QDir().mkpath(QFileInfo(s->file).absolutePath());
    return zav::SaveWholeFile(s->file, bytes) == 0;
}
