/*
 * Shows the recorded timelapses as tiles and plays, deletes or merges them. refreshList turns each
 * folder with frames into a model row, whose first item carries the folder's path, the times and
 * the frame count in its roles. The actions find their folder through the path role of a row, not
 * through its position in the folder list, so folders without a tile do not matter. Deleting drops
 * just the one row, while a merge rebuilds the whole list.
 */
#include "ui/features/timelapse/dialog_timelapse_list.h"

#include <QHBoxLayout>
#include <QImage>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPainter>
#include <QStandardItemModel>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/app_context.h"
#include "ui/canvas/canvas_message_box.h"
#include "ui/common/dialog_buttons.h"
#include "ui/features/timelapse/dialog_timelapse.h"
#include "ui/features/timelapse/timelapse_dialog_frame.h"
#include "ui/features/timelapse/timelapse_folders.h"
#include "ui/features/timelapse/timelapse_list_delegate.h"
#include "ui/features/timelapse/timelapse_texts.h"

namespace {

const QColor tileBackground(64, 64, 64);

QString timeText(const QDateTime& time)
{
    return time.isValid() ? time.toString(QStringLiteral("yyyy/MM/dd HH:mm:ss")) : QString();
}

QMessageBox::StandardButton askBox(QWidget* parent, QMessageBox::Icon icon, int textId,
                                   QMessageBox::StandardButtons buttons)
{
    TCanvasBoxRequest box;
    box.parent = parent;
    box.icon = icon;
    box.text = AppContext::instance().messageText(textId);
    box.buttons = buttons;
    return showCanvasBox(box);
}

} // namespace

DialogTimelapseList::DialogTimelapseList(const QString& root, QWidget* parent) : QDialog(parent), root_(root)
{
    QVBoxLayout* outer = startTimelapseDialog(*this, "DialogTimelapseList", QSize(820, 640), 2);
    auto* body = new QWidget(this);
    auto* bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(2, 2, 2, 2);
    auto* top = new QWidget(body);
    auto* topLayout = new QHBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    label = new QLabel(top);
    buttonMerge = new QToolButton(top);
    topLayout->addWidget(label);
    topLayout->addWidget(buttonMerge);
    bodyLayout->addWidget(top);

    model_ = new QStandardItemModel(this);
    selection_ = new QItemSelectionModel(model_, this);
    listView = new QListView(body);
    listView->setViewMode(QListView::IconMode);
    listView->setMovement(QListView::Static);
    listView->setResizeMode(QListView::Adjust);
    listView->setGridSize(QSize(200, 300));
    listView->setSpacing(8);
    listView->setIconSize(QSize(timelapseTileSide, timelapseTileSide));
    listView->setTextElideMode(Qt::ElideNone);
    listView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    listView->setDropIndicatorShown(false);
    listView->setSelectionRectVisible(true);
    listView->setContextMenuPolicy(Qt::CustomContextMenu);
    listView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    listView->setModel(model_);
    // setModel gives the view a selection model of its own, so the shared one is set after it; it
    // must also work on the same model, or the view refuses it.
    listView->setSelectionModel(selection_);
    listView->setModelColumn(0);
    // The view does not take ownership of a delegate, so listView is its parent and deletes it.
    listView->setItemDelegate(new timelapseListDelegate(listView));
    bodyLayout->addWidget(listView);
    outer->addWidget(body);
    buttonBox = addButtonRow(*this, *outer, QDialogButtonBox::Close);

    const AppContext& context = AppContext::instance();
    setWindowTitle(context.messageText(timelapse_text::gallery));
    label->setText(context.messageText(timelapse_text::galleryHint));
    buttonMerge->setText(context.messageText(timelapse_text::merge));
    refreshList();
    connect(listView, &QListView::doubleClicked, this, &DialogTimelapseList::onSelected);
    connect(listView, &QListView::customContextMenuRequested, this, &DialogTimelapseList::showContextMenuForItem);
    connect(buttonMerge, &QToolButton::clicked, this, &DialogTimelapseList::onMergeClicked);
}

void DialogTimelapseList::refreshList()
{
    // Clearing resets the model, which drops the selection and the current tile along with the
    // rows.
    model_->clear();
    for (const QFileInfo& folder : timelapseFolders(root_)) {
        const QFileInfoList frames = timelapseFrames(QDir(folder.absoluteFilePath()));
        // An empty folder has no first or last frame to take the times and picture from, so it
        // gets no tile.
        if (frames.isEmpty())
            continue;
        const QImage latest(frames.last().absoluteFilePath());
        // A 1000x500 frame becomes 192x96 and is drawn 48 pixels down; a smaller frame is enlarged
        // to fit.
        const QImage scaled = latest.isNull()
            ? QImage()
            : latest.scaled(timelapseTileSide, timelapseTileSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        QImage tile(timelapseTileSide, timelapseTileSide, QImage::Format_ARGB32_Premultiplied);
        tile.fill(tileBackground);
        if (!scaled.isNull()) {
            QPainter painter(&tile);
            painter.drawImage((timelapseTileSide - scaled.width()) / 2, (timelapseTileSide - scaled.height()) / 2,
                              scaled);
        }
        auto* item = new QStandardItem(QIcon(QPixmap::fromImage(tile)), QString());
        item->setData(folder.absoluteFilePath(), TimelapsePathRole);
        // Name order is capture order, so the first and last file names give the start and the
        // end.
        item->setData(timeText(timelapseFrameTime(frames.first().fileName())), TimelapseStartRole);
        item->setData(timeText(timelapseFrameTime(frames.last().fileName())), TimelapseEndRole);
        item->setData(int(frames.size()), TimelapseFrameCountRole);
        // The second column holds the picture without the tile background and the folder's name;
        // the view shows column 0 only.
        auto* name = new QStandardItem(QIcon(QPixmap::fromImage(scaled)), folder.fileName());
        model_->appendRow({item, name});
    }
}

void DialogTimelapseList::onSelected()
{
    const QModelIndex current = listView->currentIndex();
    if (!current.isValid())
        return;
    const QString folder = model_->index(current.row(), 0).data(TimelapsePathRole).toString();
    // Gone as soon as it closes: left for a later turn of the event loop, its frame loading (which runs
    // the loop itself) could start and see it deleted under it.
    DialogTimelapse player(QDir(folder), nullptr);
    // The hook is optional; without it the player proposes only a folder for the video. The path
    // has to be set before exec, which returns only after the player has closed.
    if (documentPathOf)
        player.setDocumentPath(documentPathOf(folder));
    player.exec();
}

void DialogTimelapseList::showContextMenuForItem(const QPoint& position)
{
    if (!listView->currentIndex().isValid())
        return;
    QMenu menu(QStringLiteral("Context menu"), this);
    menu.addAction(AppContext::instance().cloudGalleryText(timelapse_text::remove), this,
                   &DialogTimelapseList::removeItem);
    menu.exec(mapToGlobal(position));
}

void DialogTimelapseList::removeItem()
{
    // Checked before asking: deletion takes the current tile only, and with several selected it
    // would be unclear which one is meant.
    if (selection_->selectedIndexes().size() > 1) {
        askBox(this, QMessageBox::Warning, timelapse_text::deleteOnlyOne, QMessageBox::Close);
        return;
    }
    const QModelIndex current = listView->currentIndex();
    if (!current.isValid())
        return;
    const QString folder = model_->index(current.row(), 0).data(TimelapsePathRole).toString();
    if (askBox(this, QMessageBox::Question, timelapse_text::askDelete, QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    // removeRecursively returns false when something could not be deleted, though it may have
    // deleted the rest; the tile then stays for the folder still on disk.
    if (QDir(folder).removeRecursively())
        model_->removeRow(current.row());
}

void DialogTimelapseList::onMergeClicked()
{
    const QModelIndexList selected = selection_->selectedIndexes();
    if (selected.size() < 2) {
        askBox(this, QMessageBox::Warning, timelapse_text::mergeSeveral, QMessageBox::Close);
        return;
    }
    // The sources follow the selection's order, not necessarily the tiles', and mergeTimelapses
    // lets a later one win when two frames share a name.
    QStringList sources;
    for (const QModelIndex& index : selected)
        sources.append(model_->index(index.row(), 0).data(TimelapsePathRole).toString());
    // After a failure the list is not rebuilt, so a partly filled folder can get its tile only at
    // the next refreshList.
    if (mergeTimelapses(root_, sources) != TTimelapseMerge::merged) {
        askBox(this, QMessageBox::Critical, timelapse_text::systemError, QMessageBox::Close);
        return;
    }
    // The new folder takes its place by modification time, and the sources keep their tiles, as
    // merging copies.
    refreshList();
}
