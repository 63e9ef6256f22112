/*
 * Sets up each computation test in its own scratch directory. SetUp names the directory after the
 * test and points the settings store at it with Dutch off. It then reloads the settings, empties
 * the report file, writes the sample weights file, clears the first-argument override and sets the
 * C locale. TearDown detaches the first-argument source and reinitialises the data file paths.
 * Free helpers build a default event, sample weights, a word and the computation states that the
 * factor tests start from.
 */
#include "comp_fixture.h"

#include "event_record.h"

namespace comptest {

namespace {
// SetFirstArgumentSource takes a plain function, which cannot capture, so the argument is kept
// here at file scope and served by FirstArgument.
std::optional<QString> g_firstArgument;
std::optional<QString> FirstArgument() {
    return g_firstArgument;
}
} // namespace

TEventParameters DefaultEvent() {
    TEventParameters e = zav::NewEventParameters();
    e.EventDay = 15;
    e.EventMonth = 6;
    e.EventYear = 2024;
    e.EventName.assign("name");
    return e;
}

TWeightRecord SampleWeights() {
    TWeightRecord w;
    w.wTotal = {{1.6, 1.4, 1.2}};
    w.wFact = {{3, 2, 2}};
    w.wExpAtt[1] = {{2, 1.5, 1.5, 0}};
    w.wExpAtt[2] = {{1, 1, 1, 0}};
    w.wExpAtt[3] = {{1, 0.5, 1, 0}};
    w.wOrgT = {{1, 2, 2}};
    w.wSubjCat = {{1, 1, 1}};
    w.wSpare = {{0, 0, 0}};
    w.wSubjFat = {{1, 1, 1}};
    return w;
}

TProblemsWord Word(const char* text) {
    TProblemsWord w;
    w.Word.assign(text);
    return w;
}

void SetFirstArgument(std::optional<QString> arg) {
    g_firstArgument = std::move(arg);
    SetFirstArgumentSource(&FirstArgument);
}

void CompTest::SetUp() {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    // The directory is named from the suite and the test name, with '/' replaced, because
    // parameterised test names contain it.
    dir_ = zavtest::makeScratchDir(QString::fromLatin1(info->test_suite_name()) + "_" +
                                   QString::fromLatin1(info->name()).replace('/', '_'));
    zavtest::storeSettings(false, dir_);
    ReadSettings();
    ClearReport();
    WghFile = dir_ + "/Zav.wgh";
    WriteWeights(SampleWeights());
    // The in-memory weights are emptied after the file is written, so they do not already hold the
    // sample values.
    Weights = TWeightRecord{};
    SetFirstArgument(std::nullopt);
    // The C locale keeps Qt's default-locale number formatting on '.' as decimal point, which
    // expected strings such as "1.00" rely on.
    QLocale::setDefault(QLocale::c());
}

void CompTest::TearDown() {
    SetFirstArgumentSource(nullptr);
    InitDataFilePaths();
    QLocale::setDefault(QLocale::c());
}

void CompTest::SetLanguage(bool dutch) {
    // The working directory stays the one SetUp stored.
    zavtest::storeSettings(dutch, dir_);
    Settings.DutchLanguage = dutch;
}

QByteArray CompTest::WeightsBytes(const TWeightRecord& w) {
    const zav::WeightBytes b = zav::encodeWeights(w);
    return QByteArray(reinterpret_cast<const char*>(b.data()), b.size());
}

void CompTest::WriteWeightsFile(const QByteArray& bytes) {
    zavtest::writeFile(WghFile, bytes);
}

void CompTest::WriteWeights(const TWeightRecord& w) {
    WriteWeightsFile(WeightsBytes(w));
}

QStringList CompTest::ReportLines() const {
    return zavtest::reportLines(TempFile);
}

void CompTest::ClearReport() {
    zavtest::writeFile(TempFile, "");
}

TCompState CompTest::State(const TEventParameters& e, bool motivation, bool check) {
    TCompState c;
    c.EventParams = e;
    c.WriteMotivation = motivation;
    c.CheckMode = check;
    c.ProblemsWord = Word("problems");
    // The group maxima start at 1, so each factor call's contributions multiply from there, as the
    // factor tests check.
    for (int k = 1; k <= 3; ++k)
        c.sFact[k] = 1.0; // as the chain starts them
    return c;
}

} // namespace comptest
