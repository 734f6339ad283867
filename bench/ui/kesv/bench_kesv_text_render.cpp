// A hundred render calls of a three-line text against the fake service on 127.0.0.1, each drawn into a
// layer picture as the cloud text engine does, beside the client's own share of the same work: the
// form, the decoding of the answer and the colouring. The service's share is the difference.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QTemporaryDir>

#include "app/service_endpoints.h"
#include "bench/ui/bench_ui_application.h"
#include "engine/image/image32.h"
#include "engine/image/qimage_convert.h"
#include "engine/text/text_renderer.h"
#include "engine/text/text_style.h"
#include "tests/support/fake_cloud_server.h"
#include "ui/kesv/kesv_api_error.h"
#include "ui/kesv/kesv_api_text_engine.h"
#include "ui/kesv/kesv_text_render_proxy.h"

namespace {

constexpr int kRenders = 100;

// Three lines of 24-pixel text as the service might draw them: a 600 x 96 picture of coverage.
QByteArray renderedPicture()
{
    QImage image(600, 96, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgba(0, 0, 0, ((x / 3 + y) % 7) * 40));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

tolv::TTextStyle threeLineStyle()
{
    tolv::TTextStyle style;
    style.engine = KesvApiTextEngine::instance();
    style.lines = {u"The first line of text", u"a second, longer line of text", u"and the last"};
    style.color = 0xFF202080u;
    style.edgeColor = 0xFFFFFFFFu;
    return style;
}

// What the client does around one call: the form, the picture decoded, the style applied.
void clientShare(const tolv::TTextStyle& style, const QByteArray& body)
{
    benchmark::DoNotOptimize(KesvTextRenderProxy::formFields(style));
    const QImage picture = KesvTextRenderProxy::decodeRenderedImage(body);
    tolv::CImage32 drawn;
    tolv::fromQImage(picture, drawn);
    tolv::finishRenderedText(drawn, style);
    benchmark::DoNotOptimize(drawn.getPixel(0, 0));
}

void BM_CloudTextRender100Requests(benchmark::State& state)
{
    benchUiApplication();
    QTemporaryDir folder;
    FakeCloudServer server;
    resetNetworkIni();
    pointServiceAt(server, folder.filePath(QStringLiteral("Network.ini")));
    const QByteArray body = renderedPicture();
    server.answer("/text-api/v1/render/", FakeCloudServer::statusReply(200, "image/png", body));
    const tolv::TTextStyle style = threeLineStyle();
    for (auto _ : state) {
        for (int i = 0; i < kRenders; ++i) {
            KesvTextRenderProxy call(&style);
            bool done = false;
            QObject::connect(&call, &KesvApiProxy::finished, [&done](KesvApiError*, KesvApiProxy*) { done = true; });
            call.send();
            while (!done)
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            tolv::CImage32 drawn;
            tolv::fromQImage(call.image(), drawn);
            tolv::finishRenderedText(drawn, style);
            benchmark::DoNotOptimize(drawn.getPixel(0, 0));
        }
        server.requests.clear();
    }
    resetNetworkIni();
    state.SetItemsProcessed(state.iterations() * kRenders);
}
BENCHMARK(BM_CloudTextRender100Requests)->Unit(benchmark::kMillisecond);

void BM_CloudTextRender100ClientShare(benchmark::State& state)
{
    benchUiApplication();
    const QByteArray body = renderedPicture();
    const tolv::TTextStyle style = threeLineStyle();
    for (auto _ : state) {
        for (int i = 0; i < kRenders; ++i)
            clientShare(style, body);
    }
    state.SetItemsProcessed(state.iterations() * kRenders);
}
BENCHMARK(BM_CloudTextRender100ClientShare)->Unit(benchmark::kMillisecond);

} // namespace
