// The project form's rules without its widgets: the project record read into the form's values and
// written back, the validity check, the presets and the unit conversions.
#include <gtest/gtest.h>

#include <functional>
#include <tuple>

#include "ui/kesvmodel/kesv_image_container.h"
#include "ui/kesvmodel/project_config_model.h"

namespace {

using Model = ProjectConfigModel;
using Values = ProjectConfigValues;

// A printed comic kept in millimetres: a 148 x 210 mm finished page with 3 mm bleed on every side.
Kesv::Comic printedComic()
{
    // The values are mostly different from one another, so that two fields swapped on the way into
    // the form or back would show up in the comparisons.
    Kesv::Comic comic(42);
    comic.setTitle(QStringLiteral("Vol. 1"));
    comic.setDescription(QStringLiteral("A story"));
    // The form reads this 0 as a transparent background.
    comic.setDefaultBackgroundColor(0);
    comic.setDefaultColorMode(2);
    comic.setDefaultDPI(600);
    comic.setDefaultUnit(Kesv::ImageContainerBase::unitMm);
    // The canvas is the finished page plus the bleed on both sides: 148 + 2 * 3 = 154 and 210 + 2
    // * 3 = 216.
    comic.setDefaultWidth(154);
    comic.setDefaultHeight(216);
    comic.setDefaultOuterFrameWidth(148);
    comic.setDefaultOuterFrameHeight(210);
    comic.setDefaultInnerFrameWidth(122);
    comic.setDefaultInnerFrameHeight(180);
    comic.setDefaultBleedWidth(3);
    comic.setDefaultSpineWidth(12);
    comic.setDefaultColorModeCover(1);
    comic.setDefaultDPICover(350);
    comic.setPageProgressionDirection(2);
    comic.setRenditionOrientation(3);
    comic.setRenditionSpread(4);
    comic.setDefaultRenditionFirstPageSpread(3);
    comic.setBookbindingType(2);
    comic.setCoverSourceType(5);
    return comic;
}

// The smallest form that passes the validity check: a title, a canvas in pixels and both
// resolutions. It relies on the defaults of the values for the rest, with pixels as the unit, crop
// marks off and a cover resolution expected.
Values validPixelForm()
{
    Values values;
    values.title = QStringLiteral("T");
    values.sizes[Values::unitPx][Values::canvasWidth] = 1000;
    values.sizes[Values::unitPx][Values::canvasHeight] = 1400;
    values.pageDpi = 350;
    values.coverDpi = 350;
    return values;
}

} // namespace

// Lengths are stored as whole millimetres and shown in centimetres, so loading divides by ten and
// writing multiplies by ten. The way there and back must give the same integers.
TEST(ProjectConfigModel, AComicReadsIntoItsUnitAndWritesBackTheSameLengths)
{
    const Kesv::Comic source = printedComic();
    // The target is a separate comic without the source's settings, so what is read from it after
    // writing has passed through the form values.
    Kesv::Comic project(42);
    Values values;
    Model::load(source, project, false, values);

    EXPECT_EQ(values.title, QStringLiteral("Vol. 1"));
    EXPECT_TRUE(values.transparentBackground);
    // The form has no millimetre entry in use here; a record in that unit appears under
    // centimetres, and writeTo turns it back into unitMm.
    EXPECT_EQ(values.unit, Values::unitCm);
    EXPECT_TRUE(values.cropMarks);
    EXPECT_TRUE(values.hasCoverDpi);
    // In the order of the size fields: width and height of the canvas, then of the outer frame,
    // then of the inner frame. The canvas width of 154 mm becomes 15.4.
    const double centimetres[] = {15.4, 21.6, 14.8, 21.0, 12.2, 18.0};
    for (size_t field = 0; field < Values::sizeFieldCount; ++field)
        EXPECT_DOUBLE_EQ(values.sizes[Values::unitCm][field], centimetres[field]) << field;
    EXPECT_DOUBLE_EQ(values.bleed[Values::unitCm], 0.3);
    EXPECT_DOUBLE_EQ(values.spine[Values::unitCm], 1.2);
    EXPECT_EQ(values.sizes[Values::unitPx], (std::array<double, 6>{})) << "only the project's unit is read";

    Model::writeTo(values, project);
    EXPECT_EQ(project.defaultUnit(), Kesv::ImageContainerBase::unitMm);
    // Comparing tuples checks all eight lengths at once; the order is canvas, outer frame, inner
    // frame, bleed and spine. They are integers again, so 15.4 cm must come back as 154 and not as
    // 153.
    EXPECT_EQ(std::tuple(project.defaultWidth(), project.defaultHeight(), project.defaultOuterFrameWidth(),
                         project.defaultOuterFrameHeight(), project.defaultInnerFrameWidth(),
                         project.defaultInnerFrameHeight(), project.defaultBleedWidth(), project.defaultSpineWidth()),
              std::tuple(154, 216, 148, 210, 122, 180, 3, 12));
    // The first member is unsigned, hence 0u: a transparent background is written back as colour
    // 0.
    EXPECT_EQ(std::tuple(project.defaultBackgroundColor(), project.defaultColorMode(), project.defaultDPI(),
                         project.defaultColorModeCover(), project.defaultDPICover()),
              std::tuple(0u, 2, 600, 1, 350));
    EXPECT_EQ(std::tuple(project.pageProgressionDirection(), project.renditionLayout(), project.renditionOrientation(),
                         project.renditionSpread(), project.defaultRenditionFirstPageSpread(),
                         project.bookbindingType(), project.coverSourceType()),
              std::tuple(2, 1, 3, 4, 3, 2, 5));
    EXPECT_EQ(project.title(), QStringLiteral("Vol. 1"));
    EXPECT_EQ(project.description(), QStringLiteral("A story"));
}

// The third argument of load asks for a copy, which puts "Copy From " before the source's title.
TEST(ProjectConfigModel, ACopyIsNamedAfterItsSourceAndADescriptionIsCut)
{
    Kesv::Comic source = printedComic();
    // Five characters over the limit, so the length after loading shows that the text was cut and
    // not refused.
    source.setDescription(QString(Model::maxDescriptionLength + 5, QLatin1Char('d')));
    Values values;
    Model::load(source, Kesv::Comic(), true, values);
    EXPECT_EQ(values.title, QStringLiteral("Copy From Vol. 1"));
    EXPECT_EQ(values.description.size(), Model::maxDescriptionLength);
}

// The kind of the second argument decides what is read. The source is a full comic with frames and
// cover settings, but the project is a draft, so the crop marks and cover switches are turned off.
TEST(ProjectConfigModel, ADraftHasNoCoverAndKeepsWhatItDoesNotRead)
{
    Values values;
    values.cropMarks = true;
    values.useCoverDpi = true;
    values.bookbindingType = 2;
    // Differs from the 350 dpi of the source's cover, so finding 144 after loading proves that the
    // cover resolution was not read.
    values.coverDpi = 144;
    Model::load(printedComic(), Kesv::DraftComic(7), false, values);
    EXPECT_FALSE(values.cropMarks);
    EXPECT_FALSE(values.useCoverDpi);
    EXPECT_FALSE(values.hasCoverDpi);
    EXPECT_EQ(values.bookbindingType, 2);
    EXPECT_EQ(values.coverDpi, 144);
    // The canvas is still taken from the source, 154 mm as 15.4 cm; being a draft affects the
    // print and cover parts.
    EXPECT_DOUBLE_EQ(values.sizes[Values::unitCm][Values::canvasWidth], 15.4);
}

// Switching the crop marks off in the form has to remove the old print data from a project that
// already holds it, not just leave it unwritten.
TEST(ProjectConfigModel, WithoutCropMarksTheFramesAndPrintSettingsAreCleared)
{
    Kesv::Comic project = printedComic();
    Values values;
    // The project is its own source here, which puts frames, bleed, spine and binding into the
    // values before the switch is turned.
    Model::load(project, project, false, values);
    values.cropMarks = false;
    Model::writeTo(values, project);
    EXPECT_FALSE(project.hasFrameSize());
    // Unset lengths are stored as -1, while the binding and cover source types go back to 0.
    EXPECT_EQ(std::tuple(project.defaultOuterFrameWidth(), project.defaultInnerFrameHeight(),
                         project.defaultBleedWidth(), project.defaultSpineWidth(), project.bookbindingType(),
                         project.coverSourceType()),
              std::tuple(-1, -1, -1, -1, 0, 0));
}

// The width in pixels is length / 2.54 * dpi for centimetres and may be at most 20000. It is
// checked with the page resolution and, where there is a cover, with the cover's too, so the
// higher of the two sets the limit.
TEST(ProjectConfigModel, TheCanvasMustFitAtThePageAndTheCoverResolution)
{
    struct Case {
        const char* what;
        // std::function lets plain lambdas and the capturing ones made by the centimetres helper
        // stand in one array.
        std::function<void(Values&)> change;
        bool valid;
    };
    // 20000 px at 350 dpi are 145.14 cm or 57.14 in; at 600 dpi 84.67 cm.
    const auto centimetres = [](double width, int coverDpi, bool hasCover) {
        // Captures by value, because the returned function runs after the helper's parameters are
        // gone.
        return [=](Values& v) {
            v.unit = Values::unitCm;
            v.sizes[Values::unitCm][Values::canvasWidth] = width;
            v.coverDpi = coverDpi;
            v.hasCoverDpi = hasCover;
        };
    };
    // Each row makes one change to the valid form. At 350 dpi 145.1 cm are about 19994 px and
    // pass, 145.2 cm about 20008 px and fail. With a 600 dpi cover 84.6 cm give about 19984 px and
    // 84.7 cm about 20008 px; without the cover the latter is about 11671 px at the page's 350
    // dpi.
    const Case cases[] = {
        {"as given", [](Values&) {}, true},
        {"no title", [](Values& v) { v.title.clear(); }, false},
        {"a blank title", [](Values& v) { v.title = QStringLiteral(" "); }, true},
        {"20000 px", [](Values& v) { v.sizes[Values::unitPx][Values::canvasWidth] = 20000; }, true},
        {"20001 px", [](Values& v) { v.sizes[Values::unitPx][Values::canvasWidth] = 20001; }, false},
        {"no height", [](Values& v) { v.sizes[Values::unitPx][Values::canvasHeight] = 0; }, false},
        {"crop marks without a finished size", [](Values& v) { v.cropMarks = true; }, false},
        {"no page resolution", [](Values& v) { v.pageDpi = 0; }, false},
        {"no cover resolution", [](Values& v) { v.coverDpi = 0; }, false},
        {"no cover resolution on a draft",
         [](Values& v) {
             v.coverDpi = 0;
             // Without a cover its resolution is not looked at, so the 0 that fails in the row
             // above does no harm here.
             v.hasCoverDpi = false;
         },
         true},
        {"145.1 cm at 350 dpi", centimetres(145.1, 350, true), true},
        {"145.2 cm at 350 dpi", centimetres(145.2, 350, true), false},
        {"84.6 cm with a 600 dpi cover", centimetres(84.6, 600, true), true},
        {"84.7 cm with a 600 dpi cover", centimetres(84.7, 600, true), false},
        {"84.7 cm with no cover", centimetres(84.7, 600, false), true},
        {"57.2 in at 350 dpi",
         [](Values& v) {
             v.unit = Values::unitIn;
             // 57.2 * 350 = 20020 px, just over the limit; the height is bounded like the width.
             v.sizes[Values::unitIn][Values::canvasHeight] = 57.2;
         },
         false},
    };
    for (const Case& each : cases) {
        // Built anew for each row, since the change is made in place and would otherwise add up.
        Values values = validPixelForm();
        each.change(values);
        EXPECT_EQ(Model::isValid(values), each.valid) << each.what;
    }
}

TEST(ProjectConfigModel, APresetFillsItsUnitAndLeavesTheRest)
{
    Values values = validPixelForm();
    // The spine is set beforehand because the preset used below does not fill it; the 1.0 must
    // still be there afterwards.
    values.spine[Values::unitCm] = 1.0;
    const Values before = values;
    // The rows just before the first and just after the last preset. Both are refused and leave
    // the sizes as they were. The cast gives both entries the same type, which the braced list
    // needs.
    for (const int row : {-1, int(Model::presetCount())}) {
        EXPECT_FALSE(Model::applyPreset(row, values)) << row;
        EXPECT_EQ(values.sizes, before.sizes);
    }

    // A5 in millimetres, shown in centimetres.
    ASSERT_TRUE(Model::applyPreset(2, values));
    EXPECT_EQ(values.unit, Values::unitCm);
    EXPECT_TRUE(values.cropMarks);
    // The first two entries, the canvas, are 0.0: the preset gives the finished page of 148 x 210
    // mm and the inner frame, not the canvas itself.
    EXPECT_EQ(values.sizes[Values::unitCm], (std::array<double, 6>{0.0, 0.0, 14.8, 21.0, 12.2, 18.0}));
    EXPECT_DOUBLE_EQ(values.bleed[Values::unitCm], 0.3);
    EXPECT_DOUBLE_EQ(values.spine[Values::unitCm], 1.0);
    // The pixel sizes entered before are kept, because each unit has its own row of sizes.
    EXPECT_EQ(values.sizes[Values::unitPx], before.sizes[Values::unitPx]);
    EXPECT_EQ(std::tuple(values.pageProgressionDirection, values.firstPageSpread, values.pageDpi),
              std::tuple(2, 3, 350));

    // The last preset: thousandths of an inch, grey pages at 600 dpi.
    values.transparentBackground = true;
    // Applied on top of the earlier preset, so the unit, colour mode and resolutions must all be
    // replaced.
    ASSERT_TRUE(Model::applyPreset(int(Model::presetCount()) - 1, values));
    EXPECT_EQ(values.unit, Values::unitIn);
    // Stored thousandths are divided by 1000: 9750 becomes 9.75, and a bleed of 250 becomes 0.25.
    EXPECT_EQ(values.sizes[Values::unitIn], (std::array<double, 6>{0.0, 0.0, 9.75, 15.0, 9.0, 14.25}));
    EXPECT_DOUBLE_EQ(values.bleed[Values::unitIn], 0.25);
    EXPECT_EQ(std::tuple(values.pageColourMode, values.pageDpi, values.coverColourMode, values.coverDpi),
              std::tuple(2, 600, 1, 350));
    // This preset also switches off the transparency set just above.
    EXPECT_FALSE(values.transparentBackground);
}

// Goes through the conversions one way and the other: factors between units, numbers to field
// text, and field text to numbers, where 0 stands for "no usable value".
TEST(ProjectConfigModel, SizeFieldsReadAndShowInTheirUnit)
{
    EXPECT_DOUBLE_EQ(Model::unitFactor(Values::unitIn, Values::unitPx, 350), 350.0);
    // One pixel at 100 dpi is 0.01 inch, which is 0.0254 cm. Between centimetres and inches, as in
    // the next line, the resolution has no effect.
    EXPECT_DOUBLE_EQ(Model::unitFactor(Values::unitPx, Values::unitCm, 100), 0.0254);
    EXPECT_DOUBLE_EQ(Model::unitFactor(Values::unitCm, Values::unitIn, 600), 1 / 2.54);

    // Zero and negative lengths give an empty field and not "0".
    EXPECT_EQ(Model::sizeText(0.0, Values::unitPx), QString());
    EXPECT_EQ(Model::sizeText(-3.0, Values::unitCm), QString());
    EXPECT_EQ(Model::sizeText(1000.4, Values::unitPx), QStringLiteral("1000"));
    EXPECT_EQ(Model::sizeText(14.8, Values::unitCm), QStringLiteral("14.8"));
    // Inches are shown with three decimals, centimetres with one and pixels with none.
    EXPECT_EQ(Model::sizeText(0.25, Values::unitIn), QStringLiteral("0.250"));

    // Pixels must be whole numbers; a fraction makes the entry unusable and is not cut to 12.
    EXPECT_DOUBLE_EQ(Model::parseSize(QStringLiteral("12.5"), Values::unitPx), 0.0);
    EXPECT_DOUBLE_EQ(Model::parseSize(QStringLiteral("12.5"), Values::unitCm), 12.5);
    // Qt's own number reading accepts "inf" as infinity, so parseSize has to turn it into 0 for
    // the later size calculations.
    EXPECT_DOUBLE_EQ(Model::parseSize(QStringLiteral("inf"), Values::unitIn), 0.0);
    EXPECT_DOUBLE_EQ(Model::parseSize(QStringLiteral(""), Values::unitIn), 0.0);
    // The last character is a letter. The whole text is rejected, and the leading 35 is not used.
    EXPECT_EQ(Model::parseDpi(QStringLiteral("35o")), 0);

    Values values;
    // Fresh values hold no resolution, so the fallback is used.
    EXPECT_EQ(Model::effectiveDpi(values), Model::fallbackDpi);
    values.pageDpi = 350;
    values.coverDpi = 600;
    // The cover's 600 is ignored until useCoverDpi is set.
    EXPECT_EQ(Model::effectiveDpi(values), 350);
    values.useCoverDpi = true;
    EXPECT_EQ(Model::effectiveDpi(values), 600);
}
