#pragma once

#include <cstdint>
#include <memory>

namespace tolv {

class CMangaRedudState;
class CMangaStrokeBuffers;
struct TBrushInfo;

// Tool groups: 0 brush, 1 fill, 3 path, 4 frame division, 5 selection, 6 move, 7 view, 8 text,
// 9 gradation, 10 extra tools by id (2 is not used).
enum TToolGroup : int32_t {
    kToolGroupBrush = 0,
    kToolGroupFill = 1,
    kToolGroupPath = 3,
    kToolGroupDiv = 4,
    kToolGroupSelect = 5,
    kToolGroupMove = 6,
    kToolGroupView = 7,
    kToolGroupText = 8,
    kToolGroupGradation = 9,
    kToolGroupExtra = 10,
};

// Which tool is chosen: the tool group and, per group, the sub-tool last chosen in it.
struct TToolInfo {
    int32_t group = 0;
    int32_t brushSubTool = 0;     // 0 brush, 1 dot pen, 2 clone brush, 3 eraser
    int32_t fillSubTool = 0;      // 0 rectangle, 1 ellipse, 2 polygon, 3 line, 4 bucket, 5 frame,
                                  // 6 rectangle frame
    int32_t selectionSubTool = 0; // 0 rectangle, 1 ellipse, 2 polygon, 3 lasso, 4 wand, 5 pen,
                                  // 6 lasso eraser
    int32_t pathSubTool = 0;      // 0..3
    int32_t moveSubTool = 0;      // 0 move, 1 rotate
    int32_t viewSubTool = 0;      // 0 hand, 1 rotate view, 2 eyedropper, 3 zoom in, 4 zoom out,
                                  // 5 preview line
    int32_t extraToolId = 0;
    uint8_t shapeBrush = 0;     // the brush tool was chosen as the shape brush
    uint8_t keepStrokeMask = 0; // the document's stroke masks stay to the next stroke
    // The current tool's integer option (the shape tools' "keep points" switch, among others).
    int32_t option = 0;
};

// The current tool, shared by every canvas. A new tool state is the brush (group 0, sub-tool 0). Choosing
// a group never clears the sub-tools remembered for the other groups.
class CMangaTool {
public:
    CMangaTool();
    virtual ~CMangaTool();
    CMangaTool(const CMangaTool&) = delete;
    CMangaTool& operator=(const CMangaTool&) = delete;

    const TToolInfo& info() const { return *info_; }

    // Each sets the group and, where the group has one, its sub-tool; nothing else. The path,
    // division and selection-group setters keep the group's remembered sub-tool.
    void setBrushTool();
    void setDotTool();
    void setCloneBrushTool();
    void setEraserTool();
    void setFillRectTool();
    void setFillEllipseTool();
    void setFillPolygonTool();
    void setFillLineTool();
    void setBucketTool();
    void setFillFrameTool();
    void setFillRectFrameTool();
    void setPathTool();
    void setDivTool();
    void setSelectGroup();
    void setSelectRectTool();
    void setSelectEllipseTool();
    void setSelectPolygonTool();
    void setLassoTool();
    void setWandTool();
    void setSelectPenTool();
    void setLassoEraserTool();
    void setMoveTool();
    void setRotateTool();
    void setHandTool();
    void setRotateViewTool();
    void setSpoitTool();
    void setZoomInTool();
    void setZoomOutTool();
    void setViewLineTool();
    void setTextTool();
    void setGradationTool();

    void setShapeBrush(uint8_t on) { info_->shapeBrush = on; }
    bool isShapeBrush() const { return info_->shapeBrush != 0; }
    void setKeepStrokeMask(uint8_t on) { info_->keepStrokeMask = on; }
    uint8_t getKeepStrokeMask() const { return info_->keepStrokeMask; }
    int32_t getToolOption() const { return info_->option; }
    void setToolOption(int32_t option) { info_->option = option; }

    bool isBrushGroup() const;
    bool isBrushTool() const;
    bool isDotTool() const;
    bool isCloneBrushTool() const;
    bool isEraserTool() const;
    bool isFillGroup() const;
    bool isFillRectTool() const;
    bool isFillEllipseTool() const;
    bool isFillPolygonTool() const;
    bool isFillLineTool() const;
    bool isBucketTool() const;
    bool isFillFrameTool() const;
    bool isFillRectFrameTool() const;
    bool isPathTool() const;
    bool isPathSubTool0() const;
    bool isPathSubTool1() const;
    bool isPathSubTool2() const;
    bool isPathSubTool3() const;
    bool isDivTool() const;
    bool isSelectGroup() const;
    bool isSelectRectTool() const;
    bool isSelectEllipseTool() const;
    bool isSelectPolygonTool() const;
    bool isLassoTool() const;
    bool isWandTool() const;
    bool isSelectPenTool() const;
    bool isLassoEraserTool() const;
    bool isMoveGroup() const;
    bool isMoveTool() const;
    bool isRotateTool() const;
    bool isViewGroup() const;
    bool isHandTool() const;
    bool isRotateViewTool() const;
    bool isSpoitTool() const;
    bool isZoomInTool() const;
    bool isZoomOutTool() const;
    bool isViewLineTool() const;
    bool isTextTool() const;
    bool isGradationTool() const;
    bool isExtraTool(int32_t id) const;

    // Tools whose pointer input runs the brush engine: the brush and the selection pen.
    bool isStrokeTool() const;
    // The brush group or the selection pen: the view draws the brush outline.
    bool isBrushGroupOrSelectPen() const;
    // Brush, eraser, clone brush or selection pen: the brush-size cursor.
    bool isBrushPaintingTool() const;
    // Groups that paint into the layer, so a layer that cannot be edited refuses them.
    bool needsEditableLayer() const;
    // The shape brush entering a curve (brush group, shape mode 6).
    bool isCurveShapeBrush(const CMangaRedudState& state) const;
    // Tools that collect points click by click: polygon selection, polygon, line and frame
    // fills, and the brush group in the polyline and polygon shape modes.
    bool isMultiClickTool(const CMangaRedudState& state) const;
    // Tools that drag a box: rectangle and ellipse selections and fills, rectangle-frame fill.
    bool isBoxDragTool() const;
    // Tools that drag one straight line: the line shape brush, gradation, division, preview line.
    bool isLineDragTool(const CMangaRedudState& state) const;
    // Whether the view scrolls while the pointer is held at the canvas's edge. A stroke drawn by hand
    // never moves the view under the pen: of the brush group only the brush entering a polyline or a
    // polygon point by point scrolls; every other tool does.
    bool scrollsAtCanvasEdge(const CMangaRedudState& state) const;

    // Stroke hooks. Edge strokes drawn while Ctrl stays held share one mask, so their edges do not
    // stack; a stroke started without Ctrl starts from empty masks.
    void beginStroke(CMangaStrokeBuffers& buffers, const TBrushInfo& brush);
    // Empties the masks unless they are kept with Ctrl held, then the coverage and colour planes
    // whatever the flag.
    void endStroke(CMangaStrokeBuffers& buffers);

private:
    // Tests choose a path sub-tool, which no tool-bar control sets yet.
    friend struct TToolTestProbe;

    std::unique_ptr<TToolInfo> info_;
};

} // namespace tolv
