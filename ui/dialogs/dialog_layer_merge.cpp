/*
 * Collects three yes/no choices for a layer merge and merges nothing itself. setBackgroundOpaque()
 * and setMainWindow() just store values that showEvent() acts on, so they have to be called before
 * the dialog is shown. The position is kept in one object for the whole class, written on hiding
 * and read on the next showing.
 */
#include "ui/dialogs/dialog_layer_merge.h"

#include <QCheckBox>
#include <QVBoxLayout>

#include "app/app_context.h"
#include "ui/common/catalog_text.h"
#include "ui/common/dialog_buttons.h"
#include "ui/dialogs/dialog_placement.h"
#include "ui/dialogs/dialog_position.h"

namespace {

constexpr auto layerMergePlacement = placementOf<DialogLayerMerge>;

enum class LayerMergeText { title = 0, preserveUnmerged = 1, excludeTextLayers = 2, includeBackground = 3 };
constexpr auto layerMergeText = catalogText<&AppContext::layerMergeText, LayerMergeText>;

} // namespace

DialogLayerMerge::DialogLayerMerge(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(layerMergeText(LayerMergeText::title));
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    auto* layout = new QVBoxLayout(this);
    preserveBox = new QCheckBox(layerMergeText(LayerMergeText::preserveUnmerged), this);
    preserveBox->setChecked(true);
    excludeTextBox = new QCheckBox(layerMergeText(LayerMergeText::excludeTextLayers), this);
    backgroundBox = new QCheckBox(layerMergeText(LayerMergeText::includeBackground), this);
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
    // A tick counts only while the box can be chosen; on a disabled box it reads as no.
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
    // This matters until the first hiding sets placement.stored, and again after resetMemory().
    const QWidget* main = mainWindow_;
    // The first opening puts the dialog's corner, not its centre, on the main window's centre.
    if (placement.stored)
        moveDialogTo(*this, placement.position);
    else if (main)
        moveDialogFrameTo(*this, main->geometry().center());
    // Applied at each showing, since the background may have changed in between. For a transparent
    // one the tick is removed too, and it does not come back when a later background is opaque.
    backgroundBox->setEnabled(backgroundOpaque_);
    if (!backgroundOpaque_)
        backgroundBox->setChecked(false);
}

void DialogLayerMerge::hideEvent(QHideEvent* event)
{
    rememberDialogPlacement(*this, layerMergePlacement());
    QDialog::hideEvent(event);
}
