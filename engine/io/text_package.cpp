/*
 * Imports a zip package of a page image, a version mark and a JSON list of text items, whose
 * images become positioned, styled text layers. Minizip reads the archive from memory through
 * callbacks that share one TPackageMemory and its read position. A first pass over the entries
 * collects version, canvas and text list in whatever order they come; a second matches images to
 * items by lower-case name. One CPackageArchive carries the running totals and the reported
 * problem through both. The result is built in a fresh document and copied over the caller's only
 * on success.
 */
#include "engine/io/text_package.h"

#include <unzip.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>

#include "engine/base/utf_convert.h"
#include "engine/colour/bounded_json.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/image/image32.h"
#include "engine/io/png_document.h"
#include "engine/io/png_read.h"
#include "engine/io/psd_source.h"

namespace tolv {

namespace {

// "version" and "text.json" are a few bytes in any real package; images are bounded per entry
// and all inflated bytes together, so that a forged size or a zip bomb ends the import.
constexpr uint64_t packageTextMaxBytes = uint64_t(4) << 20;
constexpr uint64_t packageImageMaxBytes = uint64_t(256) << 20;
constexpr uint64_t packageTotalMaxBytes = uint64_t(1) << 30;
constexpr size_t packageJsonMaxDepth = 100;
// The page size used when "canvas.png" is present but has a stated size of zero.
constexpr int32_t packageBlankWidth = 1000;
constexpr int32_t packageBlankHeight = 1414;

// The archive's bytes in memory, seen by minizip as a read-only file.
struct TPackageMemory {
    // Borrowed, not owned: the bytes must outlive the archive that reads them.
    const uint8_t* data = nullptr;
    uint64_t size = 0;
    uint64_t position = 0;
};

// The opaque pointer is the TPackageMemory itself and doubles as the stream handle, so opening
// allocates nothing. A mode without the read flag is refused with null.
voidpf packageOpen(voidpf opaque, const void*, int mode)
{
    return (mode & ZLIB_FILEFUNC_MODE_READ) ? opaque : nullptr;
}

uLong packageRead(voidpf, voidpf stream, void* buffer, uLong size)
{
    auto* m = static_cast<TPackageMemory*>(stream);
    // The inner min keeps the subtraction from wrapping below zero. With size 100 and position 90,
    // a request for 50 bytes gives 10.
    const uint64_t n = std::min<uint64_t>(size, m->size - std::min(m->position, m->size));
    // The data pointer may be null for an empty package, and memcpy must not get a null pointer
    // even for zero bytes.
    if (n)
        std::memcpy(buffer, m->data + m->position, size_t(n));
    m->position += n;
    return uLong(n);
}

uLong packageWrite(voidpf, voidpf, const void*, uLong)
{
    return 0;
}

ZPOS64_T packageTell(voidpf, voidpf stream)
{
    return static_cast<TPackageMemory*>(stream)->position;
}

long packageSeek(voidpf, voidpf stream, ZPOS64_T offset, int origin)
{
    auto* m = static_cast<TPackageMemory*>(stream);
    uint64_t base = 0;
    if (origin == ZLIB_FILEFUNC_SEEK_CUR)
        base = m->position;
    else if (origin == ZLIB_FILEFUNC_SEEK_END)
        base = m->size;
    // Testing the offset alone first keeps base + offset from wrapping, since base never exceeds
    // size either. With size 100 and position 40, a relative seek of 60 lands on the end and is
    // allowed; 61 fails and leaves the position unchanged.
    if (offset > m->size || base + offset > m->size)
        return -1;
    m->position = base + offset;
    return 0;
}

int packageClose(voidpf, voidpf)
{
    // Nothing to free: the memory belongs to the caller.
    return 0;
}

int packageError(voidpf, voidpf)
{
    return 0;
}

// The open archive, closed on every return.
class CPackageArchive {
public:
    explicit CPackageArchive(TPackageMemory& memory)
    {
        // A local table is enough because minizip copies it into its handle, but the opaque
        // pointer is kept, so the TPackageMemory must live as long as the archive.
        zlib_filefunc64_def functions{};
        functions.zopen64_file = packageOpen;
        functions.zread_file = packageRead;
        functions.zwrite_file = packageWrite;
        functions.ztell64_file = packageTell;
        functions.zseek64_file = packageSeek;
        functions.zclose_file = packageClose;
        functions.zerror_file = packageError;
        functions.opaque = &memory;
        // The name only reaches packageOpen, which ignores it. The handle is null when minizip
        // finds no zip directory in the bytes; packageImport tests for that.
        file = unzOpen2_64("package", &functions);
    }
    ~CPackageArchive()
    {
        if (file)
            unzClose(file);
    }
    // A copy would close the same minizip handle twice.
    CPackageArchive(const CPackageArchive&) = delete;
    CPackageArchive& operator=(const CPackageArchive&) = delete;

    unzFile file = nullptr;
    // Bytes inflated so far over all entries, failed ones included; checked against
    // packageTotalMaxBytes before each new entry.
    uint64_t inflated = 0;
    // Pixels of the PNG images read so far, canvas and text images together.
    uint64_t pixels = 0;
    TOpenProblem problem;
};

// Changes ASCII letters only and ignores the locale, so the bytes of UTF-8 names outside ASCII
// stay as they are.
std::string packageLower(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return text;
}

// The compression methods of zip entries that minizip inflates, and two that it does not but
// that packers offer.
constexpr uint16_t packageMethodStored = 0;
constexpr uint16_t packageMethodDeflate = 8;
constexpr uint16_t packageMethodBzip2 = 12;
constexpr uint16_t packageMethodLzma = 14;

// The current entry's compression, refused by name when minizip cannot inflate it.
int32_t packageCheckMethod(CPackageArchive& archive)
{
    unz_file_info64 info{};
    if (unzGetCurrentFileInfo64(archive.file, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
        return PACKAGE_NO_ENTRY_INFO;
    switch (info.compression_method) {
    case packageMethodStored:
    case packageMethodDeflate:
        return PACKAGE_OK;
    case packageMethodBzip2:
        archive.problem.refuse(TOpenFeature::bzip2Entries);
        return PACKAGE_UNSUPPORTED;
    case packageMethodLzma:
        archive.problem.refuse(TOpenFeature::lzmaEntries);
        return PACKAGE_UNSUPPORTED;
    default:
        archive.problem.refuse(TOpenFeature::otherEntryCompression);
        return PACKAGE_UNSUPPORTED;
    }
}

// The current entry's bytes, exactly its stated size (within limit); more or fewer fail.
int32_t readPackageEntry(CPackageArchive& archive, uint64_t statedSize, uint64_t limit, std::string& out)
{
    // This form, used throughout, relies on PACKAGE_OK being zero: any other code is passed
    // straight up.
    if (const int32_t code = packageCheckMethod(archive))
        return code;
    // Both limits are checked before anything is allocated. The sum cannot wrap because statedSize
    // is already within limit. After 900 MiB of earlier entries, one of 200 MiB is refused: it
    // fits the image limit, but 1100 MiB exceeds the total of 1024.
    if (statedSize > limit || archive.inflated + statedSize > packageTotalMaxBytes)
        return PACKAGE_NO_MEMORY;
    if (unzOpenCurrentFile(archive.file) != UNZ_OK)
        return PACKAGE_ENTRY_NOT_OPENED;
    try {
        out.assign(size_t(statedSize), '\0');
    } catch (const std::bad_alloc&) {
        unzCloseCurrentFile(archive.file);
        return PACKAGE_NO_MEMORY;
    }
    uint64_t got = 0;
    while (got < statedSize) {
        const unsigned chunk = unsigned(std::min<uint64_t>(statedSize - got, 1u << 20));
        const int n = unzReadCurrentFile(archive.file, out.data() + got, chunk);
        // Zero is an early end and a negative value an error; both leave got below statedSize,
        // which fails the entry at the end.
        if (n <= 0)
            break;
        got += uint64_t(n);
    }
    // One byte more than stated means the entry inflates past its size: it is cut there and fails.
    char extra = 0;
    const bool longer = got == statedSize && unzReadCurrentFile(archive.file, &extra, 1) > 0;
    // Minizip reports a checksum mismatch only on closing, and only for an entry read to its end,
    // so the result of the close has to be part of the verdict.
    const bool crcOk = unzCloseCurrentFile(archive.file) == UNZ_OK;
    archive.inflated += got;
    return got == statedSize && !longer && crcOk ? PACKAGE_OK : PACKAGE_ENTRY_SHORT;
}

int32_t readPackageVersion(CPackageArchive& archive, uint64_t size, int32_t& version)
{
    std::string text;
    if (const int32_t code = readPackageEntry(archive, size, packageTextMaxBytes, text))
        return code;
    const std::string lower = packageLower(text);
    // The whole text must match apart from case: "V3.0" gives 3, while "v3.0" followed by a line
    // break, or an empty entry, gives 1. Zero is never produced, which lets packageImport use it
    // for "no version entry seen".
    version = lower == "v2.0" ? 2 : lower == "v3.0" ? 3 : 1;
    return PACKAGE_OK;
}

int32_t readPackageJson(CPackageArchive& archive, uint64_t size, picojson::value& root)
{
    std::string text;
    if (const int32_t code = readPackageEntry(archive, size, packageTextMaxBytes, text))
        return code;
    return parseBoundedJson(text, root, packageTextMaxBytes, packageJsonMaxDepth) ? PACKAGE_OK : PACKAGE_BAD_JSON;
}

int32_t readPackagePng(CPackageArchive& archive, uint64_t size, TPNGReadInfo& info)
{
    std::string bytes;
    if (const int32_t code = readPackageEntry(archive, size, packageImageMaxBytes, bytes))
        return code;
    info.defaultDpi = 96;
    switch (readPngMemory(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), info)) {
    case PNG_READ_OK:
        break;
    case PNG_READ_TOO_LARGE:
        archive.problem.fail(TOpenFailure::tooLarge);
        return PACKAGE_TOO_LARGE;
    default:
        return PACKAGE_BAD_PNG;
    }
    // Every image counts with its placed size, which its flat copy takes in memory.
    archive.pixels += uint64_t(info.getWidth()) * uint64_t(info.getHeight());
    if (archive.pixels > packageMaxPixels) {
        archive.problem.fail(TOpenFailure::tooLarge);
        return PACKAGE_TOO_LARGE;
    }
    return PACKAGE_OK;
}

// A JSON number as a whole number, rounded half up and held to the int range.
int32_t packageRound(double value)
{
    // Halves go up, also below zero: 2.5 gives 3 and -2.5 gives -2.
    const double v = std::floor(value + 0.5);
    // Only NaN differs from itself; it would pass through clamp, and converting it to an integer
    // is undefined.
    if (!(v == v))
        return 0;
    // The clamp must come before the cast, which is undefined out of range. 1e12 becomes
    // 2147483647.
    return int32_t(
        std::clamp(v, double(std::numeric_limits<int32_t>::min()), double(std::numeric_limits<int32_t>::max())));
}

const picojson::value* packageKey(const picojson::object& o, const char* key)
{
    const auto it = o.find(key);
    return it == o.end() ? nullptr : &it->second;
}

// A key of the wrong type counts as absent. On false, out is left untouched, so packageParseItem
// keeps its defaults and can reuse the same scratch variables for one key after another.
template <class T>
bool packageGet(const picojson::object& o, const char* key, T& out)
{
    const picojson::value* v = packageKey(o, key);
    if (!v || !v->is<T>())
        return false;
    out = v->get<T>();
    return true;
}

void packageParseItem(TTextPackageItems& items, const picojson::object& o, CTextEngineBase* engine)
{
    // An item without a string "text" is dropped whole; any other missing key just leaves its
    // default.
    std::string text;
    if (!packageGet(o, "text", text))
        return;
    TTextPackageItem item;
    TTextStyle& style = item.style;
    style.engine = engine;
    style.dpi = 96;
    for (const std::string& line : splitString(text, '\n'))
        style.addLine(utf8ToUtf16(line));
    packageGet(o, "id", item.id);
    bool flag = true;
    if (packageGet(o, "antialias", flag))
        style.aa = flag ? 1 : 0;
    std::string word;
    if (packageGet(o, "linealign", word))
        style.align = word == "center" ? 1 : word == "right" ? 2 : 0;
    if (packageGet(o, "fontweight", word))
        style.bold = (word == "bold" || word == "ultrabold" || word == "heavy" || word == "ultraheavy" || word == "700"
                      || word == "800" || word == "900")
            ? 1
            : 0;
    if (packageGet(o, "fontstyle", word))
        style.italic = word == "italic" || word == "oblique" ? 1 : 0;
    double number = 0.0;
    // The size may be a number or a string. strtod reads the leading number, so "12px" gives 12,
    // and text with no number gives 0.
    if (packageGet(o, "fontsize", number))
        style.charSize = number;
    else if (packageGet(o, "fontsize", word))
        style.charSize = std::strtod(word.c_str(), nullptr);
    // Catches strings such as "inf" or "1e999", which strtod turns into infinity.
    if (!std::isfinite(style.charSize))
        style.charSize = 0.0;
    if (packageGet(o, "letterspacing", number))
        style.charMargin = number;
    if (packageGet(o, "linespacing", number))
        style.lineMargin = number;
    if (packageGet(o, "dpi", number))
        style.dpi = packageRound(number);
    if (packageGet(o, "fgcolor", word))
        style.color = parseHexColor(word, 0xFF000000u);
    if (packageGet(o, "vertical", flag))
        style.vertical = flag ? 1 : 0;
    if (packageGet(o, "font", word))
        style.setFontName(utf8ToUtf16(word), 0);
    picojson::object position;
    if (packageGet(o, "position", position)) {
        if (packageGet(position, "x", number))
            item.rect.x = packageRound(number);
        if (packageGet(position, "y", number))
            item.rect.y = packageRound(number);
    }
    if (packageGet(o, "width", number))
        item.rect.w = packageRound(number);
    if (packageGet(o, "height", number))
        item.rect.h = packageRound(number);
    // The key is the name of the entry holding the item's image: id "Ab1" gives "text_ab1.png". It
    // must be built before the item is moved from. When two items share an id, even in different
    // case, the later one replaces the earlier.
    const std::string key = packageLower("text_" + item.id + ".png");
    items[key] = std::move(item);
}

// Minizip's information on the current entry: its name and stated size.
int32_t packageEntryInfo(CPackageArchive& archive, std::string& name, uint64_t& size)
{
    unz_file_info64 info{};
    // One byte more than minizip is told of, so that a name of 260 bytes or longer is cut but
    // still ends in a zero.
    char buffer[261] = {};
    if (unzGetCurrentFileInfo64(archive.file, &info, buffer, sizeof(buffer) - 1, nullptr, 0, nullptr, 0) != UNZ_OK)
        return PACKAGE_NO_ENTRY_INFO;
    name = buffer;
    size = info.uncompressed_size;
    return PACKAGE_OK;
}

// Fills the document in place and may return halfway with some layers already added, so the caller
// must pass one it can discard.
int32_t packageImport(CMangaDocument& document, CPackageArchive& archive, CTextEngineBase* engine)
{
    if (!archive.file)
        return PACKAGE_NOT_OPENED;
    if (unzGoToFirstFile(archive.file) != UNZ_OK)
        return PACKAGE_NO_FIRST_ENTRY;
    int32_t version = 0;
    bool canvas = false;
    bool text = false;
    TTextPackageItems items;
    do {
        std::string name;
        uint64_t size = 0;
        if (const int32_t code = packageEntryInfo(archive, name, size))
            return code;
        const std::string lower = packageLower(name);
        if (lower == "version") {
            if (const int32_t code = readPackageVersion(archive, size, version))
                return code;
        } else if (lower == "canvas.png") {
            if (size == 0) {
                if (!document.reset(packageBlankWidth, packageBlankHeight, 2))
                    return PACKAGE_NO_MEMORY;
            } else {
                TPNGReadInfo info;
                if (const int32_t code = readPackagePng(archive, size, info))
                    return code;
                if (!applyToDocument(info, document))
                    return PACKAGE_NO_MEMORY;
            }
            canvas = true;
        } else if (lower == "text.json") {
            picojson::value root;
            if (const int32_t code = readPackageJson(archive, size, root))
                return code;
            parseTextJson(items, root, engine);
            text = true;
        }
        // Version 1 needs no text list, so the import ends as soon as both facts are known,
        // whichever entry came first.
        if (version == 1 && canvas)
            return PACKAGE_OK;
        if (version >= 2 && canvas && text)
            break;
    } while (unzGoToNextFile(archive.file) == UNZ_OK);

    if (version == 0 || !canvas)
        return PACKAGE_MISSING_ENTRY;
    if (version == 1)
        return PACKAGE_OK;
    if (!text)
        return PACKAGE_MISSING_ENTRY;
    // Version 2 positions are moved by 50 both ways. The sum is taken in 64 bits and held at the
    // top: 2147483640 becomes 2147483647 instead of overflowing.
    if (version == 2)
        for (auto& [key, item] : items) {
            item.rect.x = int32_t(std::min<int64_t>(int64_t(item.rect.x) + 50, std::numeric_limits<int32_t>::max()));
            item.rect.y = int32_t(std::min<int64_t>(int64_t(item.rect.y) + 50, std::numeric_limits<int32_t>::max()));
        }

    // A second pass is needed because an item's image may stand before "text.json" in the archive.
    if (unzGoToFirstFile(archive.file) != UNZ_OK)
        return PACKAGE_NO_FIRST_ENTRY;
    do {
        std::string name;
        uint64_t size = 0;
        if (const int32_t code = packageEntryInfo(archive, name, size))
            return code;
        const auto found = items.find(packageLower(name));
        // In a do-while loop, continue still runs the condition, so this moves on to the next
        // entry. Layers are added in archive order, not list order, and an item without an image
        // gets no layer.
        if (found == items.end())
            continue;
        const TTextPackageItem& item = found->second;
        TPNGReadInfo info;
        if (const int32_t code = readPackagePng(archive, size, info))
            return code;
        CImage32 image;
        if (!info.copyToImage32(image))
            return PACKAGE_NO_MEMORY;
        int32_t index = -1;
        CMangaLayer* layer = document.addTextLayer(index, false);
        if (!layer)
            return PACKAGE_NO_MEMORY;
        layer->tofsx = item.rect.x;
        layer->tofsy = item.rect.y;
        layer->textStyle = item.style;
        // The layer is named after its first line of text, or left with an empty name when there
        // are no lines.
        layer->setName(item.style.lineCount() > 0 ? item.style.line(0) : std::u16string());
        layer->setImage32(image);
    } while (unzGoToNextFile(archive.file) == UNZ_OK);
    return PACKAGE_OK;
}

} // namespace

// Empty pieces inside the text are kept, but a delimiter at the end adds none: "a\n\nb" gives "a",
// "" and "b", "a\n" gives just "a", and empty text gives no pieces.
std::vector<std::string> splitString(const std::string& text, char delimiter)
{
    std::vector<std::string> pieces;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find(delimiter, start);
        if (end == std::string::npos) {
            pieces.push_back(text.substr(start));
            break;
        }
        pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

uint32_t parseHexColor(const std::string& text, uint32_t fallback)
{
    if (text.empty() || text[0] != '#' || (text.size() != 7 && text.size() != 4))
        return fallback;
    const auto digit = [](char c) -> int32_t {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    };
    // A pair is read up to its first character that is no hexadecimal digit.
    const auto pair = [&](char hi, char lo) -> uint32_t {
        const int32_t h = digit(hi);
        if (h < 0)
            return 0;
        const int32_t l = digit(lo);
        // A bad second digit leaves the first as the whole value, so "#1g0000" gives 0xFF010000.
        return l < 0 ? uint32_t(h) : uint32_t(h * 16 + l);
    };
    uint32_t rgb = 0;
    for (int32_t i = 0; i < 3; ++i) {
        // In the short form each digit is paired with '0', not doubled: "#f80" gives F0, 80 and
        // 00, so 0xFFF08000.
        const uint32_t v =
            text.size() == 7 ? pair(text[size_t(1 + 2 * i)], text[size_t(2 + 2 * i)]) : pair(text[size_t(1 + i)], '0');
        rgb = rgb << 8 | v;
    }
    return 0xFF000000u | rgb;
}

void parseTextJson(TTextPackageItems& items, const picojson::value& root, CTextEngineBase* engine)
{
    // Without an object "body" holding an array "items", nothing is added. packageImport still
    // counts the entry as read, so such a package loads with its canvas alone.
    picojson::object body;
    picojson::array list;
    if (!root.is<picojson::object>() || !packageGet(root.get<picojson::object>(), "body", body)
        || !packageGet(body, "items", list))
        return;
    for (const picojson::value& element : list)
        if (element.is<picojson::object>())
            packageParseItem(items, element.get<picojson::object>(), engine);
}

int32_t importCanvasTextPackageMemory(CMangaDocument& document, const uint8_t* data, size_t size,
                                      CTextEngineBase* engine, TOpenProblem* problem)
{
    if (problem)
        *problem = TOpenProblem();
    // Working on a separate document means a failed import returns before the caller's document is
    // touched.
    CMangaDocument fresh(document.snapState, document.settings);
    if (!fresh.isValid())
        return PACKAGE_NO_MEMORY;
    fresh.copyAttributes(document);
    fresh.getColorManagement().copyProfiles(document.getColorManagement());
    if (!fresh.clearToEmpty(document.width, document.height))
        return PACKAGE_NO_MEMORY;
    // Null data becomes size zero, whatever size was passed, so the archive fails to open and the
    // import ends with PACKAGE_NOT_OPENED.
    TPackageMemory memory{data, data ? uint64_t(size) : 0, 0};
    int32_t code = PACKAGE_OK;
    {
        CPackageArchive archive(memory);
        code = packageImport(fresh, archive, engine);
        // Copied before the code is looked at, because the problem matters most when the import
        // failed, and the archive ends with this block.
        if (problem)
            *problem = archive.problem;
    }
    if (code != PACKAGE_OK)
        return code;
    if (!document.copyFrom(fresh))
        return PACKAGE_NO_MEMORY;
    document.getColorManagement().copyProfiles(fresh.getColorManagement());
    return PACKAGE_OK;
}

int32_t importCanvasTextPackage(CMangaDocument& document, const std::u16string& path, CTextEngineBase* engine,
                                TOpenProblem* problem)
{
    // Reset here as well, since the early returns below never reach the memory import that would
    // do it.
    if (problem)
        *problem = TOpenProblem();
    // The map must stay open until the import returns, because the archive reads its bytes
    // directly from this source.
    CPsdFileMap map;
    if (!map.open(path))
        return PACKAGE_NOT_OPENED;
    const CPsdSource bytes = map.source();
    if (bytes.size() == 0)
        return PACKAGE_NOT_OPENED;
    return importCanvasTextPackageMemory(document, bytes.peek(bytes.size()), size_t(bytes.size()), engine, problem);
}

} // namespace tolv
