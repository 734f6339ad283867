#include "app/settings/new_history.h"

#include <QDebug>
#include <QFile>
#include <QSettings>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// The unit names of the file, by unit code.
constexpr std::array<const char*, 3> historyUnitNames{"px", "cm", "inch"};
// The line texts of each unit: after the width, and after the height.
constexpr std::array<const char*, 3> historyWidthSuffixes{" px * ", " cm * ", " inch * "};
constexpr std::array<const char*, 3> historyHeightSuffixes{" px (", " cm (", " inch ("};

int historyUnitCode(const QString& name)
{
    if (name == QLatin1String("cm"))
        return 1;
    if (name == QLatin1String("inch"))
        return 2;
    return 0;
}

size_t historyUnitIndex(int unit)
{
    return unit == 1 || unit == 2 ? size_t(unit) : 0;
}

} // namespace

QString newHistorySideText(double value, int unit)
{
    if (unit != 0)
        return QString::number(value, 'g', 6);
    // Not through int, which a side from a damaged file may overflow; a part cut to zero is no "-0".
    const double whole = std::trunc(value);
    return QString::number(whole == 0.0 ? 0.0 : whole, 'f', 0);
}

void NewHistory::add(const NewHistoryEntry& entry)
{
    entries.erase(std::remove(entries.begin(), entries.end(), entry), entries.end());
    entries.insert(entries.begin(), entry);
    if (entries.size() > maxEntries)
        entries.resize(maxEntries);
}

void NewHistory::remove(int row)
{
    if (row >= 0 && size_t(row) < entries.size())
        entries.erase(entries.begin() + row);
}

QStringList NewHistory::lines() const
{
    QStringList out;
    for (const NewHistoryEntry& e : entries)
        out << newHistorySideText(e.width, e.widthUnit)
                + QLatin1String(historyWidthSuffixes[historyUnitIndex(e.widthUnit)])
                + newHistorySideText(e.height, e.heightUnit)
                + QLatin1String(historyHeightSuffixes[historyUnitIndex(e.heightUnit)]) + QString::number(e.dpi)
                + QStringLiteral(" dpi)");
    return out;
}

bool NewHistory::load(const QString& path)
{
    entries.clear();
    if (!QFile::exists(path))
        return true;
    const QSettings file(path, QSettings::IniFormat);
    if (file.status() != QSettings::NoError) {
        qDebug() << "NewHistory.ini could not be read, the size history starts empty:" << path;
        return false;
    }
    // The history never holds more than it keeps: a longer file was not written by it.
    for (size_t i = 0; i < maxEntries; ++i) {
        const QString group = QString::number(i) + QLatin1Char('/');
        const QVariant width = file.value(group + QStringLiteral("width"));
        if (!width.isValid())
            break;
        NewHistoryEntry entry;
        entry.width = width.toDouble();
        entry.height = file.value(group + QStringLiteral("height"), 10.0).toDouble();
        entry.widthUnit = historyUnitCode(file.value(group + QStringLiteral("widthUnit")).toString());
        entry.heightUnit = historyUnitCode(file.value(group + QStringLiteral("heightUnit")).toString());
        entry.dpi = file.value(group + QStringLiteral("dpi"), 600).toInt();
        // "inf" or "nan" would turn into no pixel size at all.
        if (!std::isfinite(entry.width) || !std::isfinite(entry.height))
            continue;
        entries.push_back(entry);
    }
    return true;
}

bool NewHistory::save(const QString& path) const
{
    if (entries.empty())
        return true;
    QSettings file(path, QSettings::IniFormat);
    file.clear();
    for (size_t i = 0; i < entries.size(); ++i) {
        const NewHistoryEntry& e = entries[i];
        const QString group = QString::number(i) + QLatin1Char('/');
        file.setValue(group + QStringLiteral("width"), e.width);
        file.setValue(group + QStringLiteral("height"), e.height);
        file.setValue(group + QStringLiteral("widthUnit"),
                      QLatin1String(historyUnitNames[historyUnitIndex(e.widthUnit)]));
        file.setValue(group + QStringLiteral("heightUnit"),
                      QLatin1String(historyUnitNames[historyUnitIndex(e.heightUnit)]));
        file.setValue(group + QStringLiteral("dpi"), e.dpi);
    }
    // Qt writes beside the file and renames over it, so a failed write leaves the last good file.
    file.sync();
    if (file.status() != QSettings::NoError) {
        qDebug() << "NewHistory.ini could not be written, the size history is kept for this run only:" << path;
        return false;
    }
    return true;
}
