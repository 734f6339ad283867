/*
 * Checks colour conversion, the reading of profiles embedded in JPEG and PNG files, profile
 * listing and colour-managed band rendering. Expected pixels come from Little CMS transforms made
 * in the test itself, so the engine's results are held to a second, separate path. The JPEG and
 * PNG inputs are built byte by byte by the helpers, which lets a test place a broken length or a
 * cut stream exactly where it wants it. Conversion tests load profiles first, then build the
 * transforms, then convert a fresh copy of the same sample image.
 */
#include "engine/colour/color_management.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/colour/embedded_profile.h"
#include "engine/document/document_composite.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/geometry/rect.h"
#include "engine/image/image32.h"
#include "engine/page/render_options.h"
#include "tests/engine/document/colour_profiles.h"

namespace {

// A row of assorted pixels with assorted alphas.
tolv::CImage32 colourSampleImage()
{
    tolv::CImage32 image(6, 2);
    const uint32_t pixels[6] = {0xff000000u, 0x80ffffffu, 0x00ff0000u, 0xff00ff00u, 0x400000ffu, 0xc0806040u};
    // Row 1 differs from row 0 in its colour bits only: 0xff000000 becomes 0xff102030, alpha
    // untouched. The third pixel has alpha 0 but red bits set, so the tests also see what happens
    // to the colour of a fully transparent pixel.
    for (int32_t y = 0; y < 2; ++y)
        for (int32_t x = 0; x < 6; ++x)
            image.setPixel(x, y, pixels[x] ^ uint32_t(y * 0x00102030));
    return image;
}

// The pixel as Little CMS itself converts it through the transforms, alpha kept.
uint32_t colourReference(uint32_t pixel, const std::vector<cmsHTRANSFORM>& chain)
{
    // Pixels are 0xAARRGGBB, while TYPE_RGB_8 wants the bytes in the order R, G, B: 0xc0806040 is
    // passed as 0x80, 0x60, 0x40.
    uint8_t rgb[3] = {uint8_t(pixel >> 16), uint8_t(pixel >> 8), uint8_t(pixel)};
    uint16_t cmyk[4];
    uint8_t out[3];
    // The chain holds either one RGB to RGB transform or two that meet in CMYK. The middle buffer
    // has four 16-bit values to match the TYPE_CMYK_16 the callers build their transforms with.
    if (chain.size() == 1) {
        cmsDoTransform(chain[0], rgb, out, 1);
    } else {
        cmsDoTransform(chain[0], rgb, cmyk, 1);
        cmsDoTransform(chain[1], cmyk, out, 1);
    }
    return (pixel & 0xff000000u) | uint32_t(out[0]) << 16 | uint32_t(out[1]) << 8 | out[2];
}

// The caller owns the handle and closes it with cmsCloseProfile.
cmsHPROFILE colourOpen(const std::vector<uint8_t>& bytes)
{
    return cmsOpenProfileFromMem(bytes.data(), cmsUInt32Number(bytes.size()));
}

// Returns void because ASSERT_TRUE needs it; a failed open leaves only this helper, and the
// calling test goes on. The QFile closes at the end of the scope, so the bytes are on disk before
// a test reads the path back.
void colourWriteFile(const QString& path, const std::vector<uint8_t>& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
}

// Writes the low 16 bits of v, high byte first, as JPEG and PNG store numbers: 0xffe2 gives 0xff,
// 0xe2.
void colourAppendBig16(std::vector<uint8_t>& out, uint32_t v)
{
    out.push_back(uint8_t(v >> 8));
    out.push_back(uint8_t(v));
}

void colourAppendBig32(std::vector<uint8_t>& out, uint32_t v)
{
    // The high half goes first; 0x00010203 gives 00 01 02 03.
    colourAppendBig16(out, v >> 16);
    colourAppendBig16(out, v & 0xffff);
}

// A JPEG APP2 segment: marker, length, identifier, sequence, count, payload.
void colourAppendApp2(std::vector<uint8_t>& jpeg, const std::string& identifier, const std::vector<uint8_t>& part)
{
    colourAppendBig16(jpeg, 0xffe2);
    // The length counts its own 2 bytes and the 14 header bytes but not the marker: a part of 3
    // bytes gives 2 + 14 + 3 = 19.
    colourAppendBig16(jpeg, uint32_t(2 + 14 + part.size()));
    std::vector<uint8_t> header(identifier.begin(), identifier.end());
    // Pads the identifier to 12 bytes. The 11 letters of "ICC_PROFILE" get their closing zero
    // here, while a 12-letter identifier fills the field and has none.
    header.resize(12, 0);
    // Every segment claims to be number 1 of 2, so these numbers cannot tell the parts apart and
    // only their order in the file can.
    header.push_back(1);
    header.push_back(2);
    jpeg.insert(jpeg.end(), header.begin(), header.end());
    jpeg.insert(jpeg.end(), part.begin(), part.end());
}

// A PNG signature, one iCCP chunk of the method and stream, and IEND (CRCs are not read).
std::vector<uint8_t> colourPngWithIccp(uint8_t method, const std::vector<uint8_t>& stream)
{
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The chunk's data is a profile name closed by a zero, the compression method, then the
    // stream.
    std::vector<uint8_t> data = {'i', 'c', 'c', 0, method};
    data.insert(data.end(), stream.begin(), stream.end());
    // A PNG chunk length covers the data alone, not the type or the CRC: here 5 bytes more than
    // the stream.
    colourAppendBig32(png, uint32_t(data.size()));
    png.insert(png.end(), {'i', 'C', 'C', 'P'});
    png.insert(png.end(), data.begin(), data.end());
    // A zero stands in the place of the iCCP chunk's CRC; the next zero is the length of the empty
    // IEND chunk.
    colourAppendBig32(png, 0);
    colourAppendBig32(png, 0);
    png.insert(png.end(), {'I', 'E', 'N', 'D'});
    colourAppendBig32(png, 0);
    return png;
}

std::vector<uint8_t> colourDeflate(const std::vector<uint8_t>& bytes)
{
    // length goes in as the room available, the worst case for this input, and compress overwrites
    // it with the size really used, to which the buffer is then cut.
    uLongf length = compressBound(uLong(bytes.size()));
    std::vector<uint8_t> out(length);
    compress(out.data(), &length, bytes.data(), uLong(bytes.size()));
    out.resize(length);
    return out;
}

} // namespace

// A new object holds only the built-in sRGB monitor profile and leaves pixels alone.
TEST(ColorManagement, NewObjectConvertsNothing)
{
    tolv::CColorManagement colour;
    EXPECT_FALSE(colour.isEnabled());
    EXPECT_TRUE(colour.getBlackPointCompensation());
    EXPECT_TRUE(colour.getUseChosenMonitorProfile());
    EXPECT_TRUE(colour.hasMonitorProfile());
    EXPECT_FALSE(colour.hasRgbProfile());
    // The built-in monitor profile has a name, yet the bytes of a chosen one are empty: those
    // report only a profile that was set.
    EXPECT_FALSE(colour.getMonitorProfileName().empty());
    EXPECT_TRUE(colour.chosenMonitorProfileBytes().empty());
    EXPECT_FALSE(colour.hasDisplayTransform());
    tolv::CImage32 image = colourSampleImage();
    const tolv::CImage32 before = colourSampleImage();
    // Switched on first, so that the unchanged pixels come from the missing RGB profile and not
    // from the switch.
    colour.setEnabled(true);
    colour.applyToImage(image);
    EXPECT_TRUE(image.equals(before));
}

// With an RGB profile the display conversion is Little CMS's own to sRGB, alpha untouched and
// only inside the rectangle; in CMYK view it goes through CMYK and back, and without a CMYK
// profile the CMYK view falls back to the plain conversion.
TEST(ColorManagement, DisplayConversionAndSoftProof)
{
    const std::vector<uint8_t> wide = colourfix::wideRgb();
    const std::vector<uint8_t> cmyk = colourfix::cmyk();
    ASSERT_FALSE(wide.empty());
    ASSERT_FALSE(cmyk.empty());
    cmsHPROFILE wideProfile = colourOpen(wide);
    cmsHPROFILE cmykProfile = colourOpen(cmyk);
    cmsHPROFILE srgb = cmsCreate_sRGBProfile();
    // The perceptual intent and black point compensation are what a new CColorManagement starts
    // with. The references must use the same settings, so a changed default has to be followed
    // here.
    const cmsUInt32Number flags = cmsFLAGS_BLACKPOINTCOMPENSATION;
    cmsHTRANSFORM plain = cmsCreateTransform(wideProfile, TYPE_RGB_8, srgb, TYPE_RGB_8, INTENT_PERCEPTUAL, flags);
    cmsHTRANSFORM toCmyk =
        cmsCreateTransform(wideProfile, TYPE_RGB_8, cmykProfile, TYPE_CMYK_16, INTENT_PERCEPTUAL, flags);
    cmsHTRANSFORM back = cmsCreateTransform(cmykProfile, TYPE_CMYK_16, srgb, TYPE_RGB_8, INTENT_PERCEPTUAL, flags);
    ASSERT_TRUE(plain && toCmyk && back);

    tolv::CColorManagement colour;
    ASSERT_TRUE(colour.setRgbProfile(wide.data(), wide.size()));
    EXPECT_EQ(colour.getRgbProfileName(), "Wide test RGB");
    EXPECT_EQ(colour.rgbProfileBytes(), wide);
    colour.rebuildTransforms();
    colour.setEnabled(true);
    colour.setCmykView(true); // no CMYK profile yet: the plain conversion
    tolv::CImage32 image = colourSampleImage();
    // The rectangle starts at x = 1, runs past the image's right edge at 6 and covers row 0 only.
    // Five pixels are converted; x = 0 and the whole of row 1 must stay as they were.
    colour.applyToImageRect(image, tolv::TRect(1, 0, 10, 1));
    const tolv::CImage32 source = colourSampleImage();
    bool changed = false;
    for (int32_t y = 0; y < 2; ++y) {
        for (int32_t x = 0; x < 6; ++x) {
            const uint32_t in = source.getPixel(x, y);
            // The transparent pixel at x = 2 is expected converted too: its colour bits change and
            // its alpha stays 0.
            const uint32_t expected = y == 0 && x >= 1 ? colourReference(in, {plain}) : in;
            EXPECT_EQ(image.getPixel(x, y), expected) << x << ", " << y;
            changed = changed || expected != in;
        }
    }
    // Without this the loop would also pass if the test profile's conversion happened to change
    // nothing.
    EXPECT_TRUE(changed);

    // CMYK view is still on from above, so loading the profile and rebuilding is all it takes to
    // move from the plain conversion to the one through CMYK.
    ASSERT_TRUE(colour.setCmykProfile(cmyk.data(), cmyk.size()));
    colour.rebuildTransforms();
    EXPECT_TRUE(colour.canSoftProof());
    // Starts from the sample again, because row 0 has already been converted once and a second
    // pass would not match the reference.
    image = colourSampleImage();
    colour.applyToImage(image);
    for (int32_t x = 0; x < 6; ++x)
        EXPECT_EQ(image.getPixel(x, 1), colourReference(source.getPixel(x, 1), {toCmyk, back})) << x;

    cmsDeleteTransform(plain);
    cmsDeleteTransform(toCmyk);
    cmsDeleteTransform(back);
    cmsCloseProfile(wideProfile);
    cmsCloseProfile(cmykProfile);
    cmsCloseProfile(srgb);
}

// A transform that cannot be built is not tried again until a profile changes or a rebuild.
TEST(ColorManagement, FailedTransformsAreRememberedUntilAChange)
{
    const std::vector<uint8_t> wide = colourfix::wideRgb();
    const std::vector<uint8_t> cmyk = colourfix::cmyk();
    tolv::CColorManagement colour;
    ASSERT_TRUE(colour.setRgbProfile(wide.data(), wide.size()));
    const uint8_t rgb[3] = {10, 20, 30};
    uint16_t out[4] = {};
    // There is no CMYK profile to convert to, so the build fails and the failure is marked for
    // this transform.
    EXPECT_FALSE(colour.runTransform(tolv::CColorManagement::transformRgbToCmyk, rgb, out, 1));
    EXPECT_TRUE(colour.transformFailed(tolv::CColorManagement::transformRgbToCmyk));
    // A rebuild clears the mark, but the profile is still missing, so the next run tries again and
    // fails again.
    colour.rebuildTransforms();
    EXPECT_FALSE(colour.transformFailed(tolv::CColorManagement::transformRgbToCmyk));
    EXPECT_FALSE(colour.runTransform(tolv::CColorManagement::transformRgbToCmyk, rgb, out, 1));
    // Setting a profile clears the mark without a rebuild, and the run that follows builds the
    // transform by itself.
    ASSERT_TRUE(colour.setCmykProfile(cmyk.data(), cmyk.size()));
    EXPECT_FALSE(colour.transformFailed(tolv::CColorManagement::transformRgbToCmyk));
    EXPECT_TRUE(colour.runTransform(tolv::CColorManagement::transformRgbToCmyk, rgb, out, 1));
    // Transform 3 is refused although both the RGB and the CMYK profile are loaded.
    EXPECT_FALSE(colour.runTransform(3, rgb, out, 1));

    // The bytes are a valid profile that slot 0-style setters accept, so it is the slot number 4
    // that is refused.
    EXPECT_FALSE(colour.setProfile(4, wide.data(), wide.size()));
    // Too short even for the 128-byte ICC header. The failed set does not keep the earlier
    // profile: the slot, its name and its bytes all end up empty.
    const uint8_t junk[40] = {1, 2, 3};
    EXPECT_FALSE(colour.setRgbProfile(junk, sizeof(junk)));
    EXPECT_FALSE(colour.hasRgbProfile());
    EXPECT_TRUE(colour.getRgbProfileName().empty());
    EXPECT_TRUE(colour.rgbProfileBytes().empty());
}

// Worker threads only run what the GUI thread built: before buildTransforms nothing converts.
TEST(ColorManagement, BuiltTransformsOnlyOnWorkers)
{
    const std::vector<uint8_t> wide = colourfix::wideRgb();
    tolv::CColorManagement colour;
    ASSERT_TRUE(colour.setRgbProfile(wide.data(), wide.size()));
    colour.setEnabled(true);
    tolv::CImage32 image = colourSampleImage();
    const tolv::CImage32 before = colourSampleImage();
    colour.applyBuiltToImageRect(image, tolv::TRect(0, 0, 6, 2));
    EXPECT_TRUE(image.equals(before));
    // Passing over a transform that is not built yet is not a failed build, so it leaves no mark.
    EXPECT_FALSE(colour.transformFailed(tolv::CColorManagement::transformRgbToMonitor));
    colour.buildTransforms();
    colour.applyBuiltToImageRect(image, tolv::TRect(0, 0, 6, 2));
    // The built path must give what the building path gives. The comparison with the untouched
    // image rules out that both simply did nothing.
    tolv::CImage32 onGui = colourSampleImage();
    colour.applyToImage(onGui);
    EXPECT_TRUE(image.equals(onGui));
    EXPECT_FALSE(image.equals(before));
}

// Copying back a backup restores every slot, the empty ones too, and every flag.
TEST(ColorManagement, CopyProfilesRestoresEverySlot)
{
    const std::vector<uint8_t> wide = colourfix::wideRgb();
    const std::vector<uint8_t> cmyk = colourfix::cmyk();
    tolv::CColorManagement document;
    tolv::CColorManagement backup;
    // Taken while the document is still new, so the backup's RGB and CMYK slots are empty and it
    // has no chosen monitor profile.
    backup.copyProfiles(document);

    ASSERT_TRUE(document.setRgbProfile(wide.data(), wide.size()));
    ASSERT_TRUE(document.setCmykProfile(cmyk.data(), cmyk.size()));
    ASSERT_TRUE(document.setMonitorProfile(wide.data(), wide.size()));
    document.setEnabled(true);
    document.setIntent(tolv::CColorManagement::intentAbsolute);
    document.setBlackPointCompensation(false);

    // Empty slots must be copied as well; skipping them would leave the three profiles just set in
    // place.
    document.copyProfiles(backup);
    EXPECT_FALSE(document.hasRgbProfile());
    EXPECT_FALSE(document.hasCmykProfile());
    EXPECT_TRUE(document.chosenMonitorProfileBytes().empty());
    // The names are compared with each other because an empty chosen profile still leaves the
    // built-in one's name.
    EXPECT_EQ(document.getMonitorProfileName(), backup.getMonitorProfileName());
    EXPECT_FALSE(document.isEnabled());
    EXPECT_EQ(document.getIntent(), tolv::CColorManagement::intentPerceptual);
    EXPECT_TRUE(document.getBlackPointCompensation());

    // The other direction: a filled slot and a raised flag reach the document too. CMYK view was
    // not touched above, so this is where its copying is tested.
    ASSERT_TRUE(backup.setRgbProfile(wide.data(), wide.size()));
    backup.setCmykView(true);
    document.copyProfiles(backup);
    EXPECT_EQ(document.rgbProfileBytes(), wide);
    EXPECT_TRUE(document.isCmykView());
}

// Only segments marked "ICC_PROFILE" count, in file order; short and foreign segments are
// skipped, and a broken marker ends the walk.
TEST(ColorManagement, JpegProfileSegments)
{
    const std::vector<uint8_t> partA = {1, 2, 3};
    const std::vector<uint8_t> partB = {4, 5};
    std::vector<uint8_t> jpeg = {0xff, 0xd8};
    colourAppendApp2(jpeg, "ICC_PROFILE", partA);
    // Length 6 leaves 4 bytes of payload, fewer than the 14 a profile segment's header takes.
    jpeg.insert(jpeg.end(), {0xff, 0xe2, 0x00, 0x06, 9, 9, 9, 9}); // shorter than its header
    colourAppendApp2(jpeg, "NOT_PROFILE", {7, 7});
    colourAppendApp2(jpeg, "ICC_PROFILEX", {8, 8}); // no zero after the name
    // An APP0 segment, well formed, so the walk has to step over it to reach part B.
    jpeg.insert(jpeg.end(), {0xff, 0xe0, 0x00, 0x04, 0, 0});
    colourAppendApp2(jpeg, "ICC_PROFILE", partB);
    // Copied before the scan marker is added, so that the second case begins with the same
    // segments and can be ended in another way.
    std::vector<uint8_t> ended = jpeg;
    // A start of scan marker, after which image data follows. The walk stops there, and the 6 in
    // the segment behind it must not show up in the result.
    jpeg.insert(jpeg.end(), {0xff, 0xda, 0x00, 0x02});
    colourAppendApp2(jpeg, "ICC_PROFILE", {6});
    EXPECT_EQ(tolv::jpegEmbeddedProfile(jpeg.data(), jpeg.size()), (std::vector<uint8_t>{1, 2, 3, 4, 5}));

    // A length below 2 stops, an APP2 cut short loses only its own part.
    ended.insert(ended.end(), {0xff, 0xe1, 0x00, 0x01});
    // Complete in itself, but it follows a length of 1, which cannot even cover the length field,
    // so the walk never gets to it.
    colourAppendApp2(ended, "ICC_PROFILE", {6});
    EXPECT_EQ(tolv::jpegEmbeddedProfile(ended.data(), ended.size()), (std::vector<uint8_t>{1, 2, 3, 4, 5}));
    std::vector<uint8_t> cut = {0xff, 0xd8};
    colourAppendApp2(cut, "ICC_PROFILE", partA);
    colourAppendApp2(cut, "ICC_PROFILE", {1, 2, 3, 4});
    // The last segment declares 2 + 14 + 4 = 20 bytes and now has 18. It is dropped whole,
    // although 2 of its 4 payload bytes are present, and part A is kept.
    cut.resize(cut.size() - 2);
    EXPECT_EQ(tolv::jpegEmbeddedProfile(cut.data(), cut.size()), partA);
    // Begins with 0xff 0xd9 instead of the start marker 0xff 0xd8, so nothing is read from it.
    const std::vector<uint8_t> notJpeg = {0xff, 0xd9, 0xff, 0xe2};
    EXPECT_TRUE(tolv::jpegEmbeddedProfile(notJpeg.data(), notJpeg.size()).empty());

    // From a file, the profile becomes the RGB profile and switches colour management on.
    const std::vector<uint8_t> wide = colourfix::wideRgb();
    std::vector<uint8_t> real = {0xff, 0xd8};
    // Split over two segments, so the file gives the right bytes only if both halves are joined.
    // With an odd size the second half is one byte longer.
    const size_t half = wide.size() / 2;
    colourAppendApp2(real, "ICC_PROFILE", std::vector<uint8_t>(wide.begin(), wide.begin() + std::ptrdiff_t(half)));
    colourAppendApp2(real, "ICC_PROFILE", std::vector<uint8_t>(wide.begin() + std::ptrdiff_t(half), wide.end()));
    real.insert(real.end(), {0xff, 0xd9});
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    colourWriteFile(dir.filePath("a.jpg"), real);
    tolv::CColorManagement colour;
    colour.readJpegProfile(dir.filePath("a.jpg").toStdU16String());
    EXPECT_EQ(colour.rgbProfileBytes(), wide);
    EXPECT_TRUE(colour.isEnabled());
}

// The iCCP chunk: zlib streams load, another method is found but loads nothing, a broken
// stream empties the RGB slot, a file without the chunk changes nothing.
TEST(ColorManagement, PngProfileChunk)
{
    const std::vector<uint8_t> wide = colourfix::wideRgb();
    const std::vector<uint8_t> srgb = colourfix::srgb();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct TCase {
        const char* name;
        std::vector<uint8_t> file;
        bool found;
        bool hasRgb;
    };
    std::vector<uint8_t> broken = colourDeflate(wide);
    // Half a zlib stream starts correctly and then ends too early, so the failure comes while
    // inflating and not at the first bytes.
    broken.resize(broken.size() / 2);
    // found is the return value expected from readPngProfile, hasRgb whether the RGB slot is
    // filled afterwards. The huge length claims 0x7fffffff bytes with none following: the chunk
    // counts as found, and the slot is emptied as for a broken stream.
    const TCase cases[] = {
        {"zlib", colourPngWithIccp(0, colourDeflate(wide)), true, true},
        {"other method", colourPngWithIccp(1, colourDeflate(wide)), true, true},
        {"broken stream", colourPngWithIccp(0, broken), true, false},
        {"no chunk",
         {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 0, 'I', 'E', 'N', 'D', 0, 0, 0, 0},
         false,
         true},
        {"huge length",
         {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0x7f, 0xff, 0xff, 0xff, 'i', 'C', 'C', 'P'},
         true,
         false},
    };
    for (const TCase& c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.name) + ".png");
        colourWriteFile(path, c.file);
        tolv::CColorManagement colour;
        // The slot is filled with sRGB beforehand, which makes "emptied" and "left alone"
        // different results. For the other method and the missing chunk, hasRgb means that this
        // profile is still there.
        ASSERT_TRUE(colour.setRgbProfile(srgb.data(), srgb.size()));
        EXPECT_EQ(colour.readPngProfile(path.toStdU16String()), c.found) << c.name;
        EXPECT_EQ(colour.hasRgbProfile(), c.hasRgb) << c.name;
        // hasRgb is true for a kept profile as well as a loaded one, so the bytes are compared
        // here. Only the case that loads a profile switches colour management on.
        if (std::string(c.name) == "zlib") {
            EXPECT_EQ(colour.rgbProfileBytes(), wide);
            EXPECT_TRUE(colour.isEnabled());
        } else {
            EXPECT_FALSE(colour.isEnabled()) << c.name;
        }
    }
}

// RGB and CMYK profiles are told apart; other spaces still give their description.
TEST(ColorManagement, InspectAndListProfiles)
{
    const std::vector<uint8_t> srgb = colourfix::srgb();
    const std::vector<uint8_t> cmyk = colourfix::cmyk();
    const std::vector<uint8_t> lab = colourfix::lab();
    int32_t kind = -1;
    std::string name;
    EXPECT_TRUE(tolv::inspectProfile(srgb.data(), srgb.size(), &kind, &name));
    // kind is 0 for an RGB profile and 1 for a CMYK one.
    EXPECT_EQ(kind, 0);
    EXPECT_TRUE(tolv::inspectProfile(cmyk.data(), cmyk.size(), &kind, &name));
    EXPECT_EQ(kind, 1);
    EXPECT_EQ(name, "Test CMYK");
    name.clear();
    // The result is false, yet name is still filled in, so a caller must not take a name as a sign
    // that the profile can be used.
    EXPECT_FALSE(tolv::inspectProfile(lab.data(), lab.size(), &kind, &name));
    EXPECT_EQ(name, "Test Lab");
    const uint8_t junk[200] = {};
    EXPECT_FALSE(tolv::inspectProfile(junk, sizeof(junk), &kind, &name));
    // A damaged header's colour space (bytes 16 to 19) may be a value no space has.
    std::vector<uint8_t> unnamed = srgb;
    unnamed[16] = 0xC7;
    unnamed[17] = unnamed[18] = unnamed[19] = 0;
    // Reset to a value the function does not give, to show that a refused profile leaves kind
    // alone. A null name is allowed.
    kind = -1;
    EXPECT_FALSE(tolv::inspectProfile(unnamed.data(), unnamed.size(), &kind, nullptr));
    EXPECT_EQ(kind, -1);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Two files should be listed: a.icc as RGB and b.ICM as CMYK, the latter showing that the
    // extension's case does not matter. The Lab profile and the 300 bytes of 7 fit neither list,
    // and e.txt holds a valid profile under an extension that is not looked at.
    colourWriteFile(dir.filePath("a.icc"), srgb);
    colourWriteFile(dir.filePath("b.ICM"), cmyk);
    colourWriteFile(dir.filePath("c.icc"), lab);
    colourWriteFile(dir.filePath("d.icc"), std::vector<uint8_t>(300, 7));
    colourWriteFile(dir.filePath("e.txt"), srgb);
    tolv::TColorProfileList list;
    list.addFolder(dir.path().toStdU16String());
    ASSERT_EQ(list.rgbPaths.size(), 1u);
    EXPECT_EQ(list.rgbPaths[0], dir.filePath("a.icc").toStdU16String());
    ASSERT_EQ(list.cmykNames.size(), 1u);
    EXPECT_EQ(list.cmykNames[0], "Test CMYK");
    // The same file reached again through a link adds nothing; another file describing itself alike is
    // named with its file name.
    QTemporaryDir more;
    ASSERT_TRUE(more.isValid());
    ASSERT_TRUE(QFile::link(dir.filePath("b.ICM"), more.filePath("link.icc")));
    colourWriteFile(more.filePath("twin.icc"), cmyk);
    // Adding folders appends to the lists. Of link.icc, twin.icc and the whole first folder again,
    // only twin.icc is new, so CMYK grows from 1 to 2 and RGB stays at 1.
    list.addFolder(more.path().toStdU16String());
    list.addFolder(dir.path().toStdU16String());
    EXPECT_EQ(list.cmykNames, (std::vector<std::string>{"Test CMYK", "Test CMYK (twin.icc)"}));
    EXPECT_EQ(list.cmykPaths.size(), 2u);
    EXPECT_EQ(list.rgbPaths.size(), 1u);
    list.shortenNames(4);
    // The limit of 4 counts the letters kept, not the dots: "Test CMYK" becomes "Test...", 7
    // characters long.
    EXPECT_EQ(list.cmykNames[0], "Test...");
    list.clear();
    EXPECT_TRUE(list.rgbPaths.empty() && list.cmykPaths.empty());
    EXPECT_TRUE(list.rgbNames.empty() && list.cmykNames.empty());
}

// A band rendered with colorManaged goes through the document's display conversion, on the
// calling thread and in a job slot alike; without it the pixels stay as composited.
TEST(ColorManagement, ColourManagedBandsAreConverted)
{
    const std::vector<uint8_t> wide = colourfix::wideRgb();
    tolv::CMangaDocument document(nullptr, nullptr);
    ASSERT_TRUE(document.reset(4, 2, 2));
    document.layers.at(0)->image32.setPixel(1, 0, 0xff4080c0u);
    tolv::CColorManagement& colour = document.getColorManagement();
    ASSERT_TRUE(colour.setRgbProfile(wide.data(), wide.size()));
    colour.rebuildTransforms();
    colour.setEnabled(true);
    // A band is 128 rows high even though the page has only 2.
    tolv::CImage32 expected(4, 128);
    tolv::TRenderOptions options;
    // Colour management is on in the document, but the options do not ask for it, so the pixel
    // comes out exactly as it was set.
    tolv::renderDocumentBand(document, expected, options, 0, 0);
    EXPECT_EQ(expected.getPixel(1, 0), 0xff4080c0u);
    // The reference is the plain band converted afterwards. The check below makes sure the
    // conversion moves this pixel, since otherwise an unconverted band would pass as well.
    colour.applyToImage(expected);
    ASSERT_NE(expected.getPixel(1, 0), 0xff4080c0u);

    options.colorManaged = 1;
    for (int32_t slot : {-1, 0}) {
        // A new band for each slot, so the second pass cannot succeed on pixels left by the first.
        tolv::CImage32 band(4, 128);
        tolv::renderDocumentBand(document, band, options, 0, 0, slot);
        EXPECT_TRUE(band.equals(expected)) << slot;
    }
}
