#include "ui/settings/dialog_env_brush.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "app/app_context.h"
#include "engine/geometry/display_scale.h"
#include "ui/brush/widget_brush_gamma.h"
#include "ui/common/dialog_buttons.h"
#include "ui/dialogs/dialog_placement.h"
#include "ui/settings/settings_rows.h"

namespace {

constexpr int envBrushHintWidth = 500;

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

constexpr auto envBrushPlacement = placementOf<DialogEnvBrush>;

} // namespace

DialogEnvBrush::DialogEnvBrush(QWidget* parent) : DialogPlacedBase(envBrushPlacement(), parent)
{
    const AppContext& texts = AppContext::instance();
    const auto env = [&texts](EnvBrushText id) { return texts.envSettingsText(int(id)); };
    auto* layout = new QVBoxLayout(this);

    coordinateSource = new QComboBox(this);
    coordinateSource->addItems({env(EnvBrushText::tabletCoordinate), env(EnvBrushText::mouseCoordinate)});
    addSettingsRow(*layout, env(EnvBrushText::brushCoordinate), coordinateSource);
    nativePressure = new QCheckBox(env(EnvBrushText::nativePressure), this);
    addSettingsRow(*layout, env(EnvBrushText::penPressure), nativePressure);
    tabletAndMouse = new QCheckBox(env(EnvBrushText::tabletAndMouse), this);
    addSettingsRow(*layout, QString(), tabletAndMouse);
    ignoreTablet = new QCheckBox(env(EnvBrushText::ignoreTablet), this);
    addSettingsRow(*layout, QString(), ignoreTablet);
    rightButton = new QComboBox(this);
    rightButton->addItems({env(EnvBrushText::eraser), env(EnvBrushText::eyedropper)});
    addSettingsRow(*layout, env(EnvBrushText::rightButton), rightButton);
    tabletMaker = new QCheckBox(env(EnvBrushText::tabletProblemCheck), this);
    addSettingsRow(*layout, env(EnvBrushText::penTablet), tabletMaker);

    auto* curveRow = new QHBoxLayout;
    pressureCurve = new WidgetBrushGamma(this);
    curveRow->addWidget(new QLabel(env(EnvBrushText::pressureSensitivity), this), settingsCaptionStretch, Qt::AlignTop);
    curveRow->addWidget(pressureCurve, settingsControlStretch);
    curveRow->addStretch(settingsCaptionStretch);
    layout->addLayout(curveRow);
    layout->addStretch();

    addOkCancelRow(*this, *layout);

    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    setWindowTitle(env(EnvBrushText::title));
}

QSize DialogEnvBrush::sizeHint() const
{
    return QSize(int(envBrushHintWidth * tolv::uiScale()), 1);
}

void DialogEnvBrush::resetMemory()
{
    envBrushPlacement() = TDialogPlacement();
}
