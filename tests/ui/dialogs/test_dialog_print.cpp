#include <gtest/gtest.h>

#include <QComboBox>

#include "tests/support/ui_test_application.h"
#include "ui/dialogs/dialog_print.h"

// A4 at 600 dpi is 4961 x 7016 printer pixels; at 300 dpi 2480 x 3508.
TEST(DialogPrint, ResolutionModeKeepsThePhysicalSizeAndFitModeCentres)
{
    const QSize image(1200, 600);
    // 600 dpi image at 100 % on a 600 dpi printer: one printer pixel per image pixel.
    EXPECT_EQ(DialogPrint::targetRect(1, QRect(0, 0, 4961, 7016), image, 100, 600, 600),
              QRect(2480 - 600, 3508 - 300, 1200, 600));
    // On a 300 dpi printer: half the pixels, the same 2 x 1 inches.
    EXPECT_EQ(DialogPrint::targetRect(1, QRect(0, 0, 2480, 3508), image, 100, 300, 600),
              QRect(1240 - 300, 1754 - 150, 600, 300));
    // 200 % doubles it.
    EXPECT_EQ(DialogPrint::targetRect(1, QRect(0, 0, 2480, 3508), image, 200, 300, 600).size(), QSize(1200, 600));
    // Fit: a wide image fills the page width and is centred vertically.
    EXPECT_EQ(DialogPrint::targetRect(0, QRect(0, 0, 2480, 3508), image, 100, 300, 600),
              QRect(0, 1754 - 620, 2480, 1240));
    // No number as the scale prints into an empty rectangle.
    EXPECT_TRUE(DialogPrint::targetRect(1, QRect(0, 0, 2480, 3508), image, 0, 300, 600).isEmpty());
}

TEST(DialogPrint, ScaleOnlyInResolutionModeAndThePreviewShowsThePaper)
{
    uiTestApplication();
    tolv::CImage32 flattened;
    flattened.resize(100, 50);
    flattened.fillRect(0, 0, 100, 50, 0xFFFF0000u);
    DialogPrint dialog(QRect(0, 0, 2480, 3508), 300, &flattened, 300);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Print"));
    EXPECT_FALSE(dialog.scaleBox->isEnabled());
    EXPECT_EQ(dialog.scale(), 100);
    // Fit mode: the red image spans the paper's width at the preview's centre row.
    EXPECT_EQ(*dialog.previewImage.pixelPtr(125, 125), 0xFFFF0000u);
    // The paper is white above the image, the checkerboard beside the paper.
    EXPECT_EQ(*dialog.previewImage.pixelPtr(125, 20), 0xFFFFFFFFu);
    EXPECT_EQ(*dialog.previewImage.pixelPtr(0, 0), 0xFFF0F0F0u);
    dialog.mode->setCurrentIndex(1);
    EXPECT_TRUE(dialog.scaleBox->isEnabled());
    dialog.mode->setCurrentIndex(0);
    EXPECT_FALSE(dialog.scaleBox->isEnabled());
    dialog.scaleBox->setEditText(QStringLiteral("abc"));
    EXPECT_EQ(dialog.scale(), 0);
}
