#pragma once

#include <QPointer>
#include <QWidget>

#include <cstdint>

class ICanvasHost;
class QToolButton;
class WidgetChild;

// The gradation-map bar under the document area. While it shows, it is bound to the current canvas,
// whose input it holds off and whose close it refuses; it keeps the active layer's blend mode and
// opacity as they were when it opened, and Cancel puts them back.
class WidgetGradMap : public QWidget {
    Q_OBJECT

public:
    WidgetGradMap(ICanvasHost* host, QWidget* parent);

    // The bound canvas; null while the bar is hidden.
    QPointer<WidgetChild> canvas;
    QToolButton* applyButton = nullptr;
    QToolButton* cancelButton = nullptr;
    int32_t savedBlendMode = 1;
    uint8_t savedOpacity = 255;
    // The row of the preset chosen last in the preset list; -1 none.
    int presetRow = -1;

public slots:
    // The preset list's choice.
    void gradMakerSelected(int row);
    // Keeps the layer as it now is and closes the bar.
    void onButtonApplyClicked();
    // Puts the layer's blend mode and opacity back and closes the bar; also when the current canvas
    // changes.
    void onButtonCancelClicked();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // Hides the bar and its preset list and forgets the canvas.
    void closeBar();

    ICanvasHost* host_;
};
