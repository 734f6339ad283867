/*
 * Runs JSON replies through an illustration and back, comparing both the mode number after import
 * and the word written on export. A word that is not known, or a value that is no string, sets the
 * mode to 0, and a mode of 0 is exported as no key at all.
 */
#include <gtest/gtest.h>

#include <QJsonDocument>

#include "ui/kesvmodel/kesv_image.h"

TEST(KesvImageColorMode, TheServiceWordIsReadAndWrittenNeverTheNumber)
{
    const struct {
        const char* reply;
        int before;
        int mode;
        const char* written;
    } cases[] = {
        {R"({"colorMode":"rgba32"})", 2, 1, "rgba32"},
        {R"({"colorMode":"argb32"})", 2, 1, "rgba32"},
        {R"({"colorMode":"grayscale8"})", 1, 2, "grayscale8"},
        {R"({"colorMode":"monochrome1"})", 1, 3, "monochrome1"},
        {R"({"colorMode":"cmyk"})", 1, 0, nullptr},
        {R"({"colorMode":2})", 1, 0, nullptr},
        {R"({"colorMode":null})", 3, 0, nullptr},
        {R"({"title":"no mode"})", 3, 3, "monochrome1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        Kesv::Illustration image(41);
        // In every row but the last this differs from the expected mode, so an ignored reply would
        // show; the last reply has no key and must keep 3.
        image.setColorMode(c.before);
        image.importFromJson(QJsonDocument::fromJson(c.reply).object());
        EXPECT_EQ(image.colorMode(), c.mode);
        QJsonObject written;
        image.exportToJson(written);
        if (c.written)
            EXPECT_EQ(written.value(QStringLiteral("colorMode")), QJsonValue(QLatin1String(c.written)));
        else
            EXPECT_FALSE(written.contains(QStringLiteral("colorMode")));
    }
}
