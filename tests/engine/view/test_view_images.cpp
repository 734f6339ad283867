// The view paints the shape-input remove icon itself, so its library must bring the image resources along.

#include <gtest/gtest.h>

#include <QImage>

TEST(ViewImages, RemoveIconIsLinkedIntoViewUsers)
{
    const QImage icon(QStringLiteral(":/images/icons_remove.png"));
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.width(), icon.height());
}
