/*
 * Turns a tab's JSON settings and a base colour into the list of swatches that the palette widget
 * paints. fromJson reads the settings, then generatePaletteGrid walks the columns:
 * paletteColumnHue gives each its hue, the first swatch keeps the base colour's own saturation and
 * brightness, and the rows below step through the configured ranges or follow the base colour.
 */
#include "ui/features/palettegen/palette_grid.h"

#include <QJsonArray>

#include <algorithm>
#include <cmath>

#include "engine/pixel/colour_model.h"

namespace {

constexpr int paletteFullCircle = 360;
constexpr double palettePercent = 100.0;

uint32_t paletteHsv(int hue, double saturation, double value)
{
    uint32_t pixel = 0;
    tolv::hsvToPixel(double(hue), saturation, value, &pixel);
    return pixel;
}

} // namespace

TPaletteGridSettings TPaletteGridSettings::fromJson(const QJsonObject& settings)
{
    TPaletteGridSettings out;
    out.huePattern = settings.value(QStringLiteral("huePattern")).toInt(0);
    out.hCount = settings.value(QStringLiteral("hCount")).toInt(0);
    out.vCount = settings.value(QStringLiteral("vCount")).toInt(0);
    out.hueDeg = settings.value(QStringLiteral("hueDeg")).toInt(0);
    out.sStart = settings.value(QStringLiteral("sStart")).toInt(0);
    out.sEnd = settings.value(QStringLiteral("sEnd")).toInt(0);
    out.bStart = settings.value(QStringLiteral("bStart")).toInt(0);
    out.bEnd = settings.value(QStringLiteral("bEnd")).toInt(0);
    out.sCurVal = settings.value(QStringLiteral("sCurVal")).toBool(false);
    out.bCurVal = settings.value(QStringLiteral("bCurVal")).toBool(false);
    for (const QJsonValue& angle : settings.value(QStringLiteral("customDeg")).toArray())
        out.customDeg.push_back(angle.toInt(0));
    return out;
}

// Angle and division share the second branch, which centres the offsets on column hCount / 2. With
// base 10, 12 columns and hueDeg 30, column 0 gets (0 - 6) * 30 = -180, so -170, wrapped to 190,
// while column 6 keeps the base hue. A custom column past the end of the list keeps it too.
int paletteColumnHue(double baseHue, const TPaletteGridSettings& settings, int column)
{
    double hue = baseHue;
    if (settings.huePattern == TPaletteGridSettings::patternCustom)
        hue += column < int(settings.customDeg.size()) ? settings.customDeg[size_t(column)] : 0;
    else
        hue += (column - settings.hCount / 2) * settings.hueDeg;
    // Negative sums are lifted first because % keeps the sign of its left operand; sums of 360 or
    // more are left to the % below.
    while (hue < 0)
        hue += paletteFullCircle;
    // The fraction of the base hue goes here: 359.6 stays 359.
    return int(std::trunc(hue)) % paletteFullCircle;
}

std::vector<TPaletteGridCell> generatePaletteGrid(uint32_t baseColour, const TPaletteGridSettings& settings)
{
    std::vector<TPaletteGridCell> cells;
    if (settings.hCount <= 0)
        return cells;
    const int rows = std::max(settings.vCount, 0);
    cells.reserve(size_t(settings.hCount) * size_t(rows + 1));
    // Dividing by the row count leaves the end value out: 0 to 100 over 5 rows gives 0, 20, 40, 60
    // and 80.
    const double stepS = double(settings.sEnd - settings.sStart) / settings.vCount;
    const double stepB = double(settings.bEnd - settings.bStart) / settings.vCount;
    for (int c = 0; c < settings.hCount; ++c) {
        double h = 0;
        double s = 0;
        double v = 0;
        tolv::pixelToHsv(baseColour, h, s, v);
        const int hue = paletteColumnHue(h, settings, c);
        cells.push_back({c, 0, paletteHsv(hue, s, v), s == 0.0});
        for (int j = 0; j < rows; ++j) {
            const double value = settings.bCurVal ? v : (settings.bStart + j * stepB) / palettePercent;
            const double saturation = settings.sCurVal ? s : (settings.sStart + j * stepS) / palettePercent;
            cells.push_back({c, j + 1, paletteHsv(hue, saturation, value), saturation == 0.0});
        }
    }
    return cells;
}
