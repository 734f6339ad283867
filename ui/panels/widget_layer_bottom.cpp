#include "ui/panels/widget_layer_bottom.h"

#include <QHBoxLayout>
#include <QToolButton>

#include "app/app_context.h"
#include "ui/panels/panel_actions.h"
#include "ui/panels/panel_canvas.h"

namespace {

struct TLayerButton {
    const char* action;
    int tipId;
};

// Add, add 8 bit, add 1 bit, add folder, duplicate, merge, delete.
constexpr TLayerButton layerBottomButtons[] = {
    {"action_LayerAdd32", 0},   {"action_LayerAdd8", 4},  {"action_LayerAdd1", 5},
    {"action_LayerAddFolder", 6}, {"action_LayerDuplicate", 1}, {"action_LayerMerge", 2},
    {"action_LayerRemove", 3},
};

// The buttons of the professional menu mode.
constexpr const char* layerBottomProfessional[] = {"action_LayerAdd8", "action_LayerAdd1"};

} // namespace

WidgetLayerBottom::WidgetLayerBottom(QWidget* parent)
    : QWidget(parent)
{
    const AppContext& context = AppContext::instance();
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (const TLayerButton& entry : layerBottomButtons) {
        auto* button = new QToolButton(this);
        button->setObjectName(QLatin1String(entry.action));
        button->setText(context.layerBottomText(entry.tipId));
        button->setToolTip(context.layerBottomText(entry.tipId));
        button->setFocusPolicy(Qt::NoFocus);
        const char* name = entry.action;
        connect(button, &QToolButton::clicked, this, [name] { triggerMainWindowAction(name); });
        layout->addWidget(button);
        buttons.push_back(button);
    }
    layout->addStretch(1);
    updatePanel();
}

void WidgetLayerBottom::updatePanel()
{
    const bool open = panelCanvas() != nullptr;
    for (QToolButton* button : buttons)
        button->setEnabled(open);
}

void WidgetLayerBottom::setProfessionalMode(bool on)
{
    for (QToolButton* button : buttons)
        for (const char* name : layerBottomProfessional)
            if (button->objectName() == QLatin1String(name))
                button->setVisible(on);
}
