/*
 * Maps a brush record to and from the attributes of a "Brush" XML element. Both directions depend
 * on the brush's kind: the tip or script name, the soft edge flag and the iriNuki flag exist for
 * certain kinds. The reader therefore settles name, kind and file first and leaves the numbers to
 * one last pass, which throws at the first text that does not convert. The public reader turns
 * that exception into false, after bringing the options back into range.
 */
#include "engine/format/brush_file.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <boost/lexical_cast.hpp>
#include <tinyxml.h>

#include "engine/base/bool_text.h"
#include "engine/base/number_text.h"
#include "engine/brush/manga_brush_engine.h"
#include "engine/codec/attribute_number.h"
#include "engine/codec/xml_attribute.h"
#include "engine/files/file_paths.h"
#include "engine/paint/brush_info.h"
#include "engine/paint/safe_brush_file_name.h"
#include "engine/script/script_folder.h"

namespace tolv {

namespace {

// The numbers a brush file holds, each within what a brush can use; a text that is not a finite
// number fails like one that is no number at all.
constexpr double kBrushFileSizeLimit = 1000.0;
constexpr double kBrushFileControlLimit = 1000.0;

// Indexed in step with params.value by the reader and the writer. Raising kMaxParams without
// adding names here would leave null pointers that the reading loop passes on as attribute names.
const char* const kBrushOptionNames[TBrushParamTable::kMaxParams] = {
    "option0", "option1", "option2", "option3", "option4", "option5", "option6", "option7", "option8", "option9",
};

// Out-of-range numbers are pulled to the nearer limit, so an "R" of 2500 reads as 1000. The finite
// test has to come before the clamp: NaN passes through std::clamp unchanged because its
// comparisons are false, and infinity would turn into a limit instead of failing.
double brushFileNumber(const TiXmlElement& element, const char* name, double lo, double hi)
{
    const double value = textToDouble(xmlAttributeString(&element, name));
    if (!std::isfinite(value))
        throw boost::bad_lexical_cast();
    return std::clamp(value, lo, hi);
}

// The kind a type name makes; kBrushKindCount for "pen" and unknown names, which keep the record's kind.
uint32_t brushFileKind(const std::string& type)
{
    for (uint32_t kind = kBrushAir; kind < kBrushKindCount; ++kind) {
        if (type == brushKindTypeName(kind))
            return kind;
    }
    return kBrushKindCount;
}

// Chosen by the type text, not by the record's kind; any other type leaves the options alone. It
// applies to version 0, which readBrushFile also passes when the version entry is absent or
// malformed.
void brushFileLegacyOptions(const std::string& type, TBrushParamTable& params)
{
    if (type == "bitmap")
        params.convertLegacyBitmapOptions();
    else if (type == "bitmapwc")
        params.convertLegacyBitmapWaterColorOptions();
    else if (type == "scatter")
        params.convertLegacyScatterOptions();
    else if (type == "scatterwc")
        params.convertLegacyScatterWaterColorOptions();
}

// The flag for "true" and "false", the fallback for anything else.
uint8_t brushFileFlag(const std::string& text, bool fallback)
{
    if (text == "true")
        return 1;
    if (text == "false")
        return 0;
    return fallback ? 1 : 0;
}

// Expects brush.kind to be set already, since the flags below test it. It never returns false: a
// bad number leaves by exception, with the earlier fields already assigned.
bool brushFileReadNumbers(const TiXmlElement& element, TBrushInfo& brush, int32_t version)
{
    const double size = brushFileNumber(element, "R", 0.0, kBrushFileSizeLimit);
    brush.size = size;
    // The writer saves storedSize, not size, so both must take the file's value for it to survive
    // the next save.
    brush.storedSize = size;
    brush.minR = brushFileNumber(element, "minR", 0.0, 1.0);
    brush.control = brushFileNumber(element, "control", -kBrushFileControlLimit, kBrushFileControlLimit);
    brush.alpha = brushFileNumber(element, "alpha", 0.0, 1.0);
    // The fallback and the floor are both -1, the value the writer leaves out. A "-7" in the file
    // therefore reads as -1 too.
    brush.correction = std::max(textToIntOr(xmlAttributeString(&element, "correction"), -1), -1);
    // Text that is neither "true" nor "false" gives a soft edge to the water colour kind and none
    // to the others.
    if (brush.hasSoftEdgeOption())
        brush.softEdge = brushFileFlag(xmlAttributeString(&element, "softEdge"), brush.kind == kBrushWaterColor);
    if (brush.kind == kBrushPen)
        brush.iriNuki = brushFileFlag(xmlAttributeString(&element, "iriNuki"), false);
    // Tries all the names, whatever params.count says. An option without text keeps the value the
    // record already had.
    for (int32_t i = 0; i < TBrushParamTable::kMaxParams; ++i) {
        const std::string text = xmlAttributeString(&element, kBrushOptionNames[i]);
        if (!text.empty())
            brush.params.value[i] = textToInt(text);
    }
    // The conversion sees the option values as the file holds them. The clamp follows it, so that
    // converted values end up in range as well.
    if (version == 0)
        brushFileLegacyOptions(xmlAttributeString(&element, "type"), brush.params);
    brush.params.clampValues();
    return true;
}

} // namespace

void writeBrushProperties(TiXmlElement& element, const TBrushInfo& brush)
{
    const char* type = brushKindTypeName(brush.kind);
    // A kind with an empty type name is written as "pen", which brushFileKind does not match on
    // reading, so the reader leaves the kind as it is.
    element.SetAttribute("type", *type ? type : "pen");
    xmlSetAttributeW(&element, "name", brush.name);
    element.SetAttribute("R", formatDouble(brush.storedSize));
    element.SetAttribute("minR", formatDouble(brush.minR));
    element.SetAttribute("control", formatDouble(brush.control));
    element.SetAttribute("alpha", formatDouble(brush.alpha));
    if (brush.correction != -1)
        element.SetAttribute("correction", intToString(brush.correction));
    element.SetAttribute("pressWidth", boolToString(brush.pressWidth != 0));
    element.SetAttribute("pressTrans", boolToString(brush.pressTrans != 0));
    if (brush.kind == kBrushScript)
        xmlSetAttributeW(&element, "file", safeBrushFileName(brush.scriptFile));
    else if (brush.usesTipImage())
        xmlSetAttributeW(&element, "file", safeBrushFileName(brush.tipFile));
    if (brush.hasSoftEdgeOption())
        element.SetAttribute("softEdge", boolToString(brush.softEdge != 0));
    if (brush.kind == kBrushPen)
        element.SetAttribute("iriNuki", boolToString(brush.iriNuki != 0));
    // The clamp keeps i inside both arrays even when count is negative or above kMaxParams.
    for (int32_t i = 0; i < std::clamp(brush.params.count, 0, TBrushParamTable::kMaxParams); ++i)
        element.SetAttribute(kBrushOptionNames[i], intToString(brush.params.value[i]));
}

bool readBrushProperties(const TiXmlElement& element, TBrushInfo& brush, int32_t version)
{
    brush.name = xmlAttributeWString(&element, "name");
    const std::string type = xmlAttributeString(&element, "type");
    const uint32_t kind = brushFileKind(type);
    // The file's name is only ever a bare name inside the brush folders.
    const std::u16string file = safeBrushFileName(xmlAttributeWString(&element, "file"));
    // The script is consulted before the numbers are read, so option values from the brush file
    // are assigned last and win. When the file is not in the folder yet, only its name is kept;
    // readBrushFile refreshes the brush after extracting the script.
    if (kind == kBrushScript) {
        brush.setScriptKind();
        brush.scriptFile = file;
        const std::u16string& folder = brushScriptFolder();
        if (!file.empty() && !folder.empty() && fileExists(brushFolderFilePath(folder, file)))
            refreshScriptBrush(brush, false);
    } else if (kind < kBrushKindCount) {
        brush.setKind(kind);
        if (brush.usesTipImage())
            brush.tipFile = file;
    }
    // Absent or differently spelled text switches the flag off, whatever the record held before.
    brush.pressWidth = xmlAttributeString(&element, "pressWidth") == "true" ? 1 : 0;
    brush.pressTrans = xmlAttributeString(&element, "pressTrans") == "true" ? 1 : 0;
    try {
        return brushFileReadNumbers(element, brush, version);
    } catch (const boost::bad_lexical_cast&) {
        // Options read before the bad number must not reach the dab code out of their ranges.
        brush.params.clampValues();
        // readBrushPropertyEntry ignores this result, so a brush file with a bad number still
        // loads with what was read up to there.
        return false;
    }
}

} // namespace tolv
