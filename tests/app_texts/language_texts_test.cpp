// SetLanguageTexts on a window built from the control names: every text in
// the current language, option lists refilled, the problems word and the
// diagram captions set, the window's own steps called in order.
#include "LanguageTexts.h"
#include "NamedObjects.h"
#include "OptionLists.h"
#include "TextTables.h"
#include "Zav_00.h"
#include "qstring_print.h"
#include "test_support.h"

#include <QAction>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QValueAxis>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Checks SetLanguageTexts against a QMainWindow whose controls carry the object names the text
// tables use, so every caption, tooltip, grid cell, legend and axis title can be read back by
// name. LanguageTextsTest copies the global Settings, points ExeDir at a scratch directory and
// builds a fresh TextsWindow for each test, then restores Settings after the window is gone.
// ExpectLanguage compares the window with kCaptions, kHints and kGrid and with the globals
// ProblemsWord, FateText and CategorisationText. RecordingHost takes the window's own steps
// through LanguageTextsHost to check their order, and the last tests cover a partly built window
// and NamedObjects lookup.
QString Utf8(const char* s) {
    return QString::fromUtf8(s);
}

// A main window with every control that receives a text, named as the
// program names them, laid out just enough to own a parent.
class TextsWindow : public QMainWindow {
public:
    // Builds, in order, the toolbar buttons, the about panel, input pages TabSheet11 to TabSheet16
    // with their labels and list inputs, the report and result pages, the chart and the three file
    // dialogs, each reachable later through findChild by its name.
    TextsWindow() {
        buildMenu();
        auto* tools = addToolBar(QString());
        for (int i = 1; i <= 14; ++i) {
            auto* button = new QToolButton(tools);
            // The number is padded to two digits with '0', so i = 4 gives SpeedB04 and i = 14
            // gives SpeedB14.
            button->setObjectName(QStringLiteral("SpeedB%1").arg(i, 2, 10, QLatin1Char('0')));
            tools->addWidget(button);
        }
        auto* central = new QWidget(this);
        setCentralWidget(central);

        auto* about = named<QWidget>(central, "Panel0");
        named<QLabel>(about, "Label02");
        auto* version = named<QLabel>(about, "Label05");
        // The version label gets a fixed right-aligned box so
        // LabelsFollowTheirCaptionAndTheVersionKeepsItsBox can check that applying texts leaves
        // this geometry unchanged.
        version->setAlignment(Qt::AlignRight);
        version->setGeometry(8, 157, 224, 12);

        auto* inputPages = named<QTabWidget>(central, "PageControl1");
        for (int page = 11; page <= 16; ++page) {
            // Pages start without a parent and addTab adopts them; pages_ is indexed by the page
            // number itself, so pageOf can map a control name straight to its sheet.
            auto* sheet = named<QWidget>(nullptr, QStringLiteral("TabSheet%1").arg(page));
            inputPages->addTab(sheet, QString());
            pages_[page] = sheet;
        }
        // Each row's label goes on the page its name encodes, and row.input and row.input2 name up
        // to two list boxes beside it, with nullptr meaning no box.
        for (const auto& row : zav::texts::InputPageLabels()) {
            QWidget* page = pageOf(Utf8(row.control));
            named<QLabel>(page, row.control);
            for (const char* input : {row.input, row.input2}) {
                if (input != nullptr) {
                    MakeListInput(named<QComboBox>(page, input));
                }
            }
        }
        // The event-type box is made with MakeEventTypeInput instead of MakeListInput; it is the
        // one extra ComboTS box counted in EveryListInputIsRefilledWithItsListAndNoChoice.
        MakeEventTypeInput(named<QComboBox>(pages_[11], "ComboTS1102"));
        named<QPushButton>(central, "BitBtn1");
        named<QLabel>(central, "Label1");

        auto* reports = named<QTabWidget>(central, "PageControl2");
        reports->addTab(named<QWidget>(nullptr, "TabSheet21"), QString());
        reports->addTab(named<QWidget>(nullptr, "TabSheet22"), QString());
        auto* results = named<QTabWidget>(central, "PageControl3");
        auto* chartPage = named<QWidget>(nullptr, "TabSheet31");
        auto* gridPage = named<QWidget>(nullptr, "TabSheet32");
        results->addTab(chartPage, QString());
        results->addTab(gridPage, QString());
        results->addTab(named<QWidget>(nullptr, "TabSheet33"), QString());
        results->addTab(named<QWidget>(nullptr, "TabSheet34"), QString());

        // The chart owns its series and both axes; only the value axis is kept, because its title
        // is the language-dependent text that ExpectLanguage reads.
        auto* chart = new QChart;
        auto* series = new QBarSeries;
        chart->addSeries(series);
        valueAxis_ = new QValueAxis;
        chart->addAxis(new QBarCategoryAxis, Qt::AlignBottom);
        chart->addAxis(valueAxis_, Qt::AlignLeft);
        series->attachAxis(valueAxis_);
        auto* view = named<QChartView>(chartPage, "Chart1");
        view->setChart(chart);
        named<QPlainTextEdit>(chartPage, "MemoTS31");
        auto* grid = named<QTableWidget>(gridPage, "StrGTS32");
        // Three columns by four rows, matching the column and row numbers used in kGrid.
        grid->setColumnCount(3);
        grid->setRowCount(4);

        for (const char* name : {"OpenDialog1", "SaveDialog1", "SaveDialog2"}) {
            auto* dialog = named<QFileDialog>(this, name);
            dialog->setOption(QFileDialog::DontUseNativeDialog);
        }
    }

    QValueAxis* valueAxis() const { return valueAxis_; }

    // What the control shows as its caption (tab text for a page).
    QString shown(const QString& name) const {
        if (auto* menu = findChild<QMenu*>(name)) {
            return menu->title();
        }
        if (auto* action = findChild<QAction*>(name)) {
            return action->text();
        }
        auto* w = findChild<QWidget*>(name);
        if (w == nullptr) {
            ADD_FAILURE() << "no control " << name.toStdString();
            return {};
        }
        for (auto* tabs : findChildren<QTabWidget*>()) {
            if (tabs->indexOf(w) >= 0) {
                return tabs->tabText(tabs->indexOf(w));
            }
        }
        if (auto* label = qobject_cast<QLabel*>(w)) {
            return label->text();
        }
        if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            return button->text();
        }
        return w->windowTitle();
    }

    // Toolbar buttons carry their language text as a tooltip, which kHints reads through this.
    QString hint(const QString& name) const { return findChild<QWidget*>(name)->toolTip(); }

    // Arguments are column then row, but QTableWidget::item takes row then column, hence the swap;
    // a cell without an item reads as an empty string, as kGrid expects at 0,0.
    QString gridCell(int column, int row) const {
        const QTableWidgetItem* item =
            findChild<QTableWidget*>(QStringLiteral("StrGTS32"))->item(row, column);
        return item != nullptr ? item->text() : QString();
    }

    QString legend() const {
        return findChild<QPlainTextEdit*>(QStringLiteral("MemoTS31"))->toPlainText();
    }

private:
    // The new object is owned by parent through Qt's parent tree; a nullptr parent is used for tab
    // pages, which addTab adopts afterwards.
    template <class T> T* named(QWidget* parent, const QString& name) {
        auto* w = new T(parent);
        w->setObjectName(name);
        return w;
    }
    template <class T> T* named(QWidget* parent, const char* name) {
        return named<T>(parent, Utf8(name));
    }

    QWidget* pageOf(const QString& control) const {
        // Controls are named by page: the two digits after the prefix.
        return pages_[control.mid(5, 2).toInt()];
    }

    QAction* action(QMenu* menu, const char* name) {
        auto* a = menu->addAction(QString());
        a->setObjectName(Utf8(name));
        return a;
    }
    QMenu* menu(QWidget* parent, const char* name) {
        auto* m = new QMenu(parent);
        m->setObjectName(Utf8(name));
        return m;
    }
    // M_Data1, M_Eval1 and M_Exit1 are bare menu-bar actions, while M_Lang1 is a submenu nested
    // inside M_Misce1; findChild searches recursively, so shown still finds the nested items by
    // name.
    void buildMenu() {
        QMenuBar* bar = menuBar();
        QMenu* file = menu(bar, "M_File1");
        bar->addMenu(file);
        for (const char* item : {"M_New1", "M_Open1", "M_Save1", "M_SaveAs1"}) {
            action(file, item);
        }
        for (const char* item : {"M_Data1", "M_Eval1"}) {
            auto* a = bar->addAction(QString());
            a->setObjectName(Utf8(item));
        }
        QMenu* misc = menu(bar, "M_Misce1");
        bar->addMenu(misc);
        action(misc, "M_Help1");
        QMenu* language = menu(misc, "M_Lang1");
        misc->addMenu(language);
        action(language, "M_Dutch1");
        action(language, "M_English1");
        action(misc, "M_About1");
        auto* exit = bar->addAction(QString());
        exit->setObjectName(QStringLiteral("M_Exit1"));
    }

    // Only indices 11 to 16 are filled; the rest stay nullptr.
    QWidget* pages_[17] = {};
    QValueAxis* valueAxis_ = nullptr;
};

class LanguageTextsTest : public testing::Test {
protected:
    void SetUp() override {
        // The whole Settings value is copied so any change a test makes to DutchLanguage or ExeDir
        // is undone in TearDown.
        saved_ = Settings;
        // ExeDir ends in '/', which is why the dialog-directory test appends '/' before comparing.
        Settings.ExeDir = zavtest::makeScratchDir(QStringLiteral("exe")) + QLatin1Char('/');
        window_ = std::make_unique<TextsWindow>();
    }
    void TearDown() override {
        // The window is destroyed before Settings is restored, so nothing still attached to it
        // runs under the restored settings.
        window_.reset();
        Settings = saved_;
    }
    // SetLanguageTexts picks the language from Settings.DutchLanguage, so the flag has to be set
    // before the call.
    void apply(bool dutch) {
        Settings.DutchLanguage = dutch;
        SetLanguageTexts(window_.get());
    }

    TSettings saved_;
    std::unique_ptr<TextsWindow> window_;
};

// A sample from every page, the menus, the about panel and the result
// pages: control, English, Dutch.
struct CaptionCase {
    const char* control;
    const char* english;
    const char* dutch;
};
// Trailing spaces and the double space in "verwachting van ...  door ..." are part of the expected
// texts, and the two empty pairs expect those labels to end up empty in both languages.
const CaptionCase kCaptions[] = {
    {"TabSheet11", "identification", "identificatie"},
    {"TabSheet13", "expectations / reputations", "verwachtingen / reputaties"},
    {"TabSheet16", "kind of situation", "type situatie"},
    {"LabTS1101", "Name event", "Naam evenement"},
    {"LabTS1108", "Date last change", "Datum laatste wijziging"},
    {"LabTS1144", "hours", "uur"},
    {"LabTS1145", "hours", "uur"},
    {"LabTS1206", "% men in audience", "% mannen in publiek"},
    {"LabTS1211", "public aimed at passtime", "publiek gericht op tijdverdrijf "},
    {"LabTS1219", "expected temperature (degrees Celsius)",
     "verwachte temperatuur (graden Celsius)"},
    {"LabTS13P", "Audience and Media", "Publiek en Media"},
    {"LabTS13O", "Organisation and Authorities", "Organisatie en Overheid"},
    {"LabTS1301", "expectation of ... by ...", "verwachting van ...  door ..."},
    {"LabTS1302", "problems", "problemen"},
    {"LabTS1305", "performer", "performer"},
    {"LabTS1316", "- attention in short time", "- aandacht binnenkort"},
    {"LabTS1403", "experience management", "ervaring management"},
    {"LabTS1413", "experience management", "ervaring management"},
    {"LabTS1417", "peace detachment put into action", "vredesdetachement ingezet"},
    {"LabTS1504", "attention for (and training in) ", "aandacht voor (en training in) "},
    {"LabTS1506", "estimation % potential trouble makers ",
     "schatting % potentiële herrieschoppers "},
    {"LabTS1511", "(parts of) the public has territories that ",
     "noodzaak tot betreden territorium "},
    {"LabTS1516", "", ""},
    {"LabTS1520", "", ""},
    {"LabTS1603", "we / them", "wij / zij"},
    {"LabTS1609", "% violence", "% geweld"},
    {"BitBtn1", "compute probabilities", "bereken kansen"},
    {"Label1", "F1 - help", "F1 - help"},
    {"Label02", "Valdora 2.0", "Valdora 2.0"},
    {"Label05", "version 070326", "versie 070326"},
    {"M_File1", "file", "bestand"},
    {"M_Open1", "open", "open"},
    {"M_SaveAs1", "save as", "bewaar als"},
    {"M_Data1", "data", "gegevens"},
    {"M_Lang1", "language", "taal"},
    {"M_Dutch1", "dutch", "nederlands"},
    {"M_Help1", "help", "help"},
    {"M_Exit1", "close", "afsluiten"},
    {"TabSheet21", "results", "resultaten"},
    {"TabSheet22", "motivation", "motivatie"},
    {"TabSheet31", "- 1 -", "- 1 -"},
    {"TabSheet34", "- 4 -", "- 4 -"},
    {"OpenDialog1", "Open file with starting parameters", "Open bestand met begin parameters"},
    {"SaveDialog1", "Save file with present parameters", "Bewaar bestand met actuele parameters"},
    {"SaveDialog2", "Save results in textfile", "Bewaar uitkomsten in tekstbestand"},
};
// SpeedB02, SpeedB03 and SpeedB12 have no entry here; SpeedB12 is checked in
// MissingControlsAreSkipped.
const CaptionCase kHints[] = {
    {"SpeedB01", "new", "nieuw"},
    {"SpeedB04", "save as", "bewaar als"},
    {"SpeedB05", "data", "gegevens"},
    {"SpeedB06", "save results", "bewaar resultaten"},
    {"SpeedB07", "print results", "print resultaten"},
    {"SpeedB08", "copy results to clipboard", "kopieer resultaten naar klembord"},
    {"SpeedB09", "evaluation", "evaluatie"},
    {"SpeedB10", "about", "over"},
    {"SpeedB11", "help", "help"},
    {"SpeedB13", "english", "engels"},
    {"SpeedB14", "close", "afsluiten"},
};
struct GridCase {
    int column;
    int row;
    const char* english;
    const char* dutch;
};
// Column 0 holds the row names and row 0 the column names, so the corner cell 0,0 is expected to
// stay empty.
const GridCase kGrid[] = {
    {0, 0, "", ""},
    {1, 0, "Audience and Media", "Publiek en Media"},
    {2, 0, "Organisation and Authorities", "Organisatie en Overheid"},
    {0, 1, "violence", "geweld"},
    {0, 2, "pushing", "gedrang"},
    {0, 3, "accidents", "ongelukken"},
};

void ExpectLanguage(const TextsWindow& w, bool dutch) {
    // SCOPED_TRACE tags every failure below with the language under test, since the same checks
    // run for both.
    SCOPED_TRACE(dutch ? "Dutch" : "English");
    for (const CaptionCase& c : kCaptions) {
        EXPECT_EQ(w.shown(Utf8(c.control)), Utf8(dutch ? c.dutch : c.english)) << c.control;
    }
    for (const CaptionCase& c : kHints) {
        EXPECT_EQ(w.hint(Utf8(c.control)), Utf8(dutch ? c.dutch : c.english)) << c.control;
    }
    for (const GridCase& c : kGrid) {
        EXPECT_EQ(w.gridCell(c.column, c.row), Utf8(dutch ? c.dutch : c.english))
            << c.column << "," << c.row;
    }
    EXPECT_EQ(w.legend(), dutch ? QStringLiteral("a - kans op geweld\nb - kans op gedrang\n"
                                                 "c - kans op ongelukken")
                                : QStringLiteral("a - probability of violence\n"
                                                 "b - probability of pushing\n"
                                                 "c - probability of accidents"));
    EXPECT_EQ(w.valueAxis()->titleText(), dutch ? QStringLiteral("kans") : "probability");
    // The window title and FormTitle are expected to be the same in both languages.
    EXPECT_EQ(w.windowTitle(), QStringLiteral("ZAV - Valdora"));
    EXPECT_EQ(FormTitle, QStringLiteral("ZAV - Valdora"));
    EXPECT_EQ(QString::fromStdString(ProblemsWord.Word.str()),
              dutch ? QStringLiteral("problemen") : "problems");
    EXPECT_EQ(CategorisationText, dutch ? QStringLiteral("categorisatie ") : "categorisation");
    EXPECT_EQ(FateText, dutch ? QStringLiteral("onontkoombaarheid") : "fate             ");
    // Both texts are padded to fixed widths: "categorisation" has 14 characters and "categorisatie
    // " is 13 letters plus a space; "onontkoombaarheid" has 17 and "fate" is padded with spaces to
    // 17.
    EXPECT_EQ(CategorisationText.size(), 14);
    EXPECT_EQ(FateText.size(), 17);
}

TEST_F(LanguageTextsTest, SwitchingLanguagesGivesTheTableTextsEveryTime) {
    // The sequence applies Dutch twice in a row and switches back to English, so repeating a
    // language and reverting must both give exactly the table texts.
    for (const bool dutch : {false, true, true, false, true}) {
        apply(dutch);
        ExpectLanguage(*window_, dutch);
    }
}

// Each list input of the pages and the option list it must carry.
struct ComboCase {
    const char* combo;
    int list;
};
const ComboCase kCombos[] = {
    {"ComboTS1205", 1},   {"ComboTS1207", 2},   {"ComboTS1208", 2},   {"ComboTS1209", 2},
    {"ComboTS1210", 8},   {"ComboTS1211", 8},   {"ComboTS1212", 12},  {"ComboTS1214", 3},
    {"ComboTS1215", 4},   {"ComboTS1216", 5},   {"ComboTS1217", 6},   {"ComboTS1218", 7},
    {"ComboTS1220", 8},   {"ComboTS1302P", 8},  {"ComboTS1302O", 8},  {"ComboTS1304P", 9},
    {"ComboTS1304O", 9},  {"ComboTS1305P", 11}, {"ComboTS1305O", 11}, {"ComboTS1306P", 12},
    {"ComboTS1306O", 12}, {"ComboTS1314", 12},  {"ComboTS1316", 12},  {"ComboTS1403", 11},
    {"ComboTS1404", 11},  {"ComboTS1405", 11},  {"ComboTS1406", 13},  {"ComboTS1408", 11},
    {"ComboTS1409", 13},  {"ComboTS1413", 10},  {"ComboTS1414", 10},  {"ComboTS1415", 10},
    {"ComboTS1416", 13},  {"ComboTS1417", 15},  {"ComboTS1502", 16},  {"ComboTS1503", 19},
    {"ComboTS1505", 20},  {"ComboTS1508", 8},   {"ComboTS1510", 8},   {"ComboTS1512", 8},
    {"ComboTS1514", 8},   {"ComboTS1516", 8},   {"ComboTS1518", 8},   {"ComboTS1520", 8},
};

TEST_F(LanguageTextsTest, EveryListInputIsRefilledWithItsListAndNoChoice) {
    apply(false);
    // The pattern matches every ComboTS box in the window, so the 44 list inputs in kCombos plus
    // ComboTS1102 must all be present.
    const auto inputs =
        window_->findChildren<QComboBox*>(QRegularExpression(QStringLiteral("^ComboTS")));
    ASSERT_EQ(inputs.size(), std::ssize(kCombos) + 1); // and the event-type box
    // Choosing each box's last item first means the refill triggered by apply(true) has to clear a
    // real selection, not an already empty one.
    for (QComboBox* box : inputs) {
        box->setCurrentIndex(box->count() - 1);
    }
    apply(true);
    for (const ComboCase& c : kCombos) {
        SCOPED_TRACE(c.combo);
        auto* box = window_->findChild<QComboBox*>(Utf8(c.combo));
        ASSERT_NE(box, nullptr);
        QStringList items;
        for (int i = 0; i < box->count(); ++i) {
            items.append(box->itemText(i));
        }
        // Settings.DutchLanguage is true at this point, so OptionListItems returns the Dutch items
        // the box must now hold.
        EXPECT_EQ(items, zav::texts::OptionListItems(c.list));
        EXPECT_EQ(box->currentIndex(), -1);
        EXPECT_TRUE(box->currentText().isEmpty());
        EXPECT_FALSE(box->isEditable());
    }
    auto* eventTypes = window_->findChild<QComboBox*>(QStringLiteral("ComboTS1102"));
    EXPECT_TRUE(eventTypes->isEditable());
    EXPECT_EQ(eventTypes->insertPolicy(), QComboBox::NoInsert);
}

TEST_F(LanguageTextsTest, LabelsFollowTheirCaptionAndTheVersionKeepsItsBox) {
    auto* label = window_->findChild<QLabel*>(QStringLiteral("LabTS1108"));
    auto* version = window_->findChild<QLabel*>(QStringLiteral("Label05"));
    const QRect versionBox = version->geometry();
    apply(false);
    // "Date last change" is shorter than "Datum laatste wijziging", so the label must grow after
    // the switch while staying at its size hint.
    const int englishWidth = label->width();
    EXPECT_EQ(label->size(), label->sizeHint());
    apply(true);
    EXPECT_GT(label->width(), englishWidth);
    EXPECT_EQ(label->size(), label->sizeHint());
    EXPECT_EQ(version->geometry(), versionBox);
}

TEST_F(LanguageTextsTest, AboutPanelHiddenAndDialogsStartInTheProgramDirectory) {
    auto* about = window_->findChild<QWidget*>(QStringLiteral("Panel0"));
    // The window is shown before the panel so that about->isVisible() can actually be true before
    // the texts are applied.
    window_->show();
    about->show();
    auto* open = window_->findChild<QFileDialog*>(QStringLiteral("OpenDialog1"));
    // The open dialog is pointed elsewhere first, so the check below shows that applying texts
    // resets it to ExeDir.
    open->setDirectory(zavtest::makeScratchDir(QStringLiteral("elsewhere")));
    apply(false);
    EXPECT_FALSE(about->isVisible());
    for (const char* name : {"OpenDialog1", "SaveDialog1", "SaveDialog2"}) {
        auto* dialog = window_->findChild<QFileDialog*>(Utf8(name));
        // directory() drops the trailing '/', which is added back to compare with ExeDir.
        EXPECT_EQ(dialog->directory().absolutePath() + QLatin1Char('/'), Settings.ExeDir) << name;
    }
}

// The window's own steps, with what the texts look like when each runs.
class RecordingHost : public LanguageTextsHost {
public:
    explicit RecordingHost(const TextsWindow& w) : window_(w) {}
    QStringList calls;
    // The initial value tells "never called" apart from "called while the legend was empty".
    QString legendAtHelpFile = QStringLiteral("not called");
    bool listsFilledAtEventTypes = false;

    void SetHelpFileName() override {
        calls << QStringLiteral("help");
        legendAtHelpFile = window_.legend();
    }
    void SetFileDialogTitle(const QString& name, const QString& title) override {
        calls << QStringLiteral("title %1 %2").arg(name, title);
    }
    void SetFileDialogDirectory(const QString& name, const QString& directory) override {
        calls << QStringLiteral("directory %1 %2").arg(name, directory);
    }
    void SetChartAxisTitle(const QString& title) override {
        calls << QStringLiteral("axis %1").arg(title);
    }
    void LoadEventTypes() override {
        calls << QStringLiteral("event types");
        auto* last = window_.findChild<QComboBox*>(QStringLiteral("ComboTS1520"));
        // ComboTS1520 carries list 8, which has four items, and Label1 reads "F1 - help" in both
        // languages, so this is true only if lists and labels are filled before LoadEventTypes
        // runs.
        listsFilledAtEventTypes = last->count() == 4 && window_.shown("Label1") == "F1 - help";
    }

private:
    const TextsWindow& window_;
};

TEST_F(LanguageTextsTest, WindowStepsRunInOrderWithTheCurrentTexts) {
    // The Dutch pass fills every text first and the flag is then switched to English without
    // applying, so the host's calls must carry English titles and the English axis title.
    apply(true);
    Settings.DutchLanguage = false;
    RecordingHost host(*window_);
    SetLanguageTexts(window_.get(), &host);
    const QString dir = Settings.ExeDir;
    EXPECT_EQ(host.calls, (QStringList{
                              "help",
                              "title OpenDialog1 Open file with starting parameters",
                              "title SaveDialog1 Save file with present parameters",
                              "title SaveDialog2 Save results in textfile",
                              "axis probability",
                              "directory OpenDialog1 " + dir,
                              "directory SaveDialog1 " + dir,
                              "directory SaveDialog2 " + dir,
                              "event types",
                          }));
    // The legend is empty when SetHelpFileName runs even though the Dutch pass had filled it, so
    // the help step comes before the legend is written.
    EXPECT_TRUE(host.legendAtHelpFile.isEmpty());
    EXPECT_TRUE(host.listsFilledAtEventTypes);
}

// A partly built window: missing controls are skipped, and the texts that
// other controls copy still come from the tables.
TEST(LanguageTextsPartial, MissingControlsAreSkipped) {
    // This test has no fixture, so it saves and restores DutchLanguage itself.
    const bool saved = Settings.DutchLanguage;
    QWidget window;
    auto* combo = new QComboBox(&window);
    combo->setObjectName(QStringLiteral("ComboTS1302O"));
    auto* hint = new QToolButton(&window);
    hint->setObjectName(QStringLiteral("SpeedB12"));
    auto* grid = new QTableWidget(4, 3, &window);
    grid->setObjectName(QStringLiteral("StrGTS32"));

    Settings.DutchLanguage = true;
    // The combo box, the SpeedB12 button and the grid are direct children of a plain widget with
    // no pages, so they are found by name anywhere under the window.
    SetLanguageTexts(&window);
    EXPECT_EQ(QString::fromStdString(ProblemsWord.Word.str()), QStringLiteral("problemen"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("ZAV - Valdora"));
    EXPECT_EQ(combo->count(), 4);
    EXPECT_EQ(hint->toolTip(), QStringLiteral("nederlands"));
    EXPECT_EQ(grid->item(0, 2)->text(), QStringLiteral("Organisatie en Overheid"));

    Settings.DutchLanguage = false;
    QWidget empty;
    // With no controls at all, ProblemsWord is still set from the tables; its Length of 8 matches
    // "problems".
    SetLanguageTexts(&empty);
    EXPECT_EQ(QString::fromStdString(ProblemsWord.Word.str()), QStringLiteral("problems"));
    EXPECT_EQ(ProblemsWord.Word.Length, 8);
    Settings.DutchLanguage = saved;
}

} // namespace

TEST(NamedObjects, FindsWhatFindChildFinds) {
    // The same name at several depths and on objects of several kinds:
    // findChild takes a parent's children before their descendants, and
    // the first object of the asked kind.
    QWidget root;
    auto* a = new QWidget(&root);
    a->setObjectName("x");
    auto* deep = new QLabel(a);
    deep->setObjectName("y");
    auto* b = new QWidget(&root);
    auto* label = new QLabel(b);
    label->setObjectName("x");
    auto* shallow = new QLabel(&root);
    shallow->setObjectName("y");
    auto* action = new QAction(b);
    action->setObjectName("x");
    auto* gone = new QLabel(&root);
    gone->setObjectName("z");

    // gone is deleted after the NamedObjects snapshot is built, so for "z" find must agree with
    // findChild and return nullptr instead of the deleted label.
    const NamedObjects objects(root);
    delete gone;
    for (const char* name : {"x", "y", "z", "none"}) {
        const QString n = QString::fromLatin1(name);
        EXPECT_EQ(objects.find<QObject>(n), root.findChild<QObject*>(n)) << name;
        EXPECT_EQ(objects.find<QWidget>(n), root.findChild<QWidget*>(n)) << name;
        EXPECT_EQ(objects.find<QLabel>(n), root.findChild<QLabel*>(n)) << name;
        EXPECT_EQ(objects.find<QAction>(n), root.findChild<QAction*>(n)) << name;
    }
    // deep is named "y" too and was created earlier, but it sits one level down under a, so
    // shallow, a direct child of root, wins.
    EXPECT_EQ(objects.find<QLabel>("y"), shallow);
    EXPECT_EQ(objects.find<QLabel>("x"), label);
    EXPECT_EQ(objects.find<QWidget>("x"), a);
    EXPECT_EQ(objects.find<QLabel>("z"), nullptr);
}
