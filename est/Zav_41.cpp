#include "Zav_41.h"

#include "Msgdlg.h"
#include "Zav1Crypt.h"
#include "Zav_00.h"
#include "file_access.h"

#include <algorithm>
#include <string>
#include <string_view>

using zav::knowledge::field;
using zav::knowledge::ForEachRecord;
using zav::knowledge::outcomeFlag;
namespace kb = zav::knowledge;

namespace {

std::size_t slot(int k) {
    return static_cast<std::size_t>(k - 1);
}

template <class Number> int countStrategyConditions(Number number) {
    int n = 0;
    for (const StrategyCondition& c : kStrategyConditions)
        if (number(c.number) == c.value)
            ++n;
    return n;
}

// Ratio labels of the comparable-events report and probability labels of
// the estimation, per outcome: (Dutch, English).
struct Label {
    const char* dutch;
    const char* english;
};
constexpr std::array<Label, 6> kRatioLabels = {{
    {"Fractie geweld tijdens evenement: ", "Ratio violence during event: "},
    {"Fractie gedrang tijdens evenement: ", "Ratio pushing during event: "},
    {"Fractie ongelukken tijdens evenement: ", "Ratio accidents during event: "},
    {"Fractie geweld na evenement: ", "Ratio violence after event: "},
    {"Fractie gedrang na evenement: ", "Ratio pushing after event: "},
    {"Fractie ongelukken na evenement: ", "Ratio accidents after event: "},
}};
constexpr std::array<Label, 6> kProbabilityLabels = {{
    {"Kans op geweld tijdens evenement: ", "Probability of violence during event: "},
    {"Kans op gedrang tijdens evenement: ", "Probability of pushing during event: "},
    {"Kans op ongelukken tijdens evenement: ", "Probability of accidents during event: "},
    {"Kans op geweld na evenement: ", "Probability of violence after event: "},
    {"Kans op gedrang na evenement: ", "Probability of pushing after event: "},
    {"Kans op ongelukken na evenement: ", "Probability of accidents after event: "},
}};

QString labelText(const Label& l) {
    return LangText(l.dutch, l.english);
}

// The first line of the bytes, without its line end, cut to 255 bytes.
std::string firstLine(std::string_view bytes) {
    const std::size_t end =
        std::min(bytes.find_first_of("\r\n"), static_cast<std::size_t>(kMaxText));
    return std::string(bytes.substr(0, end));
}

// The first 255 bytes of a file, all that its first line can use (fewer
// when the file is shorter); false when the file cannot be opened or read.
// Only a regular file is read.
bool readFileStart(const QString& path, std::string& bytes) {
    QByteArray head;
    if (zav::ReadFileHead(path, kMaxText, head) != 0)
        return false;
    bytes = head.toStdString();
    return true;
}

} // namespace

// ---- Outcome accumulators ----

void ResetOutcomeTotals(TOutcomeTotals& totals) {
    totals.Sum.fill(0.0);
    totals.Count.fill(0);
}

void AddOutcome(TOutcomeTotals& totals, int k, std::int32_t Lo, std::int32_t Hi, double Value) {
    if (Lo <= Value && Value <= Hi) {
        totals.Sum[slot(k)] += Value;
        totals.Count[slot(k)] += 1;
    }
}

double OutcomeSum(const TOutcomeTotals& totals, int k) {
    const double s = totals.Sum[slot(k)];
    return (s > 0.0 && s <= 0.01) ? 0.01 : s;
}

std::int64_t OutcomeCount(const TOutcomeTotals& totals, int k) {
    return totals.Count[slot(k)];
}

double OutcomeMean(const TOutcomeTotals& totals, int k) {
    const std::int64_t n = totals.Count[slot(k)];
    if (n <= 0)
        return -999.0;
    return totals.Sum[slot(k)] / static_cast<double>(n);
}

QString FormatOutcomeMean(const TOutcomeTotals& totals, int k) {
    return FormatReal(OutcomeMean(totals, k));
}

// ---- Comparable events ----

int AudienceClass(std::int32_t number) {
    for (std::size_t i = 1; i < kAudienceClassBounds.size(); ++i)
        if (number > kAudienceClassBounds[i - 1] && number <= kAudienceClassBounds[i])
            return static_cast<int>(i);
    return 0;
}

std::int32_t AudienceTolerance(int audienceClass) {
    return kAudienceClassBounds[static_cast<std::size_t>(audienceClass)] / 4;
}

int StrategyCount(const TEventParameters& params) {
    return countStrategyConditions([&](int i) { return params.number(i); });
}

bool ScanComparableEvents(const TKnowledgeBasePass& pass, TOutcomeTotals& totals) {
    ResetOutcomeTotals(totals);
    IOErr = pass.OpenError;
    if (IOErr != 0) {
        // The same English text in both languages.
        ShowMsgDlg(ShortText("Error " + QString::number(IOErr) + ". Knowledge base " + KnwFile +
                             " not found."),
                   TMsgDlgType::mtError, MsgBtn(mbOK), 0);
        return false;
    }
    totals = pass.Comparable;
    ReportComparableEvents(totals);
    return true;
}

void ReportComparableEvents(const TOutcomeTotals& totals) {
    const TempLineRun lines;
    WriteTempLine(QStringLiteral("&##2"));
    WriteTempLine(QString());
    WriteTempLine(
        LangText(QStringLiteral("Vergelijkbare evenementen"), QStringLiteral("Comparable events")));
    WriteTempLine(QString());
    const std::int64_t n = OutcomeCount(totals, 1);
    if (n <= 0) {
        WriteTempLine(
            LangText(QStringLiteral("De kennisbank bevat geen gegevens over evenementen die "
                                    "vergelijkbaar zijn met het onderhavige."),
                     QStringLiteral("The knowledge base contains no data on events "
                                    "comparable to the one under investigation.")));
        return;
    }
    const QString events =
        n == 1
            ? LangText(QStringLiteral("een evenement dat vergelijkbaar is"),
                       QStringLiteral("one event"))
            : QString::number(n) + LangText(QStringLiteral(" evenementen die vergelijkbaar zijn"),
                                            QStringLiteral(" events"));
    WriteTempLine(LangText(QStringLiteral("De kennisbank bevat gegevens over"),
                           QStringLiteral("The knowledge base contains data on ")) +
                  events +
                  LangText(QStringLiteral(" met de onderhavige."),
                           QStringLiteral(" comparable to the one under investigation.")));
    WriteTempLine(QString());
    for (int k = 1; k <= kb::kOutcomeCount; ++k)
        WriteTempLine(labelText(kRatioLabels[slot(k)]) + FormatOutcomeMean(totals, k) + ".");
}

// ---- Knowledge-base date ----

QString KnowledgeDateOf(std::string_view fileStart) {
    return QString::fromStdString(Crypt_Read(firstLine(fileStart)));
}

QString KnowledgeDate() {
    const zav::FileKind kind = zav::KindOf(KndFile);
    std::string start;
    if (kind == zav::FileKind::None || kind == zav::FileKind::Directory ||
        !readFileStart(KndFile, start))
        return QStringLiteral("???");
    return KnowledgeDateOf(start);
}

void ReportKnowledgeDate() {
    ProcessPendingMessages();
    const QString date = KnowledgeDate();
    const TempLineRun lines;
    WriteTempLine(QString());
    WriteTempLine(LangText(QStringLiteral("Kennisbank bijgewerkt tot "),
                           QStringLiteral("Last update knowledge base: ")) +
                  date + ".");
}

// ---- Probabilities from the whole knowledge base ----

void StoreKnowledgeProbabilities(TKnowledgeTotals q, std::int64_t n, TOutcomeTotals& totals) {
    const double records = static_cast<double>(n);
    for (std::size_t k = 0; k < 6; ++k) {
        q.Q0[k] /= records;
        q.Q1[k] /= records;
        q.Q2[k] /= records;
        double p = q.Q1[k] > 0.0 ? q.Q2[k] * q.Q0[k] / q.Q1[k] : 0.0;
        // A flag outside 0..1 in the knowledge base can push the value out
        // of the range of a probability.
        if (p > 1.0)
            p = 1.0;
        if (p < 0.0)
            p = 0.0;
        totals.Sum[k] = p;
    }
}

void EstimateFromKnowledgeBase(const TKnowledgeBasePass& pass, TOutcomeTotals& totals) {
    // A reading that failed inside the file is reported as a failed opening
    // is: the estimation then stands on the records read before it.
    IOErr = pass.OpenError != 0 ? pass.OpenError : pass.ReadError;
    if (IOErr != 0)
        ShowMsgDlg(ShortText("Error " + QString::number(IOErr) + "."), TMsgDlgType::mtError,
                   MsgBtn(mbOK), 0);
    // A knowledge base that could not be opened counts as an empty one.
    const std::int64_t n = pass.Records == 0 ? 1 : pass.Records;
    StoreKnowledgeProbabilities(pass.Estimation, n, totals);
    ReportKnowledgeProbabilities(totals, n);
}

void ReportKnowledgeProbabilities(const TOutcomeTotals& totals, std::int64_t N) {
    const QString ns = " " + QString::number(N) + " ";
    const TempLineRun lines;
    WriteTempLine(QString());
    WriteTempLine(QStringLiteral("&##3"));
    WriteTempLine(QString());
    WriteTempLine(LangText("Kansen gebaseerd op uitkomsten gevonden bij de" + ns +
                               "eerdere evenementen in de " + "kennisbank.",
                           "Probabilities based on results in the" + ns + "previous events in " +
                               "the knowledge base."));
    WriteTempLine(QString());
    for (int k = 1; k <= kb::kOutcomeCount; ++k)
        WriteTempLine(labelText(kProbabilityLabels[slot(k)]) + FormatReal(OutcomeSum(totals, k)) +
                      ".");
}

// ---- One pass over the knowledge base ----

TKnowledgeBasePass ReadKnowledgeBase(const TEventParameters& P) {
    TKnowledgeBasePass pass;
    kb::FileSource file(KnwFile);
    pass.OpenError = file.openError();
    if (pass.OpenError != 0)
        return pass;
    // A large knowledge base is read in two halves at the same time, on two
    // processors: reading the file and testing its records take about as
    // long as reading it alone takes on one.
    const std::int64_t records = file.size() / kb::kRecordSize;
    if (KnowledgeBaseReaders(records) < 2) {
        AddKnowledgeBase(P, file, pass);
        return pass;
    }
    const std::int64_t first = records / 2;
    const off_t half = static_cast<off_t>(first * kb::kRecordSize);
    kb::FilePartSource firstHalf(file.fd(), 0, half);
    kb::FilePartSource secondHalf(file.fd(), half,
                                  static_cast<off_t>((records - first) * kb::kRecordSize));
    AddKnowledgeBaseHalves(P, firstHalf, first, secondHalf, pass);
    return pass;
}

// ---- The whole call ----

void RunEstimation(const TEventParameters& Params) {
    // The call works on its own copy of the answers and its own totals; the
    // unit's EventParams holds the copy as well, for whoever looks there.
    const TEventParameters P = Params;
    ReadSettings();
    EventParams = P;
    WriteTempLine(QStringLiteral("&##2"));
    ProcessPendingMessages();
    // One reading of the knowledge base feeds both sections; each section
    // still shows its own message when the file cannot be opened.
    const TKnowledgeBasePass pass = ReadKnowledgeBase(P);
    TOutcomeTotals totals;
    ScanComparableEvents(pass, totals);
    ProcessPendingMessages();
    ReportKnowledgeDate();
    EstimateFromKnowledgeBase(pass, totals);
    ProcessPendingMessages();
}
