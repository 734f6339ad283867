/*
 * Exports single comic pages from a cache folder to an output folder and checks the files that
 * come out. The fixture makes its own source pages, a native document and a zipped draft, and
 * passes them to exportComicPage() through run(). A native page at full size is copied and one at
 * another size is saved anew, while raster formats and PSD are drawn from the loaded document.
 * Tests that end with workIsEmpty() check that success and failure alike leave no temporary files
 * behind.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

#include "engine/document/manga_layer.h"
#include "engine/document/side_document.h"
#include "engine/format/kzp_container.h"
#include "engine/format/save_load_options.h"
#include "tests/engine/document/colour_profiles.h"
#include "tests/engine/io/zip_fixture.h"
#include "tests/support/file_bytes.h"
#include "tests/support/interop_tools.h"
#include "tests/support/ui_test_application.h"
#include "ui/comicexport/comic_page_export.h"
#include "ui/kesv/artwork_metadata.h"

namespace {

constexpr int pageDpi = 254;
constexpr uint32_t black = 0xFF000000u;
constexpr uint32_t transparent = 0x00000000u;

// ASSERT_TRUE returns from this helper only, which is why it is void; the test is marked as
// failed, but the caller goes on.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

} // namespace

// Downloaded pages made by our own writers into a cache folder, exported into an output folder.
class ComicPageExport : public ::testing::Test {
protected:
    // All folders lie below one temporary root, which is deleted with the fixture.
    void SetUp() override
    {
        uiTestApplication();
        ASSERT_TRUE(root.isValid());
        cache = root.filePath(QStringLiteral("cache"));
        out = root.filePath(QStringLiteral("out"));
        work = root.filePath(QStringLiteral("comic_export_tmp"));
        ASSERT_TRUE(QDir().mkpath(cache) && QDir().mkpath(out) && QDir().mkpath(work));
    }

    // An 8 x 6 page at 254 dpi: the left half black, the right half empty, a 4 x 2 cm comic guide.
    QString nativePage(const QString& name, bool linked)
    {
        tolv::TSideDocument side;
        tolv::CMangaDocument& doc = side.document;
        EXPECT_TRUE(doc.setCanvasSize(8, 6));
        doc.dpi = pageDpi;
        int32_t index = -1;
        tolv::CMangaLayer* layer = doc.layers.appendNew(index);
        layer->document = &doc;
        layer->id = 1;
        layer->setSize(8, 6);
        layer->applySize(8, 6);
        layer->image32.fillRect(0, 0, 4, 6, black);
        layer->rebuildPyramid();
        // Guide lengths are in metres: 0.04 by 0.02 is the 4 x 2 cm above. They are independent of
        // the 8 x 6 pixels, so scaling the page has to handle them separately.
        doc.comicGuide.present = 1;
        doc.comicGuide.visible = 0;
        doc.comicGuide.bleed = 0.02;
        doc.comicGuide.outerWidth = 0.04;
        doc.comicGuide.outerHeight = 0.02;
        doc.comicGuide.innerHeight = 0.02;
        const QString path = cache + QLatin1Char('/') + name;
        EXPECT_TRUE(tolv::saveKzpFile(doc, path.toStdU16String(), tolv::TSaveOption()));
        // The cloud link is added to the finished file, so this has to come after saving.
        if (linked) {
            EXPECT_TRUE(writeArtworkMetadata(path, 2, 4711, 0, 1));
        }
        return path;
    }

    // A draft package: a 4 x 2 canvas, opaque white with a black first column.
    QString draftPage(const QString& name)
    {
        QImage canvas(4, 2, QImage::Format_ARGB32);
        canvas.fill(0xFFFFFFFFu);
        // Together with the next line this fills the whole first column, as the canvas is two rows
        // high.
        canvas.setPixel(0, 0, black);
        canvas.setPixel(0, 1, black);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        canvas.save(&buffer, "PNG");
        const std::vector<uint8_t> pngBytes(png.begin(), png.end());
        // A draft is an ordinary zip archive; here it gets just a version text and the picture.
        const std::vector<uint8_t> zip = zipfix::build({{"version", zipfix::bytes("v1.0")}, {"canvas.png", pngBytes}});
        const QString path = cache + QLatin1Char('/') + name;
        writeBytes(path, QByteArray(reinterpret_cast<const char*>(zip.data()), qsizetype(zip.size())));
        return path;
    }

    // Fields not set here keep their defaults. The native copy test relies on that: its factor has
    // to mean full size.
    ComicPageExportChoices choices(const QString& format)
    {
        ComicPageExportChoices c;
        c.format = format;
        c.options.mode = tolv::TExportOptions::modeFinishedPage;
        return c;
    }

    // The index becomes the file name, so 7 gives 0007. The colour mode belongs to the page and
    // counts when no mode is forced on all pages: 1 is colour, 3 is monochrome.
    bool run(const ComicPageExportChoices& c, const QString& path, int index = 7, int colorMode = 1)
    {
        ComicPageSource page;
        page.index = index;
        page.path = path;
        page.colorMode = colorMode;
        return exportComicPage(c, page, out, work);
    }

    // Hidden files are listed too, so a leftover temporary file with a leading dot is noticed.
    QStringList outFiles() const { return QDir(out).entryList(QDir::Files | QDir::Hidden); }
    // Without NoDotAndDotDot the entries "." and ".." would count and no folder would be empty.
    bool workIsEmpty() const { return QDir(work).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden); }

    QTemporaryDir root;
    QString cache, out, work;
};

// At 100 % the native page is the downloaded file with its cloud link blanked; the download stays
// as it was, and an earlier file of the same name is replaced.
TEST_F(ComicPageExport, NativeAtFullSizeIsACopyWithoutTheCloudLink)
{
    const QString source = nativePage(QStringLiteral("a.kzp"), true);
    // Read before the export, to prove afterwards that the cached file was not touched.
    const QByteArray downloaded = fileBytes(source);
    writeBytes(out + QStringLiteral("/0007.kzp"), QByteArrayLiteral("older export"));
    ASSERT_TRUE(run(choices(QStringLiteral("KZP")), source));
    EXPECT_EQ(fileBytes(source), downloaded);
    const QString target = out + QStringLiteral("/0007.kzp");
    const QByteArray written = fileBytes(target);
    // The link is blanked in place, so the length is the same but the bytes differ.
    EXPECT_EQ(written.size(), downloaded.size());
    EXPECT_NE(written, downloaded);
    // Starts as true so that the check below proves the call cleared it: the file could be read
    // and holds no link, which is different from a failed read.
    bool failed = true;
    EXPECT_FALSE(readArtworkMetadata(failed, target));
    EXPECT_FALSE(failed);
    EXPECT_TRUE(tolv::verifyKzpFile(target.toStdU16String()));
    // Exactly one file means the older export was replaced and nothing was left beside it.
    EXPECT_EQ(outFiles(), QStringList{QStringLiteral("0007.kzp")});
    EXPECT_TRUE(workIsEmpty());
}

TEST_F(ComicPageExport, NativeAtHalfSizeIsSavedAnewWithTheGuideHalved)
{
    const QString source = nativePage(QStringLiteral("a.kzp"), true);
    ComicPageExportChoices c = choices(QStringLiteral("KZP"));
    // 8 x 6 pixels become 4 x 3.
    c.factor = 0.5;
    ASSERT_TRUE(run(c, source, 12));
    const QString target = out + QStringLiteral("/0012.kzp");
    tolv::TSideDocument side;
    tolv::TLoadOption load;
    ASSERT_TRUE(tolv::loadKzpFile(side.document, target.toStdU16String(), nullptr, load, nullptr));
    EXPECT_EQ(side.document.width, 4);
    EXPECT_EQ(side.document.height, 3);
    // The guide shrinks with the pixels, from 0.04 to 0.02 m, so that it still fits the drawing.
    EXPECT_DOUBLE_EQ(side.document.comicGuide.outerWidth, 0.02);
    EXPECT_DOUBLE_EQ(side.document.comicGuide.bleed, 0.01);
    bool failed = true;
    EXPECT_FALSE(readArtworkMetadata(failed, target));
    EXPECT_TRUE(workIsEmpty());
}

TEST_F(ComicPageExport, DraftPackageIsAlwaysSavedAsANativeDocument)
{
    // The factor is full size here as well, but the source is a zip archive and cannot simply be
    // copied under a .kzp name. Loading the result as a native document shows that it was
    // converted.
    ASSERT_TRUE(run(choices(QStringLiteral("KZP")), draftPage(QStringLiteral("b.dci")), 1));
    tolv::TSideDocument side;
    tolv::TLoadOption load;
    ASSERT_TRUE(
        tolv::loadKzpFile(side.document, (out + QStringLiteral("/0001.kzp")).toStdU16String(), nullptr, load, nullptr));
    EXPECT_EQ(side.document.width, 4);
    EXPECT_EQ(side.document.height, 2);
}

// The left four columns are black ink, the right four empty.
TEST_F(ComicPageExport, RasterFilesByFormatBackgroundAndDepth)
{
    const QString source = nativePage(QStringLiteral("a.kzp"), false);
    struct TCase {
        const char* format;
        bool keepAlpha;
        bool forAll;
        int colorIndex, pageMode;
        const char* file;
        QImage::Format expectFormat;
        uint32_t expectEmpty;
    };
    // The colour index counts only when one mode is used for all pages. Page mode 3 therefore
    // gives a one-bit file in the third case, while the fourth forces colour on the same page.
    const TCase cases[] = {
        {"PNG", true, false, 0, 1, "/0007.png", QImage::Format_ARGB32, transparent},
        {"PNG", false, false, 0, 1, "/0007.png", QImage::Format_RGB32, 0xFFFFFFFFu},
        {"PNG", false, false, 0, 3, "/0007.png", QImage::Format_Mono, 0xFFFFFFFFu}, // page is monochrome
        {"PNG", false, true, 0, 3, "/0007.png", QImage::Format_RGB32, 0xFFFFFFFFu}, // colour for all pages
        {"PNG", false, true, 1, 1, "/0007.png", QImage::Format_Grayscale8, 0xFFFFFFFFu},
        {"BMP", true, false, 0, 1, "/0007.bmp", QImage::Format_RGB32, 0xFFFFFFFFu}, // only PNG keeps alpha
        {"TIFF", false, false, 0, 1, "/0007.tiff", QImage::Format_ARGB32, 0xFFFFFFFFu},
    };
    for (const TCase& c : cases) {
        ComicPageExportChoices ch = choices(QString::fromLatin1(c.format));
        ch.pngKeepAlpha = c.keepAlpha;
        ch.colorForAllPages = c.forAll;
        ch.rasterColorIndex = c.colorIndex;
        ASSERT_TRUE(run(ch, source, 7, c.pageMode)) << c.format;
        const QString target = out + QString::fromLatin1(c.file);
        QImage image(target);
        ASSERT_FALSE(image.isNull()) << c.format;
        EXPECT_EQ(image.size(), QSize(8, 6));
        // The two 32-bit formats differ only in how alpha is treated, and the reader decides which
        // one it returns. So the depth is compared here, and the alpha through the pixels below.
        if (c.expectFormat != QImage::Format_RGB32 && c.expectFormat != QImage::Format_ARGB32) {
            EXPECT_EQ(image.format(), c.expectFormat) << c.format << c.pageMode;
        } else {
            EXPECT_EQ(image.depth(), 32) << c.format;
        }
        // Column 1 lies in the black half, columns 0 to 3; column 6 below lies in the empty half.
        EXPECT_EQ(image.pixel(1, 1), black) << c.format;
        if (c.expectEmpty == transparent) {
            // Only alpha is compared, because the colour of a fully transparent pixel cannot be
            // seen.
            EXPECT_EQ(qAlpha(image.pixel(6, 4)), 0) << c.format;
        } else {
            EXPECT_EQ(image.pixel(6, 4), c.expectEmpty) << c.format << c.keepAlpha;
        }
        if (QString::fromLatin1(c.format) == QStringLiteral("PNG")) { // 254 dpi is 10000 dots a metre
            EXPECT_EQ(image.dotsPerMeterX(), 10000);
        }
        // Several cases write the same name, so a file left here could pass for the next result.
        QFile::remove(target);
    }
    EXPECT_TRUE(workIsEmpty());
}

TEST_F(ComicPageExport, PsdRasterizedOrLayered)
{
    const QString source = nativePage(QStringLiteral("a.kzp"), false);
    for (bool rasterize : {true, false}) {
        ComicPageExportChoices c = choices(QStringLiteral("PSD"));
        c.psdRasterize = rasterize;
        c.projectDpi = 350;
        ASSERT_TRUE(run(c, source, 2));
        const QByteArray psd = fileBytes(out + QStringLiteral("/0002.psd"));
        // A PSD header is 26 bytes long, so a longer file has content after it.
        ASSERT_GT(psd.size(), 26);
        EXPECT_TRUE(psd.startsWith("8BPS"));
    }
}

// Readers that are not ours agree on what was written: PNG colour type, depth and resolution
// (254 dpi is 10000 dots a metre), and the compression of TIFF.
TEST_F(ComicPageExport, IndependentReadersAgree)
{
    // Both programs are needed because the table mixes them: pngcheck reads the PNG files and
    // identify the others.
    REDUD_NEED_INTEROP_TOOLS(interop::hasPngcheck() && interop::hasImageMagick(), "pngcheck or ImageMagick");
    const auto output = [](const char* program, const QStringList& arguments) {
        return QString::fromLocal8Bit(interop::run(QString::fromLocal8Bit(program), arguments).out);
    };
    const QString source = nativePage(QStringLiteral("a.kzp"), false);
    struct TCase {
        const char* format;
        int colorIndex;
        bool compress;
        const char* program;
        const char* expect;
    };
    // Each case looks for one phrase in the program's output, so the plain PNG appears twice, once
    // for its colour type and once for its resolution.
    const TCase cases[] = {
        {"PNG", 0, false, "pngcheck", "32-bit RGB+alpha"},
        {"PNG", 1, false, "pngcheck", "8-bit grayscale"},
        {"PNG", 2, false, "pngcheck", "1-bit"},
        {"PNG", 0, false, "pngcheck", "10000x10000 pixels/meter"},
        {"TIFF", 0, true, "identify", "TIFF LZW"},
        {"TIFF", 0, false, "identify", "TIFF None"},
        {"JPEG", 0, false, "identify", "JPEG JPEG"},
        {"BMP", 0, false, "identify", "BMP"},
    };
    for (const TCase& c : cases) {
        ComicPageExportChoices ch = choices(QString::fromLatin1(c.format));
        // Makes the colour index decide, and not the mode of the page, which run() sets to colour.
        ch.colorForAllPages = true;
        ch.rasterColorIndex = c.colorIndex;
        ch.tiffCompress = c.compress;
        ASSERT_TRUE(run(ch, source, 1)) << c.format;
        const QString target = out + QStringLiteral("/0001.") + QString::fromLatin1(c.format).toLower();
        // The identify format "%m %C" prints the file type and the compression, as in "TIFF LZW".
        const QString text = QLatin1String(c.program) == "pngcheck"
            ? output(REDUD_PNGCHECK, {QStringLiteral("-v"), target})
            : output(REDUD_IMAGEMAGICK_IDENTIFY, {QStringLiteral("-format"), QStringLiteral("%m %C"), target});
        EXPECT_TRUE(text.contains(QLatin1String(c.expect))) << c.format << " " << c.expect << "\n"
                                                            << text.toStdString();
        QFile::remove(target);
    }
}

// With CMYK the rasterized PSD is a flat CMYK file of four channels; an unusable profile fails the page.
TEST_F(ComicPageExport, CmykPsdThroughTheChosenProfiles)
{
    const QString source = nativePage(QStringLiteral("a.kzp"), false);
    const std::vector<uint8_t> rgb = colourfix::srgb();
    const std::vector<uint8_t> cmyk = colourfix::cmyk();
    const QString rgbPath = root.filePath(QStringLiteral("srgb.icc"));
    const QString cmykPath = root.filePath(QStringLiteral("cmyk.icc"));
    // The choices take paths, so the profiles, which exist in memory, are written to files first.
    writeBytes(rgbPath, QByteArray(reinterpret_cast<const char*>(rgb.data()), qsizetype(rgb.size())));
    writeBytes(cmykPath, QByteArray(reinterpret_cast<const char*>(cmyk.data()), qsizetype(cmyk.size())));
    ComicPageExportChoices c = choices(QStringLiteral("PSD"));
    c.useCmyk = true;
    c.rgbProfilePath = rgbPath;
    c.cmykProfilePath = cmykPath;
    ASSERT_TRUE(run(c, source, 3));
    const QByteArray psd = fileBytes(out + QStringLiteral("/0003.psd"));
    // Stops the test before the bytes up to index 25 are read from a file that is too short.
    ASSERT_GT(psd.size(), 26);
    EXPECT_TRUE(psd.startsWith("8BPS"));
    EXPECT_EQ(psd[12], 0); // four channels
    EXPECT_EQ(psd[13], 4);
    EXPECT_EQ(psd[24], 0); // colour mode 4, CMYK
    EXPECT_EQ(psd[25], 4);
    // The export must fail and write nothing; falling back to an RGB file would hide that the
    // chosen profile was not used.
    c.cmykProfilePath = root.filePath(QStringLiteral("missing.icc"));
    EXPECT_FALSE(run(c, source, 4));
    EXPECT_FALSE(QFile::exists(out + QStringLiteral("/0004.psd")));
}

// A damaged download fails the page; nothing is left in the destination or the work folder, and an
// earlier export of the page stays.
TEST_F(ComicPageExport, MalformedDownloadsFailCleanly)
{
    // A valid linked page is the starting point, so the cut versions begin with a correct header
    // and fail only further in.
    const QByteArray whole = fileBytes(nativePage(QStringLiteral("good.kzp"), true));
    struct TCase {
        const char* name;
        QByteArray bytes;
        const char* format;
    };
    // The formats vary because they take different ways through the export. KZP at full size is a
    // copy, so damage has to be found without drawing the page, while PNG and PSD have to load it.
    const TCase cases[] = {
        {"cut.kzp", whole.left(whole.size() / 2), "KZP"},
        {"cut2.kzp", whole.left(whole.size() / 2), "PNG"},
        {"header.kzp", whole.left(10), "PSD"},
        {"noise.kzp", QByteArray(300, '\x5a'), "KZP"},
        {"noise.dci", QByteArray(300, '\x5a'), "PNG"},
        {"empty.dci", QByteArray(), "KZP"},
    };
    for (const TCase& c : cases) {
        const QString path = cache + QLatin1Char('/') + QString::fromLatin1(c.name);
        writeBytes(path, c.bytes);
        const QString format = QString::fromLatin1(c.format);
        // Index 5 gives this very name, so a failing export that cleared or opened its target too
        // early would destroy the file.
        const QString earlier = out + QStringLiteral("/0005.") + format.toLower();
        writeBytes(earlier, QByteArrayLiteral("earlier"));
        ComicPageExportChoices ch = choices(format);
        // Chooses the layered PSD, which matters for the one case in that format.
        ch.psdRasterize = false;
        EXPECT_FALSE(run(ch, path, 5)) << c.name;
        EXPECT_EQ(fileBytes(earlier), QByteArrayLiteral("earlier")) << c.name;
        // The one file is the earlier export; a second would be a partial result.
        EXPECT_EQ(outFiles().size(), 1) << c.name << outFiles().join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(workIsEmpty()) << c.name;
        // The next case may use another extension, and its count of one has to start from an empty
        // folder.
        QFile::remove(earlier);
    }
    // A missing download and a factor outside (0, 1] fail before anything is made.
    EXPECT_FALSE(run(choices(QStringLiteral("PNG")), cache + QStringLiteral("/absent.kzp")));
    ComicPageExportChoices zero = choices(QStringLiteral("PNG"));
    // The source good.kzp is intact, so the factor alone makes this export fail.
    zero.factor = 0.0;
    EXPECT_FALSE(run(zero, cache + QStringLiteral("/good.kzp")));
    EXPECT_TRUE(outFiles().isEmpty());
}
