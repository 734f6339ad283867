#include "ui/panels/widget_material.h"

#include <QFileInfo>
#include <QListWidget>
#include <QVBoxLayout>

WidgetMaterial::WidgetMaterial(QWidget* parent)
    : QWidget(parent)
{
    list = new QListWidget(this);
    list->setDragEnabled(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(list);
}

void WidgetMaterial::addMaterial(int category, const QString& path)
{
    const QFileInfo file(path);
    auto* item = new QListWidgetItem(file.completeBaseName(), list);
    item->setData(MaterialItem::CategoryRole, category);
    item->setData(MaterialItem::FileNameRole, file.fileName());
    item->setData(MaterialItem::PathRole, path);
}
