// The export of the computation library: one call refreshes the settings,
// decides on check mode, loads the weights, writes the heading of the
// motivation, runs the probability chain and the combination, and hands the
// results back.
#include "Zav3.h"

#include "Zav_00.h"
#include "Zav_31.h"
#include "file_access.h"

#include <QFile>

#include <cerrno>
#include <cmath>
#include <new>
#include <sys/types.h>

TWeightRecord Weights;

namespace {

// The first argument of the process that loaded the library, from the
// kernel's copy of its command line (NUL-separated arguments).
std::optional<QString> ReadFirstArgument() {
    QFile f(QStringLiteral("/proc/self/cmdline"));
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QList<QByteArray> args = f.readAll().split('\0');
    // The text ends with a NUL, so split() leaves an empty last piece.
    if (args.size() < 3)
        return std::nullopt;
    return QString::fromLocal8Bit(args[1]);
}

// The process's arguments do not change while it runs: they are read at
// the first call only.
std::optional<QString> ProcessFirstArgument() {
    static const std::optional<QString> first = ReadFirstArgument();
    return first;
}

FirstArgumentSource g_firstArgument = &ProcessFirstArgument;

enum class WeightsLoad { Read, Missing, NotOpened, Refused };

// An existing weights file is something at its path that is not a directory.
bool WeightsFileExists() {
    const zav::FileKind kind = zav::KindOf(WghFile);
    return kind != zav::FileKind::None && kind != zav::FileKind::Directory;
}

// The weights file is read at every call: it stays open between calls, and
// each call reads its present bytes (a file put in its place is opened anew).
zav::FileRereader g_weightsFile;

// Reads the first 240 bytes of the weights file into `out`. The file is
// opened read-only; errors are reported with code 100 naming the file.
//   Read:      `out` holds usable weights (finite, no zero divisor sums).
//   Missing:   no weights file exists; nothing was reported.
//   NotOpened: the open failed and was reported; `out` is untouched.
//   Refused:   the file is short, unreadable or holds unusable weights; it
//              was reported and nothing may be computed.
// The file is not tested for existence before it is opened: a file that
// opens exists, and only a failed opening asks whether anything is there
// (a directory is no weights file).
WeightsLoad ReadWeightsFile(TWeightRecord& out) {
    IOErr = 0;
    // A regular file only (a FIFO, a directory or a device in its place
    // cannot be opened), and no more than the record's bytes.
    off_t size = 0;
    if (const int error = g_weightsFile.Open(WghFile, size); error != 0) {
        IOErr = error;
        if (!WeightsFileExists()) {
            IOErr = 0;
            return WeightsLoad::Missing;
        }
        ReportError(100, WghFile);
        return WeightsLoad::NotOpened;
    }
    zav::WeightBytes bytes{};
    const ssize_t got = size < static_cast<off_t>(bytes.size())
                            ? 0
                            : g_weightsFile.ReadFromStart(bytes.data(), bytes.size());
    if (got < 0 || static_cast<std::size_t>(got) < bytes.size()) {
        ReportError(100, WghFile);
        return WeightsLoad::Refused;
    }
    const TWeightRecord read = zav::decodeWeights(bytes);
    if (!zav::weightsUsable(read)) {
        ReportError(100, WghFile);
        return WeightsLoad::Refused;
    }
    out = read;
    return WeightsLoad::Read;
}

// The steps from the weights on. Returns without touching *Results when
// the weights cannot be used; false, before doing anything else, when no
// weights file exists.
bool RunComputation(TCompState& c, TPredictionResults* Results) {
    switch (ReadWeightsFile(Weights)) {
    case WeightsLoad::Read:
        break;
    case WeightsLoad::Missing:
        return false;
    case WeightsLoad::NotOpened:
        // Go on with the weights of the last successful read; before the
        // first one there are none, and the combination would divide by
        // zero sums.
        if (!zav::weightsUsable(Weights))
            return true;
        break;
    case WeightsLoad::Refused:
        return true;
    }
    c.Weights = Weights;

    if (c.WriteMotivation) {
        const TempLineRun lines;
        WriteTempLine(QStringLiteral("&##1"));
        WriteTempLine(
            LangText("Motivatie achter de voorspellingen.", "Motivation behind the predictions."));
        WriteTempLine(QString());
        if (c.CheckMode) {
            WriteTempLine(LangText("Controle berekeningen wordt gepresenteerd.",
                                   "Check computations is presented."));
            WriteTempLine(QString());
        }
    }

    // Let pending window messages run. A computation started from one of
    // them works on its own state and leaves this one's alone.
    ProcessPendingMessages();

    {
        // The model's lines follow each other without window messages.
        const TempLineRun lines;
        ComputeProbabilities(c);
        CombineResults(c);
    }

    // Usable weights keep every value finite unless they are extreme enough
    // to overflow; such results never reach the caller.
    for (int k = 1; k <= 3; ++k)
        for (int d = 0; d < 6; ++d)
            if (!std::isfinite(c.Predictions.at(k, d))) {
                ReportError(100, WghFile);
                return true;
            }
    *Results = c.Predictions;
    return true;
}

// No exception leaves the export: anything unexpected is reported.
void ReportUnexpected() {
    try {
        throw;
    } catch (const std::bad_alloc&) {
        try {
            ReportError(ENOMEM, QString());
        } catch (...) {
        }
    } catch (...) {
        try {
            ReportError(EIO, QString());
        } catch (...) {
        }
    }
}

} // namespace

void SetFirstArgumentSource(FirstArgumentSource source) {
    g_firstArgument = source != nullptr ? source : &ProcessFirstArgument;
}

bool CheckModeRequested() {
    const std::optional<QString> arg = g_firstArgument();
    if (!arg.has_value())
        return false;
    // The same argument comes at every call: its answer is kept.
    static QString lastArgument;
    static bool lastAnswer = false;
    if (lastArgument.isNull() || *arg != lastArgument) {
        lastArgument = *arg;
        lastAnswer = arg->toLower() == QStringLiteral("test");
    }
    return lastAnswer;
}

extern "C" void Zav__Comp(const TEventParameters* Params, TPredictionResults* Results,
                          const TProblemsWord* ProblemsWord, bool WriteMotivation) {
    TCompState c;
    try {
        c.EventParams = *Params;
        c.ProblemsWord = *ProblemsWord;
        ReadSettings();
        c.CheckMode = CheckModeRequested();
        c.Predictions = *Results;
        c.WriteMotivation = WriteMotivation;
        c.DayTimeLineWritten = false;
    } catch (...) {
        ReportUnexpected();
        return;
    }
    bool weightsFileExists = true;
    try {
        weightsFileExists = RunComputation(c, Results);
    } catch (...) {
        ReportUnexpected();
        return;
    }
    // Fatal: the report ends the process and does not return.
    if (!weightsFileExists)
        ReportError(0, WghFile);
}
