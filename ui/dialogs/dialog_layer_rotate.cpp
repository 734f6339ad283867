/*
 * Keeps a typed angle and a draggable preview in step. Typing goes through onRotate() into the
 * preview, a finished drag comes back as text, and angle() reads the preview, not the field. With
 * a null layer the constructor stops after the title and both widget pointers stay null, which the
 * other methods test for.
 */
#include "ui/dialogs/dialog_layer_rotate.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <cmath>

#include "app/app_context.h"
#include "ui/common/catalog_text.h"
#include "ui/common/dialog_buttons.h"
#include "ui/dialogs/dialog_placement.h"
#include "ui/dialogs/widget_layer_rotate.h"

namespace {

constexpr auto rotatePlacement = placementOf<DialogLayerRotate>;

enum class LayerRotateText { title = 0, angle = 1, degrees = 2 };
constexpr auto layerRotateText = catalogText<&AppContext::rotateText, LayerRotateText>;

} // namespace

DialogLayerRotate::DialogLayerRotate(const tolv::CMangaLayer* layer, QWidget* parent)
    : DialogPlacedBase(rotatePlacement(), parent)
{
    setWindowTitle(layerRotateText(LayerRotateText::title));
    if (!layer)
        return;
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    angleField = new QLineEdit(QStringLiteral("0"), this);
    angleField->setAttribute(Qt::WA_InputMethodEnabled, false);
    row->addWidget(new QLabel(layerRotateText(LayerRotateText::angle), this), 1);
    row->addWidget(angleField, 1);
    row->addWidget(new QLabel(layerRotateText(LayerRotateText::degrees), this), 1);
    layout->addLayout(row);
    preview = new WidgetLayerRotate(layer, this);
    layout->addWidget(preview);
    addOkCancelRow(*this, *layout);
    // textEdited fires for the user's typing but not for setText(), so the rounded text a drag
    // writes does not return to the preview. After a drag to 12.6 the field reads 13 and angle()
    // still gives 12.6.
    connect(angleField, &QLineEdit::textEdited, this, &DialogLayerRotate::onRotate);
    // The field shows whole degrees; the preview keeps the dragged fraction, which is what applies.
    connect(preview, &WidgetLayerRotate::dragFinished, this,
            [this](double degrees) { angleField->setText(QString::number(std::round(degrees))); });
}

double DialogLayerRotate::angle() const
{
    return preview ? preview->angle() : 0.0;
}

void DialogLayerRotate::onRotate()
{
    bool ok = false;
    const double typed = angleField->text().toDouble(&ok);
    // Text that is not a number, such as an empty field or a lone minus sign, leaves the preview
    // at its last angle.
    if (ok && preview)
        preview->setAngle(typed);
}

void DialogLayerRotate::resetMemory()
{
    rotatePlacement() = TDialogPlacement();
}

void DialogLayerRotate::showEvent(QShowEvent* event)
{
    DialogPlacedBase::showEvent(event);
    if (angleField) {
        angleField->setFocus(Qt::OtherFocusReason);
        angleField->selectAll();
    }
}
