#pragma once

#include <cstdint>
#include <optional>

#include "ui/dialogs/dialog_placement.h"

class QLabel;
class QSpinBox;
class WidgetColorLayer;

// The properties of a frame material: its line width (1 to 100 pixels, with millimetres at the
// document's resolution beside it) and its border colour. It only asks; the command applies.
class DialogMaterialProp : public DialogPlacedBase {
    Q_OBJECT

public:
    explicit DialogMaterialProp(QWidget* parent = nullptr);

    void setLineWidth(int width);
    int lineWidth() const;
    // 0xAARRGGBB; the selector stands on it when the dialog shows.
    void setColor(uint32_t colour);
    // The picked colour, always opaque; the stored colour itself while the selector is untouched.
    uint32_t color() const;
    // The resolution the millimetres are shown at; without one (no canvas) the label keeps its text.
    void setDocumentDpi(int dpi);
    QSize sizeHint() const override;
    static void resetMemory();

    QSpinBox* widthBox = nullptr;
    QLabel* millimetreLabel = nullptr;
    WidgetColorLayer* colorWidget = nullptr;

public slots:
    void onSpin(int width);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void locateStoredColor();

    uint32_t colour_ = 0xff000000u;
    // What the selector showed right after standing on the stored colour.
    uint32_t locatedPick_ = 0;
    std::optional<int> dpi_;
};
