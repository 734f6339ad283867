#include "ui/panels/panel_button_looks.h"

#include "app/app_context.h"

void setPanelButtonLooks(QObject* container, std::initializer_list<TPanelButtonLook> looks, int iconSize)
{
    for (const TPanelButtonLook& look : looks)
        setButtonIconText(look.target, container, QLatin1String(look.icon), look.tip, QString(), iconSize);
}
