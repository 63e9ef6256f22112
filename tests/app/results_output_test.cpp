// The result chart and grid, and the report's way out: saved as text,
// printed and copied to the clipboard.
#include "compute_fixture.h"

#include "FileDialog.h"
#include "ReportOutput.h"
#include "ResultChart.h"

#include <QApplication>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QFileDialog>
#include <QFileInfo>
#include <QGraphicsSimpleTextItem>
#include <QLineEdit>
#include <QMessageBox>
#include <QPageLayout>
#include <QPointF>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QValueAxis>
#include <QWindow>

#include <langinfo.h>
#include <map>

#include <functional>
#include <optional>
#include <vector>

using apptest::ComputeTest;
using apptest::dialogAnswers;
using apptest::dialogRuns;
using apptest::FakeLibraries;

namespace {

QBarSeries& barSeries(QChart& chart) {
    auto* s = qobject_cast<QBarSeries*>(chart.series().constFirst());
    if (s == nullptr)
        throw std::logic_error("no bar series");
    return *s;
}

TEST(ResultChart, BarsAreTheMiddlesOfTheOverallRanges) {
    struct Case {
        std::array<double, 6> ranges; // violence, pushing, accidents (low, high)
        std::array<double, 3> bars;
    };
    const Case cases[] = {
        {{0.2, 0.4, 0.1, 0.3, 0.05, 0.15}, {0.3, 0.2, 0.1}},
        {{1, 1, 0, 0, 0.5, 1}, {1, 0, 0.75}},
    };
    QChart chart;
    SetUpResultChart(chart);
    for (const Case& c : cases) {
        TPredictionResults r{};
        for (int kind = 0; kind < 3; ++kind) {
            r.at(kind + 1, 0) = c.ranges[2 * kind];
            r.at(kind + 1, 1) = c.ranges[2 * kind + 1];
            r.at(kind + 1, 2) = 9; // the sides' ranges are not charted
        }
        SetResultChart(chart, r);
        SetResultChart(chart, r); // setting again leaves one point per bar
        const QList<QBarSet*> sets = barSeries(chart).barSets();
        ASSERT_EQ(sets.size(), 3);
        for (int i = 0; i < 3; ++i) {
            ASSERT_EQ(sets[i]->count(), 1);
            EXPECT_DOUBLE_EQ(sets[i]->at(0), c.bars[static_cast<std::size_t>(i)]);
        }
    }
    const QList<QBarSet*> sets = barSeries(chart).barSets();
    EXPECT_EQ(sets[0]->label(), QStringLiteral("a "));
    EXPECT_EQ(sets[1]->label(), QStringLiteral("b "));
    EXPECT_EQ(sets[0]->color(), QColor(Qt::red));
    EXPECT_EQ(sets[2]->label(), QStringLiteral("c "));
    EXPECT_EQ(sets[1]->color(), QColor(Qt::blue));
    EXPECT_EQ(sets[2]->color(), QColor(128, 128, 0));

    // The fixed value axis from 0 to 1.
    const auto axes = chart.axes(Qt::Vertical);
    ASSERT_EQ(axes.size(), 1);
    EXPECT_EQ(axes[0]->alignment(), Qt::AlignLeft);
    auto* values = qobject_cast<QValueAxis*>(axes[0]);
    ASSERT_NE(values, nullptr);
    EXPECT_EQ(values->min(), 0.0);
    EXPECT_EQ(values->max(), 1.0);
    EXPECT_TRUE(chart.localizeNumbers()); // the regional decimal separator
    EXPECT_FALSE(axes[0]->isGridLineVisible());
    EXPECT_FALSE(chart.legend()->isVisible());
}

TEST(ResultChart, MarksShowLabelAndValue) {
    // "#,##0.##" with the regional separators ("0,13" and "1.234,5" in Dutch).
    for (const auto& [value, text] :
         {std::pair{0.3, "0.3"}, std::pair{1.0, "1"}, std::pair{0.0, "0"}, std::pair{0.125, "0.13"},
          std::pair{0.105, "0.1"}, std::pair{1234.5, "1,234.5"}})
        EXPECT_EQ(MarkValueText(value), zavtest::regional(QString::fromLatin1(text))) << value;

    QChart chart;
    SetUpResultChart(chart);
    TPredictionResults r{};
    r.Values[0] = 0.2;
    r.Values[1] = 0.4;
    SetResultChart(chart, r);
    EXPECT_EQ(apptest::chartMarkTexts(chart),
              zavtest::regional(QStringList{QStringLiteral("a  0.3"), QStringLiteral("b  0"),
                                            QStringLiteral("c  0")}));
}

TEST(ResultGrid, LowEndsOfTheSides) {
    QTableWidget grid(4, 3);
    grid.setItem(0, 1, new QTableWidgetItem(QStringLiteral("heading")));
    TPredictionResults r{};
    for (std::size_t i = 0; i < r.Values.size(); ++i)
        r.Values[i] = static_cast<double>(i) / 100.0;
    SetResultGrid(grid, r);
    const char* expected[4][3] = {{nullptr, "heading", nullptr},
                                  {nullptr, "0.02", "0.04"},
                                  {nullptr, "0.10", "0.12"},
                                  {nullptr, "0.18", "0.20"}};
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 3; ++col) {
            const QTableWidgetItem* item = grid.item(row, col);
            const QString text = item != nullptr ? item->text() : QString();
            EXPECT_EQ(text, zavtest::regional(QString::fromLatin1(expected[row][col])))
                << row << "," << col;
        }
}

// ---- the three output buttons on a report ----

QString g_pdf;
bool g_printAccept = true;

std::int32_t g_printHelpContext = 0;

bool printDialog(QPrinter& printer, QWidget*, std::int32_t helpContext) {
    g_printHelpContext = helpContext;
    if (!g_printAccept)
        return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(g_pdf);
    return true;
}

QStringList g_clipboard;

void clipboard(const QString& text) {
    g_clipboard << text;
}

class OutputTest : public ComputeTest {
protected:
    void SetUp() override {
        ComputeTest::SetUp();
        zavtest::storeSettings(true, workDir); // the report holds "ë" in Dutch
        g_printAccept = true;
        g_clipboard.clear();
        apptest::useQueuedFileDialogs();
        SetPrintDialogRunner(&printDialog);
        SetClipboardWriter(&clipboard);
        createForm();
        SetComputationLibraries(&libs_);
        form->BitBtn1Click();
        report = lines("Memo30");
        ASSERT_EQ(report.size(), 78);
    }
    void TearDown() override {
        SetFileDialogRunner(nullptr);
        SetPrintDialogRunner(nullptr);
        SetClipboardWriter(nullptr);
        ComputeTest::TearDown();
    }

    void click(const char* button) {
        QTest::mouseClick(form->findChild<QToolButton*>(QString::fromLatin1(button)),
                          Qt::LeftButton);
    }

    QStringList report;

private:
    FakeLibraries libs_;
};

QByteArray crlfText(const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += line.toUtf8() + "\r\n";
    return bytes;
}

} // namespace

TEST_F(OutputTest, SaveWritesTheReportInTheEncodingOfTheLocale) {
    // Both locales the tests run in encode their text in UTF-8.
    ASSERT_STREQ(::nl_langinfo(CODESET), "UTF-8");
    const QString name = workDir + QStringLiteral("/report.txt");
    zavtest::writeFile(name, QByteArray(5000, 'o'));
    dialogAnswers() = {name};
    form->M_About1Click();
    click("SpeedB06");

    EXPECT_FALSE(form->Panel0->isVisibleTo(form.get()));
    const QByteArray saved = zavtest::readAll(name);
    EXPECT_EQ(saved, crlfText(report)); // the old file is replaced whole
    EXPECT_TRUE(saved.contains("potenti\xC3\xABle"));
    // Round trip: the text read back is the report.
    QStringList back = QString::fromUtf8(saved).split(QStringLiteral("\r\n"));
    back.removeLast();
    EXPECT_EQ(back, report);
}

TEST(ReportEncoding, TextInTheCodesetOfTheLocale) {
    const QString text = QStringLiteral("potenti\u00eble \u20ac 0,13\r\n\u4e2d.");
    struct Case {
        const char* codeset;
        QByteArray bytes;
    } cases[] = {
        {"UTF-8", text.toUtf8()},
        {"utf8", text.toUtf8()},
        {"ISO-8859-1", "potenti\xEBle ? 0,13\r\n?."},
        {"ISO-8859-15", "potenti\xEBle \xA4 0,13\r\n?."},
        {"CP1252", "potenti\xEBle \x80 0,13\r\n?."},
        {"ANSI_X3.4-1968", "potenti?le ? 0,13\r\n?."}, // the "C" locale's ASCII
        {"", text.toUtf8()},
        {"NO-SUCH-CODESET", text.toUtf8()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EncodeForCodeset(text, c.codeset), c.bytes) << c.codeset;
    EXPECT_EQ(EncodeForCodeset(QString(), "ISO-8859-1"), QByteArray());
    // Long texts go through in pieces.
    const QString many = QString(3000, QChar(0x00eb));
    EXPECT_EQ(EncodeForCodeset(many, "ISO-8859-1"), QByteArray(3000, '\xEB'));
    EXPECT_EQ(EncodeForCodeset(QString(3000, QChar(0x4e2d)), "ISO-8859-1"), QByteArray(3000, '?'));
}

// The saved file holds the report in the code set of the locale the
// program runs in, also where that is not UTF-8 (the run as
// app_results_test_latin1); a character the code set lacks becomes '?'.
TEST(ReportEncoding, SavedInTheCodeSetOfTheLocale) {
    const QString text = QStringLiteral("potenti\u00eble \u20ac 0,13");
    const QByteArray utf8 = text.toUtf8() + "\r\n.\r\n";
    const std::map<std::string, QByteArray> expected = {
        {"C.UTF-8", utf8},
        {"nl_NL.UTF-8", utf8},
        {"nl_NL.ISO-8859-1", "potenti\xEBle ? 0,13\r\n.\r\n"},
    };
    const std::string locale = qEnvironmentVariable("ZAV_TEST_LOCALE").toStdString();
    const auto bytes = expected.find(locale);
    ASSERT_NE(bytes, expected.end()) << "no case for the locale " << locale;

    const QString name = zavtest::makeScratchDir(QStringLiteral("codeset")) + "/report.txt";
    EXPECT_EQ(SaveReportText(name, {text, QStringLiteral(".")}), 0);
    EXPECT_EQ(zavtest::readAll(name), bytes->second);
}

TEST_F(OutputTest, CancelledSaveWritesNothing) {
    dialogAnswers() = {QString()};
    click("SpeedB06");
    EXPECT_EQ(dialogRuns(), 1);
    EXPECT_FALSE(QFileInfo::exists(workDir + QStringLiteral("/report.txt")));
}

// The save dialog of the report names its file type in the window's
// language, also after a switch.
TEST_F(OutputTest, TheSaveDialogNamesTheFileTypeInTheWindowsLanguage) {
    struct Case {
        const char* language;
        void (TForm1::*choose)();
        const char* filter;
    };
    const Case cases[] = {{"Dutch", &TForm1::M_Dutch1Click, "Tekst (txt) (*.txt)"},
                          {"English", &TForm1::M_English1Click, "Text (txt) (*.txt)"},
                          {"Dutch again", &TForm1::M_Dutch1Click, "Tekst (txt) (*.txt)"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        (form.get()->*c.choose)();
        dialogAnswers() = {QString()};
        form->SpeedB06Click();
        EXPECT_EQ(form->SaveDialog2->qtFilter(), QString::fromLatin1(c.filter));
    }
}

TEST_F(OutputTest, SaveFailureIsReported) {
    const QString name = workDir + QStringLiteral("/no such dir/report.txt");
    dialogAnswers() = {name};
    click("SpeedB06");
    const auto shown = zavtest::takeMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].type, TMsgDlgType::mtWarning);
    EXPECT_EQ(shown[0].text, ErrorMessage(101, name));
    EXPECT_FALSE(QFileInfo::exists(name));

    // A file in the way of the name is no directory to write in either.
    dialogAnswers() = {workDir + QStringLiteral("/Zav.$$$/report.txt")};
    click("SpeedB06");
    EXPECT_EQ(zavtest::takeMessages().size(), 1u);
}

TEST_F(OutputTest, SaveOnAFullDiskKeepsTheOldFile) {
    const QString name = workDir + QStringLiteral("/report.txt");
    const QByteArray old(5000, 'o');
    zavtest::writeFile(name, old);
    {
        zavtest::FileSizeLimit full(1000);
        dialogAnswers() = {name};
        click("SpeedB06");
    }
    const auto shown = zavtest::takeMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, ErrorMessage(101, name));
    EXPECT_EQ(zavtest::readAll(name), old);
}

TEST_F(OutputTest, SaveOntoSomethingElseLeavesItAlone) {
    for (const zavtest::Fault fault : zavtest::kFaults) {
        const QString dir = zavtest::makeScratchDir(QString::fromLatin1(zavtest::faultName(fault)));
        const QString name = dir + QStringLiteral("/report.txt");
        const zavtest::FaultState state =
            zavtest::plantFault(fault, name, dir, zavtest::FaultFor::Writing);
        {
            zavtest::HangGuard guard(zavtest::faultName(fault));
            dialogAnswers() = {name};
            click("SpeedB06");
        }
        const auto shown = zavtest::takeMessages();
        ASSERT_EQ(shown.size(), 1u) << zavtest::faultName(fault);
        EXPECT_EQ(shown[0].text, ErrorMessage(101, name));
        EXPECT_TRUE(zavtest::faultUntouched(fault, state));
    }
}

TEST_F(OutputTest, PrintSendsAJobAndCancelPrintsNothing) {
    g_pdf = workDir + QStringLiteral("/cancelled.pdf");
    g_printAccept = false;
    click("SpeedB07");
    EXPECT_FALSE(QFileInfo::exists(g_pdf));
    EXPECT_EQ(g_printHelpContext, 621); // F1 in the print dialog

    g_printAccept = true;
    g_pdf = workDir + QStringLiteral("/report.pdf");
    click("SpeedB07");
    EXPECT_TRUE(zavtest::readAll(g_pdf).startsWith("%PDF"));
}

// The report goes out from the keyboard as well: Ctrl+S saves it (through
// the save dialog), Ctrl+P prints it, Ctrl+Shift+C copies it, as the three
// buttons do, also after a switch of the language. While the buttons are
// disabled the keys do nothing.
TEST_F(OutputTest, KeysSavePrintAndCopyTheReport) {
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QWindow* window = form->windowHandle();
    const QString name = workDir + QStringLiteral("/report.txt");
    g_pdf = workDir + QStringLiteral("/report.pdf");
    struct Key {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    const Key save{Qt::Key_S, Qt::ControlModifier};
    const Key print{Qt::Key_P, Qt::ControlModifier};
    const Key copy{Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier};
    const auto press = [window](const Key& k) { QTest::keyClick(window, k.key, k.modifiers); };

    // Disabled (new data): no dialog, no job, nothing copied. A key pressed
    // once the buttons are enabled again comes last, so what the keys
    // pressed before it started has happened when it has.
    form->M_New1Click();
    for (const Key& k : {save, print, copy})
        press(k);
    form->BitBtn1Click();
    press(copy);
    EXPECT_TRUE(QTest::qWaitFor([] { return !g_clipboard.isEmpty(); }));
    EXPECT_EQ(g_clipboard.size(), 1);
    EXPECT_EQ(dialogRuns(), 0);
    EXPECT_FALSE(QFileInfo::exists(g_pdf));

    for (const bool dutch : {true, false}) {
        if (!dutch) {
            // In the other language, on a new report.
            form->M_English1Click();
            form->BitBtn1Click();
            report = lines("Memo30");
        }
        g_clipboard.clear();
        QFile::remove(name);
        QFile::remove(g_pdf);
        dialogAnswers() = {name};
        press(save);
        EXPECT_TRUE(QTest::qWaitFor([&name] { return QFileInfo::exists(name); })) << dutch;
        EXPECT_EQ(zavtest::readAll(name), crlfText(report)) << dutch;
        press(print);
        EXPECT_TRUE(QTest::qWaitFor([] { return QFileInfo::exists(g_pdf); })) << dutch;
        EXPECT_TRUE(zavtest::readAll(g_pdf).startsWith("%PDF")) << dutch;
        press(copy);
        EXPECT_TRUE(QTest::qWaitFor([] { return !g_clipboard.isEmpty(); })) << dutch;
        EXPECT_EQ(g_clipboard.value(0), report.join(QLatin1Char('\n')) + QLatin1Char('\n'))
            << dutch;
    }
}

namespace {

// A PDF transformation matrix [a b c d e f]: x' = a x + c y + e,
// y' = b x + d y + f.
struct PdfMatrix {
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
    // This matrix applied first, then `then`.
    PdfMatrix operator*(const PdfMatrix& then) const {
        return {a * then.a + b * then.c,          a * then.b + b * then.d,
                c * then.a + d * then.c,          c * then.b + d * then.d,
                e * then.a + f * then.c + then.e, e * then.b + f * then.d + then.f};
    }
};

// Where the first text of the first page of a PDF (as Qt writes one:
// compressed content streams) starts: the origin of its first glyph, in
// millimetres from the page's left and top edges. Empty when no text is
// found.
std::optional<QPointF> firstTextOrigin(const QByteArray& pdf) {
    const QRegularExpression mediaBox(QStringLiteral(R"(/MediaBox \[0 0 ([\d.]+) ([\d.]+)\])"));
    const QRegularExpressionMatch box = mediaBox.match(QString::fromLatin1(pdf));
    if (!box.hasMatch())
        return std::nullopt;
    const double pageHeight = box.captured(2).toDouble();
    qsizetype at = 0;
    while ((at = pdf.indexOf("stream\n", at)) >= 0) {
        const qsizetype begin = at + 7;
        const qsizetype end = pdf.indexOf("endstream", begin);
        if (end < 0)
            break;
        at = end;
        if (pdf.lastIndexOf("/FlateDecode", begin) < pdf.lastIndexOf("obj", begin))
            continue;
        // qUncompress wants the size first; it grows a guess that is short.
        QByteArray packed = pdf.mid(begin, end - begin);
        const quint32 guess = static_cast<quint32>(packed.size()) * 8;
        packed.prepend(static_cast<char>(guess & 0xFF));
        packed.prepend(static_cast<char>((guess >> 8) & 0xFF));
        packed.prepend(static_cast<char>((guess >> 16) & 0xFF));
        packed.prepend(static_cast<char>((guess >> 24) & 0xFF));
        const QByteArray content = qUncompress(packed);
        if (!content.contains("BT"))
            continue;
        // The graphics and text state up to the first shown string.
        std::vector<PdfMatrix> saved;
        PdfMatrix ctm;
        PdfMatrix line;
        PdfMatrix text;
        std::vector<double> operands;
        const QList<QByteArray> tokens = content.simplified().split(' ');
        for (const QByteArray& token : tokens) {
            bool isNumber = false;
            const double value = token.toDouble(&isNumber);
            if (isNumber) {
                operands.push_back(value);
                continue;
            }
            const auto matrix = [&operands] {
                const std::size_t n = operands.size();
                return PdfMatrix{operands[n - 6], operands[n - 5], operands[n - 4],
                                 operands[n - 3], operands[n - 2], operands[n - 1]};
            };
            if (token == "q") {
                saved.push_back(ctm);
            } else if (token == "Q" && !saved.empty()) {
                ctm = saved.back();
                saved.pop_back();
            } else if (token == "cm" && operands.size() >= 6) {
                ctm = matrix() * ctm;
            } else if (token == "BT") {
                line = text = PdfMatrix{};
            } else if (token == "Tm" && operands.size() >= 6) {
                line = text = matrix();
            } else if (token == "Td" && operands.size() >= 2) {
                const PdfMatrix move{1, 0, 0, 1, operands[operands.size() - 2], operands.back()};
                line = text = move * line;
            } else if (token.endsWith("Tj") || token == "TJ") {
                const PdfMatrix origin = text * ctm;
                constexpr double kMmPerPoint = 25.4 / 72.0;
                return QPointF(origin.e * kMmPerPoint, (pageHeight - origin.f) * kMmPerPoint);
            }
            if (!token.startsWith('<') && !token.startsWith('/') && !token.startsWith('['))
                operands.clear();
        }
    }
    return std::nullopt;
}

} // namespace

TEST_F(OutputTest, PrintedReportStartsInsideThePageMargins) {
    g_pdf = workDir + QStringLiteral("/report.pdf");
    click("SpeedB07");
    const std::optional<QPointF> origin = firstTextOrigin(zavtest::readAll(g_pdf));
    ASSERT_TRUE(origin.has_value()) << "no text found in the PDF";
    // The first line starts at the left margin, its baseline one line below
    // the top margin.
    EXPECT_NEAR(origin->x(), kReportPageMarginMm, 0.5);
    EXPECT_GT(origin->y(), kReportPageMarginMm);
    EXPECT_LT(origin->y(), kReportPageMarginMm + 8);

    // A larger margin of the printer's page layout is kept.
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageMargins(QMarginsF(20, 5, 30, 40), QPageLayout::Millimeter);
    UseReportPageMargins(printer);
    const QMarginsF margins = printer.pageLayout().margins(QPageLayout::Millimeter);
    EXPECT_NEAR(margins.left(), 20, 0.1);
    EXPECT_NEAR(margins.top(), kReportPageMarginMm, 0.1);
    EXPECT_NEAR(margins.right(), 30, 0.1);
    EXPECT_NEAR(margins.bottom(), 40, 0.1);
}

TEST_F(OutputTest, PrintFailureIsReported) {
    g_pdf = workDir + QStringLiteral("/no such dir/report.pdf");
    click("SpeedB07");
    const auto shown = zavtest::takeMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].type, TMsgDlgType::mtError);
}

TEST_F(OutputTest, CopyPutsTheReportOnTheClipboard) {
    click("SpeedB08");
    click("SpeedB08");
    ASSERT_EQ(g_clipboard.size(), 2);
    EXPECT_EQ(g_clipboard[0], report.join(QLatin1Char('\n')) + QLatin1Char('\n'));
    EXPECT_EQ(g_clipboard[1], g_clipboard[0]);
    EXPECT_EQ(form->Memo30->textCursor().selectedText().size(),
              form->Memo30->document()->characterCount() - 1);
}

namespace {

// Runs `act` on the modal window of type T as soon as one is open (it is
// looked for every 10 ms, at most `tries` times); `none` runs instead when
// none opens. With a `within` window given, the looking ends when that
// window has gone.
template <class T>
void whenModalOpens(std::function<void(T&)> act, std::function<void()> none, int tries,
                    QPointer<QWidget> within = {}, bool hasWithin = false) {
    QTimer::singleShot(10, [act, none, tries, within, hasWithin] {
        if (hasWithin && within == nullptr)
            return;
        if (auto* window = qobject_cast<T*>(QApplication::activeModalWidget()))
            act(*window);
        else if (tries > 1)
            whenModalOpens<T>(act, none, tries - 1, within, hasWithin);
        else
            none();
    });
}

// Answers the next file dialog as a user would, with the platform's own
// dialog: types `name` into its name field and presses Enter. When the dialog asks
// whether to replace the file, the question's text goes to `question` and
// `answer` is clicked; a dialog still open after that is cancelled.
void chooseInTheNextFileDialog(const QString& name, QMessageBox::StandardButton answer,
                               QString& question) {
    whenModalOpens<QFileDialog>(
        [name, answer, &question](QFileDialog& dialog) {
            QPointer<QFileDialog> open(&dialog);
            whenModalOpens<QMessageBox>(
                [answer, &question](QMessageBox& ask) {
                    question = ask.text();
                    ask.button(answer)->click();
                },
                [] {}, 100, QPointer<QWidget>(&dialog), true);
            // After the question (or none) the dialog has closed, unless it
            // was told not to replace the file.
            QTimer::singleShot(400, [open] {
                if (open != nullptr && open->isVisible())
                    open->reject();
            });
            // The name typed into the dialog's name field, then Enter.
            dialog.activateWindow();
            if (!QTest::qWaitForWindowActive(&dialog))
                ADD_FAILURE() << "the file dialog did not become active";
            auto* nameEdit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            if (nameEdit == nullptr) {
                ADD_FAILURE() << "no file name field in the dialog";
                dialog.reject();
                return;
            }
            nameEdit->setFocus();
            nameEdit->selectAll();
            QTest::keyClicks(nameEdit, name);
            QTest::keyClick(nameEdit, Qt::Key_Return);
        },
        [] { ADD_FAILURE() << "no file dialog"; }, 500);
}

} // namespace

TEST_F(OutputTest, SaveDialogsAskBeforeReplacingAFile) {
    SetFileDialogRunner(nullptr); // the platform's dialogs
    struct Case {
        const char* dialog;
        const char* file;
        std::function<void()> save;
        qint64 savedSize;
    };
    const Case cases[] = {
        {"SaveDialog1", "event.mss", [this] { form->M_SaveAs1Click(); }, 348},
        {"SaveDialog2", "report.txt", [this] { click("SpeedB06"); }, crlfText(report).size()},
    };
    const QByteArray old(50, 'o');
    for (const Case& c : cases) {
        const QString name = workDir + QLatin1Char('/') + QString::fromLatin1(c.file);
        zavtest::writeFile(name, old);
        auto* dialog = form->findChild<TFileDialog*>(QString::fromLatin1(c.dialog));
        ASSERT_NE(dialog, nullptr) << c.dialog;
        dialog->InitialDir = workDir;

        // No: the dialog stays open and nothing is written.
        QString question;
        chooseInTheNextFileDialog(name, QMessageBox::No, question);
        c.save();
        EXPECT_TRUE(question.contains(QString::fromLatin1(c.file))) << c.dialog;
        EXPECT_EQ(zavtest::readAll(name), old) << c.dialog;

        // Yes: the file is replaced.
        question.clear();
        chooseInTheNextFileDialog(name, QMessageBox::Yes, question);
        c.save();
        EXPECT_TRUE(question.contains(QString::fromLatin1(c.file))) << c.dialog;
        EXPECT_EQ(QFileInfo(name).size(), c.savedSize) << c.dialog;

        // A new name is saved without a question.
        const QString fresh = workDir + QStringLiteral("/new_") + QString::fromLatin1(c.file);
        question.clear();
        chooseInTheNextFileDialog(fresh, QMessageBox::Yes, question);
        c.save();
        EXPECT_EQ(question, QString()) << c.dialog;
        EXPECT_EQ(QFileInfo(fresh).size(), c.savedSize) << c.dialog;
    }
}
