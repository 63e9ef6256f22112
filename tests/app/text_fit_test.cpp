// Every text of every window is whole where the window puts it, in both
// languages and with the fonts this machine resolves: each label, list
// input (its text and every item of its list), check box, radio button and
// button holds its text; no two controls of one parent overlap; a caption
// keeps a blank between it and the caption or control beside it; no text
// runs over the line of a frame or out of the area of its parent. The
// windows: the main window with its about panel, the evaluation dialog,
// the working-directory prompt, the message dialog and the help window's
// list of topics.
#include "app_fixture.h"
#include "qstring_print.h"

#include "Help.h"
#include "LanguageTexts.h"
#include "Look.h"
#include "Msgdlg.h"
#include "Situation.h"
#include "Zav_02.h"
#include "Zav_03.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTabWidget>
#include <QTest>

#include <set>
#include <utility>
#include <vector>

using apptest::AppTest;

namespace zavtest {
// The test program's message sink (test_main.cpp).
std::uint16_t answerDialog(QDialog& dialog, const QString& msg, TMsgDlgType type);
} // namespace zavtest

namespace {

constexpr int kUnbounded = 100000;

QString quoted(const QString& text) {
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// The window's own controls; the parts Qt builds inside a control (the
// line edit of a list input, the scroll bars of a text area) are not.
bool isControl(const QWidget* w) {
    return !w->objectName().isEmpty() && !w->objectName().startsWith(QStringLiteral("qt_"));
}

bool isPicture(const QLabel* label) {
    return !label->pixmap().isNull() || label->text().isEmpty();
}

// The room a label's text needs: its lines, wrapped at the label's width
// where the label wraps.
QSize labelTextSize(const QLabel* label, int width) {
    const QFontMetrics fm(label->font());
    const int flags = Qt::AlignLeft | Qt::AlignTop | (label->wordWrap() ? Qt::TextWordWrap : 0);
    const int room = label->wordWrap() ? width : kUnbounded;
    return fm.boundingRect(QRect(0, 0, room, kUnbounded), flags, label->text()).size();
}

// Where a label draws its text, in its parent's coordinates.
QRect labelTextRect(const QLabel* label) {
    QRect area = label->contentsRect();
    const int margin = label->margin();
    area.adjust(margin, margin, -margin, -margin);
    const QSize need = labelTextSize(label, area.width());
    return QStyle::alignedRect(label->layoutDirection(), QFlag(int(label->alignment())), need, area)
        .translated(label->pos());
}

QStyleOptionComboBox comboOption(const QComboBox* combo) {
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    option.frame = combo->hasFrame();
    option.subControls = QStyle::SC_All;
    option.currentText = combo->currentText();
    return option;
}

// The width a list input has for its text: the edit field beside the arrow,
// less the 1-pixel padding the style draws a chosen item with, or less the
// 2-pixel margins of the line edit of an editable list.
int comboTextRoom(const QComboBox* combo) {
    const QStyleOptionComboBox option = comboOption(combo);
    const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                       QStyle::SC_ComboBoxEditField, combo);
    return field.width() - (combo->isEditable() ? 4 : 2);
}

int comboTextHeight(const QComboBox* combo) {
    const QStyleOptionComboBox option = comboOption(combo);
    return combo->style()
        ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo)
        .height();
}

// The area a button draws its caption (and picture) in, and what they need.
std::pair<QRect, QSize> buttonContents(const QAbstractButton* button) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    const QFontMetrics fm(button->font());
    const QSize text =
        fm.boundingRect(QRect(0, 0, kUnbounded, kUnbounded),
                        Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic, button->text())
            .size();
    QStyle::SubElement element = QStyle::SE_PushButtonContents;
    QSize need = text;
    if (qobject_cast<const QPushButton*>(button) != nullptr) {
        if (const auto* push = static_cast<const QPushButton*>(button); push->autoDefault())
            option.features |= QStyleOptionButton::AutoDefaultButton;
        if (!button->icon().isNull()) {
            // The picture, a spacing of 4 and the caption, centred together.
            need = QSize(option.iconSize.width() + 4 + text.width(),
                         std::max(option.iconSize.height(), text.height()));
        }
    } else if (qobject_cast<const QCheckBox*>(button) != nullptr) {
        element = QStyle::SE_CheckBoxContents;
    } else if (qobject_cast<const QRadioButton*>(button) != nullptr) {
        element = QStyle::SE_RadioButtonContents;
    }
    const QRect area = button->style()->subElementRect(element, &option, button);
    return {area, need};
}

// The arrow of a list input stands clear of the lines around it: no pixel
// of the arrow's colour touches a pixel of a frame line or of the line
// between the text field and the arrow button. An arrow squeezed against
// them looks cut off.
bool isArrowInk(QRgb p) {
    return std::max({qRed(p), qGreen(p), qBlue(p)}) - std::min({qRed(p), qGreen(p), qBlue(p)}) > 24;
}
bool isLine(QRgb p) {
    return !isArrowInk(p) && qGray(p) < 0xd8;
}
bool arrowTouchesALine(QComboBox* combo) {
    const QImage picture = combo->grab().toImage();
    const QStyleOptionComboBox option = comboOption(combo);
    const QRect arrow =
        combo->style()
            ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, combo)
            .intersected(picture.rect());
    for (int y = arrow.top(); y <= arrow.bottom(); ++y)
        for (int x = arrow.left(); x <= arrow.right(); ++x)
            if (isArrowInk(picture.pixel(x, y)))
                for (const int side : {x - 1, x + 1})
                    if (side >= 0 && side < picture.width() && isLine(picture.pixel(side, y)))
                        return true;
    return false;
}

bool isFrameLine(const QFrame* frame) {
    return frame->frameShape() != QFrame::NoFrame && frame->frameWidth() > 0;
}

// A text box of the window: the control, where it shows (window
// coordinates) and the rectangle that must stay clear of others.
struct Box {
    const QWidget* widget;
    QRect inParent;
};

class TextFit {
public:
    // Walks the visible controls below `root`, which is shown.
    explicit TextFit(QWidget* root) : root_(root) {
        for (QWidget* w : root->findChildren<QWidget*>())
            if (w->isVisible())
                visit(w);
        for (QWidget* w : root->findChildren<QWidget*>()) {
            auto* frame = qobject_cast<QFrame*>(w);
            if (frame != nullptr && w->isVisible() && isControl(w) && isFrameLine(frame))
                checkFrame(frame);
        }
        checkOverlaps();
        checkGapsBesideCaptions();
    }

    const std::set<QString>& faults() const { return faults_; }

private:
    void fault(const QWidget* w, const QString& what) {
        faults_.insert(w->objectName() + QLatin1Char(' ') + what);
    }

    void fits(const QWidget* w, const QString& text, QSize need, QSize room) {
        if (need.width() > room.width() || need.height() > room.height())
            fault(w, QStringLiteral("%1 needs %2 x %3, has %4 x %5")
                         .arg(quoted(text))
                         .arg(need.width())
                         .arg(need.height())
                         .arg(room.width())
                         .arg(room.height()));
    }

    void visit(QWidget* w) {
        if (!isControl(w))
            return;
        if (auto* label = qobject_cast<QLabel*>(w)) {
            if (isPicture(label))
                return;
            QRect area = label->contentsRect();
            area.adjust(label->margin(), label->margin(), -label->margin(), -label->margin());
            fits(w, label->text(), labelTextSize(label, area.width()), area.size());
            const QRect text = labelTextRect(label);
            addBox(w, text);
            // The parent shows only what lies inside its own frame.
            const QRect parentArea = w->parentWidget()->contentsRect();
            if (!parentArea.contains(text))
                fault(w, QStringLiteral("%1 is cut off by %2")
                             .arg(quoted(label->text()), w->parentWidget()->objectName()));
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            const QFontMetrics fm(combo->font());
            QStringList texts{combo->currentText()};
            for (int i = 0; i < combo->count(); ++i)
                texts << combo->itemText(i);
            const QSize room(comboTextRoom(combo), comboTextHeight(combo));
            for (const QString& text : texts)
                if (!text.isEmpty())
                    fits(w, text, QSize(fm.horizontalAdvance(text), fm.height()), room);
            if (arrowTouchesALine(combo))
                fault(w, QStringLiteral("has its arrow pressed against a line"));
            addBox(w, w->geometry());
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            if (!button->text().isEmpty()) {
                const auto [area, need] = buttonContents(button);
                fits(w, button->text(), need, area.size());
            }
            addBox(w, w->geometry());
        } else if (qobject_cast<QLineEdit*>(w) != nullptr ||
                   qobject_cast<QAbstractSpinBox*>(w) != nullptr ||
                   qobject_cast<QScrollBar*>(w) != nullptr ||
                   qobject_cast<QProgressBar*>(w) != nullptr) {
            addBox(w, w->geometry());
        }
    }

    void addBox(const QWidget* w, const QRect& inParent) { boxes_.push_back({w, inParent}); }

    QRect inRoot(const Box& b) const {
        return b.inParent.translated(b.widget->parentWidget()->mapTo(root_, QPoint(0, 0)));
    }

    // A frame's line: a box either lies within the frame's inner area or
    // stays clear of the whole frame.
    void checkFrame(const QFrame* frame) {
        const QPoint origin = frame->mapTo(root_, QPoint(0, 0));
        const QRect outer(origin, frame->size());
        const QRect inner = frame->contentsRect().translated(origin);
        for (const Box& b : boxes_) {
            const QRect r = inRoot(b);
            if (r.intersects(outer) && !inner.contains(r))
                fault(b.widget, QStringLiteral("runs over the frame %1").arg(frame->objectName()));
        }
    }

    void checkOverlaps() {
        for (std::size_t i = 0; i < boxes_.size(); ++i)
            for (std::size_t j = i + 1; j < boxes_.size(); ++j) {
                const Box& a = boxes_[i];
                const Box& b = boxes_[j];
                if (a.widget->parentWidget() == b.widget->parentWidget() &&
                    a.inParent.intersects(b.inParent))
                    fault(a.widget, QStringLiteral("overlaps %1 by %2 x %3")
                                        .arg(b.widget->objectName())
                                        .arg(a.inParent.intersected(b.inParent).width())
                                        .arg(a.inParent.intersected(b.inParent).height()));
            }
    }

    // A caption and what stands beside it on its line, a control or another
    // caption, read as one when they touch ("aanvangduur", "ongelukken"
    // against its check box): two captions stand at least a blank's width
    // apart, a caption and a control at least the spacing the style keeps
    // between two controls in a layout. The controls may lie in different
    // frames or panels of the window.
    void checkGapsBesideCaptions() {
        for (const Box& a : boxes_) {
            const auto* caption = qobject_cast<const QLabel*>(a.widget);
            if (caption == nullptr)
                continue;
            const QRect text = inRoot(a);
            const int blank = QFontMetrics(caption->font()).horizontalAdvance(QLatin1Char(' '));
            const int spacing = controlSpacing(caption);
            for (const Box& b : boxes_) {
                const QRect other = inRoot(b);
                const bool sameLine = text.top() <= other.bottom() && other.top() <= text.bottom();
                if (b.widget == a.widget || !sameLine || text.intersects(other))
                    continue;
                // Two captions are measured once, from the left one.
                const bool otherIsCaption = qobject_cast<const QLabel*>(b.widget) != nullptr;
                if (otherIsCaption && text.left() > other.left())
                    continue;
                const int gap = text.left() < other.left() ? other.left() - text.right() - 1
                                                           : text.left() - other.right() - 1;
                const int least = otherIsCaption ? blank : spacing;
                if (gap < least)
                    fault(a.widget, QStringLiteral("%1 is %2 pixels from %3, less than %4")
                                        .arg(quoted(caption->text()))
                                        .arg(gap)
                                        .arg(describe(b.widget))
                                        .arg(least));
            }
        }
    }

    static int controlSpacing(const QWidget* w) {
        return w->style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing, nullptr, w);
    }

    static QString describe(const QWidget* w) {
        if (const auto* label = qobject_cast<const QLabel*>(w))
            return w->objectName() + QStringLiteral(" (") + quoted(label->text()) +
                   QLatin1Char(')');
        return w->objectName();
    }

    QWidget* root_;
    std::vector<Box> boxes_;
    std::set<QString> faults_;
};

void collect(std::set<QString>& all, QWidget* root, const QString& where) {
    QCoreApplication::processEvents();
    const TextFit fit(root);
    for (const QString& f : fit.faults())
        all.insert(where + QStringLiteral(": ") + f);
}

// The message dialogs a walk shows are checked where they stand, then
// answered as the test sink answers them.
std::set<QString>* g_messageFaults = nullptr;
QString g_messageWhere;

std::uint16_t checkMessageDialog(QDialog& dialog, const QString& msg, TMsgDlgType type) {
    dialog.show();
    collect(*g_messageFaults, &dialog, g_messageWhere);
    dialog.hide();
    return zavtest::answerDialog(dialog, msg, type);
}

QString joined(const std::set<QString>& faults) {
    QStringList list(faults.begin(), faults.end());
    return list.join(QLatin1Char('\n'));
}

class TextFitTest : public AppTest, public testing::WithParamInterface<bool> {
protected:
    void TearDown() override {
        DestroyForm3();
        AppTest::TearDown();
    }

    // Every page of the main window and the about panel, in the language
    // in force.
    void walkMainWindow(std::set<QString>& faults, const QString& language) {
        for (int i = 0; i < form->PageControl1->count(); ++i) {
            form->PageControl1->setCurrentIndex(i);
            collect(faults, form.get(),
                    language + QLatin1Char(' ') + form->PageControl1->widget(i)->objectName());
        }
        form->M_About1Click();
        collect(faults, form->Panel0, language + QStringLiteral(" about panel"));
        form->Panel0Click();
    }

    // The evaluation dialog with its panel of what happened shown.
    void walkEvaluationDialog(std::set<QString>& faults, const QString& language) {
        TForm3& dialog = CreateForm3();
        dialog.show();
        dialog.RadioB22->click();
        collect(faults, &dialog, language + QStringLiteral(" evaluation dialog"));
        dialog.hide();
    }

    void walkPrompt(std::set<QString>& faults, const QString& language) {
        TForm2& prompt = CreateForm2();
        prompt.show();
        collect(faults, &prompt, language + QStringLiteral(" prompt"));
        prompt.hide();
    }

    // The message dialog with the program's messages of each shape: one
    // line or several, each kind of icon, one button or a row of them.
    void walkMessageDialogs(std::set<QString>& faults, const QString& language) {
        const QString file = workDir + QStringLiteral("/Zav.wgh");
        struct Case {
            QString text;
            TMsgDlgType type;
            TMsgDlgButtons buttons;
        };
        const Case cases[] = {
            {ErrorMessage(0, file), TMsgDlgType::mtError, MsgBtn(mbOK)},
            {ErrorMessage(101, file), TMsgDlgType::mtWarning, MsgBtn(mbOK)},
            {LangText(QStringLiteral("Bestand %1 bestaat al. Moet hij vervangen worden?"),
                      QStringLiteral("File %1 already exists. Do you want to replace it?"))
                 .arg(file),
             TMsgDlgType::mtConfirmation, MsgBtn(mbYes) | MsgBtn(mbNo)},
            {LangText(QStringLiteral("File %1 aangevuld."),
                      QStringLiteral("File %1 has been extended."))
                 .arg(file),
             TMsgDlgType::mtInformation, MsgBtn(mbOK) | MsgBtn(mbCancel) | MsgBtn(mbHelp)},
        };
        g_messageFaults = &faults;
        SetMsgDlgAnswerer(&checkMessageDialog);
        for (const Case& c : cases) {
            g_messageWhere = language + QStringLiteral(" message ") + c.text.left(24);
            ShowMsgDlg(c.text, c.type, c.buttons, 0);
        }
        SetMsgDlgAnswerer(&zavtest::answerDialog);
        g_messageFaults = nullptr;
        zavtest::takeMessages();
    }
};

} // namespace

// Started in one language, then switched to the other: the labels keep the
// places computed for the first language's captions.
TEST_P(TextFitTest, EveryTextIsWholeInEveryWindow) {
    const bool dutch = GetParam();
    zavtest::storeSettings(dutch, workDir);
    createForm();
    form->show();
    std::set<QString> faults;
    const QString started = dutch ? QStringLiteral("nl") : QStringLiteral("en");
    const QString switched = dutch ? QStringLiteral("nl->en") : QStringLiteral("en->nl");
    walkMainWindow(faults, started);
    walkEvaluationDialog(faults, started);
    walkPrompt(faults, started);
    walkMessageDialogs(faults, started);

    form->findChild<QAction*>(dutch ? QStringLiteral("M_English1") : QStringLiteral("M_Dutch1"))
        ->trigger();
    walkMainWindow(faults, switched);
    walkEvaluationDialog(faults, switched);
    walkPrompt(faults, switched);
    walkMessageDialogs(faults, switched);
    EXPECT_EQ(joined(faults), QString());
}

// The help window's list of topics shows every title whole, in both
// languages, without a horizontal scroll bar: the reader finds a topic by
// its title and never scrolls sideways to read one.
TEST_P(TextFitTest, EveryHelpTopicTitleIsWholeInTheList) {
    const bool dutch = GetParam();
    ASSERT_TRUE(QFile::copy(
        QDir(qEnvironmentVariable("ZAV_RUNTIME_DIR")).filePath(QStringLiteral("Zav.hlp")),
        QDir(dataDir).filePath(QStringLiteral("Zav.hlp"))));
    zavtest::storeSettings(dutch, workDir);
    createForm();
    form->show();
    HelpJump(QStringLiteral("Scribble10"));
    THelpWindow* w = OpenHelpWindow();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    std::set<QString> faults;
    const auto check = [&faults, w](const QString& language) {
        QCoreApplication::processEvents();
        QListWidget* list = w->Topics;
        ASSERT_GT(list->count(), 0);
        if (list->horizontalScrollBar()->maximum() > 0)
            faults.insert(language + QStringLiteral(": the list scrolls sideways by %1 pixels")
                                         .arg(list->horizontalScrollBar()->maximum()));
        const QFontMetrics fm(list->font());
        const int viewport = list->viewport()->width();
        for (int row = 0; row < list->count(); ++row) {
            QListWidgetItem* item = list->item(row);
            const QRect shown = list->visualItemRect(item);
            const int need = fm.horizontalAdvance(item->text());
            if (need > shown.width() || shown.left() < 0 || shown.left() + need > viewport)
                faults.insert(language + QStringLiteral(": %1 needs %2 pixels, has %3 of %4")
                                             .arg(quoted(item->text()))
                                             .arg(need)
                                             .arg(shown.width())
                                             .arg(viewport));
        }
    };
    check(dutch ? QStringLiteral("nl") : QStringLiteral("en"));
    form->findChild<QAction*>(dutch ? QStringLiteral("M_English1") : QStringLiteral("M_Dutch1"))
        ->trigger();
    ASSERT_EQ(OpenHelpWindow(), w);
    check(dutch ? QStringLiteral("nl->en") : QStringLiteral("en->nl"));
    HelpCommandQuit();
    EXPECT_EQ(joined(faults), QString());
}

INSTANTIATE_TEST_SUITE_P(Languages, TextFitTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("Dutch") : std::string("English");
                         });

namespace {

// The top of the line a line edit draws its text on, in `to`'s coordinates.
int textLineTop(const QLineEdit* edit, const QWidget* to) {
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = edit->rect();
    option.lineWidth = edit->hasFrame()
                           ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit)
                           : 0;
    const QRect contents = edit->style()
                               ->subElementRect(QStyle::SE_LineEditContents, &option, edit)
                               .marginsRemoved(edit->textMargins());
    const int top = contents.y() + (contents.height() - edit->fontMetrics().height() + 1) / 2;
    return edit->mapTo(to, QPoint(0, top)).y();
}

int textLineTop(const QLabel* label, const QWidget* to) {
    return label->parentWidget()->mapTo(to, labelTextRect(label).topLeft()).y();
}

// The top of the line a check box or radio button draws its caption on (or
// would draw it, for a box without caption): centred in the box.
int textLineTop(const QAbstractButton* button, const QWidget* to) {
    const int top = (button->height() - button->fontMetrics().height() + 1) / 2;
    return button->mapTo(to, QPoint(0, top)).y();
}

} // namespace

// A label beside a field is read on the field's line: its caption stands
// where the field's text stands, not a few pixels above it.
TEST_F(AppTest, EvaluationLabelsStandOnTheLinesOfTheirFields) {
    createForm();
    TForm3& d = CreateForm3();
    d.show();
    d.RadioB22->click();
    QCoreApplication::processEvents();
    const std::pair<QLabel*, QLineEdit*> fields[] = {{d.Label12, d.Edit12},
                                                     {d.Label14, d.Edit14},
                                                     {d.Label15, d.Edit15},
                                                     {d.Label16, d.Edit16},
                                                     {d.Label17, d.Edit17},
                                                     {d.Label18, d.Edit18},
                                                     {d.Label44, d.Edit44},
                                                     {d.Label45, d.Edit45},
                                                     {d.Label46, d.Edit46},
                                                     {d.Label47, d.Edit47},
                                                     {d.Label48, d.ComboB48->lineEdit()}};
    for (const auto& [label, field] : fields)
        EXPECT_NEAR(textLineTop(label, &d), textLineTop(field, &d), 1)
            << label->objectName().toStdString();
    const std::pair<QLabel*, QAbstractButton*> boxes[] = {{d.Label21, d.RadioB21},
                                                          {d.Label34, d.ChB341},
                                                          {d.Label35, d.ChB351},
                                                          {d.Label36, d.ChB361},
                                                          {d.Label38, d.ChB381}};
    for (const auto& [label, box] : boxes)
        EXPECT_NEAR(textLineTop(label, &d), textLineTop(box, &d), 1)
            << label->objectName().toStdString();
    d.hide();
    DestroyForm3();
}

// The button of the working-directory prompt has a font of its own, the
// dialog font, where the rest of the prompt has the window font.
TEST_F(AppTest, PromptButtonHasTheDialogFont) {
    TForm2& prompt = CreateForm2();
    const QFont font = prompt.BitBtn1->font();
    ASSERT_FALSE(font.families().isEmpty());
    EXPECT_EQ(font.families().front(), QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(font.pixelSize(), 11);
    // The platform has no face of that name: a proportional sans-serif face
    // stands in for it, also where the font configuration would give a
    // monospaced one.
    EXPECT_FALSE(QFontInfo(font).fixedPitch()) << QFontInfo(font).family().toStdString();
    EXPECT_EQ(prompt.BitBtn1->palette().color(QPalette::ButtonText), zavlook::kBlue);
    EXPECT_NE(prompt.Edit1->font().families().value(0), QStringLiteral("MS Sans Serif"));
}

// The diagram's captions are smoothed: at this small size a caption drawn
// without smoothing breaks up ("onontkoom baarheid"). The smoothed edge
// stays smooth on the transparent picture: black of partial cover.
TEST(SituationDiagramCaptions, AreSmoothedAndKeepTheirSpacing) {
    const QString word = QStringLiteral("onontkoombaarheid");
    QImage canvas(200, 30, QImage::Format_ARGB32);
    canvas.fill(Qt::white);
    {
        QPainter p(&canvas);
        DrawRotatedText(p, 10, 5, 0, word);
    }
    int smoothEdge = 0;
    std::vector<bool> inked(static_cast<std::size_t>(canvas.width()), false);
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x) {
            const int grey = qGray(canvas.pixel(x, y));
            smoothEdge += grey > 0 && grey < 255 ? 1 : 0;
            if (grey < 255)
                inked[static_cast<std::size_t>(x)] = true;
        }
    EXPECT_GT(smoothEdge, 0) << "the caption is not smoothed";

    // No gap inside the word as wide as a blank between two words.
    const int blank = QFontMetrics(zavlook::Font(11)).horizontalAdvance(QLatin1Char(' '));
    int first = -1, last = -1, gap = 0, widestGap = 0;
    for (int x = 0; x < canvas.width(); ++x)
        if (inked[static_cast<std::size_t>(x)]) {
            if (first < 0)
                first = x;
            last = x;
        }
    for (int x = first; x <= last; ++x) {
        gap = inked[static_cast<std::size_t>(x)] ? 0 : gap + 1;
        widestGap = std::max(widestGap, gap);
    }
    EXPECT_LT(widestGap, blank);

    QWidget page;
    auto* image = new QLabel(&page);
    const QString fateText = std::exchange(FateText, word);
    DrawSituationDiagram(&page, image, 0.5, 0.5);
    FateText = fateText;
    const QImage picture = image->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    int partial = 0;
    int notBlack = 0;
    for (int y = 177; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            if (qAlpha(pixel) > 0 && qAlpha(pixel) < 255) {
                ++partial;
                notBlack += (pixel & 0xFFFFFFu) != 0 ? 1 : 0;
            }
        }
    EXPECT_GT(partial, 0) << "the caption under the square lost its smooth edge";
    EXPECT_EQ(notBlack, 0) << "the caption's edge is not black of partial cover";
}
