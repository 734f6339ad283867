/*
 * Dresses the buttons of panel tool bars and builds the ones that open a menu.
 */
#include "ui/panels/panel_button_looks.h"

#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>

#include "app/app_context.h"

void setPanelButtonLooks(QObject* container, std::initializer_list<TPanelButtonLook> looks, int iconSize)
{
    for (const TPanelButtonLook& look : looks)
        setButtonIconText(look.target, container, QLatin1String(look.icon), look.tip, QString(), iconSize);
}

QToolButton* addPanelMenuButton(QToolBar* bar, QMenu* menu)
{
    auto* button = new QToolButton(bar);
    button->setMenu(menu);
    button->setPopupMode(QToolButton::InstantPopup);
    button->setFocusPolicy(Qt::NoFocus);
    // The bar is filled with actions, so the button goes in wrapped in one, which takes ownership
    // of it.
    auto* item = new QWidgetAction(bar);
    item->setDefaultWidget(button);
    bar->addAction(item);
    return button;
}
