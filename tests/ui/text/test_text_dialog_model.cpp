// The text dialog's rules without its widgets: size limits and steps, edge only, the record to and
// from a text style, and the recent fonts.
#include <gtest/gtest.h>

#include <numbers>

#include "engine/text/text_style.h"
#include "ui/text/text_dialog_model.h"

namespace {

using Model = TextDialogModel;

TEST(TextDialogModel, SizeStepsAndLimitsFollowTheUnitAndTheEngine)
{
    // The second argument matters only when the first is true: the limit is then 512 with it and
    // 128 without, while a false first argument gives 1024 either way.
    EXPECT_EQ(Model::maxCharSize(false, false), 1024);
    EXPECT_EQ(Model::maxCharSize(false, true), 1024);
    EXPECT_EQ(Model::maxCharSize(true, false), 128);
    EXPECT_EQ(Model::maxCharSize(true, true), 512);

    struct Step {
        double size;
        bool pixels;
        const char* smaller; // nullptr: no step
        const char* larger;
    };
    // Points step by 0.5 up to 20, and 20.0 itself still goes down to 19.5 but up by a whole point
    // to 21. A whole step drops the fraction first, so 20.5 gives 19 and 21, and 10.5 pixels gives
    // 9 and 11. Going down stops at 1: 1.2 gives 1.0, not 0.7. The expected values are texts
    // because the decimal counts: a half step from 19.5 reads "19.0", a whole step from 20.5 reads
    // "19".
    const Step steps[] = {
        {10.0, false, "9.5", "10.5"}, {19.5, false, "19.0", "20"}, {20.0, false, "19.5", "21"},
        {20.5, false, "19", "21"},    {1.5, false, "1.0", "2.0"},  {1.2, false, "1.0", "1.7"},
        {1.0, false, nullptr, "1.5"}, {10.5, true, "9", "11"},     {128.0, false, "127", nullptr},
    };
    // Only the larger step takes the limit; a size already at it, 128.0, has no larger text but
    // still steps down to 127.
    const int limit = 128;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.size);
        const std::optional<QString> smaller = Model::smallerSizeText(step.size, step.pixels);
        const std::optional<QString> larger = Model::largerSizeText(step.size, step.pixels, limit);
        EXPECT_EQ(smaller.has_value(), step.smaller != nullptr);
        EXPECT_EQ(larger.has_value(), step.larger != nullptr);
        // The EXPECT lines above do not stop the test, so both sides are checked before use: an
        // empty optional must not be dereferenced when a row fails.
        if (smaller && step.smaller) {
            EXPECT_EQ(*smaller, QString::fromLatin1(step.smaller));
        }
        if (larger && step.larger) {
            EXPECT_EQ(*larger, QString::fromLatin1(step.larger));
        }
    }
}

// Edge only is kept in the text colour itself, as an alpha of zero, so the RGB bits must survive
// switching it on and off.
TEST(TextDialogModel, EdgeOnlyNeedsAnEdgeAndTheCloudAndOnlyTouchesTheAlpha)
{
    EXPECT_TRUE(Model::isEdgeOnlyAvailable(1, true));
    // Both conditions are needed: no edge width fails with the cloud, and a width of 5 fails
    // without it.
    EXPECT_FALSE(Model::isEdgeOnlyAvailable(0, true));
    EXPECT_FALSE(Model::isEdgeOnlyAvailable(5, false));

    EXPECT_EQ(Model::edgeOnlyTextColor(0xFF123456u, true), 0x00123456u);
    EXPECT_EQ(Model::edgeOnlyTextColor(0x00123456u, false), 0xFF123456u);
    // Switching off always gives full alpha; an earlier partial alpha such as 0x80 is not kept.
    EXPECT_EQ(Model::edgeOnlyTextColor(0x80123456u, false), 0xFF123456u);
    EXPECT_TRUE(Model::isEdgeOnlyColor(0x00FFFFFFu));
    // Alpha 1 is already not edge only; the test is for exactly zero, whatever the RGB bits hold.
    EXPECT_FALSE(Model::isEdgeOnlyColor(0x01000000u));

    EXPECT_EQ(Model::parseRotation(QStringLiteral("45")), 45);
    EXPECT_FALSE(Model::parseRotation(QString()).has_value());
    // The whole text must be a number; "4x" gives no value instead of 4, and empty text gives none
    // instead of 0.
    EXPECT_FALSE(Model::parseRotation(QStringLiteral("4x")).has_value());
}

TEST(TextDialogModel, LinesAndTextRoundTripWithoutAnExtraEmptyLine)
{
    const std::vector<std::u16string> lines = {u"first", u"", u"third \u3042"};
    const QString text = Model::textOf(lines);
    // Every line ends with a break, the last one too. linesOf takes that break as an end mark, so
    // three lines come back as three and not four.
    EXPECT_EQ(text, QStringLiteral("first\n\nthird \u3042\n"));
    EXPECT_EQ(Model::linesOf(text), lines);
    // Typed text without a final break keeps its last line; an empty editor has no line.
    EXPECT_EQ(Model::linesOf(QStringLiteral("a\nb")), (std::vector<std::u16string>{u"a", u"b"}));
    EXPECT_TRUE(Model::linesOf(QString()).empty());
    // A lone break is one empty line, which differs from empty text with no line at all.
    EXPECT_EQ(Model::linesOf(QStringLiteral("\n")), (std::vector<std::u16string>{u""}));
}

TEST(TextDialogModel, AStyleRoundTripsThroughTheRecord)
{
    tolv::TTextStyle style;
    style.charSize = 14.5;
    style.sizeUnit = tolv::TTextStyle::unitPixels;
    style.charMargin = -3;
    style.lineMargin = 7;
    style.aa = false;
    style.align = tolv::TTextStyle::alignEnd;
    style.bold = true;
    style.strikeOut = true;
    style.vertical = true;
    style.color = 0x00102030u;
    style.edgePixel = 4;
    style.edgeColor = 0xFF405060u;
    style.rot = std::numbers::pi / 2.0;
    style.edgeRound = false;

    const TTextDialogValues values = Model::fromStyle(style, true);
    // The record holds whole degrees and list indexes: pi / 2 becomes 90, pixels become index 1
    // and the end alignment index 2.
    EXPECT_EQ(values.rotationDegrees, 90);
    EXPECT_EQ(values.unitIndex, 1);
    EXPECT_EQ(values.alignIndex, 2);

    tolv::TTextStyle back;
    Model::toStyle(values, back);
    EXPECT_EQ(back.charSize, 14.5);
    EXPECT_EQ(back.sizeUnit, style.sizeUnit);
    EXPECT_EQ(back.charMargin, -3.0);
    EXPECT_EQ(back.lineMargin, 7.0);
    EXPECT_EQ(back.aa, false);
    EXPECT_EQ(back.align, style.align);
    EXPECT_TRUE(back.bold);
    // Italic was never set, so this catches a neighbouring flag being written into it.
    EXPECT_FALSE(back.italic);
    EXPECT_TRUE(back.strikeOut);
    EXPECT_TRUE(back.vertical);
    // The zero alpha of an edge only colour has to come through unchanged.
    EXPECT_EQ(back.color, 0x00102030u);
    EXPECT_EQ(back.edgePixel, 4);
    EXPECT_EQ(back.edgeColor, 0xFF405060u);
    // The angle went to degrees and back, so it is compared with a rounding tolerance, unlike the
    // plain copies above.
    EXPECT_DOUBLE_EQ(back.rot, std::numbers::pi / 2.0);
    EXPECT_FALSE(back.edgeRound);

    // An engine without columns drops vertical.
    EXPECT_FALSE(Model::fromStyle(style, false).vertical);
}

// Each value ends at the nearest limit of its control, and angles are held too instead of wrapping
// round.
TEST(TextDialogModel, OutOfRangeStylesAreHeldToTheControlsRanges)
{
    tolv::TTextStyle style;
    style.sizeUnit = 7;
    style.align = -2;
    style.charMargin = 9000;
    style.lineMargin = -9000;
    style.edgePixel = 80;
    // About -5.7 degrees, held to 0 and not turned into 354.
    style.rot = -0.1;
    TTextDialogValues values = Model::fromStyle(style, true);
    EXPECT_EQ(values.unitIndex, 1);
    EXPECT_EQ(values.alignIndex, 0);
    EXPECT_EQ(values.charSpacing, 512);
    EXPECT_EQ(values.lineSpacing, -512);
    EXPECT_EQ(values.edgeWidth, 50);
    EXPECT_EQ(values.rotationDegrees, 0);

    style.rot = 7.0; // 401 degrees
    style.edgePixel = -1;
    values = Model::fromStyle(style, true);
    EXPECT_EQ(values.rotationDegrees, 360);
    EXPECT_EQ(values.edgeWidth, 0);
    // The turn shows as the nearest whole degree.
    style.rot = 89.6 * std::numbers::pi / 180.0;
    // Cutting off the fraction would give 89 here; 89.4 below does round down to 89.
    EXPECT_EQ(Model::fromStyle(style, true).rotationDegrees, 90);
    style.rot = 89.4 * std::numbers::pi / 180.0;
    EXPECT_EQ(Model::fromStyle(style, true).rotationDegrees, 89);
}

TEST(TextDialogModel, RecentFontsSkipUnlistedNamesAndUsedFontsComeFirstOnce)
{
    const QList<QString> history = {QStringLiteral("Gone"), QStringLiteral("A"), QStringLiteral("B"),
                                    QStringLiteral("C"), QStringLiteral("D")};
    auto listed = [](const QString& name) { return name != QStringLiteral("Gone"); };
    // Starts as the opposite of the expected result, so the call has to write it. It reports
    // whether the newest history entry is itself listed.
    bool mostRecent = true;
    // Unlisted names do not use up the limit of 3: "Gone" is passed over and "C" still gets in.
    EXPECT_EQ(Model::recentFonts(history, listed, 3, mostRecent),
              (QList<QString>{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
    EXPECT_FALSE(mostRecent);
    EXPECT_EQ(Model::recentFonts(history.mid(1), listed, 3, mostRecent).size(), 3);
    EXPECT_TRUE(mostRecent);
    // An empty history must clear the flag left true by the call before.
    EXPECT_TRUE(Model::recentFonts({}, listed, 3, mostRecent).isEmpty());
    EXPECT_FALSE(mostRecent);

    QList<QString> used = history;
    // The list is changed in place: a known name moves to the front and the others keep their
    // order, unlisted "Gone" included. A new name adds an entry, hence 6 below.
    Model::useFont(used, QStringLiteral("C"));
    EXPECT_EQ(used,
              (QList<QString>{QStringLiteral("C"), QStringLiteral("Gone"), QStringLiteral("A"), QStringLiteral("B"),
                              QStringLiteral("D")}));
    Model::useFont(used, QStringLiteral("New"));
    EXPECT_EQ(used.first(), QStringLiteral("New"));
    EXPECT_EQ(used.size(), 6);
}

TEST(TextDialogModel, APresetIsTitledByFontSizeAndUnit)
{
    EXPECT_EQ(Model::presetTitle(QStringLiteral("Gothic"), 10.5, 0), QStringLiteral("Gothic 10.5pt"));
    EXPECT_EQ(Model::presetTitle(QStringLiteral("Mincho"), 24.0, 1), QStringLiteral("Mincho 24px"));
    // The size is cut to six significant digits without trailing zeros, and an empty font name
    // still leaves the space before it.
    EXPECT_EQ(Model::presetTitle(QString(), 12.3456789, 0), QStringLiteral(" 12.3457pt"));
}

TEST(TextDialogModel, AFontIsTakenByItsServiceNameOrReplacedByTheDefault)
{
    const QMap<QString, QString> aliases = {{QStringLiteral("Old Gothic"), QStringLiteral("Gothic")},
                                            {QStringLiteral("Lost"), QStringLiteral("Missing")}};
    auto listed = [](const QString& name) {
        return name == QStringLiteral("Gothic") || name == QStringLiteral("Mincho") || name == QStringLiteral("Lost");
    };
    struct Case {
        const char* name;
        bool useAliases;
        const char* chosen; // "" for the engine's default
        bool replaced;
    };
    // A listed name wins over its alias, so "Lost" stays although it maps to "Missing". An alias
    // is tried only for an unlisted name, and a null map skips that step. The empty name counts as
    // replaced even though the chosen name is empty as well.
    const Case cases[] = {
        {"Mincho", true, "Mincho", false}, {"Old Gothic", true, "Gothic", true}, {"Old Gothic", false, "", true},
        {"Lost", true, "Lost", false},     {"Unknown", true, "", true},          {"", true, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Model::FontChoice choice =
            Model::chooseFont(QString::fromLatin1(c.name), c.useAliases ? &aliases : nullptr, listed);
        EXPECT_EQ(choice.name, QString::fromLatin1(c.chosen));
        EXPECT_EQ(choice.replaced, c.replaced);
    }
}

} // namespace
