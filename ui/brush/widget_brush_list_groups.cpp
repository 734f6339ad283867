#include <QAction>
#include <QDialog>
#include <QMenu>

#include "app/app_context.h"
#include "ui/brush/dialog_brush_folder.h"
#include "ui/brush/widget_brush_list.h"
#include "ui/canvas/canvas_message_box.h"

namespace {

constexpr int groupTextDeleteQuestion = 13;
constexpr int groupTextDeleteWarning = 14;
constexpr int groupTextUntitled = 72;

} // namespace

bool WidgetBrushList::runDialog(QDialog& dialog)
{
    if (dialogRunner)
        return dialogRunner(dialog);
    return dialog.exec() == QDialog::Accepted;
}

void WidgetBrushList::openGroupMenu(const QPoint& globalPosition)
{
    const int groups = int(view.groups().size());
    groupDelete_->setEnabled(true);
    groupUpper_->setEnabled(groups >= 2 && menuGroup_ > 0);
    groupLower_->setEnabled(groups >= 2 && menuGroup_ < groups - 1);
    QMenu menu(this);
    menu.addAction(groupName_);
    menu.addAction(groupDelete_);
    menu.addSeparator();
    menu.addAction(groupUpper_);
    menu.addAction(groupLower_);
    if (menuRunner) {
        // A runner that picks an action stands for the user's click on it.
        if (QAction* chosen = menuRunner(menu, globalPosition); chosen && chosen->isEnabled())
            chosen->trigger();
        return;
    }
    menu.exec(globalPosition);
}

bool WidgetBrushList::askGroupName(QString& name)
{
    DialogBrushFolder dialog;
    dialog.setName(name);
    if (!runDialog(dialog))
        return false;
    name = dialog.name();
    return true;
}

void WidgetBrushList::addGroup()
{
    QString name = AppContext::instance().uiText(groupTextUntitled);
    if (!askGroupName(name))
        return;
    view.groups().push_back({true, name.toStdU16String()});
    relayout();
    applyActiveBrush();
}

void WidgetBrushList::onMenuGroupName()
{
    if (menuGroup_ < 0 || menuGroup_ >= int(view.groups().size()))
        return;
    QString name = QString::fromStdU16String(view.groups()[size_t(menuGroup_)].name);
    if (!askGroupName(name))
        return;
    view.groups()[size_t(menuGroup_)].name = name.toStdU16String();
    relayout();
    applyActiveBrush();
}

void WidgetBrushList::moveGroup(int a, int n)
{
    std::vector<tolv::BrushGroup>& groups = view.groups();
    if (a < 0 || a >= int(groups.size()) || n < 0 || n >= int(groups.size()))
        return;
    for (tolv::TBrushInfo& brush : brushes) {
        if (brush.group == a)
            brush.group = n;
        else if (brush.group == n)
            brush.group = a;
    }
    std::swap(groups[size_t(a)], groups[size_t(n)]);
    relayout();
}

void WidgetBrushList::onMenuGroupUpper()
{
    if (menuGroup_ >= 0)
        moveGroup(menuGroup_ - 1, menuGroup_);
}

void WidgetBrushList::onMenuGroupLower()
{
    if (menuGroup_ >= 0)
        moveGroup(menuGroup_ + 1, menuGroup_);
}

void WidgetBrushList::onMenuGroupDelete()
{
    const int g = menuGroup_;
    std::vector<tolv::BrushGroup>& groups = view.groups();
    if (g < 0 || g >= int(groups.size()))
        return;
    const std::vector<int32_t> members = view.brushesOfGroup(g);
    if (!members.empty()) {
        AppContext& context = AppContext::instance();
        TCanvasBoxRequest request;
        request.parent = this;
        request.icon = QMessageBox::Warning;
        request.text =
            context.brushListText(groupTextDeleteQuestion).arg(QString::fromStdU16String(groups[size_t(g)].name));
        request.informativeText = context.brushListText(groupTextDeleteWarning);
        request.buttons = QMessageBox::Ok | QMessageBox::Cancel;
        if (showCanvasBox(request) != QMessageBox::Ok)
            return;
        for (auto it = members.rbegin(); it != members.rend(); ++it)
            removeBrush(*it);
    }
    for (tolv::TBrushInfo& brush : brushes) {
        if (brush.group >= g)
            --brush.group;
    }
    groups.erase(groups.begin() + g);
    relayout();
}
