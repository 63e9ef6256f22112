#include "Zav1.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QString>

#include <cstdlib>
#include <memory>

namespace {

std::unique_ptr<QSettings> g_store;

QString configHome() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg != nullptr && xdg[0] == '/')
        return QString::fromLocal8Bit(xdg);
    return QDir::homePath() + QStringLiteral("/.config");
}

QString keyOf(const std::string& section, const std::string& name) {
    return QString::fromStdString(section) + QLatin1Char('/') + QString::fromStdString(name);
}

QSettings& store() {
    if (!g_store)
        Open_Registry("Zav");
    return *g_store;
}

} // namespace

std::string Registry_FileName(const std::string& key) {
    const QString k = QString::fromStdString(key);
    return (configHome() + QStringLiteral("/Zav/") + k + QStringLiteral(".ini")).toStdString();
}

void Open_Registry(const std::string& key) {
    const QString file = QString::fromStdString(Registry_FileName(key));
    QDir().mkpath(QFileInfo(file).absolutePath());
    g_store = std::make_unique<QSettings>(file, QSettings::IniFormat);
}

bool Read_Registry_Bool(const std::string& section, const std::string& name, bool def) {
    QSettings& s = store();
    const QString k = keyOf(section, name);
    if (!s.contains(k)) {
        s.setValue(k, def);
        return def;
    }
    return s.value(k).toBool();
}

std::string Read_Registry_String(const std::string& section, const std::string& name,
                                 const std::string& def) {
    QSettings& s = store();
    const QString k = keyOf(section, name);
    if (!s.contains(k)) {
        s.setValue(k, QString::fromStdString(def));
        return def;
    }
    return s.value(k).toString().toStdString();
}

void Write_Registry_Bool(const std::string& section, const std::string& name, bool value) {
    store().setValue(keyOf(section, name), value);
}

void Write_Registry_String(const std::string& section, const std::string& name,
                           const std::string& value) {
    store().setValue(keyOf(section, name), QString::fromStdString(value));
}

void Close_Registry() {
    if (g_store) {
        g_store->sync();
        g_store.reset();
    }
}
