// Another running copy of the program, for the tests of two windows at
// once: it does the file work a second window does, through the program's
// own functions, in a process of its own.
//   hold <temp file>             holds the file from start-up until its
//                                standard input closes, then leaves
//   start <temp file>            the start-up's creation of the file
//   section <temp file>          keeps a computation's section until its
//                                standard input closes, as a window whose
//                                computation shows a message meanwhile;
//                                a minute at most, then exit code 3
//   quick <temp file> <line>...  a quick computation's lines
//   full <temp file> <line>...   a full computation's: empties the file,
//                                takes a moment, then writes the lines
//   evaluations <file> <count> <tag>
//                                stores <count> evaluation records, each
//                                filled with the byte <tag> and numbered in
//                                its first four bytes
// Each command writes "ready" on its standard output when it is about to
// do its work (the holder: once it holds the file; the section: once it is
// in it). Exit code 0 when all went well; a message the program would have
// shown goes to standard error and makes the exit code 1. A section waits
// for another one up to a minute, so a slow machine never gives up.
#include "Msgdlg.h"
#include "ReportFile.h"
#include "TempFileShare.h"
#include "Zav_00.h"
#include "Zav_03.h"
#include "bytes.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QString>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <poll.h>
#include <unistd.h>

namespace {

int g_status = 0;

std::uint16_t refuseMessage(QDialog&, const QString& msg, TMsgDlgType) {
    std::fprintf(stderr, "message: %s\n", msg.toLocal8Bit().constData());
    g_status = 1;
    return mrOk;
}

void waitForEndOfInput() {
    char buffer[64];
    while (::read(STDIN_FILENO, buffer, sizeof buffer) > 0) {
    }
}

// The same, for a minute at most (the guard of a test that would otherwise
// hang): false when the minute ended first.
bool waitForEndOfInputWithin(std::chrono::milliseconds limit) {
    const QDeadlineTimer deadline(limit);
    pollfd input{STDIN_FILENO, POLLIN, 0};
    char buffer[64];
    for (;;) {
        const int ready = ::poll(&input, 1, static_cast<int>(deadline.remainingTime()));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return false;
        if (::read(STDIN_FILENO, buffer, sizeof buffer) <= 0)
            return true;
    }
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    SetMsgDlgAnswerer(&refuseMessage);
    SetTempFileSectionWait(std::chrono::minutes(1));
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.size() < 2)
        return 2;
    const QString& command = args[0];
    const QString& path = args[1];
    const auto ready = [] {
        std::printf("ready\n");
        std::fflush(stdout);
    };
    if (command == QLatin1String("hold")) {
        HoldTempFile(path, false);
        ready();
        waitForEndOfInput();
        LeaveTempFile(path);
    } else if (command == QLatin1String("start")) {
        ready();
        if (CreateTempFileAtStart(path) != 0)
            return 1;
    } else if (command == QLatin1String("section")) {
        const TempFileSection section(path, true);
        if (section.busy())
            return 4;
        ready();
        if (!waitForEndOfInputWithin(std::chrono::minutes(1)))
            return 3;
    } else if (command == QLatin1String("quick")) {
        TempFile = path;
        ready();
        const TempFileSection section(TempFile, false);
        for (const QString& line : args.mid(2))
            WriteTempLine(line);
    } else if (command == QLatin1String("full")) {
        TempFile = path;
        const TempFileSection section(TempFile, true);
        EmptyTempReportFile(TempFile);
        ready();
        ::usleep(300 * 1000);
        for (const QString& line : args.mid(2))
            WriteTempLine(line);
    } else if (command == QLatin1String("evaluations") && args.size() == 4) {
        const int count = args[2].toInt();
        EvaluationRecordBytes record;
        record.fill(static_cast<unsigned char>(args[3].toInt()));
        ready();
        for (int i = 0; i < count; ++i) {
            zav::bytes::putInt32(record.data(), i);
            if (AppendEvaluationRecord(path, record) != 0)
                return 1;
        }
    } else {
        return 2;
    }
    return g_status;
}
