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

void WidgetMaterial::addMaterial(int kind, const QString& path)
{
    const QFileInfo file(path);
    auto* item = new QListWidgetItem(file.completeBaseName(), list);
    item->setData(kindRole, kind);
    item->setData(fileNameRole, file.fileName());
    item->setData(pathRole, path);
}
