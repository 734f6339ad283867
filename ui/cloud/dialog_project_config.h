#pragma once

#include <QDialog>

class QButtonGroup;
class QComboBox;
class QDoubleValidator;
class QDialogButtonBox;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class QToolButton;
class QWidget;

namespace Kesv {
class ImageContainerBase;
}

// The form that sets up a new team comic project, or a project copied from another book: team, title,
// page size and resolution, page colour mode and background, the pages and cover to create first, and a
// description. The page size shows in pixels, centimetres and inches at once: one unit is edited and the
// two others follow at the page resolution; a preset fills size, unit, colour mode and resolution. It
// only writes the project its caller owns; the caller creates it.
class DialogProjectConfig : public QDialog {
    Q_OBJECT

public:
    // The project must not be null; the copy source may be.
    DialogProjectConfig(Kesv::ImageContainerBase* project, Kesv::ImageContainerBase* copySource,
                        QWidget* parent = nullptr);

    // What to create after OK of a new project without copy source.
    int initialPageCount = 0;
    bool createsCoverPage = false;

    // Every value fits: a title, a page of 1 to 20000 pixels each way, a resolution above 0.
    bool isInputValid() const;

    QWidget* widget_forkFrom = nullptr;
    QLineEdit* text_forkFrom = nullptr;
    QComboBox* combo_team = nullptr;
    QLineEdit* text_title = nullptr;
    QLineEdit* text_canvasWidthPx = nullptr;
    QLineEdit* text_canvasHeightPx = nullptr;
    QLineEdit* text_canvasWidthCm = nullptr;
    QLineEdit* text_canvasHeightCm = nullptr;
    QLineEdit* text_canvasWidthIn = nullptr;
    QLineEdit* text_canvasHeightIn = nullptr;
    QToolButton* button_unitPx = nullptr;
    QToolButton* button_unitCm = nullptr;
    QToolButton* button_unitIn = nullptr;
    QComboBox* combo_preset = nullptr;
    QComboBox* combo_dpiPages = nullptr;
    QComboBox* combo_colorModePages = nullptr;
    QToolButton* button_bgTransparent = nullptr;
    QToolButton* button_bgWhite = nullptr;
    QWidget* widget_npages = nullptr;
    QSpinBox* spin_initialNumberOfPages = nullptr;
    QToolButton* button_createCover = nullptr;
    QPlainTextEdit* text_description = nullptr;
    QDialogButtonBox* buttonBox = nullptr;

public slots:
    void accept() override;
    void autoEnablePressOK();
    // Converts the edited unit's size into the two others at the page resolution; a user's change makes
    // the preset a custom one.
    void alignSizeWidgets();
    // Only the active unit's fields can be edited.
    void toggleSizeWidgets();
    // The chosen preset's size in its unit, colour mode and resolution.
    void applyPreset();
    void setPresetToCustom();
    // Keeps the description within 4096 characters.
    void on_text_description_textChanged();

private:
    void applyToProject();
    // The unit whose fields are edited: 0 pixels, 1 centimetres, 2 inches.
    int activeUnit() const;
    int effectiveDpi() const;
    bool applyingPreset_ = false;
    QDoubleValidator* centimetreValidator_ = nullptr;
    QDoubleValidator* inchValidator_ = nullptr;

    Kesv::ImageContainerBase* project_;
    Kesv::ImageContainerBase* copySource_;
};
