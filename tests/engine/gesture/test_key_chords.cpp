/*
 * Checks which held-key combinations each chord predicate accepts, and how handle kinds map to
 * sides and corners. Chord predicates read a key table passed in by the caller, whereas the escape
 * check reads key state shared by the whole process. The chords match exactly, so one extra held
 * key is enough to make most of them fail.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>

#include "engine/base/key_state.h"
#include "engine/base/key_state_table.h"
#include "engine/gesture/key_chords.h"

namespace {

enum : uint32_t { kShift = 0x10, kCtrl = 0x11, kAlt = 0x12, kSpace = 0x20, kA = 0x41, kZ = 0x5a, kRot = 0x1d };

} // namespace

// Each row lists the answer of every predicate for one held set, so a predicate that accepts too
// much is caught as well as one that accepts too little. For any set but the empty one,
// noneOrShiftCtrl and notShiftCtrl give opposite answers; with nothing held both are true.
TEST(KeyChords, ExactChordsOnTheLatestHeldSet)
{
    // Columns: onlyA onlyZ onlySpace onlyShift onlyCtrl onlyAlt rotate noneOrShiftCtrl altCtrl
    // shiftCtrl notShiftCtrl spaceCtrl spaceCtrlAlt.
    const struct {
        std::initializer_list<uint32_t> held;
        // Column i belongs to tests[i], so a new predicate needs its entry at the same position in
        // both, and the count changed in the loop too.
        bool expect[13];
    } cases[] = {
        {{}, {0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 1, 0, 0}},
        {{kA}, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0}},
        {{kShift, kA}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0}},
        {{kZ}, {0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0}},
        {{kSpace}, {0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0}},
        {{kShift}, {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0}},
        {{kCtrl}, {0, 0, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0}},
        {{kAlt}, {0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0}},
        {{kRot}, {0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0}},
        {{kSpace, kShift}, {0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0}},
        {{kAlt, kSpace}, {0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0}},
        {{kRot, kSpace}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0}},
        {{kCtrl, kAlt}, {0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 0}},
        {{kShift, kCtrl}, {0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0}},
        {{kSpace, kCtrl}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0}},
        {{kAlt, kCtrl, kSpace}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1}},
        {{kSpace, kShift, kCtrl}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0}},
        {{kShift, kCtrl, kAlt}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0}},
    };
    using Test = bool (*)(const tolv::TKeyStateTable&);
    const Test tests[13] = {
        tolv::keysOnlyA,       tolv::keysOnlyZ,     tolv::keysOnlySpace,         tolv::keysOnlyShift,
        tolv::keysOnlyCtrl,    tolv::keysOnlyAlt,   tolv::keysRotateChord,       tolv::keysNoneOrShiftCtrl,
        tolv::keysAltCtrl,     tolv::keysShiftCtrl, tolv::keysNotShiftCtrlChord, tolv::keysSpaceCtrl,
        tolv::keysSpaceCtrlAlt};
    for (const auto& c : cases) {
        // A new table for every case keeps keys from the previous one from counting.
        tolv::TKeyStateTable keys;
        for (uint32_t key : c.held)
            keys.press(key);
        for (int i = 0; i < 13; ++i)
            EXPECT_EQ(tests[i](keys), c.expect[i]) << "case of " << c.held.size() << " keys, first "
                                                   << (c.held.size() ? *c.held.begin() : 0) << ", test " << i;
    }
}

TEST(KeyChords, ReleasedKeysNoLongerCount)
{
    tolv::TKeyStateTable keys;
    keys.press(kShift);
    keys.press(kA);
    keys.release(kShift);
    // Shift went down first and came up first, so what is left is A alone.
    EXPECT_TRUE(tolv::keysOnlyA(keys));
    keys.release(kA);
    EXPECT_TRUE(tolv::keysNoneOrShiftCtrl(keys));
}

TEST(KeyChords, HandleKinds)
{
    // Kinds -1..8: none, then round the rectangle from the top-left, then out of range.
    const struct {
        // Even kinds are corners, 1 and 5 the top and bottom, 3 and 7 the sides, so exactly one
        // test holds for each kind from 0 to 7.
        int32_t kind;
        bool side, topBottom, corner;
    } cases[] = {
        {-1, false, false, false}, {0, false, false, true},  {1, false, true, false}, {2, false, false, true},
        {3, true, false, false},   {4, false, false, true},  {5, false, true, false}, {6, false, false, true},
        {7, true, false, false},   {8, false, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(tolv::isSideHandleKind(c.kind), c.side) << c.kind;
        EXPECT_EQ(tolv::isTopBottomHandleKind(c.kind), c.topBottom) << c.kind;
        EXPECT_EQ(tolv::isCornerHandleKind(c.kind), c.corner) << c.kind;
    }
}

TEST(KeyChords, EscapeIsReadFromTheProcessKeysNotTheCanvasTable)
{
    tolv::TKeyStateTable keys;
    keys.press(0x1b);
    // The press above went only to the local table, which this check does not look at.
    EXPECT_FALSE(tolv::isEscapeDown());
    tolv::setPhysicalKeyHeld(0x1b, true);
    EXPECT_TRUE(tolv::isEscapeDown());
    tolv::setPhysicalKeyHeld(0x1b, false);
    EXPECT_FALSE(tolv::isEscapeDown());
    // The process keys outlive this test, so they are emptied before others run.
    tolv::clearPhysicalKeys();
}
