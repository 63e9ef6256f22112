// The estimation unit: compares the event under study with the knowledge base
// of past events. One call writes two sections into the temporary report
// file: under "&##2" the comparable past events with the share of them in
// which each of six incidents happened, then the knowledge base's date;
// under "&##3" probabilities estimated from all past events.
//
// Outcomes are numbered k = 1..6: violence, pushing, accidents during the
// event, then the same after it.
#pragma once

#include "KnowledgeBase.h"
#include "zav_types.h"

#include <QString>

#include <array>
#include <cstdint>
#include <string_view>

// ---- Outcome accumulators ----

// Sum and count per outcome. Each estimation call keeps its own, so a call
// that runs nested inside another (from the pending window messages) cannot
// disturb it. The scan adds flags; the estimation then overwrites every Sum
// with its probability and leaves the counts.
struct TOutcomeTotals {
    std::array<double, 6> Sum{};
    std::array<std::int64_t, 6> Count{};
};

void ResetOutcomeTotals(TOutcomeTotals& totals);
// Adds Value to outcome k when Lo <= Value <= Hi; otherwise nothing.
void AddOutcome(TOutcomeTotals& totals, int k, std::int32_t Lo, std::int32_t Hi, double Value);
// Sum of outcome k, except that a value above 0 and at most 0.01 is given
// as 0.01 (a probability never shows as 0.00 while it is not 0).
double OutcomeSum(const TOutcomeTotals& totals, int k);
std::int64_t OutcomeCount(const TOutcomeTotals& totals, int k);
// Sum / Count, or -999 when nothing was counted.
double OutcomeMean(const TOutcomeTotals& totals, int k);
QString FormatOutcomeMean(const TOutcomeTotals& totals, int k);

// ---- Comparable events ----

// The ten audience-size classes: class i holds the numbers above bound i-1
// and at most bound i.
inline constexpr std::array<std::int32_t, 11> kAudienceClassBounds = {
    0, 100, 200, 500, 1000, 2000, 4000, 7000, 10000, 20000, 40000};
// The class (1..10) of an optimal number of people, 0 when no class holds it.
int AudienceClass(std::int32_t number);
// A quarter of the class's upper bound, truncated.
std::int32_t AudienceTolerance(int audienceClass);

// The ten strategy conditions: (number of the answer, value that meets it).
struct StrategyCondition {
    int number;
    std::int32_t value;
};
inline constexpr std::array<StrategyCondition, 10> kStrategyConditions = {{
    {zav::knowledge::kPlanFlexibility, 2},
    {zav::knowledge::kZeroTolerance, 2},
    {zav::knowledge::kAudienceTreatment, 2},
    {zav::knowledge::kPercentTroubleMakers, 3},
    {zav::knowledge::kPriorConsultation, 3},
    {zav::knowledge::kAimedAtGoals, 0},
    {zav::knowledge::kEnterTerritory, 0},
    {zav::knowledge::kCrowdManagement, 2},
    {zav::knowledge::kCrowdControl, 2},
    {zav::knowledge::kRiotControl, 2},
}};
// How many of the ten strategy conditions an event meets.
int StrategyCount(const TEventParameters& params);

// The totals of the estimation for outcomes 1..6.
struct TKnowledgeTotals {
    std::array<double, 6> Q0{}; // sum of the flags
    std::array<double, 6> Q1{}; // sum of the likeness
    std::array<double, 6> Q2{}; // number of alike records with the flag 1
};

// What one reading of the knowledge base gives both sections of the call:
// the scan's outcome totals of the comparable events and the estimation's
// totals over all events.
struct TKnowledgeBasePass {
    int OpenError = 0; // errno of a failed opening of KnwFile; 0 when it was read
    int ReadError = 0; // errno of a read that failed inside it: the records after it are missing
    TOutcomeTotals Comparable;
    TKnowledgeTotals Estimation;
    std::int64_t Records = 0; // whole records read
};
// The record loops of the pass: one for every processor, one for
// processors with AVX2. Automatic takes the fastest the processor has.
enum class KnowledgeBaseLoop { Automatic, Portable, Avx2 };
bool KnowledgeBaseLoopAvailable(KnowledgeBaseLoop loop);
// Adds every record of source to pass (both sections at once); returns the
// number of records read. A read error ends the records there and goes to
// pass.ReadError. A loop the processor does not have is replaced by the
// portable one.
std::int64_t AddKnowledgeBase(const TEventParameters& P, zav::knowledge::RecordSource& source,
                              TKnowledgeBasePass& pass,
                              KnowledgeBaseLoop loop = KnowledgeBaseLoop::Automatic);
// Adds the two halves of one knowledge base to pass, as AddKnowledgeBase
// adds the whole file: the second half is read by a thread of its own
// while this one reads the first. The first half holds firstRecords whole
// records; when it ends before its last one (a read error, a file that
// shrank), the knowledge base ends there and the second half does not
// count. An exception of either half leaves this function after both
// halves are done with. Returns the number of records counted.
std::int64_t AddKnowledgeBaseHalves(const TEventParameters& P,
                                    zav::knowledge::RecordSource& firstHalf,
                                    std::int64_t firstRecords,
                                    zav::knowledge::RecordSource& secondHalf,
                                    TKnowledgeBasePass& pass,
                                    KnowledgeBaseLoop loop = KnowledgeBaseLoop::Automatic);
// From this many records on, the knowledge base is read in two halves side
// by side, when the process may run on two processors or more.
inline constexpr std::int64_t kRecordsReadInHalves = std::int64_t{1} << 15;
// The number of threads that read a knowledge base of this many records: 2
// from kRecordsReadInHalves on when the processors this thread may run on
// (its affinity, as `taskset` sets it) are two or more, else 1.
int KnowledgeBaseReaders(std::int64_t records);
// Opens KnwFile and reads it once for both sections.
TKnowledgeBasePass ReadKnowledgeBase(const TEventParameters& P);

// The comparable events of pass into totals (reset first) and their report.
// False, after an error message and without report, when the knowledge base
// could not be opened.
bool ScanComparableEvents(const TKnowledgeBasePass& pass, TOutcomeTotals& totals);
void ReportComparableEvents(const TOutcomeTotals& totals);

// ---- Knowledge-base date and probabilities ----

// The date of the last update as shown: Crypt_Read of the first line of
// KndFile, or "???" when that file does not exist or cannot be read.
QString KnowledgeDate();
// The same for the bytes at the start of a date file: Crypt_Read of their
// first line (up to the first CR or LF, at most 255 bytes).
QString KnowledgeDateOf(std::string_view fileStart);
void ReportKnowledgeDate();

// Turns the totals over n records into the probabilities in totals.Sum:
// Q2 x Q0 / Q1 of the means, 0 when nothing is alike, kept within 0 to 1.
void StoreKnowledgeProbabilities(TKnowledgeTotals q, std::int64_t n, TOutcomeTotals& totals);
// Stores the probabilities of pass in totals and writes the "&##3"
// section. A knowledge base that could not be opened gives an error message
// and counts as an empty one; one whose reading failed inside gives the
// same message, and the records read before the failure count.
void EstimateFromKnowledgeBase(const TKnowledgeBasePass& pass, TOutcomeTotals& totals);
void ReportKnowledgeProbabilities(const TOutcomeTotals& totals, std::int64_t N);

// ---- The whole call ----

// What the export Zav__Est does with its copy of the event's answers.
void RunEstimation(const TEventParameters& Params);
