/*
 * Builds the editor's side panel and carries out its add, duplicate and delete actions on the
 * bound view's working scene. bindView has to come first, since the slots do nothing without a
 * view. Each slot changes the scene directly and, on success, ends in sceneChanged, which brings
 * the view, list, properties and action states up to date. Edits made in the property rows only
 * make the list repaint, as those rows redraw the view themselves.
 */
#include "ui/perspective3d/widget_3d_panel.h"

#include <QAction>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

#include "app/app_context.h"
#include "engine/vector/manga_scene3d.h"
#include "ui/perspective3d/widget_3d.h"
#include "ui/perspective3d/widget_3d_panel_list.h"
#include "ui/perspective3d/widget_3d_panel_prop.h"

namespace {

enum PanelText : int { addBoxText = 20, addPlaneText = 21, addCameraText = 22, deleteText = 23, duplicateText = 24 };

// New boxes and planes are green.
constexpr uint32_t newShapeColour = 0xff40ff40u;
constexpr int panelIconSize = 16;

// The bar is the action's parent and so deletes it; the text serves as the action's own text and
// is also passed on with the icon.
QAction* panelAction(QToolBar* bar, int textId, const char* icon)
{
    const QString text = AppContext::instance().text3D(textId);
    auto* action = new QAction(text, bar);
    setButtonIconText(action, bar, QString::fromLatin1(icon), text, QString(), panelIconSize);
    bar->addAction(action);
    return action;
}

// The counter is raised before use, so a counter at 0 gives "Box1" and then "Box2". It is never
// lowered here, so deleting an object does not free its number.
QString numberedName(const char16_t* stem, int32_t& counter)
{
    return QString::fromUtf16(stem) + QString::number(++counter);
}

} // namespace

Widget3DPanel::Widget3DPanel(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Ignored);
    setContentsMargins(0, 0, 0, 0);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(0);
    prop = new Widget3DPanelProp(this);
    list = new Widget3DPanelList(this);
    toolBar = new QToolBar(this);
    toolBar->setIconSize(QSize(panelIconSize, panelIconSize));
    actionAddBox = panelAction(toolBar, addBoxText, ":/images/3d_add_box.png");
    actionAddPlane = panelAction(toolBar, addPlaneText, ":/images/3d_add_plane.png");
    actionAddCamera = panelAction(toolBar, addCameraText, ":/images/3d_add_camera.png");
    toolBar->addSeparator();
    actionDuplicate = panelAction(toolBar, duplicateText, ":/images/layer_duplicate.png");
    toolBar->addSeparator();
    actionDelete = panelAction(toolBar, deleteText, ":/images/layer_remove.png");
    buttonOk = new QPushButton(QStringLiteral("OK"), this);
    buttonOk->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(prop);
    layout->addWidget(list);
    layout->addWidget(toolBar);
    layout->addWidget(buttonOk);
    connect(actionAddBox, &QAction::triggered, this, &Widget3DPanel::onAddBox);
    connect(actionAddPlane, &QAction::triggered, this, &Widget3DPanel::onAddPlane);
    connect(actionAddCamera, &QAction::triggered, this, &Widget3DPanel::onAddCamera);
    connect(actionDuplicate, &QAction::triggered, this, &Widget3DPanel::onDuplicate);
    connect(actionDelete, &QAction::triggered, this, &Widget3DPanel::onDelete);
    // QWidget::update has several overloads; qOverload<>() picks the one without arguments.
    connect(prop, &Widget3DPanelProp::sceneEdited, list, qOverload<>(&QWidget::update));
}

QSize Widget3DPanel::sizeHint() const
{
    return QSize(220, 200);
}

// The list gets pointers to the view's own scene and camera, so the view must outlive its use by
// the panel. No control is filled here; that takes a later update.
void Widget3DPanel::bindView(Widget3D* view3d)
{
    view = view3d;
    prop->bindView(view3d);
    list->list.bind(&view3d->scene, &view3d->camera);
}

void Widget3DPanel::updateActions()
{
    const tolv::CMangaObject3D* current = view ? view->currentObject() : nullptr;
    if (!current)
        return;
    // Adding and duplicating both need a free place below maxObjects. A stage can be neither
    // duplicated nor deleted, while adding does not depend on the current object's kind.
    const bool room = view->scene.objectCount() < tolv::CMangaScene3D::maxObjects;
    actionAddBox->setEnabled(room);
    actionAddPlane->setEnabled(room);
    actionAddCamera->setEnabled(room);
    actionDuplicate->setEnabled(room && !current->isStage());
    actionDelete->setEnabled(!current->isStage());
}

// Needs a bound view; the callers have checked it. The properties and actions are read from the
// current object, so this must run after the scene has changed.
void Widget3DPanel::sceneChanged()
{
    view->redraw();
    list->update();
    prop->updateFromObject();
    updateActions();
    view->setSceneModified();
}

// The two member pointers choose the scene's add function and the matching counter, so boxes and
// planes share this path. The counter is raised only after the add has succeeded, so a failed add
// uses up no number.
void Widget3DPanel::addShape(tolv::CMangaObject3D* (tolv::CMangaScene3D::*add)(uint32_t), const char16_t* stem,
                             int32_t tolv::CMangaScene3D::*counter)
{
    tolv::CMangaObject3D* shape = view ? (view->scene.*add)(newShapeColour) : nullptr;
    if (!shape)
        return;
    shape->name = numberedName(stem, view->scene.*counter).toStdU16String();
    sceneChanged();
}

void Widget3DPanel::onAddBox(bool)
{
    addShape(&tolv::CMangaScene3D::addBox, u"Box", &tolv::CMangaScene3D::boxCounter);
}

void Widget3DPanel::onAddPlane(bool)
{
    addShape(&tolv::CMangaScene3D::addPlane, u"Plane", &tolv::CMangaScene3D::planeCounter);
}

void Widget3DPanel::onAddCamera(bool)
{
    int32_t index = -1;
    tolv::CMangaObject3D* camera = view ? view->scene.addObject(index) : nullptr;
    if (!camera)
        return;
    // The new camera starts with the parameters of the view's camera, so it records what the user
    // is looking at.
    camera->setCamera(view->camera.params());
    camera->name = numberedName(u"Camera", view->scene.cameraCounter).toStdU16String();
    // The new object already counts here, as setCamera came before. A count of 1 therefore means
    // that it is the scene's first camera, which becomes the default; later ones leave the default
    // alone.
    if (view->scene.countOfKind(tolv::CMangaObject3D::kindCamera) == 1)
        view->scene.setDefaultCamera(index);
    sceneChanged();
}

void Widget3DPanel::onDuplicate(bool)
{
    const tolv::CMangaObject3D* current = view ? view->currentObject() : nullptr;
    // The same conditions disable the action in updateActions, but they are tested again because
    // the slot is public and can be called directly.
    if (!current || current->isStage() || view->scene.objectCount() >= tolv::CMangaScene3D::maxObjects)
        return;
    int32_t index = -1;
    if (!view->scene.duplicateCurrent(index))
        return;
    sceneChanged();
}

void Widget3DPanel::onDelete(bool)
{
    const tolv::CMangaObject3D* current = view ? view->currentObject() : nullptr;
    if (!current || current->isStage())
        return;
    view->scene.deleteCurrent();
    sceneChanged();
}
