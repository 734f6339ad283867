#include "ui/shell/main_window.h"

#include "engine/document/manga_layer.h"

#include "engine/page/refresh_flag.h"
#include "ui/filters/dialog_filter_opacity.h"

namespace {

// The dialog takes the current canvas itself; OK has filtered its active layer.
template <class Dialog>
bool opacityFilterAccepted()
{
    Dialog dialog;
    return dialog.exec() == QDialog::Accepted;
}

} // namespace

void MainWindow::onFilterPosterize()
{
    if (quickFilterCanvas(ActionId::FilterPosterize) && opacityFilterAccepted<DialogFilterColorPosterization>())
        refreshViews(tolv::RefreshFlag::NAVI_R | tolv::RefreshFlag::CHILD_R | tolv::RefreshFlag::LAYER_R);
}

void MainWindow::onFilterOpacityGrading()
{
    if (quickFilterCanvas(ActionId::FilterOpacityGrading) && opacityFilterAccepted<DialogFilterOpacityGrading>())
        refreshViews(tolv::RefreshFlag::NAVI_R | tolv::RefreshFlag::CHILD_R | tolv::RefreshFlag::LAYER_R);
}

void MainWindow::onFilterOpacityLowCut()
{
    if (quickFilterCanvas(ActionId::FilterOpacityLowCut) && opacityFilterAccepted<DialogFilterOpacityLowCut>())
        refreshViews(tolv::RefreshFlag::NAVI_R | tolv::RefreshFlag::CHILD_R | tolv::RefreshFlag::LAYER_R);
}

void MainWindow::onFilterOpacityUniform()
{
    if (quickFilterCanvas(ActionId::FilterOpacityUniform) && opacityFilterAccepted<DialogFilterOpacityUniform>())
        refreshViews(tolv::RefreshFlag::NAVI_R | tolv::RefreshFlag::CHILD_R | tolv::RefreshFlag::LAYER_R);
}
