// The layer list's thumbnails of a layered PSD another program wrote, opened as File > Open opens it.
// Skipped when ImageMagick is not installed (scripts/setup installs it).

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

#include <memory>

#include "engine/document/manga_document.h"
#include "engine/document/manga_engine.h"
#include "engine/document/manga_layer.h"
#include "engine/io/psd_read.h"
#include "engine/page/manga_settings.h"
#include "tests/support/interop_tools.h"
#include "tests/ui/canvas/ui_test_application.h"
#include "tests/ui/panels/panel_test_window.h"
#include "ui/canvas/canvas_command_families.h"
#include "ui/canvas/widget_child.h"
#include "ui/canvas/widget_child_engine.h"
#include "ui/canvasfiles/document_formats.h"
#include "ui/panels/widget_layer_list.h"

namespace {

// A 64 x 48 picture, transparent but for a rectangle of colour (the whole picture when no rectangle).
QImage thumbnailsPicture(QRgb colour, QRect rectangle)
{
    QImage picture(64, 48, QImage::Format_ARGB32);
    picture.fill(rectangle.isNull() ? colour : 0u);
    for (int y = rectangle.top(); y <= rectangle.bottom(); ++y)
        for (int x = rectangle.left(); x <= rectangle.right(); ++x)
            picture.setPixel(x, y, colour);
    return picture;
}

} // namespace

// ImageMagick's layered PSD (the flattened image, then one record a layer, RLE) at 64 x 48: a canvas
// this small is shown at 100 % and its navigator at full size, so no view reads a reduced level. The
// rows still show each layer: the thumbnail (36 x 27) holds the layer's colour over its rectangle and
// nothing in the corner the layer leaves empty.
TEST(LayerListThumbnails, AnotherProgramsLayeredPsdShowsEachLayer)
{
    REDUD_NEED_INTEROP_TOOLS(interop::hasImageMagick(), "ImageMagick");
    uiTestApplication();
    // The thumbnail side the engine starts with: a layer list laid out by an earlier test sets its own.
    tolv::CMangaEngine::instance().settings()->setThumbnailSize(tolv::TMangaSettings::defaultThumbnailSize);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QRect left(0, 0, 32, 48);
    const QRect right(32, 0, 32, 48);
    ASSERT_TRUE(thumbnailsPicture(0xFFFFFFFFu, QRect()).save(dir.filePath("flat.png")));
    ASSERT_TRUE(thumbnailsPicture(0xFFFF0000u, left).save(dir.filePath("l1.png")));
    ASSERT_TRUE(thumbnailsPicture(0xFF0000FFu, right).save(dir.filePath("l2.png")));
    const QString psd = dir.filePath("x.psd");
    ASSERT_EQ(interop::run(REDUD_IMAGEMAGICK_CONVERT,
                           {"PNG32:" + dir.filePath("flat.png"), "PNG32:" + dir.filePath("l1.png"),
                            "PNG32:" + dir.filePath("l2.png"), "-compress", "RLE", psd})
                  .exitCode,
              0);

    const TDocumentFormats saved = documentFormats();
    documentFormats().loadPsd = [](tolv::CMangaDocument& document, const QString& path, tolv::TOpenProblem& problem) {
        tolv::TPsdReadOptions options;
        const bool ok = tolv::readPsd(path.toStdU16String(), document, options, nullptr);
        problem = options.problem;
        return ok;
    };
    PanelTestWindow window;
    auto canvas = std::make_unique<WidgetChild>(&window);
    window.follow(*canvas);
    const bool loaded = canvas->files().loadPsd(psd);
    documentFormats() = saved;
    ASSERT_TRUE(loaded);
    window.current = canvas.get();
    const tolv::CMangaDocument& document = *canvasEngine(*canvas).document;
    ASSERT_EQ(document.layers.count(), 2);

    WidgetLayerList layers;
    window.hand(layers);
    layers.resize(240, 400);
    layers.grab();
    const struct {
        QRgb colour;
        int paintedX, emptyX;
    } expected[] = {{0xFFFF0000u, 0, 35}, {0xFF0000FFu, 35, 0}};
    for (int32_t i = 0; i < 2; ++i) {
        const tolv::CMangaLayer& layer = *document.getLayer(i);
        ASSERT_EQ(layer.thumbnail.width, 36) << i;
        ASSERT_EQ(layer.thumbnail.height, 27) << i;
        EXPECT_EQ(layer.thumbnail.getPixel(expected[i].paintedX, 13), expected[i].colour) << i;
        EXPECT_EQ(layer.thumbnail.getPixel(expected[i].emptyX, 13), 0u) << i;
    }
}
