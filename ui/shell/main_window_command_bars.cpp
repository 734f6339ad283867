/*
 * Builds the cloud, undo and annotation tool bars and keeps their buttons in commandBars.
 * buildCommandBars makes each bar with commandBarMake and fills it through commandBarButton, so
 * that name, icon, tip and focus are set the same way throughout. Tips come from two sources of
 * AppContext: uiText for the undo bar and messageText for the other two. Nothing is connected
 * here; the buttons only get their starting state.
 */
#include "ui/shell/main_window.h"

#include "engine/document/manga_layer.h"

#include <QButtonGroup>
#include <QIcon>
#include <QLabel>
#include <QToolBar>
#include <QToolButton>

#include "app/app_context.h"

namespace {

// The command bar buttons' tips in the main catalog.
enum class CommandBarText {
    // The values are catalog ids passed to uiText as they are, so they have to change together
    // with the catalog.
    undo = 63,        // "Undo"
    redo = 64,        // "Redo"
    clearLayer = 240, // "Clear"
};

QString commandBarText(CommandBarText id)
{
    return AppContext::instance().uiText(int(id));
}

// A button of the cloud, undo or annotation bar: its object name, built-in icon and tool tip.
QToolButton* commandBarButton(QToolBar* bar, const char* name, const char* icon, const QString& tip, bool checkable)
{
    // The bar is the button's parent and deletes it, so callers get a pointer they do not own.
    auto* button = new QToolButton(bar);
    button->setObjectName(QString::fromLatin1(name));
    button->setIcon(QIcon(QString::fromLatin1(icon)));
    button->setToolTip(tip);
    button->setCheckable(checkable);
    // By default a click leaves the keyboard focus where it was, for instance on the canvas.
    // Buttons that should be reached with Tab get another policy from the caller afterwards.
    button->setFocusPolicy(Qt::NoFocus);
    bar->addWidget(button);
    return button;
}

QToolBar* commandBarMake(MainWindow* window, const char* name, QSize icons)
{
    auto* bar = new QToolBar(window);
    // QMainWindow's saveState and restoreState tell tool bars apart by object name, so a changed
    // name loses the saved place of that bar.
    bar->setObjectName(QString::fromLatin1(name));
    bar->setIconSize(icons);
    window->addToolBar(Qt::TopToolBarArea, bar);
    return bar;
}

} // namespace

// Fills commandBars, so code that uses these buttons has to run after it. The bars join the top
// area in the order of their making: cloud, undo, annotation.
void MainWindow::buildCommandBars()
{
    const AppContext& context = AppContext::instance();
    const auto message = [&context](int id) { return context.messageText(id); };
    CommandBars& c = commandBars;

    c.networkBar = commandBarMake(this, "NetworkBar", QSize(16, 16));
    c.network = commandBarButton(c.networkBar, "NetworkNetwork", ":/images/network_offline.png", message(9100), false);
    // The property goes with the offline icon above: a new window counts as not connected until a
    // login state is reported.
    c.network->setProperty("LoginStatus", QStringLiteral("offline"));
    c.publish = commandBarButton(c.networkBar, "NetworkPublish", ":/images/network_publish.png", message(9103), false);
    c.material = commandBarButton(c.networkBar, "CloudMaterial", ":/images/network_material.png", message(9105), true);
    c.annotations =
        commandBarButton(c.networkBar, "NetworkAnnotations", ":/images/network_annotation.png", message(9107), true);
    c.artworkDetail =
        commandBarButton(c.networkBar, "ArtworkDetail", ":/images/network_artwork_detail.png", message(9116), false);
    c.versions =
        commandBarButton(c.networkBar, "NetworkVersions", ":/images/network_versions.png", message(9101), false);
    c.project = commandBarButton(c.networkBar, "CloudProject", ":/images/network_project.png", message(9102), true);
    // Likewise starts as closed, since no project is open yet.
    c.project->setProperty("ProjectStatus", QStringLiteral("closed"));
    // The checkable buttons keep the toolkit's focus; so do all buttons of the annotation bar.
    for (QToolButton* button : {c.material, c.annotations, c.project})
        button->setFocusPolicy(Qt::TabFocus);

    c.undoBar = commandBarMake(this, "UndoBar", QSize(24, 16));
    c.undo = commandBarButton(c.undoBar, "UndoUndo", ":/images/button_undo.png", commandBarText(CommandBarText::undo),
                              false);
    c.redo = commandBarButton(c.undoBar, "UndoRedo", ":/images/button_redo.png", commandBarText(CommandBarText::redo),
                              false);
    c.undoBar->addSeparator();
    c.clearLayer = commandBarButton(c.undoBar, "ClearLayer", ":/images/button_clear_layer.png",
                                    commandBarText(CommandBarText::clearLayer), false);

    c.annotationBar = commandBarMake(this, "AnnotationBar", QSize(16, 16));
    // The bar is hidden as soon as it is made, and its buttons are added while it is out of sight.
    c.annotationBar->hide();
    auto* title = new QLabel(message(9108), c.annotationBar);
    title->setMargin(4);
    c.annotationBar->addWidget(title);
    c.annotationReload =
        commandBarButton(c.annotationBar, "AnnotationReload", ":/images/annotation_reload.png", message(9109), false);
    c.annotationMarkBulk = commandBarButton(c.annotationBar, "AnnotationMarkBulk", ":/images/annotation_mark_bulk.png",
                                            message(9117), false);
    c.annotationAdd =
        commandBarButton(c.annotationBar, "AnnotationAdd", ":/images/annotation_add.png", message(9110), true);
    // Overrides the no-focus policy that commandBarButton has just set, so this has to come after
    // the buttons are made.
    for (QToolButton* button : {c.annotationReload, c.annotationMarkBulk, c.annotationAdd})
        button->setFocusPolicy(Qt::TabFocus);
    c.annotationBar->addSeparator();
    struct TFilterButton {
        const char* name;
        const char* icon;
        int tipId;
    };
    const TFilterButton filters[] = {
        {"AnnotationFilterAll", ":/images/annotation_filter_all.png", 9111},
        {"AnnotationFilterRead", ":/images/annotation_filter_read.png", 9112},
        {"AnnotationFilterInactive", ":/images/annotation_filter_inactive.png", 9113},
        {"AnnotationFilterNone", ":/images/annotation_filter_none.png", 9114},
    };
    // The group is exclusive, so checking one filter unchecks the one before and the user cannot
    // switch off the last one by clicking it.
    c.annotationFilters = new QButtonGroup(this);
    c.annotationFilters->setExclusive(true);
    // Ids start at 1 while the table starts at 0: id 2 takes filters[1], the read filter with tip
    // 9112. Code that asks the group for its checked id gets these numbers, so a new order of the
    // rows changes what an id means.
    for (int id = 1; id <= 4; ++id) {
        const TFilterButton& f = filters[id - 1];
        QToolButton* button = commandBarButton(c.annotationBar, f.name, f.icon, message(f.tipId), true);
        button->setFocusPolicy(Qt::TabFocus);
        c.annotationFilters->addButton(button, id);
    }
    // A fresh window shows the active annotations only.
    c.annotationFilters->button(3)->setChecked(true);
}
