#pragma once

#include <QDialog>

#include "ui/kesv/single_call.h"

class KesvApiError;
class QButtonGroup;
class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace Kesv {
class ImageBase;
}

// The details of a cloud image as the service reports them when the form opens: title, team, id, the
// applied version, the rendition page spread, the comic item type and page number, colour mode and
// description. A moderator may change all that can change, a writer the description only; isUpdated
// tells the caller that a change was saved.
class DialogKesvImageDetail : public QDialog {
    Q_OBJECT

public:
    // The image is not owned; the replies are read into it.
    explicit DialogKesvImageDetail(Kesv::ImageBase* image, QWidget* parent = nullptr);
    ~DialogKesvImageDetail() override;

    bool isUpdated() const { return updated_; }

    QLineEdit* lineEdit_title = nullptr;
    QLabel* label_value_team = nullptr;
    QLabel* label_value_artworkId = nullptr;
    QLabel* label_value_appliedVersionNumber = nullptr;
    QLabel* label_value_appliedAt = nullptr;
    QLabel* label_value_appliedBy = nullptr;
    QRadioButton* radioButton_renditionPageSpread_auto = nullptr;
    QRadioButton* radioButton_renditionPageSpread_center = nullptr;
    QRadioButton* radioButton_renditionPageSpread_left = nullptr;
    QRadioButton* radioButton_renditionPageSpread_right = nullptr;
    QButtonGroup* buttonGroup_renditionPageSpread = nullptr;
    QComboBox* comboBox_comicItemType = nullptr;
    QLineEdit* lineEdit_pageNumber = nullptr;
    QComboBox* comboBox_exportColorMode = nullptr;
    QPlainTextEdit* plainTextEdit_description = nullptr;
    QDialogButtonBox* buttonBox = nullptr;

public slots:
    void loadImage();
    void enableUpdateImage();
    void onDescriptionTextChanged();
    void updateImage();

protected:
    void showEvent(QShowEvent* event) override;

private slots:
    void onImageFetchFinished(KesvApiError* error);

private:
    // The button box's standard button.
    QPushButton* boxButton(int which) const;
    void setupUi();
    // The rows that only a page, cover or other book item has, from the image or disabled.
    void showBookItem(bool moderator);
    void showAppliedVersion();
    // The book item rows written into the image before a moderator's update.
    void writeBookItem();

    Kesv::ImageBase* image_;
    KesvSingleCall call_;
    bool firstShow_ = true;
    bool updated_ = false;
};
