/*
 * Holds the one table that ties each number of TEventParameters to its input on the main window.
 * Rows are kept in ascending field order. Gathering, showing a record and new data read it through
 * FieldInputs without copying. Each row's kind decides how the number is read from or written to
 * its input. Its setByRule flag tells new data to skip the field's new-event answer for that
 * input.
 */
#include "EventFields.h"

namespace {

using K = FieldInputKind;

// Rows must stay sorted by field, because FieldInputs promises record order. Fields 0, 4 and 32
// have no row. The pages run in blocks: fields 1 to 6 on page 11, 7 to 27 on 12, 28 to 38 on 13,
// 39 to 49 on 14, 50 to 60 on 15, and 61 and 62 on 16. The first two digits after "TS" in each
// control name repeat its page. The name's prefix matches the kind: SpinEdit is Spin, Edit is
// Edit, Combo is List and ScrollBar is Scale. For example, field 10 reads the chosen index of
// ComboTS1205, with -1 when nothing is chosen.
constexpr FieldInput kFieldInputs[] = {
    {1, 11, "SpinEditTS1131", K::Spin, true},    // EventDay: today's day
    {2, 11, "SpinEditTS1132", K::Spin, true},    // EventMonth: today's month
    {3, 11, "SpinEditTS1133", K::Spin, true},    // EventYear: today's year
    {5, 11, "SpinEditTS1134", K::Spin},          // StartHour
    {6, 11, "SpinEditTS1135", K::Spin},          // DurationHours
    {7, 12, "EditTS1202", K::Edit},              // OptimalNumber
    {8, 12, "EditTS1203", K::Edit},              // ExpectedNumber
    {9, 12, "EditTS1204", K::Edit},              // AverageAge
    {10, 12, "ComboTS1205", K::List},            // AgeDispersion
    {11, 12, "EditTS1206", K::Edit},             // PercentMen
    {12, 12, "ComboTS1207", K::List},            // Subgroups
    {13, 12, "ComboTS1208", K::List},            // Animosity
    {14, 12, "ComboTS1209", K::List},            // DrugsAlcohol
    {15, 12, "ComboTS1210", K::List},            // AimedAtGoals
    {16, 12, "ComboTS1211", K::List},            // AimedAtPastime
    {17, 12, "ComboTS1212", K::List},            // RiskActivities
    {18, 12, "ComboTS1214", K::List},            // Location1
    {19, 12, "ComboTS1215", K::List},            // Location2
    {20, 12, "ComboTS1216", K::List},            // TicketPrice
    {21, 12, "ComboTS1217", K::List},            // Entrance
    {22, 12, "ComboTS1218", K::List},            // Weather
    {23, 12, "SpinEditTS1219", K::Spin},         // Temperature
    {24, 12, "ComboTS1220", K::List},            // OwnTerritory
    {25, 12, "EditTS1221", K::Edit},             // PoliceVisible
    {26, 12, "EditTS1222", K::Edit},             // RiotPoliceVisible
    {27, 12, "EditTS1223", K::Edit},             // PoliceVehicles
    {28, 13, "ComboTS1302P", K::List},           // ExpectsProblemsP
    {29, 13, "ComboTS1302O", K::List},           // ExpectsProblemsO
    {30, 13, "ComboTS1304P", K::List},           // ReputationEventP
    {31, 13, "ComboTS1304O", K::List},           // ReputationEventO
    {33, 13, "ComboTS1305P", K::List},           // ReputationPerformerP
    {34, 13, "ComboTS1305O", K::List},           // ReputationPerformerO
    {35, 13, "ComboTS1306P", K::List},           // CommotionP
    {36, 13, "ComboTS1306O", K::List},           // CommotionO
    {37, 13, "ComboTS1314", K::List},            // MediaNow
    {38, 13, "ComboTS1316", K::List},            // MediaSoon
    {39, 14, "ComboTS1403", K::List},            // OrgExperienceManagement
    {40, 14, "ComboTS1404", K::List},            // OrgExperienceScenarios
    {41, 14, "ComboTS1405", K::List},            // OrgExperienceSecurity
    {42, 14, "ComboTS1406", K::List},            // OrgCapacitySecurity
    {43, 14, "ComboTS1408", K::List},            // TransportQuality
    {44, 14, "ComboTS1409", K::List},            // TransportCapacity
    {45, 14, "ComboTS1413", K::List},            // AuthExperienceManagement
    {46, 14, "ComboTS1414", K::List},            // AuthExperienceScenarios
    {47, 14, "ComboTS1415", K::List},            // AuthExperienceInfo
    {48, 14, "ComboTS1416", K::List},            // AuthCapacityExecutives
    {49, 14, "ComboTS1417", K::List},            // PeaceDetachment
    {50, 15, "ComboTS1502", K::List},            // PlanFlexibility
    {51, 15, "ComboTS1503", K::List},            // ZeroTolerance
    {52, 15, "ComboTS1505", K::List},            // AudienceTreatment
    {53, 15, "SpinEditTS1506", K::Spin},         // PercentTroubleMakers
    {54, 15, "ComboTS1508", K::List},            // PriorConsultation
    {55, 15, "ComboTS1510", K::List},            // GroupsRefusing
    {56, 15, "ComboTS1512", K::List},            // EnterTerritory
    {57, 15, "ComboTS1514", K::List},            // RestrictFreedom
    {58, 15, "ComboTS1516", K::List},            // CrowdManagement
    {59, 15, "ComboTS1518", K::List},            // CrowdControl
    {60, 15, "ComboTS1520", K::List},            // RiotControl
    {61, 16, "ScrollBarTS1601", K::Scale, true}, // Categorisation: 50
    {62, 16, "ScrollBarTS1604", K::Scale, true}, // Fate: 50
};

} // namespace

// The array converts to a span over all its rows. The array is a constexpr object with static
// storage, so the span stays valid for the whole run and callers can keep it.
std::span<const FieldInput> FieldInputs() {
    return kFieldInputs;
}
