/*
 * Builds the brush settings dialog as one column of captioned rows, with the pressure curve and
 * the OK and Cancel row at the bottom. The constructor makes the controls and publishes them
 * through the public pointers, without giving them values or connecting their signals. The
 * window's placement is held outside the dialog, so it outlasts one opening, and resetMemory puts
 * it back to its default state.
 */
#include "ui/settings/dialog_env_brush.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "app/app_context.h"
#include "engine/geometry/display_scale.h"
#include "ui/brush/widget_brush_gamma.h"
#include "ui/common/catalog_text.h"
#include "ui/common/dialog_buttons.h"
#include "ui/dialogs/dialog_placement.h"
#include "ui/settings/settings_rows.h"

namespace {

constexpr int envBrushHintWidth = 500;

// Ids of texts read through AppContext::envSettingsText. They have to match that catalog, so the
// gaps stay and a new name takes its catalog number.
enum class EnvBrushText {
    brushCoordinate = 16,
    tabletCoordinate = 17,
    mouseCoordinate = 18,
    rightButton = 20,
    eraser = 21,
    eyedropper = 22,
    penPressure = 33,
    nativePressure = 34,
    tabletAndMouse = 35,
    ignoreTablet = 38,
    penTablet = 43,
    tabletProblemCheck = 44,
    title = 60,
    pressureSensitivity = 61,
};
constexpr auto envBrushText = catalogText<&AppContext::envSettingsText, EnvBrushText>;

// The constructor hands this placement to the base class and resetMemory overwrites it, so both
// must go through the same accessor.
constexpr auto envBrushPlacement = placementOf<DialogEnvBrush>;

} // namespace

DialogEnvBrush::DialogEnvBrush(QWidget* parent) : DialogPlacedBase(envBrushPlacement(), parent)
{
    auto* layout = new QVBoxLayout(this);

    coordinateSource = new QComboBox(this);
    // The order fixes the meaning of the index: 0 is the tablet, 1 the mouse.
    coordinateSource->addItems(
        {envBrushText(EnvBrushText::tabletCoordinate), envBrushText(EnvBrushText::mouseCoordinate)});
    addSettingsRow(*layout, envBrushText(EnvBrushText::brushCoordinate), coordinateSource);
    nativePressure = new QCheckBox(envBrushText(EnvBrushText::nativePressure), this);
    addSettingsRow(*layout, envBrushText(EnvBrushText::penPressure), nativePressure);
    tabletAndMouse = new QCheckBox(envBrushText(EnvBrushText::tabletAndMouse), this);
    // With an empty caption, this switch and the next read as part of the pen pressure row above.
    addSettingsRow(*layout, QString(), tabletAndMouse);
    ignoreTablet = new QCheckBox(envBrushText(EnvBrushText::ignoreTablet), this);
    addSettingsRow(*layout, QString(), ignoreTablet);
    rightButton = new QComboBox(this);
    rightButton->addItems({envBrushText(EnvBrushText::eraser), envBrushText(EnvBrushText::eyedropper)});
    addSettingsRow(*layout, envBrushText(EnvBrushText::rightButton), rightButton);
    tabletMaker = new QCheckBox(envBrushText(EnvBrushText::tabletProblemCheck), this);
    addSettingsRow(*layout, envBrushText(EnvBrushText::penTablet), tabletMaker);

    // Laid out by hand because the tall curve needs its caption aligned to the top. The trailing
    // stretch equals the caption's share.
    auto* curveRow = new QHBoxLayout;
    pressureCurve = new WidgetBrushGamma(this);
    curveRow->addWidget(new QLabel(envBrushText(EnvBrushText::pressureSensitivity), this), settingsCaptionStretch,
                        Qt::AlignTop);
    curveRow->addWidget(pressureCurve, settingsControlStretch);
    curveRow->addStretch(settingsCaptionStretch);
    layout->addLayout(curveRow);
    layout->addStretch();

    addOkCancelRow(*this, *layout);

    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    setWindowTitle(envBrushText(EnvBrushText::title));
}

QSize DialogEnvBrush::sizeHint() const
{
    // The width follows the interface scale, so a scale of 1.5 gives 750. The height of 1 is only
    // nominal: the layout's minimum size sets the real lower bound.
    return QSize(int(envBrushHintWidth * tolv::uiScale()), 1);
}

void DialogEnvBrush::resetMemory()
{
    envBrushPlacement() = TDialogPlacement();
}
