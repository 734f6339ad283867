/*
 * Connects the signals of the option bars, the command bars, the annotation dock and its panel to
 * the commands they run. Each connection gets its callable from commands.slot, built from a name,
 * the object to act on and that object's method; some targets are the window itself, others a
 * command group. The window is the context object throughout, so the connections end with it. The
 * wiring must run once only, as Qt would accept a second set of connections and each click would
 * then run its command twice.
 */
#include "ui/shell/main_window.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDockWidget>
#include <QToolButton>

#include "ui/common/slider_alpha.h"
#include "ui/kesvmodel/kesv_annotation.h"
#include "ui/panels/widget_kesv_annotation_detail.h"
#include "ui/shell/window_command_host.h"
#include "ui/shell/window_groups.h"

void WindowCommandHost::connectOptionBars()
{
    // As the receiver of every connection, the window can name the control that fired through
    // sender() while a command runs, which is what commandSender hands to the command guard.
    // Another context object would leave that answer empty.
    MainWindow* window = &window_;
    WindowGroups* groups = &groups_;
    const OptionBars& b = groups->optionBars;
    // clicked comes from the user's click and not from setChecked, so code that restores the box
    // does not run the command.
    QObject::connect(b.brushSoftEdge, &QCheckBox::clicked, window,
                     groups->commands.slot("updateBrushPreview", window, &MainWindow::updateBrushPreview));
    // Buttons and commands are paired by position: snapActions[2] runs snapSlots[2]. The table
    // must therefore keep the order of the buttons and have at least as many entries, since the
    // loop is bounded by the buttons alone.
    const auto& snapSlots = SnapCommands::barCommands();
    for (size_t i = 0; i < b.snapActions.size(); ++i)
        QObject::connect(b.snapActions[i], &QAction::triggered, window,
                         groups->commands.slot(snapSlots[i].name, &groups->snap, snapSlots[i].run));
    // Unlike clicked, this signal also fires when code changes the index, so setting another shape
    // from code runs setFillTool too. Setting the index it already has emits nothing. The same
    // holds for selectShape and setSelectTool.
    QObject::connect(b.fillShape, &QComboBox::currentIndexChanged, window,
                     groups->commands.slot("setFillTool", window, &MainWindow::setFillTool));
    // The sliders report changes made by code as well: moving one from 40 to 50 with setValue runs
    // its handler just as a drag does.
    QObject::connect(b.fillOpacity, &QSlider::valueChanged, window,
                     groups->commands.slot("onBarFillAlphaChange", window, &MainWindow::onBarFillAlphaChange));
    QObject::connect(b.selectShape, &QComboBox::currentIndexChanged, window,
                     groups->commands.slot("setSelectTool", window, &MainWindow::setSelectTool));
    QObject::connect(
        b.bucketTolerance, &QSlider::valueChanged, window,
        groups->commands.slot("onBarBucketToleranceChange", window, &MainWindow::onBarBucketToleranceChange));
    QObject::connect(b.bucketLeak, &QCheckBox::clicked, window,
                     groups->commands.slot("onBucketLeakChanged", window, &MainWindow::onBucketLeakChanged));
    QObject::connect(b.wandTolerance, &QSlider::valueChanged, window,
                     groups->commands.slot("onBarWandToleranceChange", window, &MainWindow::onBarWandToleranceChange));
    QObject::connect(b.wandLeak, &QCheckBox::clicked, window,
                     groups->commands.slot("onWandLeakChanged", window, &MainWindow::onWandLeakChanged));

    const CommandBars& c = groups->commandBars;
    // Undo, redo and clear act on their command groups directly, without a forwarding slot of the
    // window, yet the window stays the context.
    QObject::connect(c.undo, &QToolButton::clicked, window,
                     groups->commands.slot("onEditUndo", &groups->edit, &EditCommands::onEditUndo));
    QObject::connect(c.redo, &QToolButton::clicked, window,
                     groups->commands.slot("onEditRedo", &groups->edit, &EditCommands::onEditRedo));
    QObject::connect(c.clearLayer, &QToolButton::clicked, window,
                     groups->commands.slot("onClearLayer", &groups->layer, &LayerCommands::onClearLayer));
    QObject::connect(c.network, &QToolButton::clicked, window,
                     groups->commands.slot("onNetworkClicked", window, &MainWindow::onNetworkClicked));
    QObject::connect(c.publish, &QToolButton::clicked, window,
                     groups->commands.slot("onPublishClicked", window, &MainWindow::onPublishClicked));
    QObject::connect(c.material, &QToolButton::clicked, window,
                     groups->commands.slot("onMaterialClicked", &groups->docks, &WindowDocks::onMaterialClicked));
    QObject::connect(
        c.annotations, &QToolButton::clicked, window,
        groups->commands.slot("onAnnotationClicked", &groups->annotations, &AnnotationCommands::onAnnotationClicked));
    QObject::connect(c.artworkDetail, &QToolButton::clicked, window,
                     groups->commands.slot("onArtworkDetailClicked", window, &MainWindow::onArtworkDetailClicked));
    QObject::connect(c.versions, &QToolButton::clicked, window,
                     groups->commands.slot("onVersionsClicked", window, &MainWindow::onVersionsClicked));
    QObject::connect(c.project, &QToolButton::clicked, window,
                     groups->commands.slot("onProjectClicked", window, &MainWindow::onProjectClicked));
    QObject::connect(c.annotationReload, &QToolButton::clicked, window,
                     groups->commands.slot("onAnnotationReloadClicked", &groups->annotations,
                                           &AnnotationCommands::onAnnotationReloadClicked));
    QObject::connect(c.annotationMarkBulk, &QToolButton::clicked, window,
                     groups->commands.slot("onAnnotationMarkBulkClicked", &groups->annotations,
                                           &AnnotationCommands::onAnnotationMarkBulkClicked));
    QObject::connect(c.annotationAdd, &QToolButton::clicked, window,
                     groups->commands.slot("onAnnotationAddClicked", &groups->annotations,
                                           &AnnotationCommands::onAnnotationAddClicked));
    // The signal comes once for each button whose check state changes. In an exclusive group,
    // going from one filter to another therefore runs the handler twice, for the button going off
    // and for the one going on.
    QObject::connect(c.annotationFilters, &QButtonGroup::buttonToggled, window,
                     groups->commands.slot("OnAnnotationFilterChanged", &groups->annotations,
                                           &AnnotationCommands::OnAnnotationFilterChanged));

    // visibilityChanged fires when the dock appears as well as when it goes, and also when another
    // tab covers it, so despite its name the handler is not called for closing alone.
    QObject::connect(groups->panels.annotationDock, &QDockWidget::visibilityChanged, window,
                     groups->commands.slot("OnAnnotationDetailClosed", &groups->annotations,
                                           &AnnotationCommands::OnAnnotationDetailClosed));
    // The panel reports edits and deletions by separate signals, each with its own handler in the
    // annotations group.
    QObject::connect(
        groups->panels.annotationPanel, &WidgetKesvAnnotationDetail::annotationChanged, window,
        groups->commands.slot("OnAnnotationChanged", &groups->annotations, &AnnotationCommands::OnAnnotationChanged));
    QObject::connect(
        groups->panels.annotationPanel, &WidgetKesvAnnotationDetail::annotationDeleted, window,
        groups->commands.slot("OnAnnotationDeleted", &groups->annotations, &AnnotationCommands::OnAnnotationDeleted));
}
