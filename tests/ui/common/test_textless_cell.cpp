/*
 * Draws one cell into a transparent image and searches it for ink, to check that a cell is
 * painted, and its fill callback run, for a standard item but not for an index of another model.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QStandardItemModel>
#include <QStringListModel>
#include <QStyleOptionViewItem>

#include "tests/ui/common/common_test_application.h"
#include "ui/common/textless_cell.h"

namespace {

constexpr int cellSide = 40;

class TextlessItemCellTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        commonTestApplication();
        // A QImage built from a size starts with undefined pixels, so without this clearing the
        // search for ink could find leftovers.
        image.fill(Qt::transparent);
        option.rect = QRect(0, 0, cellSide, cellSide);
        option.state = QStyle::State_Enabled | QStyle::State_Selected;
    }

    // The cell at the index, counting the calls of the fill and making the cell selected and shown.
    const QStandardItem* draw(QPainter& painter, const QModelIndex& index)
    {
        // The red background and the selection give the style something visible to paint although
        // the text is left out.
        return drawTextlessItemCell(&painter, option, index, [this](QStyleOptionViewItem* cell) {
            ++fills;
            cell->showDecorationSelected = true;
            cell->backgroundBrush = Qt::red;
        });
    }

    bool inked() const
    {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qAlpha(image.pixel(x, y)) != 0)
                    return true;
        return false;
    }

    QImage image{cellSide, cellSide, QImage::Format_ARGB32_Premultiplied};
    QStyleOptionViewItem option;
    int fills = 0;
};

TEST_F(TextlessItemCellTest, AStandardItemIsDrawnAndHandedBackWithThePainterSaved)
{
    QStandardItemModel model;
    auto* item = new QStandardItem(QStringLiteral("text"));
    model.appendRow(item);
    QPainter painter(&image);
    painter.setPen(Qt::blue);
    EXPECT_EQ(draw(painter, model.index(0, 0)), item);
    EXPECT_EQ(fills, 1);
    // The call leaves one saved painter state for its caller to restore. Green is set on top of
    // it, so getting blue back shows that the save was made.
    painter.setPen(Qt::green);
    painter.restore();
    EXPECT_EQ(painter.pen().color(), QColor(Qt::blue));
    painter.end();
    EXPECT_TRUE(inked());
}

TEST_F(TextlessItemCellTest, WithoutAStandardItemNothingIsDrawn)
{
    QStringListModel other(QStringList{QStringLiteral("x")});
    QPainter painter(&image);
    // The index itself is valid, so the null result comes from the kind of model.
    EXPECT_EQ(draw(painter, other.index(0, 0)), nullptr);
    painter.end();
    EXPECT_EQ(fills, 0);
    EXPECT_FALSE(inked());
}

} // namespace
