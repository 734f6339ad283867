/*
 * Writes a document as a PSD in the order the format is read: header, resources, layer section,
 * merged image. psdNeedsLayers chooses between the single layer's own pixels written flat and a
 * layer section followed by a composite. Lengths and packed row counts are known only after the
 * data, so zeros go out first and psdWriteAt fills them in later. CPsdOutput collects it all in a
 * part file that replaces the target on commit. The CMYK writer composites and converts everything
 * first, then writes a flat, unpacked file.
 */
#include "engine/io/psd_write.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/base/bit_run.h"
#include "engine/document/document_composite.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/files/file.h"
#include "engine/files/file_paths.h"
#include "engine/files/part_file_name.h"
#include "engine/io/psd_channels.h"
#include "engine/io/psd_layer_name.h"
#include "engine/io/psd_packbits.h"
#include "engine/pixel/paste_op.h"
#include "engine/tileops/tiled_depth_blend.h"

namespace tolv {

namespace {

// Rows composited at a time for the merged image; psdWriteFlat also reports progress at this
// interval.
constexpr int32_t psdBand = 128;

// The file being written: a part file beside the target, renamed over it only when complete.
class CPsdOutput {
public:
    explicit CPsdOutput(const std::u16string& path) : target_(path)
    {
        // What a save of the same picture killed part way left beside it goes first.
        removeKilledSaveLeftovers(path);
        part_ = writerPartPath(path);
        file.openWrite(part_);
    }
    // Still open here means that no commit took place, as after an early return: the part file
    // goes and the target stays as it was.
    ~CPsdOutput()
    {
        if (file.file) {
            file.close();
            removeFile(part_);
        }
    }
    // The flush is tested together with writeFailed, so an error that shows only when buffered
    // bytes go out still stops the rename. The file is closed first because some platforms refuse
    // to rename an open file.
    bool commit()
    {
        if (!file.file)
            return false;
        bool ok = file.flush() && !file.writeFailed;
        file.close();
        if (ok) {
            std::error_code error;
            std::filesystem::rename(std::filesystem::path(part_), std::filesystem::path(target_), error);
            ok = !error;
        }
        if (!ok)
            removeFile(part_);
        return ok;
    }

    CFile file;

private:
    std::u16string target_;
    std::u16string part_;
};

// Big-endian, as PSD stores numbers: 1005 goes out as 03 ED. Only the low 16 bits are kept, so an
// id of -1 becomes FF FF.
void psdAppend16(CByteBuffer& buffer, uint32_t value)
{
    const uint8_t b[2] = {uint8_t(value >> 8), uint8_t(value)};
    buffer.append(b, 2);
}

void psdAppend32(CByteBuffer& buffer, uint32_t value)
{
    const uint8_t b[4] = {uint8_t(value >> 24), uint8_t(value >> 16), uint8_t(value >> 8), uint8_t(value)};
    buffer.append(b, 4);
}

// One resource block: "8BIM", id, the name padded to an even length, the size, the data padded.
void psdAppendResource(CByteBuffer& buffer, uint16_t id, const char* name, const uint8_t* data, uint32_t size)
{
    buffer.append("8BIM", 4);
    psdAppend16(buffer, id);
    const size_t n = std::strlen(name);
    // The length byte counts towards the even total: "Thumbnail" takes 1 + 9 bytes and needs no
    // pad, "Guides" takes 1 + 6 and gets one.
    buffer.appendByte(int(n));
    buffer.append(name, int64_t(n));
    if ((n + 1) & 1)
        buffer.appendByte(0);
    // The size leaves out the pad byte that follows odd-sized data; readers round it up
    // themselves.
    psdAppend32(buffer, size);
    if (size)
        buffer.append(data, size);
    if (size & 1)
        buffer.appendByte(0);
}

// Stops at the first pixel that is not fully opaque. A row that cannot be read counts as
// transparent, which leads to a layered file that keeps the alpha.
bool psdHasTransparency(CImageTile<CImage32>& image)
{
    for (int32_t y = 0; y < image.height(); ++y) {
        const uint32_t* row = image.readRow(0, y, image.width());
        if (!row)
            return true;
        for (int32_t x = 0; x < image.width(); ++x)
            if ((row[x] >> 24) != 0xFF)
                return true;
    }
    return false;
}

// Layer index per entry, bottom first; -1 stands for a group's bounding entry.
std::vector<int32_t> psdEntries(const CMangaDocument& document)
{
    std::vector<int32_t> entries;
    const int32_t count = document.layers.count();
    const auto folder = [&](int32_t i) { return document.getLayer(i)->isFolder() ? 1 : 0; };
    // Built from the top layer down and reversed at the end. With a background 0, a layer 1 at
    // depth 1 and its folder 2 at depth 0, the walk gives 2, 1, -1, 0 and the result is 0, -1, 1,
    // 2: the bounding entry lies below the group's lowest layer.
    for (int32_t i = count - 1; i >= 0; --i) {
        if (i + 1 < count) {
            // The groups that end between layer i + 1 and the one below it: the drop in depth,
            // plus one if layer i + 1 is itself a folder, which is then empty. Going into a folder
            // gives 0, as its own 1 cancels the step in depth.
            const int32_t k = document.getLayerDepth(i + 1) - document.getLayerDepth(i) + folder(i + 1);
            entries.insert(entries.end(), size_t(std::max(k, 0)), -1);
        }
        entries.push_back(i);
    }
    // Groups still open at the lowest layer are closed here, so that each folder has its bounding
    // entry.
    if (count > 0)
        entries.insert(entries.end(), size_t(document.getLayerDepth(0) + folder(0)), -1);
    std::reverse(entries.begin(), entries.end());
    return entries;
}

// The layer's rectangle of content in its image; (0, 0, 1, 1) when empty.
TRect psdEntryRect(CMangaLayer* layer)
{
    TRect rect;
    if (layer) {
        switch (layer->kind) {
        case CMangaLayer::kind8:
            rect = layer->image8.getContentBounds();
            break;
        case CMangaLayer::kind1:
            rect = layer->image1.getContentBounds();
            break;
        // The rectangle stays empty and becomes the single pixel below, which matches the one
        // blank pixel that psdWriteEntryChannel writes for this kind.
        case CMangaLayer::kind64:
            break;
        default:
            rect = layer->image32.getContentBounds();
            break;
        }
        if (layer->isPixelKind() && layer->materials.hasMaterials()) {
            TRect m = layer->materials.image.getContentBounds();
            if (m.w > 0 && m.h > 0) {
                // Materials lie in canvas coordinates and the rectangle in the layer's own. With
                // ofsx 10, a material at x 25 is united as x 15; psdAppendRecord adds the offset
                // back.
                m.x -= layer->attributes.ofsx;
                m.y -= layer->attributes.ofsy;
                rect.unite(m);
            }
        }
    }
    if (rect.w <= 0 || rect.h <= 0)
        rect = TRect(0, 0, 1, 1);
    return rect;
}

// One record of the layer section; a null layer marks a group's bounding entry. The same rectangle
// must serve the record and the channel data, or the sizes disagree. lengthOffset is the place in
// the records buffer where the channel ids and lengths begin.
struct TPsdEntry {
    CMangaLayer* layer = nullptr;
    TRect rect;
    int64_t lengthOffset = 0;
};

// Appends the entry's record with channel lengths of 0 and notes their place in lengthOffset, for
// psdWriteLayered to fill in after the channel data is written.
void psdAppendRecord(CByteBuffer& records, TPsdEntry& entry)
{
    CMangaLayer* layer = entry.layer;
    const TRect& r = entry.rect;
    int32_t top = r.y;
    int32_t left = r.x;
    if (layer) {
        // Records hold canvas positions, so the layer's offset is added to its content rectangle;
        // a text layer adds tofsy and tofsx as well.
        top += layer->attributes.ofsy + (layer->kind == CMangaLayer::kindText ? layer->tofsy : 0);
        left += layer->attributes.ofsx + (layer->kind == CMangaLayer::kindText ? layer->tofsx : 0);
    }
    psdAppend32(records, uint32_t(top));
    psdAppend32(records, uint32_t(left));
    psdAppend32(records, uint32_t(top + r.h));
    psdAppend32(records, uint32_t(left + r.w));
    psdAppend16(records, 4);
    entry.lengthOffset = records.size();
    // Six bytes a channel: a 2-byte id and a 4-byte length. psdWriteLayered depends on this
    // stride, and its channel loop on this order of red, green, blue, alpha.
    for (const int16_t id : {int16_t(0), int16_t(1), int16_t(2), int16_t(-1)}) {
        psdAppend16(records, uint16_t(id));
        psdAppend32(records, 0);
    }
    records.append("8BIM", 4);
    std::string key = layer ? psdBlendKey(*layer) : std::string("norm");
    records.append(key.data(), 4);
    uint8_t flags = 0x08;
    std::string name;
    std::u16string wide;
    if (layer) {
        const TLayerAttributes& a = layer->attributes;
        records.appendByte(a.alpha);
        records.appendByte(a.clipping ? 1 : 0);
        // Bit 0 protects transparency and bit 1 hides the layer. A masking layer is written as
        // hidden even when it is visible in the document.
        flags |= (a.protectAlpha ? 1 : 0) | ((!a.visible || a.masking) ? 2 : 0);
        wide = a.name;
        name = psdShortLayerName(wide);
    } else {
        records.appendByte(255);
        records.appendByte(0);
    }
    records.appendByte(flags);
    records.appendByte(0);
    // 3 is a bounding entry, 1 an open folder, 2 a closed one. An ordinary layer has 0 and gets no
    // lsct block.
    const int32_t sectionType = !layer ? 3 : layer->isFolder() ? (layer->isFolderOpen() ? 1 : 2) : 0;
    // The length byte and the name are rounded up to a multiple of four: 5 characters take (5 + 1
    // + 3) / 4 * 4 = 8 bytes.
    const int64_t namePart = (int64_t(name.size()) + 1 + 3) / 4 * 4;
    const int64_t luni = 12 + 4 + 2 * int64_t(wide.size());
    const int64_t lsct = sectionType ? 16 : 0;
    // The size of everything that follows in the record, which must match the bytes appended below
    // or readers lose the next record. The 8 is the two empty lengths after it. An ordinary layer
    // named with 5 plain characters gives 8 + 8 + 26 + 0 = 42.
    psdAppend32(records, uint32_t(8 + namePart + luni + lsct));
    psdAppend32(records, 0);
    psdAppend32(records, 0);
    records.appendByte(int(name.size()));
    records.append(name.data(), int64_t(name.size()));
    for (int64_t i = int64_t(name.size()) + 1; i < namePart; ++i)
        records.appendByte(0);
    records.append("8BIMluni", 8);
    psdAppend32(records, uint32_t(4 + 2 * wide.size()));
    psdAppend32(records, uint32_t(wide.size()));
    for (const char16_t c : wide)
        psdAppend16(records, c);
    if (sectionType) {
        records.append("8BIMlsct", 8);
        psdAppend32(records, 4);
        psdAppend32(records, uint32_t(sectionType));
    }
}

// The layer's pixels with its materials drawn over them, as one 32-bit image of its size.
bool psdMaterialComposite(CMangaLayer& layer, uint32_t colour, CImageTile<CImage32>& out)
{
    if (!out.resize(layer.getWidth(), layer.getHeight()))
        return false;
    TLayerBlend blend;
    blend.op = PASTE_NORMAL_ALPHA;
    blend.color = colour;
    // A 32-bit layer brings its own colours and is copied; the 8-bit and 1-bit kinds hold only
    // coverage and take their colour from the blend.
    if (layer.kind == CMangaLayer::kind32)
        out.copyFrom(layer.image32);
    else if (layer.kind == CMangaLayer::kind8)
        blendImage8To32(blend, out, 0, 0, layer.image8);
    else
        blendImage1To32(blend, out, 0, 0, layer.image1);
    TLayerBlend over;
    over.op = PASTE_NORMAL_ALPHA;
    // The negated offset moves the materials from canvas to layer coordinates, as psdEntryRect
    // does for their bounds.
    blendTileImage32(over, out, -layer.attributes.ofsx, -layer.attributes.ofsy, layer.materials.image);
    return true;
}

// Writes one channel of an entry and returns its byte count, without the compression word that the
// caller has already written. channel runs from 0 to 3 in the order of the record's ids. Entries
// without pixels of their own take one pixel of the blank image.
int64_t psdWriteEntryChannel(CFile& file, TPsdEntry& entry, int32_t channel, const TPsdWriteOptions& options,
                             CImageTile<CImage32>& empty, CImageTile<CImage32>* composite)
{
    CMangaLayer* layer = entry.layer;
    const bool compress = options.compress != 0;
    if (!layer || layer->kind == CMangaLayer::kind64)
        return writePsdChannel32(file, empty, channel, compress, TRect(0, 0, 1, 1));
    if (composite)
        return writePsdChannel32(file, *composite, channel, compress, entry.rect);
    uint32_t colour = layer->attributes.color;
    if (options.binarizeLayerColors)
        colour = CMangaDocument::contrastColour(colour);
    switch (layer->kind) {
    case CMangaLayer::kind8:
        // An 8-bit layer with a halftone is written from its 1-bit image, unless the options ask
        // for the halftone as gray.
        if (layer->attributes.halftoneType == 0 || options.halftoneAsGray)
            return writePsdChannel8(file, layer->image8, colour, channel, compress, entry.rect);
        return writePsdChannel1(file, layer->image1, colour, channel, compress, entry.rect);
    case CMangaLayer::kind1:
        return writePsdChannel1(file, layer->image1, colour, channel, compress, entry.rect);
    default:
        return writePsdChannel32(file, layer->image32, channel, compress, entry.rect);
    }
}

// Rows written raw, or packed with their counts reserved before and filled in after.
class CPsdPlaneRows {
public:
    // rows is the total over all planes, because one table for all of them stands before the first
    // packed row. At two bytes a row, 4 planes of 1000 rows reserve 8000 bytes.
    CPsdPlaneRows(CFile& file, bool compress, int64_t rows) : file_(file), compress_(compress)
    {
        if (compress_) {
            table_ = file_.count;
            counts_.assign(size_t(rows) * 2, 0);
            file_.write(counts_.data(), int64_t(counts_.size()));
        }
    }
    // Rows must arrive in file order, plane after plane, since next_ alone decides which count a
    // row gets.
    void write(const uint8_t* bytes, int32_t n)
    {
        if (!compress_) {
            file_.write(bytes, n);
            return;
        }
        packed_.clear();
        packBitsEncode(bytes, size_t(n), packed_);
        file_.write(packed_.data(), int64_t(packed_.size()));
        // Counts are big-endian: a row packed to 300 bytes is entered as 01 2C. A row beyond the
        // announced total has no slot, and the test keeps it from writing outside the table.
        if (next_ * 2 + 1 < counts_.size()) {
            counts_[next_ * 2] = uint8_t(packed_.size() >> 8);
            counts_[next_ * 2 + 1] = uint8_t(packed_.size());
        }
        ++next_;
    }
    // To be called after the last row: until then the table in the file holds zeros and a reader
    // could not find the rows. Raw rows have no table.
    void finish()
    {
        if (compress_)
            psdWriteAt(file_, table_, counts_.data(), int64_t(counts_.size()));
    }

private:
    CFile& file_;
    bool compress_;
    uint64_t table_ = 0;
    size_t next_ = 0;
    std::vector<uint8_t> counts_;
    std::vector<uint8_t> packed_;
};

// The caller's mode is 0 for bitmap, 1 for grayscale, 3 for RGB or 4 for CMYK. The closing 0 is
// the length of the colour mode data, which these modes leave empty.
void psdWriteHeader(CFile& file, uint16_t channels, uint32_t height, uint32_t width, uint16_t depth, uint16_t mode)
{
    file.write("8BPS", 4);
    psdWrite16(file, 1);
    const uint8_t reserved[6] = {};
    file.write(reserved, 6);
    psdWrite16(file, channels);
    psdWrite32(file, height);
    psdWrite32(file, width);
    psdWrite16(file, depth);
    psdWrite16(file, mode);
    psdWrite32(file, 0);
}

// The section starts with its total length, so the blocks are gathered in memory first. Only the
// profile that fits the file's colour mode is embedded: the RGB one or, with cmyk set, the CMYK
// one.
void psdWriteResources(CFile& file, CMangaDocument& document, bool target, const CImage32* thumbnail,
                       PsdThumbnailEncoder encoder, bool cmyk)
{
    CByteBuffer buffer;
    writePsdResolutionResource(buffer, int32_t(document.getDpi()));
    if (target)
        writePsdTargetLayerResource(buffer, document.layers.count() ? document.getActiveIndex() : 0xFFFF);
    if (thumbnail)
        writePsdThumbnailResource(buffer, *thumbnail, encoder);
    if (!document.guides().empty())
        writePsdGuidesResource(buffer, document);
    CColorManagement& colour = document.getColorManagement();
    if (!cmyk && colour.hasRgbProfile())
        writePsdIccProfileResource(buffer, colour.rgbProfileBytes());
    if (cmyk && colour.hasCmykProfile())
        writePsdIccProfileResource(buffer, colour.cmykProfileBytes());
    psdWrite32(file, uint32_t(buffer.size()));
    if (buffer.size())
        file.write(buffer.data(), buffer.size());
}

// Writes the single layer's pixels as the merged image, after an empty layer section. It relies on
// psdNeedsLayers having found the layer at offset (0, 0) and of the canvas's size, as rows are
// read at canvas width.
void psdWriteFlat(CFile& file, CMangaLayer& layer, int32_t channels, const TPsdWriteOptions& options, int32_t width,
                  int32_t height, ProgressCallback progress)
{
    psdWrite32(file, 0);
    psdWrite16(file, options.compress ? 1 : 0);
    CPsdPlaneRows rows(file, options.compress != 0, int64_t(height) * channels);
    std::vector<uint8_t> bytes(static_cast<size_t>(width));
    const int32_t rowBytes = layer.kind == CMangaLayer::kind1 ? (width + 7) / 8 : width;
    for (int32_t c = 0; c < channels; ++c) {
        static constexpr int32_t shifts[4] = {16, 8, 0, 24};
        for (int32_t y = 0; y < height; ++y) {
            if (y % psdBand == 0)
                reportProgress(progress, y, height);
            // Cleared for each row, so a row that cannot be read goes out as zeros and not as a
            // repeat of the one before.
            std::fill(bytes.begin(), bytes.end(), 0);
            if (layer.kind == CMangaLayer::kind1) {
                if (const uint8_t* bits = layer.image1.readRow(0, y, width))
                    for (int32_t b = 0; b < rowBytes; ++b) {
                        uint8_t v = bits[b];
                        // Bits past the width are cleared before the reversal: the layer has its
                        // first pixel in the lowest bit, PSD in the highest. A width of 10 leaves
                        // 2 bits in the last byte, so the mask is 3.
                        if (b == rowBytes - 1 && (width & 7))
                            v &= uint8_t((1 << (width & 7)) - 1);
                        reverseBits(v);
                        bytes[size_t(b)] = v;
                    }
            } else if (layer.kind == CMangaLayer::kind8) {
                // The layer holds the amount of ink and a grayscale PSD holds brightness, so full
                // ink, 255, is written as 0.
                if (const uint8_t* v = layer.image8.readRow(0, y, width))
                    for (int32_t x = 0; x < width; ++x)
                        bytes[size_t(x)] = uint8_t(255 - v[x]);
            } else if (const uint32_t* p = layer.image32.readRow(0, y, width)) {
                for (int32_t x = 0; x < width; ++x)
                    bytes[size_t(x)] = uint8_t(p[x] >> shifts[c]);
            }
            rows.write(bytes.data(), rowBytes);
        }
    }
    rows.finish();
}

// The merged image's colours are stored blended over white, as readers take them: they remove the
// white by the transparency channel to get the colour back.
uint8_t psdOverWhite(uint8_t value, uint32_t alpha)
{
    // The 127 rounds to the nearest value. At alpha 0 any colour becomes 255, at alpha 255 it
    // stays as it is, and black at alpha 128 gives (255 * 127 + 127) / 255 = 127.
    return uint8_t((uint32_t(value) * alpha + 255u * (255u - alpha) + 127u) / 255u);
}

// The order matters: vector layers are rendered before their rectangles are measured, records go
// out before the channel data whose lengths are patched into them, and the borrowed layer images
// are given back before the merged image is composited.
void psdWriteLayered(CFile& file, CMangaDocument& document, const TPsdWriteOptions& options, ProgressCallback progress)
{
    const std::vector<int32_t> indices = psdEntries(document);
    std::vector<TPsdEntry> entries(indices.size());
    CImageTile<CImage32> empty;
    empty.resize(32, 32);
    std::vector<std::pair<CMangaLayer*, TRect>> rendered;
    for (size_t i = 0; i < indices.size(); ++i) {
        CMangaLayer* layer = indices[i] < 0 ? nullptr : document.getLayer(indices[i]);
        if (layer && (layer->isVectorLayer() || layer->isFolder())) {
            // The size before the resize to the canvas is kept, so the image can return to it once
            // the channel data is out.
            rendered.emplace_back(layer, TRect(0, 0, layer->image32.width(), layer->image32.height()));
            layer->image32.resize(document.width, document.height);
            if (layer->isVectorLayer())
                layer->renderVectorLayer(layer->image32, progress);
        }
        entries[i].layer = layer;
        entries[i].rect = psdEntryRect(layer);
    }
    CByteBuffer records;
    // A negative count says that the merged image's fourth channel is its transparency: without
    // it other readers show the merged image opaque.
    psdAppend16(records, uint16_t(-int32_t(entries.size())));
    for (TPsdEntry& entry : entries)
        psdAppendRecord(records, entry);
    const uint64_t lengths = file.count;
    psdWrite32(file, 0);
    psdWrite32(file, 0);
    // The file position of the records buffer's first byte, the layer count, so each lengthOffset
    // can be added to it directly.
    const uint64_t recordsAt = file.count;
    file.write(records.data(), records.size());
    const int32_t total = int32_t(entries.size()) * 4;
    int32_t done = 0;
    for (TPsdEntry& entry : entries) {
        // Made once for the four channels of an entry and released before the next, so no more
        // than one composite is held at a time.
        CImageTile<CImage32> composite;
        CMangaLayer* layer = entry.layer;
        const bool withMaterials = layer && layer->isPixelKind() && layer->materials.hasMaterials();
        uint32_t colour = layer ? layer->attributes.color : 0;
        if (layer && options.binarizeLayerColors)
            colour = CMangaDocument::contrastColour(colour);
        const bool composed = withMaterials && psdMaterialComposite(*layer, colour, composite);
        for (int32_t c = 0; c < 4; ++c) {
            reportProgressCount(progress, done++, total);
            psdWrite16(file, options.compress ? 1 : 0);
            const int64_t n = psdWriteEntryChannel(file, entry, c, options, empty, composed ? &composite : nullptr);
            uint8_t length[4];
            // The stored length includes the 2-byte compression word: 100 bytes of data are
            // recorded as 102.
            const uint32_t v = uint32_t(n + 2);
            length[0] = uint8_t(v >> 24);
            length[1] = uint8_t(v >> 16);
            length[2] = uint8_t(v >> 8);
            length[3] = uint8_t(v);
            // The last 2 steps over the channel id. For alpha, c = 3, the length lies 3 * 6 + 2 =
            // 20 bytes past lengthOffset.
            psdWriteAt(file, recordsAt + uint64_t(entry.lengthOffset) + uint64_t(c) * 6 + 2, length, 4);
        }
    }
    // The pad comes before infoEnd is taken, so the layer info length counts it and stays even.
    if (file.count & 1)
        file.write("", 1);
    const uint64_t infoEnd = file.count;
    // An empty global mask, which belongs to the whole section but not to the layer info.
    psdWrite32(file, 0);
    uint8_t header[8];
    // Neither length counts its own field. With lengths at 100 and infoEnd at 600, the section is
    // 604 - 100 - 4 = 500 and the layer info 600 - 100 - 8 = 492.
    const uint32_t section = uint32_t(file.count - lengths - 4);
    const uint32_t info = uint32_t(infoEnd - lengths - 8);
    for (int32_t i = 0; i < 4; ++i) {
        header[i] = uint8_t(section >> (24 - 8 * i));
        header[4 + i] = uint8_t(info >> (24 - 8 * i));
    }
    psdWriteAt(file, lengths, header, 8);
    for (auto& [layer, size] : rendered)
        layer->image32.resize(std::max(size.w, 1), std::max(size.h, 1));

    const int32_t w = document.width;
    const int32_t h = document.height;
    psdWrite16(file, options.compress ? 1 : 0);
    CPsdPlaneRows rows(file, options.compress != 0, int64_t(h) * 4);
    CImage32 band;
    std::vector<uint8_t> bytes(static_cast<size_t>(w));
    // Part of the file is already written, so the failure is left in writeFailed, which makes
    // commit discard the part file.
    if (!band.resize(w, psdBand)) {
        file.writeFailed = 1;
        return;
    }
    TRenderOptions render;
    // With checkerBG the composite starts from transparent, so the fourth plane carries the
    // document's real transparency.
    render.background = document.checkerBG ? 0u : document.background.value();
    static constexpr int32_t shifts[4] = {16, 8, 0, 24};
    for (int32_t p = 0; p < 4; ++p) {
        // PSD stores whole planes one after another, so the document is composited again for each
        // of the four. That costs time but needs only one band of pixels in memory.
        for (int32_t n = 0; n * psdBand < h; ++n) {
            reportProgressPercent(progress, double(int64_t(p) * h + int64_t(n) * psdBand) * 100.0 / (double(h) * 4));
            renderDocumentBand(document, band, render, n, 0);
            // The last band stops at the canvas's height: 300 rows are taken as 128, 128 and 44.
            for (int32_t r = 0; r < psdBand && n * psdBand + r < h; ++r) {
                const uint32_t* px = band.rowRead(r);
                for (int32_t x = 0; x < w; ++x)
                    bytes[size_t(x)] =
                        p == 3 ? uint8_t(px[x] >> 24) : psdOverWhite(uint8_t(px[x] >> shifts[p]), px[x] >> 24);
                rows.write(bytes.data(), w);
            }
        }
    }
    rows.finish();
}

// A layer mode and its PSD key; the fifth character is the literal's terminator and is not
// written.
struct TPsdWriteKey {
    int32_t mode;
    char key[5];
};

// Keys are exactly four characters, the short ones padded with spaces. A mode that is not listed,
// such as 1 or 4, is written as "norm".
constexpr TPsdWriteKey psdWriteKeys[] = {
    {0, "pass"},  {2, "mul "},  {3, "lddg"},  {5, "fdiv"},  {6, "over"},  {7, "scrn"},
    {8, "lite"},  {9, "dark"},  {10, "diff"}, {11, "div "}, {12, "idiv"}, {13, "sLit"},
    {14, "hLit"}, {15, "hue "}, {16, "sat "}, {17, "colr"}, {18, "lum "},
};

} // namespace

std::string psdBlendKey(const CMangaLayer& layer)
{
    for (const TPsdWriteKey& entry : psdWriteKeys)
        if (entry.mode == layer.attributes.mode)
            return std::string(entry.key, 4);
    return "norm";
}

// Resolutions are 16.16 fixed point, so 350 dpi is stored as 350 << 16, or 0x015E0000, once for
// each direction.
void writePsdResolutionResource(CByteBuffer& buffer, int32_t dpi)
{
    CByteBuffer data;
    psdAppend32(data, uint32_t(dpi) << 16);
    psdAppend16(data, 1);
    psdAppend16(data, 2);
    psdAppend32(data, uint32_t(dpi) << 16);
    psdAppend16(data, 1);
    psdAppend16(data, 2);
    psdAppendResource(buffer, 1005, "Resolution", data.data(), uint32_t(data.size()));
}

void writePsdTargetLayerResource(CByteBuffer& buffer, int32_t index)
{
    const uint8_t data[2] = {uint8_t(index >> 8), uint8_t(index)};
    psdAppendResource(buffer, 1024, "TargetLayer", data, 2);
}

// A 28-byte header, then the picture as JPEG or as raw rows. Raw is used when there is no encoder,
// when it fails or when it returns no bytes.
void writePsdThumbnailResource(CByteBuffer& buffer, const CImage32& image, PsdThumbnailEncoder encoder)
{
    const int32_t w = image.width;
    const int32_t h = image.height;
    // Raw rows are padded to a multiple of four bytes: a width of 5 gives (120 + 31) / 32 * 4 = 16
    // for 15 bytes of colour. The padding stays 0, as the loop below never writes it.
    const uint32_t rowBytes = uint32_t((w * 24 + 31) / 32 * 4);
    const uint32_t total = rowBytes * uint32_t(h);
    uint8_t* encoded = nullptr;
    int32_t encodedLength = 0;
    const bool jpeg = encoder && encoder(image, encoded, encodedLength) && encoded && encodedLength > 0;
    CByteBuffer data;
    psdAppend32(data, jpeg ? 1 : 0);
    psdAppend32(data, uint32_t(w));
    psdAppend32(data, uint32_t(h));
    psdAppend32(data, rowBytes);
    psdAppend32(data, total);
    psdAppend32(data, jpeg ? uint32_t(encodedLength) : total);
    psdAppend16(data, 24);
    psdAppend16(data, 1);
    if (jpeg) {
        data.append(encoded, encodedLength);
    } else {
        std::vector<uint8_t> row(rowBytes, 0);
        for (int32_t y = 0; y < h; ++y) {
            const uint32_t* p = image.rowRead(y);
            for (int32_t x = 0; x < w; ++x) {
                // Raw thumbnails are red, green, blue, as every other reader takes them.
                row[size_t(x) * 3] = uint8_t(p[x] >> 16);
                row[size_t(x) * 3 + 1] = uint8_t(p[x] >> 8);
                row[size_t(x) * 3 + 2] = uint8_t(p[x]);
            }
            data.append(row.data(), int64_t(row.size()));
        }
    }
    // The encoder's buffer belongs to this function and must come from malloc. This also covers an
    // encoder that failed after allocating; a null pointer is fine for free.
    std::free(encoded);
    psdAppendResource(buffer, 1036, "Thumbnail", data.data(), uint32_t(data.size()));
}

void writePsdGuidesResource(CByteBuffer& buffer, const CMangaDocument& document)
{
    CByteBuffer data;
    psdAppend32(data, 1);
    psdAppend32(data, 576);
    psdAppend32(data, 576);
    psdAppend32(data, uint32_t(document.guides().size()));
    for (const TGuide& guide : document.guides()) {
        // Guide positions count in 1/32 pixel, so 100 is stored as 3200 and anything finer is cut
        // off.
        psdAppend32(data, uint32_t(int32_t(guide.position * 32)));
        data.appendByte(guide.direction & 0xFF);
    }
    psdAppendResource(buffer, 1032, "Guides", data.data(), uint32_t(data.size()));
}

void writePsdIccProfileResource(CByteBuffer& buffer, const std::vector<uint8_t>& profile)
{
    psdAppendResource(buffer, 1039, "ICC Profile", profile.data(), uint32_t(profile.size()));
}

// writePsd asks this after adding its background layer, so a document with one layer and a
// background colour counts two and is written layered. The count test also keeps an empty document
// from reaching getLayer(0).
bool psdNeedsLayers(const CMangaDocument& document)
{
    if (document.layers.count() != 1)
        return true;
    CMangaLayer* layer = document.getLayer(0);
    if (layer->isVectorLayer() || layer->isFolder() || layer->kind == CMangaLayer::kind64)
        return true;
    if (layer->hasImage32() && psdHasTransparency(layer->image32))
        return true;
    // psdWriteFlat reads only the layer's own image, from (0, 0) at canvas size, so materials, an
    // offset or another size need a layer record.
    return layer->materials.hasMaterials() || layer->attributes.ofsx != 0 || layer->attributes.ofsy != 0
        || layer->getWidth() != document.width || layer->getHeight() != document.height;
}

// The document is changed during the write: its background colour becomes a real layer at index 0,
// taken out again at the end. True means that the finished file has replaced the target.
bool writePsd(const std::u16string& path, CMangaDocument& document, const TPsdWriteOptions& options,
              const CImage32* thumbnail, PsdThumbnailEncoder encoder, ProgressCallback progress)
{
    // Taken before the background layer goes in at index 0 and shifts the others, and set again
    // after it is removed.
    const int32_t active = document.getActiveIndex();
    bool background = false;
    if (!document.checkerBG) {
        const TBackgroundColour& bg = document.background;
        if (!document.addBackgroundLayer(0xFF000000u | uint32_t(bg.r) << 16 | uint32_t(bg.g) << 8 | bg.b))
            return false;
        background = true;
    }
    const bool layered = psdNeedsLayers(document);
    bool ok = false;
    {
        CPsdOutput out(path);
        CFile& file = out.file;
        if (file.file) {
            CMangaLayer* single = document.getActiveLayer();
            int32_t channels = 4;
            uint16_t depth = 8;
            uint16_t mode = 3;
            // A flat 8-bit layer becomes one gray channel and a 1-bit layer one bitmap channel.
            // Anything else stays RGB with alpha, or with three channels when the options allow
            // it.
            if (!layered && single) {
                if (single->kind == CMangaLayer::kind8) {
                    channels = 1;
                    mode = 1;
                } else if (single->kind == CMangaLayer::kind1) {
                    channels = 1;
                    depth = 1;
                    mode = 0;
                } else if (options.flatWithoutAlpha) {
                    channels = 3;
                }
            }
            psdWriteHeader(file, uint16_t(channels), uint32_t(document.height), uint32_t(document.width), depth, mode);
            psdWriteResources(file, document, true, thumbnail, encoder, false);
            if (layered || !single)
                psdWriteLayered(file, document, options, progress);
            else
                psdWriteFlat(file, *single, channels, options, document.width, document.height, progress);
            ok = out.commit();
        }
    }
    // Runs after a failed write too, since the layer was added before the file was opened.
    if (background) {
        document.layers.removeAt(0);
        document.setActiveLayer(active);
    }
    document.freeCompositeCache();
    return ok;
}

// Needs the CMYK view and both colour transforms, else returns false. The pixels are converted
// before the output is opened, so running out of memory for them leaves the disk untouched.
bool writePsdCmyk(const std::u16string& path, CMangaDocument& document, const TPsdWriteOptions&,
                  const CImage32* thumbnail, PsdThumbnailEncoder encoder)
{
    CColorManagement& colour = document.getColorManagement();
    if (!colour.isCmykView() || !colour.hasDisplayTransform()
        || !colour.hasTransform(CColorManagement::transformRgbToCmyk))
        return false;
    const int32_t w = document.width;
    const int32_t h = document.height;
    // The conversion gives the four inks pixel by pixel while the file wants plane after plane, so
    // the planes are held whole.
    const size_t planeBytes = size_t(w) * size_t(h);
    std::vector<uint8_t> planes[4];
    std::vector<uint8_t> rgb;
    std::vector<uint16_t> cmyk;
    CImageTile<CImage32> composite;
    try {
        for (std::vector<uint8_t>& plane : planes)
            plane.resize(planeBytes);
        rgb.resize(size_t(w) * 3);
        cmyk.resize(size_t(w) * 4);
    } catch (const std::bad_alloc&) {
        return false;
    }
    if (!composite.resize(w, h))
        return false;
    TRenderOptions render;
    render.background = document.checkerBG ? 0u : document.background.value();
    renderDocumentToTiles(document, composite, render);
    for (int32_t y = 0; y < h; ++y) {
        uint32_t* row = composite.readRow(0, y, w);
        if (!row)
            continue;
        for (int32_t x = 0; x < w; ++x) {
            uint32_t p = row[x];
            if (document.checkerBG) {
                const uint32_t a = p >> 24;
                // The file has four inks and no alpha, so transparent pixels are blended over
                // white, rounded as in psdOverWhite.
                const auto over = [a](uint32_t c) { return (c * a + 255 * (255 - a) + 127) / 255; };
                p = 0xFF000000u | over(p >> 16 & 0xFF) << 16 | over(p >> 8 & 0xFF) << 8 | over(p & 0xFF);
            }
            rgb[size_t(x) * 3] = uint8_t(p >> 16);
            rgb[size_t(x) * 3 + 1] = uint8_t(p >> 8);
            rgb[size_t(x) * 3 + 2] = uint8_t(p);
        }
        colour.rgbToCmyk16(rgb.data(), cmyk.data(), uint32_t(w));
        // PSD stores CMYK inverted, with 255 for no ink: a converted 0xFFFF keeps its high byte,
        // 255, and is written as 0.
        for (int32_t x = 0; x < w; ++x)
            for (int32_t k = 0; k < 4; ++k)
                planes[k][size_t(y) * size_t(w) + size_t(x)] = uint8_t(255 - (cmyk[size_t(x) * 4 + size_t(k)] >> 8));
    }
    CPsdOutput out(path);
    CFile& file = out.file;
    if (!file.file)
        return false;
    psdWriteHeader(file, 4, uint32_t(h), uint32_t(w), 8, 4);
    psdWriteResources(file, document, false, thumbnail, encoder, true);
    // An empty layer section, then compression 0: the planes follow unpacked.
    psdWrite32(file, 0);
    psdWrite16(file, 0);
    for (const std::vector<uint8_t>& plane : planes)
        file.write(plane.data(), int64_t(plane.size()));
    return out.commit();
}

} // namespace tolv
