#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/image/image_view.h"

class QPainter;

namespace tolv {

class CImage32;
class IListScroll;
struct TBrushInfo;

// One brush group of the list, known by its place among the groups; brushes name it by that place.
struct BrushGroup {
    bool open = true;
    std::u16string name;
};

// What a press or a release did: nothing, made the brush at index the active one (a press, or a drag
// that moved a brush to index), or clicked the gear of a brush row.
enum class BrushListAction { none = 0, activated = 1, gear = 2 };

struct BrushListResult {
    BrushListAction kind = BrushListAction::none;
    int32_t index = 0;
};

// The brush list's model and painter: the groups (owned) and the panel's brush records (not owned)
// as rows of one height, each group's header followed by its brushes while it is open, then the
// brushes without a group. It answers hit tests, follows the hovered row, the active brush and a
// press-and-drag, reorders the records when a drag ends on another brush, and renders the rows
// into its own image. Every position is in device pixels of the panel.
class BrushListView : public CImageView {
public:
    // Mouse buttons as the panel passes them.
    static constexpr int32_t primaryButton = 1;
    static constexpr int32_t secondaryButton = 2;

    BrushListView() = default;

    // The scroll bar counts device pixels; the image is drawn top offset pixels down the panel.
    void attach(IListScroll* scrollBar, int32_t topOffset, std::vector<TBrushInfo>* brushes);
    // The brush at index becomes the active and the hovered one; an index outside the records
    // clears both.
    void setActive(int32_t index);
    int32_t activeBrush() const { return active_; }
    void setBackgroundColor(uint32_t colour) { background_ = colour; }
    // Drawn on the active and hovered rows; not owned, may be null.
    void setGearIcon(const CImage32* icon) { gear_ = icon; }

    using CImageView::resize;
    // The image becomes width x height device pixels at the ratio; the scroll range follows.
    void resize(int32_t width, int32_t height, double ratio);
    void updateScrollBar();

    std::vector<BrushGroup>& groups() { return groups_; }
    const std::vector<BrushGroup>& groups() const { return groups_; }
    // The records whose group is the given one (-1 for those without a group), in list order.
    std::vector<int32_t> brushesOfGroup(int32_t group) const;

    // The row at y: a group index with isGroup set, a brush index, or -1.
    struct Hit {
        int32_t index = -1;
        bool isGroup = false;
    };
    Hit hitTest(int32_t y) const;

    BrushListResult mousePress(int32_t x, int32_t y, int32_t button);
    void mouseMove(int32_t x, int32_t y);
    BrushListResult mouseRelease(int32_t x, int32_t y);
    // The row showing the active brush, its group's header while the group is closed; 0 without one.
    int32_t rowOfActive() const;
    int32_t rowCount() const { return int32_t(layoutRows().size()); }

    // Paints every row and the drag feedback into the image and draws the image into the painter;
    // a null painter only paints.
    void render(QPainter* painter);

    int32_t rowHeight() const;
    int32_t indent() const;
    int32_t fontPixelSize() const;
    // The x from which a press releases on the gear.
    int32_t gearX() const;

    int32_t hoverBrush() const { return hoverBrush_; }
    int32_t hoverIndex() const { return hoverIndex_; }
    bool hoverIsGroup() const { return hoverIsGroup_; }
    bool isDragging() const { return dragging_; }
    int32_t dragSource() const { return dragSource_; }

private:
    struct Row {
        int32_t index;
        bool isGroup;
    };
    std::vector<Row> layoutRows() const;
    int32_t memberCount(int32_t group) const;
    int32_t scrollOffset() const;
    bool dragActive() const;
    void drawHeader(QPainter& text, int32_t group, int32_t members, int32_t y);
    void drawBrushRow(QPainter& text, int32_t brush, int32_t x0, int32_t y, bool active, bool hovered);
    void drawDragFeedback(QPainter& text, const std::vector<Row>& rows);

    IListScroll* scrollBar_ = nullptr;
    uint32_t background_ = 0xff000000;
    int32_t topOffset_ = 0;
    std::vector<TBrushInfo>* brushes_ = nullptr;
    std::vector<BrushGroup> groups_;
    int32_t lastX_ = 0;
    int32_t lastY_ = 0;
    bool dragging_ = false;
    int32_t dragSource_ = -1;
    int32_t travel_ = 0;
    int32_t hoverBrush_ = -1;
    int32_t hoverIndex_ = -1;
    bool hoverIsGroup_ = false;
    int32_t active_ = -1;
    const CImage32* gear_ = nullptr;
};

// The colour of a brush kind's chip; white for a kind outside 0..15.
uint32_t brushKindColour(uint32_t kind);

} // namespace tolv
