#include <memory>

#include "engine/document/manga_document.h"
#include "ui/canvas/widget_child.h"
#include "ui/cloud/cloud_dialog_runner.h"
#include "ui/kesvmodel/kesv_image.h"
#include "ui/kesvmodel/kesv_image_container.h"
#include "ui/kesvmodel/kesv_item_list.h"
#include "ui/project/dialog_kesv_image_item_add.h"
#include "ui/project/dialog_kesv_image_item_add_progress.h"
#include "ui/project/dialog_project.h"

void DialogProject::addItem()
{
    if (!project_)
        return;
    const std::unique_ptr<Kesv::ImageItemBase> item = project_->newItem();
    if (!item)
        return;
    DialogKesvImageItemAdd form(project_.get(), item.get(), items_.get(), currentItem());
    form.chooseLocalFile = chooseLocalFile;
    form.canvasHost = canvasHost;
    if (runCloudDialog(form) != QDialog::Accepted)
        return;
    const std::unique_ptr<DialogKesvImageItemAddProgressBase> progress(form.createProgressDialog());
    if (runCloudDialog(*progress) != QDialog::Accepted || !progress->resultCanvas())
        return;
    WidgetChild* canvas = progress->resultCanvas();
    connect(canvas, &WidgetChild::cloudFileSaved, this, &DialogProject::loadProjectLater);
    hide();
    const tolv::CMangaDocument& document = *canvas->canvas.document;
    const bool savable = document.width <= WidgetChild::maxCloudSide && document.height <= WidgetChild::maxCloudSide;
    // A local file becomes the page's first version at once; a page too large for a cloud save waits
    // for the user, as any other new page does.
    if (form.initialDataMode == DialogKesvImageItemAdd::dataFile && savable)
        canvas->saveToCloud();
    else
        loadProjectLater();
}
