#include "QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

namespace {

// Qt's catalogue of the widgets, dialogs and printing support; the module
// catalogues that come with it (multimedia and others) are of no use here.
constexpr const char* kCatalogue = "qtbase";

// The catalogue installed in the application, if any; the application owns
// it.
QPointer<QTranslator> g_installed;
QString g_installedFrom;

void removeInstalled() {
    if (!g_installed.isNull()) {
        QCoreApplication::removeTranslator(g_installed);
        delete g_installed.data();
    }
}

} // namespace

QString QtTranslationsDirectory() {
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

void UseQtTranslations(bool dutch, const QString& directory) {
    if (dutch && !g_installed.isNull() && g_installedFrom == directory)
        return;
    removeInstalled();
    if (!dutch || QCoreApplication::instance() == nullptr)
        return;
    auto* translator = new QTranslator(QCoreApplication::instance());
    // Installing sends the language-change event through the windows: Qt's
    // own open dialogs retranslate themselves.
    if (translator->load(QString::fromLatin1(kCatalogue) + QStringLiteral("_nl"), directory) &&
        QCoreApplication::installTranslator(translator)) {
        g_installed = translator;
        g_installedFrom = directory;
    } else {
        delete translator;
    }
}
