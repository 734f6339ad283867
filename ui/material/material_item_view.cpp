/*
 * Takes image files dropped on the material tree, paints its rows and previews the current one. A
 * file drag is checked by takesFileDrag while it hovers; on release dropEvent turns each URL into
 * an item of the model or into a refusal that is emitted at the end. The delegate draws a material
 * row in two passes, the cell with its icon first and the rich-text label after it, and leaves
 * other rows to Qt. The preview owns the picture it reads, and it waits for the model's pending
 * files before it reads a path on disk.
 */
#include "ui/material/material_item_view.h"

#include <QAbstractTextDocumentLayout>
#include <QDrag>
#include <QDragEnterEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QTextDocument>
#include <QUrl>

#include <memory>

#include "app/builtin_tables.h"
#include "engine/io/picture_read.h"
#include "ui/common/shown_text.h"
#include "ui/common/textless_cell.h"
#include "ui/material/material_item.h"
#include "ui/material/material_item_model.h"

namespace {

constexpr int labelGap = 8;
constexpr int32_t previewSmoothUnlessHalved = 1;

bool isPngFile(const QString& path)
{
    return QFileInfo(path).suffix().toLower() == QStringLiteral("png");
}

// Categories that take no files from outside: takesFileDrag leaves a drag over them to the base
// class.
bool isPartner(int category)
{
    return category == MaterialItem::ZuvoItem || category == MaterialItem::OrletItem;
}

} // namespace

MaterialItemView::MaterialItemView(QWidget* parent) : QTreeView(parent)
{
    setAcceptDrops(true);
    setAlternatingRowColors(true);
    setDefaultDropAction(Qt::MoveAction);
    setDragEnabled(true);
    setDropIndicatorShown(true);
    setHeaderHidden(true);
}

QModelIndex MaterialItemView::targetIndex() const
{
    return currentIndex().isValid() ? currentIndex() : rootIndex();
}

bool MaterialItemView::acceptsFiles(const QMimeData* data)
{
    if (!data || !data->hasUrls())
        return false;
    // One URL that does not fit refuses the whole set: a.png with b.PNG passes, since the suffix
    // is compared in lower case, but adding c.jpg makes the answer false.
    for (const QUrl& url : data->urls())
        if (!url.isLocalFile() || !isPngFile(url.toLocalFile()))
            return false;
    return true;
}

bool MaterialItemView::takesFileDrag(const QMimeData* data) const
{
    // The category comes from the target row, so the answer follows the current entry and not the
    // row under the pointer.
    return !isPartner(targetIndex().data(MaterialItem::CategoryRole).toInt()) && acceptsFiles(data);
}

void MaterialItemView::dragEnterEvent(QDragEnterEvent* event)
{
    if (takesFileDrag(event->mimeData())) {
        event->accept();
        return;
    }
    QAbstractItemView::dragEnterEvent(event);
}

void MaterialItemView::dragMoveEvent(QDragMoveEvent* event)
{
    if (takesFileDrag(event->mimeData())) {
        event->accept();
        return;
    }
    QTreeView::dragMoveEvent(event);
}

void MaterialItemView::dropEvent(QDropEvent* event)
{
    auto* library = qobject_cast<MaterialItemModel*>(model());
    if (!library || !event->mimeData()->hasUrls()) {
        QTreeView::dropEvent(event);
        return;
    }
    // Taken once before the loop, so that all files of one drop go to the same place.
    const QModelIndex target = targetIndex();
    int added = 0;
    MaterialItem* last = nullptr;
    TMaterialRefusals refused;
    for (const QUrl& url : event->mimeData()->urls()) {
        const QString path = url.toDisplayString(QUrl::PreferLocalFile);
        // Starts as notTaken so that a URL turned away before addMaterialFile is called still has
        // a reason to report.
        tolv::TOpenProblem problem = tolv::TOpenProblem::of(tolv::TOpenFailure::notTaken);
        MaterialItem* item = url.isLocalFile() && isPngFile(path)
            ? library->addMaterialFile(target, path, QFileInfo(path).baseName(), &problem)
            : nullptr;
        if (!item) {
            refused.emplace_back(path, problem);
            continue;
        }
        last = item;
        ++added;
    }
    if (last) {
        // The current index must be set first, because the edit below opens on it. With three
        // files added the last becomes current and no editor opens.
        setCurrentIndex(library->indexFromItem(last));
        if (added == 1)
            edit(currentIndex());
    }
    event->accept();
    if (!refused.empty())
        emit filesRefused(refused);
}

QString MaterialItemDelegate::labelHtml(const QString& name, const QSize& size)
{
    // A material's title comes from its file or the service: only what a cell shows is laid out.
    return QStringLiteral("%1<br/><small>(%2x%3)</small>")
        .arg(shownUiText(name).toHtmlEscaped())
        .arg(size.width())
        .arg(size.height());
}

void MaterialItemDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    // The base call fills the whole option, decoration size included, so the category's icon size
    // has to be set after it to last.
    QStyledItemDelegate::initStyleOption(option, index);
    if (index.data(MaterialItem::KindRole).toInt() == MaterialItem::MaterialKind)
        option->decorationSize = MaterialItem::iconSize(index.data(MaterialItem::CategoryRole).toInt());
}

void MaterialItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (index.data(MaterialItem::KindRole).toInt() != MaterialItem::MaterialKind) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    painter->save();
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    drawTextlessCell(painter, cell);

    const int iconWidth = cell.icon.actualSize(cell.rect.size(), QIcon::Normal, QIcon::Off).width();
    // The wider of the reserved and the real icon width counts. With the cell at 10, a decoration
    // of 48 and an icon of 40 the label starts at 10 + 48 + 8 = 66.
    painter->translate(cell.rect.left() + std::max(cell.decorationSize.width(), iconWidth) + labelGap, cell.rect.top());
    QTextDocument label;
    label.setHtml(labelHtml(index.data(Qt::DisplayRole).toString(), index.data(MaterialItem::ImageSizeRole).toSize()));
    QAbstractTextDocumentLayout::PaintContext context;
    // The document is drawn outside the item style, so its text colour for selected and hovered
    // rows is chosen here.
    const bool lit = option.state & (QStyle::State_Selected | QStyle::State_MouseOver);
    context.palette.setColor(QPalette::Text, QColor(lit ? QStringLiteral("white") : QStringLiteral("silver")));
    label.documentLayout()->draw(painter, context);
    painter->restore();
}

MaterialItemPreview::~MaterialItemPreview()
{
    delete source;
}

void MaterialItemPreview::setMaterialItem(const QModelIndex& index)
{
    const auto* library = qobject_cast<const MaterialItemModel*>(index.model());
    item = library ? library->materialItem(index) : nullptr;
    // A material just added may still have its preview on the way.
    if (item)
        library->waitForFiles();
    auto image = std::make_unique<tolv::CImage32>();
    if (!item || !tolv::readPictureFile(item->previewPath(), *image).ok())
        image.reset();
    // The old picture goes and the pointer is nulled before setSource, which therefore never meets
    // a deleted image. A missing item or a failed read passes null, and prepareImage then returns
    // at once.
    delete source;
    source = nullptr;
    setSource(image.release());
}

void MaterialItemPreview::prepareImage(bool)
{
    if (!source || !item)
        return;
    if (item->category() == MaterialItem::Tile) {
        if (!prepared.resize(content.width, content.height))
            return;
        prepared.fill(0);
        prepared.tileFrom(*source);
        placement.set(0, 0, content.width, content.height);
        return;
    }
    tolv::TRect fitted;
    tolv::fitAspect(content.width, content.height, source->width, source->height, fitted);
    // Set before the size check, so the placement follows the new fit even when there is nothing
    // to draw.
    placement.set(0, 0, fitted.w, fitted.h);
    if (fitted.w <= 0 || fitted.h <= 0 || !prepared.resize(fitted.w, fitted.h))
        return;
    prepared.fill(0);
    prepared.stretchRectFrom(*source, 0, 0, fitted.w, fitted.h, previewSmoothUnlessHalved, nullptr);
}

void MaterialItemPreview::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !item)
        return;
    auto* drag = new QDrag(this);
    auto* data = new QMimeData;
    data->setData(materialItemMimeType, MaterialItem::toByteArray(*item));
    drag->setMimeData(data);
    // The icon is loaded from disk just below; one not yet written would leave the drag without a
    // picture.
    if (const auto* library = qobject_cast<const MaterialItemModel*>(item->model()))
        library->waitForFiles();
    drag->setPixmap(QPixmap(item->iconPath()));
    drag->exec(Qt::MoveAction);
}
