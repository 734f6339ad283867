#include <gtest/gtest.h>

#include <QBuffer>
#include <QEventLoop>
#include <QImage>
#include <QTemporaryDir>
#include <QTimer>

#include <vector>

#include "app/service_endpoints.h"
#include "engine/document/manga_layer.h"
#include "engine/image/image32.h"
#include "engine/text/text_renderer.h"
#include "engine/text/text_style.h"
#include "tests/support/fake_cloud_server.h"
#include "tests/ui/kesv/cloud_test_support.h"
#include "ui/kesv/kesv_api_text_engine.h"
#include "ui/kesv/kesv_text_render_proxy.h"

namespace {

constexpr const char* renderPath = "/text-api/v1/render/";

// A PNG of the service: rows of (alpha, colour) pairs; the colour must not matter to the client.
QByteArray servicePicture(const std::vector<std::vector<uint8_t>>& alphas)
{
    QImage image(int(alphas.front().size()), int(alphas.size()), QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgba(20 * x, 200, 40 * y, alphas[size_t(y)][size_t(x)]));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A picture of colours by a map of letters: '.' clear, 'r' opaque red, 'g' opaque green.
tolv::CImage32 pictureOf(const std::vector<const char*>& rows)
{
    tolv::CImage32 image(int32_t(std::strlen(rows.front())), int32_t(rows.size()));
    for (int32_t y = 0; y < image.height; ++y)
        for (int32_t x = 0; x < image.width; ++x) {
            const char c = rows[size_t(y)][x];
            image.setPixel(x, y, c == 'r' ? 0xFFFF0000u : c == 'g' ? 0xFF00FF00u : 0u);
        }
    return image;
}

void expectLayerHolds(const tolv::CMangaLayer& layer, const tolv::CImage32& expected)
{
    ASSERT_EQ(layer.image32.width(), expected.width);
    ASSERT_EQ(layer.image32.height(), expected.height);
    for (int32_t y = 0; y < expected.height; ++y)
        for (int32_t x = 0; x < expected.width; ++x)
            EXPECT_EQ(layer.image32.getPixel32(x, y), expected.getPixel(x, y)) << x << "," << y;
}

} // namespace

// The application comes before the fake service, whose listening socket needs it.
struct TRendererTestApplication {
    TRendererTestApplication() { cloudTestApplication(); }
};

// A text layer whose style the cloud engine renders, drawn against the fake service.
class KesvTextRendererTest : private TRendererTestApplication, public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        pointServiceAt(server, folder.filePath(QStringLiteral("Network.ini")));
        layer.kind = tolv::CMangaLayer::kindText;
        style.engine = KesvApiTextEngine::instance();
        style.lines = {u"ab"};
        style.color = 0xFFFF0000u;
        style.edgeColor = 0xFF00FF00u;
    }
    void TearDown() override { resetNetworkIni(); }

    int renderRequests() const
    {
        int count = 0;
        for (const FakeCloudServer::TRequest& request : server.requests)
            count += request.path == renderPath ? 1 : 0;
        return count;
    }
    // A layer that holds a known picture before the drawing.
    void fillLayerBefore()
    {
        layer.setImage32(pictureOf({"gg", "gg"}));
        ASSERT_EQ(layer.image32.width(), 2);
    }

    QTemporaryDir folder;
    FakeCloudServer server;
    tolv::CMangaLayer layer;
    tolv::TTextStyle style;
};

// Only the alpha of the service's picture counts: the style's colour fills the glyphs, the edge grows
// around them and the turn is applied last.
TEST_F(KesvTextRendererTest, TheServicePictureBecomesTheLayerInTheStyleColourWithEdgeAndTurn)
{
    // Half coverage gives the text colour at half alpha, whatever colour the service drew it in.
    server.answer(renderPath, {200, "image/png", servicePicture({{255, 0, 128}, {0, 255, 0}}), {}, false});
    CloudBoxRecorder boxes;
    layer.renderText(style);
    tolv::CImage32 half = pictureOf({"r..", ".r."});
    half.setPixel(2, 0, 0x80FF0000u);
    expectLayerHolds(layer, half);

    server.answer(renderPath, {200, "image/png", servicePicture({{255, 0, 255}, {0, 255, 0}}), {}, false});
    layer.renderText(style);
    expectLayerHolds(layer, pictureOf({"r.r", ".r."}));

    // A square edge of one pixel: every pixel within one step of a glyph is edge, the glyphs stay red.
    style.edgePixel = 1;
    style.edgeRound = false;
    layer.renderText(style);
    expectLayerHolds(layer, pictureOf({"ggggg", "grgrg", "ggrgg", ".ggg."}));

    // The edge only: the glyphs are left clear inside their ring.
    style.color = 0x00000000u;
    layer.renderText(style);
    expectLayerHolds(layer, pictureOf({"ggggg", "g.g.g", "gg.gg", ".ggg."}));

    // Turned: the finished picture turned as the engine turns every text.
    style.color = 0xFFFF0000u;
    style.rot = 0.5;
    tolv::CImage32 turned = pictureOf({"ggggg", "grgrg", "ggrgg", ".ggg."});
    tolv::CTextRendererBase::applyRotation(turned, style);
    layer.renderText(style);
    expectLayerHolds(layer, turned);

    EXPECT_EQ(renderRequests(), 5);
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(KesvTextRendererTest, AStyleWithoutLinesAsksNothingAndOneEmptyLineAsks)
{
    server.answer(renderPath, {200, "image/png", servicePicture({{255}}), {}, false});
    fillLayerBefore();
    style.lines.clear();
    tolv::CImage32 image = pictureOf({"g"});
    KesvApiTextRenderer renderer(KesvApiTextEngine::instance());
    EXPECT_FALSE(renderer.render(image, style));
    EXPECT_EQ(image.getPixel(0, 0), 0xFF00FF00u);
    layer.renderText(style);
    EXPECT_EQ(layer.image32.width(), 2);
    EXPECT_EQ(renderRequests(), 0);

    style.lines = {u""};
    EXPECT_TRUE(renderer.render(image, style));
    EXPECT_EQ(renderRequests(), 1);
    EXPECT_EQ(image.getPixel(0, 0), 0xFFFF0000u);
}

// An answer that is no picture the program takes, or a refusal, leaves the layer as it was and is
// told once; the cloud engine measures nothing, so a refused drawing leaves no size behind either.
TEST_F(KesvTextRendererTest, AnAnswerThatIsNoPictureOrAFailureLeavesTheLayerAndIsShown)
{
    struct TCase {
        const char* what;
        FakeCloudServer::TReply reply;
        const char* shown;
    };
    const TCase cases[] = {
        {"not a picture", {200, "image/png", "not a picture", {}, false}, "Image cannot be opened."},
        {"beyond the largest answer",
         {200,
          "image/png",
          servicePicture({std::vector<uint8_t>(KesvTextRenderProxy::maxImageSide + 1, 255)}),
          {},
          false},
         "Image cannot be opened."},
        {"service refusal", FakeCloudServer::envelopeReply("E000001", "{}", 400), nullptr},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        server.answer(renderPath, c.reply);
        fillLayerBefore();
        CloudBoxRecorder boxes;
        layer.renderText(style);
        expectLayerHolds(layer, pictureOf({"gg", "gg"}));
        ASSERT_EQ(boxes.boxes.size(), 1u);
        if (c.shown) {
            EXPECT_EQ(boxes.boxes[0].text, QString::fromLatin1(c.shown));
        }
    }
}

// The drawing waits without a time limit of its own; a cancelled wait ends at once on a server that
// never answers, without a message, and the layer keeps its picture.
TEST_F(KesvTextRendererTest, CancelEndsTheWaitForAStalledService)
{
    server.answer(renderPath, {200, "image/png", servicePicture({{255}}), {}, true});
    fillLayerBefore();
    CloudBoxRecorder boxes;
    bool cancelled = false;
    // The user's Cancel, once the request has reached the server, from inside the wait.
    const KesvApiProxy::Wait before = KesvApiProxy::setWait([&](KesvApiProxy& call, const QString&) {
        QEventLoop loop;
        int result = 1;
        QObject::connect(&call, &KesvApiProxy::finished, &loop, [&](KesvApiError* error, KesvApiProxy*) {
            result = error ? 0 : 1;
            loop.quit();
        });
        QTimer watcher;
        QObject::connect(&watcher, &QTimer::timeout, [&] {
            if (cancelled || server.heldCount(renderPath) != 1)
                return;
            cancelled = true;
            call.abort();
        });
        watcher.start(0);
        call.send();
        loop.exec();
        return result;
    });
    layer.renderText(style);
    KesvApiProxy::setWait(before);
    EXPECT_TRUE(cancelled);
    expectLayerHolds(layer, pictureOf({"gg", "gg"}));
    EXPECT_TRUE(boxes.boxes.empty());
    server.releaseHeld();
}
