#include "ui/shell/main_window.h"

#include "engine/page/refresh_flag.h"
#include "ui/canvas/widget_child.h"
#include "ui/filters/dialog_filter_noise_perlin.h"
#include "ui/filters/filter_dialog_frame.h"

void MainWindow::onFilterPerlinNoise()
{
    WidgetChild* canvas = nullptr;
    if (!isCommandAllowed(ActionId::FilterPerlinNoise, &MainWindow::onFilterMenu) || !filterTargetCanvas(canvas))
        return;
    beginFilterCommand(*canvas);
    bool accepted = false;
    {
        // The dialog filters the layer in its own OK, inside its undo group.
        DialogFilterNoisePerlin dialog;
        accepted = dialog.exec() == QDialog::Accepted;
    }
    if (accepted)
        refreshViews(tolv::RefreshFlag::LAYER | tolv::RefreshFlag::NAVI_R);
    endFilterPreview(canvas);
}
