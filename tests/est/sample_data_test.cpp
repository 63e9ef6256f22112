// The sample knowledge base the build makes, and the data tool's commands
// for it.
#include "Zav_00.h"
#include "Zav_41.h"
#include "comparison_rules_reference.h"
#include "est_test_util.h"
#include "test_support.h"

#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <map>

using esttest::ComparableCheck;
using esttest::ComparableEventTest;
using esttest::Likeness;
using esttest::newEventParams;
namespace kb = zav::knowledge;

namespace {

// The sample files are looked up in the directory named by the ZAV_RUNTIME_DIR environment
// variable. When it is unset, the value is an empty string and the path becomes "/" plus the name,
// so the reads below find no data and the size assertions stop the test.
QString runtimeFile(const char* name) {
    return QProcessEnvironment::systemEnvironment().value("ZAV_RUNTIME_DIR") + "/" + name;
}

// Runs the data tool; its exit code (-1 when it did not run to the end).
int zavdata(const QStringList& args, QByteArray* out = nullptr) {
    // The tool's output is handed back only when it ran to the end, so after a status of -1 the
    // caller's buffer keeps whatever it held before.
    const auto [status, output] = zavtest::runProgram(ZAVDATA_EXE, args);
    if (out != nullptr && status != -1)
        *out = output;
    return status;
}

} // namespace

// Each record of the sample is tested against the answers of a new event, and the first comparison
// check it fails is counted. The sample covers every path when every check is the first failure of
// at least one record, at least three records pass all checks, and at least one large, one unlike
// and one comparable record with a flag other than 0 or 1 are present.
TEST(SampleKnowledgeBase, ExercisesEveryPathFromTheNewEventAnswers) {
    const std::string bytes = zavtest::readAll(runtimeFile("Zav.knw")).toStdString();
    ASSERT_GT(bytes.size(), 0u);
    // A size that is not a whole number of records would make the last record pointer run past the
    // end of the data.
    ASSERT_EQ(bytes.size() % kb::kRecordSize, 0u);
    const TEventParameters P = newEventParams();
    const ComparableEventTest test(P);
    // Counts start at zero because std::map value-initialises an int on first access, so the
    // lookups in the loop further down also give 0 for a check no record failed first.
    std::map<ComparableCheck, int> firstFailures;
    int large = 0, unlike = 0, comparableWithBadFlag = 0;
    for (std::size_t at = 0; at < bytes.size(); at += kb::kRecordSize) {
        const auto* record = reinterpret_cast<const unsigned char*>(bytes.data() + at);
        const ComparableCheck c = test.firstFailure(record);
        ++firstFailures[c];
        // The comparison gives a bool, which is added as 0 or 1, so this counts records whose
        // optimal number is 30000 or more.
        large += kb::field(record, kb::kOptimalNumber) >= 30000;
        unlike += Likeness(P, record) == 0;
        // Bad flags are counted only on comparable records, and only for outcomes 1 to 6, the ones
        // outcomeFlag reads.
        if (c == ComparableCheck::Comparable)
            for (int k = 1; k <= 6; ++k)
                if (kb::outcomeFlag(record, k) != 0 && kb::outcomeFlag(record, k) != 1)
                    ++comparableWithBadFlag;
    }
    using C = ComparableCheck;
    // Every check except Comparable itself must be the first failure of at least one record; the
    // message prints the check's enum value as an int.
    for (C c : {C::AudienceSize, C::AverageAge, C::PercentMen, C::Animosity, C::Subgroups,
                C::DrugsAlcohol, C::Location2, C::Categorisation, C::Strategy, C::Fate})
        EXPECT_GE(firstFailures[c], 1) << "no record just outside test " << int(c);
    EXPECT_GE(firstFailures[C::Comparable], 3);
    EXPECT_GE(large, 2);
    EXPECT_GE(unlike, 1);
    EXPECT_GE(comparableWithBadFlag, 1);
}

TEST(SampleKnowledgeBase, DateFileDecodes) {
    KndFile = runtimeFile("Zav.knd");
    EXPECT_NE(KnowledgeDate(), "???");
}

// The sample is dumped to text and rebuilt from that text in a scratch directory, and both files
// must match the originals byte for byte. This holds only while dump and build are exact inverses
// for every field the sample uses.
TEST(KnowledgeTool, DumpBuildsTheSameFilesAgain) {
    const QString dir = zavtest::makeScratchDir("roundtrip");
    QByteArray dump;
    ASSERT_EQ(zavdata({"knowledge-dump", runtimeFile("Zav.knw"), runtimeFile("Zav.knd")}, &dump),
              0);
    zavtest::writeFile(dir + "/dump.txt", dump);
    ASSERT_EQ(zavdata({"knowledge-build", dir + "/dump.txt", dir + "/Zav.knw", dir + "/Zav.knd"}),
              0);
    EXPECT_EQ(zavtest::readAll(dir + "/Zav.knw"), zavtest::readAll(runtimeFile("Zav.knw")));
    EXPECT_EQ(zavtest::readAll(dir + "/Zav.knd"), zavtest::readAll(runtimeFile("Zav.knd")));
}

// The eight flags get the distinct values 1 to 8, so each stored value shows which offset its
// source line landed at.
TEST(KnowledgeTool, FlagsAndStringsAtTheirOffsets) {
    const QString dir = zavtest::makeScratchDir("offsets");
    zavtest::writeFile(dir + "/k.txt", "KnowledgeDate = 1-2-2003\n"
                                       "[event]\n"
                                       "EventName = Kermis Sint-Jan\n"
                                       "DateLastChange = 20030201\n"
                                       "ViolenceDuring = 1\nPushingDuring = 2\n"
                                       "AccidentsDuring = 3\nAlmostViolenceDuring = 4\n"
                                       "ViolenceAfter = 5\nPushingAfter = 6\n"
                                       "AccidentsAfter = 7\nAlmostViolenceAfter = 8\n"
                                       "[event]\n");
    ASSERT_EQ(zavdata({"knowledge-build", dir + "/k.txt", dir + "/Zav.knw", dir + "/Zav.knd"}), 0);
    const std::string bytes = zavtest::readAll(dir + "/Zav.knw").toStdString();
    // Two events give 880 bytes, and the second record starts at byte 440.
    ASSERT_EQ(bytes.size(), 880u);
    const auto* r = reinterpret_cast<const unsigned char*>(bytes.data());
    // The eight flags are stored as consecutive 32-bit integers from offset 316, in the order of
    // the source lines.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(zav::bytes::getInt32(r + 316 + 4 * i), i + 1);
    // Outcomes 1 to 6 map to the 1st, 2nd, 3rd, 5th, 6th and 7th stored values, so the two
    // AlmostViolence flags are stored but never read as outcomes.
    const std::int32_t read[] = {1, 2, 3, 5, 6, 7}; // the estimation skips 4 and 8
    for (int k = 1; k <= 6; ++k)
        EXPECT_EQ(kb::outcomeFlag(r, k), read[k - 1]);
    EXPECT_EQ(zav::bytes::getShortString(r + 372, 24), "Kermis Sint-Jan");
    EXPECT_EQ(zav::bytes::getShortString(r + 431, 8), "20030201");
    EXPECT_EQ(zav::bytes::getInt32(r + 368), 1); // ConstantOne
    // The second event holds the answers of a new event.
    EXPECT_EQ(kb::decodeRecord(r + 440), kb::TKnowledgeRecord::newEvent());
    // The date file holds the stored form of the date from Crypt_Write, followed by CR LF.
    EXPECT_EQ(zavtest::readAll(dir + "/Zav.knd").toStdString(), Crypt_Write("1-2-2003") + "\r\n");
}

// Each source holds one fault: 2147483648 is one past the largest 32-bit signed value, and the
// name is one character longer than the 24 that EventName holds.
TEST(KnowledgeTool, RejectsFaultySources) {
    const QString dir = zavtest::makeScratchDir("faulty");
    const char* sources[] = {
        "[event]\nAverageAge = 30\n",                                          // no date
        "KnowledgeDate = x\n[event]\nAverageAg = 30\n",                        // unknown name
        "KnowledgeDate = x\n[event]\nAverageAge = 2147483648\n",               // out of range
        "KnowledgeDate = x\n[event]\nAverageAge = 30a\n",                      // not a number
        "KnowledgeDate = x\n[event]\nEventName = 1234567890123456789012345\n", // 25 characters
        "KnowledgeDate = x\nAverageAge = 30\n",                                // outside an event
    };
    // The same scratch files are reused, and each pass overwrites k.txt. A status of -1, meaning
    // the tool did not run to the end, also counts as a rejection here.
    for (const char* source : sources) {
        zavtest::writeFile(dir + "/k.txt", source);
        EXPECT_NE(zavdata({"knowledge-build", dir + "/k.txt", dir + "/Zav.knw", dir + "/Zav.knd"}),
                  0)
            << source;
    }
}
