/*
 * Wraps the engine-side object list in a widget: it paints the rows, scales pointer positions to
 * the list image's pixels and links a scroll bar to it. The list raises its sceneChanged flag,
 * which reportChange turns into a sceneEdited signal after presses, releases and double-clicks. A
 * double-click on a row also opens the rename dialog.
 */
#include "ui/perspective3d/widget_3d_panel_list.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <cmath>

#include "engine/vector/manga_scene3d.h"
#include "ui/common/list_scroll_range.h"
#include "ui/perspective3d/dialog_3d_prop.h"

Widget3DPanelList::Widget3DPanelList(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
    setContentsMargins(0, 0, 0, 0);
    scrollBar = new QScrollBar(Qt::Vertical, this);
    scrollBar->setFocusPolicy(Qt::NoFocus);
    scrollLink = std::make_unique<ListScrollBarLink>(scrollBar);
    // The list gets a plain pointer to the link, which this widget owns; the link must exist
    // before it is attached.
    list.attach(scrollLink.get());
    connect(scrollBar, &QScrollBar::valueChanged, this, &Widget3DPanelList::onScroll);
}

Widget3DPanelList::~Widget3DPanelList() = default;

void Widget3DPanelList::onScroll(int)
{
    update();
}

void Widget3DPanelList::reportChange()
{
    if (list.sceneChanged) {
        // Cleared before the signal, so that a slot leading back here does not report the same
        // change twice.
        list.sceneChanged = 0;
        emit sceneEdited();
    }
}

void Widget3DPanelList::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    tolv::objectListPainter3D(list, &painter);
}

void Widget3DPanelList::resizeEvent(QResizeEvent*)
{
    const double r = devicePixelRatioF();
    scrollBar->setGeometry(width() - scrollBarWidth, 0, scrollBarWidth, height());
    // The rows get the width left of the scroll bar, rounded up: a 220 wide widget at a ratio of
    // 1.5 gives 200 * 1.5 = 300 pixels.
    list.resize(int32_t(std::ceil((width() - scrollBarWidth) * r)), int32_t(std::ceil(height() * r)), r);
    update();
}

void Widget3DPanelList::mouseMoveEvent(QMouseEvent* event)
{
    list.pointerMove(int32_t(event->position().x() * ratio()), int32_t(event->position().y() * ratio()));
    update();
}

void Widget3DPanelList::leaveEvent(QEvent*)
{
    list.pointerMove(tolv::CObjectListView3D::pointerOutside, tolv::CObjectListView3D::pointerOutside);
    update();
}

void Widget3DPanelList::mousePressEvent(QMouseEvent* event)
{
    list.pointerDown(int32_t(event->position().x() * ratio()), int32_t(event->position().y() * ratio()));
    update();
    // The change is reported before objectPressed, so listeners hear of an edited scene first and
    // of the press second.
    reportChange();
    emit objectPressed();
}

void Widget3DPanelList::mouseReleaseEvent(QMouseEvent*)
{
    list.pointerUp();
    update();
    reportChange();
}

void Widget3DPanelList::mouseDoubleClickEvent(QMouseEvent* event)
{
    const int32_t index = list.doubleClickRow();
    reportChange();
    // Without a row under the double-click no dialog opens, and swallowNextPress is cleared so
    // that it does not stay set for a later press.
    if (index < 0 || !list.scene) {
        list.swallowNextPress = 0;
        return;
    }
    {
        Dialog3DProp dialog;
        dialog.setName(QString::fromStdU16String(list.scene->objectAt(index)->name));
        if (runDialog3DProp(dialog) == QDialog::Accepted) {
            // The object is looked up again after the dialog's event loop instead of keeping a
            // pointer across it.
            if (tolv::CMangaObject3D* object = list.scene->objectAt(index)) {
                object->name = dialog.name().toStdU16String();
                // A rename is written back with the scene: it counts as a change, so that closing
                // the editor asks before it is lost.
                emit sceneEdited();
            }
            update();
        }
    }
    list.pointerDown(int32_t(event->position().x() * ratio()), int32_t(event->position().y() * ratio()));
}

void Widget3DPanelList::wheelEvent(QWheelEvent* event)
{
    // The rows neither scroll nor hand the wheel on.
    event->accept();
}
