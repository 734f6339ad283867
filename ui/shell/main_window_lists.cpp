#include "ui/shell/main_window.h"

#include <QSettings>

#include <vector>

#include "ui/panels/widget_brush_size.h"
#include "ui/panels/widget_palette.h"

// The brush size and palette lists: one INI group per entry, named 0, 1, 2 ... without gaps; reading
// stops at the first group whose first key is missing.

void MainWindow::loadBrushSizes()
{
    QSettings file(dataFolder_ + QStringLiteral("BrushSize.ini"), QSettings::IniFormat);
    std::vector<double> sizes;
    for (int i = 0;; ++i) {
        const QVariant size = file.value(QStringLiteral("%1/size").arg(i));
        if (!size.isValid())
            break;
        sizes.push_back(size.toDouble());
    }
    brushSizePanel->setSizes(sizes.empty() ? WidgetBrushSize::defaultSizes() : sizes);
}

void MainWindow::saveBrushSizes()
{
    QSettings file(dataFolder_ + QStringLiteral("BrushSize.ini"), QSettings::IniFormat);
    file.clear();
    const std::vector<double>& sizes = brushSizePanel->sizes();
    for (size_t i = 0; i < sizes.size(); ++i)
        file.setValue(QStringLiteral("%1/size").arg(i), sizes[i]);
}

void MainWindow::loadPalettes()
{
    QSettings file(dataFolder_ + QStringLiteral("Palette.ini"), QSettings::IniFormat);
    WidgetPaletteList& list = *palettePanel->list;
    for (int i = 0;; ++i) {
        const QString group = QString::number(i) + QLatin1Char('/');
        const QVariant name = file.value(group + QStringLiteral("name"));
        if (!name.isValid())
            break;
        // A channel missing from an entry is full: files this program writes always hold all three.
        const auto channel = [&](const char* key) {
            return file.value(group + QLatin1String(key), 255).toInt() & 0xff;
        };
        list.addColor(qRgb(channel("r"), channel("g"), channel("b")), name.toString());
    }
    palettePanel->syncPalette();
}

void MainWindow::savePalettes()
{
    QSettings file(dataFolder_ + QStringLiteral("Palette.ini"), QSettings::IniFormat);
    file.clear();
    const WidgetPaletteList& list = *palettePanel->list;
    for (int i = 0; i < list.count(); ++i) {
        const QString group = QString::number(i) + QLatin1Char('/');
        const QRgb colour = list.colorAt(i);
        file.setValue(group + QStringLiteral("name"), list.nameAt(i));
        // One-byte channels, as the files of earlier versions hold them.
        file.setValue(group + QStringLiteral("r"), QVariant::fromValue(uchar(qRed(colour))));
        file.setValue(group + QStringLiteral("g"), QVariant::fromValue(uchar(qGreen(colour))));
        file.setValue(group + QStringLiteral("b"), QVariant::fromValue(uchar(qBlue(colour))));
    }
}
