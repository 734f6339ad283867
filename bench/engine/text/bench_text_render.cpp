// A paragraph of 20 lines at 48 pixels, smoothed, with a round edge of 3 and turned 15 degrees,
// through each text engine, beside QPainter::drawText of the same lines into a QImage (the peer:
// the plain Qt drawing without edge or turn, so the ratio shows what the engine's own work costs).
#include <benchmark/benchmark.h>

#include <numbers>

#include <QApplication>
#include <QCoreApplication>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>

#include "engine/image/image32.h"
#include "engine/text/text_engine_native.h"
#include "engine/text/text_engine_qt.h"
#include "engine/text/text_style.h"

namespace {

constexpr int textBenchLines = 20;
constexpr double textBenchPixels = 48.0;
constexpr int textBenchEdge = 3;
constexpr double textBenchDegrees = 15.0;
const char16_t* const textBenchLine = u"The quick brown fox jumps over the lazy dog";

// Qt's painters need the GUI application; the user-interface benchmarks share the same one.
void textBenchApplication()
{
    if (QCoreApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "redud_bench";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    new QApplication(argc, argv);
}

tolv::TTextStyle textBenchStyle(tolv::CTextEngineBase* engine)
{
    tolv::TTextStyle style;
    style.engine = engine;
    style.setFontName(u"DejaVu Sans", 0);
    style.sizeUnit = tolv::TTextStyle::unitPixels;
    style.charSize = textBenchPixels;
    style.aa = true;
    style.edgePixel = textBenchEdge;
    style.edgeRound = true;
    style.rot = textBenchDegrees * std::numbers::pi / 180.0;
    for (int i = 0; i < textBenchLines; ++i)
        style.addLine(textBenchLine);
    return style;
}

void textBenchEngine(benchmark::State& state, tolv::CTextEngineBase* engine)
{
    const tolv::TTextStyle style = textBenchStyle(engine);
    tolv::CImage32 out;
    for (auto _ : state) {
        style.render(out, 72);
        benchmark::DoNotOptimize(out.pixels);
    }
}

void BM_TextParagraphNative(benchmark::State& state)
{
    textBenchApplication();
    textBenchEngine(state, tolv::CTextEngineWin::instance());
}
BENCHMARK(BM_TextParagraphNative)->Unit(benchmark::kMillisecond);

void BM_TextParagraphQt(benchmark::State& state)
{
    textBenchApplication();
    textBenchEngine(state, tolv::CTextEngineQt::instance());
}
BENCHMARK(BM_TextParagraphQt)->Unit(benchmark::kMillisecond);

void BM_TextParagraphQPainterPeer(benchmark::State& state)
{
    textBenchApplication();
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(int(textBenchPixels));
    const QString line = QString::fromUtf16(textBenchLine);
    for (auto _ : state) {
        const QFontMetrics metrics(font);
        QImage image(metrics.horizontalAdvance(line), metrics.height() * textBenchLines, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::TextAntialiasing, true);
        painter.setFont(font);
        for (int i = 0; i < textBenchLines; ++i)
            painter.drawText(0, metrics.ascent() + i * metrics.height(), line);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_TextParagraphQPainterPeer)->Unit(benchmark::kMillisecond);

} // namespace
