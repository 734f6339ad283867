/*
 * Builds the panel-frame dialog on top of the shared width box and millimetre row. The constructor
 * makes widthBox before it calls addMillimetreRow(), since that call connects to the box. The
 * methods turn the controls into plain answers for the command, and the hidden position selector
 * carries a value the user does not see.
 */
#include "ui/dialogs/dialog_material_koma.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

#include "app/app_context.h"
#include "engine/geometry/display_scale.h"
#include "ui/common/dialog_buttons.h"

namespace {

constexpr int komaTitleText = 1300;
constexpr int komaWidthText = 1301;
constexpr int komaColorText = 1302;
constexpr int komaBlackText = 1303;
constexpr int komaForegroundText = 1304;
constexpr int komaPositionText = 1305;
constexpr int komaUnspecifiedText = 1306;
constexpr int komaInnerText = 1307;
constexpr int komaOuterText = 1308;
constexpr int komaWidthMin = 1;
constexpr int komaWidthMax = 100;
constexpr int komaHintWidth = 250;

constexpr auto komaPlacement = placementOf<DialogMaterialKoma>;

} // namespace

DialogMaterialKoma::DialogMaterialKoma(QWidget* parent) : DialogFrameWidthBase(komaPlacement(), parent)
{
    const AppContext& texts = AppContext::instance();
    setWindowTitle(texts.comicMaterialText(komaTitleText));
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    auto* layout = new QVBoxLayout(this);

    auto* widthRow = new QHBoxLayout;
    widthBox = new QSpinBox(this);
    // A new spin box stands at 0, so this range lifts it to 1. The box is not connected yet, so
    // that change does not reach the millimetre label.
    widthBox->setRange(komaWidthMin, komaWidthMax);
    widthBox->setAttribute(Qt::WA_InputMethodEnabled, false);
    widthRow->addWidget(new QLabel(texts.comicMaterialText(komaWidthText), this));
    widthRow->addWidget(widthBox);
    layout->addLayout(widthRow);
    addMillimetreRow(*layout);

    auto* colorRow = new QHBoxLayout;
    colorBox = new QComboBox(this);
    colorBox->addItem(texts.comicMaterialText(komaBlackText), 0);
    colorBox->addItem(texts.comicMaterialText(komaForegroundText), 1);
    colorRow->addWidget(new QLabel(texts.comicMaterialText(komaColorText), this));
    colorRow->addWidget(colorBox);
    layout->addLayout(colorRow);

    // Kept for the command, never laid out or shown.
    positionLabel = new QLabel(texts.comicMaterialText(komaPositionText), this);
    positionBox = new QComboBox(this);
    // The order has to match the Position enum, because setPositionEnabled() selects by index.
    for (int id : {komaUnspecifiedText, komaInnerText, komaOuterText})
        positionBox->addItem(texts.comicMaterialText(id));
    // Child widgets outside a layout would still appear with the dialog unless they are hidden
    // explicitly.
    positionLabel->hide();
    positionBox->hide();

    addOkCancelRow(*this, *layout);
}

int DialogMaterialKoma::lineWidth() const
{
    // text() includes any prefix or suffix, so this relies on the box having neither. The base's
    // onSpin() calls this override too, so the label follows the same reading.
    return widthBox->text().toInt();
}

bool DialogMaterialKoma::usesForegroundColor() const
{
    return colorBox->currentIndex() == 1;
}

void DialogMaterialKoma::setPositionEnabled(bool enabled)
{
    positionBox->setEnabled(enabled);
    positionBox->setCurrentIndex(enabled ? positionInner : positionUnspecified);
}

QSize DialogMaterialKoma::sizeHint() const
{
    return QSize(int(tolv::uiScale() * komaHintWidth), 1);
}

void DialogMaterialKoma::resetMemory()
{
    komaPlacement() = TDialogPlacement();
}
