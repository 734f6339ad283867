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

constexpr auto envBrushPlacement = placementOf<DialogEnvBrush>;

} // namespace

DialogEnvBrush::DialogEnvBrush(QWidget* parent) : DialogPlacedBase(envBrushPlacement(), parent)
{
    const AppContext& texts = AppContext::instance();
    const auto env = [&texts](int id) { return texts.envSettingsText(id); };
    auto* layout = new QVBoxLayout(this);

    coordinateSource = new QComboBox(this);
    coordinateSource->addItems({env(17), env(18)});
    addSettingsRow(*layout, env(16), coordinateSource);
    nativePressure = new QCheckBox(env(34), this);
    addSettingsRow(*layout, env(33), nativePressure);
    tabletAndMouse = new QCheckBox(env(35), this);
    addSettingsRow(*layout, QString(), tabletAndMouse);
    ignoreTablet = new QCheckBox(env(38), this);
    addSettingsRow(*layout, QString(), ignoreTablet);
    rightButton = new QComboBox(this);
    rightButton->addItems({env(21), env(22)});
    addSettingsRow(*layout, env(20), rightButton);
    tabletMaker = new QCheckBox(env(44), this);
    addSettingsRow(*layout, env(43), tabletMaker);

    auto* curveRow = new QHBoxLayout;
    pressureCurve = new WidgetBrushGamma(this);
    curveRow->addWidget(new QLabel(env(61), this), settingsCaptionStretch, Qt::AlignTop);
    curveRow->addWidget(pressureCurve, settingsControlStretch);
    curveRow->addStretch(settingsCaptionStretch);
    layout->addLayout(curveRow);
    layout->addStretch();

    addOkCancelRow(*this, *layout);

    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    setWindowTitle(env(60));
}

QSize DialogEnvBrush::sizeHint() const
{
    return QSize(int(envBrushHintWidth * tolv::uiScale()), 1);
}

void DialogEnvBrush::resetMemory()
{
    envBrushPlacement() = TDialogPlacement();
}
