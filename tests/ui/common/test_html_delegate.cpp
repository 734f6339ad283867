/*
 * Checks the size and the painted pixels HtmlStyledItemDelegate gives for list items that carry
 * HTML under a custom role. The fixture adds items to a model, builds style options by hand and
 * paints into an off-screen image, so no view has to be shown. Sizes are compared with the same
 * HTML laid out in a QTextDocument, and colour and position are read by counting pixels of an
 * exact colour.
 */
#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>
#include <QListView>
#include <QPainter>
#include <QPixmap>
#include <QStandardItemModel>
#include <QStyleFactory>
#include <QTextDocument>

#include <memory>

#include "tests/ui/common/common_test_application.h"
#include "ui/common/html_styled_item_delegate.h"

namespace {

constexpr int htmlTestRole = Qt::UserRole + 5;
const QString boldHtml = QStringLiteral("<b style=\"font-size:24px\">MMMM</b>");

class HtmlDelegateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        commonTestApplication();
        // A fixed style keeps measures and painting independent of the platform's own. setStyle
        // takes no ownership, so the fixture holds the style, declared before the view and thus
        // destroyed after it.
        style.reset(QStyleFactory::create(QStringLiteral("Fusion")));
        view = std::make_unique<QListView>();
        view->setStyle(style.get());
        view->setModel(&model);
        delegate.htmlRole = htmlTestRole;
    }

    QModelIndex addItem(const QString& html, bool decorated)
    {
        // A null string leaves the HTML role unset, which is how a test asks for an item without
        // HTML.
        auto* item = new QStandardItem(QStringLiteral("plain"));
        if (!html.isNull())
            item->setData(html, htmlTestRole);
        if (decorated) {
            QPixmap icon(16, 16);
            icon.fill(Qt::red);
            item->setData(QIcon(icon), Qt::DecorationRole);
        }
        model.appendRow(item);
        return item->index();
    }

    QStyleOptionViewItem option(int width, int height) const
    {
        QStyleOptionViewItem result;
        result.initFrom(view.get());
        result.widget = view.get();
        result.rect = QRect(0, 0, width, height);
        return result;
    }

    // The item's HTML laid out on its own: the size the delegate's measure starts from.
    static QSizeF documentSize(const QString& html)
    {
        QTextDocument document;
        document.setHtml(html);
        document.adjustSize();
        return QSizeF(document.idealWidth(), document.size().height());
    }

    QImage paintItem(const QModelIndex& index, QStyle::State state) const
    {
        // The black ground contains neither white nor silver, so pixels counted in those colours
        // come from the painted item.
        QImage image(300, 60, QImage::Format_RGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        QStyleOptionViewItem item = option(300, 60);
        item.state = state;
        delegate.paint(&painter, item, index);
        return image;
    }

    // Alpha is masked off before comparing. When no pixel matches, leftmost becomes the image
    // width, so callers check the count first.
    static int countColour(const QImage& image, QRgb colour, int* leftmost = nullptr)
    {
        int count = 0;
        int left = image.width();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if ((image.pixel(x, y) & 0xffffff) == (colour & 0xffffff)) {
                    ++count;
                    left = std::min(left, x);
                }
        if (leftmost)
            *leftmost = left;
        return count;
    }

    std::unique_ptr<QStyle> style;
    std::unique_ptr<QListView> view;
    QStandardItemModel model;
    HtmlStyledItemDelegate delegate;
};

TEST_F(HtmlDelegateTest, AnItemWithoutHtmlMeasuresAsTheStyledDelegate)
{
    const QModelIndex index = addItem(QString(), true);
    QStyledItemDelegate plain;
    EXPECT_EQ(delegate.sizeHint(option(200, 20), index), plain.sizeHint(option(200, 20), index));
}

TEST_F(HtmlDelegateTest, HtmlIsMeasuredWithMarginPaddingAndDecoration)
{
    const QSizeF laidOut = documentSize(boldHtml);
    // Fractions are cut off by int(). A document of 100.6 by 30 would give 8 + 8 + 100 = 116 wide
    // and 30 + 8 = 38 high, and a 16-pixel decoration with its 8-pixel gap would make the width
    // 140.
    const int textWidth = 8 + 2 * 4 + int(laidOut.width());
    const int textHeight = int(laidOut.height()) + 2 * 4;
    struct Case {
        bool decorated;
        bool alwaysShow;
        QSize expected;
    };
    // The third item has no icon, yet alwaysShowDecoration reserves the same place as a real one.
    const Case cases[] = {
        {false, false, QSize(textWidth, textHeight)},
        {true, false, QSize(textWidth + 16 + 8, std::max(textHeight, 16))},
        {false, true, QSize(textWidth + 16 + 8, std::max(textHeight, 16))},
    };
    for (const Case& c : cases) {
        delegate.alwaysShowDecoration = c.alwaysShow;
        const QModelIndex index = addItem(boldHtml, c.decorated);
        EXPECT_EQ(delegate.sizeHint(option(0, 0), index), c.expected) << c.decorated << c.alwaysShow;
    }
    // A tall decoration sets the height.
    delegate.alwaysShowDecoration = false;
    delegate.decorationSize = QSize(16, 200);
    EXPECT_EQ(delegate.sizeHint(option(0, 0), addItem(boldHtml, true)).height(), 200);
}

TEST_F(HtmlDelegateTest, TextIsWhiteWhenHighlightedAndSilverOtherwise)
{
    const QModelIndex index = addItem(boldHtml, false);
    const QRgb white = qRgb(255, 255, 255);
    const QRgb silver = qRgb(192, 192, 192);
    struct Case {
        QStyle::State state;
        bool whiteText;
    };
    // State_Selected without State_Enabled stays silver: a disabled item is not painted as
    // highlighted.
    const Case cases[] = {
        {QStyle::State_Enabled | QStyle::State_Selected, true},
        {QStyle::State_Enabled | QStyle::State_MouseOver, true},
        {QStyle::State_Enabled, false},
        {QStyle::State_Selected, false},
    };
    for (const Case& c : cases) {
        const QImage image = paintItem(index, c.state);
        // The glyphs' solid pixels are the text colour; the edges of white text blend through silver.
        const int whitePixels = countColour(image, white);
        const int silverPixels = countColour(image, silver);
        if (c.whiteText) {
            // Hence a large majority is asked for here, while silver text has to show no white at
            // all.
            EXPECT_GT(whitePixels, 10 * silverPixels) << int(c.state);
        } else {
            EXPECT_EQ(whitePixels, 0) << int(c.state);
            EXPECT_GT(silverPixels, 0) << int(c.state);
        }
    }
}

TEST_F(HtmlDelegateTest, TextStartsAfterTheDecorationPlace)
{
    const QRgb white = qRgb(255, 255, 255);
    const QStyle::State selected = QStyle::State_Enabled | QStyle::State_Selected;
    int bare = 0;
    ASSERT_GT(countColour(paintItem(addItem(boldHtml, false), selected), white, &bare), 0);
    // Neither item has an icon, so the shift comes from the reserved place alone: 16 pixels plus
    // the 8-pixel gap is 24.
    delegate.alwaysShowDecoration = true;
    int shifted = 0;
    ASSERT_GT(countColour(paintItem(addItem(boldHtml, false), selected), white, &shifted), 0);
    EXPECT_EQ(shifted - bare, 16 + 8);
    // Margin and padding narrow the text but do not move it.
    EXPECT_LT(bare, 8);
}

} // namespace
