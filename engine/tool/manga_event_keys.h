#pragma once

#include <cstdint>
#include <string>

#include "engine/base/key_state_table.h"
#include "engine/gesture/key_mode.h"
#include "engine/page/paint_context.h"
#include "engine/page/refresh_flag.h"

namespace tolv {

class CMangaEvent;
struct TMangaEventState;

// Keys of the canvas, Windows virtual-key codes. keyDown records a press (an auto-repeat changes
// nothing more), chooses the key mode and acts on Enter (completes a multi-click shape, with the
// flags of what that changed; the next press is a new shape's first point) and Escape (drops the
// clicked points, puts an edited ruler back from its backup: 0x40); Space prepares the view for
// navigation. keyUp records the release: a tap of the key 0x1d shorter
// than 200 ms puts the view upright (0x10), and once no letter, digit or function key is held the
// key table is forgotten. Delete removes the grabbed point of a multi-click shape.
class CMangaEventKeys {
public:
    CMangaEventKeys(CMangaEvent& owner, TMangaEventState& state) : owner_(owner), state_(state) {}
    CMangaEventKeys(const CMangaEventKeys&) = delete;
    CMangaEventKeys& operator=(const CMangaEventKeys&) = delete;

    RefreshFlags keyDown(TPaintContext* target, uint32_t key);
    RefreshFlags keyUp(TPaintContext* target, uint32_t key);
    // The key mode of the held chord; leaving or entering scroll and rotate updates the tool
    // state's navigation modes.
    void updateKeyMode(TPaintContext* target);
    void resetKeyTable(TPaintContext* target);

    // The keys that reached the canvas, with their times.
    TKeyStateTable& table() { return keyState; }
    const TKeyStateTable& table() const { return keyState; }
    // The key mode the held key chord turned on.
    KeyMode mode() const { return keyMode; }
    void setMode(KeyMode mode) { keyMode = mode; }
    // The base-point cross of script brushes is shown (only Ctrl held).
    bool crossHairShown() const { return crossHair != 0; }

private:
    KeyMode chooseKeyMode() const;
    void redrawShapePreviewForKey(TPaintContext* target, bool shiftKey);
    // A key changes what the view shows: a move tool's drag, a free transform or an object move.
    bool viewFollowsKeys() const;

    CMangaEvent& owner_;
    TMangaEventState& state_;
    TKeyStateTable keyState;
    KeyMode keyMode = KeyMode::none;
    // A key went down while a stroke was in progress.
    uint8_t strokeKey = 0;
    uint8_t crossHair = 0;
    // The text tool: a press grabbed a text layer or image object.
    uint8_t objectMove = 0;
    std::u16string keyText;
};

} // namespace tolv
