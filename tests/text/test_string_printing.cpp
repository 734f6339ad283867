#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

// A failing check of a text names the texts, not their UTF-16 bytes.
TEST(QtStringPrinting, StringsAndListsPrintAsText)
{
    EXPECT_EQ(testing::PrintToString(QStringLiteral("Größe 1")), "\"Größe 1\"");
    EXPECT_EQ(testing::PrintToString(QString()), "\"\"");
    EXPECT_EQ(testing::PrintToString(QStringList{QStringLiteral("Strg+Z"), QStringLiteral("минута")}),
              "{\"Strg+Z\", \"минута\"}");
    EXPECT_EQ(testing::PrintToString(QStringList{}), "{}");
}
