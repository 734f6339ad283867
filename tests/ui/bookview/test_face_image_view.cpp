#include <gtest/gtest.h>

#include <QApplication>

#include <cstring>
#include <vector>

#include "engine/base/msec_timer.h"
#include "engine/pixel/blend_params.h"
#include "tests/support/stepped_clock.h"
#include "tests/ui/bookview/bookview_test_application.h"
#include "ui/bookview/face_image_view.h"

namespace {

// A face of one colour and its pyramid.
TFacePyramidPtr faceOf(int32_t width, int32_t height, uint32_t colour)
{
    auto made = std::make_shared<TFacePyramid>();
    made->face = std::make_unique<tolv::CImageTile<tolv::CImage32>>();
    EXPECT_TRUE(made->face->resize(width, height));
    tolv::CImage32 picture(width, height);
    picture.fill(colour);
    made->face->pasteImage(tolv::TLayerBlend(), 0, 0, picture);
    made->pyramid = std::make_unique<tolv::CMipmapTile>(made->face.get());
    made->pyramid->resetLevels();
    made->pyramid->rebuildLevels();
    return made;
}

// A view on a screen of twice the density.
class DenseFaceImageView : public FaceImageView {
protected:
    double deviceRatio() const override { return 2.0; }
};

constexpr uint32_t red = 0xFFFF0000u;

// Red inside the rectangle, the ground outside it.
void expectFaceAt(const tolv::CImageView& buffer, int32_t width, int32_t height, const tolv::TRect& face)
{
    ASSERT_EQ(buffer.width, width);
    ASSERT_EQ(buffer.height, height);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            const bool inside = x >= face.x && x < face.x + face.w && y >= face.y && y < face.y + face.h;
            ASSERT_EQ(buffer.getPixel(x, y), inside ? red : FaceImageView::groundColour) << x << "," << y;
        }
}

} // namespace

// The face fills the view with its aspect kept and equal bands around it, the odd pixel on the far side;
// an enlarged face is sampled nearest, so its edges stay sharp.
TEST(FaceImageView, TheFaceFitsCentredOnTheGround)
{
    bookViewTestApplication();
    struct TCase {
        const char* what;
        int32_t faceW, faceH, viewW, viewH;
        tolv::TRect expected;
    };
    const TCase cases[] = {
        {"wide face", 4, 2, 40, 40, {0, 10, 40, 20}},
        {"tall face", 2, 4, 40, 40, {10, 0, 20, 40}},
        {"odd band below", 4, 2, 40, 41, {0, 10, 40, 20}},
        {"odd band right", 2, 4, 41, 40, {10, 0, 20, 40}},
        {"reduced from a level", 320, 160, 40, 40, {0, 10, 40, 20}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        FaceImageView view;
        view.resize(c.viewW, c.viewH);
        view.setMipmap(faceOf(c.faceW, c.faceH, red));
        expectFaceAt(view.buffer(), c.viewW, c.viewH, c.expected);
    }

    // Without a face: the ground alone.
    FaceImageView empty;
    empty.resize(10, 6);
    empty.setMipmap(nullptr);
    expectFaceAt(empty.buffer(), 10, 6, {0, 0, 0, 0});
}

TEST(FaceImageView, ADenseScreenHasTwiceThePixels)
{
    bookViewTestApplication();
    DenseFaceImageView view;
    view.resize(20, 20);
    view.setMipmap(faceOf(4, 2, red));
    EXPECT_EQ(view.buffer().devicePixelRatio(), 2.0);
    expectFaceAt(view.buffer(), 40, 40, {0, 10, 40, 20});
}

// The first show renders; a resize after it waits for the next tick, which renders once.
TEST(FaceImageView, ResizesRenderOnTheNextTick)
{
    bookViewTestApplication();
    SteppedClock clock(0);
    FaceImageView view;
    view.resize(20, 20);
    view.setMipmap(faceOf(4, 2, red));
    view.resize(30, 30);
    EXPECT_EQ(view.buffer().width, 20);
    view.show();
    EXPECT_EQ(view.buffer().width, 30);
    view.resize(40, 40);
    QCoreApplication::processEvents();
    EXPECT_EQ(view.buffer().width, 30);
    SteppedClock::advance(FaceImageView::resizeTickMsec);
    tolv::msecClockStepped();
    QCoreApplication::processEvents();
    expectFaceAt(view.buffer(), 40, 40, {0, 10, 40, 20});
}
