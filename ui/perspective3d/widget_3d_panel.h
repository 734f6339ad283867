#pragma once

#include <QWidget>

#include <cstdint>

namespace tolv {
class CMangaObject3D;
class CMangaScene3D;
} // namespace tolv

class QAction;
class QPushButton;
class QToolBar;
class Widget3D;
class Widget3DPanelList;
class Widget3DPanelProp;

// The 3D editor's side panel: the property rows, the object list, the tool bar that adds,
// duplicates and deletes objects, and the OK button.
class Widget3DPanel : public QWidget {
    Q_OBJECT
public:
    explicit Widget3DPanel(QWidget* parent = nullptr);

    // The view whose working scene the panel edits; not owned.
    void bindView(Widget3D* view3d);
    // Enables the actions by the object count and the current object; nothing without one.
    void updateActions();
    QSize sizeHint() const override;

    Widget3DPanelProp* prop = nullptr;
    Widget3DPanelList* list = nullptr;
    QToolBar* toolBar = nullptr;
    QAction* actionAddBox = nullptr;
    QAction* actionAddPlane = nullptr;
    QAction* actionAddCamera = nullptr;
    QAction* actionDuplicate = nullptr;
    QAction* actionDelete = nullptr;
    QPushButton* buttonOk = nullptr;
    Widget3D* view = nullptr; // not owned

public slots:
    void onAddBox(bool);
    void onAddPlane(bool);
    void onAddCamera(bool);
    void onDuplicate(bool);
    void onDelete(bool);

private:
    // The view, the list, the properties and the actions follow a changed scene, which counts as modified.
    void sceneChanged();
    // A new box or plane from the scene, named after its kind and the kind's counter.
    void addShape(tolv::CMangaObject3D* (tolv::CMangaScene3D::*add)(uint32_t), const char16_t* stem,
                  int32_t tolv::CMangaScene3D::*counter);
};
