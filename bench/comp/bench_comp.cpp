// Benchmark of one risk computation through the library's export, per call,
// with the motivation (full computation) and without it (quick computation).
// Each is compared with a bare call that only appends the same lines to the
// report file, each line on its own (one open-write-close per line): the
// floor for this work. The quick computation writes one line, so its floor
// is exactly that; the full one writes its lines in runs through one
// opening, and so comes out below its floor.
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
#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <climits>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <unistd.h>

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
QStringList g_fullLines;  // the lines one full computation writes
QStringList g_quickLines; // the lines one quick computation writes

void EmptyReport() {
    QFile f(TempFile);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
}

QStringList ReportLines() {
    QFile f(TempFile);
    f.open(QIODevice::ReadOnly);
    QString text = QString::fromLatin1(f.readAll());
    text.chop(2); // the last line end
    return text.split("\r\n");
}

QStringList LinesOfOneCall(bool motivation) {
    EmptyReport();
    TPredictionResults r;
    Zav__Comp(&g_event, &r, &g_word, motivation);
    return ReportLines();
}

void Comp(benchmark::State& state, bool motivation) {
    EmptyReport();
    TPredictionResults r;
    for (auto _ : state) {
        Zav__Comp(&g_event, &r, &g_word, motivation);
        benchmark::DoNotOptimize(r);
    }
}

void Floor(benchmark::State& state, const QStringList* lines) {
    EmptyReport();
    for (auto _ : state)
        for (const QString& line : *lines)
            WriteTempLine(line);
}

// Prints as usual and keeps each benchmark's time per call for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& reports) override {
        for (const Run& run : reports)
            if (!run.error_occurred && run.run_type == Run::RT_Iteration)
                times[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(reports);
    }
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

    g_fullLines = LinesOfOneCall(true);
    g_quickLines = LinesOfOneCall(false);
    std::printf("Lines per call: %lld with motivation, %lld without\n",
                static_cast<long long>(g_fullLines.size()),
                static_cast<long long>(g_quickLines.size()));

    benchmark::RegisterBenchmark("Zav__Comp/motivation", Comp, true);
    benchmark::RegisterBenchmark("Zav__Comp/quick", Comp, false);
    benchmark::RegisterBenchmark("Floor/motivation", Floor, &g_fullLines);
    benchmark::RegisterBenchmark("Floor/quick", Floor, &g_quickLines);

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    for (const char* kind : {"motivation", "quick"}) {
        const auto comp = reporter.times.find(std::string("Zav__Comp/") + kind);
        const auto floor = reporter.times.find(std::string("Floor/") + kind);
        if (comp != reporter.times.end() && floor != reporter.times.end() && floor->second > 0)
            std::printf("Zav__Comp/%s takes %.2f times its floor\n", kind,
                        comp->second / floor->second);
    }
    return 0;
}
