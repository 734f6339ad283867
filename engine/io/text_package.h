#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <picojson.h>

#include "engine/geometry/rect.h"
#include "engine/io/open_problem.h"
#include "engine/text/text_style.h"

namespace tolv {

class CMangaDocument;
class CTextEngineBase;

// Results of the canvas-and-text package import.
enum : int32_t {
    PACKAGE_OK = 0,
    // No memory, an entry beyond the size limits, an image that cannot become the document or a
    // layer, or a document that cannot take another layer.
    PACKAGE_NO_MEMORY = 1,
    PACKAGE_NOT_OPENED = 2,
    PACKAGE_NO_FIRST_ENTRY = 3,
    PACKAGE_NO_ENTRY_INFO = 4,
    PACKAGE_ENTRY_NOT_OPENED = 5,
    // An entry delivers fewer bytes than its stated size, or more.
    PACKAGE_ENTRY_SHORT = 6,
    PACKAGE_BAD_JSON = 7,
    PACKAGE_BAD_PNG = 8,
    PACKAGE_MISSING_ENTRY = 9,
    // An entry compressed by a method other than stored and deflate (bzip2, LZMA, ...).
    PACKAGE_UNSUPPORTED = 10,
    // An image placed past the largest side, or the images together past packageMaxPixels.
    PACKAGE_TOO_LARGE = 11,
};

// The most pixels the canvas and the text images of one package may hold together (1 GiB of
// 32-bit pixels): a few bytes of package cannot ask for gigabytes.
inline constexpr uint64_t packageMaxPixels = uint64_t(1) << 28;

// One text of a package: its style, its id and its rectangle (position and the stated size).
struct TTextPackageItem {
    TTextStyle style;
    std::string id;
    TRect rect;
};

// Items keyed by the lower-case name of their image entry, "text_" + id + ".png".
using TTextPackageItems = std::map<std::string, TTextPackageItem>;

// Opens a zipped canvas-and-text package (a draft comic item among them) as the document: the
// canvas image becomes the document with one layer, every text with its image a text layer with
// its style (rendered again by engine), position and name. The package is read into a fresh
// document that replaces the caller's content only with code 0; every other code leaves it as
// it was. Entry sizes, the nesting of text.json, the total of inflated bytes and the total of
// pixels are bounded. When problem is given, it says why a package was refused where a reason
// can be named (an unsupported compression, too large).
int32_t importCanvasTextPackage(CMangaDocument& document, const std::u16string& path, CTextEngineBase* engine,
                                TOpenProblem* problem = nullptr);
int32_t importCanvasTextPackageMemory(CMangaDocument& document, const uint8_t* data, size_t size,
                                      CTextEngineBase* engine, TOpenProblem* problem = nullptr);

// Adds an item for every object element of body.items that has a string "text"; keys of other
// types than expected take their defaults. Nothing for another shape.
void parseTextJson(TTextPackageItems& items, const picojson::value& root, CTextEngineBase* engine);
// "#rrggbb" or "#rgb" (each digit d read as d0), alpha 0xFF; anything else gives fallback. A pair
// stops at its first character that is no hexadecimal digit.
uint32_t parseHexColor(const std::string& text, uint32_t fallback);
// The pieces between the delimiters; a final delimiter adds no empty piece, an empty text none.
std::vector<std::string> splitString(const std::string& text, char delimiter);

} // namespace tolv
