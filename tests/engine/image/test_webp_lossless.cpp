#include <gtest/gtest.h>

#include <webp/decode.h>
#include <webp/encode.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

#include "engine/image/image32.h"
#include "engine/image/qimage_convert.h"
#include "tests/support/hostile_image_files.h"

namespace {

struct TPicture {
    int w = 0;
    int h = 0;
    std::vector<uint32_t> argb;
};

// libwebp's lossless encoder at the effort given, every colour kept as it is (also under alpha 0).
std::vector<uint8_t> encodeLossless(const TPicture& picture, int method)
{
    WebPConfig config;
    WebPPicture in;
    if (!WebPConfigInit(&config) || !WebPPictureInit(&in))
        return {};
    config.lossless = 1;
    config.exact = 1;
    config.method = method;
    config.quality = method == 6 ? 100.0f : 50.0f;
    in.use_argb = 1;
    in.width = picture.w;
    in.height = picture.h;
    WebPMemoryWriter writer;
    WebPMemoryWriterInit(&writer);
    in.writer = WebPMemoryWrite;
    in.custom_ptr = &writer;
    std::vector<uint8_t> file;
    if (WebPPictureAlloc(&in)) {
        for (int y = 0; y < picture.h; ++y)
            std::memcpy(in.argb + size_t(y) * size_t(in.argb_stride),
                        picture.argb.data() + size_t(y) * size_t(picture.w), size_t(picture.w) * 4u);
        if (WebPEncode(&config, &in))
            file.assign(writer.mem, writer.mem + writer.size);
    }
    WebPPictureFree(&in);
    WebPMemoryWriterClear(&writer);
    return file;
}

// The "VP8L" chunk's payload of a simple lossless file.
std::vector<uint8_t> payloadOf(const std::vector<uint8_t>& file)
{
    constexpr size_t chunkAt = 12;
    if (file.size() < chunkAt + 8 || std::memcmp(file.data() + chunkAt, "VP8L", 4) != 0)
        return {};
    const size_t bytes = size_t(file[16]) | size_t(file[17]) << 8 | size_t(file[18]) << 16 | size_t(file[19]) << 24;
    return std::vector<uint8_t>(file.begin() + 20, file.begin() + 20 + std::ptrdiff_t(bytes));
}

// libwebp's own decoding, as 0xAARRGGBB words (its BGRA bytes on this little-endian machine).
std::vector<uint32_t> libwebpDecoded(const std::vector<uint8_t>& file, int w, int h)
{
    std::vector<uint32_t> out(size_t(w) * size_t(h));
    const uint8_t* done =
        WebPDecodeBGRAInto(file.data(), file.size(), reinterpret_cast<uint8_t*>(out.data()), out.size() * 4u, w * 4);
    return done ? out : std::vector<uint32_t>();
}

enum class TContent { noise, gradient, colours, pattern, photoLike };

TPicture picture(TContent content, int w, int h, int colours = 0)
{
    TPicture p{w, h, std::vector<uint32_t>(size_t(w) * size_t(h))};
    std::mt19937 random(uint32_t(w * 7919 + h + colours));
    std::vector<uint32_t> palette(size_t(std::max(colours, 1)));
    for (uint32_t& c : palette)
        c = random();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint32_t& out = p.argb[size_t(y) * size_t(w) + size_t(x)];
            switch (content) {
            case TContent::noise:
                out = random();
                break;
            case TContent::gradient:
                out = 0xff000000u | uint32_t(x * 255 / std::max(w - 1, 1)) << 16
                    | uint32_t(y * 255 / std::max(h - 1, 1)) << 8 | uint32_t((x + y) & 0xff);
                break;
            case TContent::colours:
                out = palette[size_t((x / 3 + y * 5 + int(random() % 4 == 0)) % colours)];
                break;
            case TContent::pattern:
                out = palette[size_t(((x % 37) * (y % 11) + x / 50) % colours)] ^ uint32_t((y / 64) << 3);
                break;
            case TContent::photoLike: {
                const uint32_t r = uint32_t((x * 3 + y) / 4 + random() % 3) & 0xff;
                const uint32_t g = uint32_t((y * 2 + x / 3) / 3 + random() % 5) & 0xff;
                const uint32_t b = uint32_t((r + g) / 2 + random() % 2) & 0xff;
                const uint32_t a = x > w / 2 ? 0xffu : uint32_t(255 - (x + y) % 256);
                out = a << 24 | r << 16 | g << 8 | b;
                break;
            }
            }
        }
    }
    return p;
}

QByteArray bytesOf(const std::vector<uint8_t>& bytes)
{
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

// Lossless pictures read through Qt give libwebp's own pixels word for word on every path, alpha
// unpremultiplied as the file holds it: pictures of one pixel, one row and one column, of palettes packing
// several pixels a word, and ones taller than the bands in which Qt's picture is handed over, so that every
// band's rows land where they belong.
TEST(WebpLossless, EveryPathGivesLibwebpsPixels)
{
    struct Case {
        const char* name;
        TPicture picture;
    } cases[] = {
        {"one pixel", picture(TContent::noise, 1, 1)},
        {"one column", picture(TContent::gradient, 1, 300)},
        {"one row", picture(TContent::photoLike, 517, 1)},
        {"noise", picture(TContent::noise, 97, 61)},
        {"three colours", picture(TContent::colours, 129, 33, 3)},
        {"seventeen colours", picture(TContent::colours, 66, 71, 17)},
        {"wide photo-like", picture(TContent::photoLike, 1500, 900)},
        {"wide pattern", picture(TContent::pattern, 2100, 700, 200)},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("picture.webp"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> file = encodeLossless(c.picture, 4);
        ASSERT_FALSE(payloadOf(file).empty());
        const std::vector<uint32_t> expected = libwebpDecoded(file, c.picture.w, c.picture.h);
        ASSERT_EQ(expected, c.picture.argb);
        ASSERT_TRUE(hostileWrite(path, bytesOf(file)));
        tolv::CImage32 fromFile;
        tolv::CImage32 fromBytes;
        ASSERT_TRUE(tolv::readImageFile(path, fromFile).ok());
        ASSERT_TRUE(tolv::readImageBytes(bytesOf(file), fromBytes).ok());
        QImage kept;
        QImageReader reader(path);
        ASSERT_TRUE(tolv::readQImage(reader, kept).ok());
        ASSERT_EQ(fromFile.width, c.picture.w);
        ASSERT_EQ(fromFile.height, c.picture.h);
        ASSERT_EQ(fromBytes.width, c.picture.w);
        ASSERT_EQ(kept.size(), QSize(c.picture.w, c.picture.h));
        // A picture of no alpha but 255 is coded as one without alpha, and kept in Qt's opaque format.
        const bool opaque =
            std::all_of(expected.begin(), expected.end(), [](uint32_t argb) { return argb >> 24 == 0xffu; });
        EXPECT_EQ(kept.format(), opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32);
        size_t differing = 0;
        for (int y = 0; y < c.picture.h; ++y) {
            const auto* keptRow = reinterpret_cast<const uint32_t*>(kept.constScanLine(y));
            for (int x = 0; x < c.picture.w; ++x) {
                const uint32_t want = expected[size_t(y) * size_t(c.picture.w) + size_t(x)];
                differing += fromFile.getPixel(x, y) != want;
                differing += fromBytes.getPixel(x, y) != want;
                differing += keptRow[x] != want;
            }
        }
        EXPECT_EQ(differing, 0u);
    }
}

// A lossless picture opens the same on every path that reads a picture (a file, memory, kept in Qt's
// format), with the alpha its file gives: a simple file's image header says whether it has alpha, an
// extended file's flag does, and one that says it has none is opaque whatever its pixels hold, as Qt's
// formats for such a file promise. A file whose image data ends early within its chunk is unreadable on
// every path (libwebp tells it from no other damage) and leaves what the image held.
TEST(WebpLossless, EveryPicturePathReadsItWithItsFilesAlpha)
{
    TPicture translucent = picture(TContent::photoLike, 48, 40);
    translucent.argb[0] = 0x80ff2010u;
    const QByteArray payload = bytesOf(payloadOf(encodeLossless(translucent, 2)));
    ASSERT_FALSE(payload.isEmpty());
    ASSERT_NE(payload[4] & 0x10, 0); // the encoder found alpha
    QByteArray noAlpha = payload;
    noAlpha[4] = char(noAlpha[4] & ~0x10);
    constexpr uint8_t kAlphaFlag = 0x10;
    const struct {
        const char* name;
        QByteArray file;
        tolv::TImageFileFailure failure;
        uint32_t corner;
    } cases[] = {
        {"simple with alpha", hostileWebp({{"VP8L", payload}}), tolv::TImageFileFailure::none, 0x80ff2010u},
        {"simple without", hostileWebp({{"VP8L", noAlpha}}), tolv::TImageFileFailure::none, 0xffff2010u},
        {"extended with alpha", hostileWebp({{"VP8X", hostileVp8x(kAlphaFlag, 48, 40)}, {"VP8L", noAlpha}}),
         tolv::TImageFileFailure::none, 0x80ff2010u},
        {"extended without",
         hostileWebp({{"VP8X", hostileVp8x(0, 48, 40)}, {"ICCP", QByteArray(7, 'c')}, {"VP8L", payload}}),
         tolv::TImageFileFailure::none, 0xffff2010u},
        {"data ending early", hostileWebp({{"VP8L", payload.left(payload.size() / 2)}}),
         tolv::TImageFileFailure::unreadable, 0},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QStringLiteral("picture.webp"));
        ASSERT_TRUE(hostileWrite(path, c.file));
        tolv::CImage32 fromFile;
        fromFile.resize(2, 2);
        fromFile.fill(0x12345678u);
        tolv::CImage32 fromBytes;
        EXPECT_EQ(tolv::readImageFile(path, fromFile).failure, c.failure);
        EXPECT_EQ(tolv::readImageBytes(c.file, fromBytes).failure, c.failure);
        QImage kept;
        QImageReader reader(path);
        EXPECT_EQ(tolv::readQImage(reader, kept).failure, c.failure);
        if (c.failure != tolv::TImageFileFailure::none) {
            EXPECT_TRUE(kept.isNull());
            // What the image held before stands.
            EXPECT_EQ(fromFile.width, 2);
            EXPECT_EQ(fromFile.getPixel(1, 1), 0x12345678u);
            continue;
        }
        const bool opaque = c.corner >> 24 == 0xffu;
        ASSERT_EQ(fromFile.width, 48);
        ASSERT_EQ(fromFile.height, 40);
        EXPECT_EQ(kept.format(), opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32);
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 48; ++x) {
                const uint32_t want =
                    (x == 0 && y == 0 ? c.corner : translucent.argb[size_t(y * 48 + x)]) | (opaque ? 0xff000000u : 0u);
                ASSERT_EQ(fromFile.getPixel(x, y), want) << x << "," << y;
                ASSERT_EQ(fromBytes.getPixel(x, y), want) << x << "," << y;
                ASSERT_EQ(reinterpret_cast<const uint32_t*>(kept.constScanLine(y))[x], want) << x << "," << y;
            }
        }
    }
}

} // namespace
