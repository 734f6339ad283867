#include "ui/dialogs/dialog_layer_merge.h"

#include <QCheckBox>
#include <QVBoxLayout>

#include "app/app_context.h"
#include "ui/common/dialog_buttons.h"
#include "ui/dialogs/dialog_placement.h"
#include "ui/dialogs/dialog_position.h"

namespace {

constexpr auto layerMergePlacement = placementOf<DialogLayerMerge>;

} // namespace

DialogLayerMerge::DialogLayerMerge(QWidget* parent) : QDialog(parent)
{
    const AppContext& texts = AppContext::instance();
    setWindowTitle(texts.layerMergeText(0));
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    auto* layout = new QVBoxLayout(this);
    preserveBox = new QCheckBox(texts.layerMergeText(1), this);
    preserveBox->setChecked(true);
    excludeTextBox = new QCheckBox(texts.layerMergeText(2), this);
    backgroundBox = new QCheckBox(texts.layerMergeText(3), this);
    layout->addWidget(preserveBox);
    layout->addWidget(excludeTextBox);
    layout->addWidget(backgroundBox);
    addOkCancelRow(*this, *layout);
}

void DialogLayerMerge::setBackgroundOpaque(bool opaque)
{
    backgroundOpaque_ = opaque;
}

bool DialogLayerMerge::preservesUnmergedLayers() const
{
    return preserveBox->isChecked();
}

bool DialogLayerMerge::excludesTextLayers() const
{
    return excludeTextBox->isChecked();
}

bool DialogLayerMerge::flattensBackground() const
{
    return backgroundBox->isEnabled() && backgroundBox->isChecked();
}

void DialogLayerMerge::resetMemory()
{
    layerMergePlacement() = TDialogPlacement();
}

void DialogLayerMerge::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    const TDialogPlacement& placement = layerMergePlacement();
    const QWidget* main = AppContext::instance().mainWindow;
    // The first opening puts the dialog's corner, not its centre, on the main window's centre.
    if (placement.stored)
        moveDialogTo(*this, placement.position);
    else if (main)
        moveDialogFrameTo(*this, main->geometry().center());
    backgroundBox->setEnabled(backgroundOpaque_);
    if (!backgroundOpaque_)
        backgroundBox->setChecked(false);
}

void DialogLayerMerge::hideEvent(QHideEvent* event)
{
    rememberDialogPlacement(*this, layerMergePlacement());
    QDialog::hideEvent(event);
}
