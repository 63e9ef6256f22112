// The export Zav__Comp as the program calls it: settings, check mode, the
// weights file, the order of the report lines, the results block and calls
// that start while another one runs.
#include "Zav3.h"
#include "comp_fixture.h"

#include "Zav1.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMetaObject>

#include <cmath>
#include <cstring>
#include <dirent.h>
#include <functional>
#include <limits>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

using comptest::CompTest;
using comptest::DefaultEvent;
using comptest::SampleWeights;
using comptest::SetFirstArgument;

// The results that the sample weights give the default event.
const double kDefaultResults[3][6] = {
    {0.12, 0.13, 0.11, 0.12, 0.11, 0.12},
    {0.13, 0.14, 0.13, 0.14, 0.13, 0.14},
    {0.11, 0.12, 0.11, 0.12, 0.11, 0.12},
};

// Every line of a full computation of the default event in check mode, in
// English, after the heading.
const QStringList kDefaultCheckLines = {
    "pFact (Ticket): 1.00",
    "Problems expected due to limited entrance facilities.",
    "pFact (Entrance): 1.15",
    "pFact (*Animosity - 1): 1.00",
    "pFact (*Animosity - 2): 1.00",
    "pFact (*Subgr): 1.00",
    "pFact (*Terr): 1.00",
    "pFact (*ProAct): 1.00",
    "pFact (*Comb): 1.00",
    "pFact (Drugs): 1.00",
    "pFact (VisiblePolice): 1.00",
    "pFact (Ticket etc): 1.15",
    "Extra problems expected due to characteristics of the audience (average age, dispersion age "
    "and gender).",
    "pFact (AgeAndGender): 1.32",
    "pFact (DayAndTime): 1.03",
    "pFact (DayAndTime): 1.03",
    "pFact (RiscInc): 1.00",
    "pFact (StrategyPolice): 1.00",
    "The impact of the expected audience is 0.01.",
    "pFact (ExpectedAudienceU): 0.01",
    "The impact of the corrected expected audience is 0.01.",
    "pFact (ExtectedAudienceC): 0.01",
    "The correction for the expected audience does not effect the probabilities that have been "
    "computed.",
    "pFact (Tot.): 0.02",
    "sFact (Max.): 23.35",
    "pFact (ExtremeExpect.): 0.50",
    "ExpAtt - 1: 1.00",
    "ReputP: 0.33",
    "pReputP: 0.50",
    "ReputO: 0.50",
    "pReput: 0.44",
    "pCommot: 0.50",
    "ExpAtt: 0.24",
    "pOrg: 0.45",
    "pTrans: 0.31",
    "pAuth: 0.25",
    "pOrgT: 0.35",
    "&##1",
    "pSubjCat: 0.50",
    "pSubjFat: 0.50",
    "R3(1): 0.35",
    "R2(1): 0.24",
    "R1(1): 0.01",
    "R1(2): 0.01",
    "R2(2): 0.27",
    "R1(1): 0.01",
    "R1(2): 0.01",
    "R2(3): 0.26",
    "R1(1): 0.01",
    "R1(2): 0.01",
    "R3(2): 0.38",
    "R2(1): 0.12",
    "R1(1): 0.01",
    "R1(2): 0.01",
    "R2(2): 0.15",
    "R1(1): 0.01",
    "R1(2): 0.01",
    "R2(3): 0.13",
    "R1(1): 0.01",
    "R1(2): 0.01",
    "R3(3): 0.38",
    "R2(1): 0.13",
    "R1(1): 0.01",
    "R1(2): 0.01",
    "R2(2): 0.10",
    "R1(1): 0.01",
    "R1(2): 0.01",
    "R2(3): 0.10",
    "R1(1): 0.01",
    "R1(2): 0.01",
};

// The fixture calls Zav__Comp as the program does, starting from a marked results block so that
// every double the computation leaves untouched shows.
class Call : public CompTest {
protected:
    // A results block whose every double is marked, so any change shows.
    static TPredictionResults Marked() {
        // Twenty-four doubles, each set to 1000 plus its index, none of which the computation
        // could produce by chance.
        TPredictionResults r;
        for (int d = 0; d < 24; ++d)
            r.Values[static_cast<std::size_t>(d)] = 1000 + d;
        return r;
    }
    TPredictionResults Compute(const TEventParameters& e, bool motivation) {
        // Starts from Marked, so a refused computation shows as results equal to Marked().
        TPredictionResults r = Marked();
        const TProblemsWord w = comptest::Word("problems");
        Zav__Comp(&e, &r, &w, motivation);
        return r;
    }
    static void ExpectDefaultResults(const TPredictionResults& r) {
        for (int k = 1; k <= 3; ++k)
            for (int d = 0; d < 6; ++d)
                EXPECT_DOUBLE_EQ(r.at(k, d), kDefaultResults[k - 1][d]) << k << " " << d;
    }
    // The warning text a refused or unreadable weights file gives, as against ErrorMessage(0, ...)
    // for a missing one.
    static QString ReadError() { return ErrorMessage(100, WghFile); }
};

TEST_F(Call, FullComputationInCheckMode) {
    // A first argument of "test" turns on check mode, which adds the heading and the pFact, R and
    // other check lines.
    SetFirstArgument("test");
    const TPredictionResults r = Compute(DefaultEvent(), true);
    ExpectDefaultResults(r);
    QStringList expected{"&##1", "Motivation behind the predictions.", "",
                         "Check computations is presented.", ""};
    expected << kDefaultCheckLines;
    EXPECT_EQ(ReportLines(), expected);
}

TEST_F(Call, FullComputationInDutchWithDecimalComma) {
    SetLanguage(true);
    // The decimal comma in the Dutch lines comes from this default locale.
    QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands));
    const TPredictionResults r = Compute(DefaultEvent(), true);
    ExpectDefaultResults(r);
    EXPECT_EQ(ReportLines(),
              (QStringList{
                  "&##1",
                  "Motivatie achter de voorspellingen.",
                  "",
                  "Problemen verwacht als gevolg van beperkte toegangsfaciliteiten.",
                  "Extra problemen verwacht als gevolg van kenmerken van het publiek (gemiddelde "
                  "leeftijd, spreiding leeftijd en geslacht).",
                  "De impact van de hoeveelheid verwacht publiek is 0,01.",
                  "De impact van de gecorrigeerde hoeveelheid verwacht publiek is 0,01.",
                  "De aanpassing van het verwachte publiek heeft geen invloed op de berekende "
                  "kansen.",
                  "&##1",
              }));
}

TEST_F(Call, DutchCheckHeading) {
    SetLanguage(true);
    // Check mode is matched in upper case as well.
    SetFirstArgument("TEST");
    Compute(DefaultEvent(), true);
    const QStringList lines = ReportLines();
    ASSERT_GE(lines.size(), 5);
    EXPECT_EQ(lines.mid(0, 5), (QStringList{"&##1", "Motivatie achter de voorspellingen.", "",
                                            "Controle berekeningen wordt gepresenteerd.", ""}));
}

TEST_F(Call, QuickComputationWritesOnlyTheMarker) {
    const TPredictionResults r = Compute(DefaultEvent(), false);
    ExpectDefaultResults(r);
    // Without motivation and outside check mode only the marker line is written.
    EXPECT_EQ(ReportLines(), QStringList{"&##1"});
}

TEST_F(Call, QuickComputationInCheckModeWritesTheCheckLines) {
    SetFirstArgument("Test");
    Compute(DefaultEvent(), false);
    QStringList expected;
    // The quick run in check mode keeps the lines with ": " and the marker, dropping the prose,
    // and the test requires one marker only.
    for (const QString& line : kDefaultCheckLines)
        if (line.contains(": ") || line == "&##1")
            expected << line;
    EXPECT_EQ(ReportLines(), expected);
    EXPECT_EQ(expected.count("&##1"), 1);
}

TEST_F(Call, CheckModeArgument) {
    // Only the whole word "test", in any case, turns check mode on; a longer word, a leading
    // space, an empty argument or none leave it off.
    const std::pair<std::optional<QString>, bool> cases[] = {
        {"test", true}, {"TEST", true},   {"Test", true},        {"tests", false},
        {"", false},    {" test", false}, {std::nullopt, false},
    };
    for (const auto& [arg, on] : cases) {
        SetFirstArgument(arg);
        EXPECT_EQ(CheckModeRequested(), on) << arg.value_or("<none>").toStdString();
    }
    // This test program is started without arguments.
    SetFirstArgumentSource(nullptr);
    EXPECT_FALSE(CheckModeRequested());
}

TEST_F(Call, HandsBackDoublesSixAndSevenAsPassed) {
    // Doubles 6 and 7 of each of the three rows keep the marked values the caller passed.
    const TPredictionResults r = Compute(DefaultEvent(), false);
    const TPredictionResults marked = Marked();
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(r.at(k, 6), marked.at(k, 6));
        EXPECT_EQ(r.at(k, 7), marked.at(k, 7));
    }
}

TEST_F(Call, ScalesJustBelowZeroGiveZeroResults) {
    // An opened file can hold a scale below 0; the results that round to
    // zero come back as +0.0, and the pairs as (0, 0.01).
    for (const auto& [categorisation, fate] : {std::pair{-1, 0}, std::pair{0, -1}}) {
        TEventParameters e = DefaultEvent();
        e.Categorisation = categorisation;
        e.Fate = fate;
        const TPredictionResults r = Compute(e, false);
        for (int k = 1; k <= 3; ++k)
            for (int d = 0; d < 6; d += 2) {
                SCOPED_TRACE(testing::Message()
                             << categorisation << "/" << fate << ": " << k << " " << d);
                // EXPECT_EQ cannot tell -0.0 from +0.0, so the signbit check below is needed to
                // require +0.0.
                EXPECT_EQ(r.at(k, d), 0.0);
                EXPECT_FALSE(std::signbit(r.at(k, d)));
                EXPECT_EQ(r.at(k, d + 1), 0.01);
            }
    }
}

// The computation must change only its own copy of the event record, not the caller's.
TEST_F(Call, LeavesTheCallersRecordsAlone) {
    TEventParameters e = DefaultEvent();
    e.OptimalNumber = 0; // the computation counts it as 1 on its own copy
    // A copy to compare against; the computation may change only its own copy of the record, never
    // the caller's.
    const TEventParameters before = e;
    Compute(e, true);
    EXPECT_EQ(e, before);
}

TEST_F(Call, Deterministic) {
    TEventParameters other = DefaultEvent();
    other.Animosity = 3;
    other.Subgroups = 2;
    other.ExpectsProblemsP = 2;
    other.ExpectsProblemsO = 0;
    other.ExpectedNumber = 30000;

    const TPredictionResults first = Compute(DefaultEvent(), true);
    const QStringList firstLines = ReportLines();
    ClearReport();
    const TPredictionResults second = Compute(DefaultEvent(), true);
    // memcmp compares the bytes, so even a differing zero sign or NaN pattern between two runs
    // would fail.
    EXPECT_EQ(std::memcmp(&first, &second, sizeof first), 0);
    EXPECT_EQ(ReportLines(), firstLines);

    // A different event must change the results, and the next default computation must still match
    // the first: nothing carries over between calls.
    const TPredictionResults different = Compute(other, true);
    EXPECT_NE(std::memcmp(&first, &different, sizeof first), 0);
    ClearReport();
    const TPredictionResults again = Compute(DefaultEvent(), true);
    EXPECT_EQ(std::memcmp(&first, &again, sizeof first), 0);
    EXPECT_EQ(ReportLines(), firstLines);
}

TEST_F(Call, LanguageComesFromTheStoreAtEachCall) {
    SetLanguage(false);
    // The language in this process's Settings is overwritten by the store at each call, so setting
    // it here has no effect.
    Settings.DutchLanguage = true; // this process's memory is not what counts
    Compute(DefaultEvent(), true);
    EXPECT_EQ(ReportLines().value(1), "Motivation behind the predictions.");
    ClearReport();
    SetLanguage(true);
    Settings.DutchLanguage = false;
    Compute(DefaultEvent(), true);
    EXPECT_EQ(ReportLines().value(1), "Motivatie achter de voorspellingen.");

    // The store's file edited in place, as by a text editor that writes
    // into the file itself.
    ClearReport();
    const QString store = QString::fromStdString(Registry_FileName("Zav"));
    QByteArray text = zavtest::readAll(store);
    ASSERT_TRUE(text.contains("Lang=true"));
    // "Lang=false" is one byte longer than "Lang=true", so writing the edited text from the start,
    // without truncating, covers all the old bytes.
    text.replace("Lang=true", "Lang=false");
    QFile file(store);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_EQ(file.write(text), text.size());
    file.close();
    Compute(DefaultEvent(), true);
    EXPECT_EQ(ReportLines().value(1), "Motivation behind the predictions.");
}

// ---- The weights file ----

TEST(WeightRecord, FieldsAtTheirPlacesInTheFile) {
    // Thirty doubles of 8 bytes give the 240 bytes of a weights file, double i at offset 8 × i
    // holding the value i.
    zav::WeightBytes bytes{};
    for (int i = 0; i < 30; ++i)
        zav::bytes::putDouble(bytes.data() + 8 * i, i);
    const TWeightRecord w = zav::decodeWeights(bytes);
    for (int k = 1; k <= 3; ++k) {
        // The layout the values show: wTotal at 0–2, wFact at 3–5, wExpAtt at 6–17 row by row,
        // then wOrgT, wSubjCat, wSpare and wSubjFat three each.
        EXPECT_EQ(w.wTotal[k], k - 1);
        EXPECT_EQ(w.wFact[k], 3 + k - 1);
        for (int j = 1; j <= 4; ++j)
            EXPECT_EQ(w.wExpAtt[k][j], 6 + 4 * (k - 1) + j - 1);
        EXPECT_EQ(w.wOrgT[k], 18 + k - 1);
        EXPECT_EQ(w.wSubjCat[k], 21 + k - 1);
        EXPECT_EQ(w.wSpare[k], 24 + k - 1);
        EXPECT_EQ(w.wSubjFat[k], 27 + k - 1);
    }
    // Encoding the decoded record must give the same bytes back.
    EXPECT_EQ(zav::encodeWeights(w), bytes);
    // Little-endian: double 1 (1.0) is 00 .. 00 F0 3F.
    EXPECT_EQ(bytes[8 + 6], 0xF0);
    EXPECT_EQ(bytes[8 + 7], 0x3F);
}

TEST_F(Call, WeightsFileContents) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Each case starts from the sample weights and changes only what its lambda sets.
    auto with = [](auto change) {
        TWeightRecord w = SampleWeights();
        change(w);
        return WeightsBytes(w);
    };
    struct Case {
        const char* what;
        QByteArray bytes;
        bool used;
    };
    // Files of 240 bytes or more are used and what follows is ignored; shorter files, all zeros, a
    // zero sum, any NaN or infinity, even in a spare place, and sums that overflow are refused.
    const Case cases[] = {
        {"240 bytes", WeightsBytes(SampleWeights()), true},
        {"241 bytes", WeightsBytes(SampleWeights()) + "x", true},
        {"a long tail", WeightsBytes(SampleWeights()) + QByteArray(5000, '\xff'), true},
        {"239 bytes", WeightsBytes(SampleWeights()).left(239), false},
        {"empty", QByteArray(), false},
        {"all zero", QByteArray(240, '\0'), false},
        {"zero mix sum", with([](TWeightRecord& w) {
             w.wFact[2] = 1;
             w.wExpAtt[2][3] = -3;
             w.wOrgT[2] = 2;
         }),
         false},
        {"zero subjective sum", with([](TWeightRecord& w) { w.wSubjFat[3] = -1; }), false},
        {"NaN", with([&](TWeightRecord& w) { w.wTotal[1] = nan; }), false},
        {"NaN in an unused place", with([&](TWeightRecord& w) { w.wSpare[2] = nan; }), false},
        {"infinite", with([&](TWeightRecord& w) { w.wOrgT[3] = -inf; }), false},
        {"sum overflows", with([](TWeightRecord& w) {
             w.wFact[1] = 1.7e308;
             w.wExpAtt[1][1] = 1.7e308;
         }),
         false},
    };
    // The same fixture and weights file serve every case, so the report is cleared first and each
    // case writes its own file.
    for (const auto& c : cases) {
        ClearReport();
        WriteWeightsFile(c.bytes);
        const TPredictionResults r = Compute(DefaultEvent(), true);
        const auto messages = zavtest::takeMessages();
        if (c.used) {
            ExpectDefaultResults(r);
            EXPECT_TRUE(messages.empty()) << c.what;
            EXPECT_FALSE(ReportLines().isEmpty()) << c.what;
        } else {
            // A refused file leaves the results as marked, writes no report line and shows one
            // warning.
            EXPECT_EQ(r, Marked()) << c.what << ": the caller's results stay as they were";
            EXPECT_TRUE(ReportLines().isEmpty()) << c.what << ": no heading line";
            ASSERT_EQ(messages.size(), 1u) << c.what;
            EXPECT_EQ(messages[0].text, ReadError()) << c.what;
            EXPECT_EQ(messages[0].type, TMsgDlgType::mtWarning);
        }
    }
}

TEST_F(Call, RefusedFileKeepsTheLastGoodWeights) {
    WriteWeights(SampleWeights());
    Compute(DefaultEvent(), false);
    // Weights holds the last accepted record; a refused file does not replace it.
    EXPECT_EQ(Weights, SampleWeights());
    WriteWeightsFile(QByteArray(240, '\0'));
    Compute(DefaultEvent(), false);
    EXPECT_EQ(zavtest::takeMessages().size(), 1u);
    EXPECT_EQ(Weights, SampleWeights());
}

TEST_F(Call, ResultsThatOverflowNeverReachTheCaller) {
    // Finite weights with finite sums, but large enough that the mix
    // overflows: infinity times a zero subjective scale is NaN.
    TWeightRecord w = SampleWeights();
    // 1e308 is finite and the sums stay finite, but the computation overflows to a result the
    // caller must not get.
    w.wTotal[1] = 1e308;
    WriteWeights(w);
    TEventParameters e = DefaultEvent();
    e.PercentTroubleMakers = -2000000;
    e.ExpectedNumber = 1000;
    e.Categorisation = 0;
    e.Fate = 0;
    const TPredictionResults r = Compute(e, false);
    EXPECT_EQ(r, Marked());
    const auto messages = zavtest::takeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, ReadError());
}

TEST_F(Call, MissingWeightsFileIsFatal) {
    QFile::remove(WghFile);
    TPredictionResults r = Marked();
    const TEventParameters e = DefaultEvent();
    const TProblemsWord w = comptest::Word("problems");
    // The missing-file error goes through the fatal-exit hook, which in tests throws FatalExit
    // instead of ending the process.
    EXPECT_THROW(Zav__Comp(&e, &r, &w, true), zavtest::FatalExit);
    EXPECT_EQ(r, Marked());
    EXPECT_TRUE(ReportLines().isEmpty());
    const auto messages = zavtest::takeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].type, TMsgDlgType::mtError);
    // The missing file gives error 0 as an error dialog, not the warning of a refused file.
    EXPECT_EQ(messages[0].text, ErrorMessage(0, WghFile));
}

TEST_F(Call, DirectoryInPlaceOfTheWeightsFileIsFatal) {
    QFile::remove(WghFile);
    // A directory by the weights file's name counts as a missing file and is fatal too.
    ASSERT_TRUE(QDir().mkdir(WghFile));
    TPredictionResults r = Marked();
    const TEventParameters e = DefaultEvent();
    const TProblemsWord w = comptest::Word("problems");
    EXPECT_THROW(Zav__Comp(&e, &r, &w, false), zavtest::FatalExit);
    EXPECT_EQ(zavtest::takeMessages().size(), 1u);
}

// Puts a socket where the weights file should be: it exists, but opening it
// for reading fails (also for root, to whom permissions mean nothing).
void PlaceUnopenableFile() {
    QFile::remove(WghFile);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(WghFile);
    // Strictly less, so the zeroed address keeps a terminating NUL after the copied path.
    ASSERT_LT(static_cast<std::size_t>(path.size()), sizeof addr.sun_path);
    std::memcpy(addr.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
    // Binding creates the socket's name on disk, which stays after the descriptor is closed.
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ::close(fd);
}

TEST_F(Call, UnopenableFileBeforeAnyGoodRead) {
    PlaceUnopenableFile();
    const TPredictionResults r = Compute(DefaultEvent(), true);
    EXPECT_EQ(r, Marked());
    EXPECT_TRUE(ReportLines().isEmpty());
    const auto messages = zavtest::takeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, ReadError());
    // The failed open must not leave an I/O error code behind in IOErr.
    EXPECT_EQ(IOErr, 0);
}

TEST_F(Call, UnopenableFileGoesOnWithTheLastGoodWeights) {
    // A first call reads the good weights file, so the later unopenable file finds good weights to
    // go on with.
    Compute(DefaultEvent(), false);
    PlaceUnopenableFile();
    ClearReport();
    const TPredictionResults r = Compute(DefaultEvent(), true);
    ExpectDefaultResults(r);
    EXPECT_EQ(ReportLines().value(1), "Motivation behind the predictions.");
    const auto messages = zavtest::takeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, ReadError());
}

// Something else in place of the weights file: nothing waits or reads
// without end. What is no file, or a link to nothing, is a missing weights
// file (fatal); a FIFO or a device cannot be opened; a link to a regular
// file is read as that file, too short for weights.
TEST_F(Call, SomethingElseInPlaceOfTheWeightsFile) {
    for (const zavtest::Fault fault : zavtest::kFaults) {
        const QString place =
            zavtest::makeScratchDir(QString::fromLatin1(zavtest::faultName(fault)));
        WghFile = place + "/Zav.wgh";
        const zavtest::FaultState state = zavtest::plantFault(fault, WghFile, place);
        // Directory and dangling link count as a missing file; the other faults give the refusal
        // warning.
        const bool fatal =
            fault == zavtest::Fault::Directory || fault == zavtest::Fault::DanglingLink;
        ClearReport();
        {
            // A FIFO open or an endless device read would block here; the guard turns that into a
            // failure message instead of a hang.
            zavtest::HangGuard guard(zavtest::faultName(fault));
            if (fatal) {
                EXPECT_THROW(Compute(DefaultEvent(), true), zavtest::FatalExit);
            } else {
                Compute(DefaultEvent(), true);
            }
        }
        const auto messages = zavtest::takeMessages();
        ASSERT_EQ(messages.size(), 1u) << zavtest::faultName(fault);
        EXPECT_EQ(messages[0].text, fatal ? ErrorMessage(0, WghFile) : ReadError());
        // The faulty entry and anything it points at must be exactly as planted.
        EXPECT_TRUE(zavtest::faultUntouched(fault, state));
    }
}

TEST_F(Call, AWeightsFileThatFailsToReadIsRefused) {
    // The first call reads a good file, so good weights exist before the failing read.
    const TPredictionResults before = Compute(DefaultEvent(), false);
    ClearReport();
    TPredictionResults r = Marked();
    {
        // Only 100 bytes come before EIO, fewer than the 240 a weights file needs.
        zavtest::FailingReads device(100);
        const TEventParameters e = DefaultEvent();
        const TProblemsWord w = comptest::Word("problems");
        Zav__Comp(&e, &r, &w, true);
    }
    // Unlike an unopenable file, a file that fails in the middle of reading leaves the results as
    // marked despite earlier good weights.
    EXPECT_EQ(r, Marked());
    const auto messages = zavtest::takeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, ReadError());
    EXPECT_NE(before, Marked());
}

// The open descriptors of this process on the file whose identity `file`
// holds, found through /proc/self/fd (also when the file has lost its name).
int DescriptorsOn(const struct stat& file) {
    DIR* fds = ::opendir("/proc/self/fd");
    if (fds == nullptr) {
        ADD_FAILURE() << "cannot list /proc/self/fd";
        return -1;
    }
    int n = 0;
    // Each entry is a link to what the descriptor has open; stat follows it and compares device
    // and inode, so a renamed or deleted file still matches.
    while (const dirent* entry = ::readdir(fds)) {
        struct stat st {};
        const std::string path = std::string("/proc/self/fd/") + entry->d_name;
        // The "." and ".." entries are skipped; the descriptor opendir holds is on the directory,
        // so it never matches a file.
        if (entry->d_name[0] != '.' && ::stat(path.c_str(), &st) == 0 && st.st_dev == file.st_dev &&
            st.st_ino == file.st_ino)
            ++n;
    }
    ::closedir(fds);
    return n;
}

struct stat StatusOf(const QString& path) {
    struct stat st {};
    // stat follows links, so for the linked weights file this is the target's identity.
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
    return st;
}

// Another writer changes the weights file between two calls: each call
// sees the file that the path names then, with its present bytes, and
// leaves no descriptor open on it (on a network file system a kept
// descriptor may serve pages that another machine has since rewritten).
TEST_F(Call, AChangeOfTheWeightsFileIsSeenAtTheNextCall) {
    const auto weights = [](double total) {
        TWeightRecord w = SampleWeights();
        w.wTotal[1] = total;
        return w;
    };
    const QString other = dir_ + "/other.wgh";
    const QString linked = dir_ + "/linked.wgh";
    struct Change {
        const char* what;
        TWeightRecord now; // the weights the path gives after the change
        std::function<void(const TWeightRecord&)> make;
    };
    // The changes run in order and build on each other: the last one rewrites the target of the
    // link the one before placed.
    const Change changes[] = {
        {"written first", weights(1.6), [this](const TWeightRecord& w) { WriteWeights(w); }},
        {"rewritten in place", weights(1.5), [this](const TWeightRecord& w) { WriteWeights(w); }},
        {"renamed over", weights(1.7),
         [&](const TWeightRecord& w) {
             zavtest::writeFile(other, WeightsBytes(w));
             // rename replaces the name atomically, so the path names a new inode while the old
             // one may still be open elsewhere.
             ASSERT_EQ(::rename(QFile::encodeName(other), QFile::encodeName(WghFile)), 0);
         }},
        {"a link renamed over", weights(1.8),
         [&](const TWeightRecord& w) {
             zavtest::writeFile(linked, WeightsBytes(w));
             ASSERT_TRUE(QFile::link(linked, other));
             ASSERT_EQ(::rename(QFile::encodeName(other), QFile::encodeName(WghFile)), 0);
         }},
        {"the link's target rewritten", weights(1.9),
         [&](const TWeightRecord& w) { zavtest::writeFile(linked, WeightsBytes(w)); }},
    };
    for (const Change& c : changes) {
        const struct stat before = StatusOf(WghFile);
        c.make(c.now);
        Compute(DefaultEvent(), false);
        EXPECT_EQ(Weights, c.now) << c.what;
        // Neither the file that was there before the change nor the one there now may keep an open
        // descriptor after the call.
        EXPECT_EQ(DescriptorsOn(before), 0) << c.what;
        EXPECT_EQ(DescriptorsOn(StatusOf(WghFile)), 0) << c.what;
    }
    EXPECT_TRUE(zavtest::takeMessages().empty());

    // Deleted: the next call finds no weights file, which is fatal.
    const struct stat before = StatusOf(WghFile);
    ASSERT_TRUE(QFile::remove(WghFile));
    TPredictionResults r = Marked();
    const TEventParameters e = DefaultEvent();
    const TProblemsWord w = comptest::Word("problems");
    EXPECT_THROW(Zav__Comp(&e, &r, &w, false), zavtest::FatalExit);
    EXPECT_EQ(r, Marked());
    const auto messages = zavtest::takeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, ErrorMessage(0, WghFile));
    // The removed file must not be held open either.
    EXPECT_EQ(DescriptorsOn(before), 0);
}

// A stored working directory with a NUL: the report lines go nowhere, least
// of all into the file named before the NUL.
TEST_F(Call, AStoredPathWithANulWritesNoFileOfTheUser) {
    const QString notes = dir_ + "/notes.txt";
    zavtest::writeFile(notes, "my notes");
    // Writes the settings store directly, with the Path value being notes.txt followed by an
    // escaped NUL.
    zavtest::writeFile(QString::fromStdString(Registry_FileName("Zav")),
                       "[Set]\nPath=" + QFile::encodeName(notes) + "\\0\n");
    Compute(DefaultEvent(), true);
    const auto messages = zavtest::takeMessages();
    ASSERT_FALSE(messages.empty());
    for (const auto& m : messages)
        EXPECT_EQ(m.text, QStringLiteral("Error 2. Contact the authors."));
    // The file named before the NUL must keep its bytes.
    EXPECT_EQ(zavtest::readAll(notes), "my notes");
}

// ---- A computation started while another one runs ----

TEST_F(Call, NestedQuickComputationLeavesTheOuterOneAlone) {
    // Check mode makes the outer call's report long enough to show where the inner call's lines
    // land.
    SetFirstArgument("test");
    const TPredictionResults plain = Compute(DefaultEvent(), true);
    const QStringList plainLines = ReportLines();
    ClearReport();

    // While the outer call lets window messages run, a scale move starts a
    // quick computation on another record.
    TEventParameters inner = DefaultEvent();
    inner.Categorisation = 90;
    inner.Animosity = 3;
    TPredictionResults innerResults = Marked();
    bool innerRan = false;
    // A queued call runs only when the outer computation lets the event loop process messages;
    // innerRan proves it did.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [&] {
            const TProblemsWord w = comptest::Word("problems");
            Zav__Comp(&inner, &innerResults, &w, false);
            innerRan = true;
        },
        Qt::QueuedConnection);
    const TPredictionResults outer = Compute(DefaultEvent(), true);
    ASSERT_TRUE(innerRan);
    // The outer results must be byte for byte those of the plain run, whatever the inner call did
    // meanwhile.
    EXPECT_EQ(std::memcmp(&outer, &plain, sizeof outer), 0);
    EXPECT_NE(innerResults, Marked());
    EXPECT_NE(innerResults, outer);

    // The outer call's lines are all there, whole and in order, after its
    // heading come the inner call's lines.
    const QStringList lines = ReportLines();
    // The marker, the motivation line, an empty line, the check-mode line and another empty line,
    // as in the expected lines above.
    const int heading = 5;
    ASSERT_GT(lines.size(), plainLines.size());
    const int innerCount = static_cast<int>(lines.size() - plainLines.size());
    EXPECT_EQ(lines.mid(0, heading), plainLines.mid(0, heading));
    // After the inner lines, the outer lines continue exactly as in the plain run.
    EXPECT_EQ(lines.mid(heading + innerCount), plainLines.mid(heading));
    // The inner call is a quick one, so it writes no motivation heading of its own.
    EXPECT_FALSE(lines.mid(heading, innerCount).contains("Motivation behind the predictions."));
}

} // namespace
