#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/base/elapsed_clock.h"
#include "engine/brush/manga_brush_engine.h"
#include "engine/paint/brush_info.h"
#include "engine/paint/brush_tip_set.h"
#include "engine/paint/manga_stroke_buffers.h"
#include "engine/paint/stroke_param.h"
#include "engine/paint/stroke_smoother.h"
#include "engine/script/script_folder.h"
#include "tests/engine/tileops/pixel_checksum.h"

// A regression net under the brush engine: one fixed stroke per dab mode and layer depth, each
// entry the CRC-32 of the layer afterwards. The expected values were recorded once from the
// engine as it stood when the net was laid, not worked out by hand: they prove that a change
// meant to keep the behaviour (moving code, renaming, new dispatch) kept every pixel. A change
// meant to alter what a brush paints updates the entry it alters, on purpose.

namespace {

using tolv::CImage1;
using tolv::CImage32;
using tolv::CImage8;
using tolv::CImageTile;
using tolv::CMangaBrushEngine;

constexpr int32_t kNetWidth = 72;
constexpr int32_t kNetHeight = 48;

int64_t netClock()
{
    return 4242;
}

// The layer before the stroke, the same in the target and its undo copy: a pattern with
// colour, alpha and value changes in both directions for smudge, blur and clone to carry.
uint32_t netPixel32(int32_t x, int32_t y)
{
    const uint32_t alpha = (x < 20) ? 0 : uint32_t(80 + (x * 7 + y * 3) % 176);
    return (alpha << 24) | (uint32_t(x * 5 % 256) << 16) | (uint32_t(y * 9 % 256) << 8) | uint32_t((x ^ y) * 3 % 256);
}
uint8_t netPixel8(int32_t x, int32_t y)
{
    return uint8_t((x < 20) ? 0 : (x * 11 + y * 5) % 256);
}
uint8_t netPixel1(int32_t x, int32_t y)
{
    return uint8_t(((x / 5) + (y / 7)) % 2);
}

// A 9 x 9 tip: black middle, grey ring, white rim, one red pixel for the colour paths.
void netTips(tolv::TBrushTipSet& tips)
{
    CImage32 image(9, 9);
    image.fill(0xffffffffu);
    for (int32_t y = 1; y < 8; ++y) {
        for (int32_t x = 1; x < 8; ++x)
            image.setPixel(x, y, 0xff808080u);
    }
    for (int32_t y = 3; y < 6; ++y) {
        for (int32_t x = 3; x < 6; ++x)
            image.setPixel(x, y, 0xff000000u);
    }
    image.setPixel(1, 1, 0xffff0000u);
    ASSERT_TRUE(tips.setTip(&image, 0));
}

struct NetPatterns {
    CImageTile<CImage32> p32;
    CImageTile<CImage8> p8;
    CImageTile<CImage1> p1;
    NetPatterns()
    {
        p32.resize(3, 2);
        p8.resize(3, 2);
        p1.resize(3, 2);
        for (int32_t y = 0; y < 2; ++y) {
            for (int32_t x = 0; x < 3; ++x) {
                p32.setPixel(x, y, 0xff000000u | uint32_t(x * 0x500000 + y * 0x7000 + 0x30));
                p8.setPixel(x, y, uint8_t(40 + x * 60 + y * 30));
                p1.setPixel(x, y, uint8_t((x + y) % 2));
            }
        }
    }
};

// The stroke: four points with rising and falling pressure, straight segments.
void netStroke(tolv::StrokeSmoother& smoother, tolv::TBrushInfo& brush)
{
    smoother.reset();
    smoother.setBrush(&brush);
    smoother.curveMode = tolv::StrokeSmoother::curveStraight;
    smoother.keepDuplicates = true;
    smoother.thinningDistance = 0;
    const double points[][3] = {{10, 12, 0.3}, {30, 30, 1.0}, {52, 18, 0.7}, {62, 36, 0.5}};
    for (const auto& p : points) {
        tolv::TStrokePoint point;
        point.x = p[0];
        point.y = p[1];
        point.pressure = p[2];
        smoother.addPoint(point, 1.0, true, false);
    }
}

struct NetStroke {
    int32_t mode;
    tolv::TBrushInfo brush;
    tolv::TBrushTipSet tips;
    NetPatterns patterns;
    tolv::TStrokeParam param;
    tolv::CMangaStrokeBuffers buffers;
    tolv::StrokeSmoother smoother;
    CMangaBrushEngine engine{nullptr};

    explicit NetStroke(int32_t m) : mode(m)
    {
        // Modes beyond the kinds draw with a pen's brush record.
        brush.setKind(m < int32_t(tolv::kBrushKindCount) ? uint32_t(m) : uint32_t(tolv::kBrushPen));
        brush.alpha = 0.8;
        brush.scriptFile = u"net.bs";
        brush.sourceOffsetX = 14;
        brush.sourceOffsetY = -3;
        netTips(tips);
        brush.tips = &tips;
        param.size = 9;
        param.foreground = 0xff2060c0u;
        param.background = 0xfff0e0a0u;
        buffers.resize(kNetWidth, kNetHeight);
        netStroke(smoother, brush);
        engine.setKind(m);
        engine.setPatternImages(&patterns.p32, &patterns.p8, &patterns.p1);
    }
    void draw()
    {
        tolv::TRect out;
        engine.drawSegment(smoother, out, param, 0, 3);
    }
};

template <class Image, class Fill>
void netLayer(CImageTile<Image>& image, Fill&& pixel)
{
    image.resize(kNetWidth, kNetHeight);
    for (int32_t y = 0; y < kNetHeight; ++y) {
        for (int32_t x = 0; x < kNetWidth; ++x)
            image.setPixel(x, y, pixel(x, y));
    }
}

uint32_t strokeChecksum(int32_t mode, int32_t depth)
{
    NetStroke stroke(mode);
    if (depth == 32) {
        CImageTile<CImage32> target;
        CImageTile<CImage32> undo;
        netLayer(target, netPixel32);
        netLayer(undo, netPixel32);
        stroke.engine.bindTarget32(&target, &undo, &stroke.buffers, nullptr);
        stroke.draw();
        return pixelChecksum(kNetWidth, kNetHeight, 4, [&](int32_t x, int32_t y) { return target.getPixel32(x, y); });
    }
    if (depth == 8) {
        CImageTile<CImage8> target;
        CImageTile<CImage8> undo;
        netLayer(target, netPixel8);
        netLayer(undo, netPixel8);
        stroke.engine.bindTarget8(&target, &undo, &stroke.buffers, nullptr);
        stroke.draw();
        return pixelChecksum(kNetWidth, kNetHeight, 1, [&](int32_t x, int32_t y) { return target.getPixel8(x, y); });
    }
    CImageTile<CImage1> target;
    CImageTile<CImage1> undo;
    netLayer(target, netPixel1);
    netLayer(undo, netPixel1);
    stroke.engine.bindTarget1(&target, &undo, &stroke.buffers, nullptr);
    stroke.draw();
    return pixelChecksum(kNetWidth, kNetHeight, 1, [&](int32_t x, int32_t y) { return target.getPixel1(x, y); });
}

// The script of the script kind: a disc per step, its size from the pressure.
class NetScriptFolder {
public:
    NetScriptFolder()
    {
        QFile file(dir_.path() + "/net.bs");
        if (file.open(QIODevice::WriteOnly))
            file.write("function main(x, y, p)\n"
                       "  bs_ellipse(x, y, 2 + 6 * p, 2 + 6 * p, 0, 200, 40, 90, 180)\n"
                       "  return 1\n"
                       "end\n");
        tolv::setBrushScriptFolder(dir_.path().toStdU16String());
    }
    ~NetScriptFolder() { tolv::setBrushScriptFolder(u""); }

private:
    QTemporaryDir dir_;
};

// Depths a kind cannot paint carry no entry (0).
struct NetEntry {
    int32_t mode;
    uint32_t crc32;
    uint32_t crc8;
    uint32_t crc1;
};

TEST(BrushChecksums, EveryDabModeAtEveryDepthPaintsAsRecorded)
{
    tolv::setMsecClock(&netClock);
    NetScriptFolder scripts;
    const NetEntry table[] = {
        {tolv::kBrushPen, 0x09758fd9u, 0x601dbd06u, 0x1bf47cedu},
        {tolv::kBrushAir, 0x87000580u, 0xb0417dd1u, 0x8723a339u},
        {tolv::kBrushWaterColor, 0xf7fec544u, 0x79ea0bf3u, 0},
        {tolv::kBrushEraser, 0xe04cffcbu, 0xe9d994bcu, 0x54633890u},
        {tolv::kBrushEdge, 0x8559e3d3u, 0x9fa28855u, 0x9983e449u},
        // Edge in pixels has no dab method: the layer stays as it was.
        {tolv::kBrushEdgePixels, 0x9d3d9cfbu, 0xac836c9au, 0x3c42b95eu},
        {tolv::kBrushBlur, 0x0e7096ecu, 0xd1c21897u, 0},
        {tolv::kBrushSmudge, 0x03488eecu, 0x64b0ffc7u, 0},
        {tolv::kBrushMix, 0x52730f23u, 0x2f0ac2fcu, 0},
        {tolv::kBrushScript, 0xf131383fu, 0xde51d598u, 0x6f92b40bu},
        {tolv::kBrushBitmap, 0x6ffcd5f5u, 0x14faabefu, 0xc7a2efd7u},
        {tolv::kBrushBitmapWaterColor, 0xcac6613cu, 0x284a0627u, 0},
        {tolv::kBrushScatter, 0x28e2be52u, 0xa37bdef9u, 0x66f3aa1fu},
        {tolv::kBrushScatterWaterColor, 0x1effa6f6u, 0xd536623au, 0},
        {tolv::kBrushPattern, 0x07062fc7u, 0x9f68ac0eu, 0x5b1b329fu},
        {tolv::kBrushRibbon, 0xc761af31u, 0x4f48d268u, 0x08ba3120u},
        {CMangaBrushEngine::modeOffsetCopy, 0x3fd9f6dfu, 0xf15dc331u, 0x57676051u},
        {CMangaBrushEngine::modeSquareLine, 0x5d08bfd3u, 0xb0f4fa8du, 0x396eca9fu},
        {CMangaBrushEngine::modeSquareErase, 0x9f14fee5u, 0x7344660eu, 0x8235014bu},
    };
    for (const NetEntry& e : table) {
        const uint32_t expected[] = {e.crc32, e.crc8, e.crc1};
        const int32_t depths[] = {32, 8, 1};
        uint32_t actual[3] = {};
        for (int32_t i = 0; i < 3; ++i) {
            if (!CMangaBrushEngine::canRedudDepth(e.mode, depths[i]))
                continue;
            actual[i] = strokeChecksum(e.mode, depths[i]);
            EXPECT_EQ(actual[i], expected[i]) << "mode " << e.mode << ", depth " << depths[i];
        }
        if (actual[0] != e.crc32 || actual[1] != e.crc8 || actual[2] != e.crc1)
            std::printf("        {%d, 0x%08xu, 0x%08xu, 0x%08xu},\n", e.mode, actual[0], actual[1], actual[2]);
    }
    tolv::setMsecClock(nullptr);
}

} // namespace
