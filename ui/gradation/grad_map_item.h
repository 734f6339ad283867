#pragma once

#include <QStandardItem>
#include <QString>
#include <QTreeView>

namespace tolv {
class TGradient;
}

// One preset row of the gradation-map preset list: no text, an icon of the gradient with its name
// and, when locked, a lock mark.
class GradMapItem : public QStandardItem {
public:
    GradMapItem() = default;

    QStandardItem* clone() const override { return nullptr; }

    // Keeps the gradient (not owned), takes its name and draws the icon.
    void setGradient(tolv::TGradient* gradient);
    // Names the item and its gradient; the icon follows at the next reload.
    void setName(const QString& name);
    QString name() const { return name_; }
    bool isLocked() const { return locked_; }
    void setLocked(bool locked) { locked_ = locked; }
    tolv::TGradient* gradient() const { return gradient_; }

    // The icon's picture: the gradient from left to right with anchors of the foreground and
    // background kinds in black and white, the name at the bottom right on a dark box.
    static QImage iconImage(tolv::TGradient& gradient, const QString& name, bool locked);

private:
    QString name_;
    bool locked_ = false;
    tolv::TGradient* gradient_ = nullptr;
};

// The preset list's view: a flat tree whose rows show the preset icons.
class GradMapItemView : public QTreeView {
    Q_OBJECT

public:
    using QTreeView::QTreeView;

protected:
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
};
