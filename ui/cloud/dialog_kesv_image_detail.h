#pragma once

#include <QDialog>

class KesvApiError;
class KesvApiProxy;
class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace Kesv {
class ImageBase;
}

// The details of a cloud image as the service reports them when the form opens: title, id, colour mode
// and description. A moderator may change all of them, a writer the description only; isUpdated tells
// the caller that a change was saved.
class DialogKesvImageDetail : public QDialog {
    Q_OBJECT

public:
    // The image is not owned; the replies are read into it.
    explicit DialogKesvImageDetail(Kesv::ImageBase* image, QWidget* parent = nullptr);
    ~DialogKesvImageDetail() override;

    bool isUpdated() const { return updated_; }

    QLineEdit* lineEdit_title = nullptr;
    QLabel* label_value_artworkId = nullptr;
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
    void onImageFetchFinished(KesvApiError* error, KesvApiProxy* proxy);

private:
    QPushButton* button(int which) const;

    Kesv::ImageBase* image_;
    KesvApiProxy* running_ = nullptr;
    bool firstShow_ = true;
    bool updated_ = false;
};
