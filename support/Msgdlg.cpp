/*
 * Builds and runs the program's message box from plain widgets placed by hand. Sizes given in
 * dialog units are turned into pixels from the dialog font's average character width and height.
 * The message is broken into lines beforehand, and the icon, label and button row are placed from
 * those measures. ShowMsgDlg and ShowMsgDlgAt add the default colours and call ExecuteMsgDlg,
 * which returns the modal result of the button pressed. Without a QApplication, the message goes
 * to stderr instead. Two process-wide hooks, set by SetMsgDlgAnswerer and SetMsgDlgHelpHandler,
 * let a caller answer the built dialog itself and show help for the help button.
 */
#include "Msgdlg.h"

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <memory>

namespace {

// Null unless set; then the dialog runs modally through exec().
MsgDlgAnswerer g_answerer = nullptr;
// Null unless set; then the help button does nothing.
HelpContextHandler g_helpHandler = nullptr;

// Sizes in dialog units.
constexpr int ButtonWidth = 55;
constexpr int ButtonHeight = 16;
constexpr int ButtonSpacing = 8;
constexpr int HorzMargin = 8;
constexpr int VertMargin = 6;
constexpr int HorzSpacing = 8;
constexpr int VertSpacing = 8;
// IconSize is in pixels, not dialog units: it is used unscaled everywhere.
constexpr int IconSize = 32;

struct ButtonKind {
    const char* caption;
    std::uint16_t result; // mrNone for help: it does not close the dialog
    QStyle::StandardPixmap glyph;
};

// Indexed by TMsgDlgBtn, so the order must match the enum; kButtons[mbHelp] is the help entry.
constexpr ButtonKind kButtons[9] = {
    {"yes", mrYes, QStyle::SP_DialogYesButton},
    {"no", mrNo, QStyle::SP_DialogNoButton},
    {"ok", mrOk, QStyle::SP_DialogOkButton},
    {"cancel", mrCancel, QStyle::SP_DialogCancelButton},
    {"abort", mrAbort, QStyle::SP_BrowserStop},
    {"retry", mrRetry, QStyle::SP_BrowserReload},
    {"ignore", mrIgnore, QStyle::SP_DialogDiscardButton},
    {"all", mrAll, QStyle::SP_DialogApplyButton},
    {"help", mrNone, QStyle::SP_DialogHelpButton},
};

// Red sits in the low byte: 0x000080 gives QColor(128, 0, 0).
QColor fromWindowsColour(std::uint32_t bgr) {
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}

// "Arial" 8 points at 96 dots per inch; Liberation Sans has Arial's metrics.
QFont dialogFont() {
    QFont f;
    f.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
    // 8 points at 96 dots per inch is 8 * 96 / 72, about 10.7, rounded to 11 pixels.
    f.setPixelSize(11);
    return f;
}

// MulDiv: value * numerator / denominator, rounded to the nearest integer.
int mulDiv(int value, int numerator, int denominator) {
    const long long p = static_cast<long long>(value) * numerator;
    // Adds half the denominator before dividing, rounding halves up for non-negative products: 7 *
    // 3 / 2 = 10.5 gives 11.
    return static_cast<int>((p + denominator / 2) / denominator);
}

// Enter presses the default button (yes or ok); Esc presses the cancel or no
// button when there is one and does nothing otherwise; the close box gives
// cancel.
class MessageDialog : public QDialog {
public:
    using QDialog::QDialog;
    // Set by ExecuteMsgDlg to the last no or cancel button made; cancel is made after no, so it
    // wins when both are present.
    QPushButton* escapeButton = nullptr;

protected:
    void keyPressEvent(QKeyEvent* e) override {
        // A bare Esc never reaches QDialog, which would reject and so answer cancel even when the
        // box has no cancel button.
        if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
            if (escapeButton != nullptr)
                escapeButton->click();
            return;
        }
        QDialog::keyPressEvent(e);
    }

public:
    // The close box and any other rejection answer mrCancel rather than QDialog's 0, which equals
    // mrNone.
    void reject() override { done(mrCancel); }
};

QString plainLines(QString msg) {
    // A lone CR breaks a line, as does CR LF.
    msg.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Runs after CR LF has been folded, so such a pair gives one break, not two.
    msg.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return msg;
}

// The width of one line of the message, tabs expanded.
int lineWidth(const QFontMetrics& fm, const QString& line) {
    return fm.size(Qt::TextExpandTabs | Qt::TextSingleLine, line).width();
}

// Breaks the message into lines as the platform's word-breaking measure
// does: only at blanks, each line as long as fits into `width`; the blanks
// at a break vanish. A word without blanks (a path) stays whole on its own
// line however wide, unless it is wider than `widest`: it is then cut where
// it must be. Line breaks of the text itself are kept.
QStringList breakAtBlanks(const QString& text, const QFontMetrics& fm, int width, int widest) {
    QStringList lines;
    const auto fits = [&fm](const QString& line, int w) { return lineWidth(fm, line) <= w; };
    const auto add = [&](QString line) {
        // Cuts a line too wide for `widest`. The longest prefix that fits, at least one character,
        // goes out, and the rest is tried again, so a path twice as wide as `widest` becomes two
        // or three lines.
        while (!fits(line, widest) && line.size() > 1) {
            qsizetype n = line.size() - 1;
            while (n > 1 && !fits(line.left(n), widest))
                --n;
            lines << line.left(n);
            line = line.mid(n);
        }
        lines << line;
    };
    // Only spaces are break points; tabs stay inside words.
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        // The paragraph as words, each with the blanks before it.
        QStringList gaps;
        QStringList words;
        qsizetype i = 0;
        // Pairs gaps[k] with words[k]. A paragraph ending in spaces gets an empty last word, and
        // an empty paragraph gets one empty gap and one empty word, so `words` is never empty.
        for (;;) {
            const qsizetype gapStart = i;
            while (i < paragraph.size() && paragraph[i] == QLatin1Char(' '))
                ++i;
            gaps << paragraph.mid(gapStart, i - gapStart);
            const qsizetype wordStart = i;
            while (i < paragraph.size() && paragraph[i] != QLatin1Char(' '))
                ++i;
            words << paragraph.mid(wordStart, i - wordStart);
            if (i >= paragraph.size())
                break;
        }
        // The first word keeps the blanks before it, so a paragraph's indent survives.
        QString line = gaps[0] + words[0];
        for (qsizetype k = 1; k < words.size(); ++k) {
            const QString longer = line + gaps[k] + words[k];
            // With room for ten characters, "aaaa bbbb cc" becomes "aaaa bbbb" and "cc"; the blank
            // at the break is dropped.
            if (fits(longer, width)) {
                line = longer;
            } else if (!words[k].isEmpty()) {
                add(line);
                line = words[k];
            }
        }
        add(line);
    }
    return lines;
}

} // namespace

// Only std::exception is caught; anything else thrown passes on to the caller.
void RunShowingErrors(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& e) {
        ShowMsgDlg(QString::fromStdString(e.what()), TMsgDlgType::mtError, MsgBtn(mbOK), 0);
    }
}

void SetMsgDlgAnswerer(MsgDlgAnswerer answerer) {
    g_answerer = answerer;
}
void SetMsgDlgHelpHandler(HelpContextHandler handler) {
    g_helpHandler = handler;
}

std::uint16_t ShowMsgDlg(const QString& msg, TMsgDlgType type, TMsgDlgButtons buttons,
                         std::int32_t helpCtx) {
    // -1, -1 makes ExecuteMsgDlg centre the dialog on the primary screen.
    return ShowMsgDlgAt(msg, type, buttons, helpCtx, -1, -1);
}

std::uint16_t ShowMsgDlgAt(const QString& msg, TMsgDlgType type, TMsgDlgButtons buttons,
                           std::int32_t helpCtx, std::int32_t x, std::int32_t y) {
    return ExecuteMsgDlg(msg, type, kMsgButtonColour, kMsgLabelColour, buttons, helpCtx, x, y);
}

Qt::WindowFlags DialogBoxFlags() {
    return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
           Qt::WindowCloseButtonHint;
}

void SetDialogOwner(QWidget& dialog) {
    QWidget* owner = QApplication::activeModalWidget();
    // The dialog itself is skipped, as it may already count as active.
    if (owner == nullptr || owner == &dialog)
        owner = QApplication::activeWindow();
    if (owner == nullptr || owner == &dialog) {
        owner = nullptr;
        // Last resort: the first visible QMainWindow among the top-level widgets.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != &dialog && w->isVisible() && qobject_cast<QMainWindow*>(w) != nullptr) {
                owner = w;
                break;
            }
    }
    if (owner == nullptr || owner->window()->windowHandle() == nullptr)
        return;
    // Creates the native window so that windowHandle() is not null below.
    dialog.winId(); // the dialog's window, which takes the owner
    dialog.windowHandle()->setTransientParent(owner->window()->windowHandle());
}

std::uint16_t ExecuteMsgDlg(const QString& msg, TMsgDlgType type, std::uint32_t buttonColour,
                            std::uint32_t labelColour, TMsgDlgButtons buttons, std::int32_t helpCtx,
                            std::int32_t x, std::int32_t y) {
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
        // No window system (command-line tools): the message goes to stderr
        // and the default answer is taken.
        std::fprintf(stderr, "%s\n", qPrintable(plainLines(msg)));
        // Yes is preferred, then OK, else cancel: mbYes|mbNo gives mrYes.
        if (buttons & MsgBtn(mbYes))
            return mrYes;
        return (buttons & MsgBtn(mbOK)) ? mrOk : mrCancel;
    }

    auto dialog = std::make_unique<MessageDialog>();
    dialog->setObjectName(QStringLiteral("MsgDlg"));
    const QFont font = dialogFont();
    dialog->setFont(font);
    const QFontMetrics fm(font);
    // The average over the 52 letters is what dialog units are based on: one horizontal unit is a
    // quarter of it, one vertical unit an eighth of the font height.
    const int avgWidth = fm.horizontalAdvance(QStringLiteral(
                             "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) /
                         52;
    const int avgHeight = fm.height();
    const int buttonWidth = mulDiv(ButtonWidth, avgWidth, 4);
    const int buttonHeight = mulDiv(ButtonHeight, avgHeight, 8);
    const int buttonSpacing = mulDiv(ButtonSpacing, avgWidth, 4);
    const int horzMargin = mulDiv(HorzMargin, avgWidth, 4);
    const int vertMargin = mulDiv(VertMargin, avgHeight, 8);
    const int horzSpacing = mulDiv(HorzSpacing, avgWidth, 4);
    const int vertSpacing = mulDiv(VertSpacing, avgHeight, 8);
    // Kept on the dialog so the help button's handler reads it when clicked.
    dialog->setProperty(kHelpContextProperty, helpCtx);

    const QString text = plainLines(msg);
    QScreen* screen = QGuiApplication::primaryScreen();
    // Falls back to 1024 by 768 when there is no primary screen.
    const QRect screenRect = screen != nullptr ? screen->geometry() : QRect(0, 0, 1024, 768);
    // Lines break at half the screen's width; a longer word widens the
    // dialog, up to the screen's width.
    const int besideText =
        type == TMsgDlgType::mtCustom ? 3 * horzMargin : IconSize + horzSpacing + 2 * horzMargin;
    const int half = screenRect.width() / 2;
    const QStringList lines =
        breakAtBlanks(text, fm, half, std::max(half, screenRect.width() - besideText));
    const QString shown = lines.join(QLatin1Char('\n'));
    int textWidth = 0;
    for (const QString& line : lines)
        textWidth = std::max(textWidth, lineWidth(fm, line));
    // The label keeps this height, while textHeight may grow to the icon's height for the layout
    // below.
    const int measuredHeight = fm.size(Qt::TextExpandTabs, shown).height();
    int textHeight = measuredHeight;

    int clientWidth;
    if (type == TMsgDlgType::mtCustom) {
        // Without an icon, three margins are added to the text width.
        clientWidth = textWidth + 3 * horzMargin;
    } else {
        clientWidth = textWidth + IconSize + horzSpacing + 2 * horzMargin;
        if (textHeight < IconSize)
            textHeight = IconSize;
    }
    // The text row, at least icon-high for boxes with an icon, then a spacing and the button row,
    // with a margin above and below.
    const int clientHeight = textHeight + buttonHeight + vertSpacing + 2 * vertMargin;

    dialog->setWindowFlags(DialogBoxFlags());
    // Warning keeps this default icon; a custom box shows none.
    QStyle::StandardPixmap icon = QStyle::SP_MessageBoxWarning;
    switch (type) {
    case TMsgDlgType::mtWarning:
        dialog->setWindowTitle(QStringLiteral("warning"));
        break;
    case TMsgDlgType::mtError:
        dialog->setWindowTitle(QStringLiteral("error"));
        icon = QStyle::SP_MessageBoxCritical;
        break;
    case TMsgDlgType::mtInformation:
        dialog->setWindowTitle(QStringLiteral("information"));
        icon = QStyle::SP_MessageBoxInformation;
        break;
    case TMsgDlgType::mtConfirmation:
        dialog->setWindowTitle(QStringLiteral("confirmation"));
        icon = QStyle::SP_MessageBoxQuestion;
        break;
    case TMsgDlgType::mtCustom:
        dialog->setWindowTitle(QGuiApplication::applicationDisplayName());
        break;
    }

    int textLeft = horzMargin;
    if (type != TMsgDlgType::mtCustom) {
        auto* image = new QLabel(dialog.get());
        image->setObjectName(QStringLiteral("Image"));
        image->setPixmap(dialog->style()->standardIcon(icon).pixmap(IconSize, IconSize));
        image->setGeometry(horzMargin, vertMargin, IconSize, IconSize);
        textLeft = horzMargin + IconSize + horzSpacing;
    }

    auto* label = new QLabel(dialog.get());
    label->setObjectName(QStringLiteral("Message"));
    label->setTextFormat(Qt::PlainText);
    // The lines are broken already, at blanks only.
    label->setWordWrap(false);
    label->setText(shown);
    label->setFont(font);
    QPalette lp = label->palette();
    lp.setColor(QPalette::WindowText, fromWindowsColour(labelColour));
    label->setPalette(lp);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setGeometry(textLeft, vertMargin, textWidth, measuredHeight);

    std::vector<QPushButton*> created;
    // Buttons are made in enum order, so they appear left to right as yes, no, ok, cancel and so
    // on up to help.
    for (int b = mbYes; b <= mbHelp; ++b) {
        if ((buttons & MsgBtn(static_cast<TMsgDlgBtn>(b))) == 0)
            continue;
        const ButtonKind& kind = kButtons[b];
        auto* button = new QPushButton(dialog.get());
        button->setObjectName(QString::fromLatin1(kind.caption));
        button->setText(QString::fromLatin1(kind.caption));
        button->setIcon(dialog->style()->standardIcon(kind.glyph));
        button->setFont(font);
        QPalette bp = button->palette();
        bp.setColor(QPalette::ButtonText, fromWindowsColour(buttonColour));
        button->setPalette(bp);
        // The property records the answer on the button; the clicked connection below is what
        // closes the dialog.
        button->setProperty("modalResult", kind.result);
        button->resize(buttonWidth, buttonHeight);
        if (b == mbYes || b == mbOK)
            button->setDefault(true);
        if (b == mbNo || b == mbCancel)
            dialog->escapeButton = button;
        MessageDialog* d = dialog.get();
        // The help button leaves the dialog open. It reads the context number on each click, so a
        // number of zero or no handler set does nothing.
        if (kind.result == mrNone) {
            QObject::connect(button, &QPushButton::clicked, d, [d] {
                const int ctx = d->property(kHelpContextProperty).toInt();
                if (ctx != 0 && g_helpHandler != nullptr)
                    g_helpHandler(ctx);
            });
        } else {
            const int result = kind.result;
            QObject::connect(button, &QPushButton::clicked, d, [d, result] { d->done(result); });
        }
        created.push_back(button);
    }

    const int n = static_cast<int>(created.size());
    // Three buttons of 83 pixels with 12 pixels between them need 3 * 83 + 2 * 12 = 273 pixels.
    const int rowWidth = n > 0 ? n * buttonWidth + (n - 1) * buttonSpacing : 0;
    // The dialog widens to hold the row, which is then centred.
    if (rowWidth > clientWidth - 2 * horzMargin)
        clientWidth = rowWidth + 2 * horzMargin;
    int left = (clientWidth - rowWidth) / 2;
    const int top = vertMargin + textHeight + vertSpacing;
    for (QPushButton* button : created) {
        button->move(left, top);
        left += button->width() + buttonSpacing;
    }

    dialog->setFixedSize(clientWidth, clientHeight);
    // A negative x or y centres the dialog on the primary screen.
    if (x < 0 || y < 0) {
        const QRect centred(screenRect.center() - QPoint(clientWidth / 2, clientHeight / 2),
                            QSize(clientWidth, clientHeight));
        dialog->move(centred.topLeft());
    } else {
        dialog->move(x, y);
    }

    SetDialogOwner(*dialog);
    // With an answerer set, the dialog is neither made modal nor run here; the answerer's number
    // is the answer.
    if (g_answerer != nullptr)
        return g_answerer(*dialog, msg, type);
    dialog->setModal(true);
    // exec() returns the value given to done(): the button's result, or mrCancel from reject().
    return static_cast<std::uint16_t>(dialog->exec());
}
