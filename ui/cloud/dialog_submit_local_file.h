#pragma once

#include <QDialog>
#include <QString>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

// The form of a post to the posting service for a local file: a preview of the picture, a title, an
// introductory text and an age restriction. The post needs a confirmed e-mail address: without one the
// form says so, offers the page that sends the confirmation again, and cannot submit.
class DialogSubmitLocalFile : public QDialog {
    Q_OBJECT

public:
    // The age restrictions as the service reads them: 2 is never sent.
    static constexpr int allAges = 0;
    static constexpr int restricted = 1;
    static constexpr int forThePublic = 3;

    DialogSubmitLocalFile(const QString& filePath, QWidget* parent = nullptr);

    // The values after acceptance, untrimmed and possibly empty.
    QString title() const;
    QString description() const;
    int ageRestriction() const;
    const QString& filePath() const { return filePath_; }

    QPushButton* button_preview = nullptr;
    QLabel* label_title = nullptr;
    QLineEdit* lineEdit_title = nullptr;
    QLabel* label_description = nullptr;
    QPlainTextEdit* plainTextEdit_description = nullptr;
    QGroupBox* group_ageRestriction = nullptr;
    QRadioButton* radio_allAges = nullptr;
    QRadioButton* radio_forThePublic = nullptr;
    QRadioButton* radio_R18 = nullptr;
    QPushButton* button_guideline = nullptr;
    QLabel* label_notice = nullptr;
    QPushButton* button_submit = nullptr;

public slots:
    void onSubmitButtonClicked();
    void onGuidelineButtonClicked();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void setupForm();
    // The picture scaled into the preview's box: a native document's stored thumbnail, another file
    // itself; an empty box when neither reads.
    QPixmap makePreview() const;

    QString filePath_;
};
