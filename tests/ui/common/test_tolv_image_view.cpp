/*
 * Counts how often a view prepares its image as it is resized, and reads the composed screen image
 * to see where the result lands.
 */
#include <gtest/gtest.h>

#include <QApplication>

#include "tests/ui/common/common_test_application.h"
#include "ui/common/tolv_image_view.h"

namespace {

// A 20 x 10 red source shown as it is; counts how often it is prepared.
class CountingView : public PreparedTolvImageView {
public:
    void prepareImage(bool) override
    {
        ++preparations;
        // The target needs its size before the copy. The source is used unchecked, so one must be
        // set whenever this runs.
        prepared.resize(source->width, source->height);
        prepared.copy(0, 0, *source);
        placement.set(0, 0, source->width, source->height);
    }
    int preparations = 0;
};

TEST(PreparedTolvImageView, PreparesAgainOnlyWhenBothSidesChangeBucketAndCentresTheImage)
{
    commonTestApplication();
    CountingView view;
    view.resize(200, 150);
    view.show();
    tolv::CImage32 red;
    ASSERT_TRUE(red.resize(20, 10));
    red.fill(0xFFFF0000u);
    view.setSource(&red);
    EXPECT_EQ(view.preparations, 1);
    const double ratio = view.screenImage().devicePixelRatio();
    // The pixel positions below hold only where logical and device pixels are the same.
    ASSERT_EQ(ratio, 1.0);
    // Centred over the checkerboard.
    EXPECT_EQ(view.placementRect(), tolv::TRect(90, 70, 20, 10));
    EXPECT_EQ(view.screenImage().getPixel(90, 70), 0xFFFF0000u);
    // The OR fills the low four bits of each colour channel, so any shade from F0 to FF passes as
    // checkerboard.
    EXPECT_EQ(view.screenImage().getPixel(89, 70) | 0x0F0F0F, 0xFFFFFFFFu);

    view.resize(350, 150);
    view.relayout();
    EXPECT_EQ(view.preparations, 1) << "only the width changed";
    // Centring still follows the new width without a new preparation: (350 - 20) / 2 = 165.
    EXPECT_EQ(view.placementRect(), tolv::TRect(165, 70, 20, 10));
    view.resize(380, 170);
    view.relayout();
    EXPECT_EQ(view.preparations, 2);

    view.setSource(nullptr);
    EXPECT_EQ(view.screenImage().getPixel(165, 80) | 0x0F0F0F, 0xFFFFFFFFu);
}

} // namespace
