#include "Zav_01.h"

#include "FileDialog.h"
#include "Icons.h"
#include "InputPage.h"
#include "MainLayout.h"
#include "Msgdlg.h"
#include "PageControl.h"
#include "QtTranslations.h"
#include "TempFileShare.h"
#include "Zav_00.h"
#include "Zav_02.h"
#include "file_access.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QShortcut>
#include <QStatusBar>
#include <QTableWidget>
#include <QToolButton>

#include <stdexcept>

QString SavedStatus;
TForm1* Form1 = nullptr;

namespace {} // namespace

TForm1::TForm1() {
    Form1 = this;
    setObjectName(n("Form1"));
    setWindowIcon(WindowIcon());
    ClientArea = new QWidget(this);
    ClientArea->setObjectName(n("ClientArea"));
    zavlayout::ApplyClientAreaLook(*ClientArea);
    setCentralWidget(ClientArea);
    // The menu bar and the style's pictures come last: the first picture
    // the style reads from a file waits for the image plugins, which load
    // on a worker thread meanwhile (see PictureDecoding).
    createToolBar();
    createPanels();
    createMenu();
    setStylePictures();
    zavlayout::ApplyWindowDefinition(*this);
    connectHandlers();
    ClientArea->installEventFilter(this);
    try {
        FormCreate();
    } catch (...) {
        // An exception out of the creation (a fatal report whose exit hook
        // throws) leaves no pointer to the half-built window behind.
        Form1 = nullptr;
        throw;
    }
}

TForm1::~TForm1() {
    destroying_ = true;
    RunHandler([this] { M_Exit1Click(); });
    Form1 = nullptr;
}

void TForm1::RunHandler(const std::function<void()>& handler) {
    RunShowingErrors(handler);
}

void TForm1::FormCreate() {
    const auto started = qScopeGuard([this] { starting_ = false; });
    Settings.ExeDir = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    // A settings failure is shown and start-up goes on: the check of the
    // working directory deals with a directory that cannot be used.
    RunHandler([] { ReadSettings(); });
    RunHandler([this] {
        CheckWorkPath();
        HidePanels();
        SetLanguageTexts();
        SetHelpContexts();
        LogStarted = false;

        // The outer size 700 x 490 at (122, 138); the client area below the
        // menu bar gets the size the layout is computed for.
        move(zavlayout::kFormLeft, zavlayout::kFormTop);
        resize(zavlayout::kClientWidth, zavlayout::kClientHeight + menuBar()->sizeHint().height());
        // The panels keep the size the layout is computed for: the window
        // may grow, but never shrinks below it, so the status bar never
        // lies over the panels.
        setMinimumSize(size());
        Settings.MainFormTop = zavlayout::kFormTop;
        Settings.MainFormLeft = zavlayout::kFormLeft;
        Settings.MainFormHeight = zavlayout::kFormHeight;
        Settings.MainFormWidth = zavlayout::kFormWidth;

        zavlayout::PlaceControls(*this);
        checkDataFiles();
        M_New1Click();
        ScrollBarTS16Change();
    });
}

void TForm1::checkDataFiles() {
    // A missing event-type file is a warning; a missing weights file or
    // knowledge base is fatal and ends the program at once.
    if (zav::KindOf(EveFile) != zav::FileKind::Regular)
        ReportError(1, EveFile);
    if (zav::KindOf(WghFile) != zav::FileKind::Regular)
        ReportError(0, WghFile);
    if (zav::KindOf(KnwFile) != zav::FileKind::Regular)
        ReportError(0, KnwFile);
}

QAction* TForm1::action(const char* name) const {
    return &NamedChild<QAction>(*this, name);
}

QToolButton* TForm1::speedButton(int number) const {
    return findChild<QToolButton*>(SpeedButtonName(number));
}

void TForm1::connectHandlers() {
    const auto bind = [this](const char* item, void (TForm1::*handler)(), int button,
                             Qt::ConnectionType type = Qt::AutoConnection) {
        QAction* a = action(item);
        connect(
            a, &QAction::triggered, this,
            [this, handler] { RunHandler([this, handler] { (this->*handler)(); }); }, type);
        if (button > 0)
            connect(speedButton(button), &QToolButton::clicked, a, &QAction::trigger);
    };
    bind("M_New1", &TForm1::M_New1Click, 1);
    bind("M_Open1", &TForm1::M_Open1Click, 2);
    bind("M_Save1", &TForm1::M_Save1Click, 3);
    bind("M_SaveAs1", &TForm1::M_SaveAs1Click, 4);
    bind("M_Data1", &TForm1::M_Data1Click, 5);
    // The evaluation dialog runs a loop of its own: it opens once the key or
    // click that chose it is handled. The menu bar, reached by the keyboard,
    // first gives the focus back to the field it came from, where the focus
    // is again when the dialog closes (not on the menu bar, deaf to keys).
    bind("M_Eval1", &TForm1::M_Eval1Click, 9, Qt::QueuedConnection);
    bind("M_Help1", &TForm1::M_Help1Click, 11);
    bind("M_Dutch1", &TForm1::M_Dutch1Click, 12);
    bind("M_English1", &TForm1::M_English1Click, 13);
    bind("M_About1", &TForm1::M_About1Click, 10);
    bind("M_Exit1", &TForm1::M_Exit1Click, 14);

    const auto bindButton = [this](int button, void (TForm1::*handler)()) {
        connect(speedButton(button), &QToolButton::clicked, this,
                [this, handler] { RunHandler([this, handler] { (this->*handler)(); }); });
    };
    bindButton(6, &TForm1::SpeedB06Click);
    bindButton(7, &TForm1::SpeedB07Click);
    bindButton(8, &TForm1::SpeedB08Click);
    // The report's three buttons never take the focus: their keys press
    // them, and only while they are enabled. Copying the whole report has
    // a key of its own; Ctrl+C copies the text selected in a field or memo.
    speedButton(6)->setShortcut(QKeySequence(QKeySequence::Save));
    speedButton(7)->setShortcut(QKeySequence(QKeySequence::Print));
    speedButton(8)->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    connect(BitBtn1, &QPushButton::clicked, this,
            [this] { RunHandler([this] { BitBtn1Click(); }); });

    for (TPageControl* pc : {PageControl1, PageControl2, PageControl3})
        connect(pc, &QTabWidget::currentChanged, this,
                [this] { RunHandler([this] { PageControlChange(); }); });

    // Clicks on the about panel and on three inputs of the first page hide
    // the about panel; so does Escape while it is shown (and only then, so
    // the key is left to the controls otherwise).
    Panel0->installEventFilter(this);
    aboutEscape_ = new QShortcut(QKeySequence(QKeySequence::Cancel), this);
    aboutEscape_->setEnabled(false);
    connect(aboutEscape_, &QShortcut::activated, this,
            [this] { RunHandler([this] { Panel0Click(); }); });
    InputPage& first = page(11);
    for (QWidget* w : {static_cast<QWidget*>(first.edit(n("EditTS1101"))),
                       static_cast<QWidget*>(first.combo(n("ComboTS1102"))),
                       static_cast<QWidget*>(first.combo(n("ComboTS1102"))->lineEdit()),
                       static_cast<QWidget*>(page(12).edit(n("EditTS1221")))})
        w->installEventFilter(this);

    connectInputHandlers();
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ClientArea && event->type() == QEvent::Resize) {
        zavlayout::PlaceBars(*this);
    } else if (watched == Panel0 &&
               (event->type() == QEvent::Show || event->type() == QEvent::Hide)) {
        aboutEscape_->setEnabled(event->type() == QEvent::Show);
    } else if (event->type() == QEvent::MouseButtonPress && watched != ClientArea) {
        RunHandler([this] { Panel0Click(); });
    }
    return QMainWindow::eventFilter(watched, event);
}

InputPage& TForm1::page(int number) const {
    for (const auto& p : pages_)
        if (p->number() == number)
            return *p;
    throw std::logic_error("no input page " + std::to_string(number));
}

QString TForm1::statusText() const {
    return statusField_->text();
}

// ---- Operations of the main window ----

void TForm1::ShowStatus(const QString& text, bool remember) {
    if (remember) {
        SavedStatus = ShortText(statusField_->text());
        statusField_->setText(ShortText(text));
    } else {
        statusField_->setText(SavedStatus);
    }
    QCoreApplication::processEvents();
}

void TForm1::HidePanels() {
    Panel0->hide();
    Panel1->hide();
    Panel2->hide();
}

void TForm1::DisableResultButtons() {
    for (int b : {6, 7, 8})
        speedButton(b)->setEnabled(false);
}

void TForm1::EnableResultButtons() {
    for (int b : {6, 7, 8})
        speedButton(b)->setEnabled(true);
}

void TForm1::M_About1Click() {
    Panel0->raise();
    Panel0->show();
}

void TForm1::Panel0Click() {
    Panel0->hide();
}

void TForm1::PageControlChange() {
    Panel0->hide();
}

void TForm1::M_Data1Click() {
    setWindowTitle(FormTitle + QStringLiteral(" (") + SaveDialog1->FileName + QLatin1Char(')'));
    DisableResultButtons();
    HidePanels();
    Panel1->show();
    // The focus on the results panel (or on the menu bar, which would give
    // it back there) is hidden with it: the keys go on at the input pages'
    // tab bar.
    if (!Panel1->isAncestorOf(focusWidget()))
        PageControl1->setFocus(Qt::OtherFocusReason);
}

void TForm1::M_Dutch1Click() {
    switchLanguage(true);
}

void TForm1::M_English1Click() {
    switchLanguage(false);
}

void TForm1::switchLanguage(bool dutch) {
    // Choosing the language already in force still writes the settings,
    // sets every text again and loads the default answers.
    Panel0->hide();
    Settings.DutchLanguage = dutch;
    WriteSettings();
    SetLanguageTexts();
    M_New1Click();
}

void TForm1::closeEvent(QCloseEvent* event) {
    QMainWindow::closeEvent(event);
    if (!event->isAccepted())
        return;
    // A window of the program left open (the help window) would keep the
    // message loop running without a main window.
    HelpQuit();
    QCoreApplication::quit();
}

void TForm1::M_Exit1Click() {
    ShowStatus(
        LangText(QStringLiteral("verlaat het programma"), QStringLiteral("exit the program")),
        true);
    // The file stays while another running copy of the program holds it.
    LeaveTempFile(TempFile);
    HelpQuit();
    WriteSettings();
    // While the window is being destroyed it is closed already.
    if (!destroying_)
        close();
}

void RunLeavingStepsAfterFatalReport() {
    if (Form1 != nullptr)
        TForm1::RunHandler([] { Form1->M_Exit1Click(); });
}

// ---- Steps whose work belongs to other parts of the window ----

void TForm1::SetLanguageTexts() {
    // Every text in the current language, Qt's own dialogs and menus
    // included; the labels take the size of their new captions but are not
    // placed again.
    UseQtTranslations(Settings.DutchLanguage);
    ::SetLanguageTexts(this, this);
    zavlayout::FitLabelsToCaptions(*this);
    if (auto* grid = findChild<QTableWidget*>(QStringLiteral("StrGTS32")))
        zavlayout::FitResultGrid(*grid);
}

TFileDialog* TForm1::fileDialog(const QString& name) const {
    for (TFileDialog* d : {OpenDialog1, SaveDialog1, SaveDialog2})
        if (d->objectName() == name)
            return d;
    return nullptr;
}

void TForm1::SetFileDialogTitle(const QString& dialogName, const QString& title) {
    if (TFileDialog* d = fileDialog(dialogName))
        d->Title = title;
}

void TForm1::SetFileDialogDirectory(const QString& dialogName, const QString& directory) {
    if (TFileDialog* d = fileDialog(dialogName))
        d->InitialDir = directory;
}
