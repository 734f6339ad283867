/*
 * Carries project settings between the form's value record, a table of ready-made page sizes and a
 * project object. A record is filled by load or applyPreset, checked by isValid and put into a
 * project by writeTo; everything these functions change is in the record or project passed in.
 * load and applyPreset fill the sizes of the record's current unit alone, while isValid also reads
 * the pixel column. For centimetres and inches the pixel sizes therefore have to be converted,
 * with unitFactor at effectiveDpi, before the check.
 */
#include "ui/kesvmodel/project_config_model.h"

#include <cmath>

#include "ui/kesvmodel/kesv_image_container.h"

namespace {

using Values = ProjectConfigValues;
using Choice = ProjectConfigModel::Choice;

// Written for an opaque background; a transparent one is stored as 0, the value load tests for.
constexpr quint32 opaqueWhite = 0xFFFFFFFFu;
constexpr int fullColour = 1;
constexpr int grayscale = 2;
// Indexed by SizeUnit: 21 cm shows as 21.0 and 9.75 in as 9.750. The next table has its own order,
// with inches before millimetres, so a SizeUnit must not index it.
constexpr int decimalsOf[Values::unitCount] = {0, 1, 3};
// The project's unit scales: pixels, thousandths of an inch, millimetres.
constexpr double stepsOf[Values::unitCount] = {1.0, 1000.0, 10.0};
// Indexed by SizeUnit, the way back from formUnitOf, except that micrometres return as
// millimetres.
constexpr int storedUnitOf[Values::unitCount] = {Kesv::ImageContainerBase::unitPx, Kesv::ImageContainerBase::unitMm,
                                                 Kesv::ImageContainerBase::unitMilliInch};
constexpr std::array<const char*, 6> dpiTexts = {"72", "96", "144", "192", "350", "600"};

// A page size the form offers ready-made. Lengths are in the unit's whole steps (pixels, thousandths of
// an inch, millimetres); -1 none.
struct TProjectPreset {
    int textId;
    int direction;
    int firstPageSpread;
    // One of px, mm or mil below; it decides both the divisor of the lengths and the record's
    // unit.
    int unit;
    // Has to agree with the lengths that are filled in: with crop marks isValid requires the
    // finished size, without them the canvas.
    bool cropMarks;
    int canvasWidth;
    int canvasHeight;
    int finishedWidth;
    int finishedHeight;
    int safeWidth;
    int safeHeight;
    int bleed;
    int pageColourMode;
    int pageDpi;
    int coverColourMode;
    int coverDpi;
};
constexpr int px = Kesv::ImageContainerBase::unitPx;
constexpr int mm = Kesv::ImageContainerBase::unitMm;
constexpr int mil = Kesv::ImageContainerBase::unitMilliInch;
// Rows are addressed by position, so inserting or moving one changes which preset a row number
// means.
constexpr TProjectPreset projectPresets[] = {
    {1200, 3, 1, px, false, 960, 1280, -1, -1, -1, -1, -1, fullColour, 350, fullColour, 350},
    {1201, 3, 1, px, false, 1920, 2560, -1, -1, -1, -1, -1, fullColour, 350, fullColour, 350},
    {1202, 2, 3, mm, true, -1, -1, 148, 210, 122, 180, 3, fullColour, 350, fullColour, 350},
    {1203, 2, 3, mm, true, -1, -1, 148, 210, 122, 180, 3, grayscale, 600, fullColour, 350},
    {1204, 2, 3, mm, true, -1, -1, 182, 257, 150, 220, 3, fullColour, 350, fullColour, 350},
    {1205, 2, 3, mm, true, -1, -1, 182, 257, 150, 220, 3, grayscale, 600, fullColour, 350},
    {1206, 2, 3, mm, true, -1, -1, 220, 310, 180, 270, 7, fullColour, 350, fullColour, 350},
    {1207, 2, 3, mm, true, -1, -1, 220, 310, 180, 270, 7, grayscale, 600, fullColour, 350},
    {1208, 1, 4, mil, true, -1, -1, 9750, 15000, 9000, 14250, 250, fullColour, 350, fullColour, 350},
    {1209, 1, 4, mil, true, -1, -1, 9750, 15000, 9000, 14250, 250, grayscale, 600, fullColour, 350},
};

constexpr Choice pageProgressionChoices[] = {{1, 1016}, {2, 1017}, {3, 1018}};
constexpr Choice orientationChoices[] = {{1, 1019}, {2, 1020}, {3, 1021}};
constexpr Choice spreadChoices[] = {{1, 1025}, {2, 1026}, {3, 1027}, {4, 1028}, {5, 1029}};
constexpr Choice pageSpreadChoices[] = {{1, 2018}, {2, 2019}, {3, 2020}, {4, 2021}};
// The entry 0 without a text matches what writeTo stores when there are no crop marks.
constexpr Choice bookbindingChoices[] = {{0, 0}, {1, 1036}, {2, 1037}};
constexpr Choice coverSourceChoices[] = {{0, 0}, {1, 1038}, {2, 1039}, {3, 1040}, {4, 1041}, {5, 1042}, {6, 1043}};

// The form's unit for a project's stored unit; micrometres show as centimetres.
Values::SizeUnit formUnitOf(int storedUnit)
{
    switch (storedUnit) {
    case Kesv::ImageContainerBase::unitMm:
    case Kesv::ImageContainerBase::unitUm:
        return Values::unitCm;
    case Kesv::ImageContainerBase::unitMilliInch:
        return Values::unitIn;
    // Any other stored value, not only the pixel unit, is treated as pixels.
    default:
        return Values::unitPx;
    }
}

} // namespace

// The spans point at the constant tables above, which live as long as the program, so a caller may
// keep them.
std::span<const Choice> ProjectConfigModel::choices(ChoiceList list)
{
    switch (list) {
    case ChoiceList::pageProgression:
        return pageProgressionChoices;
    case ChoiceList::orientation:
        return orientationChoices;
    case ChoiceList::spread:
        return spreadChoices;
    case ChoiceList::firstPageSpread:
        return pageSpreadChoices;
    case ChoiceList::bookbinding:
        return bookbindingChoices;
    case ChoiceList::coverSource:
        return coverSourceChoices;
    }
    // Reached only by a value outside the enum, which gets an empty list.
    return {};
}

std::span<const char* const> ProjectConfigModel::dpiChoices()
{
    return dpiTexts;
}

size_t ProjectConfigModel::presetCount()
{
    return std::size(projectPresets);
}

int ProjectConfigModel::presetTextId(size_t row)
{
    return row < presetCount() ? projectPresets[row].textId : 0;
}

bool ProjectConfigModel::applyPreset(int row, ProjectConfigValues& values)
{
    // The sign is tested before the cast to size_t, where -1 would become a huge index.
    if (row < 0 || row >= int(presetCount()))
        return false;
    const TProjectPreset& preset = projectPresets[size_t(row)];
    values.pageProgressionDirection = preset.direction;
    values.firstPageSpread = preset.firstPageSpread;
    values.cropMarks = preset.cropMarks;
    values.transparentBackground = false;
    values.unit = formUnitOf(preset.unit);
    // Maps the preset's unit to the order of stepsOf: thousandths of an inch to 1, millimetres to
    // 2, pixels to 0.
    const double steps = stepsOf[preset.unit == mil ? 1 : preset.unit == mm ? 2 : 0];
    // 148 mm / 10 is 14.8 cm, and 9750 thousandths / 1000 is 9.75 in. A -1 becomes 0, the record's
    // empty field.
    const auto value = [steps](int length) { return length < 0 ? 0.0 : length / steps; };
    // The unit must be set by now, as it picks the column. All six fields are replaced, so a
    // preset with a finished size clears the canvas; the other two columns keep their earlier
    // numbers until they are converted.
    auto& sizes = values.sizes[values.unit];
    sizes = {value(preset.canvasWidth),    value(preset.canvasHeight), value(preset.finishedWidth),
             value(preset.finishedHeight), value(preset.safeWidth),    value(preset.safeHeight)};
    // The spine is no part of a preset and keeps its value.
    values.bleed[values.unit] = value(preset.bleed);
    values.pageColourMode = preset.pageColourMode;
    values.pageDpi = preset.pageDpi;
    values.coverColourMode = preset.coverColourMode;
    values.coverDpi = preset.coverDpi;
    return true;
}

double ProjectConfigModel::parseSize(const QString& text, SizeUnit unit)
{
    bool ok = false;
    if (unit == ProjectConfigValues::unitPx) {
        // Whole numbers only: "12.5" does not read as pixels and gives 0. Negative numbers come
        // back as they are.
        const int value = text.toInt(&ok);
        return ok ? value : 0.0;
    }
    const double value = text.toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

QString ProjectConfigModel::sizeText(double value, SizeUnit unit)
{
    // Zero is the empty field, so it shows as no text, and parseSize reads that empty text back as
    // 0.
    return value <= 0.0 ? QString() : QString::number(value, 'f', decimalsOf[unit]);
}

// A length is multiplied by the result: from centimetres to pixels at 350 dpi the factor is 350 /
// 2.54, about 137.8, so 21 cm is about 2893.7 pixels. The dpi must be above 0 because it divides;
// effectiveDpi never returns less than 1. Between centimetres and inches it has no influence.
double ProjectConfigModel::unitFactor(SizeUnit from, SizeUnit to, int dpi)
{
    // Every unit converts through inches.
    const double toInches[Values::unitCount] = {1.0 / dpi, 1.0 / centimetresPerInch, 1.0};
    const double fromInches[Values::unitCount] = {double(dpi), centimetresPerInch, 1.0};
    return toInches[from] * fromInches[to];
}

int ProjectConfigModel::parseDpi(const QString& text)
{
    bool ok = false;
    // No upper limit is applied here. The 0 for unreadable text makes effectiveDpi fall back to
    // 72, and isValid refuses it for the pages.
    const int value = text.toInt(&ok);
    return ok ? value : 0;
}

int ProjectConfigModel::effectiveDpi(const ProjectConfigValues& values)
{
    // Only the chosen resolution counts: with useCoverDpi set and a cover resolution of 0 the
    // result is 72, even if the pages have 350.
    const int dpi = values.useCoverDpi ? values.coverDpi : values.pageDpi;
    return dpi < 1 ? fallbackDpi : dpi;
}

bool ProjectConfigModel::isValid(const ProjectConfigValues& values)
{
    using V = ProjectConfigValues;
    if (values.title.isEmpty())
        return false;
    // The minimum is tested in pixels whatever the unit, so a size in centimetres whose pixel
    // column is still 0 fails here.
    const auto& pixels = values.sizes[V::unitPx];
    const V::SizeField width = values.cropMarks ? V::finishedWidth : V::canvasWidth;
    const V::SizeField height = values.cropMarks ? V::finishedHeight : V::canvasHeight;
    if (pixels[width] <= 0 || pixels[height] <= 0)
        return false;
    // Without a cover this becomes 0, which the loop below skips.
    const int coverDpi = values.hasCoverDpi ? values.coverDpi : 0;
    if (values.hasCoverDpi && coverDpi <= 0)
        return false;
    if (values.pageDpi <= 0)
        return false;
    const auto& sizes = values.sizes[values.unit];
    // Pixels do not depend on a resolution, so one direct comparison does; 20000 itself passes.
    if (values.unit == V::unitPx)
        return sizes[V::canvasWidth] <= maxSidePx && sizes[V::canvasHeight] <= maxSidePx;
    // The canvas in pixels, not rounded, at the page resolution and at the cover resolution.
    const double toInches = values.unit == V::unitCm ? 1.0 / centimetresPerInch : 1.0;
    // At 350 dpi a side of 145.1 cm is about 19994 pixels and passes, while 145.2 cm is about
    // 20008 and fails. The higher of the two resolutions sets the limit.
    for (const int dpi : {values.pageDpi, coverDpi}) {
        if (dpi <= 0)
            continue;
        for (const V::SizeField field : {V::canvasWidth, V::canvasHeight}) {
            if (dpi * sizes[field] * toInches > maxSidePx)
                return false;
        }
    }
    return true;
}

// The project's type decides which parts are filled, the source's type where they come from. The
// two may differ, and then defaults stand in.
void ProjectConfigModel::load(const Kesv::ImageContainerBase& source, const Kesv::ImageContainerBase& project,
                              bool copying, ProjectConfigValues& values)
{
    using V = ProjectConfigValues;
    values.title = copying ? QStringLiteral("Copy From %1").arg(source.title()) : source.title();
    values.description = source.description().left(maxDescriptionLength);
    values.transparentBackground = source.defaultBackgroundColor() == 0;
    values.pageColourMode = source.defaultColorMode();
    values.pageDpi = source.defaultDPI();

    // Only this unit's column is filled. A source in micrometres is read through its centimetre
    // values.
    const V::SizeUnit unit = formUnitOf(source.defaultUnit());
    values.unit = unit;
    auto& sizes = values.sizes[unit];
    // The argument order matters: centimetres and inches are both doubles, so swapping them would
    // still compile.
    const auto inUnit = [unit](double cm, double inch, int pixels) {
        return unit == V::unitCm ? cm : unit == V::unitIn ? inch : double(pixels);
    };
    sizes[V::canvasWidth] = inUnit(source.defaultWidthCm(), source.defaultWidthInch(), source.defaultWidthPx());
    sizes[V::canvasHeight] = inUnit(source.defaultHeightCm(), source.defaultHeightInch(), source.defaultHeightPx());

    // Null when the source is no book; a book project then starts with direction 3 and with 1 for
    // the other reading settings.
    const auto* sourceBook = dynamic_cast<const Kesv::BookBase*>(&source);
    if (dynamic_cast<const Kesv::BookBase*>(&project)) {
        values.pageProgressionDirection = sourceBook ? sourceBook->pageProgressionDirection() : 3;
        values.renditionOrientation = sourceBook ? sourceBook->renditionOrientation() : 1;
        values.renditionSpread = sourceBook ? sourceBook->renditionSpread() : 1;
        values.firstPageSpread = sourceBook ? sourceBook->defaultRenditionFirstPageSpread() : 1;
    }

    if (!dynamic_cast<const Kesv::Comic*>(&project)) {
        // No cover and no print settings.
        values.cropMarks = false;
        // Conversions then use the page resolution, and isValid ignores coverDpi, which keeps its
        // old value.
        values.useCoverDpi = false;
        values.hasCoverDpi = false;
        return;
    }
    const auto* comic = dynamic_cast<const Kesv::Comic*>(&source);
    // A comic project from another kind of source: the cover starts with the page mode and
    // resolution, while frame sizes, bleed and spine stay as they were in the record.
    if (!comic) {
        values.cropMarks = false;
        values.coverColourMode = source.defaultColorMode();
        values.coverDpi = source.defaultDPI();
        return;
    }
    values.cropMarks = comic->hasFrameSize();
    // Without a frame, the finished and safe sizes, bleed and spine keep what the record held.
    if (comic->hasFrameSize()) {
        sizes[V::finishedWidth] =
            inUnit(comic->outerFrameWidthCm(), comic->outerFrameWidthInch(), comic->outerFrameWidthPx());
        sizes[V::finishedHeight] =
            inUnit(comic->outerFrameHeightCm(), comic->outerFrameHeightInch(), comic->outerFrameHeightPx());
        sizes[V::safeAreaWidth] =
            inUnit(comic->innerFrameWidthCm(), comic->innerFrameWidthInch(), comic->innerFrameWidthPx());
        sizes[V::safeAreaHeight] =
            inUnit(comic->innerFrameHeightCm(), comic->innerFrameHeightInch(), comic->innerFrameHeightPx());
        values.bleed[unit] = inUnit(comic->bleedWidthCm(), comic->bleedWidthInch(), comic->defaultBleedWidthPx());
        values.spine[unit] = inUnit(comic->spineWidthCm(), comic->spineWidthInch(), comic->defaultSpineWidthPx());
    }
    // A cover mode of 0, or a cover resolution of 0 or less, is replaced by the pages' value:
    // pages at 600 dpi with a cover at 0 give a cover at 600.
    const int coverMode = comic->defaultColorModeCover();
    values.coverColourMode = coverMode != 0 ? coverMode : source.defaultColorMode();
    values.coverDpi = comic->defaultDPICover() > 0 ? comic->defaultDPICover() : source.defaultDPI();
    values.bookbindingType = comic->bookbindingType();
    values.coverSourceType = comic->coverSourceType();
}

void ProjectConfigModel::writeTo(const ProjectConfigValues& values, Kesv::ImageContainerBase& project)
{
    using V = ProjectConfigValues;
    project.setTitle(values.title);
    project.setDescription(values.description);
    project.setDefaultBackgroundColor(values.transparentBackground ? 0u : opaqueWhite);
    project.setDefaultColorMode(values.pageColourMode);
    project.setDefaultDPI(values.pageDpi);

    // Lengths go into the project in its unit's whole steps: pixels, millimetres or thousandths of an inch.
    const V::SizeUnit unit = values.unit;
    // Centimetres and inches round to the nearest step: 14.8 cm becomes 148, 9.75 in becomes 9750.
    // The 0.5 is needed because a product can land just below the whole number, which int alone
    // would cut to one step less. Pixels are cut: 2893.7 becomes 2893.
    const auto stored = [unit](double value) {
        return unit == V::unitPx ? int(value) : int(std::floor(value * (unit == V::unitCm ? 10.0 : 1000.0) + 0.5));
    };
    const auto& sizes = values.sizes[unit];
    // The lengths count in this unit, so unit and numbers have to be written together.
    project.setDefaultUnit(storedUnitOf[unit]);
    project.setDefaultHeight(stored(sizes[V::canvasHeight]));
    project.setDefaultWidth(stored(sizes[V::canvasWidth]));

    // As in load, the project's own type decides what is written; one that is no book skips this
    // block.
    if (auto* book = dynamic_cast<Kesv::BookBase*>(&project)) {
        book->setPageProgressionDirection(values.pageProgressionDirection);
        book->setRenditionLayout(1);
        book->setRenditionOrientation(values.renditionOrientation);
        book->setRenditionSpread(values.renditionSpread);
        book->setDefaultRenditionFirstPageSpread(values.firstPageSpread);
    }
    auto* comic = dynamic_cast<Kesv::Comic*>(&project);
    if (!comic)
        return;
    if (values.cropMarks) {
        comic->setDefaultBleedWidth(stored(values.bleed[unit]));
        comic->setDefaultInnerFrameHeight(stored(sizes[V::safeAreaHeight]));
        comic->setDefaultInnerFrameWidth(stored(sizes[V::safeAreaWidth]));
        comic->setDefaultOuterFrameHeight(stored(sizes[V::finishedHeight]));
        comic->setDefaultOuterFrameWidth(stored(sizes[V::finishedWidth]));
        comic->setDefaultSpineWidth(stored(values.spine[unit]));
        comic->setBookbindingType(values.bookbindingType);
        comic->setCoverSourceType(values.coverSourceType);
    } else {
        // Print values may still be in the record, so the project's are reset explicitly: both
        // types to 0, the six lengths to -1.
        comic->setBookbindingType(0);
        comic->setCoverSourceType(0);
        // Each setter in the list must keep the signature void(int), or the loop does not compile.
        for (void (Kesv::Comic::*set)(int) :
             {&Kesv::Comic::setDefaultBleedWidth, &Kesv::Comic::setDefaultInnerFrameHeight,
              &Kesv::Comic::setDefaultInnerFrameWidth, &Kesv::Comic::setDefaultOuterFrameHeight,
              &Kesv::Comic::setDefaultOuterFrameWidth, &Kesv::Comic::setDefaultSpineWidth})
            (comic->*set)(-1);
    }
    // Written with or without crop marks, since a cover has its colours and resolution either way.
    comic->setDefaultColorModeCover(values.coverColourMode);
    comic->setDefaultDPICover(values.coverDpi);
}
