#pragma once

#include <string>

namespace tolv {

class CMangaEvent;
struct TMangaEventState;

// The canvas's status line: the composite colour under the pointer ("RGB ( r, g, b )"), the
// pointer position ("( x, y )"; floored, halves away from zero with the fill and selection
// tools), the current tool's hint from the engine texts, the offset of a move in progress
// ("-> ( dx, dy )", empty without one), the rectangle of a drag ("( x0, y0 ) - ( x1, y1 ) =
// ( w, h )") and the empty text; and the status and hint texts the window shows.
class CMangaEventStatusLine {
public:
    CMangaEventStatusLine(CMangaEvent& owner, TMangaEventState& state) : owner_(owner), state_(state) {}
    CMangaEventStatusLine(const CMangaEventStatusLine&) = delete;
    CMangaEventStatusLine& operator=(const CMangaEventStatusLine&) = delete;

    std::u16string colourText() const;
    std::u16string positionText() const;
    std::u16string toolHintText() const;
    std::u16string moveOffsetText() const;
    std::u16string rectangleText() const;
    std::u16string emptyText() const;
    // Each stores one of them as the status or hint text below; the position and hint wait
    // while a brush stroke runs, and an empty move offset leaves the status text.
    void showPositionAndHint();
    void showColourText();
    void showMoveOffset();
    void showRectangleText();
    void clearStatusText();

    const std::u16string& getStatusText() const { return statusText; }
    const std::u16string& getHintText() const { return hintText; }

private:
    CMangaEvent& owner_;
    TMangaEventState& state_;
    std::u16string statusText;
    std::u16string hintText;
};

} // namespace tolv
