#pragma once

#include <QDialog>

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "engine/paint/brush_info.h"
#include "ui/dialogs/dialog_position.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QSlider;
class WidgetBrushEdit;
class WidgetTrackbarSimple;

// Edits a copy of one brush: name, type, width and minimum width, pressure flags and options, with
// a test canvas showing its sample stroke. The caller reads `brush` after an accepted run (having
// applied the controls once more with onUpdateControl); the dialog stores nothing itself. It
// reopens where the last one was closed during the run.
class DialogBrushEdit : public DialogPlacedByKind<QDialog> {
    Q_OBJECT

public:
    static constexpr int rowCount = tolv::TBrushParamTable::kMaxParams;
    static constexpr int timerMsec = 50;
    // An option slider resting this long applies itself.
    static constexpr int64_t optionDelayMsec = 500;

    // The type box's families.
    enum class Family { plain, tipImage, script };

    explicit DialogBrushEdit(QWidget* parent = nullptr);
    ~DialogBrushEdit() override;

    // Copies the record and shows it in every control; selectName selects the whole name.
    void setBrush(const tolv::TBrushInfo& record, bool selectName);
    // Width and minimum width from the two sliders into the record and their texts.
    void applySliders();
    // Each option's value (with its display offset) on its label.
    void refreshValueLabels();
    void fillTypeList(Family family);
    // The track bars' press and move, and their release.
    void onSliderTrack();
    void onSliderTrackEnd();
    bool isOptionPending() const { return optionPending_; }
    // One tick of the dialog's timer: a moved option is applied once it has rested past the delay.
    void optionTick();

    WidgetBrushEdit* canvas = nullptr;
    QLineEdit* nameEdit = nullptr;
    QComboBox* typeBox = nullptr;
    WidgetTrackbarSimple* widthSlider = nullptr;
    WidgetTrackbarSimple* minWidthSlider = nullptr;
    QCheckBox* sizeByPressure = nullptr;
    QCheckBox* opacityByPressure = nullptr;
    QCheckBox* fadeInOut = nullptr;
    QCheckBox* softEdge = nullptr;
    QLineEdit* widthEdit = nullptr;
    QLabel* unitLabel = nullptr;
    QLabel* minWidthLabel = nullptr;
    QGroupBox* optionsGroup = nullptr;
    std::array<QHBoxLayout*, rowCount> optionRows{};
    std::array<QLabel*, rowCount> optionNames{};
    std::array<QSlider*, rowCount> optionSliders{};
    std::array<QCheckBox*, rowCount> optionChecks{};
    std::array<QLabel*, rowCount> optionValues{};
    tolv::TBrushInfo brush;

public slots:
    void onUpdateControl();
    void onSlideChanged(int value);
    void onTypeSelect();
    void onEditWidthUp();

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    // One control of a labelled row and its stretch.
    struct TRowCell {
        QWidget* widget;
        int stretch;
    };

    // The brush's name, type, width and minimum width rows, each a name label and its controls.
    QHBoxLayout* labelledRow(int textId, std::initializer_list<TRowCell> cells);
    QHBoxLayout* buildNameRow();
    QHBoxLayout* buildTypeRow();
    QHBoxLayout* buildWidthRow();
    QHBoxLayout* buildMinWidthRow();
    QHBoxLayout* buildPressureChecks();
    // The scrolled group of the kind's option rows: name, slider or check, value.
    void buildOptionsGroup();
    QHBoxLayout* buildOptionRow(size_t k, QWidget* content);
    void connectControls();

    Family family_ = Family::plain;
    int timerId_ = 0;
    bool optionPending_ = false;
    int64_t optionChangedAt_ = 0;
};

// Runs the dialog on a copy of the brush; true, with the edited record in brush, when accepted.
bool runBrushEditDialog(tolv::TBrushInfo& brush, QWidget* parent);
