#include "ui/shell/main_window.h"

#include <QAction>
#include <QDockWidget>
#include <QMenu>
#include <QSettings>
#include <QStatusBar>

#include <iterator>

#include "app/app_context.h"
#include "engine/base/wait_cursor.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_engine.h"
#include "engine/page/refresh_flag.h"
#include "engine/paint/redud_state.h"
#include "ui/canvas/canvas_message_box.h"
#include "ui/canvas/toolbar_keyboardless_support.h"
#include "ui/canvas/widget_child.h"
#include "ui/panels/widget_color.h"
#include "ui/panels/widget_palette.h"
#include "ui/shell/main_window_ui.h"
#include "ui/shell/window_groups.h"

void MainWindow::onWindowMenu()
{
    groups_->docks.onWindowMenu();
}

void MainWindow::onTimelapseMenu()
{
    WidgetChild* child = currentChild();
    QAction* enabled = ui->action(ActionId::TimelapseEnabled);
    enabled->setEnabled(child != nullptr);
    if (child)
        enabled->setChecked(child->document().isTimelapseRecording());
}
