#include "Zav_00.h"

#include "Msgdlg.h"
#include "Zav1.h"
#include "ansi.h"
#include "file_access.h"
#include "posix_io.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

// ---- Unit state ----
TSettings Settings;
TEventParameters EventParams;
TPredictionResults Predictions;
TProblemsWord ProblemsWord;
QString TempFile;
QString EveFile;
QString WghFile;
QString KnwFile;
QString KndFile;
QString EvalFile;
std::int32_t IOErr = 0;
bool LogStarted = false;

namespace {

FatalExitHook g_fatalExitHook = nullptr;

// The data-file paths are taken from the directory that is current when the
// deliverable is loaded.
struct UnitInitialization {
    UnitInitialization() { InitDataFilePaths(); }
} g_unitInitialization;

QString withSeparator(QString dir) {
    if (!dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    return dir;
}

// Writes all bytes; returns 0 or the errno of the failed write.
int writeAll(int fd, const QByteArray& bytes) {
    return zav::WriteFully(fd, bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// The log lies in the current directory under a fixed name: never follow a
// link planted there, never wait for a FIFO or write into anything but a
// regular file. Errors of the log are ignored.
void writeLog(const QString* line, bool truncate) {
    const int flags = O_WRONLY | O_CREAT | O_NOFOLLOW | (truncate ? O_TRUNC : O_APPEND);
    const int fd = zav::OpenRegularFile(QLatin1String(kLogFileName), flags, 0644);
    if (fd < 0)
        return;
    if (line != nullptr)
        (void)writeAll(fd, zav::toAnsi(*line) + "\r\n");
    ::close(fd);
}

#ifndef ZAV_LIBRARY_VARIANT
// Creates dir with mode 0700 (its parents as usual); an existing directory
// is not a failure.
bool makePrivateDir(const QString& dir) {
    if (QFileInfo(dir).isDir())
        return true;
    const QString parent = QFileInfo(dir).absolutePath();
    if (!QDir().mkpath(parent))
        return false;
    if (::mkdir(zav::NativePath(dir).constData(), 0700) == 0)
        return true;
    return errno == EEXIST && QFileInfo(dir).isDir();
}
#endif

} // namespace

void SetFatalExitHook(FatalExitHook hook) {
    g_fatalExitHook = hook;
}

QString DefaultWorkPath() {
    const char* cache = std::getenv("XDG_CACHE_HOME");
    QString base;
    if (cache != nullptr && cache[0] == '/')
        base = QString::fromLocal8Bit(cache);
    else
        base = QDir::homePath() + QStringLiteral("/.cache");
    return base + QStringLiteral("/zav");
}

void InitDataFilePaths() {
    // The data files are opened by the bytes of the folder's name, which
    // need not be valid UTF-8; their paths as texts name them in messages.
    QString folder;
    if (char* bytes = ::getcwd(nullptr, 0)) {
        folder = QFile::decodeName(bytes);
        zav::SetNativeFolder(folder, QByteArray(bytes));
        std::free(bytes);
    } else {
        folder = QDir::currentPath();
    }
    const QString dir = withSeparator(folder);
    EveFile = dir + QStringLiteral("Zav.eve");
    WghFile = dir + QStringLiteral("Zav.wgh");
    KnwFile = dir + QStringLiteral("Zav.knw");
    EvalFile = dir + QStringLiteral("Evaluaties.rp");
    KndFile = dir + QStringLiteral("Zav.knd");
}

void ReadSettings() {
    Open_Registry("Zav");
    Settings.DutchLanguage = Read_Registry_Bool("Set", "Lang", false);
    Settings.WorkPath = QString::fromStdString(
        Read_Registry_String("Set", "Path", DefaultWorkPath().toStdString()));
    Close_Registry();
#ifndef ZAV_LIBRARY_VARIANT
    // A name that cannot be used counts as a directory that does not exist.
    if (!UsableWorkPath(Settings.WorkPath) || !QFileInfo(Settings.WorkPath).isDir()) {
        const QString dir = DefaultWorkPath();
        if (!makePrivateDir(dir))
            throw CannotCreateWorkDir(("Cannot create " + dir).toStdString());
    }
#endif
    TempFile = TempFilePathIn(Settings.WorkPath);
}

bool UsableWorkPath(const QString& workPath) {
    // An empty name is no directory (the file would go to the root).
    if (workPath.isEmpty())
        return false;
    for (const QChar c : workPath)
        if (c.category() == QChar::Other_Control)
            return false;
    return true;
}

QString TempFilePathIn(const QString& workPath) {
    if (!UsableWorkPath(workPath))
        return QString();
    return withSeparator(workPath) + QLatin1String(kTempFileName);
}

int CreateTempFile(const QString& path) {
    return zav::OpenRegularFile(path, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW, 0600);
}

void WriteSettings() {
    Open_Registry("Zav");
    Write_Registry_Bool("Set", "Lang", Settings.DutchLanguage);
    Write_Registry_String("Set", "Path", Settings.WorkPath.toStdString());
    // The store keeps its old file when the new one cannot be written whole.
    if (!Close_Registry())
        ReportError(101, QString::fromStdString(Registry_FileName("Zav")));
}

QString LangText(const QString& dutch, const QString& english) {
    return Settings.DutchLanguage ? dutch : english;
}

QString LangText(const char* dutch, const char* english) {
    return QString::fromUtf8(Settings.DutchLanguage ? dutch : english);
}

std::optional<std::int32_t> ReadInteger(const QString& s) {
    const qsizetype n = s.size();
    qsizetype i = 0;
    while (i < n && s[i] == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < n && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-'))) {
        negative = s[i] == QLatin1Char('-');
        ++i;
    }
    int base = 10;
    if (i < n && s[i] == QLatin1Char('$')) {
        base = 16;
        ++i;
    } else if (i + 1 < n && s[i] == QLatin1Char('0') &&
               (s[i + 1] == QLatin1Char('x') || s[i + 1] == QLatin1Char('X'))) {
        base = 16;
        i += 2;
    }
    const std::int64_t limit = negative ? 2147483648LL : 2147483647LL;
    std::int64_t value = 0;
    qsizetype digits = 0;
    for (; i < n; ++i, ++digits) {
        const char16_t c = s[i].unicode();
        int d;
        if (c >= u'0' && c <= u'9')
            d = c - u'0';
        else if (base == 16 && c >= u'a' && c <= u'f')
            d = c - u'a' + 10;
        else if (base == 16 && c >= u'A' && c <= u'F')
            d = c - u'A' + 10;
        else
            break;
        value = value * base + d;
        if (value > limit)
            return std::nullopt;
    }
    if (digits == 0 || i != n)
        return std::nullopt;
    return static_cast<std::int32_t>(negative ? -value : value);
}

std::int32_t StrToIntChecked(const QString& s) {
    if (s.isEmpty())
        return kEmptyNumber;
    return ReadInteger(s).value_or(kUnreadableNumber);
}

QString FormatReal(double x) {
    if (std::isnan(x))
        return QStringLiteral("NAN");
    if (std::isinf(x))
        return x < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    const bool negative = std::signbit(x);
    const QString sep = QLocale().decimalPoint();
    // Below 0.001 nothing survives the rounding to two decimals.
    if (std::fabs(x) < 0.001)
        return QStringLiteral("0") + sep + QStringLiteral("00");
    // The exact decimal expansion of |x|: from 0.001 up a double has at most
    // 62 binary, so 62 decimal, fractional digits, and to_chars writes them
    // exactly. Unlike printf it always writes '.', whatever the C library's
    // LC_NUMERIC says (the program's QApplication sets it from the user's
    // locale); the regional separator goes in below.
    char buf[400];
    const auto written =
        std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::fixed, 64);
    std::string intPart, frac;
    {
        const std::string all(buf, written.ptr);
        const auto dot = all.find('.');
        intPart = all.substr(0, dot);
        frac = all.substr(dot + 1);
    }
    // Significant digits and their decimal exponent: |x| = 0.D * 10^e.
    std::string digits;
    int e;
    const auto firstInt = intPart.find_first_not_of('0');
    if (firstInt != std::string::npos) {
        digits = intPart.substr(firstInt) + frac;
        e = static_cast<int>(intPart.size() - firstInt);
    } else {
        const auto firstFrac = frac.find_first_not_of('0');
        if (firstFrac == std::string::npos) {
            digits = "0";
            e = 0;
        } else {
            digits = frac.substr(firstFrac);
            e = -static_cast<int>(firstFrac);
        }
    }
    // Keep the coarser of 7 significant digits and 2 decimals; round once,
    // halves away from zero.
    const int keep = std::min(7, e + 2);
    std::string kept;
    if (keep < 0 || digits == "0") {
        kept.clear();
    } else {
        kept = digits.substr(0, static_cast<std::size_t>(keep));
        kept.resize(static_cast<std::size_t>(keep), '0');
        const bool up = static_cast<std::size_t>(keep) < digits.size() &&
                        digits[static_cast<std::size_t>(keep)] >= '5';
        if (up) {
            int i = keep - 1;
            while (i >= 0 && kept[static_cast<std::size_t>(i)] == '9')
                kept[static_cast<std::size_t>(i--)] = '0';
            if (i >= 0) {
                ++kept[static_cast<std::size_t>(i)];
            } else {
                kept.insert(kept.begin(), '1');
                ++e;
            }
        }
    }
    const bool zero = kept.find_first_not_of('0') == std::string::npos;
    QString out;
    if (negative && !zero)
        out += QLatin1Char('-');
    if (zero)
        return out + QStringLiteral("0") + sep + QStringLiteral("00");
    if (e > 7) {
        // More than seven integer digits: scientific notation.
        std::string mant = kept.substr(0, 7);
        while (mant.size() > 1 && mant.back() == '0')
            mant.pop_back();
        out += QLatin1Char(mant[0]);
        if (mant.size() > 1)
            out += sep + QString::fromStdString(mant.substr(1));
        out += QStringLiteral("E") + QString::number(e - 1);
        return out;
    }
    // Place the kept digits (value = 0.kept * 10^e) with two decimals.
    std::string whole, decimals;
    for (int pos = 0; pos < std::max(e, 0) + 2; ++pos) {
        // pos-th digit after the start of the integer part (or of the decimals)
        const int idx = (e > 0) ? pos : pos + e; // index into kept
        const char d = (idx >= 0 && idx < static_cast<int>(kept.size()))
                           ? kept[static_cast<std::size_t>(idx)]
                           : '0';
        if (pos < std::max(e, 0))
            whole += d;
        else
            decimals += d;
    }
    if (whole.empty())
        whole = "0";
    out += QString::fromStdString(whole) + sep + QString::fromStdString(decimals);
    return ShortText(out);
}

QString ErrorMessage(std::int32_t code, const QString& fileName) {
    const QString cr = QStringLiteral("\r");
    QString msg;
    if (code < 0)
        return msg;
    switch (code) {
    case 0:
        msg = LangText(
            "Zav" + cr + "Fatale fout." + cr + cr + "Bestand " + fileName +
                " niet gevonden. Berekeningen kunnen niet worden uitgevoerd. Het programma gaat "
                "niet verder. Probeer het gevraagde bestand te vinden en plaats hem in de map.",
            "Zav" + cr + "Fatal error." + cr + cr + "File " + fileName +
                " not found. Computations can not be performed. The program does not "
                "continue. Try to find the requested file, and put it in the map.");
        break;
    case 1:
        msg = LangText("Bestand " + fileName +
                           "niet gevonden. De lijst met soorten evenementen in niet beschikbaar.",
                       "File " + fileName +
                           " not found. Now the list containing types of events is not available.");
        break;
    case 100:
        msg = LangText("Fout bij lezen van bestand " + fileName + ".",
                       "Error at reading file " + fileName + ".");
        break;
    case 101:
        msg = LangText("Fout bij schrijven van bestand " + fileName +
                           ". De schijf is vol of u hebt geen schrijfrechten in de opgegeven map.",
                       "Error at writing file " + fileName +
                           ". The disk is full or you have no right to write in the entitled map");
        break;
    default:
        msg = LangText("Fout " + QString::number(code) + ". Raadpleeg de auteurs.",
                       "Error " + QString::number(code) + ". Contact the authors.");
        break;
    }
    return ShortText(msg);
}

void ReportError(std::int32_t code, const QString& fileName) {
    if (!LogStarted) {
        writeLog(nullptr, true);
        LogStarted = true;
    }
    if (code == 0) {
        ShowMsgDlg(ErrorMessage(code, fileName), TMsgDlgType::mtError, MsgBtn(mbOK), 0);
        if (g_fatalExitHook != nullptr)
            g_fatalExitHook();
        std::_Exit(1);
    }
    if (code > 0) {
        const QString msg = ErrorMessage(code, fileName);
        ShowMsgDlg(msg, TMsgDlgType::mtWarning, MsgBtn(mbOK), 0);
        writeLog(&msg, false);
    }
    IOErr = 0;
}

void ProcessPendingMessages() {
    if (QCoreApplication::instance() != nullptr)
        QCoreApplication::processEvents();
}

namespace {

// The temporary report file kept open by the TempLineRun objects alive.
struct OpenTempLines {
    int runs = 0;   // TempLineRun objects alive
    int fd = -1;    // the file, while it is kept open
    QString path;   // its name
    off_t size = 0; // its size after the lines written so far
} g_tempLines;

void closeTempLines() {
    if (g_tempLines.fd >= 0)
        ::close(g_tempLines.fd);
    g_tempLines.fd = -1;
}

} // namespace

TempLineRun::TempLineRun() {
    ++g_tempLines.runs;
}

TempLineRun::~TempLineRun() {
    if (--g_tempLines.runs == 0)
        closeTempLines();
}

void WriteTempLine(const QString& line) {
    // Append only: the file must exist already (the program creates it). A
    // link in its place is refused rather than followed, and so is anything
    // that is no regular file.
    int fd = -1;
    off_t size = 0;
    if (g_tempLines.fd >= 0 && g_tempLines.path == TempFile) {
        fd = g_tempLines.fd;
        size = g_tempLines.size;
    } else {
        closeTempLines();
        fd = zav::OpenRegularFile(TempFile, O_WRONLY | O_APPEND | O_NOFOLLOW, 0, &size);
    }
    if (fd < 0) {
        IOErr = errno;
    } else {
        const QByteArray bytes = zav::toAnsi(ShortText(line)) + "\r\n";
        IOErr = writeAll(fd, bytes);
        // A line that could not be written whole is lost whole: no part of
        // it runs into the next line.
        if (IOErr != 0)
            (void)::ftruncate(fd, size);
        if (IOErr == 0 && g_tempLines.runs > 0) {
            g_tempLines.fd = fd;
            g_tempLines.path = TempFile;
            g_tempLines.size = size + bytes.size();
        } else {
            if (fd == g_tempLines.fd)
                g_tempLines.fd = -1;
            ::close(fd);
        }
    }
    // The report lets window messages run: the next line opens the file
    // again.
    if (IOErr != 0)
        ReportError(IOErr, TempFile);
}

bool IsSectionMarker(const QString& line) {
    return line.startsWith(QStringLiteral("&##"));
}
