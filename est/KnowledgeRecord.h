// One record of the knowledge base "Zav.knw": 440 bytes, no header,
// little-endian. Bytes 0-251 hold the 63 answers of the past event at the
// positions of the parameter record (number i at byte 4*i); then what was
// observed at the event, with the strings at the end.
//
// The incident flags (bytes 316-344) stand in the order the estimation reads
// them: during the event violence, pushing, accidents and almost violence,
// then the same four after the event. (The evaluation file of the program
// has the same layout with another order of the flags; the knowledge base is
// not written by the program.)
//
// Header only: the data tool, the program's evaluation file, the tests and
// the benchmark build records with it without linking the estimation
// library.
#pragma once

#include "bytes.h"
#include "event_record.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zav::knowledge {

inline constexpr std::size_t kRecordSize = 440;
inline constexpr int kNumberCount = 93; // numbers 0..92 at byte 4*i

// Numbers of the answers the estimation reads.
inline constexpr int kOptimalNumber = 7;
inline constexpr int kAverageAge = 9;
inline constexpr int kPercentMen = 11;
inline constexpr int kSubgroups = 12;
inline constexpr int kAnimosity = 13;
inline constexpr int kDrugsAlcohol = 14;
inline constexpr int kAimedAtGoals = 15;
inline constexpr int kLocation2 = 19;
inline constexpr int kPlanFlexibility = 50;
inline constexpr int kZeroTolerance = 51;
inline constexpr int kAudienceTreatment = 52;
inline constexpr int kPercentTroubleMakers = 53;
inline constexpr int kPriorConsultation = 54;
inline constexpr int kEnterTerritory = 56;
inline constexpr int kCrowdManagement = 58;
inline constexpr int kCrowdControl = 59;
inline constexpr int kRiotControl = 60;
inline constexpr int kCategorisation = 61;
inline constexpr int kFate = 62;

// The six outcomes k = 1..6 and the byte of their flag (1 happened, 0 not).
inline constexpr int kOutcomeCount = 6;
inline constexpr std::array<std::size_t, kOutcomeCount> kOutcomeOffset = {316, 320, 324,
                                                                          332, 336, 340};

// The strings: offset of the length byte and capacity.
inline constexpr std::size_t kEventNameOffset = 372;
inline constexpr std::size_t kEstimatedByOffset = 397;
inline constexpr std::size_t kDateMadeOffset = 422;
inline constexpr std::size_t kDateLastChangeOffset = 431;
inline constexpr std::size_t kNameCapacity = 24;
inline constexpr std::size_t kDateCapacity = 8;

// The names of numbers 0..92, as the data tool's text source uses them.
inline constexpr std::array<std::string_view, kNumberCount> kNumberNames = {
    "EventTypeCode", "EventDay", "EventMonth", "EventYear", "EventWeekday", "StartHour",
    "DurationHours", "OptimalNumber", "ExpectedNumber", "AverageAge", "AgeDispersion", "PercentMen",
    "Subgroups", "Animosity", "DrugsAlcohol", "AimedAtGoals", "AimedAtPastime", "RiskActivities",
    "Location1", "Location2", "TicketPrice", "Entrance", "Weather", "Temperature", "OwnTerritory",
    "PoliceVisible", "RiotPoliceVisible", "PoliceVehicles", "ExpectsProblemsP", "ExpectsProblemsO",
    "ReputationEventP", "ReputationEventO", "ReputationAuxP", "ReputationPerformerP",
    "ReputationPerformerO", "CommotionP", "CommotionO", "MediaNow", "MediaSoon",
    "OrgExperienceManagement", "OrgExperienceScenarios", "OrgExperienceSecurity",
    "OrgCapacitySecurity", "TransportQuality", "TransportCapacity", "AuthExperienceManagement",
    "AuthExperienceScenarios", "AuthExperienceInfo", "AuthCapacityExecutives", "PeaceDetachment",
    "PlanFlexibility", "ZeroTolerance", "AudienceTreatment", "PercentTroubleMakers",
    "PriorConsultation", "GroupsRefusing", "EnterTerritory", "RestrictFreedom", "CrowdManagement",
    "CrowdControl", "RiotControl", "Categorisation", "Fate",
    // what was observed at the event
    "PresentAudience", "PresentSecurity", "PresentPolice", "PresentRiotPolice",
    "PresentFireBrigade", "PresentMedical", "ActionSecurityDuring", "ActionSecurityAfter",
    "ActionPoliceDuring", "ActionPoliceAfter", "ActionRiotPoliceDuring", "ActionRiotPoliceAfter",
    "ActionFireBrigadeDuring", "ActionFireBrigadeAfter", "ActionMedicalDuring",
    "ActionMedicalAfter",
    // the incident flags, in the order the estimation reads them
    "ViolenceDuring", "PushingDuring", "AccidentsDuring", "AlmostViolenceDuring", "ViolenceAfter",
    "PushingAfter", "AccidentsAfter", "AlmostViolenceAfter",
    // counts
    "Arrests", "Wounded", "AccidentCount", "Complaints", "ThreateningSituations", "ConstantOne"};
static_assert(kNumberNames[kFate] == "Fate" && kNumberNames[92] == "ConstantOne");
static_assert(kNumberNames[kOutcomeOffset[0] / 4] == "ViolenceDuring" &&
              kNumberNames[kOutcomeOffset[5] / 4] == "AccidentsAfter");

// One past event with everything the record holds. Strings are 8-bit
// Windows-1252 bytes.
struct TKnowledgeRecord {
    std::array<std::int32_t, kNumberCount> Numbers{};
    std::string EventName;
    std::string EstimatedBy;
    std::string DateMade;
    std::string DateLastChange;

    // A record with the new-event answers, no observations and the constant 1.
    static TKnowledgeRecord newEvent() {
        TKnowledgeRecord r;
        for (std::size_t i = 0; i < kNewEventNumbers.size(); ++i)
            r.Numbers[i] = kNewEventNumbers[i];
        r.Numbers[92] = 1;
        return r;
    }
    std::int32_t& outcome(int k) { return Numbers[kOutcomeOffset[std::size_t(k - 1)] / 4]; }
    bool operator==(const TKnowledgeRecord&) const = default;
};

inline void encodeRecord(const TKnowledgeRecord& r, unsigned char* out) {
    for (int i = 0; i < kNumberCount; ++i)
        bytes::putInt32(out + 4 * i, r.Numbers[std::size_t(i)]);
    bytes::putShortString(out + kEventNameOffset, kNameCapacity, r.EventName);
    bytes::putShortString(out + kEstimatedByOffset, kNameCapacity, r.EstimatedBy);
    bytes::putShortString(out + kDateMadeOffset, kDateCapacity, r.DateMade);
    bytes::putShortString(out + kDateLastChangeOffset, kDateCapacity, r.DateLastChange);
}

// A whole knowledge-base file: the records one after the other.
inline std::string encodeRecords(const std::vector<TKnowledgeRecord>& records) {
    std::string bytes(records.size() * kRecordSize, '\0');
    for (std::size_t i = 0; i < records.size(); ++i)
        encodeRecord(records[i], reinterpret_cast<unsigned char*>(bytes.data()) + i * kRecordSize);
    return bytes;
}

inline TKnowledgeRecord decodeRecord(const unsigned char* in) {
    TKnowledgeRecord r;
    for (int i = 0; i < kNumberCount; ++i)
        r.Numbers[std::size_t(i)] = bytes::getInt32(in + 4 * i);
    r.EventName = bytes::getShortString(in + kEventNameOffset, kNameCapacity);
    r.EstimatedBy = bytes::getShortString(in + kEstimatedByOffset, kNameCapacity);
    r.DateMade = bytes::getShortString(in + kDateMadeOffset, kDateCapacity);
    r.DateLastChange = bytes::getShortString(in + kDateLastChangeOffset, kDateCapacity);
    return r;
}

} // namespace zav::knowledge
