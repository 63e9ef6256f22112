// The window definition of TForm1: the controls, their names and kinds, the
// menu tree and the tool bar. Geometry and looks are set by MainLayout.
#include "FileDialog.h"
#include "Icons.h"
#include "InputPage.h"
#include "PageControl.h"
#include "PictureDecoding.h"
#include "ResultChart.h"
#include "Zav_01.h"

#include <QAction>
#include <QChart>
#include <QChartView>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QToolButton>

namespace {

QAction* newAction(QObject* parent, const char* name) {
    auto* a = new QAction(parent);
    a->setObjectName(n(name));
    return a;
}

QMenu* newMenu(QWidget* parent, const char* name) {
    auto* m = new QMenu(parent);
    m->setObjectName(n(name));
    return m;
}

QFrame* newFrame(QWidget* parent, const char* name, int style) {
    auto* f = new QFrame(parent);
    f->setObjectName(n(name));
    f->setFrameStyle(style);
    return f;
}

QPlainTextEdit* newMemo(QWidget* parent, const char* name) {
    auto* m = new QPlainTextEdit(parent);
    m->setObjectName(n(name));
    return m;
}

QWidget* newSheet(TPageControl* pages, const char* name) {
    auto* sheet = new QWidget;
    sheet->setObjectName(n(name));
    pages->addTab(sheet, QString());
    return sheet;
}

} // namespace

void TForm1::createMenu() {
    // The menu tree; M_Data1, M_Eval1 and M_Exit1 stand on the menu bar and
    // act when clicked.
    QMenuBar* bar = menuBar();
    bar->setObjectName(n("MainMenu1"));

    QMenu* file = newMenu(bar, "M_File1");
    for (const char* s : {"M_New1", "M_Open1", "M_Save1", "M_SaveAs1"})
        file->addAction(newAction(this, s));
    bar->addMenu(file);
    bar->addAction(newAction(this, "M_Data1"));
    bar->addAction(newAction(this, "M_Eval1"));

    QMenu* misce = newMenu(bar, "M_Misce1");
    misce->addAction(newAction(this, "M_Help1"));
    QMenu* lang = newMenu(misce, "M_Lang1");
    lang->addAction(newAction(this, "M_Dutch1"));
    lang->addAction(newAction(this, "M_English1"));
    misce->addMenu(lang);
    misce->addAction(newAction(this, "M_About1"));
    bar->addMenu(misce);
    bar->addAction(newAction(this, "M_Exit1"));
}

void TForm1::createToolBar() {
    ToolBar1 = new QWidget(ClientArea);
    ToolBar1->setObjectName(n("ToolBar1"));
    for (int number = 1; number <= 14; ++number) {
        auto* b = new QToolButton(ToolBar1);
        b->setObjectName(SpeedButtonName(number));
        b->setAutoRaise(true); // flat
        b->setIconSize(QSize(16, 16));
        b->setFocusPolicy(Qt::NoFocus);
    }
    Bevel1 = newFrame(ClientArea, "Bevel1", QFrame::HLine | QFrame::Sunken);
}

void TForm1::setStylePictures() {
    // The first of these read from a file loads Qt's image plugins.
    for (int number = 1; number <= 14; ++number)
        speedButton(number)->setIcon(ToolButtonIcon(*style(), number));
    NamedChild<QLabel>(*Panel0, "Image0").setPixmap(AboutPicture(*style()));
}

void TForm1::createPanels() {
    // Data-entry panel: the six input pages, the compute button and the
    // help hint.
    Panel1 = newFrame(ClientArea, "Panel1", QFrame::NoFrame);
    PageControl1 = new TPageControl(Panel1);
    PageControl1->setObjectName(n("PageControl1"));
    pages_ = CreateInputPages(*PageControl1);
    // The photograph of the identification page, our own picture; the area
    // stays blank when it cannot be decoded.
    const QPixmap photo = IdentificationPhoto();
    if (!photo.isNull())
        static_cast<QLabel*>(page(11).widget(n("ImageTS11")))->setPixmap(photo);
    BitBtn1 = new QPushButton(Panel1);
    BitBtn1->setObjectName(n("BitBtn1"));
    BitBtn1->setIcon(ComputeIcon(*style()));
    BitBtn1->setIconSize(QSize(16, 16));
    Label1 = new QLabel(Panel1);
    Label1->setObjectName(n("Label1"));

    // Results panel: the report and motivation on the left, chart, grid and
    // the knowledge-base pages on the right.
    Panel2 = newFrame(ClientArea, "Panel2", QFrame::Panel | QFrame::Raised);
    newFrame(Panel2, "Bevel21", QFrame::Box | QFrame::Sunken);
    newFrame(Panel2, "Bevel22", QFrame::Box | QFrame::Sunken);
    PageControl2 = new TPageControl(Panel2);
    PageControl2->setObjectName(n("PageControl2"));
    newMemo(newSheet(PageControl2, "TabSheet21"), "MemoTS21");
    newMemo(newSheet(PageControl2, "TabSheet22"), "MemoTS22");
    PageControl3 = new TPageControl(Panel2);
    PageControl3->setObjectName(n("PageControl3"));
    QWidget* sheet31 = newSheet(PageControl3, "TabSheet31");
    auto* chart = new QChartView(new QChart, sheet31);
    chart->setObjectName(n("Chart1"));
    SetUpResultChart(*chart->chart());
    newMemo(sheet31, "MemoTS31");
    // The headings are cells of the grid. Its headers are hidden before it
    // gets its rows and columns, so they never measure sections.
    auto* grid = new QTableWidget(newSheet(PageControl3, "TabSheet32"));
    grid->setObjectName(n("StrGTS32"));
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->setColumnCount(3);
    grid->setRowCount(4);
    grid->verticalHeader()->setMinimumSectionSize(1);
    for (int row = 0; row < 4; ++row) {
        grid->setRowHeight(row, 24);
        for (int col = 0; col < 3; ++col) {
            auto* item = new QTableWidgetItem;
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            if (row == 0 || col == 0) // the heading row and column
                item->setBackground(palette().color(QPalette::Button));
            grid->setItem(row, col, item);
        }
    }
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setTextElideMode(Qt::ElideNone);
    newMemo(newSheet(PageControl3, "TabSheet33"), "MemoTS33");
    newMemo(newSheet(PageControl3, "TabSheet34"), "MemoTS34");

    // About panel, on top of the other two; its picture comes with the
    // tool buttons' (setStylePictures).
    Panel0 = newFrame(ClientArea, "Panel0", QFrame::Panel | QFrame::Sunken);
    auto* image0 = new QLabel(Panel0);
    image0->setObjectName(n("Image0"));
    image0->setGeometry(24, 24, 32, 32);
    auto* label01 = new QLabel(n("ZAV"), Panel0);
    label01->setObjectName(n("Label01"));
    label01->move(72, 28);
    auto* label02 = new QLabel(Panel0);
    label02->setObjectName(n("Label02"));
    label02->move(24, 80);
    auto* label05 = new QLabel(Panel0);
    label05->setObjectName(n("Label05"));

    // The report as it is saved, printed and copied; never visible.
    Memo30 = newMemo(ClientArea, "Memo30");
    Memo30->hide();

    StatusBar1 = new QStatusBar(ClientArea);
    StatusBar1->setObjectName(n("StatusBar1"));
    statusField_ = new QLabel(StatusBar1);
    // The status line names files: shown as they are, never as markup.
    statusField_->setTextFormat(Qt::PlainText);
    StatusBar1->addWidget(statusField_, 1);

    OpenDialog1 = new TFileDialog(TFileDialog::Kind::Open, n("OpenDialog1"), this);
    SaveDialog1 = new TFileDialog(TFileDialog::Kind::Save, n("SaveDialog1"), this);
    SaveDialog2 = new TFileDialog(TFileDialog::Kind::Save, n("SaveDialog2"), this);
    PrintDialog1 = new QObject(this);
    PrintDialog1->setObjectName(n("PrintDialog1"));
    for (TFileDialog* d : {OpenDialog1, SaveDialog1}) {
        d->Filter = n("Mass data (mss)|*.mss");
        d->DefaultExt = n("mss");
    }
}
