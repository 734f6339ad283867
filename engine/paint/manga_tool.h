#pragma once

#include <cstdint>
#include <memory>

namespace tolv {

class CMangaRedudState;

// Which tool is chosen: the tool group and, per group, the sub-tool last chosen in it.
struct TToolInfo {
    int32_t group = 0;
    int32_t brushSubTool = 0;     // group 0
    int32_t fillSubTool = 0;      // group 1
    int32_t selectionSubTool = 0; // group 5
    int32_t pathSubTool = 0;      // group 3
    int32_t moveSubTool = 0;      // group 6
    int32_t viewSubTool = 0;      // group 7
    int32_t extraToolId = 0;      // group 10
    // The current tool's integer option (the shape tools' "keep points" switch, among others).
    int32_t option = 0;
    uint8_t shapeBrush = 0;
    uint8_t keepStrokeMask = 0;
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

    void setBrushTool();
    void setEraserTool();
    void setFillRectTool();
    void setFillPolygonTool();
    void setFillLineTool();
    void setFillFrameTool();
    void setSelectRectTool();
    void setSelectPolygonTool();
    void setHandTool();
    void setGradationTool();
    // The path tool: group 3 with its sub-tool last chosen there.
    void setPathTool();

    bool isBrushTool() const;
    bool isEraserTool() const;
    bool isFillRectTool() const;
    bool isSelectRectTool() const;
    bool isHandTool() const;
    bool isGradationTool() const;
    bool isBrushGroup() const;
    bool isPathTool() const;
    int32_t getToolOption() const { return info_->option; }
    void setToolOption(int32_t option) { info_->option = option; }
    // The shape brush entering a curve (brush group, shape mode 6).
    bool isCurveShapeBrush(const CMangaRedudState& state) const;
    // Tools that collect points click by click: polygon selection, polygon, line and frame
    // fills, and the brush group in the polyline and polygon shape modes.
    bool isMultiClickTool(const CMangaRedudState& state) const;
    // Tools whose strokes snap to the snap ruler: the brush group and the selection pen.
    bool isDrawingTool() const;

private:
    std::unique_ptr<TToolInfo> info_;
};

} // namespace tolv
