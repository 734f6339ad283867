#pragma once

#include <QDialog>
#include <QJsonObject>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;
class QWidget;

// Edits one tab of the palette generator: its name, the hue pattern (columns a set angle apart,
// an even division of the circle, or a list of angles), the number of rows and the saturation and
// brightness ranges, each of which may follow the current colour instead. OK builds the tab's
// settings object from the controls; Cancel builds nothing.
class DialogPaletteGeneratorSettings : public QDialog {
    Q_OBJECT

public:
    explicit DialogPaletteGeneratorSettings(QWidget* parent = nullptr);
    DialogPaletteGeneratorSettings(const QJsonObject& settings, QWidget* parent = nullptr);

    // Empty until the dialog is accepted.
    QJsonObject settings() const { return settingsObject; }

    QLineEdit* lineEditName = nullptr;
    QComboBox* comboHuePattern = nullptr;
    QWidget* widgetHueOption1 = nullptr;
    QWidget* widgetHueOption2 = nullptr;
    QWidget* widgetHueOption3 = nullptr;
    QSpinBox* spinHueOption_Deg = nullptr;
    QSpinBox* spinHueOption_Num = nullptr;
    QSpinBox* spinHueOption_SplitCount = nullptr;
    QLineEdit* lineEditCustomDeg = nullptr;
    QSpinBox* spinVerticalCount = nullptr;
    QCheckBox* checkBoxSCurVal = nullptr;
    QSpinBox* spinSStart = nullptr;
    QSpinBox* spinSEnd = nullptr;
    QCheckBox* checkBoxVCurVal = nullptr;
    QSpinBox* spinVStart = nullptr;
    QSpinBox* spinVEnd = nullptr;

public slots:
    void accept() override;
    void onHuePatternChanged();
    void onUseCurValChanged();

private:
    void setupUi();
    void initControls();
    void updateControls();
    void loadFromJson(const QJsonObject& settings);
    QJsonObject saveToJson() const;

    QJsonObject settingsObject;
};
