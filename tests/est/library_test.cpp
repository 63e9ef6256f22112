// The shared library Zav4 as the program uses it: one export, its own copy
// of the support state, and the whole report for a small knowledge base, its
// numbers in the regional form of the locale the test runs in.
#include "Zav4.h"
#include "Zav_00.h"
#include "est_test_util.h"

#include <QDir>

#include <gtest/gtest.h>

#include <vector>

using esttest::newEventParams;
using esttest::pastEvent;
using zav::knowledge::TKnowledgeRecord;
namespace kb = zav::knowledge;

namespace {

// The library took its data-file paths from the directory that was current
// when the test program started, which is still the current one: the files
// go there. Six past events:
//   1-3 comparable and alike (flags: violence + pushing during; pushing
//       during + accidents after; none),
//   4   alike, but 15 years older (violence during and after),
//   5   alike, a large event outside (pushing during and after),
//   6   neither: age left empty (violence and accidents during).
void writeFixture() {
    std::vector<TKnowledgeRecord> r(6, pastEvent());
    r[0].outcome(1) = 1;
    r[0].outcome(2) = 1;
    r[1].Numbers[kb::kAverageAge] = 25;
    r[1].outcome(2) = 1;
    r[1].outcome(6) = 1;
    r[2].Numbers[kb::kPercentMen] = 60;
    r[3].Numbers[kb::kAverageAge] = 45;
    r[3].outcome(1) = 1;
    r[3].outcome(4) = 1;
    r[4].Numbers[kb::kOptimalNumber] = 45000;
    r[4].Numbers[kb::kLocation2] = 1;
    r[4].outcome(2) = 1;
    r[4].outcome(5) = 1;
    r[5].Numbers[kb::kAverageAge] = -999;
    r[5].outcome(1) = 1;
    r[5].outcome(3) = 1;
    zavtest::writeFile(QDir::current().filePath("Zav.knw"), esttest::knowledgeBytes(r));
    esttest::writeDateFile(QDir::current().filePath("Zav.knd"), "31-03-2024");
}

QStringList runLibrary(bool dutch) {
    const QString work = QDir::current().filePath("work");
    QDir().mkpath(work);
    zavtest::storeSettings(dutch, work);
    const QString temp = work + "/Zav.$$$";
    zavtest::writeFile(temp, "");
    const TEventParameters P = newEventParams();
    Zav__Est(&P);
    return zavtest::reportLines(temp);
}

} // namespace

TEST(Zav4Library, ExportsOnlyZavEst) {
    EXPECT_EQ(zavtest::exportedSymbols(ZAV4_LIBRARY_FILE), QStringList{"Zav__Est"});
}

TEST(Zav4Library, EnglishReport) {
    writeFixture();
    const QStringList expected = {
        "&##2",
        "&##2",
        "",
        "Comparable events",
        "",
        "The knowledge base contains data on 3 events comparable to the one under investigation.",
        "",
        "Ratio violence during event: 0.33.",
        "Ratio pushing during event: 0.67.",
        "Ratio accidents during event: 0.00.",
        "Ratio violence after event: 0.00.",
        "Ratio pushing after event: 0.00.",
        "Ratio accidents after event: 0.33.",
        "",
        "Last update knowledge base: 31-03-2024.",
        "",
        "&##3",
        "",
        "Probabilities based on results in the 6 previous events in the knowledge base.",
        "",
        "Probability of violence during event: 0.20.",
        "Probability of pushing during event: 0.30.",
        "Probability of accidents during event: 0.00.",
        "Probability of violence after event: 0.03.",
        "Probability of pushing after event: 0.03.",
        "Probability of accidents after event: 0.03.",
    };
    // The numbers in the regional form of the run's locale ("0,33" in Dutch).
    EXPECT_EQ(runLibrary(false), zavtest::regional(expected));
}

TEST(Zav4Library, DutchReport) {
    writeFixture();
    const QStringList expected = {
        "&##2",
        "&##2",
        "",
        "Vergelijkbare evenementen",
        "",
        "De kennisbank bevat gegevens over3 evenementen die vergelijkbaar zijn met de onderhavige.",
        "",
        "Fractie geweld tijdens evenement: 0.33.",
        "Fractie gedrang tijdens evenement: 0.67.",
        "Fractie ongelukken tijdens evenement: 0.00.",
        "Fractie geweld na evenement: 0.00.",
        "Fractie gedrang na evenement: 0.00.",
        "Fractie ongelukken na evenement: 0.33.",
        "",
        "Kennisbank bijgewerkt tot 31-03-2024.",
        "",
        "&##3",
        "",
        "Kansen gebaseerd op uitkomsten gevonden bij de 6 eerdere evenementen in de kennisbank.",
        "",
        "Kans op geweld tijdens evenement: 0.20.",
        "Kans op gedrang tijdens evenement: 0.30.",
        "Kans op ongelukken tijdens evenement: 0.00.",
        "Kans op geweld na evenement: 0.03.",
        "Kans op gedrang na evenement: 0.03.",
        "Kans op ongelukken na evenement: 0.03.",
    };
    EXPECT_EQ(runLibrary(true), zavtest::regional(expected));
}

TEST(Zav4Library, KeepsItsOwnSupportState) {
    writeFixture();
    runLibrary(true);
    // The library read Dutch and copied the event into its own unit state;
    // this program's copy of that state saw nothing of it.
    EXPECT_FALSE(Settings.DutchLanguage);
    EXPECT_EQ(EventParams, TEventParameters{});
    EXPECT_TRUE(TempFile.isEmpty());
}
