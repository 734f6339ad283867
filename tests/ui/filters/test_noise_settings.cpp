/*
 * Reads noise settings from JSON text in two layouts, the current one and an older one, and checks
 * that values outside a usable range come out bounded or as missing. The current layout must also
 * survive being written and read back. The last two tests cover the clipboard form, where the same
 * JSON shares the text with a tag line and has to be found again within a length bound.
 */
#include <gtest/gtest.h>

#include <QJsonDocument>

#include "ui/filters/noise_settings.h"

namespace {

// Text that does not parse gives a null document, whose object() is empty, so a typo in a test's
// JSON shows up as missing values and not as a parse error.
TNoiseSettings noiseFromText(const char* json)
{
    return noiseSettingsFromJson(QJsonDocument::fromJson(QByteArray(json)).object());
}

TEST(NoiseSettingsTest, CurrentFormReadsSliderUnitsAndOpaqueColours)
{
    const TNoiseSettings s = noiseFromText(
        R"({"x":16,"y":512,"octaves":8,"persistence":90,"rotate":-30,"z_value":1.5,"cutoff":60,"gamma":0.99,)"
        R"("offset":-6,"fore_color":16711680,"bg_color":4294947328,"blend":6,"layer_alpha":59,"pStep":12})");
    EXPECT_EQ(s.x, 16);
    EXPECT_EQ(s.y, 512);
    EXPECT_EQ(s.octaves, 8);
    EXPECT_EQ(s.persistence, 90);
    EXPECT_EQ(s.rotate, -30);
    EXPECT_EQ(s.zValue, 1.5);
    EXPECT_EQ(s.cutoff, 60);
    EXPECT_EQ(s.gamma, 0.99);
    EXPECT_EQ(s.offset, -6);
    // 0x00FF0000 without alpha becomes opaque red.
    EXPECT_EQ(s.foreColor, 0xFFFF0000u);
    // 4294947328 is 0xFFFFB200, above the largest signed 32-bit number, so colours have to be read
    // through a wider type than int.
    EXPECT_EQ(s.bgColor, 0xFFFFB200u);
    EXPECT_EQ(s.blend, 6);
    EXPECT_EQ(s.layerAlpha, 59);
    EXPECT_EQ(s.pStep, 12);
    EXPECT_EQ(noiseSettingsFromJson(noiseSettingsToJson(s)), s);
}

// The older form holds the zooms as numbers, the fractions as fractions and the angle in radians.
TEST(NoiseSettingsTest, OlderFormIsConvertedToSliderUnits)
{
    const TNoiseSettings s =
        noiseFromText(R"({"denom_x":128.9,"denom_y":64,"octaves":3,"persistence":0.554,"xy_rad":-0.5235987755982988,)"
                      R"("cutoff":0.2,"z_value":2,"gamma":1.25,"offset":4,"x":999})");
    EXPECT_EQ(s.x, 128); // truncated; "x" is not read in this form
    EXPECT_EQ(s.y, 64);
    EXPECT_EQ(s.octaves, 3);
    EXPECT_EQ(s.persistence, 55);
    // -0.5235987755982988 is -pi / 6, and x 180 / pi that is -30 degrees.
    EXPECT_EQ(s.rotate, -30);
    EXPECT_EQ(s.cutoff, 20);
    EXPECT_EQ(s.zValue, 2.0);
    EXPECT_EQ(s.gamma, 1.25);
    EXPECT_EQ(s.offset, 4);
    // Nothing in this JSON supplies a pStep, and the optional keeps that apart from a stored 0.
    EXPECT_FALSE(s.pStep.has_value());
}

// Values no slider can take, and values of the wrong type, read as bounded numbers or as missing.
TEST(NoiseSettingsTest, UnusableValuesReadAsMissingOrBounded)
{
    struct Case {
        const char* json;
        int x;
        uint32_t fore;
    };
    // A fraction such as 2.5 makes x missing, while a colour is cut to its whole part:
    // 4278190335.75 becomes 0xFF0000FF. A negative colour counts as 0 and then turns opaque.
    // Converting 1e300 straight to an integer would be undefined, so bounding must come before the
    // cast.
    const Case cases[] = {
        {R"({"x":2.5,"fore_color":-5})", 0, 0xFF000000u},
        {R"({"x":"12","fore_color":"red"})", 0, 0xFF000000u},
        {R"({"x":1e300,"fore_color":1e20})", 1000000000, 0xFFFFFFFFu},
        {R"({"x":-1e300,"fore_color":4278190335.75})", -1000000000, 0xFF0000FFu},
        {R"({"denom_x":1e300,"persistence":1e300})", 1000000000, 0xFF000000u},
        {R"({})", 0, 0xFF000000u},
    };
    for (const Case& c : cases) {
        const TNoiseSettings s = noiseFromText(c.json);
        EXPECT_EQ(s.x, c.x) << c.json;
        EXPECT_EQ(s.foreColor, c.fore) << c.json;
        EXPECT_EQ(s.bgColor, 0xFF000000u) << c.json;
    }
    // The fraction is scaled to percent, 1e300 x 100 = 1e302, so the bound has to hold for the
    // scaled value as well.
    EXPECT_EQ(noiseFromText(R"({"denom_x":1,"persistence":1e300})").persistence, 1000000000);
}

TEST(NoiseSettingsTest, ClipboardTextIsOneLineOfJsonAndTheTag)
{
    TNoiseSettings s;
    s.x = 7;
    s.gamma = 0.5;
    s.pStep = 9;
    const QString text = noiseClipboardText(s, QStringLiteral("#KesvNoiseFilter"));
    EXPECT_TRUE(text.endsWith(QStringLiteral("}\n#KesvNoiseFilter")));
    // The one line break stands before the tag, so the JSON must be written in compact form. An
    // object spread over lines is not found again, as the next test shows.
    EXPECT_EQ(text.count(QLatin1Char('\n')), 1);
    const std::optional<QJsonObject> back = noiseClipboardObject(text);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(noiseSettingsFromJson(*back), s);
}

TEST(NoiseSettingsTest, ClipboardTextsWithoutOneLineObjectGiveNothing)
{
    // found and empty are separate because braces on one line count as an object even when their
    // content does not parse. Callers then get an empty object, not a missing one.
    struct Case {
        QString text;
        bool found;
        bool empty;
    };
    // This text has 7 characters. Padded with the full limit it is 7 over and gives nothing;
    // padded with limit - 7 it is exactly at the limit and is still searched, so the bound is
    // inclusive.
    const QString valid = QStringLiteral(R"({"x":5})");
    const Case cases[] = {
        {QString(), false, false},
        {QStringLiteral("plain words"), false, false},
        {QStringLiteral("{\n\"x\":5\n}"), false, false},
        {QStringLiteral("{not json at all}"), true, true},
        {QStringLiteral("[1, 2]"), false, false},
        {QStringLiteral("before ") + valid + QStringLiteral(" after"), true, false},
        // Over the bound the text is not searched, however valid its object.
        {valid + QString(noiseClipboardLimit, QLatin1Char(' ')), false, false},
        {valid + QString(noiseClipboardLimit - valid.size(), QLatin1Char(' ')), true, false},
    };
    for (const Case& c : cases) {
        const std::optional<QJsonObject> json = noiseClipboardObject(c.text);
        EXPECT_EQ(json.has_value(), c.found) << c.text.left(40).toStdString();
        if (json) {
            EXPECT_EQ(json->isEmpty(), c.empty) << c.text.left(40).toStdString();
        }
    }
}

} // namespace
