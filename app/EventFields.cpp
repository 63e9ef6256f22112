#include "EventFields.h"

namespace {

using K = FieldInputKind;

constexpr FieldInput kFieldInputs[] = {
    {1, 11, "SpinEditTS1131", K::Spin, kSetByNewData},    // EventDay: today's day
    {2, 11, "SpinEditTS1132", K::Spin, kSetByNewData},    // EventMonth: today's month
    {3, 11, "SpinEditTS1133", K::Spin, kSetByNewData},    // EventYear: today's year
    {5, 11, "SpinEditTS1134", K::Spin, 14},               // StartHour
    {6, 11, "SpinEditTS1135", K::Spin, 2},                // DurationHours
    {7, 12, "EditTS1202", K::Edit, 100},                  // OptimalNumber
    {8, 12, "EditTS1203", K::Edit, 100},                  // ExpectedNumber
    {9, 12, "EditTS1204", K::Edit, 30},                   // AverageAge
    {10, 12, "ComboTS1205", K::List, 0},                  // AgeDispersion
    {11, 12, "EditTS1206", K::Edit, 50},                  // PercentMen
    {12, 12, "ComboTS1207", K::List, 0},                  // Subgroups
    {13, 12, "ComboTS1208", K::List, 0},                  // Animosity
    {14, 12, "ComboTS1209", K::List, 0},                  // DrugsAlcohol
    {15, 12, "ComboTS1210", K::List, 0},                  // AimedAtGoals
    {16, 12, "ComboTS1211", K::List, 0},                  // AimedAtPastime
    {17, 12, "ComboTS1212", K::List, 0},                  // RiskActivities
    {18, 12, "ComboTS1214", K::List, 0},                  // Location1
    {19, 12, "ComboTS1215", K::List, 0},                  // Location2
    {20, 12, "ComboTS1216", K::List, 1},                  // TicketPrice
    {21, 12, "ComboTS1217", K::List, 0},                  // Entrance
    {22, 12, "ComboTS1218", K::List, 1},                  // Weather
    {23, 12, "SpinEditTS1219", K::Spin, 10},              // Temperature
    {24, 12, "ComboTS1220", K::List, 0},                  // OwnTerritory
    {25, 12, "EditTS1221", K::Edit, 5},                   // PoliceVisible
    {26, 12, "EditTS1222", K::Edit, 0},                   // RiotPoliceVisible
    {27, 12, "EditTS1223", K::Edit, 1},                   // PoliceVehicles
    {28, 13, "ComboTS1302P", K::List, 1},                 // ExpectsProblemsP
    {29, 13, "ComboTS1302O", K::List, 1},                 // ExpectsProblemsO
    {30, 13, "ComboTS1304P", K::List, 2},                 // ReputationEventP
    {31, 13, "ComboTS1304O", K::List, 2},                 // ReputationEventO
    {33, 13, "ComboTS1305P", K::List, 2},                 // ReputationPerformerP
    {34, 13, "ComboTS1305O", K::List, 2},                 // ReputationPerformerO
    {35, 13, "ComboTS1306P", K::List, 2},                 // CommotionP
    {36, 13, "ComboTS1306O", K::List, 2},                 // CommotionO
    {37, 13, "ComboTS1314", K::List, 2},                  // MediaNow
    {38, 13, "ComboTS1316", K::List, 2},                  // MediaSoon
    {39, 14, "ComboTS1403", K::List, 2},                  // OrgExperienceManagement
    {40, 14, "ComboTS1404", K::List, 2},                  // OrgExperienceScenarios
    {41, 14, "ComboTS1405", K::List, 2},                  // OrgExperienceSecurity
    {42, 14, "ComboTS1406", K::List, 1},                  // OrgCapacitySecurity
    {43, 14, "ComboTS1408", K::List, 2},                  // TransportQuality
    {44, 14, "ComboTS1409", K::List, 1},                  // TransportCapacity
    {45, 14, "ComboTS1413", K::List, 2},                  // AuthExperienceManagement
    {46, 14, "ComboTS1414", K::List, 2},                  // AuthExperienceScenarios
    {47, 14, "ComboTS1415", K::List, 2},                  // AuthExperienceInfo
    {48, 14, "ComboTS1416", K::List, 1},                  // AuthCapacityExecutives
    {49, 14, "ComboTS1417", K::List, 0},                  // PeaceDetachment
    {50, 15, "ComboTS1502", K::List, 0},                  // PlanFlexibility
    {51, 15, "ComboTS1503", K::List, 0},                  // ZeroTolerance
    {52, 15, "ComboTS1505", K::List, 0},                  // AudienceTreatment
    {53, 15, "SpinEditTS1506", K::Spin, 30},              // PercentTroubleMakers
    {54, 15, "ComboTS1508", K::List, 0},                  // PriorConsultation
    {55, 15, "ComboTS1510", K::List, 0},                  // GroupsRefusing
    {56, 15, "ComboTS1512", K::List, 0},                  // EnterTerritory
    {57, 15, "ComboTS1514", K::List, 0},                  // RestrictFreedom
    {58, 15, "ComboTS1516", K::List, 0},                  // CrowdManagement
    {59, 15, "ComboTS1518", K::List, 0},                  // CrowdControl
    {60, 15, "ComboTS1520", K::List, 0},                  // RiotControl
    {61, 16, "ScrollBarTS1601", K::Scale, kSetByNewData}, // Categorisation: 50
    {62, 16, "ScrollBarTS1604", K::Scale, kSetByNewData}, // Fate: 50
};

} // namespace

std::span<const FieldInput> FieldInputs() {
    return kFieldInputs;
}
