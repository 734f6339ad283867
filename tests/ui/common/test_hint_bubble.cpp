#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QPixmap>

#include <ostream>

#include "tests/ui/common/common_test_application.h"
#include "ui/common/hint_bubble.h"

// Rectangles read as x,y wxh in the failures.
void PrintTo(const QRect& rect, std::ostream* out)
{
    *out << rect.x() << ',' << rect.y() << ' ' << rect.width() << 'x' << rect.height();
}

namespace {

// A 24-pixel button in a tool bar row whose centre is y = 51, a dock under the row on the left, the canvas
// area beside the dock.
constexpr QRect button(10, 40, 24, 24);
constexpr QRect window(0, 20, 1000, 700);
constexpr QRect canvasArea(200, 70, 600, 600);

struct TPlaceCase {
    const char* name;
    QSize size;
    QList<QRect> keepClear;
    QRect room;
    QRect expected;
};

} // namespace

// Beside the button on its right (2 pixels off), centred on it, when that covers nothing; raised clear of a
// dock that reaches up into it; in the canvas area's corner when the room above is too short; kept in the
// room even over the button; and beside it when nothing is clear.
TEST(HintBubblePlaceTest, BesideRaisedOrInTheOpenArea)
{
    const TPlaceCase cases[] = {
        {"fits beside", {300, 32}, {QRect(0, 70, 200, 400)}, window, QRect(36, 35, 300, 32)},
        {"raised over a higher dock", {300, 32}, {QRect(0, 60, 200, 400)}, window, QRect(36, 28, 300, 32)},
        {"dock under the far end only", {300, 32}, {QRect(300, 60, 200, 400)}, window, QRect(36, 28, 300, 32)},
        {"no room above", {300, 32}, {QRect(0, 60, 200, 400)}, QRect(0, 34, 1000, 686), QRect(202, 72, 300, 32)},
        {"a floating dock at the button's side",
         {300, 32},
         {QRect(100, 30, 100, 100)},
         window,
         QRect(202, 72, 300, 32)},
        {"kept in a narrow window",
         {280, 32},
         {QRect(0, 70, 200, 400)},
         QRect(0, 20, 300, 700),
         QRect(20, 35, 280, 32)},
        {"nothing clear", {400, 32}, {QRect(0, 60, 200, 400)}, QRect(0, 20, 250, 700), QRect(0, 35, 400, 32)},
    };
    for (const TPlaceCase& c : cases)
        EXPECT_EQ(hintBubblePlace(button, c.size, c.keepClear, c.room, canvasArea), c.expected) << c.name;
}

// However long the text, the bubble keeps one line's height and grows only in width, room enough for the
// icon and the whole text.
TEST(HintBubbleTest, ALongTextStaysOneWholeLine)
{
    commonTestApplication();
    QPixmap icon(48, 48);
    icon.fill(Qt::black);
    HintBubble bubble(nullptr);
    bubble.setHint(icon, QStringLiteral("Short."));
    const QSize shortHint = bubble.sizeHint();
    const QString longText = QStringLiteral("A hint of many words that a wrapping bubble would break ").repeated(4);
    bubble.setHint(icon, longText);
    const QSize longHint = bubble.sizeHint();
    EXPECT_EQ(longHint.height(), shortHint.height());
    EXPECT_GE(longHint.width(), HintBubble::hintIconWidth + QFontMetrics(bubble.font()).horizontalAdvance(longText));
    EXPECT_GE(shortHint.height(), HintBubble::hintIconWidth);
}
