#include <gtest/gtest.h>

#include "ui/shell/status_text.h"

TEST(StatusText, SizeResolutionAndZoom)
{
    // 1600 px at 600 dpi: 6.773 cm -> 6.8; 1200 px: 5.08 cm -> 5.1.
    EXPECT_EQ(canvasStatusText(1600, 1200, 600, 1.0, QString(), QString(), QString()),
              QStringLiteral("1600 * 1200 pixel   (6.8 * 5.1cm)   600 dpi   100 %      "));
    // 350 dpi: 1000 px is 7.257 cm -> 7.3; 20 px 0.145 -> 0.1; zoom 0.259 -> 25 %.
    EXPECT_EQ(
        canvasStatusText(1000, 20, 350, 0.259, QStringLiteral("(Flip)"), QStringLiteral("a"), QStringLiteral("b")),
        QStringLiteral("1000 * 20 pixel   (7.3 * 0.1cm)   350 dpi   25 % (Flip)   a   b"));
}

TEST(StatusText, CentimetresRoundHalfAwayFromZero)
{
    // 0.25 in at 1 dpi is 0.635 cm: 6.35 tenths rounds to 6.
    EXPECT_DOUBLE_EQ(pixelsToRoundedCentimetres(25, 100), 0.6);
    // 150 px at 254 dpi is 1.5 cm exactly.
    EXPECT_DOUBLE_EQ(pixelsToRoundedCentimetres(150, 254), 1.5);
    // 5 px at 254 dpi is 0.05 cm: half a tenth rounds up.
    EXPECT_DOUBLE_EQ(pixelsToRoundedCentimetres(5, 254), 0.1);
    EXPECT_DOUBLE_EQ(pixelsToRoundedCentimetres(100, 0), 0.0);
}
