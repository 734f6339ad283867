#pragma once

#include <QWidget>

#include <memory>

#include "engine/uiview/object_list_view3d.h"

class ListScrollBarLink;
class QScrollBar;

// The 3D editor's object list: the rows of the engine-side list, a scroll bar at the right and the
// rename dialog of a double-click.
class Widget3DPanelList : public QWidget {
    Q_OBJECT
public:
    static constexpr int scrollBarWidth = 20;

    explicit Widget3DPanelList(QWidget* parent = nullptr);
    ~Widget3DPanelList() override;

    QScrollBar* scrollBar = nullptr;
    tolv::CObjectListView3D list;

signals:
    // After every press on a row: the view, the properties, the actions and the hint follow.
    void objectPressed();
    // Visibility, order or a name changed.
    void sceneEdited();

public slots:
    void onScroll(int);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    double ratio() const { return list.image.devicePixelRatio(); }
    void reportChange();

    std::unique_ptr<ListScrollBarLink> scrollLink;
};
