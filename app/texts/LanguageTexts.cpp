#include "LanguageTexts.h"

#include "NamedObjects.h"
#include "OptionLists.h"
#include "TextTables.h"
#include "Zav_00.h"
#include "ansi.h"

#include <QAbstractButton>
#include <QAction>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QFileDialog>
#include <QHash>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QValueAxis>

#include <algorithm>
#include <string>

QString FormTitle;
QString CategorisationText;
QString FateText;

namespace {

using zav::texts::RowText;
using zav::texts::TextRow;

// Texts of this step that belong to no table row of a single control.
struct Pair {
    const char* dutch;
    const char* english;
    QString text() const { return LangText(dutch, english); }
};

constexpr const char* kProductName = "Valdora";
constexpr const char* kFormTitlePrefix = "ZAV - ";
constexpr const char* kProductVersion = " 2.0";
constexpr Pair kVersionWord{"versie", "version"};
constexpr const char* kVersionDate = "070326";
constexpr Pair kCategorisation{"categorisatie ", "categorisation"};
constexpr Pair kFate{"onontkoombaarheid", "fate             "};
constexpr Pair kLegendProbability{"kans op ", "probability of "};
constexpr const char* kLegendLetters[] = {"a - ", "b - ", "c - "};
constexpr Pair kAxisTitle{"kans", "probability"};

// The longest problems word the computation library takes.
constexpr std::size_t kProblemsWordLength = 12;

// The QTabWidget whose page `w` is, or null.
QTabWidget* TabWidgetOf(QWidget* w) {
    QWidget* stack = w->parentWidget();
    if (stack == nullptr) {
        return nullptr;
    }
    auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget());
    if (tabs == nullptr || tabs->indexOf(w) < 0) {
        return nullptr;
    }
    return tabs;
}

// Applies and reads back captions by control name below the main window,
// remembering what it set so that a copy works when the source control is
// missing from a partly built window. Setting texts makes and removes no
// named control, so the controls are looked up in one index of the window.
class CaptionSetter {
public:
    explicit CaptionSetter(QWidget* root) : root_(root), controls_(*root) {}

    QWidget* root() const { return root_; }
    template <class T> T* control(const QString& name) const { return controls_.find<T>(name); }

    void set(const QString& name, const QString& text) {
        given_.insert(name, text);
        if (auto* menu = control<QMenu>(name)) {
            menu->setTitle(text);
            return;
        }
        if (auto* action = control<QAction>(name)) {
            action->setText(text);
            return;
        }
        QWidget* w = control<QWidget>(name);
        if (w == nullptr) {
            return;
        }
        if (QTabWidget* tabs = TabWidgetOf(w)) {
            tabs->setTabText(tabs->indexOf(w), text);
        } else if (auto* label = qobject_cast<QLabel*>(w)) {
            label->setText(text);
            // Labels take the size of their caption; a right-aligned label
            // keeps its box so that its text stays at the right edge.
            if (!(label->alignment() & Qt::AlignRight)) {
                label->adjustSize();
            }
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            button->setText(text);
        } else if (auto* dialog = qobject_cast<QFileDialog*>(w)) {
            dialog->setWindowTitle(text);
        }
    }

    // The caption the control shows now; the text last set for it when the
    // control is not there.
    QString caption(const QString& name) const {
        if (auto* menu = control<QMenu>(name)) {
            return menu->title();
        }
        if (auto* action = control<QAction>(name)) {
            return action->text();
        }
        if (QWidget* w = control<QWidget>(name)) {
            if (QTabWidget* tabs = TabWidgetOf(w)) {
                return tabs->tabText(tabs->indexOf(w));
            }
            if (auto* label = qobject_cast<QLabel*>(w)) {
                return label->text();
            }
            if (auto* button = qobject_cast<QAbstractButton*>(w)) {
                return button->text();
            }
        }
        return given_.value(name);
    }

    void setRow(const TextRow& row) {
        set(QString::fromUtf8(row.control),
            row.sameAs != nullptr ? caption(QString::fromUtf8(row.sameAs)) : RowText(row));
    }

    void setRows(std::span<const TextRow> rows) {
        for (const TextRow& row : rows) {
            setRow(row);
        }
    }

    void setRowOf(std::span<const TextRow> rows, const char* control) {
        for (const TextRow& row : rows) {
            if (std::string_view(row.control) == control) {
                setRow(row);
            }
        }
    }

    // Tool-bar hints are tooltips of a button or of a tool-bar action.
    void setHint(const QString& name, const QString& hint) {
        given_.insert(name, hint);
        if (auto* action = control<QAction>(name)) {
            action->setToolTip(hint);
        } else if (QWidget* w = control<QWidget>(name)) {
            w->setToolTip(hint);
        }
    }

    QString hint(const QString& name) const {
        if (auto* action = control<QAction>(name)) {
            return action->toolTip();
        }
        if (QWidget* w = control<QWidget>(name)) {
            return w->toolTip();
        }
        return given_.value(name);
    }

    void fillCombo(const char* name, int list) {
        if (name != nullptr) {
            FillComboItems(control<QComboBox>(QString::fromUtf8(name)), list);
        }
    }

private:
    QWidget* root_;
    NamedObjects controls_;
    QHash<QString, QString> given_;
};

void ClearLegend(const CaptionSetter& texts) {
    if (auto* memo = texts.control<QPlainTextEdit>(QStringLiteral("MemoTS31"))) {
        memo->clear();
    }
}

void AppendLegendLine(const CaptionSetter& texts, const QString& line) {
    if (auto* memo = texts.control<QPlainTextEdit>(QStringLiteral("MemoTS31"))) {
        memo->appendPlainText(line);
    }
}

void SetChartAxisTitle(const CaptionSetter& texts, const QString& title) {
    auto* view = texts.control<QChartView>(QStringLiteral("Chart1"));
    if (view == nullptr || view->chart() == nullptr) {
        return;
    }
    for (QAbstractAxis* axis : view->chart()->axes(Qt::Vertical)) {
        if (axis->alignment() == Qt::AlignLeft) {
            axis->setTitleText(title);
        }
    }
}

void RemoveLeadingAmpersand(CaptionSetter& texts, const char* button) {
    const QString name = QString::fromUtf8(button);
    const QString hint = texts.hint(name);
    if (hint.startsWith(QLatin1Char('&'))) {
        texts.setHint(name, hint.mid(1));
    }
}

} // namespace

void SetGridCell(QTableWidget* grid, int column, int row, const QString& text) {
    if (grid == nullptr || row >= grid->rowCount() || column >= grid->columnCount()) {
        return;
    }
    QTableWidgetItem* item = grid->item(row, column);
    if (item == nullptr) {
        grid->setItem(row, column, new QTableWidgetItem(text));
    } else {
        item->setText(text);
    }
}

void SetLanguageTexts(QWidget* mainWindow, LanguageTextsHost* host) {
    if (mainWindow == nullptr) {
        return;
    }
    LanguageTextsHost noHost;
    if (host == nullptr) {
        host = &noHost;
    }
    CaptionSetter texts(mainWindow);

    // 1. About panel hidden, chart legend empty.
    if (auto* about = texts.control<QWidget>(QStringLiteral("Panel0"))) {
        about->setVisible(false);
    }
    ClearLegend(texts);

    // 2. Help file.
    host->SetHelpFileName();

    // 3. Window caption and about panel.
    const QString productName = QString::fromUtf8(kProductName);
    FormTitle = ShortText(QString::fromUtf8(kFormTitlePrefix) + productName);
    mainWindow->setWindowTitle(FormTitle);
    texts.set(QStringLiteral("Label02"), productName + QString::fromUtf8(kProductVersion));
    texts.set(QStringLiteral("Label05"),
              kVersionWord.text() + QLatin1Char(' ') + QString::fromUtf8(kVersionDate));

    // 4. Menu captions, then the tool-bar hints that copy them.
    texts.setRows(zav::texts::MenuCaptions());
    for (const TextRow& row : zav::texts::ToolBarHints()) {
        const QString hint =
            row.sameAs != nullptr ? texts.caption(QString::fromUtf8(row.sameAs)) : RowText(row);
        texts.setHint(QString::fromUtf8(row.control), hint);
    }

    // 5. Input page captions.
    texts.setRows(zav::texts::InputPageCaptions());

    // 6. Input page labels; each list input is refilled right after the last
    //    label of its question.
    for (const TextRow& row : zav::texts::InputPageLabels()) {
        texts.setRow(row);
        if (row.list != 0) {
            texts.fillCombo(row.input, row.list);
            texts.fillCombo(row.input2, row.list);
        }
    }

    // 7. The problems word for the computation library: the first 12
    //    characters of the label's 8-bit text.
    const std::string problems =
        zav::toAnsiString(ShortText(texts.caption(QStringLiteral("LabTS1302"))));
    ProblemsWord.Word.assign(
        std::string_view(problems).substr(0, std::min(problems.size(), kProblemsWordLength)));

    // 8. Axis captions of the situation diagram.
    CategorisationText = kCategorisation.text();
    FateText = kFate.text();

    // 9. File dialog titles.
    for (const TextRow& row : zav::texts::FileDialogTitles()) {
        texts.setRow(row);
        host->SetFileDialogTitle(QString::fromUtf8(row.control), RowText(row));
    }

    // 10. Compute button.
    texts.setRowOf(zav::texts::DataEntryTexts(), "BitBtn1");

    // 11. Result pages, grid headings, legend lines and the axis title.
    texts.setRows(zav::texts::ResultPageCaptions());
    auto* grid = texts.control<QTableWidget>(QStringLiteral("StrGTS32"));
    QString rowHeadings[4];
    for (const zav::texts::GridHeadingRow& cell : zav::texts::GridHeadings()) {
        const QString text =
            cell.sameAs != nullptr ? texts.caption(QString::fromUtf8(cell.sameAs)) : RowText(cell);
        SetGridCell(grid, cell.column, cell.row, text);
        if (cell.column == 0 && cell.row >= 1 && cell.row <= 3) {
            rowHeadings[cell.row] = text;
        }
    }
    for (int kind = 1; kind <= 3; ++kind) {
        AppendLegendLine(texts, QString::fromUtf8(kLegendLetters[kind - 1]) +
                                    kLegendProbability.text() + rowHeadings[kind]);
    }
    SetChartAxisTitle(texts, kAxisTitle.text());
    host->SetChartAxisTitle(kAxisTitle.text());

    // 12. Help hint of the data-entry panel.
    texts.setRowOf(zav::texts::DataEntryTexts(), "Label1");

    // 13. File dialogs start in the program's directory; two hints lose a
    //     leading "&".
    for (const TextRow& row : zav::texts::FileDialogTitles()) {
        const QString name = QString::fromUtf8(row.control);
        if (auto* dialog = texts.control<QFileDialog>(name)) {
            dialog->setDirectory(Settings.ExeDir);
        }
        host->SetFileDialogDirectory(name, Settings.ExeDir);
    }
    RemoveLeadingAmpersand(texts, "SpeedB05");
    RemoveLeadingAmpersand(texts, "SpeedB08");

    // 14. Event types in the current language.
    host->LoadEventTypes();
}
