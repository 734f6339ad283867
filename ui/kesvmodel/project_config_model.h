#pragma once

#include <QString>

#include <array>
#include <cstddef>
#include <span>

namespace Kesv {
class ImageContainerBase;
}

// What the project form shows, as plain values: the text fields, the chosen entries' data and the size
// grid in every unit. The form reads its fields into this record, lets the model load, fill or check
// it, and shows it again; nothing here knows a widget.
struct ProjectConfigValues {
    // The page-size grid: one row of fields for each size, one column for each unit. Width and height
    // are neighbours, the width first.
    enum SizeField { canvasWidth, canvasHeight, finishedWidth, finishedHeight, safeAreaWidth, safeAreaHeight };
    enum SizeUnit { unitPx, unitCm, unitIn };
    static constexpr size_t sizeFieldCount = 6;
    static constexpr size_t unitCount = 3;

    QString title;
    QString description;
    bool transparentBackground = false;
    int pageColourMode = 0;
    int pageDpi = 0;
    int coverColourMode = 0;
    int coverDpi = 0;
    // The sizes convert at the cover resolution instead of the page one.
    bool useCoverDpi = false;
    // A project with a cover: its resolution is checked too.
    bool hasCoverDpi = true;
    SizeUnit unit = unitPx;
    bool cropMarks = false;
    // By unit, then field; 0 for an empty field. The unit above is the one edited, the others follow.
    std::array<std::array<double, sizeFieldCount>, unitCount> sizes{};
    std::array<double, unitCount> bleed{};
    std::array<double, unitCount> spine{};
    int pageProgressionDirection = 0;
    int renditionOrientation = 0;
    int renditionSpread = 0;
    int firstPageSpread = 0;
    int bookbindingType = 0;
    int coverSourceType = 0;
};

// The project form's rules without its widgets: limits, presets, unit conversions, the validity check, and
// the mapping between the record and the project object.
class ProjectConfigModel {
public:
    using SizeField = ProjectConfigValues::SizeField;
    using SizeUnit = ProjectConfigValues::SizeUnit;

    static constexpr int maxTitleLength = 128;
    static constexpr int maxDescriptionLength = 4096;
    static constexpr int maxSidePx = 20000;
    static constexpr int maxDpi = 2400;
    static constexpr int maxInitialPages = 16;
    static constexpr int defaultInitialPages = 3;
    // Before a resolution is chosen the sizes convert at 72 dpi.
    static constexpr int fallbackDpi = 72;
    static constexpr int maxBleedPx = 1000;
    static constexpr double maxBleedCm = 10.0;
    static constexpr double maxBleedIn = 3.937;
    static constexpr double bleedStepCm = 0.1;
    static constexpr double bleedStepIn = 0.125;
    static constexpr double centimetresPerInch = 2.54;

    // The entries of a choice list: the enum's value as the item's data, the text's id (0 none).
    struct Choice {
        int value;
        int textId;
    };
    enum class ChoiceList { pageProgression, orientation, spread, firstPageSpread, bookbinding, coverSource };
    static std::span<const Choice> choices(ChoiceList list);
    // The resolutions the selectors offer.
    static std::span<const char* const> dpiChoices();

    // The ready-made page sizes, each named by a text id.
    static size_t presetCount();
    static int presetTextId(size_t row);
    // Fills the preset's sizes in its unit, reading settings, colour modes and resolutions, crop marks and
    // a white background; the rest stays. False for a row that is no preset.
    static bool applyPreset(int row, ProjectConfigValues& values);

    // A size field's number and text: pixels whole, the others decimal; 0 when the text does not read;
    // an empty text for 0 or less.
    static double parseSize(const QString& text, SizeUnit unit);
    static QString sizeText(double value, SizeUnit unit);
    // What one length of a unit is in another at that resolution.
    static double unitFactor(SizeUnit from, SizeUnit to, int dpi);
    // A resolution selector's text as a number; 0 when it does not read.
    static int parseDpi(const QString& text);

    // The resolution the sizes convert at: the cover's or the pages', 72 when none is chosen.
    static int effectiveDpi(const ProjectConfigValues& values);
    // Every value fits: a title, a size above 0 pixels, resolutions above 0, and a canvas of at most
    // 20000 pixels each way at the page resolution and at the cover resolution.
    static bool isValid(const ProjectConfigValues& values);

    // Takes what the source project holds: the copy's title names the source. Only the parts the edited
    // project has (reading settings for a book, print settings and cover for a comic) are read; the rest
    // stays.
    static void load(const Kesv::ImageContainerBase& source, const Kesv::ImageContainerBase& project, bool copying,
                     ProjectConfigValues& values);
    // Writes the values into the project; lengths go in the unit's whole steps.
    static void writeTo(const ProjectConfigValues& values, Kesv::ImageContainerBase& project);
};
