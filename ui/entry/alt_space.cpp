/*
 * Turns Space pressed or released with Alt into the same change of a virtual key on the canvas's
 * input, then refreshes the cursor.
 */
#include "ui/entry/alt_space.h"

#include "ui/canvas/canvas_command_families.h"
#include "ui/canvas/widget_child.h"

namespace {

constexpr uint32_t altSpaceVirtualKey = 0x20;

} // namespace

bool passAltSpaceToCanvas(const QKeyEvent& key, WidgetChild* canvas)
{
    if (key.key() != Qt::Key_Space || !(key.modifiers() & Qt::AltModifier))
        return false;
    if (key.type() != QEvent::KeyPress && key.type() != QEvent::KeyRelease)
        return false;
    // An auto-repeat or a missing canvas skips the input, but the key still counts as taken.
    if (canvas && !key.isAutoRepeat()) {
        if (key.type() == QEvent::KeyPress)
            canvas->input().pressVirtualKey(altSpaceVirtualKey);
        else
            canvas->input().releaseVirtualKey(altSpaceVirtualKey);
        canvas->updateCursor();
    }
    return true;
}
