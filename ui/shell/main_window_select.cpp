#include "ui/shell/main_window.h"

#include "engine/base/begin_wait_cursor.h"
#include "engine/base/wait_cursor.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_engine.h"
#include "engine/page/refresh_flag.h"
#include "engine/paint/redud_state.h"
#include "engine/tool/manga_event.h"
#include "app/app_context.h"
#include "ui/canvas/widget_child.h"
#include "ui/dialogs/dialog_border.h"
#include "ui/dialogs/dialog_expand.h"

namespace {

// Layer and navigator-thumbnail refresh after a selection grow or shrink.
constexpr tolv::RefreshFlags selectExpandRefresh = tolv::RefreshFlag::LAYER | tolv::RefreshFlag::NAVI_R;
// Layer and navigator refresh after a border fill.
constexpr tolv::RefreshFlags selectBorderRefresh = tolv::RefreshFlag::LAYER | tolv::RefreshFlag::NAVI;

bool runSelectDialog(const std::function<bool(QDialog&)>& runner, QDialog& dialog)
{
    if (runner)
        return runner(dialog);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace

WidgetChild* MainWindow::selectCommandCanvas()
{
    cancelMaterialPaste();
    if (isMenuForbidden())
        return nullptr;
    return currentChild();
}

void MainWindow::onSelectExpand()
{
    const TCommandScope command(*this, __func__);
    runSelectExpand("action_SelectExpand", 0);
}

void MainWindow::onSelectContract()
{
    const TCommandScope command(*this, __func__);
    runSelectExpand("action_SelectContract", 1);
}

void MainWindow::runSelectExpand(const char* action, int mode)
{
    if (!isCommandAllowed(action, nullptr))
        return;
    // A floating transform is finished first; a floating bar still showing stops the command.
    WidgetChild* child = nullptr;
    if (!filterTargetCanvas(child))
        return;
    DialogExpand dialog;
    dialog.setWindowTitle(AppContext::instance().uiText(mode == 0 ? 60 : 61));
    if (!runSelectDialog(dialogRunner, dialog))
        return;
    {
        const tolv::CWaitCursorScope wait;
        if (mode == 0)
            child->canvas.event->selectExtend(dialog.width(), dialog.roundCorners(), nullptr);
        else
            child->canvas.event->selectShrink(dialog.width(), dialog.roundCorners(), nullptr);
        child->clearCacheAndRepaint();
        refreshViews(selectExpandRefresh);
    }
    child->updateWindowTitle();
}

void MainWindow::onSelectBorder()
{
    const TCommandScope command(*this, __func__);
    if (!isCommandAllowed("action_SelectBorder", nullptr))
        return;
    WidgetChild* child = selectCommandCanvas();
    if (!child)
        return;
    DialogBorder dialog;
    if (!runSelectDialog(dialogRunner, dialog))
        return;
    tolv::beginWaitCursor();
    const uint32_t colour = tolv::CMangaEngine::instance().redudState()->getForeColor() | 0xff000000u;
    child->canvas.event->fillBorder(colour, dialog.position(), dialog.width(), dialog.roundCorners(), nullptr);
    dialog.storeValues();
    child->clearCacheAndRepaint();
    refreshViews(selectBorderRefresh);
    tolv::endWaitCursor();
    child->updateWindowTitle();
}
