// Benchmark of one risk computation through the library's export, per call,
// with the motivation (full computation) and without it (quick computation).
// Each is compared with its floor: the file work the call itself does, done
// bare in the same pattern, with nothing computed and no text converted:
//   - the settings store read whole (open, fstat, read, close);
//   - the weights file's record read (open, fstat, read, close);
//   - the report lines the call writes, in the runs the call writes them
//     in: one opening per run (open, fstat), one write per line, a close.
//     The full computation writes its heading (three lines) and then the
//     model's lines; the quick one the model's lines only.
//
// The quick computation is also timed with the settings store changed
// before each call (outside the time taken), as another window of the
// program changes it: the call then reads the store anew, and its time is
// compared with a call's with the store unchanged.
//
// Run it from the build's bin/ directory (where the build puts Zav.wgh); when
// started elsewhere it restarts itself there. It uses a settings store and a
// working directory of its own, removed at the end.
#include "Zav1.h"
#include "Zav3.h"
#include "Zav_00.h"
#include "event_record.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <climits>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <map>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// The answers new data gives the input pages, on a date of our choice.
TEventParameters SampleEvent() {
    TEventParameters e = zav::NewEventParameters();
    e.EventDay = 15;
    e.EventMonth = 6;
    e.EventYear = 2024;
    return e;
}

const TEventParameters g_event = SampleEvent();
TProblemsWord g_word;

// The bytes of a call's report lines in the runs it writes them in.
using LineRuns = std::vector<std::vector<QByteArray>>;
LineRuns g_fullRuns;
LineRuns g_quickRuns;

// The lines of the full computation's heading, written through one opening
// before the window messages run.
constexpr qsizetype kHeadingLines = 3;

void EmptyReport() {
    QFile f(TempFile);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
}

// The report's lines, each with its CR LF.
std::vector<QByteArray> ReportLines() {
    QFile f(TempFile);
    f.open(QIODevice::ReadOnly);
    std::vector<QByteArray> lines;
    for (QByteArray bytes = f.readAll(); !bytes.isEmpty();) {
        const qsizetype end = bytes.indexOf("\r\n") + 2;
        lines.push_back(bytes.left(end));
        bytes.remove(0, end);
    }
    return lines;
}

LineRuns RunsOfOneCall(bool motivation) {
    EmptyReport();
    TPredictionResults r;
    Zav__Comp(&g_event, &r, &g_word, motivation);
    const std::vector<QByteArray> lines = ReportLines();
    const auto heading = static_cast<std::ptrdiff_t>(motivation ? kHeadingLines : 0);
    LineRuns runs;
    if (heading > 0)
        runs.emplace_back(lines.begin(), lines.begin() + heading);
    runs.emplace_back(lines.begin() + heading, lines.end());
    return runs;
}

std::size_t LineCount(const LineRuns& runs) {
    std::size_t n = 0;
    for (const auto& run : runs)
        n += run.size();
    return n;
}

// Paths in the system's form, found once.
QByteArray g_storePath;
QByteArray g_weightsPath;
QByteArray g_reportPath;

// Reads at most `size` bytes of the file at `path` as the call reads a file.
void ReadFile(const QByteArray& path, char* buffer, std::size_t size) {
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0 || ::read(fd, buffer, size) < 0)
        std::abort();
    ::close(fd);
}

// The file work of one call, done bare.
void Floor(const LineRuns& runs) {
    char buffer[64 * 1024];
    ReadFile(g_storePath, buffer, sizeof buffer);
    ReadFile(g_weightsPath, buffer, 240);
    for (const auto& run : runs) {
        const int fd = ::open(g_reportPath.constData(),
                              O_WRONLY | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        struct stat st {};
        if (fd < 0 || ::fstat(fd, &st) != 0)
            std::abort();
        for (const QByteArray& line : run)
            if (::write(fd, line.constData(), static_cast<std::size_t>(line.size())) != line.size())
                std::abort();
        ::close(fd);
    }
    benchmark::DoNotOptimize(buffer);
}

// The store's two contents, the same settings each, of two sizes (one
// with a value of another program's).
QByteArray g_storeContents[2];

// Replaces the settings store with its other content, as another process
// saves it: a new file renamed over the old one.
void ChangeStore() {
    static int next = 0;
    const QByteArray& bytes = g_storeContents[next];
    next = 1 - next;
    const QByteArray newName = g_storePath + ".new";
    const int fd = ::open(newName.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0 ||
        ::write(fd, bytes.constData(), static_cast<std::size_t>(bytes.size())) != bytes.size())
        std::abort();
    ::close(fd);
    if (::rename(newName.constData(), g_storePath.constData()) != 0)
        std::abort();
}

// One call and its floor in turn in each iteration, so both meet the same
// load of the machine; the time shown is the call's.
void Comp(benchmark::State& state, bool motivation, bool storeChanged) {
    const LineRuns& runs = motivation ? g_fullRuns : g_quickRuns;
    EmptyReport();
    TPredictionResults r;
    using Clock = std::chrono::steady_clock;
    double callSeconds = 0, floorSeconds = 0;
    for (auto _ : state) {
        if (storeChanged)
            ChangeStore();
        const auto t0 = Clock::now();
        Zav__Comp(&g_event, &r, &g_word, motivation);
        const auto t1 = Clock::now();
        Floor(runs);
        const auto t2 = Clock::now();
        benchmark::DoNotOptimize(r);
        const double call = std::chrono::duration<double>(t1 - t0).count();
        callSeconds += call;
        floorSeconds += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(call);
    }
    state.counters["floor_ns"] = 1e9 * floorSeconds / static_cast<double>(state.iterations());
    state.counters["ratio"] = callSeconds / floorSeconds;
}

// Prints as usual and keeps each call form's ratio to its floor and its
// time per call.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& reports) override {
        for (const Run& run : reports)
            if (!run.error_occurred && run.run_type == Run::RT_Iteration) {
                ratios[run.benchmark_name()] = run.counters.at("ratio");
                times[run.benchmark_name()] = run.GetAdjustedRealTime();
            }
        ConsoleReporter::ReportRuns(reports);
    }
    std::map<std::string, double> ratios;
    std::map<std::string, double> times;
};

// The library finds its weights in the directory that is current when it is
// loaded, so the benchmark must start where Zav.wgh is.
void StartWhereTheWeightsAre(char** argv) {
    if (QFileInfo::exists("Zav.wgh"))
        return;
    char exe[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n > 0 && std::getenv("ZAV_BENCH_RESTARTED") == nullptr) {
        exe[n] = '\0';
        const QString dir = QFileInfo(QString::fromLocal8Bit(exe)).absolutePath();
        if (QFileInfo::exists(dir + "/Zav.wgh") && ::chdir(QFile::encodeName(dir)) == 0) {
            ::setenv("ZAV_BENCH_RESTARTED", "1", 1);
            ::execv(exe, argv);
        }
    }
    std::fprintf(stderr, "bench_comp: Zav.wgh not found; run it from the build's bin/ directory\n");
    std::exit(1);
}

} // namespace

int main(int argc, char** argv) {
    StartWhereTheWeightsAre(argv);
    benchmark::Initialize(&argc, argv);
    QCoreApplication app(argc, argv); // messages run inside each call, as in the program
    // QCoreApplication took the user's locale into the C library. The tables
    // of the benchmark library and the ratios below are printed through
    // printf, so their numbers go back to the C form; the computation under
    // test formats its numbers without the C library's locale.
    std::setlocale(LC_NUMERIC, "C");

    // A settings store and working directory of our own.
    QTemporaryDir scratch;
    if (!scratch.isValid())
        return 1;
    ::setenv("XDG_CONFIG_HOME", QFile::encodeName(scratch.path() + "/config").constData(), 1);
    const QString work = scratch.path() + "/work";
    QDir().mkpath(work);
    Open_Registry("Zav");
    Write_Registry_Bool("Set", "Lang", false);
    Write_Registry_String("Set", "Path", work.toStdString());
    Close_Registry();
    ReadSettings(); // this program's TempFile: the same report file as the library's
    g_word.Word.assign("problems");
    g_storePath = QFile::encodeName(QString::fromStdString(Registry_FileName("Zav")));
    {
        QFile store(QString::fromStdString(Registry_FileName("Zav")));
        if (!store.open(QIODevice::ReadOnly))
            return 1;
        g_storeContents[0] = store.readAll();
        g_storeContents[1] = g_storeContents[0] + "\n[Other]\nChanged=1\n";
    }
    g_weightsPath = QFile::encodeName(WghFile);
    g_reportPath = QFile::encodeName(TempFile);

    g_fullRuns = RunsOfOneCall(true);
    g_quickRuns = RunsOfOneCall(false);
    std::printf("Lines per call: %zu with motivation, %zu without\n", LineCount(g_fullRuns),
                LineCount(g_quickRuns));
    std::printf("Floor of each call: the settings store and the weights file each opened, "
                "read and closed; the report file opened once per run of lines (%zu runs with "
                "motivation, %zu without), one write per line, closed\n",
                g_fullRuns.size(), g_quickRuns.size());

    benchmark::RegisterBenchmark("Zav__Comp/motivation", Comp, true, false)->UseManualTime();
    benchmark::RegisterBenchmark("Zav__Comp/quick", Comp, false, false)->UseManualTime();
    benchmark::RegisterBenchmark("Zav__Comp/quick/store_changed", Comp, false, true)
        ->UseManualTime();

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    for (const auto& [name, ratio] : reporter.ratios)
        std::printf("%s takes %.2f times its floor\n", name.c_str(), ratio);
    const auto unchanged = reporter.times.find("Zav__Comp/quick/manual_time");
    const auto changed = reporter.times.find("Zav__Comp/quick/store_changed/manual_time");
    if (unchanged != reporter.times.end() && changed != reporter.times.end())
        std::printf("Zav__Comp/quick with the store changed before each call takes %.2f times "
                    "a call with it unchanged\n",
                    changed->second / unchanged->second);
    return 0;
}
