#include "QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

namespace {

// Qt's catalogue of the widgets, dialogs and printing support; the module
// catalogues that come with it (multimedia and others) are of no use here.
constexpr const char* kCatalogue = "qtbase";

// Qt's Dutch catalogue, read once from `g_loadedFrom` and kept while the
// program runs, so a language switch only installs or removes it; the
// application owns it. Whether it is installed now.
QPointer<QTranslator> g_loaded;
QString g_loadedFrom;
bool g_installed = false;

void removeInstalled() {
    if (g_installed && !g_loaded.isNull())
        QCoreApplication::removeTranslator(g_loaded);
    g_installed = false;
}

} // namespace

QString QtTranslationsDirectory() {
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

void UseQtTranslations(bool dutch, const QString& directory) {
    if (dutch && g_installed && g_loadedFrom == directory)
        return;
    removeInstalled();
    if (!dutch || QCoreApplication::instance() == nullptr)
        return;
    if (g_loaded.isNull() || g_loadedFrom != directory) {
        delete g_loaded.data();
        auto* translator = new QTranslator(QCoreApplication::instance());
        if (!translator->load(QString::fromLatin1(kCatalogue) + QStringLiteral("_nl"), directory)) {
            delete translator;
            g_loaded = nullptr;
            g_loadedFrom.clear();
            return;
        }
        g_loaded = translator;
        g_loadedFrom = directory;
    }
    // Installing sends the language-change event through the windows: Qt's
    // own open dialogs retranslate themselves.
    g_installed = QCoreApplication::installTranslator(g_loaded);
}
