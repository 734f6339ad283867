// A paragraph of 20 lines at 48 pixels, smoothed, through each text engine, beside QPainter drawing the
// same lines with the same font into a QImage: plain (argument 0: no edge, not turned, the peer
// QPainter::drawText) and styled (argument 1: a round edge of 3 and turned 15 degrees, the peer the lines
// as one path, turned, stroked 6 pixels wide with round joins and filled).
#include <benchmark/benchmark.h>

#include <numbers>

#include <QApplication>
#include <QCoreApplication>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QString>
#include <QTransform>

#include "engine/image/image32.h"
#include "engine/text/text_engine_native.h"
#include "engine/text/text_engine_qt.h"
#include "engine/text/text_style.h"

namespace {

constexpr int textBenchLines = 20;
constexpr double textBenchPixels = 48.0;
// The engines take this as the edge itself, while the peer doubles it for its pen, because a pen
// is centred on the outline and half of its width falls inside the glyph.
constexpr int textBenchEdge = 3;
constexpr double textBenchDegrees = 15.0;
const char16_t* const textBenchLine = u"The quick brown fox jumps over the lazy dog";

// Qt's painters need the GUI application; the user-interface benchmarks share the same one.
void textBenchApplication()
{
    // Qt allows one application object per process, so an instance made by another benchmark is
    // kept.
    if (QCoreApplication::instance())
        return;
    // QApplication holds a reference to argc and uses argv for its whole life, so both must be
    // static rather than locals of this call.
    static int argc = 1;
    static char name[] = "redud_bench";
    static char* argv[] = {name, nullptr};
    // The platform is read when the application is constructed, so the default has to be set
    // first. A value already in the environment wins; without one the run needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Deliberately not deleted here: the object has to outlast every benchmark that draws text.
    new QApplication(argc, argv);
}

tolv::TTextStyle textBenchStyle(tolv::CTextEngineBase* engine, bool styled)
{
    tolv::TTextStyle style;
    style.engine = engine;
    style.setFontName(u"DejaVu Sans", 0);
    style.sizeUnit = tolv::TTextStyle::unitPixels;
    style.charSize = textBenchPixels;
    style.aa = true;
    if (styled) {
        style.edgePixel = textBenchEdge;
        style.edgeRound = true;
        // The style takes radians: 15 degrees become about 0.262.
        style.rot = textBenchDegrees * std::numbers::pi / 180.0;
    }
    for (int i = 0; i < textBenchLines; ++i)
        style.addLine(textBenchLine);
    return style;
}

void textBenchEngine(benchmark::State& state, tolv::CTextEngineBase* engine)
{
    // The style is built before the loop, so the time covers rendering alone. The output image is
    // also kept from one iteration to the next.
    const tolv::TTextStyle style = textBenchStyle(engine, state.range(0) != 0);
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
BENCHMARK(BM_TextParagraphNative)->ArgName("styled")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_TextParagraphQt(benchmark::State& state)
{
    textBenchApplication();
    textBenchEngine(state, tolv::CTextEngineQt::instance());
}
BENCHMARK(BM_TextParagraphQt)->ArgName("styled")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_TextParagraphQPainterPeer(benchmark::State& state)
{
    textBenchApplication();
    const bool styled = state.range(0) != 0;
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(int(textBenchPixels));
    const QString line = QString::fromUtf16(textBenchLine);
    for (auto _ : state) {
        // Metrics, layout box and image are made anew inside the loop, so their cost is part of
        // the peer's time.
        const QFontMetrics metrics(font);
        const QRectF plain(0, 0, metrics.horizontalAdvance(line), metrics.height() * textBenchLines);
        QTransform turn;
        if (styled)
            turn.rotate(textBenchDegrees);
        // For the turned text this is the upright box around the rotated rectangle. The margin of
        // 3 on each side leaves room for the outer half of the stroke; the plain case gets the
        // same margin.
        const QRectF bounds =
            turn.mapRect(plain).adjusted(-textBenchEdge, -textBenchEdge, textBenchEdge, textBenchEdge);
        // toSize rounds to the nearest integer and may drop a fraction, so one more pixel is added
        // each way.
        QImage image(bounds.size().toSize() + QSize(1, 1), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setRenderHint(QPainter::TextAntialiasing, true);
        if (!styled) {
            // Qt places text by its baseline, hence the ascent is added to the top of each line.
            painter.setFont(font);
            for (int i = 0; i < textBenchLines; ++i)
                painter.drawText(0, metrics.ascent() + i * metrics.height(), line);
        } else {
            QPainterPath path;
            for (int i = 0; i < textBenchLines; ++i)
                path.addText(0, metrics.ascent() + i * metrics.height(), font, line);
            // The turn is combined with this shift, not put in its place, so points are rotated
            // first and then moved. Rotation sends the lower lines to negative x, and without the
            // shift they would fall off the image.
            painter.translate(-bounds.topLeft());
            painter.setTransform(turn, true);
            // The stroke comes first: the black fill then covers its inner half and leaves 3 white
            // pixels outside the glyphs.
            painter.strokePath(path, QPen(Qt::white, 2 * textBenchEdge, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter.fillPath(path, Qt::black);
        }
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_TextParagraphQPainterPeer)->ArgName("styled")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
