#include "Zav1.h"

#include "Zav1Store.h"
#include "file_access.h"

#include <QDir>
#include <QFileInfo>
#include <QString>
#include <QStringDecoder>

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <set>

namespace {

// UTF-8 text as a string, all of it: QString::fromStdString would drop a
// U+FEFF at the start as a byte order mark, and the value would not read
// back as it was written.
QString fromUtf8Whole(const std::string& text) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return utf8.decode(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
}

// A store holds two values of a few hundred bytes; a file far larger than
// that is no store of ours and is not read.
constexpr qint64 kMaxStoreBytes = 64 * 1024;

struct OpenStore {
    QString file;
    // False when something stands at the file's name that could not be
    // read as a store (a directory, a FIFO, a device, a file without read
    // permission or far too large): it is then neither read nor replaced.
    bool readable = true;
    QByteArray bytes; // the file as it was read
    zav1::StoreText text;
    std::set<QString> changed;
};

std::unique_ptr<OpenStore> g_store;

// The store is read at every opening, which the libraries do at every call:
// its file stays open between readings, and the text made from the bytes
// last read serves again while the bytes are the same.
zav::FileRereader g_storeReader;
struct ReadStore {
    QString file;
    QByteArray bytes;
    zav1::StoreText text;
};
ReadStore g_lastRead;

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

void setValue(const QString& key, const QString& value) {
    OpenStore& s = store();
    s.text.setValue(key, value);
    s.changed.insert(key);
}

QString boolText(bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

} // namespace

namespace {

QString storeFileName(const std::string& key) {
    return configHome() + QStringLiteral("/Zav/") + QString::fromStdString(key) +
           QStringLiteral(".ini");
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
    const int error = g_storeReader.ReadWhole(s->file, kMaxStoreBytes, s->bytes);
    if (error == ENOENT) {
        // No store yet (a link to nothing counts as such): every value has
        // its default.
        s->bytes.clear();
    } else if (error != 0) {
        s->readable = false;
        s->bytes.clear();
    }
    if (s->file == g_lastRead.file && s->bytes == g_lastRead.bytes && !g_lastRead.file.isNull()) {
        s->text = g_lastRead.text;
    } else {
        s->text = zav1::StoreText(s->bytes);
        g_lastRead = {s->file, s->bytes, s->text};
    }
    g_store = std::move(s);
}

bool Read_Registry_Bool(const std::string& section, const std::string& name, bool def) {
    const QString k = keyOf(section, name);
    if (const QString* v = store().text.value(k))
        return zav1::StoreBool(*v);
    setValue(k, boolText(def));
    return def;
}

std::string Read_Registry_String(const std::string& section, const std::string& name,
                                 const std::string& def) {
    const QString k = keyOf(section, name);
    if (const QString* v = store().text.value(k))
        return v->toStdString();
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
    const QByteArray bytes = s->text.bytes();
    if (bytes == s->bytes && !s->bytes.isEmpty())
        return true;
    QDir().mkpath(QFileInfo(s->file).absolutePath());
    return zav::SaveWholeFile(s->file, bytes) == 0;
}
