// The estimation call and its report lines, run on knowledge bases built in
// the test.
#include "Zav1.h"
#include "Zav4.h"
#include "Zav_00.h"
#include "Zav_41.h"
#include "est_test_util.h"
#include "posix_io.h"
#include "test_support.h"

#include <QCoreApplication>
#include <QDir>

#include <cerrno>
#include <functional>
#include <new>
#include <stdexcept>

#include <gtest/gtest.h>

using esttest::newEventParams;
using esttest::pastEvent;
using zav::knowledge::TKnowledgeRecord;
namespace kb = zav::knowledge;

namespace {

class Estimation : public testing::Test {
protected:
    void SetUp() override {
        dir_ = zavtest::makeScratchDir(
            QString::fromUtf8(testing::UnitTest::GetInstance()->current_test_info()->name()));
        KnwFile = dir_ + "/Zav.knw";
        KndFile = dir_ + "/Zav.knd";
        useLanguage(false);
    }

    // Stores the language and the scratch directory as working directory,
    // reads them back and starts an empty temporary report file.
    void useLanguage(bool dutch) {
        zavtest::storeSettings(dutch, dir_);
        ReadSettings();
        clearReport();
    }
    void clearReport() { zavtest::writeFile(TempFile, ""); }
    QStringList report() const { return zavtest::reportLines(TempFile); }

    void writeKnowledgeBase(const std::vector<TKnowledgeRecord>& records) {
        zavtest::writeFile(KnwFile, esttest::knowledgeBytes(records));
    }

    // The lines of the comparable-events report for P.
    QStringList comparableReport(const TEventParameters& P) {
        clearReport();
        TOutcomeTotals totals;
        EXPECT_TRUE(ScanComparableEvents(ReadKnowledgeBase(P), totals));
        return report();
    }
    // The lines of the "&##3" section for P.
    QStringList probabilityReport(const TEventParameters& P) {
        clearReport();
        TOutcomeTotals totals;
        EstimateFromKnowledgeBase(ReadKnowledgeBase(P), totals);
        return report();
    }

    QString dir_;
};

// n past events alike with the new event, the first `flagged` of them with
// the violence-during flag set.
std::vector<TKnowledgeRecord> alikeEvents(int n, int flagged) {
    std::vector<TKnowledgeRecord> records(static_cast<std::size_t>(n), pastEvent());
    for (int i = 0; i < flagged; ++i)
        records[static_cast<std::size_t>(i)].outcome(1) = 1;
    return records;
}

QStringList zeroProbabilities() {
    return {"Probability of violence during event: 0.00.",
            "Probability of pushing during event: 0.00.",
            "Probability of accidents during event: 0.00.",
            "Probability of violence after event: 0.00.",
            "Probability of pushing after event: 0.00.",
            "Probability of accidents after event: 0.00."};
}

} // namespace

TEST_F(Estimation, ComparableCountsInBothLanguages) {
    struct Case {
        int comparable;
        const char* english;
        const char* dutch;
    };
    const Case cases[] = {
        {0,
         "The knowledge base contains no data on events comparable to the one under "
         "investigation.",
         "De kennisbank bevat geen gegevens over evenementen die vergelijkbaar zijn met het "
         "onderhavige."},
        {1,
         "The knowledge base contains data on one event comparable to the one under "
         "investigation.",
         "De kennisbank bevat gegevens overeen evenement dat vergelijkbaar is met de onderhavige."},
        {12,
         "The knowledge base contains data on 12 events comparable to the one under "
         "investigation.",
         "De kennisbank bevat gegevens over12 evenementen die vergelijkbaar zijn met de "
         "onderhavige."},
    };
    for (const Case& c : cases) {
        std::vector<TKnowledgeRecord> records(static_cast<std::size_t>(c.comparable), pastEvent());
        TKnowledgeRecord other = pastEvent();
        other.Numbers[kb::kFate] = 0;
        records.push_back(other);
        writeKnowledgeBase(records);
        for (bool dutch : {false, true}) {
            useLanguage(dutch);
            const QStringList lines = comparableReport(newEventParams());
            ASSERT_GE(lines.size(), 5);
            EXPECT_EQ(lines.mid(0, 4),
                      QStringList({"&##2", "",
                                   dutch ? "Vergelijkbare evenementen" : "Comparable events", ""}));
            EXPECT_EQ(lines[4], dutch ? c.dutch : c.english);
            // Without comparable events the report ends with that line.
            EXPECT_EQ(lines.size(), c.comparable == 0 ? 5 : 12);
        }
    }
}

TEST_F(Estimation, RatiosOfValidFlagsOnly) {
    // Three comparable events; the second has violence during entered as 2,
    // the third as -1; accidents after carries no valid flag anywhere.
    std::vector<TKnowledgeRecord> records(3, pastEvent());
    records[0].outcome(1) = 1;
    records[1].outcome(1) = 2;
    records[2].outcome(1) = -1;
    records[0].outcome(2) = 1;
    records[1].outcome(2) = 1;
    records[0].outcome(5) = 1;
    for (auto& r : records)
        r.outcome(6) = 3;
    TKnowledgeRecord outside = pastEvent(); // flags of a record that is not comparable
    outside.Numbers[kb::kPercentMen] = 70;
    outside.outcome(3) = 1;
    records.push_back(outside);
    writeKnowledgeBase(records);
    EXPECT_EQ(
        comparableReport(newEventParams()).mid(4),
        QStringList({"The knowledge base contains data on one event comparable to the one "
                     "under investigation.",
                     "", "Ratio violence during event: 1.00.", "Ratio pushing during event: 0.67.",
                     "Ratio accidents during event: 0.00.", "Ratio violence after event: 0.00.",
                     "Ratio pushing after event: 0.33.", "Ratio accidents after event: -999.00."}));
}

TEST_F(Estimation, RecordCountsFromFileSizes) {
    const std::string two = esttest::knowledgeBytes(alikeEvents(2, 0));
    struct Case {
        std::size_t size;
        const char* comparable;
        int shownRecords;
    };
    const Case cases[] = {
        {0,
         "The knowledge base contains no data on events comparable to the one under "
         "investigation.",
         1},
        {439,
         "The knowledge base contains no data on events comparable to the one under "
         "investigation.",
         1},
        {440,
         "The knowledge base contains data on one event comparable to the one under "
         "investigation.",
         1},
        {879,
         "The knowledge base contains data on one event comparable to the one under "
         "investigation.",
         1},
        {880,
         "The knowledge base contains data on 2 events comparable to the one under "
         "investigation.",
         2},
    };
    for (const Case& c : cases) {
        zavtest::writeFile(KnwFile, two.substr(0, c.size));
        EXPECT_EQ(comparableReport(newEventParams()).value(4), c.comparable) << c.size;
        EXPECT_EQ(probabilityReport(newEventParams()).value(3),
                  QString("Probabilities based on results in the %1 previous events in the "
                          "knowledge base.")
                      .arg(c.shownRecords))
            << c.size;
    }
}

TEST_F(Estimation, ProbabilitiesFromAllEvents) {
    struct Case {
        const char* name;
        std::vector<TKnowledgeRecord> records;
        const char* violenceDuring;
    };
    std::vector<TKnowledgeRecord> unlike = alikeEvents(4, 4);
    for (auto& r : unlike)
        r.Numbers[kb::kAverageAge] = -999;
    std::vector<TKnowledgeRecord> oneAndFive = alikeEvents(2, 1);
    oneAndFive[1].outcome(1) = 5;
    std::vector<TKnowledgeRecord> oneAndMinusFive = alikeEvents(2, 1);
    oneAndMinusFive[1].outcome(1) = -5;
    std::vector<TKnowledgeRecord> oneFlaggedTwo = alikeEvents(4, 0);
    oneFlaggedTwo[0].outcome(1) = 2;
    std::vector<TKnowledgeRecord> halfAlike = alikeEvents(4, 2); // 2 alike flagged, 2 unlike
    halfAlike[2].Numbers[kb::kPercentMen] = -998;
    halfAlike[3].Numbers[kb::kPercentMen] = -998;
    halfAlike[3].outcome(1) = 1;

    const Case cases[] = {
        {"4 alike, 1 flagged: 0.25 x 0.25", alikeEvents(4, 1), "0.06"},
        {"10 alike, 1 flagged: 0.1 x 0.1", alikeEvents(10, 1), "0.01"},
        {"20 alike, 1 flagged: 0.0025 shown as 0.01", alikeEvents(20, 1), "0.01"},
        {"all flagged", alikeEvents(3, 3), "1.00"},
        {"none flagged", alikeEvents(3, 0), "0.00"},
        {"none alike", unlike, "0.00"},
        {"flags 1 and 5: 1.5 shown as 1", oneAndFive, "1.00"},
        {"flags 1 and -5: -1 shown as 0", oneAndMinusFive, "0.00"},
        {"4 alike, 1 flagged 2: only flags of exactly 1 count", oneFlaggedTwo, "0.00"},
        {"half alike: 0.5 x 0.75 / 0.5", halfAlike, "0.75"},
    };
    for (const Case& c : cases) {
        writeKnowledgeBase(c.records);
        const QStringList lines = probabilityReport(newEventParams());
        ASSERT_EQ(lines.size(), 11) << c.name;
        EXPECT_EQ(lines[5],
                  QString("Probability of violence during event: ") + c.violenceDuring + ".")
            << c.name;
        EXPECT_EQ(lines.mid(6), zeroProbabilities().mid(1)) << c.name;
    }
}

TEST_F(Estimation, EmptyAgeOfTheEventFailsTheLikeness) {
    // -999 against 30: a difference of 1029.
    writeKnowledgeBase(alikeEvents(2, 2));
    TEventParameters P = newEventParams();
    P.AverageAge = -999;
    EXPECT_EQ(probabilityReport(P).value(5), "Probability of violence during event: 0.00.");
    P.AverageAge = 30;
    EXPECT_EQ(probabilityReport(P).value(5), "Probability of violence during event: 1.00.");
}

TEST_F(Estimation, MissingKnowledgeBaseShowsBothErrorsThenTheReducedReport) {
    struct Case {
        bool directory;
        int code;
    };
    for (const Case c : {Case{false, 2}, Case{true, 21}}) {
        if (c.directory)
            QDir().mkpath(KnwFile);
        for (bool dutch : {false, true}) {
            useLanguage(dutch);
            RunEstimation(newEventParams());
            const auto shown = zavtest::takeMessages();
            ASSERT_EQ(shown.size(), 2u);
            // The same English texts in both languages.
            const QString code = QString::number(c.code);
            EXPECT_EQ(shown[0].text,
                      "Error " + code + ". Knowledge base " + KnwFile + " not found.");
            EXPECT_EQ(shown[0].type, TMsgDlgType::mtError);
            EXPECT_EQ(shown[1].text, "Error " + code + ".");
            EXPECT_EQ(shown[1].type, TMsgDlgType::mtError);
            const QStringList expected =
                dutch ? QStringList{"&##2",
                                    "",
                                    "Kennisbank bijgewerkt tot ???.",
                                    "",
                                    "&##3",
                                    "",
                                    "Kansen gebaseerd op uitkomsten gevonden bij de 1 eerdere "
                                    "evenementen in de kennisbank.",
                                    ""}
                      : QStringList{"&##2",
                                    "",
                                    "Last update knowledge base: ???.",
                                    "",
                                    "&##3",
                                    "",
                                    "Probabilities based on results in the 1 previous events in "
                                    "the knowledge base.",
                                    ""};
            const QStringList lines = report();
            EXPECT_EQ(lines.mid(0, 8), expected);
            if (!dutch) {
                EXPECT_EQ(lines.mid(8), zeroProbabilities());
            }
            EXPECT_EQ(lines.size(), 14);
        }
    }
}

TEST_F(Estimation, KnowledgeDateLine) {
    struct Case {
        const char* name;
        std::string file; // contents of Zav.knd; "<none>" for no file
        const char* shown;
    };
    const Case cases[] = {
        {"no date file", "<none>", "???"},
        {"stored date", Crypt_Write("31-03-2024") + "\r\n", "31-03-2024"},
        {"only the first line counts", Crypt_Write("1-1-2020") + "\r\n" + Crypt_Write("x"),
         "1-1-2020"},
        {"line end missing", Crypt_Write("2-2-2022"), "2-2-2022"},
        {"a line break in the stored text", Crypt_Write("31-03\r\n&##1 2024") + "\r\n",
         "31-03??&##1 2024"},
        {"not in the stored form", "&##1\r\n", "???"},
        {"empty file", "", "???"},
    };
    for (const Case& c : cases) {
        QFile::remove(KndFile);
        if (c.file != "<none>")
            zavtest::writeFile(KndFile, c.file);
        clearReport();
        ReportKnowledgeDate();
        EXPECT_EQ(report(), QStringList({"", QString("Last update knowledge base: ") +
                                                 QString::fromUtf8(c.shown) + "."}))
            << c.name;
    }
    // A directory in the place of the date file counts as no file.
    QFile::remove(KndFile);
    QDir().mkpath(KndFile);
    clearReport();
    ReportKnowledgeDate();
    EXPECT_EQ(report().value(1), "Last update knowledge base: ???.");
}

// Something else in place of the knowledge base or the date file: nothing
// waits, nothing reads without end. The knowledge base fails as one that
// cannot be opened (a link to a regular file is read as that file); the
// date shows as unknown.
TEST_F(Estimation, SomethingElseInPlaceOfTheKnowledgeFiles) {
    for (const zavtest::Fault fault : zavtest::kFaults) {
        const QString place =
            zavtest::makeScratchDir(QString::fromLatin1(zavtest::faultName(fault)));
        KnwFile = place + "/Zav.knw";
        KndFile = place + "/Zav.knd";
        const zavtest::FaultState knw = zavtest::plantFault(fault, KnwFile, place);
        // The date file gets the device where the knowledge base has the
        // planted link, whose target would be read as a date.
        const zavtest::Fault dateFault =
            fault == zavtest::Fault::PlantedLink ? zavtest::Fault::DeviceLink : fault;
        const zavtest::FaultState knd = zavtest::plantFault(dateFault, KndFile, place);
        clearReport();
        {
            zavtest::HangGuard guard(zavtest::faultName(fault));
            RunEstimation(newEventParams());
        }
        const auto shown = zavtest::takeMessages();
        if (fault == zavtest::Fault::PlantedLink) {
            EXPECT_TRUE(shown.empty());
        } else {
            const int code = fault == zavtest::Fault::Directory      ? EISDIR
                             : fault == zavtest::Fault::DanglingLink ? ENOENT
                                                                     : EINVAL;
            ASSERT_EQ(shown.size(), 2u) << zavtest::faultName(fault);
            EXPECT_EQ(shown[1].text, "Error " + QString::number(code) + ".");
        }
        EXPECT_TRUE(report().contains("Last update knowledge base: ???."))
            << zavtest::faultName(fault);
        EXPECT_TRUE(zavtest::faultUntouched(fault, knw));
        EXPECT_TRUE(zavtest::faultUntouched(dateFault, knd));
    }
}

// A knowledge base whose reading fails after a number of bytes: the records
// read before the failure count, nothing after it.
TEST_F(Estimation, AReadErrorEndsTheKnowledgeBase) {
    writeKnowledgeBase(alikeEvents(3, 3));
    TOutcomeTotals totals;
    {
        zavtest::FailingReads device(2 * 440 + 100);
        EXPECT_TRUE(ScanComparableEvents(ReadKnowledgeBase(newEventParams()), totals));
    }
    EXPECT_EQ(OutcomeCount(totals, 1), 2);
}

// A read error inside the knowledge base is reported as a failed opening
// is, in the estimation's step; the records read before it count.
TEST_F(Estimation, AReadErrorInsideTheKnowledgeBaseIsReported) {
    writeKnowledgeBase(alikeEvents(3, 3));
    {
        zavtest::FailingReads device(2 * 440 + 100);
        RunEstimation(newEventParams());
    }
    const auto shown = zavtest::takeMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "Error " + QString::number(EIO) + ".");
    EXPECT_EQ(shown[0].type, TMsgDlgType::mtError);
    EXPECT_TRUE(report().contains("The knowledge base contains data on 2 events comparable to "
                                  "the one under investigation."));
    EXPECT_TRUE(report().contains(
        "Probabilities based on results in the 2 previous events in the knowledge base."));

    // Read whole, the same file gives no message.
    clearReport();
    RunEstimation(newEventParams());
    EXPECT_TRUE(zavtest::takeMessages().empty());
}

namespace {

ssize_t outOfMemoryRead(int, void*, std::size_t, off_t) {
    throw std::bad_alloc();
}
ssize_t failingRead(int, void*, std::size_t, off_t) {
    throw std::runtime_error("read");
}

} // namespace

// An exception inside the call never leaves the export: it is reported as
// an error by its number, and the next call runs as usual.
TEST_F(Estimation, NoExceptionLeavesTheExport) {
    writeKnowledgeBase(alikeEvents(3, 1));
    RunEstimation(newEventParams());
    const QStringList whole = report();
    struct Case {
        zav::ReadCall read;
        int code;
    };
    for (const Case c : {Case{&outOfMemoryRead, ENOMEM}, Case{&failingRead, EIO}}) {
        clearReport();
        zav::SetReadCall(c.read);
        const TEventParameters P = newEventParams();
        EXPECT_NO_THROW(Zav__Est(&P)) << c.code;
        zav::SetReadCall(nullptr);
        const auto shown = zavtest::takeMessages();
        ASSERT_EQ(shown.size(), 1u) << c.code;
        EXPECT_EQ(shown[0].text, "Error " + QString::number(c.code) + ". Contact the authors.");
        clearReport();
        Zav__Est(&P);
        EXPECT_EQ(report(), whole) << c.code;
    }
}

// A stored working directory with a NUL: the lines go nowhere, least of all
// into the file named before the NUL.
TEST_F(Estimation, AStoredPathWithANulWritesNoFileOfTheUser) {
    const QString notes = dir_ + "/notes.txt";
    zavtest::writeFile(notes, "my notes");
    writeKnowledgeBase(alikeEvents(2, 1));
    zavtest::writeFile(QString::fromStdString(Registry_FileName("Zav")),
                       "[Set]\nPath=" + QFile::encodeName(notes) + "\\0\n");
    RunEstimation(newEventParams());
    EXPECT_FALSE(zavtest::takeMessages().empty());
    EXPECT_EQ(zavtest::readAll(notes), "my notes");
}

TEST_F(Estimation, NestedCallLeavesTheOuterCallsReportIntact) {
    // An outer and an inner event that give different reports.
    std::vector<TKnowledgeRecord> records = alikeEvents(4, 2);
    records[3].Numbers[kb::kAverageAge] = 300; // alike only with the inner event
    records[3].outcome(2) = 1;
    writeKnowledgeBase(records);
    esttest::writeDateFile(KndFile, "31-03-2024");
    const TEventParameters outer = newEventParams();
    TEventParameters inner = newEventParams();
    inner.AverageAge = 295;

    RunEstimation(outer);
    const QStringList outerAlone = report();
    clearReport();
    RunEstimation(inner);
    const QStringList innerAlone = report();
    clearReport();
    ASSERT_NE(outerAlone, innerAlone);

    // The inner call runs from the pending messages of the outer one.
    bool ran = false;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [&] {
            ran = true;
            RunEstimation(inner);
        },
        Qt::QueuedConnection);
    RunEstimation(outer);
    ASSERT_TRUE(ran);
    EXPECT_EQ(report(), QStringList{"&##2"} + innerAlone + outerAlone.mid(1));
}

TEST_F(Estimation, BothSectionsComeFromOneReadingOfTheKnowledgeBase) {
    // Four alike, comparable events, all with violence during. While the
    // pending messages run after the comparable events are reported, the
    // file is replaced with one of four events without it: the probabilities
    // still come from the file as the call read it.
    writeKnowledgeBase(alikeEvents(4, 4));
    const TEventParameters P = newEventParams();
    RunEstimation(P);
    const QStringList alone = report();
    clearReport();

    // Posts itself again until the comparable events are in the report.
    bool replaced = false;
    std::function<void()> replaceWhenScanned = [&] {
        if (report().contains("Comparable events")) {
            writeKnowledgeBase(alikeEvents(4, 0));
            replaced = true;
        } else {
            QMetaObject::invokeMethod(QCoreApplication::instance(), replaceWhenScanned,
                                      Qt::QueuedConnection);
        }
    };
    QMetaObject::invokeMethod(QCoreApplication::instance(), replaceWhenScanned,
                              Qt::QueuedConnection);
    RunEstimation(P);
    ASSERT_TRUE(replaced);
    EXPECT_EQ(report(), alone);
    EXPECT_EQ(alone.value(alone.indexOf("&##3") + 4),
              "Probability of violence during event: 1.00.");
}
