// Length-prefixed strings in every record layout: the parameter record (348
// bytes), the knowledge-base and evaluation record (440), the event-type
// record (72) and a string held in memory. A length byte beyond the field's
// capacity is read as the capacity, never past the field; the text is the
// bytes after the length byte; writing a record back zero-fills each field's
// tail and reads the same. The input is cut into records of each layout.
#include "fuzz_support.h"

#include "KnowledgeRecord.h"
#include "bytes.h"
#include "event_record.h"
#include "event_type_record.h"
#include "zav_types.h"

#include <string>

namespace {

// The text a field of this capacity should decode to: the length byte capped at the capacity, then
// that many bytes after it. A length byte of 30 in a 24-character field gives 24 bytes.
std::string expectedText(const std::uint8_t* field, std::size_t capacity) {
    const std::size_t n = field[0] < capacity ? field[0] : capacity;
    return std::string(reinterpret_cast<const char*>(field + 1), n);
}

// Checks one field of a re-encoded record: the length byte equals the decoded text's size, the
// text follows it, and the rest of the field is zero.
void checkField(const unsigned char* written, std::size_t capacity, const std::string& text,
                const std::string& what) {
    FUZZ_CHECK(written[0] == text.size(), what + ": length byte written");
    FUZZ_CHECK(std::string(reinterpret_cast<const char*>(written + 1), text.size()) == text,
               what + ": text written");
    // The field takes 1+capacity bytes, so i runs up to capacity itself; with capacity 8 and a
    // 3-byte text it checks bytes 4 to 8.
    for (std::size_t i = 1 + text.size(); i <= capacity; ++i)
        FUZZ_CHECK(written[i] == 0, what + ": tail not zero");
}

void parameterRecord(const std::uint8_t* p) {
    zav::EventRecordBytes bytes{};
    std::copy(p, p + bytes.size(), bytes.begin());
    const TEventParameters r = zav::decodeEventRecord(bytes);
    const zav::EventRecordBytes again = zav::encodeEventRecord(r);
    const struct {
        std::size_t offset, capacity;
        std::string text;
    } fields[] = {
        {zav::kEventTypeTextOffset, 24, r.EventTypeText.str()},
        {zav::kEventNameOffset, 24, r.EventName.str()},
        {zav::kEstimatedByOffset, 24, r.EstimatedBy.str()},
        {zav::kDateMadeOffset, 8, r.DateMade.str()},
        {zav::kDateLastChangeOffset, 8, r.DateLastChange.str()},
    };
    for (const auto& f : fields) {
        const std::string at = "parameter record, field at " + std::to_string(f.offset);
        FUZZ_CHECK(f.text == expectedText(p + f.offset, f.capacity), at);
        checkField(again.data() + f.offset, f.capacity, f.text, at);
    }
    // Decoding the saved record must give back the same parameters.
    FUZZ_CHECK(zav::decodeEventRecord(again) == r, "parameter record changed by a save");
}

void knowledgeRecord(const std::uint8_t* p) {
    namespace kb = zav::knowledge;
    const kb::TKnowledgeRecord r = kb::decodeRecord(p);
    unsigned char again[kb::kRecordSize] = {};
    kb::encodeRecord(r, again);
    const struct {
        std::size_t offset, capacity;
        const std::string& text;
    } fields[] = {
        {kb::kEventNameOffset, kb::kNameCapacity, r.EventName},
        {kb::kEstimatedByOffset, kb::kNameCapacity, r.EstimatedBy},
        {kb::kDateMadeOffset, kb::kDateCapacity, r.DateMade},
        {kb::kDateLastChangeOffset, kb::kDateCapacity, r.DateLastChange},
    };
    for (const auto& f : fields) {
        const std::string at = "knowledge record, field at " + std::to_string(f.offset);
        FUZZ_CHECK(f.text == expectedText(p + f.offset, f.capacity), at);
        checkField(again + f.offset, f.capacity, f.text, at);
    }
    FUZZ_CHECK(kb::decodeRecord(again) == r, "knowledge record changed by writing it");
}

void eventTypeRecord(const std::uint8_t* p) {
    const TEventTypeRecord r = DecodeEventTypeRecord(p);
    // Names stay within 24 characters whatever length byte the input holds.
    FUZZ_CHECK(r.DutchName.size() <= 24 && r.EnglishName.size() <= 24, "event-type name length");
    const EventTypeRecordBytes again = EncodeEventTypeRecord(r);
    // The English name is checked at byte 25, right after the Dutch field's length byte and its 24
    // characters.
    checkField(again.data(), 24, expectedText(p, 24), "event type, Dutch name");
    checkField(again.data() + 25, 24, expectedText(p + 25, 24), "event type, English name");
}

// A string in memory whose length byte was set beyond its capacity.
template <std::size_t N> void inMemory(const std::uint8_t* p) {
    ShortString<N> s;
    s.Length = p[0];
    // Copies exactly N bytes after the length byte, which the caller's record of N+1 bytes
    // provides; the length byte itself may exceed N.
    std::copy(p + 1, p + 1 + N, s.Chars.begin());
    const std::string text = s.str();
    FUZZ_CHECK(text.size() == (p[0] < N ? p[0] : N), "string in memory: length");
    FUZZ_CHECK(text == std::string(reinterpret_cast<const char*>(p + 1), text.size()),
               "string in memory: text");
    ShortString<N> copy;
    // Assigning the capped text back must keep it and leave a length within N.
    copy.assign(text);
    FUZZ_CHECK(copy.str() == text && copy.Length <= N, "string in memory: assign");
}

template <std::size_t Size, class Check>
void eachRecord(const std::uint8_t* data, std::size_t size, Check check) {
    // Only whole records are checked and a trailing remainder is skipped: with size 100 and Size
    // 25 there are four, with size 30 just one.
    for (std::size_t at = 0; at + Size <= size; at += Size)
        check(data + at);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    eachRecord<zav::kEventRecordSize>(data, size, parameterRecord);
    eachRecord<zav::knowledge::kRecordSize>(data, size, knowledgeRecord);
    eachRecord<kEventTypeRecordSize>(data, size, eventTypeRecord);
    // Sizes 25, 9 and 13 are a length byte plus 24, 8 and 12 characters.
    eachRecord<25>(data, size, inMemory<24>);
    eachRecord<9>(data, size, inMemory<8>);
    eachRecord<13>(data, size, inMemory<12>);
    return 0;
}
