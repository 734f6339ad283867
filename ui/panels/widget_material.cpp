#include "ui/panels/widget_material.h"

#include <QFileInfo>
#include <QListWidget>
#include <QMimeData>
#include <QVBoxLayout>

#include "app/builtin_tables.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_selection.h"
#include "engine/view/manga_view.h"
#include "ui/canvas/widget_child.h"
#include "ui/panels/panel_canvas.h"

namespace {

// The list drags its entries in the material item format, which the document area takes.
class MaterialListWidget : public QListWidget {
public:
    using QListWidget::QListWidget;

protected:
    QStringList mimeTypes() const override { return {materialItemMimeType}; }
    QMimeData* mimeData(const QList<QListWidgetItem*>& items) const override
    {
        if (items.isEmpty())
            return nullptr;
        MaterialItem entry;
        for (const int role : {MaterialItem::CategoryRole, MaterialItem::FileNameRole, MaterialItem::PathRole})
            entry.setData(items.first()->data(role), role);
        auto* data = new QMimeData;
        data->setData(materialItemMimeType, MaterialItem::toByteArray(entry));
        return data;
    }
};

} // namespace

WidgetMaterial::WidgetMaterial(QWidget* parent) : QWidget(parent)
{
    list = new MaterialListWidget(this);
    list->setDragEnabled(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(list);
    connect(list, &QListWidget::itemActivated, this, &WidgetMaterial::pasteMaterial);
}

void WidgetMaterial::pasteMaterial(const QListWidgetItem* item)
{
    WidgetChild* canvas = panelCanvas();
    if (!item || !canvas)
        return;
    const tolv::CMangaDocument& document = *canvas->canvas.document;
    int32_t x = document.width / 2;
    int32_t y = document.height / 2;
    if (const tolv::CMangaSelection* selection = document.activeSelectionMask();
        selection && selection->mask.hasTiles()) {
        const tolv::TRect bounds = selection->mask.getContentBounds();
        if (!bounds.isNull()) {
            x = bounds.x + bounds.w / 2;
            y = bounds.y + bounds.h / 2;
        }
    }
    double sx = 0.0;
    double sy = 0.0;
    canvas->canvas.view->canvasToScreen(x, y, sx, sy);
    const double r = canvas->viewRatio();
    QMap<int, QVariant> roles;
    for (const int role : {MaterialItem::CategoryRole, MaterialItem::FileNameRole, MaterialItem::PathRole})
        roles.insert(role, item->data(role));
    canvas->dropMaterial(roles, QPointF(sx / r, sy / r));
}

void WidgetMaterial::addMaterial(int category, const QString& path)
{
    const QFileInfo file(path);
    auto* item = new QListWidgetItem(file.completeBaseName(), list);
    item->setData(MaterialItem::CategoryRole, category);
    item->setData(MaterialItem::FileNameRole, file.fileName());
    item->setData(MaterialItem::PathRole, path);
}
