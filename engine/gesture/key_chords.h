#pragma once

#include <cstdint>

namespace tolv {

class TKeyStateTable;

// The exact key chords the canvas acts on, each read from the latest held-key set of the
// canvas's key table: "only K" means K is the one key held, "exactly S" that every held key is
// in S and as many keys are held as S has.
constexpr uint32_t chordKeyShift = 0x10;
constexpr uint32_t chordKeyCtrl = 0x11;
constexpr uint32_t chordKeyAlt = 0x12;
constexpr uint32_t chordKeySpace = 0x20;
constexpr uint32_t chordKeyA = 0x41;
constexpr uint32_t chordKeyZ = 0x5a;
constexpr uint32_t chordKeyRotate = 0x1d;
constexpr uint32_t chordKeyEscape = 0x1b;

// Escape is held anywhere in the application (the process-wide key state, not the canvas table).
bool isEscapeDown();

bool keysOnlyA(const TKeyStateTable& keys);
bool keysOnlyZ(const TKeyStateTable& keys);
bool keysOnlySpace(const TKeyStateTable& keys);
bool keysOnlyShift(const TKeyStateTable& keys);
bool keysOnlyCtrl(const TKeyStateTable& keys);
bool keysOnlyAlt(const TKeyStateTable& keys);
// Only 0x1d, or exactly Space with Shift, or exactly Space with Alt.
bool keysRotateChord(const TKeyStateTable& keys);
// No key, only Shift, only Ctrl, or exactly Shift with Ctrl.
bool keysNoneOrShiftCtrl(const TKeyStateTable& keys);
bool keysAltCtrl(const TKeyStateTable& keys);
bool keysShiftCtrl(const TKeyStateTable& keys);
// Neither only Shift, nor only Ctrl, nor exactly Shift with Ctrl.
bool keysNotShiftCtrlChord(const TKeyStateTable& keys);
bool keysSpaceCtrl(const TKeyStateTable& keys);
bool keysSpaceCtrlAlt(const TKeyStateTable& keys);

// Handle kinds of a rectangle, numbered round it: 0 top-left, 1 top, 2 top-right, 3 right,
// 4 bottom-right, 5 bottom, 6 bottom-left, 7 left; -1 none.
bool isSideHandleKind(int32_t kind);
bool isTopBottomHandleKind(int32_t kind);
bool isCornerHandleKind(int32_t kind);

} // namespace tolv
