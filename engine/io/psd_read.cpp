/*
 * Reads a PSD file into a layered document. The bytes are parsed in file order: header, palette,
 * resources, layer records, channel data, then the merged image, which supplies the pixels only
 * when no layer record was read. Records are parsed first, each with a layer already added to the
 * document; their channels are then decoded as separate jobs, on the pool except for CMYK, and
 * folders are made last from the record order. Header, palette, colour transform and the problem
 * found are shared through one read state. Everything is built in a fresh document, which replaces
 * the caller's contents only after success.
 */
#include "engine/io/psd_read.h"

#include <lcms2.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "engine/base/bit_run.h"
#include "engine/base/parallel_for_each.h"
#include "engine/document/layer_pyramids_rebuild.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/files/color_profile_path.h"
#include "engine/io/psd_channels.h"
#include "engine/io/psd_header.h"
#include "engine/io/psd_layer_name.h"
#include "engine/io/psd_packbits.h"
#include "engine/io/psd_rgb_rows.h"
#include "engine/pixel/pixel_value.h"

namespace tolv {

namespace {

constexpr int32_t psdMaxLayerSide = CMangaDocument::maxCanvasSide;
constexpr uint16_t psdMaxLayerChannels = 56;

// One entry of a record's channel list. The length covers all of the channel's data, its two
// compression bytes included; id -2 marks data whose pixels are passed over.
struct TPsdChannelEntry {
    int16_t id = 0;
    uint32_t length = 0;
};

// What a layer record says, kept until the channel data are reached, since these follow only after
// the last record. Width and height may be zero.
struct TPsdRecord {
    int32_t top = 0;
    int32_t left = 0;
    int32_t width = 0;
    int32_t height = 0;
    bool maskArea = false;
    std::vector<TPsdChannelEntry> channels;
    uint8_t opacity = 255;
    uint8_t clipping = 0;
    // 0 for an ordinary layer, 1 for an open folder, 2 for a closed one, 3 for the divider that
    // begins a group.
    int32_t sectionType = 0;
    // Owned by the document; it must be set before the record is parsed.
    CMangaLayer* layer = nullptr;
};

// Shared by all steps of one read. It owns the transform, so it must outlive the jobs that use it
// and must not be copied.
struct TPsdReadState {
    TPsdHeader header;
    TOpenProblem problem;
    uint8_t palette[768] = {};
    // -1 until a resource names the active layer.
    int32_t activeIndex = -1;
    bool profileMet = false;
    // Stays null when the file brings no usable CMYK profile; the conversion calls then receive
    // null.
    cmsHTRANSFORM transform = nullptr;
    ~TPsdReadState()
    {
        if (transform)
            cmsDeleteTransform(transform);
    }
};

struct TPsdBlendKey {
    char key[5];
    int32_t mode;
};

// Shorter keys are padded with spaces to four characters, as in "mul ", and the spaces take part
// in the comparison.
constexpr TPsdBlendKey psdReadKeys[] = {
    {"pass", 0},  {"mul ", 2},  {"lddg", 3},  {"fdiv", 5},  {"over", 6},  {"scrn", 7},
    {"lite", 8},  {"dark", 9},  {"diff", 10}, {"div ", 11}, {"idiv", 12}, {"sLit", 13},
    {"hLit", 14}, {"hue ", 15}, {"sat ", 16}, {"colr", 17}, {"lum ", 18},
};

// The file's CMYK profile and a transform to the user's RGB profile, or to sRGB without one.
void psdTakeCmykProfile(CPsdSource& data, CMangaDocument& document, TPsdReadState& state, uint32_t& warnings)
{
    const uint64_t size = data.size();
    const uint8_t* bytes = data.peek(size);
    if (!bytes || size == 0 || size > colorProfileMaxBytes)
        return;
    cmsHPROFILE fileProfile = cmsOpenProfileFromMem(bytes, cmsUInt32Number(size));
    if (!fileProfile)
        return;
    CColorManagement& colour = document.getColorManagement();
    const std::u16string userPath = colorProfilePath();
    // Declared out here because userBytes points into this map and is still needed for
    // setRgbProfile at the end.
    CPsdFileMap userFile;
    const uint8_t* userBytes = nullptr;
    uint64_t userSize = 0;
    cmsHPROFILE target = nullptr;
    bool toUser = false;
    if (!userPath.empty() && userFile.open(userPath)) {
        const CPsdSource user = userFile.source();
        userSize = user.size();
        userBytes = user.peek(userSize);
        if (userBytes && userSize > 0 && userSize <= colorProfileMaxBytes)
            target = cmsOpenProfileFromMem(userBytes, cmsUInt32Number(userSize));
        toUser = target != nullptr;
    }
    // Without a usable user profile the colours go to sRGB, and the warning value 2 records that.
    if (!target) {
        target = cmsCreate_sRGBProfile();
        warnings |= 2;
    }
    if (target) {
        // A second profile resource replaces the transform of the first, which would otherwise
        // leak.
        if (state.transform)
            cmsDeleteTransform(state.transform);
        state.transform = cmsCreateTransform(fileProfile, TYPE_CMYK_8, target, TYPE_RGB_8, INTENT_PERCEPTUAL, 0);
        // Little CMS lets a profile be closed once a transform has been made from it, so neither
        // profile is kept open.
        cmsCloseProfile(target);
    }
    cmsCloseProfile(fileProfile);
    // Colour management and the CMYK view are switched on only when the user's own profile is the
    // target. With sRGB the file's profile is just stored in the document.
    if (toUser) {
        colour.setRgbProfile(userBytes, size_t(userSize));
        colour.setCmykProfile(bytes, size_t(size));
        colour.setEnabled(true);
        colour.setCmykView(true);
    } else {
        colour.setCmykProfile(bytes, size_t(size));
    }
}

// Takes over what the document needs from one resource. A resource of an unexpected size is passed
// over and does not fail the read.
void psdApplyResource(uint16_t id, CPsdSource& data, CMangaDocument& document, TPsdReadState& state,
                      TPsdReadOptions& options)
{
    switch (id) {
    case 1005:
        if (data.size() >= 16)
            document.setDpi(psdResolutionDpi(data));
        break;
    case 1024:
        if (data.size() == 2)
            state.activeIndex = data.u16();
        break;
    case 1032: {
        data.skip(12);
        const uint32_t n = data.u32();
        // A guide takes five bytes, four of position and one of direction. The 64-bit product
        // keeps a huge n from wrapping past the check, so the loop stays inside the resource.
        if (data.failed() || uint64_t(n) * 5 > data.remaining())
            break;
        std::vector<TGuide>& guides = document.guides();
        guides.clear();
        for (uint32_t i = 0; i < n; ++i) {
            TGuide guide;
            // Positions are stored in 32nds: 320 becomes 10.0.
            guide.position = data.i32() * 0.03125;
            guide.direction = data.u8();
            guides.push_back(guide);
        }
        break;
    }
    case 1039:
        // Profiles are taken only from files of 8 bits a channel, and there only for RGB (mode 3)
        // and CMYK (mode 4).
        if (state.header.depth != 8)
            break;
        if (state.header.mode == 3) {
            const uint8_t* bytes = data.peek(data.size());
            if (bytes && data.size() <= colorProfileMaxBytes) {
                document.getColorManagement().setRgbProfile(bytes, size_t(data.size()));
                document.getColorManagement().setEnabled(true);
            }
        } else if (state.header.mode == 4) {
            // Set before the profile is parsed: it records that the resource is there, so a
            // profile that cannot be opened does not raise the warning meant for a file without
            // one.
            state.profileMet = true;
            psdTakeCmykProfile(data, document, state, options.warnings);
        }
        break;
    default:
        break;
    }
}

// The record's fields, applied to its new layer as they are read. False on a record that
// reaches past the section or is out of bounds; stop is set by a record without "8BIM".
bool psdReadRecord(CPsdSource& source, uint64_t end, TPsdRecord& record, bool& stop)
{
    // 64 bits keep the differences exact: a left of -2147483648 and a right of 2147483647 would
    // overflow 32-bit arithmetic.
    const int64_t top = source.i32();
    const int64_t left = source.i32();
    const int64_t bottom = source.i32();
    const int64_t right = source.i32();
    const int64_t w = right - left;
    const int64_t h = bottom - top;
    // A width or height of zero is allowed and means a layer without pixels; a right edge before
    // the left one is refused.
    if (w < 0 || h < 0 || w > psdMaxLayerSide || h > psdMaxLayerSide || std::llabs(top) > psdMaxLayerSide
        || std::llabs(left) > psdMaxLayerSide)
        return false;
    record.top = int32_t(top);
    record.left = int32_t(left);
    record.width = int32_t(w);
    record.height = int32_t(h);
    const uint16_t count = source.u16();
    if (count > psdMaxLayerChannels)
        return false;
    record.channels.resize(count);
    for (TPsdChannelEntry& channel : record.channels) {
        channel.id = source.i16();
        channel.length = source.u32();
    }
    uint8_t signature[4] = {};
    source.read(signature, 4);
    if (source.failed() || source.position() > end)
        return false;
    // A record without the marker counts as the end of the list and not as damage. None of its
    // further fields are read, and the caller removes its layer.
    if (std::memcmp(signature, "8BIM", 4) != 0) {
        stop = true;
        return true;
    }
    CMangaLayer& layer = *record.layer;
    uint8_t key[4] = {};
    source.read(key, 4);
    psdBlendModeFromKey(key, layer);
    record.opacity = source.u8();
    record.clipping = source.u8() == 1 ? 1 : 0;
    const uint8_t flags = source.u8();
    // Bit 0 protects transparency. Bit 1 means hidden, hence the inversion: flags of 3 give a
    // protected, invisible layer.
    layer.attributes.protectAlpha = flags & 1;
    layer.attributes.visible = (flags & 2) ? 0 : 1;
    source.skip(1);
    const uint32_t extraLength = source.u32();
    if (source.failed() || extraLength > end - source.position())
        return false;
    // Everything up to extraEnd belongs to this record. The parts inside are measured against it,
    // and the final seek goes there however much of them was understood.
    const uint64_t extraEnd = source.position() + extraLength;
    const uint32_t maskLength = source.u32();
    // min keeps the subtraction from wrapping when reading the length has already passed extraEnd:
    // the room left is then 0.
    if (maskLength > extraEnd - std::min(extraEnd, source.position()))
        return false;
    const uint64_t maskEnd = source.position() + maskLength;
    if (maskLength >= 16) {
        const int64_t mt = source.i32();
        const int64_t ml = source.i32();
        const int64_t mb = source.i32();
        const int64_t mr = source.i32();
        record.maskArea = mb > mt && mr > ml;
    }
    // The mask data are left by position, so it does not matter how many of their bytes were read
    // above.
    source.seek(maskEnd);
    const uint32_t rangesLength = source.u32();
    if (source.failed() || rangesLength > extraEnd - std::min(extraEnd, source.position()))
        return false;
    source.skip(rangesLength);
    const uint8_t nameLength = source.u8();
    const uint8_t* name = source.peek(nameLength);
    if (!name || source.position() + nameLength > extraEnd)
        return false;
    // A first name from the short form; a "luni" block further on replaces it.
    layer.setName(psdShortLayerNameText(name, nameLength));
    // The length byte and the name together fill a multiple of four. A name of 5 bytes takes 8 in
    // all, and (5 + 4) / 4 * 4 - 1 = 7 of them follow the length byte. An empty name still has 3
    // bytes of padding.
    source.skip((nameLength + 4) / 4 * 4 - 1);
    // The head of a block is 12 bytes: signature, key and length. Fewer bytes than that before
    // extraEnd end the loop.
    while (!source.failed() && source.position() + 12 <= extraEnd) {
        source.skip(4);
        uint8_t blockKey[4] = {};
        source.read(blockKey, 4);
        const uint32_t length = source.u32();
        // An overlong block ends the walk without failing the record; what was read so far stays
        // in force.
        if (length > extraEnd - source.position())
            break;
        const uint8_t* data = source.peek(length);
        CPsdSource block(data, length);
        if (std::memcmp(blockKey, "luni", 4) == 0) {
            const uint32_t n = block.u32();
            // n comes from the file, so the check also stops a string far larger than the block
            // from being allocated. A text that does not fit leaves the short name in place.
            if (uint64_t(n) * 2 <= block.remaining()) {
                std::u16string text(n, u'\0');
                for (uint32_t i = 0; i < n; ++i)
                    text[i] = char16_t(block.u16());
                layer.setName(text);
            }
        } else if (std::memcmp(blockKey, "lsct", 4) == 0 && length >= 4) {
            record.sectionType = int32_t(block.u32());
            // The longer form also carries a blend key. If it is a listed one, it replaces the
            // mode set from the record's own key.
            if (length >= 12) {
                block.skip(4);
                uint8_t sectionKey[4] = {};
                block.read(sectionKey, 4);
                psdBlendModeFromKey(sectionKey, layer);
            }
        }
        source.skip(length);
    }
    return source.seek(extraEnd);
}

constexpr uint16_t psdCompressionZip = 2;
constexpr uint16_t psdCompressionZipPredicted = 3;

// Both ZIP kinds are recognised so that they can be refused as a feature and not reported as
// damage.
bool psdIsZip(uint16_t compression)
{
    return compression == psdCompressionZip || compression == psdCompressionZipPredicted;
}

// Decodes one channel from its own bytes into the plane; -2 and empty layers take nothing.
bool psdReadChannel(CPsdSource& data, const TPsdRecord& record, int16_t id, CImage8& plane, TOpenProblem& problem)
{
    const uint16_t compression = data.u16();
    if (data.failed())
        return false;
    // Tested before the shortcut below, so a ZIP channel is refused even where its pixels would
    // not be used.
    if (psdIsZip(compression))
        return problem.refuse(TOpenFeature::zipChannels);
    // Nothing has to be consumed: data covers this channel alone, so bytes left unread do not
    // shift the next one.
    if (id == -2 || record.width == 0 || record.height == 0)
        return true;
    const uint64_t pixels = uint64_t(record.width) * uint64_t(record.height);
    if (compression == 0) {
        if (data.remaining() < pixels)
            return false;
        for (int32_t y = 0; y < record.height; ++y)
            data.read(plane.rowWrite(y), uint64_t(record.width));
        return !data.failed();
    }
    if (compression != 1)
        return false;
    // Each layer channel begins with its own row counts, so the table holds a single channel and
    // the index is 0. In the merged image one table covers all channels.
    std::vector<uint16_t> counts;
    return readPsdRowCounts(data, counts, record.height) && unpackBitsRows(data, plane, counts, 0);
}

// Chooses the colour layout by the number of entries the record lists, a mask entry counted too.
// In CMYK files four or five entries go to the CMYK writer; with more than five nothing is put,
// and work stays as it is.
void psdPutChannel(const TPsdHeader& header, const TPsdRecord& record, CImageTile<CImage32>& work,
                   CImageTile<CImage8>& alpha, const CImage8& plane, int16_t id)
{
    const size_t n = record.channels.size();
    if (header.mode == 4 && (n == 4 || n == 5))
        putPsdChannelCmyka(work, alpha, plane, id);
    else if (header.mode == 4 && n > 5)
        return;
    else if (n == 1)
        putPsdChannelGray(work, plane);
    else if (n == 2)
        putPsdChannelGrayAlpha(work, plane, id);
    else
        putPsdChannelRgba(work, plane, id);
}

// Every pixel made opaque, missing tiles created.
void psdPutOpaque(CImageTile<CImage32>& work)
{
    for (int32_t y = 0; y < work.height(); ++y) {
        uint32_t* row = work.readRow(0, y, work.width());
        if (!row)
            continue;
        for (int32_t x = 0; x < work.width(); ++x)
            row[x] |= 0xFF000000u;
        work.writeRow(0, y, work.width());
    }
}

// Turns darkness into opacity and the colour into black: opaque white vanishes, opaque black keeps
// 255, and a pixel of alpha 128 and luminance 55 gets 128 * 200 / 255 = 100.
void psdLumaToAlpha(CImageTile<CImage32>& work)
{
    for (int32_t y = 0; y < work.height(); ++y) {
        uint32_t* row = work.readRow(0, y, work.width());
        if (!row)
            continue;
        for (int32_t x = 0; x < work.width(); ++x) {
            const uint32_t a = row[x] >> 24;
            if (a == 0)
                continue;
            const uint32_t l = uint32_t(luminance(&row[x]));
            row[x] = (a * (255 - l) / 255) << 24;
        }
        work.writeRow(0, y, work.width());
        // After every 128 rows the finished band is folded, at y = 127 the rows 0 to 127, so that
        // uniform tiles do not pile up until the end.
        if ((y & 127) == 127)
            work.collapseUniformTilesIn(TRect(0, y - 127, work.width(), 128));
    }
}

// Where the record goes in its layer: the layer's opacity, clipping and offsets set, its image
// made large enough, left and top given in its pixels. False when the image cannot be had.
bool psdPlaceRecord(const TPsdRecord& record, int32_t& left, int32_t& top)
{
    CMangaLayer& layer = *record.layer;
    layer.attributes.alpha = record.opacity;
    layer.attributes.clipping = record.clipping;
    top = record.top;
    left = record.left;
    // The image has no negative coordinates, so a negative edge becomes the layer's offset: left =
    // -30 with width 100 gives ofsx = -30, left = 0 and an image at least 100 wide. A left of 40
    // needs a width of 140 and leaves the offset alone.
    if (top < 0) {
        layer.attributes.ofsy = top;
        top = 0;
    }
    if (left < 0) {
        layer.attributes.ofsx = left;
        left = 0;
    }
    const int32_t needW = record.width + left;
    const int32_t needH = record.height + top;
    // Resized only when it is too small. max keeps both sides at 1 or more, so a need of 50 x 0
    // becomes 50 x 1.
    if (layer.image32.width() < needW || layer.image32.height() < needH)
        return layer.image32.resize(std::max(needW, 1), std::max(needH, 1));
    return true;
}

// The layer's uniform tiles folded and its size made the canvas's; wantsLevels tells whether its
// display levels are still to be built.
void psdSettleLayer(const CMangaDocument& document, CMangaLayer& layer, const TPsdReadOptions& options,
                    bool& wantsLevels)
{
    layer.image32.collapseUniformTiles();
    layer.normalizeToCanvas(document.width, document.height);
    // A layer reduced to fewer bits builds its levels as it is reduced.
    wantsLevels = !(options.reduceMonochrome && layer.reduceDepth());
}

// The decoded record into its layer. Touches the record's layer alone.
bool psdFinishLayer(const CMangaDocument& document, const TPsdHeader& header, TPsdRecord& record,
                    CImageTile<CImage32>& work, CImageTile<CImage8>& alpha, TPsdReadState& state,
                    const TPsdReadOptions& options, bool& wantsLevels)
{
    CMangaLayer& layer = *record.layer;
    // A CMYK record of four channels has no transparency: it is opaque.
    if (header.mode == 4 && record.channels.size() == 4)
        alpha.fillAllTiles(255);
    // alpha must be complete by now, since the conversion takes it together with the colours.
    if (header.mode == 4 && (record.channels.size() == 4 || record.channels.size() == 5))
        convertCmykTiles(work, alpha, state.transform);
    else if (record.channels.size() == 3 && record.width > 0 && record.height > 0)
        psdPutOpaque(work);
    work.collapseUniformTiles();
    int32_t left = 0;
    int32_t top = 0;
    if (!psdPlaceRecord(record, left, top))
        return false;
    // Done before the blend, so that only pixels decoded from this record are changed.
    if (options.lumaToAlpha)
        psdLumaToAlpha(work);
    // A record without area has nothing to blend, but it is still placed and settled, so its layer
    // gets opacity, clipping and canvas size like the others.
    if (record.width > 0 && record.height > 0)
        layer.image32.blendRectDefault(left, top, work);
    // Freed before the layer is settled, so that the decoded copy does not hold memory during that
    // work.
    work.freeAll();
    psdSettleLayer(document, layer, options, wantsLevels);
    return true;
}

// One record's decode: its channels into the work images, then into its layer. What goes wrong
// is kept in the job's own problem record, the one of the first failing record being reported.
struct TPsdRecordJob {
    // These pointers are borrowed: records, header, state, options and document must stay in place
    // while the jobs run.
    TPsdRecord* record = nullptr;
    const TPsdHeader* header = nullptr;
    TPsdReadState* state = nullptr;
    const TPsdReadOptions* options = nullptr;
    const CMangaDocument* document = nullptr;
    std::vector<const uint8_t*> channelData; // one per channel entry, checked against the layer info
    std::vector<uint64_t> channelStart;      // the file offsets of the same
    TOpenProblem problem;
    bool ok = false;
    bool wantsLevels = false;
};

// An RGB record (three channels or more, not CMYK) of some size whose pixels need no pass of their
// own afterwards goes row by row through all its channels straight into its still empty layer, as
// the copy of a decoded record would leave it: the pixels outside the record stay 0, and a record
// of three channels is opaque. False, with the layer emptied again, when the record is of another
// kind or its channels need the one-by-one reader.
bool psdDecodeRgbIntoLayer(TPsdRecordJob& job)
{
    const TPsdRecord& record = *job.record;
    CMangaLayer& layer = *record.layer;
    // CMYK needs the colour transform and lumaToAlpha a pass over the decoded pixels, so both go
    // the slower way.
    if (job.header->mode == 4 || record.channels.size() < 3 || record.width <= 0 || record.height <= 0
        || job.options->lumaToAlpha || layer.image32.hasContent())
        return false;
    int32_t left = 0;
    int32_t top = 0;
    // After a failure here or in the row reader the caller places the record again. The record
    // itself is not changed, so the same offsets come out.
    if (!psdPlaceRecord(record, left, top))
        return false;
    std::vector<CPsdSource> sources;
    std::vector<int16_t> ids;
    for (size_t c = 0; c < record.channels.size(); ++c) {
        // Each channel gets its own source, because the rows are read across all channels and
        // every channel has to keep its own position.
        sources.emplace_back(job.channelData[c], size_t(record.channels[c].length));
        ids.push_back(record.channels[c].id);
    }
    const TRect rect(left, top, record.width, record.height);
    if (!readPsdRgbRows(sources, ids, layer.image32, rect, record.channels.size() == 3)) {
        // Rows written before the failure must go, or the second attempt would blend onto them.
        layer.image32.clear();
        return false;
    }
    psdSettleLayer(*job.document, layer, *job.options, job.wantsLevels);
    return true;
}

// Tries the direct RGB way first and otherwise decodes channel by channel into work, which is then
// blended into the layer. A false result leaves its reason in the job's own problem.
bool psdDecodeRecord(TPsdRecordJob& job)
{
    TPsdRecord& record = *job.record;
    const TPsdHeader& header = *job.header;
    CImageTile<CImage32> work;
    CImageTile<CImage8> alpha;
    CImage8 plane;
    const int32_t w = std::max(record.width, 1);
    const int32_t h = std::max(record.height, 1);
    if (psdDecodeRgbIntoLayer(job))
        return true;
    // Only CMYK needs the separate alpha image, as the four bytes of a work pixel are taken up by
    // its inks. A record without channels allocates nothing here.
    if (!record.channels.empty()
        && (!work.resize(w, h) || (header.mode == 4 && !alpha.resize(w, h)) || !plane.resize(w, h)))
        return job.problem.fail(TOpenFailure::noMemory);
    for (size_t c = 0; c < record.channels.size(); ++c) {
        const TPsdChannelEntry& channel = record.channels[c];
        CPsdSource data(job.channelData[c], channel.length);
        // The position is counted from the start of the channel, so adding channelStart gives the
        // offset in the file: a start of 5000 with 2 bytes read is reported as 5002.
        if (!psdReadChannel(data, record, channel.id, plane, job.problem))
            return job.problem.damage(job.channelStart[c] + data.position());
        if (channel.id != -2 && record.width > 0 && record.height > 0)
            psdPutChannel(header, record, work, alpha, plane, channel.id);
    }
    // The allocation above was passed over, but the steps in psdFinishLayer still get an image
    // with a size.
    if (record.channels.empty())
        work.resize(1, 1);
    if (!psdFinishLayer(*job.document, header, record, work, alpha, *job.state, *job.options, job.wantsLevels))
        return job.problem.fail(TOpenFailure::noMemory);
    return true;
}

// Runs one job and stores its outcome there. A failed allocation is turned into a result here, so
// that no bad_alloc leaves the function and disturbs the other jobs.
void psdRecordJobRun(TParallelFuncParam* param)
{
    auto& job = *static_cast<TPsdRecordJob*>(param->item);
    try {
        job.ok = psdDecodeRecord(job);
    } catch (const std::bad_alloc&) {
        job.ok = job.problem.fail(TOpenFailure::noMemory);
    }
}

// Records and channel data of the layer info; false on anything out of bounds or undecodable.
bool psdReadLayers(CPsdSource& source, uint64_t end, CMangaDocument& document, TPsdReadState& state,
                   const TPsdReadOptions& options, ProgressCallback progress, std::vector<TPsdRecord>& records)
{
    // Only the size of the count is used: -5 means five records, just as 5 does.
    const int32_t count = std::abs(int32_t(source.i16()));
    if (source.failed())
        return false;
    if (count > CMangaDocument::maxLayers)
        return state.problem.fail(TOpenFailure::tooLarge);
    for (int32_t i = 0; i < count; ++i) {
        reportProgressCount(progress, i, count);
        TPsdRecord record;
        int32_t index = -1;
        // The layer is added before its record is parsed, because the parser writes name, blend
        // mode and flags straight into it.
        record.layer = document.addLayer32(index, false, false);
        if (!record.layer)
            return state.problem.fail(TOpenFailure::noMemory);
        bool stop = false;
        const uint64_t recordStart = source.position();
        if (!psdReadRecord(source, end, record, stop))
            return state.problem.damage(recordStart);
        if (stop) {
            // Only this record's layer is taken out again; the records before it stand.
            document.deleteLayer(index);
            break;
        }
        records.push_back(std::move(record));
    }
    // The channel data of every record first, bounded by the layer info; then the records decode
    // on the pool, each into its own layer. CMYK records share the colour transform, whose cache
    // is not for several threads: they decode one after another. A record whose data leave the
    // layer info ends the list there; the records before it are still decoded, so that the problem
    // reported is the first one in the file.
    const TPsdHeader& header = state.header;
    std::vector<TPsdRecordJob> jobs;
    bool dataInBounds = true;
    uint64_t outOfBounds = 0;
    for (size_t r = 0; r < records.size() && dataInBounds; ++r) {
        TPsdRecordJob job;
        // Taken only now that records has stopped growing: a later push_back could move its
        // elements and leave the pointer dangling.
        job.record = &records[r];
        job.header = &header;
        job.state = &state;
        job.options = &options;
        job.document = &document;
        for (const TPsdChannelEntry& channel : records[r].channels) {
            const uint64_t channelStart = source.position();
            const uint8_t* bytes = source.peek(channel.length);
            // The data must lie inside the layer info, not only inside the file.
            if (!bytes || source.position() + channel.length > end) {
                dataInBounds = false;
                outOfBounds = channelStart;
                break;
            }
            job.channelData.push_back(bytes);
            job.channelStart.push_back(channelStart);
            source.skip(channel.length);
        }
        // A job cut short by the break above lacks channels and is dropped whole.
        if (dataInBounds)
            jobs.push_back(std::move(job));
    }
    // The addresses are taken once jobs is complete, for the same reason as with the records.
    std::vector<void*> items;
    for (TPsdRecordJob& job : jobs)
        items.push_back(&job);
    if (header.mode == 4)
        runSerialForEach(&psdRecordJobRun, items, progress);
    else
        runParallelForEach(&psdRecordJobRun, items, progress);
    std::vector<CMangaLayer*> levelsToBuild;
    // Jobs are gone through in file order, so among several failures the earliest record is
    // reported, whichever thread finished first.
    for (const TPsdRecordJob& job : jobs) {
        if (!job.ok) {
            if (state.problem.failure == TOpenFailure::none)
                state.problem = job.problem;
            return false;
        }
        if (job.wantsLevels)
            levelsToBuild.push_back(job.record->layer);
    }
    if (!dataInBounds)
        return state.problem.damage(outOfBounds);
    // Reached only when every record has decoded; the list leaves out layers that need no levels
    // after settling.
    oweLayerPyramids(levelsToBuild);
    return true;
}

// Fills the active layer from the merged image. depth chooses the target: 1 and 8 are written
// plane by plane as they are read, while 32 waits until the planes are all there, because one
// pixel combines several of them.
bool psdReadMerged(CPsdSource& source, CMangaDocument& document, TPsdReadState& state, int32_t depth,
                   ProgressCallback progress)
{
    const TPsdHeader& header = state.header;
    const uint16_t compression = source.u16();
    if (psdIsZip(compression))
        return state.problem.refuse(TOpenFeature::zipChannels);
    if (source.failed() || compression > 1)
        return state.problem.damage(source.position());
    // The table has a 16-bit count for each row of every channel: 4 channels of 1000 rows make
    // 8000 bytes to skip.
    if (compression == 1 && !source.skip(uint64_t(header.channels) * header.height * 2))
        return state.problem.damage(source.position());
    CMangaLayer* layer = document.getActiveLayer();
    if (!layer)
        return state.problem.fail(TOpenFailure::noMemory);
    const int32_t planeCount = std::min<int32_t>(header.channels, 4);
    const int32_t w = int32_t(header.width);
    const int32_t h = int32_t(header.height);
    CImage8 planes[4];
    for (int32_t k = 0; k < planeCount; ++k) {
        if (!readPsdMergedPlane(source, header, compression, planes[k]))
            return state.problem.damage(source.position());
        if (depth == 1) {
            for (int32_t y = 0; y < h; ++y) {
                // Progress runs over all planes together: with h = 100 and four planes, row 50 of
                // plane 2 is 250 of 400.
                reportProgress(progress, k * h + y, h * planeCount);
                const uint8_t* row = planes[k].rowRead(y);
                uint8_t* out = layer->image1.readRow(0, y, w);
                for (int32_t bx = 0; bx < planes[k].width; ++bx) {
                    uint8_t byte = row[bx];
                    // The layer takes the bits of a byte in the opposite order: 0x80 is stored as
                    // 0x01.
                    reverseBits(byte);
                    out[bx] = byte;
                }
                layer->image1.writeRow(0, y, w);
            }
        } else if (depth == 8) {
            // Layers of 8 bits hold ink and not light, so white 255 becomes 0 and black 0 becomes
            // 255.
            for (int32_t y = 0; y < h; ++y) {
                reportProgress(progress, k * h + y, h * planeCount);
                uint8_t* out = layer->image8.readRow(0, y, w);
                const uint8_t* row = planes[k].rowRead(y);
                for (int32_t x = 0; x < w; ++x)
                    out[x] = uint8_t(255 - row[x]);
                layer->image8.writeRow(0, y, w);
            }
        }
    }
    if (depth == 32) {
        CImageTile<CImage32>& target = layer->image32;
        if (header.mode == 4 && planeCount == 4) {
            convertCmykPlanes(planes[0], planes[1], planes[2], planes[3], target, state.transform);
        } else {
            // RGB and indexed pixels get their colours; the rest show their first plane as opaque
            // grey, 0x40 becoming 0xFF404040. Any further plane is left out, and the result is
            // opaque.
            const bool rgb = header.mode == 3 && planeCount >= 3;
            for (int32_t y = 0; y < h; ++y) {
                uint32_t* out = target.readRow(0, y, w);
                const uint8_t* p0 = planes[0].rowRead(y);
                for (int32_t x = 0; x < w; ++x) {
                    const uint8_t v = p0[x];
                    if (rgb)
                        out[x] = 0xFF000000u | uint32_t(v) << 16 | uint32_t(planes[1].rowRead(y)[x]) << 8
                            | planes[2].rowRead(y)[x];
                    else if (header.mode == 2)
                        out[x] = 0xFF000000u | uint32_t(state.palette[v]) << 16 | uint32_t(state.palette[256 + v]) << 8
                            | state.palette[512 + v];
                    else
                        out[x] = 0xFF000000u | uint32_t(v) * 0x010101u;
                }
                target.writeRow(0, y, w);
            }
        }
    }
    layer->rebuildPyramid();
    return true;
}

// Folders from the section types, parents from their nesting, dividers removed.
void psdBuildFolders(CMangaDocument& document, const std::vector<TPsdRecord>& records)
{
    const int32_t n = int32_t(records.size());
    // A group begins with its divider (3) and ends with its folder (1 or 2). depthAfter holds the
    // nesting level after each record: types 3, 0, 1, 0 give 1, 1, 0, 0.
    std::vector<int32_t> depthAfter(size_t(n), 0);
    int32_t d = 0;
    for (int32_t i = 0; i < n; ++i) {
        const int32_t type = records[size_t(i)].sectionType;
        if (type == 1 || type == 2) {
            CMangaLayer& layer = *records[size_t(i)].layer;
            layer.kind = CMangaLayer::kindFolder;
            // A folder covers the whole canvas, so the size and offsets that came from its record
            // are overwritten.
            layer.image32.resize(document.width, document.height);
            layer.attributes.ofsx = 0;
            layer.attributes.ofsy = 0;
            layer.nominalWidth = document.width;
            layer.nominalHeight = document.height;
            layer.setFolderOpen(type == 1);
            --d;
        } else if (type == 3) {
            ++d;
        }
        depthAfter[size_t(i)] = d;
    }
    for (int32_t i = 0; i < n; ++i) {
        if (records[size_t(i)].sectionType == 3 || depthAfter[size_t(i)] <= 0)
            continue;
        // The parent is the next record one level lower. Levels drop only at a folder, so this
        // finds the one that closes the group. Types 3, 3, 0, 1, 1 give levels 1, 2, 2, 1, 0:
        // record 2 goes into folder 3, and folder 3 into folder 4.
        for (int32_t k = i + 1; k < n; ++k)
            if (depthAfter[size_t(k)] == depthAfter[size_t(i)] - 1) {
                records[size_t(i)].layer->parentId = records[size_t(k)].layer->id;
                break;
            }
    }
    // Backwards, so that a deletion does not shift indices still to come. The record index serves
    // as layer index, which relies on each record having added one layer, in order, to an empty
    // document. Parents are linked by id and do not depend on these positions.
    for (int32_t i = n - 1; i >= 0; --i)
        if (records[size_t(i)].sectionType == 3)
            document.deleteLayer(i);
}

// Modes of the header that the reader does not take, named for the user.
TOpenFeature psdModeFeature(uint16_t mode)
{
    constexpr uint16_t psdModeMultichannel = 7;
    constexpr uint16_t psdModeDuotone = 8;
    constexpr uint16_t psdModeLab = 9;
    switch (mode) {
    case psdModeMultichannel:
        return TOpenFeature::colourModeMultichannel;
    case psdModeDuotone:
        return TOpenFeature::colourModeDuotone;
    case psdModeLab:
        return TOpenFeature::colourModeLab;
    default:
        return TOpenFeature::colourModeOther;
    }
}

// Why a header the reader does not take is refused: a feature, a size, or damage.
bool psdRefuseHeader(const TPsdHeader& header, TOpenProblem& problem)
{
    constexpr uint16_t psdVersionLarge = 2;
    constexpr uint64_t psdOffsetVersion = 4;
    constexpr uint64_t psdOffsetChannels = 12;
    constexpr uint64_t psdOffsetDepth = 22;
    constexpr uint32_t psdReadMaxSide = 32760;
    // The tests go from the basic fields to the finer ones, since later fields mean little when
    // the signature or version is wrong. The first test that fits decides what is reported.
    if (!header.hasSignature())
        return problem.damage(0);
    if (header.version == psdVersionLarge)
        return problem.refuse(TOpenFeature::largeDocumentFormat);
    if (header.version != 1)
        return problem.damage(psdOffsetVersion);
    if (header.mode > 4)
        return problem.refuse(psdModeFeature(header.mode));
    if (header.depth == 16)
        return problem.refuse(TOpenFeature::depth16);
    if (header.depth == 32)
        return problem.refuse(TOpenFeature::depth32);
    if (header.width > psdReadMaxSide || header.height > psdReadMaxSide)
        return problem.fail(TOpenFailure::tooLarge);
    // What is left is a header wrong in some other way. The offset points at the channel count if
    // that is outside 1 to 56, and otherwise at the depth.
    return problem.damage(header.channels == 0 || header.channels > 56 ? psdOffsetChannels : psdOffsetDepth);
}

// The merged image behind the layers is not needed for them, but a file cut or damaged inside it
// is refused like any other: its stated planes must all be there.
bool psdCheckMerged(CPsdSource& source, const TPsdHeader& header, TOpenProblem& problem)
{
    const uint16_t compression = source.u16();
    if (psdIsZip(compression))
        return problem.refuse(TOpenFeature::zipChannels);
    if (source.failed() || compression > 1)
        return problem.damage(source.position());
    // Bitmap rows hold eight pixels to a byte, rounded up: 10 pixels take 2 bytes.
    const uint64_t rowBytes = header.mode == 0 ? (uint64_t(header.width) + 7) / 8 : uint64_t(header.width);
    const uint64_t rows = uint64_t(header.channels) * header.height;
    uint64_t need = rowBytes * rows;
    // For packed planes the size needed is the sum of the row counts. Reading them moves the
    // source past the table, so what remains afterwards is compared with the packed data alone.
    // The test for failure ends the loop early in a short file.
    if (compression == 1) {
        need = 0;
        for (uint64_t r = 0; r < rows && !source.failed(); ++r)
            need += source.u16();
    }
    if (source.failed() || need > source.remaining())
        return problem.damage(source.failed() ? source.position() : source.size());
    return true;
}

// Fills the document in file order and returns at the first problem. The document may then be half
// built, so the caller has to throw it away.
bool psdReadInto(CPsdSource& source, CMangaDocument& document, TPsdReadOptions& options, ProgressCallback progress,
                 TOpenProblem& problem)
{
    TPsdReadState state;
    TPsdHeader& header = state.header;
    if (!readPsdHeader(source, header))
        return problem.damage(source.position());
    // Checked before the document is sized, so that clearToEmpty gets only a width and height the
    // reader accepts.
    if (!header.isReadable())
        return psdRefuseHeader(header, problem);
    const int32_t depth = header.flatDepth();
    if (!document.clearToEmpty(int32_t(header.width), int32_t(header.height)))
        return problem.fail(TOpenFailure::noMemory);
    if (!readPsdColourModeData(source, header, state.palette))
        return problem.damage(source.position());
    // The resources come before the layers, so the colour transform is ready when the records are
    // decoded.
    const bool resources = walkPsdResources(
        source, [&](uint16_t id, CPsdSource& data) { psdApplyResource(id, data, document, state, options); });
    if (!resources)
        return problem.damage(source.position());
    // The warning value 1 marks a CMYK file without a profile resource.
    if (header.mode == 4 && !state.profileMet)
        options.warnings |= 1;
    // A stated length beyond the end is a file cut short: the damage is where the file ends, not
    // where the length stands.
    const uint32_t sectionLength = source.u32();
    if (source.failed() || sectionLength > source.remaining())
        return problem.damage(source.failed() ? source.position() : source.size());
    const uint64_t sectionEnd = source.position() + sectionLength;
    std::vector<TPsdRecord> records;
    if (sectionLength != 0) {
        const uint32_t infoLength = source.u32();
        if (source.failed() || infoLength > sectionEnd - source.position())
            return problem.damage(source.failed() ? source.position() : source.size());
        const uint64_t infoEnd = source.position() + infoLength;
        if (infoLength != 0 && !psdReadLayers(source, infoEnd, document, state, options, progress, records)) {
            problem = state.problem;
            return problem.damage(source.position());
        }
    }
    // Passes over whatever stands in the section after the layer info, so that the merged image is
    // read from its own start.
    if (!source.seek(sectionEnd))
        return problem.damage(source.position());
    // Without layer records there is no layer yet, so one is added for the merged image, of the
    // kind the flat depth calls for.
    if (document.layers.count() == 0) {
        int32_t index = -1;
        const CMangaLayer* layer = depth == 1 ? document.addLayer1(index, false)
            : depth == 8                      ? document.addLayer8(index, false, 0)
                                              : document.addLayer32(index, false, false);
        if (!layer)
            return problem.fail(TOpenFailure::noMemory);
    }
    // records is also empty when the very first record lacks its marker; the merged image then
    // stands in for the layers.
    if (records.empty()) {
        if (!psdReadMerged(source, document, state, depth, progress)) {
            problem = state.problem;
            return problem.damage(source.position());
        }
    } else if (!psdCheckMerged(source, header, problem)) {
        return false;
    }
    psdBuildFolders(document, records);
    // Counted after the folders are built, because that removes the dividers. Without a stated
    // index the last layer becomes active, and max keeps the index at 0 if none is left.
    const int32_t count = document.layers.count();
    document.setActiveLayer(state.activeIndex >= 0 ? state.activeIndex : std::max(count - 1, 0));
    return true;
}

} // namespace

// Sets the layer's mode from a four-byte key, which need not end in a zero. A key that is not in
// the table, "norm" for one, leaves the mode as it was.
void psdBlendModeFromKey(const uint8_t* key, CMangaLayer& layer)
{
    for (const TPsdBlendKey& entry : psdReadKeys)
        if (std::memcmp(entry.key, key, 4) == 0) {
            layer.attributes.mode = entry.mode;
            return;
        }
}

// All work goes into fresh, which starts with the caller's attributes and profiles. The caller's
// document is touched only by the copy at the end, so a file that cannot be parsed leaves it as it
// was.
bool readPsdMemory(const uint8_t* data, size_t size, CMangaDocument& document, TPsdReadOptions& options,
                   ProgressCallback progress)
{
    options.problem = TOpenProblem();
    CMangaDocument fresh(document.snapState, document.settings);
    if (!fresh.isValid())
        return options.problem.fail(TOpenFailure::noMemory);
    fresh.copyAttributes(document);
    fresh.getColorManagement().copyProfiles(document.getColorManagement());
    // A copy of the options collects the warnings, so those of the caller change only on success.
    // The problem goes straight into the caller's options, because it is wanted on failure.
    TPsdReadOptions work = options;
    work.warnings = 0;
    work.problem = TOpenProblem();
    CPsdSource source(data, size);
    if (!psdReadInto(source, fresh, work, progress, options.problem))
        return false;
    // fresh goes when this returns: the document takes its tiles over instead of copying them.
    if (!document.copyFrom(fresh, ELayerPixels::shared))
        return options.problem.fail(TOpenFailure::noMemory);
    document.getColorManagement().copyProfiles(fresh.getColorManagement());
    options.warnings = work.warnings;
    return true;
}

// A file that does not open gives false with a freshly reset problem, so nothing left from an
// earlier read is reported.
bool readPsd(const std::u16string& path, CMangaDocument& document, TPsdReadOptions& options, ProgressCallback progress)
{
    // The map must live through the whole read, because the decode jobs hold pointers straight
    // into its bytes.
    CPsdFileMap map;
    options.problem = TOpenProblem();
    if (!map.open(path))
        return false;
    CPsdSource source = map.source();
    return readPsdMemory(source.peek(source.size()), size_t(source.size()), document, options, progress);
}

} // namespace tolv
