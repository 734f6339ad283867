#pragma once

#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>

#include "engine/image/image_view.h"
#include "ui/panels/panel_canvas.h"

class ClickableLabel;
class QToolButton;

// The colour information beside the colour panel's selector: the foreground over the background
// colour as one swatch button (a click swaps them, or leaves the transparent colour), the
// transparent colour as another (a click chooses it), the foreground's values in RGB, HSV or
// YCrCb (a click cycles them) and its hexadecimal code (a click copies it), and buttons that edit
// the foreground in a colour dialog and show or hide the palette generator. It keeps no colour of
// its own: every refresh reads the engine's paint state.
class WidgetColorInfo2 : public QWidget, public PanelServicesHolder {
    Q_OBJECT

public:
    enum class TValueMode { rgb = 0, hsv = 1, yCrCb = 2 };

    explicit WidgetColorInfo2(QWidget* parent = nullptr);

    // Redraws the swatches and the texts from the engine's colours.
    void refresh();
    // Sizes the labels by their font, the swatch images to ceil(30 x ratio) pixels and the buttons.
    void applyPixelRatio(double ratio);
    // The three value lines of a colour, or dashes in the transparent-colour mode.
    static QString valueText(uint32_t colour, TValueMode mode, bool transparent);
    // "#RRGGBB" in upper case.
    static QString hexText(uint32_t colour);

    // Asks for a colour starting from the given one; empty when the user cancels. Tests replace it.
    using TColorAsk = std::function<std::optional<uint32_t>(uint32_t)>;
    static TColorAsk askColor;

    // The swatch images behind the two swatch buttons' icons.
    const tolv::CImageView& foreBackSwatch() const { return foreBackImage; }
    const tolv::CImageView& transparentSwatch() const { return transparentImage; }

    QToolButton* buttonForeBG = nullptr;
    QToolButton* buttonToumei = nullptr;
    ClickableLabel* labelForeColor = nullptr;
    ClickableLabel* labelForeColorHex = nullptr;
    QToolButton* buttonColorEdit = nullptr;
    QToolButton* buttonShowColorScheme = nullptr;
    TValueMode valueMode = TValueMode::rgb;

signals:
    void foreColorChanged(uint32_t colour);

public slots:
    void onUiPixelRatioChanged();
    void onButtonClicked();
    void onColorCodeClicked();
    void onColorCodeHexClicked();
    void onButtonColorEditClicked();
    void onButtonShowColorSchemeClicked();

protected:
    void showEvent(QShowEvent* event) override;

private:
    tolv::CImageView foreBackImage;
    tolv::CImageView transparentImage;
    uint32_t shownForeColor = 0;
};
