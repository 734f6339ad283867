/*
 * Constructs, copies and queries the record of one brush. Construction goes through the same kind
 * setter that later changes use, so kind and parameter table agree from the start. Copying is
 * written out by hand because the stroke's paint stays with its own record while the tip set
 * pointer is shared. The tip queries pass through to that set and answer 0 or null while the
 * record has none.
 */
#include "engine/paint/brush_info.h"

#include <cmath>

#include "engine/base/numeric.h"
#include "engine/paint/brush_tip_set.h"

namespace tolv {

namespace {

constexpr uint32_t kBrushNoKind = 0xffffffffu;

} // namespace

const char* brushKindTypeName(uint32_t kind)
{
    // The order follows TBrushKind, so kind 15 gives "roller". A kind added to the enum needs its
    // name here, or its slot holds a null pointer.
    static const char* const names[kBrushKindCount] = {
        "pen", "air",     "wc",     "erase",    "edge",    "edge2",     "blur",    "finger",
        "mix", "program", "bitmap", "bitmapwc", "scatter", "scatterwc", "pattern", "roller",
    };
    return kind < kBrushKindCount ? names[kind] : "";
}

TBrushInfo::TBrushInfo()
{
    // The member default is already the pen's code, and beginKind does nothing when the codes
    // match; a code no kind uses makes the pen setter run.
    kind = kBrushNoKind;
    setPenKind();
}

TBrushInfo::TBrushInfo(const TBrushInfo& other)
{
    copyFields(other);
}

TBrushInfo& TBrushInfo::operator=(const TBrushInfo& other)
{
    if (this != &other)
        copyFields(other);
    return *this;
}

void TBrushInfo::copyFields(const TBrushInfo& other)
{
    // A new field has to be listed here too, or copies miss it. On assignment the target keeps its
    // own mix.
    kind = other.kind;
    tips = other.tips;
    name = other.name;
    group = other.group;
    size = other.size;
    storedSize = other.storedSize;
    alpha = other.alpha;
    minR = other.minR;
    pressWidth = other.pressWidth;
    pressTrans = other.pressTrans;
    control = other.control;
    softEdge = other.softEdge;
    iriNuki = other.iriNuki;
    correction = other.correction;
    sourceOffsetX = other.sourceOffsetX;
    sourceOffsetY = other.sourceOffsetY;
    lineOption = other.lineOption;
    params = other.params;
    scatterCarry = other.scatterCarry;
    scriptFile = other.scriptFile;
    useBase = other.useBase;
    tipFile = other.tipFile;
    cloudId = other.cloudId;
    cloudUuid = other.cloudUuid;
}

bool TBrushInfo::isWaterColorKind() const
{
    return kind == kBrushWaterColor || kind == kBrushBitmapWaterColor || kind == kBrushScatterWaterColor;
}

bool TBrushInfo::isBuildUpKind() const
{
    return kind == kBrushAir || kind == kBrushWaterColor || (kind == kBrushEraser && softEdge);
}

int32_t TBrushInfo::tipCount() const
{
    return tips ? tips->tipCount() : 0;
}

const TBrushTip* TBrushInfo::firstTip() const
{
    double scale = 1.0;
    return tips ? tips->getTip(0, scale) : nullptr;
}

const TBrushTip* TBrushInfo::tipAt(int32_t index, double& scale) const
{
    return tips ? tips->tipAt(index, scale) : nullptr;
}

const TBrushTip* TBrushInfo::nextTip(double& scale) const
{
    return tips ? tips->nextTip(scale) : nullptr;
}

const TBrushTip* TBrushInfo::randomTip(double& scale) const
{
    return tips ? tips->randomTip(scale) : nullptr;
}

double TBrushInfo::setSize(double value)
{
    size = clampReal(value, kBrushMinSize, kBrushMaxSize);
    return size;
}

void TBrushInfo::setMinR(double value)
{
    minR = clampReal(value, 0.0, 1.0);
}

void TBrushInfo::initBitmapBrush(const std::u16string& tipFileName, const std::u16string& brushName)
{
    // On a record that is already a bitmap brush this leaves the parameter values as they are.
    setBitmapKind();
    tipFile = tipFileName;
    name = brushName;
    setMinR(0.8);
    setSize(70.0);
    // setSize changes the working size alone, so the stored one is set beside it.
    storedSize = 70.0;
}

void TBrushInfo::initScriptBrush(const std::u16string& scriptFileName, const std::u16string& brushName)
{
    setScriptKind();
    scriptFile = scriptFileName;
    name = brushName;
    setMinR(0.8);
    setSize(70.0);
    storedSize = 70.0;
}

void TBrushInfo::setBasics(double newSize, uint8_t widthByPressure, uint8_t opacityByPressure, double ratio)
{
    // Values are stored as given, without the clamps of setSize and setMinR.
    size = newSize;
    storedSize = newSize;
    pressWidth = widthByPressure;
    pressTrans = opacityByPressure;
    minR = ratio;
}

} // namespace tolv
