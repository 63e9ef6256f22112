#include "Zav_02.h"

#include "Look.h"
#include "TempFileShare.h"
#include "Zav_00.h"
#include "Zav_01.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>

TForm2* Form2 = nullptr;

namespace {

using zavlook::kBlue;
using zavlook::kMaroon;

int runModal(TForm2& prompt) {
    return prompt.exec();
}

PromptRunner g_promptRunner = &runModal;

} // namespace

TForm2::TForm2(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("Form2"));
    setFont(zavlook::Font(11));
    zavlook::SetTextColour(this, kMaroon);

    // No title bar and no frame; a margin of 1 pixel around a client area of
    // 245 x 155.
    setFixedSize(245 + 2, 155 + 2);
    move(192, 107);
    auto* client = new QWidget(this);
    client->setGeometry(1, 1, 245, 155);

    Memo1 = new QPlainTextEdit(client);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(16, 16, 185, 57);
    Memo1->setFrameStyle(QFrame::NoFrame);
    QPalette memoPalette = Memo1->palette();
    memoPalette.setColor(QPalette::Base, palette().color(QPalette::Button));
    Memo1->setPalette(memoPalette);
    Memo1->setPlainText(QStringLiteral("Memo1"));

    Edit1 = new QLineEdit(client);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(16, 88, 193, 22);

    BitBtn1 = new QPushButton(QStringLiteral("ok"), client);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry(128, 120, 75, 25);
    // The button has a font of its own: the dialog font "MS Sans Serif",
    // 11 pixels, blue.
    BitBtn1->setFont(zavlook::MsSansSerifFont(11));
    zavlook::SetTextColour(BitBtn1, kBlue);
    BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    BitBtn1->setDefault(true);
    BitBtn1->setAutoDefault(true);
    // The OK button closes the prompt with the OK result after its handler.
    connect(BitBtn1, &QPushButton::clicked, this, [this] {
        TForm1::RunHandler([this] { BitBtn1Click(); });
        accept();
    });
}

void TForm2::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    TForm1::RunHandler([this] { FormActivate(); });
    Edit1->setFocus();
}

void TForm2::FormActivate() {
    // An exception of the settings is shown; the prompt stays open with the
    // directory as far as it was read.
    TForm1::RunHandler([] { ReadSettings(); });
    setWindowTitle(QStringLiteral("ZAV - ") + LangText(QStringLiteral("pad werkbestand"),
                                                       QStringLiteral("path working file")));
    Edit1->setText(Settings.WorkPath);
}

void TForm2::BitBtn1Click() {
    // Stored as typed: no separator is added to the directory itself.
    Settings.WorkPath = Edit1->text();
    TempFile = TempFilePathIn(Settings.WorkPath);
    WriteSettings();
}

TForm2& CreateForm2() {
    if (Form2 == nullptr)
        Form2 = new TForm2;
    return *Form2;
}

void DestroyForm2() {
    delete Form2;
    Form2 = nullptr;
}

void SetPromptRunner(PromptRunner runner) {
    g_promptRunner = runner != nullptr ? runner : &runModal;
}

int RunPrompt(TForm2& prompt) {
    return g_promptRunner(prompt);
}

void TForm1::CheckWorkPath() {
    for (;;) {
        IOErr = CreateTempFileAtStart(TempFile);
        if (IOErr == 0)
            return;
        RunPrompt(CreateForm2());
    }
}
