/*
 * Converts TEventParameters to and from its fixed 348-byte little-endian record image. A table of
 * member pointers fixes the record order of the 63 numbers, so number(i) reaches each of them by
 * index. decodeEventNumbers and encodeEventNumbers walk that index over 4-byte slots in the first
 * 252 bytes. The whole-record functions add the five length-prefixed strings at fixed offsets
 * after the numbers. Reordering the table changes the layout of every file that uses it.
 */
#include "event_record.h"

#include "bytes.h"

using namespace zav::bytes;

namespace {

// Record order of the 63 numbers.
constexpr std::int32_t TEventParameters::*kNumbers[TEventParameters::NumberCount] = {
    &TEventParameters::EventTypeCode,
    &TEventParameters::EventDay,
    &TEventParameters::EventMonth,
    &TEventParameters::EventYear,
    &TEventParameters::EventWeekday,
    &TEventParameters::StartHour,
    &TEventParameters::DurationHours,
    &TEventParameters::OptimalNumber,
    &TEventParameters::ExpectedNumber,
    &TEventParameters::AverageAge,
    &TEventParameters::AgeDispersion,
    &TEventParameters::PercentMen,
    &TEventParameters::Subgroups,
    &TEventParameters::Animosity,
    &TEventParameters::DrugsAlcohol,
    &TEventParameters::AimedAtGoals,
    &TEventParameters::AimedAtPastime,
    &TEventParameters::RiskActivities,
    &TEventParameters::Location1,
    &TEventParameters::Location2,
    &TEventParameters::TicketPrice,
    &TEventParameters::Entrance,
    &TEventParameters::Weather,
    &TEventParameters::Temperature,
    &TEventParameters::OwnTerritory,
    &TEventParameters::PoliceVisible,
    &TEventParameters::RiotPoliceVisible,
    &TEventParameters::PoliceVehicles,
    &TEventParameters::ExpectsProblemsP,
    &TEventParameters::ExpectsProblemsO,
    &TEventParameters::ReputationEventP,
    &TEventParameters::ReputationEventO,
    &TEventParameters::ReputationAuxP,
    &TEventParameters::ReputationPerformerP,
    &TEventParameters::ReputationPerformerO,
    &TEventParameters::CommotionP,
    &TEventParameters::CommotionO,
    &TEventParameters::MediaNow,
    &TEventParameters::MediaSoon,
    &TEventParameters::OrgExperienceManagement,
    &TEventParameters::OrgExperienceScenarios,
    &TEventParameters::OrgExperienceSecurity,
    &TEventParameters::OrgCapacitySecurity,
    &TEventParameters::TransportQuality,
    &TEventParameters::TransportCapacity,
    &TEventParameters::AuthExperienceManagement,
    &TEventParameters::AuthExperienceScenarios,
    &TEventParameters::AuthExperienceInfo,
    &TEventParameters::AuthCapacityExecutives,
    &TEventParameters::PeaceDetachment,
    &TEventParameters::PlanFlexibility,
    &TEventParameters::ZeroTolerance,
    &TEventParameters::AudienceTreatment,
    &TEventParameters::PercentTroubleMakers,
    &TEventParameters::PriorConsultation,
    &TEventParameters::GroupsRefusing,
    &TEventParameters::EnterTerritory,
    &TEventParameters::RestrictFreedom,
    &TEventParameters::CrowdManagement,
    &TEventParameters::CrowdControl,
    &TEventParameters::RiotControl,
    &TEventParameters::Categorisation,
    &TEventParameters::Fate,
};

// The length byte is clamped to the capacity N, so a length above N reads only N bytes: a length
// of 30 in a 24-byte field yields 24 characters.
template <std::size_t N> void readString(const unsigned char* p, ShortString<N>& s) {
    s.assign(getShortString(p, N));
}

} // namespace

// i must lie in 0..NumberCount-1; there is no range check, and the index only selects a member
// through the table.
std::int32_t& TEventParameters::number(int i) {
    return this->*kNumbers[i];
}
std::int32_t TEventParameters::number(int i) const {
    return this->*kNumbers[i];
}

namespace zav {

// Number i sits at byte offset 4*i, little-endian: i = 5 (StartHour) occupies bytes 20..23. p must
// hold at least 252 bytes.
void decodeEventNumbers(const unsigned char* p, TEventParameters& out) {
    for (int i = 0; i < TEventParameters::NumberCount; ++i)
        out.number(i) = getInt32(p + 4 * i);
}

void encodeEventNumbers(const TEventParameters& in, unsigned char* p) {
    for (int i = 0; i < TEventParameters::NumberCount; ++i)
        putInt32(p + 4 * i, in.number(i));
}

// Each string takes its capacity plus one length byte: 252+25 = 277, 277+25 = 302, 302+25 = 327
// and 327+9 = 336. The last string ends at 345, leaving three bytes up to 348.
TEventParameters decodeEventRecord(const EventRecordBytes& bytes) {
    TEventParameters out;
    const unsigned char* p = bytes.data();
    decodeEventNumbers(p, out);
    readString(p + kEventTypeTextOffset, out.EventTypeText);
    readString(p + kEventNameOffset, out.EventName);
    readString(p + kEstimatedByOffset, out.EstimatedBy);
    readString(p + kDateMadeOffset, out.DateMade);
    readString(p + kDateLastChangeOffset, out.DateLastChange);
    return out;
}

EventRecordBytes encodeEventRecord(const TEventParameters& params) {
    // The {} zero-initialises the array, so the three bytes after the last string stay zero.
    // putShortString zero-fills each string's unused tail.
    EventRecordBytes bytes{};
    unsigned char* p = bytes.data();
    encodeEventNumbers(params, p);
    // These capacities (24 and 8) must match the gaps between the offsets; a longer text is cut to
    // the capacity.
    putShortString(p + kEventTypeTextOffset, 24, params.EventTypeText.str());
    putShortString(p + kEventNameOffset, 24, params.EventName.str());
    putShortString(p + kEstimatedByOffset, 24, params.EstimatedBy.str());
    putShortString(p + kDateMadeOffset, 8, params.DateMade.str());
    putShortString(p + kDateLastChangeOffset, 8, params.DateLastChange.str());
    return bytes;
}

} // namespace zav
