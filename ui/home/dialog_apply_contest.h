#pragma once

#include <QDialog>
#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>

#include <memory>

#include "ui/cloud/dialog_submit_local_file.h"
#include "ui/dialogs/dialog_setting_restorable.h"

namespace Kesv {
class Artwork;
class Contest;
} // namespace Kesv

namespace tolv {
class MsecTimer;
} // namespace tolv

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

// Asks where an entry to an illustration contest comes from: a local file or a cloud artwork. Shows the
// contest's title and its tag picture when that was downloaded.
class DialogApplyContestArtworkSelect : public QDialog {
    Q_OBJECT

public:
    // The contest is not owned and must outlive the dialog.
    explicit DialogApplyContestArtworkSelect(const Kesv::Contest* contest, QWidget* parent = nullptr);

    // 1 after the local-file choice, 0 after the cloud choice (and before any).
    int fromLocalFile = 0;

    QLabel* label_target_contest = nullptr;
    QLabel* label_contest_title = nullptr;
    QLabel* label_tag_image = nullptr;
    QLabel* label_choose_an_artwork = nullptr;
    QPushButton* button_from_localfile = nullptr;
    QPushButton* button_from_cloud = nullptr;
    QPushButton* button_cancel = nullptr;

public slots:
    void onFromLocalFileClicked();
    void onFromCloudClicked();

private:
    const Kesv::Contest* contest_;
};

// The entry form of a contest: a preview, the title, the description and the age restriction, checked
// against the rules of the contest's category every 200 ms; Apply is enabled only while every rule holds
// and the terms are confirmed. Nothing is posted here: the caller reads the entry after acceptance.
// An account without a confirmed e-mail address is told so and the form closes as cancelled when shown,
// so that no entry can come from it.
class DialogApplyContest : public DialogSettingRestorableBase {
    Q_OBJECT

public:
    static constexpr int allAges = postingAllAges;
    static constexpr int restricted = postingRestricted;
    static constexpr int forThePublic = postingForThePublic;
    // The period of the rule check, on the injectable clock.
    static constexpr int validationIntervalMsec = 200;

    // An entry of a cloud artwork, of which the form keeps its own copy. The contest is not owned and
    // must outlive the form; the form works on its first category.
    DialogApplyContest(const Kesv::Contest* contest, const Kesv::Artwork& artwork, QWidget* parent = nullptr);
    // An entry from a local file, asked for at once in the folder of the last entry (the desktop the
    // first time); the title proposed is the file's name up to its first dot. A cancelled choice, or an
    // account that cannot post, leaves submitFilePath null and the caller shows no form.
    explicit DialogApplyContest(const Kesv::Contest* contest, QWidget* parent = nullptr);
    ~DialogApplyContest() override;

    QString settingsDirectory() const override;
    QJsonObject toJson() const override;
    void fromJson(const QJsonObject& json) override;
    bool restoresLastSettings() const override { return false; }

    QString entryTitle() const;
    QString entryDescription() const;
    int ageRestriction() const;
    QString submitFilePath() const { return submitFilePath_; }
    // Measured on each show: a cloud illustration's applied version, a local picture's declared size, a
    // native document's canvas (1 x 1 when it does not read); 0 x 0 for a local file that does not read.
    // Invalid for a cloud artwork and 0 x 0 for a local file until the first show.
    QSize imageSize() const { return imageSize_; }
    const QString& lastDir() const { return lastDir_; }

    // Checks the entry, shows the broken rules one a line (hidden when none) and answers whether the
    // entry may be sent: every rule holds and the terms are confirmed.
    bool validateInputs();
    // The entry's picture fitted into 320 x 240; a transparent 320 x 240 one when there is none.
    QPixmap previewPixmap();

    QToolButton* button_preview = nullptr;
    QLabel* label_contestTitle = nullptr;
    QLabel* label_validationResult = nullptr;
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
    QCheckBox* check_contestTerms = nullptr;
    QPushButton* button_submit = nullptr;

public slots:
    // Remembers the folder of a local entry, then closes with Accepted; refused when the account
    // cannot post.
    void accept() override;
    void onSubmitButtonClicked();
    void onGuidelineButtonClicked();
    void onContestTermsChecked(int state);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildForm();
    void init();
    void updateSubmitButton();
    void measureCloudArtwork();
    void measureLocalFile();
    QPixmap cloudThumbnail();

    QString lastDir_;
    QString submitFilePath_;
    const Kesv::Contest* contest_;
    std::unique_ptr<Kesv::Artwork> artwork_;
    tolv::MsecTimer* validationTimer_ = nullptr;
    QSize imageSize_;
    // The decoded local picture of the last show, which the preview is made from.
    QImage localPicture_;
    // False when the account has no confirmed address: then the form only closes.
    bool canPost_ = false;
};
