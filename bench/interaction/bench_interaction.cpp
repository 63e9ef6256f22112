// bench_interaction SCRATCH_DIR [ROUNDS]: what a user waits for after a
// click in the main window, from the click to the last picture the window
// sends to the X server. Run by bench_interaction.sh under Xvfb, from the
// folder of the data files (the computation library reads its weights from
// the folder it was loaded in).
//
// The clicks are real: the pointer is moved and pressed through the X
// server's test extension (libXtst, loaded at run time), so each click
// travels the way a user's does, through the server and Qt's platform
// plugin. The hook of bench/xcb_hook notes the time of every picture put
// into a window; a measurement ends when the click has been handled and no picture
// has followed for a quiet while, and counts to the last picture.
//
// Measured, each as the median of ROUNDS:
//   - a full computation (the compute button) against a switch back to the
//     input panel (the data tool button), on the sample data;
//   - a language switch (the Dutch or English tool button) with an
//     event-type file of 10^5 types against one of 24, once the names are
//     sorted: the switch back to the language a window started in, right
//     after its first switch;
//   - that first language switch of a window, to the language whose names
//     are not sorted yet, with 10^5 types against 24.
// Both event-type files are measured in the same state: each round starts
// a fresh window for each file (in turn the one or the other first) and
// clicks the same two switches in it, and a warm-up round with each file
// first does the work a process does only once (such as loading Qt's Dutch
// catalogue), which would otherwise fall on whichever file came first.
// Switches after these two, back and forth in the same window, come closer
// to the time with 24 types; a user trying the other language waits for
// these two.
#include "Msgdlg.h"
#include "Zav_00.h"
#include "Zav_01.h"
#include "Zav_02.h"
#include "Zav_03.h"
#include "event_type_record.h"
#include "xcb_picture_hook.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QPushButton>
#include <QStyleHints>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <dlfcn.h>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

long long nowNs() {
    timespec t{};
    ::clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "bench_interaction: %s\n", what.c_str());
    std::_Exit(1);
}

// The time of the last picture put into a window.
std::atomic<long long> lastPicture{0};

} // namespace

// Notes the time of every picture put into a window.
void PictureSent(xcb_connection_t*, std::uint32_t) {
    lastPicture = nowNs();
}

namespace {

// The pointer of the X server, moved and pressed through the test
// extension on a connection of its own.
class Pointer {
public:
    Pointer() {
        void* x11 = ::dlopen("libX11.so.6", RTLD_NOW | RTLD_GLOBAL);
        void* xtst = ::dlopen("libXtst.so.6", RTLD_NOW);
        if (x11 == nullptr || xtst == nullptr)
            fail("libX11.so.6 and libXtst.so.6 are needed (Debian packages libx11-6, libxtst6)");
        openDisplay_ = reinterpret_cast<OpenDisplay>(::dlsym(x11, "XOpenDisplay"));
        flush_ = reinterpret_cast<Flush>(::dlsym(x11, "XFlush"));
        motion_ = reinterpret_cast<Motion>(::dlsym(xtst, "XTestFakeMotionEvent"));
        button_ = reinterpret_cast<Button>(::dlsym(xtst, "XTestFakeButtonEvent"));
        if (!openDisplay_ || !flush_ || !motion_ || !button_)
            fail("the X test extension's functions are missing");
        display_ = openDisplay_(nullptr);
        if (display_ == nullptr)
            fail("no X display");
    }

    void moveTo(QPoint p) {
        motion_(display_, -1, p.x(), p.y(), 0);
        flush_(display_);
    }
    void click() {
        button_(display_, 1, 1, 0);
        button_(display_, 1, 0, 0);
        flush_(display_);
    }

private:
    using OpenDisplay = void* (*)(const char*);
    using Flush = int (*)(void*);
    using Motion = int (*)(void*, int, int, int, unsigned long);
    using Button = int (*)(void*, unsigned int, int, unsigned long);
    OpenDisplay openDisplay_ = nullptr;
    Flush flush_ = nullptr;
    Motion motion_ = nullptr;
    Button button_ = nullptr;
    void* display_ = nullptr;
};

// Notes when a mouse release on the watched button has been handled (its
// click handler has then run), and keeps tool tips away: a tip that pops up
// while the pointer rests would be a picture no click caused.
class Application : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override {
        if (event->type() == QEvent::ToolTip)
            return true;
        const bool release =
            event->type() == QEvent::MouseButtonRelease && receiver == watched && watched;
        const bool result = QApplication::notify(receiver, event);
        if (release)
            handled = true;
        return result;
    }

    QObject* watched = nullptr;
    bool handled = false;
};

Application* app = nullptr;

// Runs the message loop until `done` holds, at least `least` ms.
void runUntil(const std::function<bool()>& done, int least, int timeoutMs = 20000) {
    QEventLoop loop;
    QElapsedTimer elapsed;
    elapsed.start();
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (elapsed.elapsed() > timeoutMs)
            fail("a click was not done within " + std::to_string(timeoutMs) + " ms");
        if (elapsed.elapsed() >= least && done())
            loop.quit();
    });
    check.start(2);
    loop.exec();
}

constexpr long long kQuietNs = 150'000'000; // no picture for this long: drawing has ended

bool quiet() {
    return nowNs() - lastPicture >= kQuietNs;
}

// Clicks the button with the real pointer; returns the milliseconds from
// the press to the last picture that followed.
double clickAndMeasure(Pointer& pointer, QAbstractButton& button) {
    if (!button.isVisible() || !button.isEnabled())
        fail("button " + button.objectName().toStdString() + " cannot be clicked");
    pointer.moveTo(button.mapToGlobal(button.rect().center()));
    runUntil(quiet, 60); // the hover has been drawn
    app->watched = &button;
    app->handled = false;
    const long long t0 = nowNs();
    pointer.click();
    runUntil([&] { return app->handled && lastPicture > t0 && quiet(); }, 0);
    app->watched = nullptr;
    return static_cast<double>(lastPicture - t0) / 1e6;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

std::string all(const std::vector<double>& v) {
    std::string s;
    for (double x : v) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.1f ", x);
        s += buf;
    }
    return s;
}

void report(const char* what, const std::vector<double>& v, const char* against = nullptr,
            const std::vector<double>* reference = nullptr) {
    std::printf("%-34s %8.1f ms", what, median(v));
    if (reference != nullptr)
        std::printf("   %.2fx %s", median(v) / median(*reference), against);
    std::printf("   all: %s\n", all(v).c_str());
}

// An event-type file of `count` types with made-up names of 6 to 24
// letters, in no order.
QByteArray eventTypes(int count) {
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> letter('a', 'z');
    std::uniform_int_distribution<int> length(6, 24);
    const auto name = [&] {
        QString s;
        for (int i = length(random); i > 0; --i)
            s += QChar(letter(random));
        s[0] = s[0].toUpper();
        return s;
    };
    QByteArray file;
    for (int i = 0; i < count; ++i) {
        TEventTypeRecord r;
        r.DutchName = name();
        r.EnglishName = name();
        r.TypeCode = i;
        const EventTypeRecordBytes b = EncodeEventTypeRecord(r);
        file.append(reinterpret_cast<const char*>(b.data()), static_cast<qsizetype>(b.size()));
    }
    return file;
}

// A data folder with the sample weights and knowledge base of the folder
// the program runs in, and an event-type file of `types` types.
QString dataFolder(const QString& scratch, int types) {
    const QString dir = QDir(scratch).filePath(QStringLiteral("types%1").arg(types));
    QDir().mkpath(dir);
    for (const char* f : {"Zav.wgh", "Zav.knw", "Zav.knd"}) {
        const QString name = QString::fromLatin1(f);
        QFile::remove(QDir(dir).filePath(name));
        if (!QFile::copy(name, QDir(dir).filePath(name)))
            fail("no " + name.toStdString() + " in the current folder");
    }
    QFile eve(QDir(dir).filePath(QStringLiteral("Zav.eve")));
    if (!eve.open(QIODevice::WriteOnly) || eve.write(eventTypes(types)) < 0 || !eve.flush())
        fail("cannot write " + eve.fileName().toStdString());
    return dir;
}

// The main window started in `dir`, shown and drawn.
std::unique_ptr<TForm1> startIn(const QString& dir) {
    QDir::setCurrent(dir);
    InitDataFilePaths();
    auto form = std::make_unique<TForm1>();
    form->show();
    runUntil(quiet, 500);
    return form;
}

template <typename T> T& named(const QWidget& w, const char* name) {
    auto* c = w.findChild<T*>(QString::fromLatin1(name));
    if (c == nullptr)
        fail(std::string("no control ") + name);
    return *c;
}

// The language switches of one window.
struct LanguageRound {
    double first = 0; // to the other language, whose names are not sorted yet
    double back = 0;  // back to the language the window started in, its names sorted
};

// Starts a window in `dir` and switches its language twice, the way a user
// tries the other language: to the language not in force (the window sorted
// only the names of the language it started in), and back.
LanguageRound languageRound(Pointer& pointer, const QString& dir) {
    auto form = startIn(dir);
    auto& dutch = named<QToolButton>(*form, "SpeedB12");
    auto& english = named<QToolButton>(*form, "SpeedB13");
    QAbstractButton& other =
        Settings.DutchLanguage ? static_cast<QAbstractButton&>(english) : dutch;
    QAbstractButton& current =
        Settings.DutchLanguage ? static_cast<QAbstractButton&>(dutch) : english;
    LanguageRound round;
    round.first = clickAndMeasure(pointer, other);
    round.back = clickAndMeasure(pointer, current);
    return round;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2)
        fail("usage: bench_interaction SCRATCH_DIR [ROUNDS]");
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 10;
    Application application(argc, argv);
    app = &application;
    QApplication::setApplicationName(QStringLiteral("Zav"));
    // A blinking text cursor would draw without a click.
    QGuiApplication::styleHints()->setCursorFlashTime(0);
    SetMsgDlgAnswerer([](QDialog&, const QString& msg, TMsgDlgType) -> std::uint16_t {
        fail("unexpected message: " + msg.toStdString());
    });
    const QString scratch = QString::fromLocal8Bit(argv[1]);
    const QString small = dataFolder(scratch, 24);
    const QString large = dataFolder(scratch, 100000);
    Pointer pointer;

    std::vector<double> compute, panel;
    {
        auto form = startIn(small);
        auto& computeButton = *form->BitBtn1;
        auto& data = named<QToolButton>(*form, "SpeedB05");
        auto& dutch = named<QToolButton>(*form, "SpeedB12");
        auto& english = named<QToolButton>(*form, "SpeedB13");
        for (int r = -1; r < rounds; ++r) { // round -1 is a warm-up
            const double c = clickAndMeasure(pointer, computeButton);
            const double p = clickAndMeasure(pointer, data);
            // The language switches stay in the round, so each computation
            // follows the same steps as before; they are not counted, as
            // this window has computed and switched many times, and the
            // windows below have not.
            clickAndMeasure(pointer, dutch);
            clickAndMeasure(pointer, english);
            if (r >= 0) {
                compute.push_back(c);
                panel.push_back(p);
            }
        }
    }
    std::vector<double> first24, first100k, switch24, switch100k;
    for (int r = -2; r < rounds; ++r) { // rounds -2 and -1 are warm-ups
        const bool smallFirst = (r & 1) == 0;
        for (int k = 0; k < 2; ++k) {
            const bool isSmall = (k == 0) == smallFirst;
            const LanguageRound l = languageRound(pointer, isSmall ? small : large);
            if (r < 0)
                continue;
            (isSmall ? first24 : first100k).push_back(l.first);
            (isSmall ? switch24 : switch100k).push_back(l.back);
        }
    }
    DestroyForm3();
    DestroyForm2();

    std::printf("rounds: %d (median ms from a click to the last picture on the screen)\n", rounds);
    report("switch back to the input panel", panel);
    report("full computation", compute, "the panel switch", &panel);
    report("language switch back, 24 types", switch24);
    report("language switch back, 10^5 types", switch100k, "the switch back with 24", &switch24);
    report("first language switch, 24 types", first24);
    report("first language switch, 10^5 types", first100k, "the first switch with 24", &first24);
    return 0;
}
