#pragma once

#include <cstdint>
#include <string>

class TiXmlElement;

namespace tolv {

struct TBrushInfo;

// Brush files (.kzb): a chunk container of stored entries "_Version_" (1), "_Property_" (the
// "Brush" element as XML text), "_BrushScript_" or "_ImageFile_" (the script or tip file, byte for
// byte) and "_BrushFormat_" (12345). Scripts live in the engine's brush-script folder, tips in the
// bitmap folder the caller names; only bare file names are ever read or written there.
inline constexpr int32_t kBrushFileVersion = 1;
inline constexpr int32_t kBrushFileFormat = 12345;
// Larger files are refused before anything is read.
inline constexpr int64_t kMaxBrushFileBytes = int64_t(256) << 20;
inline constexpr int64_t kMaxBrushPropertyBytes = int64_t(1) << 20;

// Written beside the path and renamed over it: false when the path cannot be written or any write
// fails, the previous file then left as it was. A script or tip file that cannot be read leaves its
// entry out.
bool writeBrushFile(const std::u16string& path, const TBrushInfo& brush, const std::u16string& bitmapFolder);
// Fills brush (a fresh default record) from the file and extracts its script or tip file into the
// folder under a free name, which the record then names. False, with the record untouched and
// nothing extracted, for a file that does not open, is too large, holds a chunk running past its
// end, or whose format entry is not 12345. A file that is no chunk container at all reads as an
// old file without entries: true, the record as it came.
bool readBrushFile(const std::u16string& path, TBrushInfo& brush, const std::u16string& bitmapFolder);

// The "Brush" element's attributes, and back. Reading stops at the first number that is not one
// (false); what was read before stays.
void writeBrushProperties(TiXmlElement& element, const TBrushInfo& brush);
bool readBrushProperties(const TiXmlElement& element, TBrushInfo& brush, int32_t version);

} // namespace tolv
