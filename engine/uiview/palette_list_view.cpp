/*
 * Measures the grid while painting it, then answers the mouse from those measurements. The layout
 * walk in render finds columns_ and rows_, and indexAt reads both, so hit tests follow the last
 * painted layout. Presses record the entry, moves update hover_, and a release compares the two to
 * report a right click or reorder the shared entries in place. The current entry is changed by
 * setCurrent and clearSelection; presses and releases just return an action for the caller to
 * carry out.
 */
#include "engine/uiview/palette_list_view.h"

#include <algorithm>

#include "engine/colour/color_management.h"
#include "engine/uiview/list_scroll.h"

namespace tolv {

namespace {

// Logical pixels of a cell's side.
constexpr double paletteCellSide = 14.0;
constexpr uint32_t paletteBackground = 0xff4a4747;
constexpr uint32_t paletteCellFrame = 0xff3a3737;
constexpr uint32_t paletteRed = 0xffff0000;
constexpr uint32_t paletteGhostFrame = 0xff0000ff;
constexpr uint32_t paletteWhite = 0xffffffff;
constexpr uint32_t paletteOutline = 0xff000000;
constexpr uint8_t paletteOutlineOpacity = 24;
constexpr uint8_t paletteHoverOpacity = 128;
constexpr uint8_t paletteCurrentOpacity = 196;
constexpr uint8_t paletteDimOpacity = 96;
constexpr uint8_t paletteOpaque = 255;

} // namespace

void PaletteListView::attach(IListScroll* bar, int32_t topOffset, std::vector<CMangaPalette>* entries)
{
    scrollBar_ = bar;
    topOffset_ = topOffset;
    entries_ = entries;
}

void PaletteListView::resize(int32_t w, int32_t h, double dpr)
{
    // The ratio is set before cellSize is read below, because the cell side is derived from it.
    image_.setDevicePixelRatio(dpr);
    image_.resize(w, h);
    if (scrollBar_)
        scrollBar_->setScrollRange(rows_, cellSize(), h);
}

int32_t PaletteListView::cellSize() const
{
    // The side is cut to whole pixels: a ratio of 1.5 gives 21, and 1.25 gives 17 from 17.5.
    return int32_t(paletteCellSide * image_.devicePixelRatio());
}

int32_t PaletteListView::scrollValue() const
{
    return scrollBar_ ? scrollBar_->value() : 0;
}

int32_t PaletteListView::indexAt(int32_t x, int32_t y) const
{
    const int32_t s = cellSize();
    if (s <= 0)
        return -1;
    const int32_t col = x / s;
    // Turns a widget y into a row of the whole scrolled grid: with a cell of 14, an offset of 20
    // and a scroll of 28, y 25 gives 33 / 14, row 2.
    const int32_t row = (y - topOffset_ + scrollValue()) / s;
    if (col >= columns_ || row >= rows_)
        return -1;
    const int32_t i = row * columns_ + col;
    // The last row may be partly filled, so a cell inside the grid can still have no entry.
    return i < 0 || i >= entryCount() ? -1 : i;
}

PaletteListAction PaletteListView::mousePress(int32_t x, int32_t y, int32_t button)
{
    button_ = button == buttonRight ? buttonRight : buttonLeft;
    PaletteListAction action;
    const int32_t i = indexAt(x, y);
    if (i == -1)
        return action;
    if (button == buttonLeft) {
        action.kind = PaletteListAction::select;
        action.index = i;
    }
    if (button == buttonLeft || button == buttonRight) {
        pressed_ = true;
        pressIndex_ = i;
    }
    return action;
}

void PaletteListView::mouseMove(int32_t x, int32_t y)
{
    pointerX_ = x;
    pointerY_ = y;
    hover_ = indexAt(x, y);
}

// Works from hover_ as the last mouseMove left it; the release position itself is ignored. The
// press is forgotten whatever the outcome.
PaletteListAction PaletteListView::mouseRelease(int32_t, int32_t)
{
    PaletteListAction action;
    // Both indices are checked against the present count, since the entries are held by pointer
    // and may have shrunk since the press.
    if (pressed_ && pressIndex_ != -1 && hover_ != -1 && entries_ && hover_ < entryCount()
        && pressIndex_ < entryCount()) {
        if (hover_ == pressIndex_ && button_ == buttonRight) {
            action.kind = PaletteListAction::rightClick;
            action.clickedIndex = hover_;
        } else if (!locked) {
            // The pressed entry leaves its place and the ones between close up behind it.
            auto from = entries_->begin() + pressIndex_;
            // With A B C D, dragging entry 0 onto 2 gives B C A D, and dragging 2 onto 0 gives C A
            // B D. Either way the moved entry ends at hover_, which is the index reported.
            auto to = entries_->begin() + hover_;
            if (pressIndex_ < hover_)
                std::rotate(from, from + 1, to + 1);
            else if (hover_ < pressIndex_)
                std::rotate(to, from, from + 1);
            action.kind = PaletteListAction::select;
            action.index = hover_;
        }
    }
    pressed_ = false;
    pressIndex_ = -1;
    return action;
}

void PaletteListView::setCurrent(int32_t i)
{
    if (i >= 0 && i < entryCount())
        current_ = i;
}

void PaletteListView::clearSelection()
{
    hover_ = -1;
    current_ = -1;
}

void PaletteListView::render(QPainter* painter, CColorManagement* colorManagement)
{
    const int32_t s = cellSize();
    const int32_t count = entryCount();
    image_.fill(paletteBackground);
    // Cells and the two passes over them share one walk of the layout.
    const auto walk = [&](auto&& visit) {
        int32_t x = 0;
        int32_t y = -scrollValue();
        int32_t ended = 0;
        int32_t columns = 0;
        for (int32_t i = 0; i < count; ++i) {
            visit(i, x, y);
            x += s;
            // A cell that would touch or pass the right edge starts a new row. With cells of 14, a
            // width of 100 holds seven, while a width of 98 holds six.
            if (x + s >= image_.width) {
                if (columns == 0)
                    columns = i + 1;
                y += s;
                x = 0;
                // A row filled exactly by the last entry opens no empty row after it.
                if (i != count - 1)
                    ++ended;
            }
        }
        return std::pair<int32_t, int32_t>{columns == 0 ? count : columns, ended + 1};
    };
    int32_t ghostX = 0;
    int32_t ghostY = 0;
    const auto [columns, rows] = walk([&](int32_t i, int32_t x, int32_t y) {
        image_.fillRect(x, y, s, s, paletteCellFrame);
        image_.fillRect(x + 1, y + 1, s - 2, s - 2, (*entries_)[size_t(i)].color);
        image_.drawRectOutline(x, y, s, s, paletteOutline, paletteOutlineOpacity);
        if (pressed_ && i == hover_) {
            ghostX = x;
            ghostY = y;
        }
    });
    columns_ = columns;
    rows_ = rows;
    // The marks need a second pass, as cells painted later would otherwise be free to cover them.
    walk([&](int32_t i, int32_t x, int32_t y) {
        if (i == hover_)
            image_.drawRectOutline(x, y, s, s, paletteRed, paletteHoverOpacity);
        if (i == current_) {
            image_.drawRectOutline(x, y, s, s, paletteRed, paletteCurrentOpacity);
            image_.drawRectOutline(x + 1, y + 1, s - 2, s - 2, paletteRed, paletteCurrentOpacity);
        }
    });
    if (pressed_ && !locked && hover_ != -1 && pressIndex_ >= 0 && pressIndex_ < count) {
        // The grid is dimmed only once the drag has left its own cell; the ghost drawn next stays
        // at full strength.
        if (hover_ != pressIndex_)
            image_.blendAll(paletteWhite, paletteDimOpacity);
        image_.fillRect(ghostX, ghostY, s, s, paletteWhite);
        image_.fillRect(ghostX + 1, ghostY + 1, s - 2, s - 2, (*entries_)[size_t(pressIndex_)].color);
        image_.drawRectOutline(ghostX, ghostY, s, s, paletteGhostFrame, paletteOpaque);
        image_.drawRectOutline(ghostX + 1, ghostY + 1, s - 2, s - 2, paletteGhostFrame, paletteOpaque);
    }
    // Conversion comes after all drawing, so marks and ghost are converted along with the cells.
    if (colorManagement)
        colorManagement->applyToImage(image_);
    if (painter)
        image_.drawAt(painter, 0, topOffset_);
}

} // namespace tolv
