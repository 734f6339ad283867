#include "ui/canvas/widget_child.h"

#include "app/app_context.h"
#include "ui/canvas/canvas_message_box.h"
#include "ui/cloud/kesv_image.h"

namespace {

constexpr int permissionRefusedText = 9300;
constexpr int permissionRefusedDetail = 9301;

} // namespace

bool WidgetChild::checkCloudPermission(int role) const
{
    if (!cloudImage || cloudImage->hasPermission(role))
        return true;
    const AppContext& context = AppContext::instance();
    TCanvasBoxRequest box;
    box.icon = QMessageBox::Warning;
    box.text = context.messageText(permissionRefusedText);
    box.informativeText = context.messageText(permissionRefusedDetail);
    box.buttons = QMessageBox::Ok;
    showCanvasBox(box);
    return false;
}
