#include "FileDialog.h"

#include "Help.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

namespace {

bool runPlatformDialog(TFileDialog& dialog, QWidget* parent) {
    // Start in the initial directory, with the last file name offered.
    QString dir = dialog.InitialDir;
    if (!dialog.FileName.isEmpty())
        dir = QFileInfo(dialog.FileName).isAbsolute()
                  ? dialog.FileName
                  : QDir(dialog.InitialDir).filePath(dialog.FileName);
    QFileDialog box(parent, dialog.Title, dir, dialog.qtFilter());
    box.setAcceptMode(dialog.kind() == TFileDialog::Kind::Open ? QFileDialog::AcceptOpen
                                                               : QFileDialog::AcceptSave);
    box.setFileMode(dialog.kind() == TFileDialog::Kind::Open ? QFileDialog::ExistingFile
                                                             : QFileDialog::AnyFile);
    box.setDefaultSuffix(dialog.DefaultExt);
    // A save dialog asks before an existing file is replaced, as the
    // platform's save dialogs do by default: no file is lost by a slip.
    SetHelpContext(&box, dialog.HelpContext);
    if (box.exec() != QDialog::Accepted || box.selectedFiles().isEmpty())
        return false;
    dialog.FileName = box.selectedFiles().constFirst();
    return true;
}

FileDialogRunner g_runner = &runPlatformDialog;

} // namespace

TFileDialog::TFileDialog(Kind kind, const QString& name, QObject* parent)
    : QObject(parent), kind_(kind) {
    setObjectName(name);
}

bool TFileDialog::Execute(QWidget* parent) {
    return g_runner(*this, parent);
}

QString TFileDialog::qtFilter() const {
    // "Description|pattern|Description|pattern" pairs.
    const QStringList parts = Filter.split(QLatin1Char('|'));
    QStringList out;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        out << parts[i] + QStringLiteral(" (") +
                   QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' ')) +
                   QLatin1Char(')');
    return out.join(QStringLiteral(";;"));
}

void SetFileDialogRunner(FileDialogRunner runner) {
    g_runner = runner != nullptr ? runner : &runPlatformDialog;
}
