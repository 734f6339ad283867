#pragma once

#include <QDialog>
#include <QImage>
#include <QString>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

// What every form that posts a work to the posting service shares.
// The age restrictions as the service reads them: 2 is never sent.
enum PostingAge : int { postingAllAges = 0, postingRestricted = 1, postingForThePublic = 3 };
// Whether the signed-in user's e-mail address is confirmed, which a post needs; when it is not, a box
// says so and offers the page that sends the confirmation again.
bool confirmPostingMailAddress();
// The picture of a local file to post: a native document's stored thumbnail or the picture itself,
// decoded within the bounds of pictures from outside; null when neither reads.
QImage readLocalPostPicture(const QString& path);
// Asks for the local file to post, starting in the last folder (the desktop when there is none); the
// chosen file's folder becomes the last folder. Null when the choice is cancelled.
QString chooseLocalPostFile(QWidget* parent, QString& lastFolder);
// The posting guidelines on the product site, in the user's browser.
void openPostingGuideline();
// The age restriction of a post: the group's and its three choices' texts, with the guidelines link's
// shown beside them, and "for the public" chosen.
void setPostingAgeTexts(QGroupBox& group, QRadioButton& allAges, QRadioButton& forThePublic, QRadioButton& restricted,
                        QPushButton& guideline);
// The restriction chosen.
int postingAgeRestriction(const QRadioButton& allAges, const QRadioButton& restricted);

// The form of a post to the posting service for a local file: a preview of the picture, a title, an
// introductory text and an age restriction. The post needs a confirmed e-mail address: without one the
// form says so, offers the page that sends the confirmation again, and cannot submit. The folder of the
// last file posted is remembered ("lastDir" in the form's "default.json" of the per-user data folder), so
// that the next file is picked from there.
class DialogSubmitLocalFile : public QDialog {
    Q_OBJECT

public:
    static constexpr int allAges = postingAllAges;
    static constexpr int restricted = postingRestricted;
    static constexpr int forThePublic = postingForThePublic;

    // Posts the given file.
    DialogSubmitLocalFile(const QString& filePath, QWidget* parent = nullptr);
    // Asks for the file to post first, in the remembered folder (the desktop the first time); the title
    // proposed is the file's name up to its first dot. A cancelled choice leaves filePath null.
    explicit DialogSubmitLocalFile(QWidget* parent = nullptr);

    // The form's settings folder below the per-user data folder.
    static constexpr const char* settingsDirectory = "dialogSettings/DialogSubmitLocalFile/";
    static constexpr const char* lastSettingsFile = "default.json";

    // The values after acceptance, untrimmed and possibly empty.
    QString title() const;
    QString description() const;
    int ageRestriction() const;
    const QString& filePath() const { return filePath_; }
    // The folder of the last chosen file; empty when none was chosen.
    const QString& lastFolder() const { return lastFolder_; }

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
    // Remembers the folder of the chosen file (empty for a given file), then closes with Accepted.
    void accept() override;
    void onSubmitButtonClicked();
    void onGuidelineButtonClicked();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void setupForm();
    // The picture scaled into the preview's box: a native document's stored thumbnail, another file
    // itself; an empty box when neither reads.
    QPixmap makePreview() const;
    // The remembered folder; a missing, unreadable or malformed file leaves it empty.
    void restoreSettings();
    // False when the settings cannot be written; the post goes on without them.
    bool saveSettings() const;

    QString filePath_;
    QString lastFolder_;
};
