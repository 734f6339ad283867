/*
 * Builds the 3D scene editor and keeps its tool bar, view, hint line and side panel in step. The
 * tool and the camera mode live in the engine view inside the view widget; the action slots write
 * them there and refresh. A press in the view updates the panel, and a press in the panel's list
 * redraws the view. Callers load a scene before showing the editor, because showing clears the
 * modified mark, and store it back after OK. Hiding remembers the window's place and resets the
 * tools for the next use.
 */
#include "ui/perspective3d/dialog_3d.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QToolBar>
#include <QVBoxLayout>

#include <utility>

#include "app/app_context.h"
#include "engine/base/key_state.h"
#include "engine/vector/manga_scene3d.h"
#include "ui/common/hook_slot.h"
#include "ui/perspective3d/widget_3d.h"
#include "ui/perspective3d/widget_3d_panel.h"
#include "ui/perspective3d/widget_3d_panel_list.h"
#include "ui/perspective3d/widget_3d_panel_prop.h"

namespace {

// Catalog numbers passed to text(); they must agree with the catalog, so the gaps between them
// have to stay.
enum Dialog3DText : int {
    titleText = 0,
    closeQuestionText = 5,
    cameraModeText = 10,
    selectToolText = 11,
    moveToolText = 12,
    rotateToolText = 13,
    compositeText = 14,
    groundText = 16,
    hintSelectText = 30,
    hintCameraText = 31,
    hintMoveText = 32,
    hintRotateText = 33,
    hintStageText = 34,
    hintCameraObjectText = 35,
};

constexpr int dialog3DIconSize = 16;
constexpr int hintMargin = 4;
constexpr int virtualKeySpace = 32;

// Where the editor was last shown, for as long as the program runs.
struct TDialog3DPlace {
    QRect geometry;
    bool stored = false;
};

// One record shared by all editors of the process: hideEvent writes it and showEvent reads it.
TDialog3DPlace& dialog3DPlace()
{
    static TDialog3DPlace place;
    return place;
}

struct TDialog3DCloseHook : THookSlot<TDialog3DCloseHook, TDialog3DCloseQuestion> {};

// Asks through the replacement question when one is set, else with a warning box offering OK and
// Cancel.
QMessageBox::StandardButton askDialog3DClose(QWidget* parent, const QString& text)
{
    const TDialog3DCloseQuestion& question = TDialog3DCloseHook::slot();
    if (question)
        return question(parent, text);
    return QMessageBox::warning(parent, QString(), text, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::NoButton);
}

} // namespace

TDialog3DCloseQuestion setDialog3DCloseQuestion(TDialog3DCloseQuestion question)
{
    return TDialog3DCloseHook::replace(std::move(question));
}

// Assigning a fresh record sets stored back to false, which sends the next showEvent to its
// centring branch.
void Dialog3D::forgetPlace()
{
    dialog3DPlace() = {};
}

// The static is a pointer and the editor is not deleted here, so no widget destructor runs among
// the static destructors at exit, when the application object may be gone.
Dialog3D* Dialog3D::instance()
{
    static Dialog3D* editor = new Dialog3D(nullptr);
    return editor;
}

QString Dialog3D::text(int id) const
{
    return AppContext::instance().text3D(id);
}

Dialog3D::Dialog3D(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(text(titleText));
    AppContext::removeHelpButton(this);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    setContentsMargins(0, 0, 0, 0);

    toolBar = new QToolBar(this);
    toolBar->setOrientation(Qt::Vertical);
    toolBar->setIconSize(QSize(dialog3DIconSize, dialog3DIconSize));
    // Makes one action with its icon and label and appends it to the tool bar, so the order of the
    // calls below is the order of the buttons.
    const auto addAction = [&](int textId, const char* icon, bool checkable, bool checked) {
        const QString label = text(textId);
        auto* action = new QAction(label, toolBar);
        setButtonIconText(action, toolBar, QString::fromLatin1(icon), label, QString(), dialog3DIconSize);
        action->setCheckable(checkable);
        action->setChecked(checked);
        toolBar->addAction(action);
        return action;
    };
    actionCamera = addAction(cameraModeText, ":/images/tool_camera.png", true, false);
    toolBar->addSeparator();
    // Select starts checked, the same state that hideEvent restores.
    actionSelect = addAction(selectToolText, ":/images/tool_path.png", true, true);
    actionMove = addAction(moveToolText, ":/images/tool_move.png", true, false);
    actionRotate = addAction(rotateToolText, ":/images/navi_right.png", true, false);
    toolBar->addSeparator();
    actionMerge = addAction(compositeText, ":/images/3d_merge_canvas.png", true, false);
    actionGround = addAction(groundText, ":/images/3d_ground.png", false, false);

    view = new Widget3D(this);
    hint = new QLabel(this);
    hint->setContentsMargins(hintMargin, hintMargin, hintMargin, hintMargin);
    // A tool's hint (German "Ziehen verschiebt ein Objekt, Ziehen mit rechter Maustaste bewegt es nach
    // oben/unten") goes on more lines rather than widening the editor from 700 to 810 pixels.
    hint->setWordWrap(true);
    panel = new Widget3DPanel(this);
    // The view must exist by now, as the panel is bound to it.
    panel->bindView(view);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The stretches 1, 99 and 50 give the view column about two thirds of the width, 99 parts of
    // 150, as far as the widgets' size limits allow.
    layout->addWidget(toolBar, 1);
    auto* centre = new QVBoxLayout;
    centre->addWidget(view, 99);
    centre->addWidget(hint, 1);
    layout->addLayout(centre, 99);
    layout->addWidget(panel, 50);

    // The signal triggered comes from the user's action and not from setChecked, so chooseTool and
    // hideEvent can change the checks without running these slots again.
    connect(actionCamera, &QAction::triggered, this, &Dialog3D::onActionCamera);
    connect(actionSelect, &QAction::triggered, this, &Dialog3D::onActionSelect);
    connect(actionMove, &QAction::triggered, this, &Dialog3D::onActionMove);
    connect(actionRotate, &QAction::triggered, this, &Dialog3D::onActionRotate);
    connect(actionMerge, &QAction::triggered, this, &Dialog3D::onActionMerge);
    connect(actionGround, &QAction::triggered, this, &Dialog3D::onActionGround);
    connect(panel->buttonOk, &QPushButton::clicked, this, &Dialog3D::onButtonOk);

    connect(view, &Widget3D::viewPressed, this, [this] {
        panel->list->update();
        panel->prop->updateFromObject();
        panel->updateActions();
        // A pick can make the stage or a camera current, which the move and rotate hints tell.
        updateHint();
    });
    connect(view, &Widget3D::viewCameraMoved, panel->prop, &Widget3DPanelProp::updateCameraButton);
    connect(panel->list, &Widget3DPanelList::objectPressed, this, &Dialog3D::afterObjectPress);
    connect(panel->list, &Widget3DPanelList::sceneEdited, view, &Widget3D::setSceneModified);
}

QSize Dialog3D::sizeHint() const
{
    return QSize(700, 400);
}

// The list is bound to the view's own scene and camera by address, so it works on the same objects
// that the view draws and storeScene hands back. The properties are refreshed last, from the newly
// loaded scene.
void Dialog3D::loadScene(const tolv::CMangaVector& content)
{
    view->load(content);
    panel->list->list.bind(&view->scene, &view->camera);
    panel->prop->updateFromObject();
}

void Dialog3D::storeScene(tolv::CMangaVector& content) const
{
    view->store(content);
}

// Camera mode comes first, then the checked tool, then the kind of the current object. With Move
// checked, a current stage gives hintStageText, a camera hintCameraObjectText, and another object
// or none hintMoveText. With Select checked the object makes no difference.
void Dialog3D::updateHint()
{
    const tolv::CMangaObject3D* current = view->currentObject();
    const bool stage = current && current->isStage();
    const bool camera = current && current->kind == tolv::CMangaObject3D::kindCamera;
    int id = hintSelectText;
    if (view->view->cameraMode)
        id = hintCameraText;
    else if (actionMove->isChecked() || actionRotate->isChecked())
        id = stage                    ? hintStageText
            : camera                  ? hintCameraObjectText
            : actionMove->isChecked() ? hintMoveText
                                      : hintRotateText;
    hint->setText(text(id));
}

// Counterpart of the viewPressed handler: the press came from the list, so here the view needs
// redrawing.
void Dialog3D::afterObjectPress()
{
    view->redraw();
    panel->prop->updateFromObject();
    panel->updateActions();
    updateHint();
}

void Dialog3D::onButtonOk(bool)
{
    accept();
}

// Clicking a tool that is already checked makes Qt uncheck it before the slot runs; setting all
// three checks here puts it back, so a second click on Move leaves Move checked.
void Dialog3D::chooseTool(QAction* checked)
{
    actionSelect->setChecked(checked == actionSelect);
    actionMove->setChecked(checked == actionMove);
    actionRotate->setChecked(checked == actionRotate);
    using Tool = tolv::CMangaView3D::Tool;
    view->view->tool = checked == actionMove ? Tool::move : checked == actionRotate ? Tool::rotate : Tool::select;
    view->refresh();
    updateHint();
}

void Dialog3D::onActionSelect(bool)
{
    chooseTool(actionSelect);
}

void Dialog3D::onActionMove(bool)
{
    chooseTool(actionMove);
}

void Dialog3D::onActionRotate(bool)
{
    chooseTool(actionRotate);
}

// The tool actions are disabled but keep their checks, and that is how the earlier tool is
// remembered. With Move checked, switching the mode on sets the select tool, and switching it off
// finds Move still checked and sets the move tool.
void Dialog3D::onActionCamera(bool on)
{
    using Tool = tolv::CMangaView3D::Tool;
    view->view->cameraMode = on ? 1 : 0;
    actionSelect->setEnabled(!on);
    actionMove->setEnabled(!on);
    actionRotate->setEnabled(!on);
    // Camera mode picks with the select tool; leaving it brings back the checked tool.
    Tool tool = Tool::select;
    if (!on && actionMove->isChecked())
        tool = Tool::move;
    else if (!on && actionRotate->isChecked())
        tool = Tool::rotate;
    view->view->tool = tool;
    view->refresh();
    view->updateCursor();
    updateHint();
}

void Dialog3D::onActionMerge(bool)
{
    view->setCompositeShown(actionMerge->isChecked());
    view->refresh();
}

// Without a current object, or with the stage as the current one, nothing happens. Otherwise the
// change marks the scene modified, so closing the editor asks first.
void Dialog3D::onActionGround(bool)
{
    tolv::CMangaObject3D* current = view->currentObject();
    if (!current || current->isStage())
        return;
    current->placeOnGround(0.0);
    view->refresh();
    view->setSceneModified();
}

void Dialog3D::showEvent(QShowEvent* event)
{
    const TDialog3DPlace& place = dialog3DPlace();
    if (place.stored) {
        move(place.geometry.topLeft());
        resize(place.geometry.size());
    } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // The whole screen is used, not the area free of task bars. A 700 by 400 window on a 1920
        // by 1080 screen at the origin is moved to 610, 340.
        QRect frame = geometry();
        frame.moveCenter(screen->geometry().center());
        move(frame.topLeft());
    }
    updateHint();
    // The accumulator is static in Widget3D, so a remainder from earlier wheel turns would
    // otherwise carry over into this showing.
    Widget3D::wheelAccumulator = 0;
    // Changes count from here: whatever was loaded or edited before showing does not raise the
    // close question.
    view->view->sceneModified = 0;
    panel->updateActions();
    QDialog::showEvent(event);
}

void Dialog3D::hideEvent(QHideEvent* event)
{
    TDialog3DPlace& place = dialog3DPlace();
    // The position from pos() includes the window frame and size() does not, which matches what
    // move() and resize() take in showEvent, so the window does not drift each time it is
    // reopened.
    place.geometry = QRect(pos(), size());
    place.stored = true;
    // The same editor may be shown again, so actions and engine view go back together to the
    // select tool without camera mode. The composite action keeps its state.
    actionSelect->setEnabled(true);
    actionMove->setEnabled(true);
    actionRotate->setEnabled(true);
    actionSelect->setChecked(true);
    actionCamera->setChecked(false);
    actionMove->setChecked(false);
    actionRotate->setChecked(false);
    view->view->tool = tolv::CMangaView3D::Tool::select;
    view->view->cameraMode = 0;
    // The release of a held space key may go to another window once this one is hidden, so the key
    // is marked as up here.
    tolv::setVirtualKeyUp(virtualKeySpace);
    QDialog::hideEvent(event);
}

// An unmodified scene closes without a question. With changes, any answer but OK, Cancel included,
// ignores the event and the editor stays open with its scene.
void Dialog3D::closeEvent(QCloseEvent* event)
{
    if (view->view->sceneModified && askDialog3DClose(this, text(closeQuestionText)) != QMessageBox::Ok) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}
