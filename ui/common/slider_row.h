#pragma once

class QAbstractSpinBox;
class QSlider;
class QWidget;

// The row the slider editors share: the slider taking the room, the number field right-aligned at
// its end without input methods, no margins.
void layoutSliderRow(QWidget* owner, QSlider* slider, QAbstractSpinBox* field);
