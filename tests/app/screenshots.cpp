/*
 * Captures PNG screenshots of the main window and its dialogs, once in English with the "en"
 * prefix and once after M_Dutch1Click with the "nl" prefix. The files go to the directory named by
 * the SHOTS environment variable. Each pass saves the six input pages, the about panel, four
 * result views, the evaluation dialog, a message dialog and two help views. The dialog hooks are
 * set to lambdas that show the dialog, save it and return at once, and are reset to nullptr after
 * each use. A final English shot of the prompt form ends the run.
 */
#include "Help.h"
#include "Msgdlg.h"
#include "PageControl.h"
#include "Zav_00.h"
#include "Zav_01.h"
#include "Zav_02.h"
#include "Zav_03.h"

#include <QApplication>
#include <QDir>
#include <QFrame>
#include <QRadioButton>
#include <QThread>
#include <QTimer>

// Pumps events ten times with 20 ms pauses, about 200 ms in all, so layout and painting settle
// before the widget is grabbed.
static void save(QWidget* w, const QString& name) {
    for (int i = 0; i < 10; ++i) {
        QCoreApplication::processEvents();
        QThread::msleep(20);
    }
    w->grab().save(QDir(qEnvironmentVariable("SHOTS")).filePath(name + ".png"));
}

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    InitDataFilePaths();
    auto* f = new TForm1;
    f->show();
    for (int lang = 0; lang < 2; ++lang) {
        const QString tag = lang == 0 ? "en" : "nl";
        for (int i = 0; i < 6; ++i) {
            f->PageControl1->setCurrentIndex(i);
            // Files are numbered from 11, so i = 0 gives "en_page11" and i = 5 gives "en_page16".
            save(f, QString("%1_page%2").arg(tag).arg(11 + i));
        }
        f->M_About1Click();
        save(f, tag + "_about");
        f->BitBtn1Click(); // a full computation shows the result panel
        for (int i = 0; i < 4; ++i) {
            // i % 2 alternates PageControl2 between its first two pages while PageControl3 steps
            // through 0 to 3.
            f->PageControl2->setCurrentIndex(i % 2);
            f->PageControl3->setCurrentIndex(i);
            save(f, QString("%1_results%2").arg(tag).arg(i + 1));
        }
        // Puts the result tabs back and returns to the data panel before the dialogs are opened.
        f->PageControl2->setCurrentIndex(0);
        f->M_Data1Click();

        // The evaluation dialog with its panel of incidents shown.
        SetEvalDialogRunner([](TForm3& d) {
            d.show();
            d.RadioB22->click();
            save(&d, QString::fromLatin1(Settings.DutchLanguage ? "nl_eval" : "en_eval"));
            d.hide();
            return 0;
        });
        f->M_Eval1Click();
        SetEvalDialogRunner(nullptr);

        // The message dialog, with the confirmation of a stored evaluation.
        SetMsgDlgAnswerer([](QDialog& d, const QString&, TMsgDlgType) -> std::uint16_t {
            d.show();
            save(&d, QString::fromLatin1(Settings.DutchLanguage ? "nl_message" : "en_message"));
            d.hide();
            return mrOk;
        });
        ShowMsgDlg(
            LangText(QStringLiteral("File ") + EvalFile + QStringLiteral(" aangevuld."),
                     QStringLiteral("File ") + EvalFile + QStringLiteral(" has been extended.")),
            TMsgDlgType::mtInformation, MsgBtn(mbOK), 0);
        SetMsgDlgAnswerer(nullptr);

        // The help window on the topic of the contents, then on a topic
        // whose row lies among the longest titles of the list.
        f->M_Help1Click();
        if (THelpWindow* h = OpenHelpWindow())
            save(h, tag + "_help");
        HelpContext(3200);
        if (THelpWindow* h = OpenHelpWindow())
            save(h, tag + "_help_list");
        HelpCommandQuit();
        if (lang == 0)
            f->M_Dutch1Click();
    }
    // Back to English, so the prompt shot carries no language prefix.
    f->M_English1Click();
    TForm2& p = CreateForm2();
    p.show();
    save(&p, "prompt");
    delete f;
    DestroyForm2();
    return 0;
}
