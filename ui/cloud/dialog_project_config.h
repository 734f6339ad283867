#pragma once

#include <array>

#include "ui/cloud/dialog_with_thumbnail.h"
#include "ui/kesv/single_call.h"
#include "ui/kesvmodel/project_config_model.h"

class KesvApiError;
class QAbstractSpinBox;
class QComboBox;
class QDialogButtonBox;
class QDoubleSpinBox;
class QDoubleValidator;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class QToolButton;
class QWidget;

namespace Kesv {
class ImageContainerBase;
}

// The form that sets up a team comic project: a new one, one copied from another book, or an existing
// one to edit. It shows the owning team, the title, the page size, the resolutions, the page and cover
// colour modes, the background, the reading and print settings, the pages and cover to create first, and
// a description. The page size shows in pixels, centimetres and inches at once: one unit is edited and
// the two others follow at the effective resolution. With crop marks the size is a finished size, a safe
// area, a bleed and a spine, and the canvas is the finished size with the bleed on every side. A preset
// fills size, unit, colour modes and resolutions. The form only writes the project its caller owns; it
// fetches the project or the copy source first when they are not read yet. Its team selector is the
// thumbnail base's; OK and a refused copy close on the base's next tick.
class DialogProjectConfig : public DialogWithThumbnail {
    Q_OBJECT

public:
    // The project must not be null; the copy source may be.
    DialogProjectConfig(Kesv::ImageContainerBase* project, Kesv::ImageContainerBase* copySource,
                        QWidget* parent = nullptr);
    ~DialogProjectConfig() override;

    // What to create after OK of a new project without copy source.
    int initialPageCount = 0;
    bool createsCoverPage = false;
    // Height divided by width kept while "Keep Aspect Ratio" is on; 0 when off.
    double aspectRatio = 0.0;

    // Every value fits: a title, a size above 0 pixels, resolutions above 0, and a canvas of at most
    // 20000 pixels each way at the page resolution and at the cover resolution.
    bool isInputValid() const;
    using DialogWithThumbnail::teamLoader;

    // The team selector's answers: teams the user moderates, the project's or the copy source's team
    // first, else the account's own.
    int requiredTeamPermission() const override;
    qint64 preferredTeamId() const override { return preferredTeamId_; }
    QComboBox* teamComboBox() const override;
    QAbstractButton* teamReloadButton() const override;

    // The page-size grid: one row of fields for each size, one column for each unit.
    using SizeField = ProjectConfigValues::SizeField;
    using SizeUnit = ProjectConfigValues::SizeUnit;
    using enum ProjectConfigValues::SizeField;
    using enum ProjectConfigValues::SizeUnit;
    QLineEdit* sizeField(SizeUnit unit, SizeField field) const { return sizeFields_[unit][field]; }

    QWidget* widget_forkFrom = nullptr;
    QLineEdit* text_forkFrom = nullptr;
    QComboBox* combo_team = nullptr;
    QToolButton* button_reloadTeam = nullptr;
    QLineEdit* text_title = nullptr;
    QComboBox* combo_preset = nullptr;
    QToolButton* button_showDetail = nullptr;
    QWidget* widget_right = nullptr;
    QToolButton* button_unitPx = nullptr;
    QToolButton* button_unitCm = nullptr;
    QToolButton* button_unitIn = nullptr;
    QLineEdit* text_canvasWidthPx = nullptr;
    QLineEdit* text_canvasHeightPx = nullptr;
    QLineEdit* text_canvasWidthCm = nullptr;
    QLineEdit* text_canvasHeightCm = nullptr;
    QLineEdit* text_canvasWidthIn = nullptr;
    QLineEdit* text_canvasHeightIn = nullptr;
    QSpinBox* spin_bleedPx = nullptr;
    QDoubleSpinBox* spin_bleedCm = nullptr;
    QDoubleSpinBox* spin_bleedIn = nullptr;
    QSpinBox* spin_spinePx = nullptr;
    QDoubleSpinBox* spin_spineCm = nullptr;
    QDoubleSpinBox* spin_spineIn = nullptr;
    QToolButton* button_useCrop = nullptr;
    QToolButton* button_keepAspect = nullptr;
    QToolButton* button_useCoverDpi = nullptr;
    QToolButton* button_reverseWidthHeight = nullptr;
    QComboBox* combo_dpiPages = nullptr;
    QLabel* label_dpiCover = nullptr;
    QComboBox* combo_dpiCover = nullptr;
    QComboBox* combo_colorModePages = nullptr;
    QLabel* label_colorModeCover = nullptr;
    QComboBox* combo_colorModeCover = nullptr;
    QToolButton* button_bgTransparent = nullptr;
    QToolButton* button_bgWhite = nullptr;
    QGroupBox* group_renditionDetail = nullptr;
    QComboBox* combo_pageProgressionDirection = nullptr;
    QComboBox* combo_renditionOrientation = nullptr;
    QComboBox* combo_renditionSpread = nullptr;
    QComboBox* combo_renditionFirstPageSpread = nullptr;
    QGroupBox* group_printableBuilding = nullptr;
    QComboBox* combo_bookBingingType = nullptr;
    QComboBox* combo_coverSourceType = nullptr;
    QWidget* widget_npages = nullptr;
    QSpinBox* spin_initialNumberOfPages = nullptr;
    QToolButton* button_createCover = nullptr;
    QPlainTextEdit* text_description = nullptr;
    QDialogButtonBox* buttonBox = nullptr;

public slots:
    // Chooses the mode and fills the form, fetching the copy source or the project when not read yet.
    void fetch();
    void onFetched(KesvApiError* error);
    void accept() override;
    void autoEnablePressOK();
    // Keeps the partner of an edited size when keeping the aspect, puts the bleed around the finished
    // size, and converts the active unit into the two others; a user's change makes the preset a custom
    // one.
    void alignSizeWidgets();
    // Only the active unit's fields can be edited: the canvas without crop marks, the finished size,
    // safe area, bleed and spine with them; those rows show only with crop marks.
    void toggleSizeWidgets();
    // The chosen preset's sizes in its unit, reading settings, colour modes and resolutions.
    void applyPreset();
    void setPresetToCustom();
    void on_button_keepAspect_toggled();
    // Swaps width and height of the active unit's sizes.
    void on_button_reverseWidthHeight_clicked();
    // Crop marks turned on take the canvas as the finished size, without bleed.
    void on_button_useCrop_toggled();
    // Keeps the description within 4096 characters.
    void on_text_description_textChanged();

private:
    // The constructor's parts, in the order the widgets are made: the copy source row, the team and title
    // fields, the preset selector with the detail button, the sizes and detail columns side by side, the
    // first pages row, and the form holding them with the OK / Cancel row.
    void buildForkRow();
    void buildTeamAndTitle();
    void buildPresetRow();
    QHBoxLayout* buildColumns();
    void buildPagesRow();
    void layOutForm(QHBoxLayout* columns);
    // Hides what the mode does not show, joins the unit, preset and size buttons to their slots and
    // brings the size fields and OK into their first state.
    void connectControls();
    // The sizes group: the unit buttons, the width and height fields of each size in each unit, the bleed and
    // spine boxes, their grid, the crop and aspect buttons and the resolutions.
    void buildSizeGroup(QWidget* parent);
    void buildSizeFields(QGroupBox* group);
    void buildMarginBoxes(QGroupBox* group);
    QGridLayout* layoutSizeGrid(QGroupBox* group);
    void buildDetailColumn();
    void loadFromContainer(const Kesv::ImageContainerBase& source);
    // The fields as the model's record, and the record shown in the fields.
    ProjectConfigValues formValues() const;
    void showValues(const ProjectConfigValues& values);
    void applyToProject();
    void onSizeEdited(SizeUnit unit, SizeField field);
    SizeUnit activeUnit() const;
    int effectiveDpi() const;
    bool cropMarks() const;
    // The bleed or spine box of a unit, read and written in that unit.
    double boxValue(const std::array<QAbstractSpinBox*, 3>& boxes, SizeUnit unit) const;
    void setBoxValue(const std::array<QAbstractSpinBox*, 3>& boxes, SizeUnit unit, double value);
    // A size field of a unit as a number: pixels whole, the others decimal; 0 when it does not read.
    double sizeValue(SizeUnit unit, SizeField field) const;
    void writeSizeValue(SizeUnit unit, SizeField field, double value);
    void startFetch(Kesv::ImageContainerBase* resource);
    // Fills the team selector with that team chosen (below 1 the account's own).
    void loadTeamsWith(qint64 preferredTeamId, bool enableAfterLoaded);

    std::array<std::array<QLineEdit*, 6>, 3> sizeFields_{};
    std::array<QAbstractSpinBox*, 3> bleedBoxes_{};
    std::array<QAbstractSpinBox*, 3> spineBoxes_{};
    // Shown only with crop marks: the finished, safe area, bleed and spine labels and fields.
    QList<QWidget*> cropWidgets_;
    QDoubleValidator* centimetreValidator_ = nullptr;
    QDoubleValidator* inchValidator_ = nullptr;
    qint64 preferredTeamId_ = -1;
    KesvSingleCall runningFetch_;
    bool applyingPreset_ = false;
    // The field whose user edit runs the current alignment; none outside one.
    int editedUnit_ = -1;
    int editedField_ = -1;

    Kesv::ImageContainerBase* project_;
    Kesv::ImageContainerBase* copySource_;
};
