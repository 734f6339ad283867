/*
 * Wraps a WidgetHalftone in a dialog with an OK/Cancel row and leaves the widget reachable, so the
 * opener can read the choice from it.
 */
#include "ui/dialogs/dialog_halftone.h"

#include <QVBoxLayout>

#include "app/app_context.h"
#include "ui/common/catalog_text.h"
#include "ui/common/dialog_buttons.h"
#include "ui/dialogs/widget_halftone.h"

namespace {

enum class HalftoneDialogText { title = 4 };
constexpr auto halftoneDialogText = catalogText<&AppContext::layerPropText, HalftoneDialogText>;

} // namespace

DialogHalftone::DialogHalftone(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(halftoneDialogText(HalftoneDialogText::title));
    halftone = new WidgetHalftone(false, this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(halftone);
    // Spare height goes here, between the widget and the button row.
    layout->addStretch(1);
    addOkCancelRow(*this, *layout);
}
