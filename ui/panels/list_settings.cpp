/*
 * Stores two lists as numbered INI entries and reads them back. Reading asks for entry 0, 1, 2 and
 * so on and ends at the first one lacking its leading key, so a gap hides everything after it.
 * Writing clears the file before numbering from 0 and ends with a sync, so the entries are handed
 * to the file before the call returns.
 */
#include "ui/panels/list_settings.h"

#include <QColor>
#include <QSettings>
#include <QVariant>

#include "engine/base/numeric.h"
#include "engine/paint/brush_info.h"

namespace {

// More entries than any user keeps: reading stops there.
constexpr int brushSizeSettingsMaxEntries = 1000;
constexpr int paletteSettingsMaxEntries = 100000;
constexpr int paletteChannelMaximum = 255;

QString listSettingsKey(int entry, const char* key)
{
    // Entry 3 with "size" gives "3/size", which the INI form keeps as the key size in the group
    // [3].
    return QString::number(entry) + QLatin1Char('/') + QLatin1String(key);
}

// A channel of an entry: written as a one-byte variant, which Qt's INI form keeps as
// "@Variant(...)", or by hand as digits; both convert through the variant's own rules.
int paletteChannel(const QSettings& file, int entry, const char* key)
{
    const QVariant value = file.value(listSettingsKey(entry, key));
    // Only an absent channel becomes 255. One that is present but no number converts to 0, while
    // 300 is held to 255 and 12.7 is cut to 12.
    if (!value.isValid())
        return paletteChannelMaximum;
    return int(tolv::clampReal(value.toDouble(), 0.0, double(paletteChannelMaximum)));
}

} // namespace

std::vector<double> defaultBrushSizes()
{
    return {1, 1.5, 2, 3, 4, 5, 7, 10, 12, 15, 20, 25, 30, 40, 50, 70, 100, 150, 200, 300, 400, 500, 700, 1000};
}

std::vector<double> readBrushSizeSettings(QSettings& file)
{
    std::vector<double> sizes;
    for (int i = 0; i < brushSizeSettingsMaxEntries; ++i) {
        const QVariant size = file.value(listSettingsKey(i, "size"));
        if (!size.isValid())
            break;
        // A value that is no number converts to 0 and is raised to the smallest size; it does not
        // end the list.
        sizes.push_back(tolv::clampReal(size.toDouble(), tolv::kBrushMinSize, tolv::kBrushMaxSize));
    }
    // An empty list that was written therefore reads back as the default sizes.
    return sizes.empty() ? defaultBrushSizes() : sizes;
}

void writeBrushSizeSettings(QSettings& file, const std::vector<double>& sizes)
{
    // Without this, writing three sizes over five would leave "3/size" and "4/size" behind, and
    // the next reading would take them in.
    file.clear();
    for (size_t i = 0; i < sizes.size(); ++i)
        file.setValue(listSettingsKey(int(i), "size"), sizes[i]);
    file.sync();
}

std::vector<tolv::CMangaPalette> readPaletteSettings(QSettings& file)
{
    std::vector<tolv::CMangaPalette> colours;
    for (int i = 0; i < paletteSettingsMaxEntries; ++i) {
        // The name alone decides whether an entry exists. An empty name still counts, and an entry
        // with a name but no channels reads as white.
        const QVariant name = file.value(listSettingsKey(i, "name"));
        if (!name.isValid())
            break;
        tolv::CMangaPalette colour;
        colour.color = qRgb(paletteChannel(file, i, "r"), paletteChannel(file, i, "g"), paletteChannel(file, i, "b"));
        colour.name = name.toString().toStdU16String();
        colours.push_back(colour);
    }
    return colours;
}

void writePaletteSettings(QSettings& file, const std::vector<tolv::CMangaPalette>& colours)
{
    file.clear();
    for (size_t i = 0; i < colours.size(); ++i) {
        const int entry = int(i);
        const QRgb colour = colours[i].color;
        file.setValue(listSettingsKey(entry, "name"), QString::fromStdU16String(colours[i].name));
        // One-byte channels, as the files of earlier versions hold them.
        file.setValue(listSettingsKey(entry, "r"), QVariant::fromValue(uchar(qRed(colour))));
        file.setValue(listSettingsKey(entry, "g"), QVariant::fromValue(uchar(qGreen(colour))));
        file.setValue(listSettingsKey(entry, "b"), QVariant::fromValue(uchar(qBlue(colour))));
    }
    file.sync();
}
