// Records shared by the program and its two computation libraries.
//
// These are plain, standard-layout records: they cross the library boundary
// by pointer with the caller owning them, and nothing inside them is
// allocated. Their byte images (files, the 348-byte parameter record) are
// never produced by casting: see event_record.h for the codec.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Marks stored in numeric answers.
inline constexpr std::int32_t kEmptyNumber = -999;      // numeric answer left empty
inline constexpr std::int32_t kUnreadableNumber = -998; // numeric answer that cannot be read
inline constexpr std::int32_t kNoChoice = -1;           // list answer with no item chosen

// A length-prefixed 8-bit string of fixed capacity N (bytes in Windows-1252).
// Bytes behind Length carry nothing; assign() zero-fills them.
template <std::size_t N> struct ShortString {
    static_assert(N <= 255);
    std::uint8_t Length = 0;
    std::array<char, N> Chars{};

    static constexpr std::size_t Capacity = N;

    // The current text; a length byte larger than the capacity is read as N.
    std::string str() const {
        const std::size_t n = Length > N ? N : Length;
        return std::string(Chars.data(), n);
    }
    // Stores the first N bytes of text and zero-fills the rest.
    void assign(std::string_view text) {
        const std::size_t n = text.size() > N ? N : text.size();
        Chars.fill(0);
        for (std::size_t i = 0; i < n; ++i)
            Chars[i] = text[i];
        Length = static_cast<std::uint8_t>(n);
    }
    bool operator==(const ShortString&) const = default;
};

// One event's answers: 63 signed 32-bit numbers and five short strings.
// Byte image: 348 bytes, number i at byte 4*i, strings at 252, 277, 302 (24
// characters) and 327, 336 (8 characters), then three unused bytes.
struct TEventParameters {
    std::int32_t EventTypeCode = 0;            // 0
    std::int32_t EventDay = 0;                 // 1
    std::int32_t EventMonth = 0;               // 2
    std::int32_t EventYear = 0;                // 3
    std::int32_t EventWeekday = 0;             // 4: 1 = Sunday .. 7; 0 never filled
    std::int32_t StartHour = 0;                // 5
    std::int32_t DurationHours = 0;            // 6
    std::int32_t OptimalNumber = 0;            // 7
    std::int32_t ExpectedNumber = 0;           // 8
    std::int32_t AverageAge = 0;               // 9
    std::int32_t AgeDispersion = 0;            // 10
    std::int32_t PercentMen = 0;               // 11
    std::int32_t Subgroups = 0;                // 12
    std::int32_t Animosity = 0;                // 13
    std::int32_t DrugsAlcohol = 0;             // 14
    std::int32_t AimedAtGoals = 0;             // 15
    std::int32_t AimedAtPastime = 0;           // 16
    std::int32_t RiskActivities = 0;           // 17
    std::int32_t Location1 = 0;                // 18
    std::int32_t Location2 = 0;                // 19
    std::int32_t TicketPrice = 0;              // 20
    std::int32_t Entrance = 0;                 // 21
    std::int32_t Weather = 0;                  // 22
    std::int32_t Temperature = 0;              // 23
    std::int32_t OwnTerritory = 0;             // 24
    std::int32_t PoliceVisible = 0;            // 25
    std::int32_t RiotPoliceVisible = 0;        // 26
    std::int32_t PoliceVehicles = 0;           // 27
    std::int32_t ExpectsProblemsP = 0;         // 28
    std::int32_t ExpectsProblemsO = 0;         // 29
    std::int32_t ReputationEventP = 0;         // 30
    std::int32_t ReputationEventO = 0;         // 31
    std::int32_t ReputationAuxP = 0;           // 32: no input; kept from opened files
    std::int32_t ReputationPerformerP = 0;     // 33
    std::int32_t ReputationPerformerO = 0;     // 34
    std::int32_t CommotionP = 0;               // 35
    std::int32_t CommotionO = 0;               // 36
    std::int32_t MediaNow = 0;                 // 37
    std::int32_t MediaSoon = 0;                // 38
    std::int32_t OrgExperienceManagement = 0;  // 39
    std::int32_t OrgExperienceScenarios = 0;   // 40
    std::int32_t OrgExperienceSecurity = 0;    // 41
    std::int32_t OrgCapacitySecurity = 0;      // 42
    std::int32_t TransportQuality = 0;         // 43
    std::int32_t TransportCapacity = 0;        // 44
    std::int32_t AuthExperienceManagement = 0; // 45
    std::int32_t AuthExperienceScenarios = 0;  // 46
    std::int32_t AuthExperienceInfo = 0;       // 47
    std::int32_t AuthCapacityExecutives = 0;   // 48
    std::int32_t PeaceDetachment = 0;          // 49
    std::int32_t PlanFlexibility = 0;          // 50
    std::int32_t ZeroTolerance = 0;            // 51
    std::int32_t AudienceTreatment = 0;        // 52
    std::int32_t PercentTroubleMakers = 0;     // 53
    std::int32_t PriorConsultation = 0;        // 54
    std::int32_t GroupsRefusing = 0;           // 55
    std::int32_t EnterTerritory = 0;           // 56
    std::int32_t RestrictFreedom = 0;          // 57
    std::int32_t CrowdManagement = 0;          // 58
    std::int32_t CrowdControl = 0;             // 59
    std::int32_t RiotControl = 0;              // 60
    std::int32_t Categorisation = 0;           // 61: scale 0..100
    std::int32_t Fate = 0;                     // 62: scale 0..100
    ShortString<24> EventTypeText;
    ShortString<24> EventName;
    ShortString<24> EstimatedBy;
    ShortString<8> DateMade;       // yyyymmdd
    ShortString<8> DateLastChange; // yyyymmdd

    static constexpr int NumberCount = 63;

    // Number i (0..62) in record order.
    std::int32_t& number(int i);
    std::int32_t number(int i) const;

    bool operator==(const TEventParameters&) const = default;
};

// Probabilities: three groups of eight doubles (violence, pushing,
// accidents). Doubles 0..5 of a group are the (Low, High) pairs overall,
// audience-and-media side, organisation-and-authorities side; 6 and 7 carry
// nothing and are handed back as passed.
struct TPredictionResults {
    std::array<double, 24> Values{};

    // kind 1..3, d 0..7
    double& at(int kind, int d) { return Values[static_cast<std::size_t>(8 * (kind - 1) + d)]; }
    double at(int kind, int d) const {
        return Values[static_cast<std::size_t>(8 * (kind - 1) + d)];
    }
    bool operator==(const TPredictionResults&) const = default;
};

// The word "problems" in the current language: a 39-byte value whose first 13
// bytes are a length-prefixed string of at most 12 characters.
struct TProblemsWord {
    ShortString<12> Word;
    std::array<char, 26> Unused{};
    bool operator==(const TProblemsWord&) const = default;
};
