#include "ui/panels/widget_palette.h"

#include <QPixmap>
#include <QVBoxLayout>

#include "engine/document/manga_engine.h"
#include "engine/paint/redud_state.h"

WidgetPaletteList::WidgetPaletteList(QWidget* parent)
    : QListWidget(parent)
{
    setViewMode(QListView::IconMode);
    setIconSize(QSize(16, 16));
    setFocusPolicy(Qt::NoFocus);
    connect(this, &QListWidget::itemClicked, this, &WidgetPaletteList::onRowPicked);
}

void WidgetPaletteList::addColor(QRgb argb, const QString& name)
{
    QPixmap swatch(16, 16);
    swatch.fill(QColor::fromRgba(argb));
    auto* item = new QListWidgetItem(QIcon(swatch), QString(), this);
    item->setData(Qt::UserRole, uint(argb));
    item->setToolTip(name);
}

QString WidgetPaletteList::nameAt(int row) const
{
    const QListWidgetItem* entry = item(row);
    return entry ? entry->toolTip() : QString();
}

QRgb WidgetPaletteList::colorAt(int row) const
{
    const QListWidgetItem* entry = item(row);
    return entry ? QRgb(entry->data(Qt::UserRole).toUInt()) : 0;
}

void WidgetPaletteList::select(int row)
{
    if (row < 0 || row >= count())
        return;
    // Engine colours are always opaque.
    activeColor = colorAt(row) | 0xff000000u;
    setCurrentRow(row);
    emit activeColorChanged();
}

void WidgetPaletteList::onRowPicked(QListWidgetItem* item)
{
    if (item)
        select(row(item));
}

WidgetPalette::WidgetPalette(QWidget* parent)
    : QWidget(parent)
{
    list = new WidgetPaletteList(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(list);
}

void WidgetPalette::syncPalette()
{
    const tolv::CMangaRedudState* state = tolv::CMangaEngine::instance().redudState();
    if (!state)
        return;
    const QRgb fore = state->getForeColor() & 0xffffffu;
    for (int row = 0; row < list->count(); ++row) {
        if ((list->colorAt(row) & 0xffffffu) == fore) {
            list->setCurrentRow(row);
            return;
        }
    }
    list->clearSelection();
    list->setCurrentItem(nullptr);
}

void WidgetPalette::add(const tolv::CMangaPalette& entry)
{
    list->addColor(entry.color | 0xff000000u, QString::fromStdU16String(entry.name));
    list->select(list->count() - 1);
    if (tolv::CMangaRedudState* state = tolv::CMangaEngine::instance().redudState())
        state->setForeColor(list->activeColor);
}
