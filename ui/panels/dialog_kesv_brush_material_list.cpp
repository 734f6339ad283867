#include "ui/panels/dialog_kesv_brush_material_list.h"

#include <QDialogButtonBox>
#include <QVBoxLayout>

#include "app/app_context.h"

DialogKesvBrushMaterialList::DialogKesvBrushMaterialList(WidgetBrushList* list) : list_(list)
{
    AppContext::removeHelpButton(this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}
