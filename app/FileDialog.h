// The window's open and save dialogs as objects that keep their settings
// between uses: title, file name (the chosen file after a successful run),
// initial directory, filter in the form "Description|*.ext", default
// extension and help-context number.
#pragma once

#include <QObject>
#include <QString>

#include <cstdint>

class QWidget;

class TFileDialog : public QObject {
    Q_OBJECT
public:
    enum class Kind { Open, Save };

    TFileDialog(Kind kind, const QString& name, QObject* parent);

    Kind kind() const { return kind_; }

    QString Title;
    QString FileName;
    QString InitialDir;
    QString Filter; // "Mass data (mss)|*.mss"
    QString DefaultExt;
    std::int32_t HelpContext = 0;

    // Runs the dialog; true when the user chose a file, which is then in
    // FileName.
    bool Execute(QWidget* parent);

    // The filter in Qt's form: "Mass data (mss) (*.mss)".
    QString qtFilter() const;

private:
    Kind kind_;
};

// ---- Seam ----
// Runs a file dialog and returns whether a file was chosen (then stored in
// dialog.FileName). The default shows the platform's file dialog.
using FileDialogRunner = bool (*)(TFileDialog& dialog, QWidget* parent);
void SetFileDialogRunner(FileDialogRunner runner);
