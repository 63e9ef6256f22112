/*
 * Checks the fixed byte layout of the event record. Its numbers are 4-byte little-endian values at
 * offset 4 × index. Its strings follow as a length byte and a fixed capacity of characters at set
 * offsets, with zero tails. Decoding clamps lengths that are too long and ignores bytes beyond a
 * string's length, and re-encoding writes them as zero. Also checks that ShortString::assign
 * truncates to capacity and that doubles round-trip little-endian.
 */
#include "bytes.h"
#include "event_record.h"

#include <gtest/gtest.h>

#include <string>

using namespace zav;

TEST(EventRecord, NumbersLieAtFourTimesTheirIndexLittleEndian) {
    TEventParameters p;
    // The index goes in the low byte, so b[4 * i] == i identifies each slot.
    for (int i = 0; i < TEventParameters::NumberCount; ++i)
        p.number(i) = 0x01020300 + i;
    p.Fate = -2; // two's complement
    const EventRecordBytes b = encodeEventRecord(p);
    for (int i = 0; i < 62; ++i) {
        EXPECT_EQ(b[4 * i], i) << i;
        EXPECT_EQ(b[4 * i + 1], 0x03);
        EXPECT_EQ(b[4 * i + 2], 0x02);
        EXPECT_EQ(b[4 * i + 3], 0x01);
    }
    // Fate occupies bytes 248 to 251, right after the 62 numbers. -2 is stored as FE FF FF FF, and
    // the test checks the two outer bytes.
    EXPECT_EQ(b[248], 0xFE);
    EXPECT_EQ(b[251], 0xFF);
    // Named fields sit at their record positions.
    EXPECT_EQ(&p.number(7), &p.OptimalNumber);
    EXPECT_EQ(&p.number(32), &p.ReputationAuxP);
    EXPECT_EQ(&p.number(61), &p.Categorisation);
    EXPECT_EQ(decodeEventRecord(b), p);
}

TEST(EventRecord, StringsAtTheirOffsetsWithZeroTails) {
    TEventParameters p;
    p.EventTypeText.assign("Concert");
    p.EventName.assign("name");
    p.EstimatedBy.assign("???");
    p.DateMade.assign("20260101");
    p.DateLastChange.assign("2026121"); // seven of eight
    EventRecordBytes b = encodeEventRecord(p);
    struct Case {
        std::size_t offset, capacity;
        std::string text;
    } cases[] = {{252, 24, "Concert"},
                 {277, 24, "name"},
                 {302, 24, "???"},
                 {327, 8, "20260101"},
                 {336, 8, "2026121"}};
    for (const auto& c : cases) {
        EXPECT_EQ(b[c.offset], c.text.size());
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[c.offset + 1]), c.text.size()),
                  c.text);
        for (std::size_t i = c.text.size(); i < c.capacity; ++i)
            EXPECT_EQ(b[c.offset + 1 + i], 0) << c.offset;
    }
    // Bytes 345 to 347, after the last string, are written as zero.
    EXPECT_EQ(b[345], 0);
    EXPECT_EQ(b[346], 0);
    EXPECT_EQ(b[347], 0);
}

TEST(EventRecord, OverlongLengthBytesAreClampedAndGarbageIgnored) {
    EventRecordBytes b{};
    // A length of 255 is clamped to the field's capacity of 24, so only bytes 253 to 276 are read.
    b[252] = 255; // inside a 24-character field
    for (int i = 0; i < 24; ++i)
        b[253 + i] = static_cast<unsigned char>('a' + i);
    b[277] = 24; // the next field starts right behind: must not leak into the first
    b[278] = 'Z';
    b[327] = 200; // 8-character field
    b[336] = 2;
    b[337] = '1';
    b[338] = '2';
    b[339] = 'x'; // behind the length: carries nothing
    // A stray byte in the tail after the last string does not survive re-encoding.
    b[345] = 0x55;
    const TEventParameters p = decodeEventRecord(b);
    EXPECT_EQ(p.EventTypeText.str(), "abcdefghijklmnopqrstuvwx");
    EXPECT_EQ(p.EventName.str().size(), 24u);
    EXPECT_EQ(p.EventName.str()[0], 'Z');
    EXPECT_EQ(p.DateMade.str().size(), 8u);
    EXPECT_EQ(p.DateLastChange.str(), "12");

    // Re-encoding writes clamped lengths and zero tails.
    const EventRecordBytes again = encodeEventRecord(p);
    EXPECT_EQ(again[252], 24);
    EXPECT_EQ(again[327], 8);
    EXPECT_EQ(again[339], 0);
    EXPECT_EQ(again[345], 0);
}

TEST(EventRecord, AssignCutsToCapacity) {
    ShortString<8> s;
    // Ten characters are cut to the first eight.
    s.assign("2026121499");
    EXPECT_EQ(s.str(), "20261214");
    s.assign("");
    EXPECT_EQ(s.Length, 0);
    EXPECT_EQ(s.str(), "");
}

TEST(Bytes, DoublesRoundTripLittleEndian) {
    unsigned char b[8];
    bytes::putDouble(b, 1.0);
    // 1.0 is 0x3FF0000000000000 in IEEE 754, so the high byte lands in b[7].
    EXPECT_EQ(b[7], 0x3F);
    EXPECT_EQ(b[6], 0xF0);
    EXPECT_EQ(b[0], 0);
    EXPECT_EQ(bytes::getDouble(b), 1.0);
    bytes::putDouble(b, -0.125);
    EXPECT_EQ(bytes::getDouble(b), -0.125);
}
