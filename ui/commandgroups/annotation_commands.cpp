/*
 * Switches annotation mode on and off for the current canvas, keeps the bar's buttons in step with
 * it, and passes the detail panel's events on to the canvas's annotations() object. Starting goes
 * through a canvas, a login, a cloud save and the canvas's own start, in that order, and the bar
 * is shown only after the last of them succeeds. No mode flag is kept here: the buttons' checked
 * state and the bar's visibility are what later calls read.
 */
#include "ui/commandgroups/annotation_commands.h"

#include <QButtonGroup>
#include <QDockWidget>
#include <QToolBar>
#include <QToolButton>

#include "app/app_context.h"
#include "engine/base/edit_busy.h"
#include "ui/canvas/canvas_command_families.h"
#include "ui/canvas/canvas_message_box.h"
#include "ui/canvas/widget_child.h"
#include "ui/commandgroups/command_bars.h"
#include "ui/commandgroups/tool_commands.h"
#include "ui/commands/annotation_window.h"
#include "ui/commands/cloud_sign_in.h"
#include "ui/commands/command_window.h"
#include "ui/kesvmodel/kesv_user.h"
#include "ui/panels/widget_kesv_annotation_detail.h"

namespace {

constexpr int annotationSignUpText = 9609; // "After logging in a cloud saving, annotation mode can be..."
// The general messages of the offer to save a local canvas to the cloud first.
constexpr int annotationCloudSaveText = 9607;
constexpr int annotationCloudSaveInformative = 9608;
// The tool annotation mode takes.
constexpr int annotationHandTool = 16;

// Annotation mode's refusals in the account texts.
enum class AnnotationText {
    loginRequired = 200,    // "Login Required"
    imageCannotOpen = 8320, // "Image cannot be opened."
    cloudImageOnly = 8321,  // "This feature can only be used with a cloud saved image o..."
};

QString annotationText(AnnotationText id)
{
    return AppContext::instance().accountText(int(id));
}

} // namespace

void AnnotationCommands::OpenAnnotationDetail(const QPoint& pos, const Kesv::ArtworkBase* artwork,
                                              Kesv::Annotation* annotation, int version)
{
    // The panel takes the new annotation even when the dock is already open; an open dock then
    // stays where it is.
    host_.annotationDetailPanel()->setAnnotation(artwork, annotation, version);
    QDockWidget* dock = host_.annotationDetailDock();
    if (dock->isVisible())
        return;
    // The dock is shown before it is measured, because a widget that was never shown may not have
    // its final size yet.
    dock->show();
    // The dock opens at the point, moved left or up so that it ends at the window's corner.
    const QWidget* window = window_.commandParent();
    const QPoint limit = window->mapToGlobal(window->rect().bottomRight());
    QPoint at = pos;
    // With the corner at x 1900 and a dock 300 wide, a point at x 1700 would end at 2000, so the
    // dock moves to 1600. A negative coordinate skips the check for its axis.
    if (at.x() >= 0 && at.x() + dock->width() > limit.x())
        at.setX(limit.x() - dock->width());
    if (at.y() >= 0 && at.y() + dock->height() > limit.y())
        at.setY(limit.y() - dock->height());
    dock->move(at);
}

void AnnotationCommands::CloseAnnotationDetail()
{
    host_.annotationDetailDock()->hide();
}

void AnnotationCommands::OnAnnotationChanged(Kesv::Annotation* annotation)
{
    if (WidgetChild* child = window_.currentChild())
        child->annotations().onAnnotationChanged(annotation);
}

void AnnotationCommands::OnAnnotationDeleted(Kesv::Annotation* annotation)
{
    CloseAnnotationDetail();
    if (WidgetChild* child = window_.currentChild())
        child->annotations().onAnnotationDeleted(annotation);
}

void AnnotationCommands::onAnnotationReloadClicked()
{
    if (WidgetChild* child = window_.currentChild())
        child->annotations().reloadAnnotations();
}

void AnnotationCommands::onAnnotationMarkBulkClicked()
{
    if (WidgetChild* child = window_.currentChild())
        child->annotations().markAnnotationsRead();
}

void AnnotationCommands::OnAnnotationFilterChanged()
{
    if (WidgetChild* child = window_.currentChild())
        child->annotations().onAnnotationFilterChanged();
}

void AnnotationCommands::OnAnnotationDetailClosed(bool visible)
{
    // Strokes and edit commands wait while the detail panel shows: the panel's annotation points at
    // the picture as it is.
    tolv::setEditBusy(visible);
    // The busy state above follows both showing and hiding, and is lifted even without a canvas;
    // only hiding goes on to clear the selection.
    if (visible)
        return;
    if (WidgetChild* child = window_.currentChild())
        child->annotations().clearSelectedAnnotation();
}

int AnnotationCommands::annotationFilter() const
{
    constexpr int activeOnly = 3;
    // checkedId gives -1 when nothing is checked, so a missing group, an unchecked group and an id
    // of 0 all end in activeOnly.
    const int checked = bars_.annotationFilters ? bars_.annotationFilters->checkedId() : -1;
    return checked > 0 ? checked : activeOnly;
}

bool AnnotationCommands::isAddingAnnotation() const
{
    return bars_.annotationAdd && bars_.annotationAdd->isChecked();
}

void AnnotationCommands::SetAddingAnnotation(bool on)
{
    bars_.annotationAdd->setChecked(on);
}

void AnnotationCommands::FinishAnnotationMode()
{
    bars_.annotations->setChecked(false);
    bars_.annotationAdd->setChecked(false);
    CloseAnnotationDetail();
    if (bars_.annotationBar)
        bars_.annotationBar->hide();
    if (WidgetChild* child = window_.currentChild())
        child->annotations().clearAnnotationDrawing();
}

// Unlike FinishAnnotationMode, this leaves the detail dock and the canvas's marks alone.
void AnnotationCommands::leaveAnnotationBar()
{
    bars_.annotations->setChecked(false);
    bars_.annotationAdd->setChecked(false);
    bars_.annotationBar->hide();
}

bool AnnotationCommands::StartAnnotationMode()
{
    const AppContext& context = AppContext::instance();
    WidgetChild* child = window_.currentChild();
    if (!child) {
        TCanvasBoxRequest box;
        box.icon = QMessageBox::Information;
        box.text = annotationText(AnnotationText::imageCannotOpen);
        box.informativeText = annotationText(AnnotationText::cloudImageOnly);
        showCanvasBox(box);
        leaveAnnotationBar();
        return false;
    }
    // A login that already exists skips the sign-up request. A refusal here or at the cloud save
    // returns without touching the buttons; onAnnotationClicked unchecks its button from the false
    // result.
    if (!Kesv::isLoggedIn()
        && !signIn_.requireSignUp(annotationText(AnnotationText::loginRequired),
                                  context.messageText(annotationSignUpText)))
        return false;
    if (!signIn_.offerCloudSave(*child, annotationCloudSaveText, annotationCloudSaveInformative))
        return false;
    // The canvas has the last word: button, bar and tool follow its answer, and a refusal also
    // ends adding.
    const bool on = child->annotations().startAnnotationMode();
    bars_.annotations->setChecked(on);
    if (on) {
        bars_.annotationBar->show();
        tools_.setTool(annotationHandTool);
    } else {
        bars_.annotationAdd->setChecked(false);
        bars_.annotationBar->hide();
    }
    return on;
}

// The button may already be checked when this runs, so the result of the start is written back to
// it. setChecked emits no clicked signal, so the write does not count as another click.
void AnnotationCommands::onAnnotationClicked(bool checked)
{
    if (!checked)
        FinishAnnotationMode();
    else
        bars_.annotations->setChecked(StartAnnotationMode());
}

void AnnotationCommands::onAnnotationAddClicked(bool checked)
{
    CloseAnnotationDetail();
    // isHidden looks at the bar's own state, so a hidden parent window is not taken for the mode
    // being off.
    if (bars_.annotationBar->isHidden()) {
        bars_.annotations->setChecked(false);
        bars_.annotationAdd->setChecked(false);
        return;
    }
    WidgetChild* child = window_.currentChild();
    if (!child || !child->annotations().requireCloudSaveForAnnotation())
        leaveAnnotationBar();
    // The bar is asked again because leaveAnnotationBar may just have hidden it; adding then stays
    // off even when checked is true.
    bars_.annotationAdd->setChecked(!bars_.annotationBar->isHidden() && checked);
}
