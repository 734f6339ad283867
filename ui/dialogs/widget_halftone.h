#pragma once

#include <QWidget>

class QCheckBox;
class QComboBox;

namespace tolv {
class CMangaLayer;
struct TLayerAttributes;
} // namespace tolv

// The halftone (screen tone) settings of an 8-bit layer: screen type, line count and an optional
// fixed density. The layer property dialog and the halftone layer dialog both hold one.
class WidgetHalftone : public QWidget {
    Q_OBJECT

public:
    // With the none entry the type box begins with "Don't halftone".
    WidgetHalftone(bool withNone, QWidget* parent = nullptr);

    // 0 none, 1 dots, 2 horizontal lines, 3 vertical lines.
    int halftoneType() const;
    // The typed line count; 60 when the text is no number (the engine raises it to at least 5).
    int lineCount() const;
    bool isDensityFixed() const;
    void setDensityFixed(bool fixed);
    // The typed density in percent; 10 when the text is no number.
    int density() const;
    // Shows a layer's four halftone settings, then runs OnValueChanged once.
    void setFromLayer(const tolv::TLayerAttributes& attributes);
    // Writes the four values into an 8-bit layer and renders its dots again; nothing for other kinds.
    void applyToLayer(tolv::CMangaLayer& layer) const;

    QComboBox* typeBox = nullptr;
    QComboBox* linesBox = nullptr;
    QCheckBox* densityBox = nullptr;
    QComboBox* densityValueBox = nullptr;

signals:
    void ValueChanged();

public slots:
    // Lines and the density check box only with a screen, the density only when fixed; then emits.
    void OnValueChanged();
};
