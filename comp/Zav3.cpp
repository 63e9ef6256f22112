// The export of the computation library: one call refreshes the settings,
// decides on check mode, loads the weights, writes the heading of the
// motivation, runs the probability chain and the combination, and hands the
// results back.
#include "Zav3.h"

#include "Zav_00.h"
#include "Zav_31.h"
#include "file_access.h"
#include "posix_io.h"
#include "report_unexpected.h"

#include <QByteArray>

#include <cerrno>
#include <cmath>
#include <fcntl.h>
#include <sys/types.h>
#include <unistd.h>

TWeightRecord Weights;

namespace {

// The first argument of the process that loaded the library, from the
// kernel's copy of its command line (the arguments each ended by a NUL). It
// is read at every call, as the call's other inputs are; the reading costs
// about two microseconds. Not through the read seam of the data files.
std::optional<QString> ProcessFirstArgument() {
    const int fd = ::open("/proc/self/cmdline", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    // The program's name and the first argument are all that is needed.
    QByteArray text;
    qsizetype nameEnd = -1;
    qsizetype argumentEnd = -1;
    char buffer[4096];
    while (argumentEnd < 0) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        text.append(buffer, n);
        nameEnd = text.indexOf('\0');
        if (nameEnd >= 0)
            argumentEnd = text.indexOf('\0', nameEnd + 1);
    }
    ::close(fd);
    if (argumentEnd < 0)
        return std::nullopt;
    return QString::fromLocal8Bit(text.mid(nameEnd + 1, argumentEnd - nameEnd - 1));
}

FirstArgumentSource g_firstArgument = &ProcessFirstArgument;

enum class WeightsLoad { Read, Missing, NotOpened, Refused };

// An existing weights file is something at its path that is not a directory.
bool WeightsFileExists() {
    const zav::FileKind kind = zav::KindOf(WghFile);
    return kind != zav::FileKind::None && kind != zav::FileKind::Directory;
}

// Reads the first 240 bytes of the weights file into `out`. The file is
// opened, read and closed in every call, so each call sees the file that
// the path names now, with its present bytes (a descriptor kept open could
// serve pages that another machine has since rewritten on a network file
// system). Errors are reported with code 100 naming the file.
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
    const int fd = zav::OpenRegularFile(WghFile, O_RDONLY, 0, &size);
    if (fd < 0) {
        IOErr = errno;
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
                            : zav::ReadFully(fd, bytes.data(), bytes.size());
    const bool closed = ::close(fd) == 0 || errno == EINTR;
    if (got < 0 || static_cast<std::size_t>(got) < bytes.size() || !closed) {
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

} // namespace

void SetFirstArgumentSource(FirstArgumentSource source) {
    g_firstArgument = source != nullptr ? source : &ProcessFirstArgument;
}

bool CheckModeRequested() {
    const std::optional<QString> arg = g_firstArgument();
    return arg.has_value() && arg->toLower() == QStringLiteral("test");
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
