#pragma once

#include <cstdint>
#include <vector>

#include "engine/image/image_view.h"
#include "engine/page/manga_palette.h"

class QPainter;

namespace tolv {

class CColorManagement;
class IListScroll;

// What a press or a release asks of the palette widget.
struct PaletteListAction {
    enum Kind : int32_t { none = 0, select = 1, rightClick = 2 };
    int32_t kind = none;
    // The entry to select (select).
    int32_t index = -1;
    // The entry clicked with the right button (rightClick).
    int32_t clickedIndex = -1;
};

// The palette panel's grid of colour cells: lays the entries out in rows as wide as the image,
// answers presses, moves and releases in device pixels (a drag reorders the entries itself unless
// the palette is locked) and
// paints the grid into its image. The entries belong to the widget; the scroll bar counts device
// pixels.
class PaletteListView {
public:
    static constexpr int32_t buttonLeft = 1;
    static constexpr int32_t buttonRight = 2;

    PaletteListView() = default;

    void attach(IListScroll* bar, int32_t topOffset, std::vector<CMangaPalette>* entries);
    // The image becomes w x h device pixels at the ratio; the scroll range follows the rows found
    // by the last paint.
    void resize(int32_t w, int32_t h, double dpr);

    PaletteListAction mousePress(int32_t x, int32_t y, int32_t button);
    void mouseMove(int32_t x, int32_t y);
    PaletteListAction mouseRelease(int32_t x, int32_t y);
    // The entry under (x, y), or -1; always -1 before the first paint.
    int32_t indexAt(int32_t x, int32_t y) const;
    void setCurrent(int32_t i);
    void clearSelection();
    // Paints the grid, converts it for display when colour management is given, and draws it at
    // (0, top offset); a null painter only paints.
    void render(QPainter* painter, CColorManagement* colorManagement);

    int32_t cellSize() const;
    double devicePixelRatio() const { return image_.devicePixelRatio(); }
    int32_t scrollValue() const;

    const CImageView& image() const { return image_; }
    int32_t columns() const { return columns_; }
    int32_t rows() const { return rows_; }
    int32_t current() const { return current_; }
    int32_t hover() const { return hover_; }
    bool pressed() const { return pressed_; }

    // The palette is locked: a drag neither moves an entry nor shows where it would go.
    bool locked = false;

private:
    int32_t entryCount() const { return entries_ ? int32_t(entries_->size()) : 0; }

    IListScroll* scrollBar_ = nullptr;
    int32_t topOffset_ = 0;
    std::vector<CMangaPalette>* entries_ = nullptr;
    CImageView image_;
    int32_t button_ = buttonLeft;
    int32_t pointerX_ = 0;
    int32_t pointerY_ = 0;
    bool pressed_ = false;
    int32_t pressIndex_ = -1;
    int32_t hover_ = -1;
    int32_t current_ = -1;
    int32_t columns_ = 0;
    int32_t rows_ = 0;
};

} // namespace tolv
