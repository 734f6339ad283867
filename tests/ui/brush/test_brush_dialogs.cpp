#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QPushButton>
#include <QTextEdit>

#include <cmath>
#include <vector>

#include "engine/base/elapsed_clock.h"
#include "tests/ui/canvas/ui_test_application.h"
#include "ui/brush/dialog_brush_size.h"
#include "ui/brush/widget_brush_gamma.h"

namespace {

int64_t brushDialogsNow = 0;
int64_t brushDialogsClock()
{
    return brushDialogsNow;
}

void gammaMouse(QWidget& widget, QEvent::Type type, double x, Qt::MouseButtons held = Qt::LeftButton)
{
    const QPointF at(x, 70);
    QMouseEvent event(type, at, widget.mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held,
                      Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

} // namespace

TEST(DialogBrushSize, KeepsTheLinesThatAreSizesInTheirOrder)
{
    uiTestApplication();
    const QString typed = QStringLiteral("10\n\n2.5\nabc\n1000\n1001\n-3\n10\n0\n 7 ");
    EXPECT_EQ(parseBrushSizeList(typed), (std::vector<double>{10, 2.5, 1000, 10, 7}));
    EXPECT_TRUE(parseBrushSizeList(QString()).empty());

    // It opens on the list it is given; its button puts the defaults in its text only.
    const std::vector<double> current = {3, 0.5};
    DialogBrushSize dialog(current);
    dialog.show();
    EXPECT_EQ(dialog.textEdit->toPlainText(), QStringLiteral("3\n0.5"));
    dialog.initButton->click();
    EXPECT_EQ(dialog.sizes(), defaultBrushSizeList());
    ASSERT_EQ(defaultBrushSizeList().size(), 24u);
    EXPECT_EQ(defaultBrushSizeList()[1], 1.5);
    EXPECT_EQ(defaultBrushSizeList()[23], 1000);
    dialog.reject();
}

TEST(WidgetBrushGamma, ThePointerSetsTheExponentHalfByHalf)
{
    uiTestApplication();
    WidgetBrushGamma gamma;
    gamma.resize(140, 140);
    gamma.show();
    EXPECT_EQ(gamma.gamma, 1.0);
    const bool exact = gamma.devicePixelRatioF() == 1.0;
    struct Case {
        double x;
        double g;
        const char* label;
    };
    // The left half runs from 0.2 to 1, the right half from 1 to 4.
    const Case cases[] = {{35, 0.6, "0.60 (Soft)"},  {105, 2.5, "2.50 (Hard)"},  {70, 1.0, "1.00"},
                          {84, 1.6, "1.60 (Hard)"},  {60, 0.8857142857, "0.89"}, {0, 0.2, "0.20 (Soft)"},
                          {140, 4.0, "4.00 (Hard)"}, {300, 4.0, "4.00 (Hard)"},  {-20, 0.2, "0.20 (Soft)"}};
    for (const Case& c : cases) {
        gammaMouse(gamma, QEvent::MouseButtonPress, c.x);
        if (exact)
            EXPECT_NEAR(gamma.gamma, c.g, 1e-9) << c.x;
        else
            EXPECT_NEAR(gamma.gamma, c.g, 0.05) << c.x;
        EXPECT_EQ(brushGammaLabel(c.g), QLatin1String(c.label)) << c.x;
        gammaMouse(gamma, QEvent::MouseButtonRelease, c.x, Qt::NoButton);
    }
    EXPECT_EQ(brushGammaLabel(1.2), QStringLiteral("1.20"));
    EXPECT_EQ(brushGammaLabel(0.8), QStringLiteral("0.80"));
    // Moving without a button changes nothing; with the left one it drags.
    gammaMouse(gamma, QEvent::MouseMove, 35, Qt::NoButton);
    EXPECT_NEAR(gamma.gamma, 0.2, 0.03);
    gammaMouse(gamma, QEvent::MouseMove, 70, Qt::LeftButton);
    EXPECT_NEAR(gamma.gamma, 1.0, 0.03);
}

TEST(WidgetBrushGamma, ADoubleClickResetsAndItsReleaseLeavesIt)
{
    uiTestApplication();
    // Behind the real clock, so that nothing stamped while it stands in is taken for the future.
    brushDialogsNow = tolv::elapsedMsec() - 1000;
    tolv::setMsecClock(brushDialogsClock);
    WidgetBrushGamma gamma;
    gamma.resize(140, 140);
    gamma.show();
    gammaMouse(gamma, QEvent::MouseButtonPress, 120);
    gammaMouse(gamma, QEvent::MouseButtonRelease, 120, Qt::NoButton);
    EXPECT_GT(gamma.gamma, 3.0);
    gammaMouse(gamma, QEvent::MouseButtonDblClick, 120);
    EXPECT_EQ(gamma.gamma, 1.0);
    brushDialogsNow += 100;
    gammaMouse(gamma, QEvent::MouseButtonRelease, 120, Qt::NoButton);
    EXPECT_EQ(gamma.gamma, 1.0);
    brushDialogsNow += 500;
    gammaMouse(gamma, QEvent::MouseButtonRelease, 120, Qt::NoButton);
    EXPECT_GT(gamma.gamma, 3.0);
    tolv::setMsecClock(nullptr);
}

TEST(WidgetBrushGamma, TheCurveIsUnbrokenBelowItsGuides)
{
    uiTestApplication();
    WidgetBrushGamma gamma;
    gamma.resize(140, 140);
    gamma.show();
    if (gamma.devicePixelRatioF() != 1.0)
        GTEST_SKIP() << "pixels written for ratio 1";
    // Exponent 1: column i has its pixel at row 139 - i, black over the white and the guides.
    for (int i : {0, 10, 69, 70, 100, 139}) {
        EXPECT_EQ(gamma.image.getPixel(i, 139 - i), 0xff000000u) << i;
        if (i > 0 && i != 70) {
            EXPECT_EQ(gamma.image.getPixel(i, 140 - i), 0xffffffffu) << i;
        }
    }
    // The guides at opacity 32 away from the curve.
    EXPECT_EQ(gamma.image.getPixel(30, 70), gamma.image.getPixel(120, 70));
    EXPECT_NE(gamma.image.getPixel(30, 70), 0xffffffffu);
    // A steep curve: g = 4 rises by several rows a column at its end, every row between set.
    gamma.gamma = 4.0;
    gamma.redraw();
    // Each column's run reaches from just above the previous column's top to its own, with no gap.
    int previousT = int(std::floor(140 * std::pow(99 / 140.0, 4.0) + 0.5));
    for (int i = 100; i < 140; ++i) {
        const int t = int(std::floor(140 * std::pow(i / 140.0, 4.0) + 0.5));
        const int top = std::max(0, 139 - t);
        const int bottom = t == previousT ? top : 138 - previousT;
        for (int y = top; y <= bottom; ++y)
            EXPECT_EQ(gamma.image.getPixel(i, y), 0xff000000u) << i << " " << y;
        if (top > 0) {
            EXPECT_NE(gamma.image.getPixel(i, top - 1), 0xff000000u) << i;
        }
        EXPECT_NE(gamma.image.getPixel(i, bottom + 1), 0xff000000u) << i;
        previousT = t;
    }
}
