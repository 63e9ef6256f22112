// The message dialog: answers for Enter, Esc and the close box, the help
// button, and the geometry rules in dialog units.
#include "Msgdlg.h"
#include "test_support.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Every dialog shown in these tests is handed to this function by the answerer that SetUp
// installs. Each test sets it before showing a dialog. TearDown clears it so that no later test
// can run a lambda whose captures have gone out of scope.
std::function<std::uint16_t(QDialog&)> g_action;

// Fits the answerer's signature but ignores the message and the type. The dialog's answer is
// whatever g_action returns.
std::uint16_t runAction(QDialog& d, const QString&, TMsgDlgType) {
    return g_action(d);
}

class MsgDlgTest : public testing::Test {
protected:
    // The answerer is installed before every test, so no dialog in this fixture waits for a real
    // user.
    void SetUp() override { SetMsgDlgAnswerer(&runAction); }
    void TearDown() override { g_action = nullptr; }

    // Runs the dialog and lets `inspect` look at it before it is answered.
    std::uint16_t show(const QString& msg, TMsgDlgType type, TMsgDlgButtons buttons,
                       std::function<void(QDialog&)> inspect, int x = -1, int y = -1) {
        // No button is pressed here. `inspect` only looks at the dialog, and mrNone goes back as
        // the answer.
        g_action = [&](QDialog& d) -> std::uint16_t {
            inspect(d);
            return mrNone;
        };
        // x and y are passed on as given. PlainTextColoursLineBreaksAndPosition passes 17, 23 and
        // expects the dialog's position to be exactly that point.
        return ShowMsgDlgAt(msg, type, buttons, 0, x, y);
    }
};

// Sizes in pixels as the dialog derives them from its font.
struct Units {
    int avgW, avgH;
    explicit Units(const QFont& f) {
        QFontMetrics fm(f);
        // The average character width is the advance of the 52 Latin letters divided by 52, with
        // the remainder dropped. For example, an advance of 320 gives 6.
        avgW = fm.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") / 52;
        avgH = fm.height();
    }
    // Horizontal dialog units are quarters of avgW, rounded half up. With avgW 6: h(8) = (48 + 2)
    // / 4 = 12, and h(55) = (330 + 2) / 4 = 83.
    int h(int du) const { return (du * avgW + 2) / 4; }
    // Vertical dialog units are eighths of avgH, rounded half up. With avgH 13: v(6) = (78 + 4) /
    // 8 = 10, v(8) = 13 and v(16) = 26.
    int v(int du) const { return (du * avgH + 4) / 8; }
};

// Button sets are bit masks built from MsgBtn and OR-ed together.
const TMsgDlgButtons YesNo = MsgBtn(mbYes) | MsgBtn(mbNo);
const TMsgDlgButtons Ok = MsgBtn(mbOK);
const TMsgDlgButtons OkCancel = MsgBtn(mbOK) | MsgBtn(mbCancel);

} // namespace

TEST_F(MsgDlgTest, KeysAndCloseBox) {
    struct Case {
        const char* what;
        TMsgDlgButtons buttons;
        int key;              // 0: the close box
        std::uint16_t result; // mrNone: the dialog stays open
    } cases[] = {
        {"enter on yes/no", YesNo, Qt::Key_Return, mrYes},
        {"esc on yes/no", YesNo, Qt::Key_Escape, mrNo},
        {"enter on ok", Ok, Qt::Key_Return, mrOk},
        {"esc on ok alone", Ok, Qt::Key_Escape, mrNone},
        {"esc on ok/cancel", OkCancel, Qt::Key_Escape, mrCancel},
        {"close box on yes/no", YesNo, 0, mrCancel},
        {"close box without buttons", 0, 0, mrCancel},
    };
    for (const auto& c : cases) {
        // `c` is captured by reference. Each pass of the loop replaces g_action, so every dialog
        // sees its own case.
        g_action = [&](QDialog& d) -> std::uint16_t {
            // The dialog is shown first so that isVisible afterwards tells whether the key or the
            // close box dismissed it. A dialog that is still visible maps to mrNone.
            d.show();
            if (c.key == 0)
                d.close();
            else
                QTest::keyClick(&d, static_cast<Qt::Key>(c.key));
            return d.isVisible() ? mrNone : static_cast<std::uint16_t>(d.result());
        };
        EXPECT_EQ(ShowMsgDlg("question?", TMsgDlgType::mtConfirmation, c.buttons, 0), c.result)
            << c.what;
    }
}

TEST_F(MsgDlgTest, HelpButtonShowsTheContextAndDoesNotClose) {
    // Made static so that the captureless handler lambda can write to it.
    static int shownContext = -1;
    SetMsgDlgHelpHandler([](std::int32_t ctx) { shownContext = ctx; });
    for (int ctx : {0, 42}) {
        shownContext = -1;
        g_action = [](QDialog& d) -> std::uint16_t {
            d.show();
            // The button named "help" is clicked. Because the click must not close the dialog, the
            // expected answer is mrNone.
            d.findChild<QPushButton*>("help")->click();
            return d.isVisible() ? mrNone : mrOk;
        };
        EXPECT_EQ(ShowMsgDlg("m", TMsgDlgType::mtInformation, MsgBtn(mbHelp) | Ok, ctx), mrNone);
        // Context 0 never reaches the handler, so the value stays at -1. Context 42 is passed
        // through unchanged.
        EXPECT_EQ(shownContext, ctx == 0 ? -1 : 42);
    }
    // The handler is reset so that later tests do not call into this one.
    SetMsgDlgHelpHandler(nullptr);
}

TEST_F(MsgDlgTest, TitlesAndButtonCaptionsInOrder) {
    struct Case {
        TMsgDlgType type;
        const char* title;
    } cases[] = {{TMsgDlgType::mtWarning, "warning"},
                 {TMsgDlgType::mtError, "error"},
                 {TMsgDlgType::mtInformation, "information"},
                 {TMsgDlgType::mtConfirmation, "confirmation"}};
    for (const auto& c : cases)
        show("m", c.type, Ok, [&](QDialog& d) { EXPECT_EQ(d.windowTitle(), c.title); });

    // The mask 0x1FF yields the nine buttons whose captions are listed below.
    show("m", TMsgDlgType::mtWarning, 0x1FF, [](QDialog& d) {
        QStringList captions;
        auto buttons = d.findChildren<QPushButton*>();
        // findChildren returns children in creation order. Sorting by x makes the check about the
        // left-to-right order on screen.
        std::sort(buttons.begin(), buttons.end(), [](auto* a, auto* b) { return a->x() < b->x(); });
        for (auto* b : buttons)
            captions << b->text();
        EXPECT_EQ(captions.join(","), "yes,no,ok,cancel,abort,retry,ignore,all,help");
    });
}

TEST_F(MsgDlgTest, OneWordErrorPutsButtonRowBelowTheIcon) {
    show("Oops", TMsgDlgType::mtError, Ok, [](QDialog& d) {
        const Units u(d.font());
        auto* icon = d.findChild<QLabel*>("Image");
        auto* text = d.findChild<QLabel*>("Message");
        auto* ok = d.findChild<QPushButton*>("ok");
        ASSERT_TRUE(icon && text && ok);
        // The icon sits at the top-left margin. With avgW 6 and avgH 13 that is (12, 10, 32, 32).
        EXPECT_EQ(icon->geometry(), QRect(u.h(8), u.v(6), 32, 32));
        EXPECT_EQ(text->x(), u.h(8) + 32 + u.h(8));
        EXPECT_EQ(text->y(), u.v(6));
        // The button row starts one v(8) gap below the icon. In the example: 10 + 32 + 13 = 55.
        EXPECT_EQ(ok->y(), u.v(6) + 32 + u.v(8));
        EXPECT_EQ(ok->size(), QSize(u.h(55), u.v(16)));
        // A one-word message is shorter than the icon, so the icon's height drives the dialog's
        // height. In the example: 32 + 26 + 13 + 2 * 10 = 91.
        EXPECT_EQ(d.height(), 32 + u.v(16) + u.v(8) + 2 * u.v(6));
        // The one-button row is wider than the short text: it sets the width.
        EXPECT_EQ(d.width(),
                  std::max(text->width() + 32 + u.h(8) + 2 * u.h(8), u.h(55) + 2 * u.h(8)));
        // Continuing the example: if the width is 107 (the 83-pixel button plus two 12-pixel
        // margins), the button's x is (107 - 83) / 2 = 12.
        EXPECT_EQ(ok->x(), (d.width() - ok->width()) / 2); // one button is centred
    });
}

TEST_F(MsgDlgTest, CustomTypeHasNoIconAndNarrowerFrame) {
    // mtCustom with no buttons shows only the message.
    show("Just some text here", TMsgDlgType::mtCustom, 0, [](QDialog& d) {
        const Units u(d.font());
        EXPECT_EQ(d.findChild<QLabel*>("Image"), nullptr);
        auto* text = d.findChild<QLabel*>("Message");
        EXPECT_EQ(text->x(), u.h(8));
        // Without an icon the width is the text plus three h(8), rather than the text plus icon,
        // gap and two margins.
        EXPECT_EQ(d.width(), text->width() + 3 * u.h(8));
        EXPECT_TRUE(d.findChildren<QPushButton*>().isEmpty());
    });
}

TEST_F(MsgDlgTest, WideButtonRowWidensTheDialog) {
    show("x", TMsgDlgType::mtWarning, 0x1FF, [](QDialog& d) {
        const Units u(d.font());
        // Nine buttons with eight gaps between them. With avgW 6: 9 * 83 + 8 * 12 = 843.
        const int row = 9 * u.h(55) + 8 * u.h(8);
        // Add one margin on each side: 843 + 24 = 867. The row, not the one-character text, sets
        // the width.
        EXPECT_EQ(d.width(), row + 2 * u.h(8));
        auto buttons = d.findChildren<QPushButton*>();
        int minX = d.width();
        for (auto* b : buttons)
            minX = std::min(minX, b->x());
        EXPECT_EQ(minX, u.h(8));
    });
}

TEST_F(MsgDlgTest, LongTextWrapsAtHalfTheScreenButLongWordsGrowIt) {
    // Half the width of the primary screen is the wrap limit for text that contains blanks.
    const int half = QGuiApplication::primaryScreen()->geometry().width() / 2;
    QString words;
    for (int i = 0; i < 80; ++i)
        words += "word ";
    show(words, TMsgDlgType::mtWarning, Ok, [&](QDialog& d) {
        auto* text = d.findChild<QLabel*>("Message");
        EXPECT_LE(text->width(), half);
        // 80 repetitions of "word " must wrap into more than two lines.
        EXPECT_GT(text->height(), 2 * QFontMetrics(d.font()).height());
    });
    // 200 letters with no blank in them cannot be broken at a blank, so the label grows wider than
    // half the screen.
    const QString path = "/" + QString(200, QLatin1Char('p')) + "/Zav.wgh";
    show(path, TMsgDlgType::mtWarning, Ok,
         [&](QDialog& d) { EXPECT_GT(d.findChild<QLabel*>("Message")->width(), half); });
}

TEST_F(MsgDlgTest, APathStaysOnOneLineUpToTheScreensWidth) {
    const int screen = QGuiApplication::primaryScreen()->geometry().width();
    const int half = screen / 2;
    // Widths in this test are measured with this 11-pixel font, not with d.font().
    const QFontMetrics fm([] {
        QFont f;
        f.setFamilies({"Arial", "Liberation Sans"});
        f.setPixelSize(11);
        return f;
    }());
    // A path of many parts, wider than half the screen but narrower than
    // the screen with the icon and margins beside it.
    QString path = "/home/gebruiker";
    // The loop stops before the next "/evaluaties" would reach half + 100 pixels. The file name
    // appended after it then pushes the path past roughly that width.
    while (fm.horizontalAdvance(path + "/evaluaties") < half + 100)
        path += "/evaluaties";
    path += "/Evaluaties.rp";
    // The path must fit beside the icon and margins. On a screen too narrow for that, the test
    // stops here instead of failing later.
    ASSERT_LT(fm.horizontalAdvance(path), screen - 150);
    const QString message = "Error at writing file " + path + ". Check the disk and try again.";
    show(message, TMsgDlgType::mtWarning, Ok, [&](QDialog& d) {
        auto* text = d.findChild<QLabel*>("Message");
        // The lines the label shows: broken at blanks only, the path whole.
        const QStringList lines = text->text().split('\n');
        EXPECT_TRUE(lines.contains(path + ".")) << text->text().toStdString();
        // Joining the lines with blanks gives back the whole message, so each line break replaced
        // a blank and nothing else.
        EXPECT_EQ(lines.join(' '), message);
        // Word wrap is off: the dialog puts the breaks into the text itself.
        EXPECT_FALSE(text->wordWrap());
        EXPECT_GE(text->width(), fm.horizontalAdvance(path + "."));
        EXPECT_GE(text->height(), static_cast<int>(lines.size()) * fm.height());
        EXPECT_LE(d.width(), screen);
    });

    // A word wider than the screen is cut where it must be: the dialog
    // stays within the screen.
    const QString endless = "Error at reading file /" + QString(400, 'p') + ".";
    // 400 letters without a blank are wider than the screen, so this word has to be cut inside
    // itself.
    show(endless, TMsgDlgType::mtWarning, Ok, [&](QDialog& d) {
        auto* text = d.findChild<QLabel*>("Message");
        const QStringList lines = text->text().split('\n');
        EXPECT_GE(lines.size(), 3);
        // Joined with nothing, the text reads "file/" without the blank. That blank became a line
        // break, and the other breaks fall inside the long word.
        EXPECT_EQ(lines.join(QString()), "Error at reading file/" + QString(400, 'p') + ".");
        EXPECT_LE(d.width(), screen);
        // The dialog stays within the screen but ends within 100 pixels of its edge, so the cut is
        // not made early.
        EXPECT_GT(d.width(), screen - 100);
    });
}

TEST_F(MsgDlgTest, PlainTextColoursLineBreaksAndPosition) {
    show(
        "<b>Zav</b>\rline two\r\nline three", TMsgDlgType::mtWarning, YesNo,
        [](QDialog& d) {
            auto* text = d.findChild<QLabel*>("Message");
            EXPECT_EQ(text->textFormat(), Qt::PlainText);
            // Markup is shown as it is, and both "\r" and "\r\n" become "\n".
            EXPECT_EQ(text->text(), "<b>Zav</b>\nline two\nline three");
            EXPECT_EQ(text->palette().color(QPalette::WindowText), QColor(0, 0, 255));
            auto* yes = d.findChild<QPushButton*>("yes");
            EXPECT_EQ(yes->palette().color(QPalette::ButtonText), QColor(128, 0, 0));
            EXPECT_TRUE(yes->isDefault());
        },
        17, 23);
    // A second dialog checks only the position, with no other content to inspect.
    show(
        "m", TMsgDlgType::mtWarning, Ok, [](QDialog& d) { EXPECT_EQ(d.pos(), QPoint(17, 23)); }, 17,
        23);
}

TEST_F(MsgDlgTest, TitleAndCloseButtonOnlyAndOwnedByTheWindowItBlocks) {
    // The frame: a title and a close button, no minimise, maximise or full
    // screen button.
    const auto expectDialogBoxFrame = [](const QDialog& d) {
        // Along with the shared frame check, the full-screen button hint must also be off.
        zavtest::expectDialogBoxFrame(d);
        EXPECT_FALSE(d.windowFlags().testFlag(Qt::WindowFullscreenButtonHint));
    };

    // Over the main window, the box belongs to it: a window manager that
    // minimises the box takes the blocked window along.
    QMainWindow main;
    main.show();
    main.activateWindow();
    // The main window must be active before the box is shown, because the box is expected to take
    // it as its owner.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    QWindow* owner = nullptr;
    show(QStringLiteral("text"), TMsgDlgType::mtWarning, Ok, [&](QDialog& d) {
        expectDialogBoxFrame(d);
        owner = zavtest::dialogOwner(d);
    });
    // The box's owner is the window handle of the main window.
    EXPECT_EQ(owner, main.windowHandle());

    // Over a modal dialog, the box belongs to that dialog.
    QDialog modal(&main);
    modal.setModal(true);
    modal.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&modal));
    // The modal dialog must be the active modal widget before the box is shown, since that is the
    // window the box is expected to belong to.
    ASSERT_EQ(QApplication::activeModalWidget(), &modal);
    owner = nullptr;
    show(QStringLiteral("text"), TMsgDlgType::mtInformation, Ok, [&](QDialog& d) {
        expectDialogBoxFrame(d);
        owner = zavtest::dialogOwner(d);
    });
    EXPECT_EQ(owner, modal.windowHandle());
    // The modal dialog is hidden before the start-up case so it cannot be taken as the owner.
    modal.hide();

    // With no window shown (at start-up) the box stands alone.
    main.hide();
    show(QStringLiteral("text"), TMsgDlgType::mtError, Ok, [&](QDialog& d) {
        expectDialogBoxFrame(d);
        // With no window shown there is no owner at all.
        EXPECT_EQ(zavtest::dialogOwner(d), nullptr);
    });
}
