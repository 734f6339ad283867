#pragma once

#include "engine/geometry/point2.h"
#include "engine/page/paint_context.h"

namespace tolv {

class CImage32;
class CMangaEvent;
struct TMangaEventState;

// What the controller draws over the view's last clean render while a drag runs, in view pixels:
// the live outline and status text of the current tool's drag, the outlines of the shape being
// entered, the cross-hair and the base point of a brush script.
class CMangaEventPreviews {
public:
    CMangaEventPreviews(CMangaEvent& owner, TMangaEventState& state) : owner_(owner), state_(state) {}
    CMangaEventPreviews(const CMangaEventPreviews&) = delete;
    CMangaEventPreviews& operator=(const CMangaEventPreviews&) = delete;

    // The live outline and status text of the current tool's drag, redrawn at every move.
    void livePreview(TPaintContext* target);
    // Outlines of the shape being entered, drawn two-tone: the rectangle and ellipse of a box drag
    // (squared, centred and rounded by the tool's options; the shape brush squares with its aspect
    // option or the latched Shift), the line of a line drag (held to 45 degree steps within 5
    // degrees while Shift is latched, the division tool the other way round), the corner points
    // joined up to the pointer, their smooth curve, and the Shift line from the last stroke point.
    void drawRectanglePreview(TPaintContext* target);
    void drawEllipsePreview(TPaintContext* target);
    void drawLinePreview(TPaintContext* target);
    void drawPolylinePreview(TPaintContext* target, bool closing);
    void drawCurvePreview(TPaintContext* target);
    void drawShiftLinePreview(TPaintContext* target);
    // The tool preview with a line between two document points, unless a snap guide is being set.
    void drawStraightLinePreview(TPaintContext* target, const TPoint2& from, const TPoint2& to);
    // Over the last clean render, a red line with a white twin across the whole view through the
    // pointer's view y, and another through its view x, both half opaque; then presented.
    void drawBaseCross(TPaintContext* target);
    // The same cross through the view point (x, y).
    void drawCrosshair(TPaintContext* target, double x, double y);
    // A press with the brush tool and a script that asks for a base point shows the base point in
    // the view, and with only Ctrl held places it at the press. A move hands the script the
    // pointer and, while the cross-hair is up, draws it: true when the move ends there.
    void scriptBasePress(TPaintContext* target);
    bool scriptBaseMove(TPaintContext* target);

private:
    // The view's screen image back to its last clean render, for a preview to draw on.
    bool beginPreview(CImage32*& image);
    // The press and move points of a box drag in view pixels, squared and centred by the options.
    bool previewBox(double& ax, double& ay, double& dx, double& dy, int32_t squareShapeMode);

    CMangaEvent& owner_;
    TMangaEventState& state_;
};

} // namespace tolv
