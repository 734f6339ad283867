#pragma once

#include <QStyledItemDelegate>
#include <QTreeView>

#include <utility>
#include <vector>

#include "engine/io/open_problem.h"
#include "ui/common/tolv_image_view.h"

class MaterialItem;
class QMimeData;

// Files a command could not add to the library, each path with why, in the order they came.
using TMaterialRefusals = std::vector<std::pair<QString, tolv::TOpenProblem>>;

// The tree of one material category (the panel sets the root index to the category's row). Rows
// are dragged and dropped inside the tree under the model's rules; PNG files dropped from outside
// are added where the current entry is, and those that could not be added are told by filesRefused.
class MaterialItemView : public QTreeView {
    Q_OBJECT

public:
    explicit MaterialItemView(QWidget* parent = nullptr);

    // Where new entries go: the current index, else the shown category.
    QModelIndex targetIndex() const;
    // Local PNG files only, every one of them.
    static bool acceptsFiles(const QMimeData* data);

signals:
    // After a drop's files that could be added are in: those that could not (none is not told).
    void filesRefused(const TMaterialRefusals& refused);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    bool takesFileDrag(const QMimeData* data) const;
};

// A material row as its icon and a two-line label: the name, and its size in smaller text.
class MaterialItemDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // The rich-text label of a material: the name (escaped) and "(WxH)".
    static QString labelHtml(const QString& name, const QSize& size);

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

// The preview of the current material: tiles repeated across the pane, other materials fitted and
// centred. A press starts a drag of the material to the canvas.
class MaterialItemPreview : public PreparedTolvImageView {
    Q_OBJECT

public:
    using PreparedTolvImageView::PreparedTolvImageView;
    ~MaterialItemPreview() override;

    void prepareImage(bool force) override;
    void drawOverlay(bool) override {}
    MaterialItem* materialItem() const { return item; }

public slots:
    void setMaterialItem(const QModelIndex& index);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    MaterialItem* item = nullptr;
};
