#include "engine/io/png_read.h"

#include <png.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include "engine/base/unit_conversion.h"
#include "engine/files/file.h"
#include "engine/image/image1.h"
#include "engine/image/image32.h"
#include "engine/image/image8.h"
#include "engine/image/image_file_bound.h"
#include "engine/pixel/blend_params.h"
#include "engine/rows/bit_rows.h"
#include "engine/rows/row_convert8.h"
#include "engine/tile/image_tile.h"
#include "engine/tileops/tiled_copies.h"
#include "engine/tileops/tiled_depth_blend.h"

namespace tolv {

namespace {

// A chunk libpng hands over as unknown: the text chunks among them (the reader keeps no text) and every
// chunk it does not know. Compressed text is tallied over the file, and a file whose text inflates past
// the bound is refused, as it is on every read of a picture through Qt (which would inflate it all).
// Other chunks go as libpng itself lets them: an ancillary one is passed over, a critical one it does
// not know fails the read.
int pngReadText(png_structp png, png_unknown_chunkp chunk)
{
    constexpr png_byte kAncillaryBit = 0x20; // lower case first letter
    auto* text = static_cast<CPngTextTally*>(png_get_user_chunk_ptr(png));
    uint32_t type = 0;
    for (int i = 0; i < 4; ++i)
        type = type << 8 | uint32_t(chunk->name[i]);
    if (!(chunk->name[0] & kAncillaryBit))
        return -1;
    text->begin(type);
    return text->take(chunk->data, chunk->size) ? 1 : -1;
}

// The bound on one ancillary chunk, and the text chunks handed to pngReadText.
void pngReadLimits(png_structp png, CPngTextTally& text)
{
    static constexpr png_byte kTextChunks[] = {'t', 'E',  'X', 't', '\0', 'z', 'T', 'X',
                                               't', '\0', 'i', 'T', 'X',  't', '\0'};
    png_set_chunk_malloc_max(png, pngReadMaxChunkBytes);
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, kTextChunks, 3);
    png_set_read_user_chunk_fn(png, &text, pngReadText);
}

// Dots per inch of a pHYs resolution, rounded.
int32_t pngDpiOfPixelsPerMetre(png_uint_32 pixelsPerMetre)
{
    return int32_t(double(pixelsPerMetre) * 0.0254 + 0.5);
}

constexpr size_t pngReadSignatureBytes = 8;

void pngReadIgnoreWarning(png_structp, png_const_charp)
{
}

// Errors come back as result codes: nothing is printed, the read returns through its setjmp.
[[noreturn]] void pngReadFail(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

// Once every row the header declares is decoded, libpng inflates what is left of the image data
// to check that the stream ends; past pngMaxTailBytes of it the file is refused.
constexpr png_uint_32 kPngChunkIdat = 0x49444154u; // "IDAT"

// Where the decoded image lands inside the target and what the read produced so far. Kept
// outside the setjmp frame so that a long jump loses nothing the caller must clean up.
struct TPngReadState {
    TPNGReadInfo* info = nullptr;
    CImage32* row = nullptr;
    int32_t x = 0;
    int32_t y = 0;
    int32_t code = PNG_READ_OK;
    png_uint_32 height = 0;
    bool interlaced = false;
    uint64_t tailBytes = 0;
    CPngTextTally text;
};

// Whether libpng has every row: it inflates the rest of the stream from within the last row's
// read, once it has counted that row (and, interlaced, gone past the last pass).
bool pngReadRowsComplete(png_structp png, const TPngReadState& state)
{
    constexpr png_byte pngPasses = 7;
    return state.interlaced ? png_get_current_pass_number(png) >= pngPasses
                            : png_get_current_row_number(png) >= state.height;
}

// What libpng reads through: the caller's source, with the image data read after the last row
// counted against pngMaxTailBytes.
struct TPngInput {
    PngReadSource source = nullptr;
    void* userData = nullptr;
    TPngReadState* state = nullptr;
};

void pngReadInput(png_structp png, png_bytep out, size_t length)
{
    auto* input = static_cast<TPngInput*>(png_get_io_ptr(png));
    TPngReadState& state = *input->state;
    if (png_get_io_chunk_type(png) == kPngChunkIdat && pngReadRowsComplete(png, state)) {
        state.tailBytes += length;
        if (state.tailBytes > pngMaxTailBytes)
            png_error(png, "image data goes on past the image");
    }
    if (!input->source(input->userData, out, length))
        png_error(png, "read past the end");
}

// An oFFs value in pixels at the resolution; unit 1 is micrometres. Offsets below 1 or beyond
// the largest side are dropped.
int32_t pngReadPlacement(png_int_32 value, int unit, int32_t dpi)
{
    double pixels = double(value);
    if (unit == PNG_OFFSET_MICROMETER)
        pixels = std::trunc(cmToPixel(double(value) * 0.0001, dpi) + 0.5);
    return pixels > 0.0 && pixels <= double(pngReadMaxSide) ? int32_t(pixels) : 0;
}

// Whether a palette holds grey levels only: such files read as ink. A palette of one colour that
// is no grey keeps its colour, which ink would lose.
bool pngReadPaletteIsMonochrome(png_const_colorp palette, int count)
{
    for (int i = 0; i < count; ++i) {
        const png_color& c = palette[i];
        if (c.red != c.green || c.green != c.blue)
            return false;
    }
    return true;
}

int32_t pngReadKind(png_structp png, png_infop info, int colourType, int bitDepth, bool force32)
{
    if (force32)
        return 2;
    if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA)
        return bitDepth == 1 ? 0 : 1;
    if (colourType == PNG_COLOR_TYPE_PALETTE) {
        png_colorp palette = nullptr;
        int count = 0;
        if (png_get_PLTE(png, info, &palette, &count) != PNG_INFO_PLTE)
            count = 0;
        if (pngReadPaletteIsMonochrome(palette, count))
            return bitDepth == 1 || count == 2 ? 0 : 1;
    }
    return 2;
}

bool pngReadResizeTarget(TPNGReadInfo& info, int32_t w, int32_t h)
{
    switch (info.kind) {
    case 0:
        return info.image1 && info.image1->resize(w, h);
    case 1:
        return info.image8 && info.image8->resize(w, h);
    default:
        return info.image32 && info.image32->resize(w, h);
    }
}

// One decoded row into the target at (x, y): bits by op 6, ink by op 0, pixels copied.
void pngReadPasteRow(TPNGReadInfo& info, const CImage32& row, int32_t x, int32_t y)
{
    switch (info.kind) {
    case 0: {
        TBlendParam param;
        param.op = PASTE_NORMAL;
        info.image1->pasteImage32(param, x, y, row);
        break;
    }
    case 1:
        info.image8->pasteImage32(TBlendParam(), x, y, row);
        break;
    default:
        info.image32->pasteImage(TLayerBlend(), x, y, row);
        break;
    }
}

// One pixel of an interlace pass into the target at (x, y), converted as its row would be.
void pngReadPutPixel(TPNGReadInfo& info, int32_t x, int32_t y, uint32_t pixel)
{
    switch (info.kind) {
    case 0: {
        if (x < 0 || y < 0 || x >= info.image1->width() || y >= info.image1->height())
            return;
        TBlendParam param;
        param.op = PASTE_NORMAL;
        uint8_t bit = info.image1->getPixel1(x, y);
        blendRow32To1(param, &pixel, 0, &bit, 0, 1);
        info.image1->setPixel(x, y, bit & 1u);
        break;
    }
    case 1: {
        uint8_t ink = 0;
        blendRow32To8(TBlendParam(), &pixel, 0, &ink, 0, 1);
        info.image8->setPixel(x, y, ink);
        break;
    }
    default:
        info.image32->setPixel(x, y, pixel);
        break;
    }
}

// Calls visit with the read's target image of its kind.
template <class Visit>
void pngReadVisitTarget(TPNGReadInfo& info, Visit visit)
{
    switch (info.kind) {
    case 0:
        visit(*info.image1);
        break;
    case 1:
        visit(*info.image8);
        break;
    default:
        visit(*info.image32);
        break;
    }
}

void pngReadCompact(TPNGReadInfo& info)
{
    pngReadVisitTarget(info, [](auto& image) { image.collapseUniformTiles(); });
}

// After target row y of a read that goes down the rows once: when the row ends its row of tiles, or is
// the read's last, the uniform tiles of that row fold, so that a flat area (a page's paper, a flat
// picture) never takes more than one row of tiles while it is read.
void pngReadCompactAfterRow(TPNGReadInfo& info, int32_t y, bool last)
{
    pngReadVisitTarget(info, [y, last](auto& image) {
        const int32_t side = image.tileWidth();
        if (last || (y + 1) % side == 0)
            image.collapseUniformTilesIn(TRect(0, y - y % side, image.width(), side));
    });
}

// A read that failed part way hands nothing on: its target is emptied and the record says
// nothing was read.
void pngReadDropTarget(TPNGReadInfo& info)
{
    switch (info.kind) {
    case 0:
        info.image1->clear();
        break;
    case 1:
        info.image8->clear();
        break;
    case 2:
        info.image32->clear();
        break;
    default:
        break;
    }
    info.kind = -1;
}

void pngReadPassRow(TPNGReadInfo& info, const CImage32& row, int32_t pass, int32_t r, int32_t x, int32_t y)
{
    const TPngPass& p = pngPasses[pass];
    if (r % p.rowStep != p.rowStart)
        return;
    if (pass == 6) {
        pngReadPasteRow(info, row, x, y + r);
        return;
    }
    const uint32_t* pixels = reinterpret_cast<const uint32_t*>(row.rowRead(0));
    for (int32_t c = p.colStart; c < row.width; c += p.colStep) {
        const uint32_t pixel = pixels[c];
        if (pixel >> 24)
            pngReadPutPixel(info, x + c, y + r, pixel);
    }
}

// A 1-bit file into a 1-bit target, eight pixels a byte: each of the two sample values is what
// the expanded pixel (palette or grey, with the file's transparency) gives under the row
// conversion, and every byte of samples sets, clears or keeps its eight bits at once.
struct TPngBitRowTables {
    uint8_t keep[256];
    uint8_t set[256];
    uint32_t pixel[2]; // BGRA of sample 0 and 1
};

// The BGRA pixels of samples 0 and 1 as libpng's expansion gives them; false where this path
// does not apply (a palette of fewer than two entries, a transparent grey other than 0 or 1).
bool pngReadBitPixels(png_structp png, png_infop info, int colourType, uint32_t (&pixel)[2])
{
    png_bytep transAlpha = nullptr;
    int transCount = 0;
    png_color_16p transColour = nullptr;
    const bool trns = png_get_tRNS(png, info, &transAlpha, &transCount, &transColour) == PNG_INFO_tRNS;
    if (colourType == PNG_COLOR_TYPE_PALETTE) {
        png_colorp palette = nullptr;
        int count = 0;
        if (png_get_PLTE(png, info, &palette, &count) != PNG_INFO_PLTE || count < 2)
            return false;
        for (int i = 0; i < 2; ++i) {
            const uint32_t alpha = trns && transAlpha && i < transCount ? transAlpha[i] : 255u;
            pixel[i] = alpha << 24 | uint32_t(palette[i].red) << 16 | uint32_t(palette[i].green) << 8 | palette[i].blue;
        }
        return true;
    }
    if (colourType != PNG_COLOR_TYPE_GRAY || (trns && (!transColour || transColour->gray > 1)))
        return false;
    for (uint32_t i = 0; i < 2; ++i) {
        const uint32_t alpha = trns && transColour->gray == i ? 0u : 255u;
        pixel[i] = alpha << 24 | (i ? 0xFFFFFFu : 0u);
    }
    return true;
}

void pngReadBitTables(TPngBitRowTables& tables)
{
    TBlendParam param;
    param.op = PASTE_NORMAL;
    for (int byte = 0; byte < 256; ++byte) {
        uint32_t pixels[8];
        for (int k = 0; k < 8; ++k)
            pixels[k] = tables.pixel[(byte >> (7 - k)) & 1]; // the file's first pixel is its top bit
        uint8_t fromClear = 0;
        uint8_t fromSet = 0xFF;
        blendRow32To1(param, pixels, 0, &fromClear, 0, 8);
        blendRow32To1(param, pixels, 0, &fromSet, 0, 8);
        tables.set[byte] = fromClear;
        tables.keep[byte] = uint8_t(fromSet & ~fromClear);
    }
}

// Rows of samples into the target at (x, y), x a multiple of 8; the pixels of a last part byte
// go one by one.
void pngReadBitRows(png_structp png, TPNGReadInfo& read, const TPngBitRowTables& tables, png_bytep samples, int32_t x,
                    int32_t y, int32_t w, int32_t h)
{
    TBlendParam param;
    param.op = PASTE_NORMAL;
    const int32_t whole = w / 8;
    for (int32_t r = 0; r < h; ++r) {
        png_read_row(png, samples, nullptr);
        uint8_t* out = read.image1->readRow(x, y + r, w);
        if (!out)
            continue;
        uint8_t* bytes = out + x / 8;
        for (int32_t j = 0; j < whole; ++j)
            bytes[j] = uint8_t((bytes[j] & tables.keep[samples[j]]) | tables.set[samples[j]]);
        for (int32_t k = whole * 8; k < w; ++k) {
            const uint32_t pixel = tables.pixel[(samples[k >> 3] >> (7 - (k & 7))) & 1];
            blendRow32To1(param, &pixel, 0, out, x + k, 1);
        }
        read.image1->writeRow(x, y + r, w);
        pngReadCompactAfterRow(read, y + r, r == h - 1);
    }
}

void pngReadTakeProfile(png_structp png, png_infop info, TPNGReadInfo& read)
{
    png_charp name = nullptr;
    int compression = 0;
    png_bytep profile = nullptr;
    png_uint_32 length = 0;
    if (!png_get_iCCP(png, info, &name, &compression, &profile, &length))
        return;
    if (name)
        read.profileName.assign(name);
    if (profile && length > 0)
        read.iccProfile.assign(profile, profile + length);
}

// The decoding itself. libpng leaves it by a long jump on any error, so it holds no object with
// a destructor; everything it produces goes into the state.
// After every row: what follows the image data is read, then uniform tiles fold and the profile
// is taken.
void pngReadFinish(png_structp png, png_infop info, png_infop endInfo, TPngReadState* state)
{
    png_read_end(png, endInfo);
    pngReadCompact(*state->info);
    pngReadTakeProfile(png, info, *state->info);
    state->code = PNG_READ_OK;
}

void pngReadRun(png_structp png, png_infop info, png_infop endInfo, TPngInput* input, int signatureBytes)
{
    TPngReadState* state = input->state;
    if (setjmp(png_jmpbuf(png))) {
        state->code = PNG_READ_FAILED;
        return;
    }
    TPNGReadInfo& read = *state->info;
    pngReadLimits(png, state->text);
    png_set_read_fn(png, input, pngReadInput);
    png_set_sig_bytes(png, signatureBytes);
    png_read_info(png, info);
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int bitDepth = 0;
    int colourType = 0;
    int interlace = 0;
    png_get_IHDR(png, info, &width, &height, &bitDepth, &colourType, &interlace, nullptr, nullptr);
    // Refused here rather than by libpng's own limit, which would only say the file is damaged.
    if (int64_t(width) > pngReadMaxSide || int64_t(height) > pngReadMaxSide) {
        read.kind = -1;
        state->code = PNG_READ_TOO_LARGE;
        return;
    }
    state->height = height;
    state->interlaced = interlace != PNG_INTERLACE_NONE;
    const int passes = interlace == PNG_INTERLACE_NONE ? 1 : png_set_interlace_handling(png);

    if (png_get_valid(png, info, PNG_INFO_pHYs)) {
        read.pixelsPerMetre = int32_t(std::min<png_uint_32>(png_get_x_pixels_per_meter(png, info), INT32_MAX));
        read.dpi = pngDpiOfPixelsPerMetre(png_get_x_pixels_per_meter(png, info));
    }
    state->x = 0;
    state->y = 0;
    png_int_32 offsetX = 0;
    png_int_32 offsetY = 0;
    int unit = 0;
    if (png_get_oFFs(png, info, &offsetX, &offsetY, &unit)) {
        state->x = pngReadPlacement(offsetX, unit, read.getResolution());
        state->y = pngReadPlacement(offsetY, unit, read.getResolution());
    }

    read.kind = pngReadKind(png, info, colourType, bitDepth, read.force32);
    TPngBitRowTables bitTables;
    if (read.kind == 0 && bitDepth == 1 && passes == 1 && state->x % 8 == 0
        && pngReadBitPixels(png, info, colourType, bitTables.pixel)) {
        const auto w = int32_t(width);
        const auto h = int32_t(height);
        if (!pngReadResizeTarget(read, state->x + w, state->y + h)) {
            state->code = PNG_READ_RESIZE_FAILED;
            return;
        }
        CImage32& samples = *state->row;
        if (!samples.resize((w + 31) / 32, 1)) {
            state->code = PNG_READ_NO_ROW;
            return;
        }
        pngReadBitTables(bitTables);
        pngReadBitRows(png, read, bitTables, reinterpret_cast<png_bytep>(samples.rowWrite(0)), state->x, state->y, w,
                       h);
        pngReadFinish(png, info, endInfo, state);
        return;
    }
    if (colourType == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    if (colourType == PNG_COLOR_TYPE_GRAY && bitDepth < 8)
        png_set_expand_gray_1_2_4_to_8(png);
    if (bitDepth == 16)
        png_set_strip_16(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_tRNS_to_alpha(png);
    else if (!(colourType & PNG_COLOR_MASK_ALPHA))
        png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    png_set_bgr(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != size_t(width) * 4u)
        png_error(png, "unexpected row layout");

    const int32_t w = int32_t(width);
    const int32_t h = int32_t(height);
    // The offset grows the target: a small image far out would otherwise ask for a huge one.
    if (int64_t(state->x) + w > pngReadMaxSide || int64_t(state->y) + h > pngReadMaxSide) {
        read.kind = -1;
        state->code = PNG_READ_TOO_LARGE;
        return;
    }
    if (!pngReadResizeTarget(read, state->x + w, state->y + h)) {
        state->code = PNG_READ_RESIZE_FAILED;
        return;
    }
    CImage32& row = *state->row;
    if (!row.resize(w, 1) || row.width != w) {
        state->code = PNG_READ_NO_ROW;
        return;
    }
    auto* rowBytes = reinterpret_cast<png_bytep>(row.rowWrite(0));
    if (passes == 1) {
        for (int32_t r = 0; r < h; ++r) {
            png_read_row(png, rowBytes, nullptr);
            pngReadPasteRow(read, row, state->x, state->y + r);
            pngReadCompactAfterRow(read, state->y + r, r == h - 1);
        }
    } else {
        for (int32_t pass = 0; pass < passes && pass < 7; ++pass) {
            for (int32_t r = 0; r < h; ++r) {
                png_read_row(png, nullptr, rowBytes);
                pngReadPassRow(read, row, pass, r, state->x, state->y);
            }
        }
    }
    pngReadFinish(png, info, endInfo, state);
}

struct TPngMemoryInput {
    const uint8_t* data;
    size_t size;
    size_t position;
};

bool pngReadFromMemory(void* userData, uint8_t* out, size_t length)
{
    auto* input = static_cast<TPngMemoryInput*>(userData);
    if (input->position > input->size || length > input->size - input->position)
        return false;
    std::memcpy(out, input->data + input->position, length);
    input->position += length;
    return true;
}

bool pngReadFromFile(void* userData, uint8_t* out, size_t length)
{
    return std::fread(out, 1, length, static_cast<FILE*>(userData)) == length;
}

// Opens the file and checks its signature: 0, 1 or 2.
int32_t pngReadOpenChecked(CFile& file, const std::u16string& path)
{
    if (!file.openRead(path))
        return PNG_READ_OPEN_FAILED;
    png_byte signature[pngReadSignatureBytes] = {};
    if (!file.read(signature, int64_t(pngReadSignatureBytes)) || png_sig_cmp(signature, 0, pngReadSignatureBytes) != 0)
        return PNG_READ_NOT_PNG;
    return PNG_READ_OK;
}

void pngReadHeaderOnly(png_structp png, png_infop info, FILE* file, CPngTextTally& text, png_uint_32* width,
                       png_uint_32* height, png_uint_32* pixelsPerMetre, int32_t* code)
{
    if (setjmp(png_jmpbuf(png))) {
        *code = PNG_READ_FAILED;
        return;
    }
    pngReadLimits(png, text);
    png_init_io(png, file);
    png_set_sig_bytes(png, int(pngReadSignatureBytes));
    png_read_info(png, info);
    *width = png_get_image_width(png, info);
    *height = png_get_image_height(png, info);
    *pixelsPerMetre = png_get_valid(png, info, PNG_INFO_pHYs) ? png_get_x_pixels_per_meter(png, info) : 0;
    *code = PNG_READ_OK;
}

} // namespace

TPNGReadInfo::TPNGReadInfo()
    : image1(new CImageTile<CImage1>()), image8(new CImageTile<CImage8>()), image32(new CImageTile<CImage32>()),
      ownsImages(true)
{
}

TPNGReadInfo::TPNGReadInfo(CImageTile<CImage1>* target1, CImageTile<CImage8>* target8, CImageTile<CImage32>* target32)
    : image1(target1), image8(target8), image32(target32)
{
}

TPNGReadInfo::~TPNGReadInfo()
{
    if (ownsImages) {
        delete image1;
        delete image8;
        delete image32;
        image1 = nullptr;
        image8 = nullptr;
        image32 = nullptr;
    }
}

int32_t TPNGReadInfo::getWidth() const
{
    switch (kind) {
    case 0:
        return image1 ? image1->width() : 0;
    case 1:
        return image8 ? image8->width() : 0;
    case 2:
        return image32 ? image32->width() : 0;
    default:
        return 0;
    }
}

int32_t TPNGReadInfo::getHeight() const
{
    switch (kind) {
    case 0:
        return image1 ? image1->height() : 0;
    case 1:
        return image8 ? image8->height() : 0;
    case 2:
        return image32 ? image32->height() : 0;
    default:
        return 0;
    }
}

bool TPNGReadInfo::blendInto(const TLayerBlend& params, CImageTile<CImage32>& target, int32_t x, int32_t y)
{
    switch (kind) {
    case 0:
        return blendImage1To32(params, target, x, y, *image1);
    case 1:
        return blendImage8To32(params, target, x, y, *image8);
    case 2:
        return blendTileImage32(params, target, x, y, *image32);
    default:
        return false;
    }
}

bool TPNGReadInfo::copyToImage32(CImage32& out)
{
    const int32_t w = getWidth();
    const int32_t h = getHeight();
    if (kind < 0 || !out.resize(w, h) || out.width != w || out.height != h)
        return false;
    out.fill(0);
    switch (kind) {
    case 0:
        return copyTiled1ToImage32(out, 0, 0, *image1);
    case 1:
        return copyTiled8ToImage32(out, 0, 0, *image8);
    default:
        return image32->copyToImage(out);
    }
}

bool TPNGReadInfo::moveToImage32(CImage32& out)
{
    if (kind != 2) {
        const bool copied = copyToImage32(out);
        clearImages();
        return copied;
    }
    const int32_t w = getWidth();
    const int32_t h = getHeight();
    if (!out.resize(w, h) || out.width != w || out.height != h)
        return false;
    return image32->moveToImage(out);
}

bool TPNGReadInfo::copyToTiled32(CImageTile<CImage32>& out)
{
    if (kind < 0 || !out.resize(getWidth(), getHeight()))
        return false;
    switch (kind) {
    case 0:
        return copyTiled1ToTiled32(out, 0, 0, *image1);
    case 1:
        return copyTiled8ToTiled32(out, 0, 0, *image8);
    default:
        return out.blendRect(TLayerBlend(), 0, 0, *image32, 0, 0, image32->width(), image32->height());
    }
}

void TPNGReadInfo::clearImages()
{
    if (image1)
        image1->clear();
    if (image8)
        image8->clear();
    if (image32)
        image32->clear();
}

int32_t readPng(TPNGReadInfo& info, PngReadSource source, void* userData, int32_t signatureBytes)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, pngReadFail, pngReadIgnoreWarning);
    if (!png)
        return PNG_READ_NO_READ_STRUCT;
    png_infop pngInfo = png_create_info_struct(png);
    png_infop endInfo = pngInfo ? png_create_info_struct(png) : nullptr;
    if (!pngInfo || !endInfo) {
        png_destroy_read_struct(&png, pngInfo ? &pngInfo : nullptr, nullptr);
        return PNG_READ_NO_INFO_STRUCT;
    }
    info.kind = -1;
    CImage32 row;
    TPngReadState state;
    state.info = &info;
    state.row = &row;
    TPngInput input{source, userData, &state};
    pngReadRun(png, pngInfo, endInfo, &input, signatureBytes);
    png_destroy_read_struct(&png, &pngInfo, &endInfo);
    if (state.code != PNG_READ_OK)
        pngReadDropTarget(info);
    return state.code;
}

int32_t readPngFile(const std::u16string& path, TPNGReadInfo& info)
{
    CFile file;
    if (const int32_t code = pngReadOpenChecked(file, path))
        return code;
    return readPng(info, pngReadFromFile, file.file, int32_t(pngReadSignatureBytes));
}

int32_t readPngMemory(const uint8_t* data, size_t size, TPNGReadInfo& info)
{
    TPngMemoryInput input{data, data ? size : 0, 0};
    return readPng(info, pngReadFromMemory, &input);
}

int32_t readPngSize(const std::u16string& path, int32_t* width, int32_t* height, int32_t* dpi)
{
    CFile file;
    if (const int32_t code = pngReadOpenChecked(file, path))
        return code;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, pngReadFail, pngReadIgnoreWarning);
    if (!png)
        return PNG_READ_NO_READ_STRUCT;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return PNG_READ_NO_INFO_STRUCT;
    }
    png_uint_32 w = 0;
    png_uint_32 h = 0;
    png_uint_32 pixelsPerMetre = 0;
    int32_t code = PNG_READ_FAILED;
    CPngTextTally text;
    pngReadHeaderOnly(png, info, file.file, text, &w, &h, &pixelsPerMetre, &code);
    png_destroy_read_struct(&png, &info, nullptr);
    if (code == PNG_READ_OK) {
        if (width)
            *width = int32_t(w);
        if (height)
            *height = int32_t(h);
        if (dpi)
            *dpi = pixelsPerMetre > 0 ? pngDpiOfPixelsPerMetre(pixelsPerMetre) : kPngDefaultDpi;
    }
    return code;
}

} // namespace tolv
