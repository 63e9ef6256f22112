// The working-directory prompt TForm2: shown by the start-up check while the
// temporary report file cannot be created in the working directory; the
// directory the user accepts goes into the settings.
#pragma once

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class TForm2 : public QDialog {
    Q_OBJECT
public:
    explicit TForm2(QWidget* parent = nullptr);

    // Runs each time the prompt is shown: the settings are read again and
    // the edit shows the stored working directory.
    void FormActivate();
    // The button: the typed directory becomes the working directory, the
    // temporary report file is placed in it and the settings are written.
    void BitBtn1Click();

    QPlainTextEdit* Memo1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QPushButton* BitBtn1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
};

// The prompt while it exists, else null.
extern TForm2* Form2;
// Creates Form2 (hidden) unless it exists; returns it.
TForm2& CreateForm2();
// Destroys Form2 if it exists.
void DestroyForm2();

// ---- Seam ----
// Shows the prompt modally and returns its result. The default runs the
// dialog's own modal loop; tests answer it without a person.
using PromptRunner = int (*)(TForm2& prompt);
void SetPromptRunner(PromptRunner runner);
int RunPrompt(TForm2& prompt);
