#include "ui/panels/widget_navi_panel.h"

#include <QAction>

#include <cmath>

#include "app/app_context.h"
#include "engine/view/manga_view.h"
#include "ui/canvas/widget_child.h"
#include "ui/panels/panel_actions.h"
#include "ui/panels/panel_canvas.h"

namespace {

struct TNaviButton {
    int textId;
    const char* action;
};

constexpr TNaviButton naviPanelButtons[] = {
    {0, "action_ViewZoomIn"}, {1, "action_ViewZoomOut"},  {2, "action_ViewZoomAdjust"}, {3, "action_ViewLeft"},
    {4, "action_ViewFlipInit"}, {5, "action_ViewRight"}, {6, "action_ViewFlip"},       {7, "action_ViewZoom100"},
};

constexpr int naviFlipIndex = 6;

} // namespace

WidgetNaviPanel::WidgetNaviPanel()
{
    setObjectName(QStringLiteral("NaviPanel"));
    const AppContext& context = AppContext::instance();
    for (const TNaviButton& entry : naviPanelButtons) {
        QAction* button = addAction(context.naviPanelText(entry.textId));
        button->setToolTip(button->text());
        const char* name = entry.action;
        connect(button, &QAction::triggered, this, [name] { triggerMainWindowAction(name); });
        buttons.push_back(button);
    }
    flipButton = buttons[naviFlipIndex];
    flipButton->setCheckable(true);
    updateIcons();
    syncWithCanvas();
}

void WidgetNaviPanel::updateIcons()
{
    const int side = int(std::lround(16 * AppContext::instance().devicePixelRatio(this)));
    setIconSize(QSize(side, side));
}

void WidgetNaviPanel::syncWithCanvas()
{
    const WidgetChild* child = panelCanvas();
    for (QAction* button : buttons)
        button->setEnabled(child != nullptr);
    const QSignalBlocker block(flipButton);
    flipButton->setChecked(child && child->canvas.view->transform.isMirrored());
}
