/*
 * Shows the engine's foreground and background colours as swatches and text, and lets the user
 * swap, edit or copy them. The engine's state is the source: a click changes it directly or
 * through a command of the main window, and refresh() then reads it back and draws again. Without
 * a window or an engine state refresh() does nothing, so the constructor may call it early.
 * applyPixelRatio() has to run before it, since it gives the swatch images their size.
 */
#include "ui/panels/widget_color_info.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "app/app_context.h"
#include "engine/document/manga_engine.h"
#include "engine/page/refresh_flag.h"
#include "engine/paint/redud_state.h"
#include "engine/pixel/colour_model.h"
#include "ui/canvas/canvas_host.h"
#include "ui/canvas/display_color_transform.h"
#include "ui/common/clickable_label.h"
#include "ui/common/workaround_color_dialog.h"
#include "ui/panels/panel_actions.h"
#include "ui/panels/panel_canvas.h"

namespace {

constexpr int colorInfoSwatchSide = 30;
constexpr int colorInfoIconSide = 16;
// The object names of the two swatch buttons. They share the slot onButtonClicked(), which tells
// them apart by name, so the names must differ and be set before a click.
constexpr char colorInfoForeBackName[] = "ForeBG";
constexpr char colorInfoTransparentName[] = "Toumei";
constexpr char colorInfoEditIcon[] = ":/images/colorinfo_edit.png";
constexpr char colorInfoPaletteIcon[] = ":/images/colorinfo_palette_gen.png";
constexpr char colorInfoSwatchStyle[] = "background-color:transparent; border:0; margin:0; padding:0;";

bool colorInfoHasWindow(const TPanelServices& services)
{
    return services.window != nullptr;
}

// Takes eight bits out of a 0xAARRGGBB colour: for 0xff336699 a shift of 16 gives 0x33 = 51, 8
// gives 0x66 = 102 and 0 gives 0x99 = 153.
int colorInfoChannel(uint32_t colour, int shift)
{
    return int((colour >> shift) & 0xffu);
}

// Whole numbers, halves away from zero, and never "-0".
QString colorInfoNumber(double value)
{
    // Rounding -0.3 gives -0.0, and adding 0.0 turns that into plain 0.0. Halves move outwards:
    // 2.5 becomes "3" and -2.5 becomes "-3".
    return QString::number(std::round(value) + 0.0, 'f', 0);
}

QIcon colorInfoIcon(tolv::CImageView& image)
{
    QImage icon(image.width, image.height, QImage::Format_ARGB32);
    image.toQImage(icon, -1);
    // The image is measured in device pixels; with the ratio set, 60 of them at ratio 2 show as 30
    // logical ones.
    icon.setDevicePixelRatio(image.devicePixelRatio());
    return QIcon(QPixmap::fromImage(icon));
}

std::optional<uint32_t> colorInfoAskDialog(uint32_t colour)
{
    workaroundColorDialog dialog;
    dialog.setCurrentColor(QColor::fromRgb(colour));
    // An empty result means cancelled, so no colour value, black included, has to stand for that.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // rgb() returns an opaque value whatever the alpha of the chosen colour.
    return dialog.selectedColor().rgb();
}

} // namespace

// One function shared by all instances. The edit button asks through it, so another function can
// take the dialog's place, and an empty one makes the button do nothing.
WidgetColorInfo2::TColorAsk WidgetColorInfo2::askColor = colorInfoAskDialog;

WidgetColorInfo2::WidgetColorInfo2(QWidget* parent) : QWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("WidgetColorInfo2"));
    buttonForeBG = new QToolButton(this);
    buttonToumei = new QToolButton(this);
    buttonForeBG->setObjectName(QLatin1String(colorInfoForeBackName));
    buttonToumei->setObjectName(QLatin1String(colorInfoTransparentName));
    labelForeColor = new ClickableLabel(this);
    labelForeColorHex = new ClickableLabel(this);
    labelForeColor->setObjectName(QStringLiteral("labelForeColor"));
    labelForeColorHex->setObjectName(QStringLiteral("labelForeColorHex"));
    auto* buttons = new QWidget(this);
    buttonColorEdit = new QToolButton(buttons);
    buttonShowColorScheme = new QToolButton(buttons);
    buttonColorEdit->setObjectName(QStringLiteral("buttonColorEdit"));
    buttonShowColorScheme->setObjectName(QStringLiteral("buttonShowColorScheme"));
    // A tool button shows its icon in place of its text by default, so the dots appear only while
    // a button has no icon.
    for (QToolButton* button : {buttonForeBG, buttonToumei, buttonColorEdit, buttonShowColorScheme})
        button->setText(QStringLiteral("..."));
    buttonColorEdit->setIcon(QIcon(QLatin1String(colorInfoEditIcon)));
    buttonShowColorScheme->setIcon(QIcon(QLatin1String(colorInfoPaletteIcon)));
    for (QToolButton* button : {buttonForeBG, buttonToumei})
        button->setStyleSheet(QLatin1String(colorInfoSwatchStyle));
    QFont font = QGuiApplication::font();
    // Nine tenths of the application's font in whole points, so 9 gives 8.1 and then 8. The lower
    // bound is there because setPointSize() needs a value above 0.
    font.setPointSize(std::max(1, int(font.pointSizeF() * 0.9)));
    for (ClickableLabel* label : {labelForeColor, labelForeColorHex}) {
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setFont(font);
        QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        policy.setHorizontalStretch(10);
        label->setSizePolicy(policy);
    }
    auto* row = new QHBoxLayout(buttons);
    row->setSpacing(0);
    row->setContentsMargins(0, 8, 0, 0);
    row->addWidget(buttonColorEdit);
    row->addWidget(buttonShowColorScheme);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(4);
    layout->setContentsMargins(6, 6, 0, 0);
    layout->addWidget(buttonForeBG, 1);
    layout->addWidget(buttonToumei, 1);
    layout->addWidget(labelForeColor);
    layout->addWidget(labelForeColorHex);
    layout->addWidget(buttons);
    layout->addStretch(1);
    // Gives the images a size before refresh() draws into them; the ratio of 1.0 holds until
    // onUiPixelRatioChanged() brings the real one.
    applyPixelRatio(1.0);
    connect(buttonForeBG, &QToolButton::clicked, this, &WidgetColorInfo2::onButtonClicked);
    connect(buttonToumei, &QToolButton::clicked, this, &WidgetColorInfo2::onButtonClicked);
    connect(labelForeColor, &ClickableLabel::clicked, this, &WidgetColorInfo2::onColorCodeClicked);
    connect(labelForeColorHex, &ClickableLabel::clicked, this, &WidgetColorInfo2::onColorCodeHexClicked);
    connect(buttonColorEdit, &QToolButton::clicked, this, &WidgetColorInfo2::onButtonColorEditClicked);
    connect(buttonShowColorScheme, &QToolButton::clicked, this, &WidgetColorInfo2::onButtonShowColorSchemeClicked);
    refresh();
}

void WidgetColorInfo2::applyPixelRatio(double ratio)
{
    const QFontMetrics metrics(labelForeColor->font());
    // Fixed sizes taken from long sample texts keep the column still while the digits change. A
    // height of 3.3 lines holds the three lines of valueText() with a tenth to spare on each.
    labelForeColor->setFixedSize(int(metrics.horizontalAdvance(QStringLiteral("Cb:-128")) * 1.1),
                                 int(metrics.height() * 3.3));
    labelForeColorHex->setFixedSize(int(metrics.horizontalAdvance(QStringLiteral("#CCCCCC")) * 1.1),
                                    int(metrics.height() * 1.1));
    // Only the images grow with the ratio, the buttons stay at 30 logical pixels. Ratio 1.25 gives
    // ceil(37.5) = 38 device pixels.
    const int side = int(std::ceil(ratio * colorInfoSwatchSide));
    for (tolv::CImageView* image : {&foreBackImage, &transparentImage}) {
        image->setDevicePixelRatio(ratio);
        image->resize(side, side);
    }
    for (QToolButton* button : {buttonForeBG, buttonToumei}) {
        button->setFixedSize(colorInfoSwatchSide, colorInfoSwatchSide);
        button->setIconSize(QSize(colorInfoSwatchSide, colorInfoSwatchSide));
    }
    for (QToolButton* button : {buttonColorEdit, buttonShowColorScheme})
        button->setIconSize(QSize(colorInfoIconSide, colorInfoIconSide));
}

void WidgetColorInfo2::onUiPixelRatioChanged()
{
    applyPixelRatio(AppContext::instance().devicePixelRatio(this));
    // The images were resized, so the swatches are drawn again and set as new icons.
    refresh();
    setButtonIconText(buttonColorEdit, buttonColorEdit, QLatin1String(colorInfoEditIcon), QString(), QString(),
                      colorInfoIconSide);
    setButtonIconText(buttonShowColorScheme, buttonShowColorScheme, QLatin1String(colorInfoPaletteIcon), QString(),
                      QString(), colorInfoIconSide);
}

QString WidgetColorInfo2::valueText(uint32_t colour, TValueMode mode, bool transparent)
{
    // Indexed by the mode's number, so the strings must stand in the order of the values of
    // TValueMode.
    static const char* const formats[] = {"R:%1\nG:%2\nB:%3", "H:%1\nS:%2\nV:%3", "Y:%1\nCr:%2\nCb:%3"};
    const QString format = QLatin1String(formats[int(mode)]);
    const QString dashes = QStringLiteral("---");
    if (transparent)
        return format.arg(dashes, dashes, dashes);
    const int r = colorInfoChannel(colour, 16);
    const int g = colorInfoChannel(colour, 8);
    const int b = colorInfoChannel(colour, 0);
    switch (mode) {
    case TValueMode::rgb:
        return format.arg(r).arg(g).arg(b);
    case TValueMode::hsv: {
        double hue = 0.0, saturation = 0.0, value = 0.0;
        tolv::pixelToHsv(colour, hue, saturation, value);
        // A hue of -1 or less is shown as dashes, not as a number. Saturation and value are scaled
        // from fractions to 255: 0.5 gives 127.5 and reads 128.
        return format.arg(hue <= -1 ? dashes : colorInfoNumber(hue), colorInfoNumber(saturation * 255),
                          colorInfoNumber(value * 255));
    }
    case TValueMode::yCrCb:
        break;
    }
    // The full-range conversion known from JPEG, with Cr and Cb centred on 0. Pure red gives Y
    // 76.245, shown as 76, and Cb -43.03, shown as -43; its Cr of 127.5 would round to 128, and
    // the clamp holds it at 127.
    const double y = std::clamp(0.299 * r + 0.587 * g + 0.114 * b, 0.0, 255.0);
    const double cr = std::clamp(0.5 * r - 0.418688 * g - 0.081312 * b, -128.0, 127.0);
    const double cb = std::clamp(-0.168736 * r - 0.331264 * g + 0.5 * b, -128.0, 127.0);
    return format.arg(colorInfoNumber(y), colorInfoNumber(cr), colorInfoNumber(cb));
}

QString WidgetColorInfo2::hexText(uint32_t colour)
{
    // The alpha byte is masked off and the rest padded to six digits: 0xff00000a becomes
    // "#00000A".
    return QStringLiteral("#%1").arg(colour & 0xffffffu, 6, 16, QLatin1Char('0')).toUpper();
}

void WidgetColorInfo2::refresh()
{
    const tolv::CMangaRedudState* state = tolv::CMangaEngine::instance().redudState();
    if (!colorInfoHasWindow(panelServices()) || !state)
        return;
    const bool transparent = state->transparentColorSelected != 0;
    // Full alpha is forced here as in showEvent(), so the comparison below looks at the colour
    // alone.
    const uint32_t fore = state->getForeColor() | 0xff000000u;
    const uint32_t back = state->getBackColor() | 0xff000000u;
    // Compared with the colour noted in showEvent(), not with that of the last refresh, so the
    // signal repeats on each refresh while the two differ.
    if (fore != shownForeColor)
        emit foreColorChanged(fore);
    const uint32_t window = palette().color(QPalette::Window).rgb();
    const int w = transparentImage.width;
    transparentImage.fill(window);
    // The measures follow the image's width in whole numbers: 30 pixels give 30 / 8 = 3 and 30 / 3
    // = 10.
    transparentImage.drawTransparentSwatch(w / 8, transparent, w / 3);
    buttonToumei->setIcon(colorInfoIcon(transparentImage));
    foreBackImage.fill(window);
    // Divided before it is multiplied, so a width of 30 gives 7 * 3 = 21.
    foreBackImage.drawColorPair(fore, back, foreBackImage.width, (foreBackImage.width / 4) * 3, !transparent);
    // The pair shows the colours as the canvas shows them.
    applyDisplayColorTransform(panelCanvas(), foreBackImage);
    buttonForeBG->setIcon(colorInfoIcon(foreBackImage));
    // The texts give the engine's own values, which the display transform does not touch. In
    // transparent mode these turn to dashes while the hex code stays.
    labelForeColor->setText(valueText(fore, valueMode, transparent));
    labelForeColorHex->setText(hexText(fore));
}

void WidgetColorInfo2::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (const tolv::CMangaRedudState* state = tolv::CMangaEngine::instance().redudState())
        shownForeColor = state->getForeColor() | 0xff000000u;
}

void WidgetColorInfo2::onButtonClicked()
{
    // sender() is set only during a signal, so a direct call of this slot ends at the test below.
    auto* button = qobject_cast<QToolButton*>(sender());
    const tolv::CMangaRedudState* state = tolv::CMangaEngine::instance().redudState();
    if (!button || !state || !colorInfoHasWindow(panelServices()))
        return;
    const QString name = button->objectName();
    if (name == QLatin1String(colorInfoForeBackName)) {
        // While the transparent colour is selected, a click on the pair only leaves that mode;
        // swapping takes another click.
        if (state->transparentColorSelected)
            setMainWindowActionChecked(panelServices(), ActionId::ColorTrans, false);
        else
            runMainWindowCommand(panelServices(), ActionId::ColorSwap);
        // The gradient tool draws between the two colours just swapped.
        if (IHostViews* host = panelHost<IHostViews>())
            host->updateGradPreview(-1);
    } else if (name == QLatin1String(colorInfoTransparentName)) {
        // Sets the action instead of toggling it, so a second click keeps the transparent colour
        // selected.
        setMainWindowActionChecked(panelServices(), ActionId::ColorTrans, true);
    } else {
        return;
    }
    refresh();
}

void WidgetColorInfo2::onColorCodeClicked()
{
    // Steps through 0, 1, 2 and back to 0; the 3 must match the number of formats in valueText().
    valueMode = TValueMode((int(valueMode) + 1) % 3);
    refresh();
}

void WidgetColorInfo2::onColorCodeHexClicked()
{
    // Copies the text as shown, with the "#" in front.
    QGuiApplication::clipboard()->setText(labelForeColorHex->text());
}

void WidgetColorInfo2::onButtonColorEditClicked()
{
    tolv::CMangaRedudState* state = tolv::CMangaEngine::instance().redudState();
    if (!state || !colorInfoHasWindow(panelServices()) || !askColor)
        return;
    const std::optional<uint32_t> chosen = askColor(state->getForeColor() | 0xff000000u);
    if (!chosen)
        return;
    // Written before refresh(), which reads the colour back from the state.
    state->setForeColor(*chosen | 0xff000000u);
    refresh();
    panelRefreshEditorState(tolv::RefreshFlag::afterColourChange);
}

void WidgetColorInfo2::onButtonShowColorSchemeClicked()
{
    // Without a host that offers docks the click does nothing.
    if (IHostDocks* host = panelHost<IHostDocks>())
        host->togglePaletteGenerator();
}
