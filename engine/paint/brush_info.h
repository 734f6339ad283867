#pragma once

#include <cmath>
#include <cstdint>
#include <string>

#include "engine/paint/brush_param_table.h"
#include "engine/paint/redud_mix.h"

namespace tolv {

class TBrushTip;
class TBrushTipSet;

// Brush kinds. Edge in pixels is a record kind without a dab method: its strokes draw nothing.
enum TBrushKind : uint32_t {
    kBrushPen = 0,
    kBrushAir = 1,
    kBrushWaterColor = 2,
    kBrushEraser = 3,
    kBrushEdge = 4,
    kBrushEdgePixels = 5,
    kBrushBlur = 6,
    kBrushSmudge = 7,
    kBrushMix = 8,
    kBrushScript = 9,
    kBrushBitmap = 10,
    kBrushBitmapWaterColor = 11,
    kBrushScatter = 12,
    kBrushScatterWaterColor = 13,
    kBrushPattern = 14,
    kBrushRibbon = 15,
    kBrushKindCount = 16,
};

// The type name brush files store for a kind ("pen", "wc", "roller", ...); empty outside 0..15.
const char* brushKindTypeName(uint32_t kind);

// The range of a brush's size in pixels; setSize keeps a brush inside it, and the controls offer it.
inline constexpr double kBrushMinSize = 1.0;
inline constexpr double kBrushMaxSize = 1000.0;

// One brush: its kind, size, opacity and pressure behaviour, the kind's parameter table, and
// the script and tip images some kinds need. Copies share the tip set, which the brush list
// owns; the stroke's paint (mix) is not copied.
struct TBrushInfo {
    uint32_t kind = 0;
    TBrushTipSet* tips = nullptr; // not owned
    std::u16string name = u"NONAME";
    int32_t group = -1;
    double size = 10.0;       // working diameter in pixels
    double storedSize = 10.0; // the size brush files and settings write
    double alpha = 1.0;       // opacity 0..1
    double minR = 0.0;        // width ratio at zero pressure, 0..1
    uint8_t pressWidth = 1;
    uint8_t pressTrans = 0;
    double control = 1.0;    // exponent of the pressure curve
    uint8_t softEdge = 0;    // kinds 2, 3 and 14
    uint8_t iriNuki = 0;     // taper, kind 0
    int32_t correction = -1; // stroke correction level, -1 for none
    int32_t sourceOffsetX = 0;
    int32_t sourceOffsetY = 0;
    int32_t lineOption = 1;
    TRedudMix mix;
    TBrushParamTable params;
    double scatterCarry = 0.0; // scatter particles carried between segments
    std::u16string scriptFile;
    uint8_t useBase = 0;
    std::u16string tipFile;
    int64_t cloudId = -1;
    std::u16string cloudUuid;

    // A pen with the defaults above.
    TBrushInfo();
    TBrushInfo(const TBrushInfo& other);
    TBrushInfo& operator=(const TBrushInfo& other);

    bool isPen() const { return kind == kBrushPen; }
    bool isBlur() const { return kind == kBrushBlur; }
    bool isWaterColorKind() const;
    bool usesTipImage() const { return kind >= kBrushBitmap && kind <= kBrushRibbon; }
    bool hasSoftEdgeOption() const { return kind == kBrushWaterColor || kind == kBrushEraser || kind == kBrushPattern; }
    // Kinds 1, 6 and 7, and 2, 3 and 14 with the soft edge on.
    bool isSoftStroke() const
    {
        if (kind == kBrushAir || kind == kBrushBlur || kind == kBrushSmudge)
            return true;
        return hasSoftEdgeOption() && softEdge;
    }
    // Kinds 1 and 2, and 3 with the soft edge on.
    bool isBuildUpKind() const;
    // Opacity exactly 1 and no pressure on the opacity.
    bool isPlainOpacity() const { return alpha == 1.0 && !pressTrans; }

    // 0 below pressure 0, else pressure ^ control. Inline, as the next two: the walk of a stroke
    // asks at every dab.
    double pressureCurve(double pressure) const
    {
        if (pressure < 0)
            return 0;
        // The straight curve of most brushes, without the cost of a power per dab.
        if (control == 1.0)
            return pressure;
        return std::pow(pressure, control);
    }
    // With pressWidth on, linear from minR x v at pressure 0 to v at pressure 1; else v.
    double scaleByPressure(double v, double pressure) const
    {
        if (!pressWidth)
            return v;
        return minR * v + (1.0 - minR) * v * pressure;
    }
    double getSizeAtPressure(double pressure) const { return scaleByPressure(size, pressure); }

    // Tips of the set; 0 or null without one.
    int32_t tipCount() const;
    const TBrushTip* firstTip() const;
    const TBrushTip* tipAt(int32_t index, double& scale) const;
    const TBrushTip* nextTip(double& scale) const;
    const TBrushTip* randomTip(double& scale) const;

    // The kind's setter; codes outside 0..15 change nothing. Every setter leaves a record of its
    // kind alone; otherwise it sets the kind and defines the kind's parameters at their defaults.
    void setKind(uint32_t code);
    void setPenKind();
    void setAirBrushKind();
    void setWaterColorKind();
    void setEraserKind();
    void setEdgeKind();
    void setEdgePixelsKind();
    void setBlurKind();
    void setSmudgeKind();
    void setMixKind();
    void setScriptKind();
    void setBitmapKind();
    void setBitmapWaterColorKind();
    void setScatterKind();
    void setScatterWaterColorKind();
    void setPatternKind();
    void setRibbonKind();

    // Clamped to 1..1000; storedSize keeps its value. Returns the size stored.
    double setSize(double value);
    // Clamped to 0..1.
    void setMinR(double value);
    // Size and stored size, and the pressure switches and ratio, at once.
    void setBasics(double newSize, uint8_t widthByPressure, uint8_t opacityByPressure, double ratio);
    // A brush made from a tip image file: the bitmap kind, the tip's file name and the brush name,
    // width ratio 0.8, size and stored size 70.
    void initBitmapBrush(const std::u16string& tipFileName, const std::u16string& brushName);
    // The same for a script brush of the script file.
    void initScriptBrush(const std::u16string& scriptFileName, const std::u16string& brushName);

private:
    // Starts the kind's table: false when the record already has that kind.
    bool beginKind(uint32_t code, int32_t count);
    void copyFields(const TBrushInfo& other);
};

} // namespace tolv
