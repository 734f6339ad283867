/*
 * Reads and writes the brush list and the brush groups as ini entries numbered from 0, where the
 * first number without a name ends the list. takeOverBrushListFile works on the file on disk and
 * has to run before the list is first rewritten, since a rewrite stamps the current version and
 * the old content is then no longer backed up. The readers append to the vector they are given;
 * the writers clear the file and write everything anew. Group indices can be checked only when
 * both lists are read, which is why confineBrushGroups is a separate step.
 */
#include "ui/brush/brush_list_settings.h"

#include <QFile>
#include <QSettings>
#include <QVariant>

#include <algorithm>
#include <string_view>

#include "engine/base/numeric.h"
#include "engine/paint/safe_brush_file_name.h"

namespace {

// The kind names of the brush list file, by kind. The edge-in-pixels kind has no name of its own
// and is written, and so read back, as a pen.
constexpr const char* brushSettingsKindNames[tolv::kBrushKindCount] = {
    "pen", "air",     "water",  "eraser",   "edge",    "pen",       "blur",    "finger",
    "mix", "program", "bitmap", "bitmapWc", "scatter", "scatterwc", "pattern", "roller",
};
// Stamped on each written list. The reader only compares against the old version, so any other
// number is read as the current layout.
constexpr int brushSettingsVersion = 1;
// The generation of the older "Brush.ini", whose tip-image brushes keep their parameters in the
// old layout; a file without "version" is of it.
constexpr int brushSettingsOldVersion = 0;
const QString brushSettingsOldFileName = QStringLiteral("Brush.ini");
const QString brushSettingsFileName = QStringLiteral("Brush2.ini");
const QString brushSettingsBackupSuffix = QStringLiteral(".el1523");
// More entries than any user keeps: a file beyond it is not a brush list.
constexpr int brushSettingsMaxEntries = 100000;

// The search starts at 1 because kind 0 is named "pen", which is also what an unknown or empty
// name falls back to. The edge-in-pixels kind is passed over, as its table name is "pen" too and
// would otherwise claim the pens.
uint32_t brushSettingsKind(const QString& name)
{
    for (uint32_t kind = 1; kind < tolv::kBrushKindCount; ++kind) {
        if (kind != tolv::kBrushEdgePixels && name == QLatin1String(brushSettingsKindNames[kind]))
            return kind;
    }
    return tolv::kBrushPen;
}

// The first key has no number and the second is "option2"; there is no "option1". Reader and
// writer both take their keys from here.
QString brushOptionKey(int j)
{
    return j == 0 ? QStringLiteral("option") : QStringLiteral("option%1").arg(j + 1);
}

// The parameters of an old-layout brush moved to the current layout; only the four kinds whose
// layout changed, named exactly as the old file names them.
void convertOldBrushParams(const QString& type, tolv::TBrushParamTable& params)
{
    // The stored text decides, not the kind made from it. Types not named here keep their values
    // where they are.
    if (type == QLatin1String("bitmap"))
        params.convertLegacyBitmapOptions();
    else if (type == QLatin1String("bitmapWc"))
        params.convertLegacyBitmapWaterColorOptions();
    else if (type == QLatin1String("scatter"))
        params.convertLegacyScatterOptions();
    else if (type == QLatin1String("scatterwc"))
        params.convertLegacyScatterWaterColorOptions();
}

// A tip image or script file is looked up only in its own folder: whatever path the file holds
// (another machine's, or one written to reach outside) gives its last part. Empty when nothing
// usable is left, which drops the brush.
std::u16string brushSettingsBareName(const QString& stored)
{
    // With no separator both searches give -1, so the cut starts at 0 and keeps the whole name.
    // "C:\tips\a.bmp" gives "a.bmp", and a path ending in a separator gives an empty name, which
    // is refused below.
    const qsizetype cut = std::max(stored.lastIndexOf(QLatin1Char('/')), stored.lastIndexOf(QLatin1Char('\\')));
    const std::u16string name = stored.mid(cut + 1).toStdU16String();
    return tolv::isBareBrushFileName(name) ? name : std::u16string();
}

// Asked by both the reader and the writer, so that they agree on which kinds carry "pEdge".
bool hasSoftEdgeEntry(uint32_t kind)
{
    return kind == tolv::kBrushWaterColor || kind == tolv::kBrushEraser || kind == tolv::kBrushPattern;
}

} // namespace

void takeOverBrushListFile(const QString& dataFolder)
{
    const QString path = dataFolder + brushSettingsFileName;
    // An existing list is never replaced by the older file. When neither file exists the copy just
    // fails and nothing is created.
    if (!QFile::exists(path))
        QFile::copy(dataFolder + brushSettingsOldFileName, path);
    const QString backup = path + brushSettingsBackupSuffix;
    // The first backup stays: later runs stop here, whatever the list holds by then.
    if (QFile::exists(backup))
        return;
    const QSettings file(path, QSettings::IniFormat);
    if (file.value(QStringLiteral("version"), brushSettingsOldVersion).toInt() == brushSettingsOldVersion)
        QFile::copy(path, backup);
}

void readBrushListSettings(QSettings& file, std::vector<tolv::TBrushInfo>& brushes, int& activeIndex)
{
    // Read before any beginGroup, because inside entry 0 the same key would mean "0/version".
    const bool oldLayout =
        file.value(QStringLiteral("version"), brushSettingsOldVersion).toInt() == brushSettingsOldVersion;
    for (int i = 0; i < brushSettingsMaxEntries; ++i) {
        file.beginGroup(QString::number(i));
        const QVariant name = file.value(QStringLiteral("name"));
        // Entries 0, 1 and 3 give two brushes, since the gap at 2 stops the reading. The group is
        // closed before leaving so that "activeIndex" is looked up at the top level.
        if (!name.isValid()) {
            file.endGroup();
            break;
        }
        tolv::TBrushInfo brush;
        brush.name = name.toString().toStdU16String();
        const QString type = file.value(QStringLiteral("type")).toString();
        // The kind is set ahead of the rest because it decides which of the keys below are read.
        // For most missing keys the value the brush already holds serves as the default.
        if (file.contains(QStringLiteral("type")))
            brush.setKind(brushSettingsKind(type));
        // Held to the group list once that is read (confineBrushGroups).
        brush.group = std::max(-1, tolv::saturateToInt32(file.value(QStringLiteral("group"), -1).toDouble()));
        if (file.contains(QStringLiteral("width")))
            brush.storedSize = brush.setSize(file.value(QStringLiteral("width")).toDouble());
        brush.setMinR(file.value(QStringLiteral("min"), brush.minR).toDouble());
        brush.alpha = tolv::clampReal(file.value(QStringLiteral("opacity"), brush.alpha).toDouble(), 0.0, 1.0);
        brush.pressWidth = file.value(QStringLiteral("pSize"), bool(brush.pressWidth)).toBool();
        brush.pressTrans = file.value(QStringLiteral("pAlpha"), bool(brush.pressTrans)).toBool();
        // A missing entry means on for the watercolour kind; the other two keep the brush's own
        // value.
        if (hasSoftEdgeEntry(brush.kind))
            brush.softEdge =
                file.value(QStringLiteral("pEdge"), brush.kind == tolv::kBrushWaterColor || brush.softEdge).toBool();
        if (brush.kind == tolv::kBrushPen)
            brush.iriNuki = file.value(QStringLiteral("iriNuki"), bool(brush.iriNuki)).toBool();
        // An entry whose file name is unusable is still read to its end, so that its group gets
        // closed, and is then left out of the list.
        bool complete = true;
        if (brush.usesTipImage()) {
            brush.tipFile = brushSettingsBareName(file.value(QStringLiteral("bitmapFile")).toString());
            complete = !brush.tipFile.empty();
        }
        if (brush.kind == tolv::kBrushScript) {
            brush.scriptFile = brushSettingsBareName(file.value(QStringLiteral("script")).toString());
            complete = !brush.scriptFile.empty();
        }
        const bool script = brush.kind == tolv::kBrushScript;
        // A script's parameter count is not known beforehand, so every possible slot is tried and
        // the number found becomes the count: "option", "option2" and "option3" give 3. Other
        // kinds have their count already, and a missing option keeps its present value.
        const int entries = script ? tolv::TBrushParamTable::kMaxParams : brush.params.count;
        int present = 0;
        for (int j = 0; j < entries; ++j) {
            const QVariant option = file.value(brushOptionKey(j));
            if (!option.isValid())
                continue;
            // Going through double lets an oversized number end at the int32 limit: 5000000000
            // becomes 2147483647.
            brush.params.value[j] = tolv::saturateToInt32(option.toDouble());
            ++present;
        }
        if (script) {
            brush.params.count = present;
        } else {
            // The move to the current layout comes before the clamp, so that the limits are
            // applied to values already in their final places. Script parameters get neither step.
            if (oldLayout)
                convertOldBrushParams(type, brush.params);
            brush.params.clampValues();
        }
        // The upper bound lies below 2^53 (about 9.007e15), so whole numbers in this range are
        // exact as doubles and the cast cannot overflow. -1 stands when there is no entry.
        brush.cloudId = int64_t(tolv::clampReal(file.value(QStringLiteral("cloudId"), -1).toDouble(), -1.0, 9.0e15));
        brush.cloudUuid = file.value(QStringLiteral("cloudUuid")).toString().toStdU16String();
        file.endGroup();
        if (complete)
            brushes.push_back(brush);
    }
    // Handed out as stored, held only to the int32 range. It may be negative or past the end of
    // the list.
    activeIndex = tolv::saturateToInt32(file.value(QStringLiteral("activeIndex"), 0).toDouble());
}

// Needs the final number of groups: with 3 of them, 0 to 2 stay and 3 becomes -1. With no groups
// every brush gets -1.
void confineBrushGroups(std::vector<tolv::TBrushInfo>& brushes, size_t groupCount)
{
    for (tolv::TBrushInfo& brush : brushes)
        if (brush.group < 0 || size_t(brush.group) >= groupCount)
            brush.group = -1;
}

void writeBrushListSettings(QSettings& file, const std::vector<tolv::TBrushInfo>& brushes, int activeIndex)
{
    // Without this, saving 3 brushes over 5 would leave entries 3 and 4 behind, and the reader
    // would take them as a continuation of the list.
    file.clear();
    for (size_t i = 0; i < brushes.size(); ++i) {
        const tolv::TBrushInfo& brush = brushes[i];
        file.beginGroup(QString::number(i));
        file.setValue(QStringLiteral("name"), QString::fromStdU16String(brush.name));
        // A kind outside the name table is written as a pen, which keeps the lookup below within
        // bounds.
        const uint32_t kind = brush.kind < tolv::kBrushKindCount ? brush.kind : tolv::kBrushPen;
        file.setValue(QStringLiteral("type"), QLatin1String(brushSettingsKindNames[kind]));
        file.setValue(QStringLiteral("group"), brush.group);
        // This is the size that setSize returned on reading, and it goes back through setSize on
        // the next read.
        file.setValue(QStringLiteral("width"), brush.storedSize);
        file.setValue(QStringLiteral("min"), brush.minR);
        file.setValue(QStringLiteral("opacity"), brush.alpha);
        file.setValue(QStringLiteral("pSize"), bool(brush.pressWidth));
        file.setValue(QStringLiteral("pAlpha"), bool(brush.pressTrans));
        if (hasSoftEdgeEntry(kind))
            file.setValue(QStringLiteral("pEdge"), bool(brush.softEdge));
        if (kind == tolv::kBrushPen)
            file.setValue(QStringLiteral("iriNuki"), bool(brush.iriNuki));
        if (brush.usesTipImage())
            file.setValue(QStringLiteral("bitmapFile"), QString::fromStdU16String(brush.tipFile));
        if (kind == tolv::kBrushScript)
            file.setValue(QStringLiteral("script"), QString::fromStdU16String(brush.scriptFile));
        // Bounded by the table size as well as the count, whatever count the brush carries.
        for (int j = 0; j < brush.params.count && j < tolv::TBrushParamTable::kMaxParams; ++j)
            file.setValue(brushOptionKey(j), brush.params.value[j]);
        file.setValue(QStringLiteral("cloudId"), qint64(brush.cloudId));
        file.setValue(QStringLiteral("cloudUuid"), QString::fromStdU16String(brush.cloudUuid));
        file.endGroup();
    }
    file.setValue(QStringLiteral("activeIndex"), activeIndex);
    // Brushes in memory are in the current layout, so the stamp keeps the next read from
    // converting them a second time.
    file.setValue(QStringLiteral("version"), brushSettingsVersion);
    // Writes the file out now instead of leaving it to a later moment of the settings object.
    file.sync();
}

void readBrushGroupSettings(QSettings& file, std::vector<tolv::BrushGroup>& groups)
{
    for (int i = 0; i < brushSettingsMaxEntries; ++i) {
        // Full keys such as "0/name" are used in place of beginGroup, so the loop can stop without
        // a group to close. A group without "expand" comes back open.
        const QString group = QString::number(i) + QLatin1Char('/');
        const QVariant name = file.value(group + QStringLiteral("name"));
        if (!name.isValid())
            break;
        groups.push_back(
            {file.value(group + QStringLiteral("expand"), true).toBool(), name.toString().toStdU16String()});
    }
}

void writeBrushGroupSettings(QSettings& file, const std::vector<tolv::BrushGroup>& groups)
{
    // Removes the entries of a longer earlier list, which would otherwise be read back as groups.
    file.clear();
    for (size_t i = 0; i < groups.size(); ++i) {
        const QString group = QString::number(i) + QLatin1Char('/');
        file.setValue(group + QStringLiteral("name"), QString::fromStdU16String(groups[i].name));
        file.setValue(group + QStringLiteral("expand"), groups[i].open);
    }
    file.sync();
}
