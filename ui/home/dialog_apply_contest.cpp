/*
 * Builds the two dialogs of a contest entry: one picks the source, the other is the form that
 * collects title, description and age restriction. The form has two modes, told apart by artwork_:
 * set for a cloud artwork, null for a local file. Construction builds the widgets, starts the rule
 * check and asks whether the account may post; showing the form then measures the picture and
 * makes the preview. The measured size feeds the rule check, which a timer repeats and which alone
 * enables the submit button.
 */
#include "ui/home/dialog_apply_contest.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpacerItem>
#include <QToolButton>
#include <QUuid>
#include <QVBoxLayout>

#include "app/app_context.h"
#include "engine/base/msec_timer.h"
#include "engine/format/kzp_container.h"
#include "engine/format/save_load_options.h"
#include "engine/image/qimage_convert.h"
#include "ui/cloud/dialog_submit_local_file.h"
#include "ui/home/home_picture.h"
#include "ui/kesv/cloud_helpers.h"
#include "ui/kesv/kesv_file_download_proxy.h"
#include "ui/kesv/kesv_resource_proxies.h"
#include "ui/kesvmodel/kesv_artwork.h"
#include "ui/kesvmodel/kesv_artwork_base.h"
#include "ui/kesvmodel/kesv_contest.h"
#include "ui/kesvmodel/kesv_image.h"

namespace {

// The values are the keys passed to messageText(), so they have to agree with the application's
// message table; a changed number shows another text.
enum ApplyContestText : int {
    titleText = 10035,
    descriptionText = 10036,
    optionalTitleText = 10037,
    optionalDescriptionText = 10038,
    selectedContestText = 10117,
    fromLocalFileText = 10118,
    fromCloudText = 10119,
    chooseWorkText = 10120,
    applyText = 10121,
    requiredTitleText = 10122,
    releasedOnSiteText = 10123,
    termsText = 10124,
    entryFormTitleText = 10125,
    chooseWorkTitleText = 10130,
    characterLimitText = 10140,
    cancelText = 9710,
    processingText = 99999,
};

constexpr QSize entryFormSize(508, 676);
constexpr QSize artworkSelectSize(400, 300);
constexpr int artworkSelectMaxWidth = 480;
constexpr QSize previewSize(320, 240);
constexpr QSize previewButtonMinimum(360, 240);
constexpr QSize tagImageBox(380, 380);
constexpr int choiceButtonHeight = 60;
constexpr int illustrationArtworkType = int(Kesv::ArtworkType::illustration);

QString contestText(int id)
{
    return AppContext::instance().messageText(id);
}

// Scales up as well as down and keeps the proportions: in a 320 x 240 box, 1000 x 1000 becomes 240
// x 240 and 100 x 50 becomes 320 x 160. Callers test for a null image first.
QPixmap fittedPixmap(const QImage& image, QSize box)
{
    return QPixmap::fromImage(image.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// The rules of the category the application enters: the first one. A contest without categories has no
// rules to show, and the defaults of a category without rules stand in.
Kesv::ContestCategory entryRules(const Kesv::Contest* contest)
{
    if (contest == nullptr || contest->categories().isEmpty())
        return {};
    return contest->categories().constFirst();
}

} // namespace

// Both choices accept the dialog and only the cancel button rejects it. As fromLocalFile starts at
// 0, the same value as the cloud choice, it means something only after acceptance.
DialogApplyContestArtworkSelect::DialogApplyContestArtworkSelect(const Kesv::Contest* contest, QWidget* parent)
    : QDialog(parent), contest_(contest)
{
    setObjectName(QStringLiteral("DialogApplyContestArtworkSelect"));
    AppContext::removeHelpButton(this);
    resize(artworkSelectSize);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    setMaximumWidth(artworkSelectMaxWidth);
    setWindowTitle(contestText(chooseWorkTitleText));

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(12);
    auto* contestArea = new QWidget(this);
    auto* contestLayout = new QVBoxLayout(contestArea);
    contestLayout->setContentsMargins(0, 0, 0, 0);
    label_target_contest = new QLabel(contestText(selectedContestText), contestArea);
    label_contest_title = new QLabel(contestArea);
    label_contest_title->setIndent(5);
    // The title comes with the contest. QLabel's default automatic format would render tags in it
    // as rich text.
    label_contest_title->setTextFormat(Qt::PlainText);
    label_tag_image = new QLabel(contestArea);
    label_tag_image->setIndent(5);
    contestLayout->addWidget(label_target_contest);
    contestLayout->addWidget(label_contest_title);
    contestLayout->addWidget(label_tag_image);

    auto* choiceArea = new QWidget(this);
    auto* choiceLayout = new QVBoxLayout(choiceArea);
    choiceLayout->setContentsMargins(0, 12, 0, 0);
    label_choose_an_artwork = new QLabel(contestText(chooseWorkText), choiceArea);
    button_from_localfile = new QPushButton(contestText(fromLocalFileText), choiceArea);
    button_from_cloud = new QPushButton(contestText(fromCloudText), choiceArea);
    button_cancel = new QPushButton(contestText(cancelText), choiceArea);
    choiceLayout->addWidget(label_choose_an_artwork);
    for (QPushButton* button : {button_from_localfile, button_from_cloud, button_cancel}) {
        button->setMinimumHeight(choiceButtonHeight);
        choiceLayout->addWidget(button);
    }
    layout->addWidget(contestArea);
    layout->addWidget(choiceArea);
    // The expanding spacer takes up spare height, so the contest and the buttons stay together at
    // the top when the dialog grows.
    layout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));

    if (contest_ != nullptr) {
        label_contest_title->setText(contest_->title());
        // The tag picture is the service's file: only a downloaded copy is shown, read within bounds.
        const QString tagFile = contest_->tagImage().localFilePath();
        const QImage tag = tagFile.isEmpty() ? QImage() : readOutsidePicture(tagFile);
        if (!tag.isNull())
            label_tag_image->setPixmap(fittedPixmap(tag, tagImageBox));
    }
    connect(button_from_localfile, &QPushButton::clicked, this,
            &DialogApplyContestArtworkSelect::onFromLocalFileClicked);
    connect(button_from_cloud, &QPushButton::clicked, this, &DialogApplyContestArtworkSelect::onFromCloudClicked);
    connect(button_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void DialogApplyContestArtworkSelect::onFromLocalFileClicked()
{
    // Set before accept(), because closing the dialog lets its caller go on and read the choice.
    fromLocalFile = 1;
    accept();
}

void DialogApplyContestArtworkSelect::onFromCloudClicked()
{
    fromLocalFile = 0;
    accept();
}

DialogApplyContest::DialogApplyContest(const Kesv::Contest* contest, const Kesv::Artwork& artwork, QWidget* parent)
    : DialogSettingRestorableBase(parent), contest_(contest), artwork_(artwork.clone()), imageSize_(-1, -1)
{
    // init() creates the input fields, so the artwork's texts can be filled in only after it. They
    // are filled in even when the account cannot post, as the fields exist by then in either case.
    init();
    lineEdit_title->setText(artwork_->title());
    plainTextEdit_description->setPlainText(artwork_->description());
}

// Leaves artwork_ null, which marks the entry as a local one for accept(), showEvent() and
// previewPixmap().
DialogApplyContest::DialogApplyContest(const Kesv::Contest* contest, QWidget* parent)
    : DialogSettingRestorableBase(parent), contest_(contest), imageSize_(0, 0)
{
    init();
    // An account that cannot post is not asked for a file: the caller then shows no form.
    if (!canPost_)
        return;
    // Restored by hand, since restoresLastSettings() answers false. It has to come before the file
    // choice, which is given lastDir_.
    restoreSettings(QLatin1String(lastSettingsFile));
    submitFilePath_ = chooseLocalPostFile(this, lastDir_);
    if (!submitFilePath_.isNull())
        lineEdit_title->setText(QFileInfo(submitFilePath_).baseName());
}

// Defined here, where Kesv::Artwork is a complete type: the header only declares it, and the
// unique_ptr needs the full class to delete it.
DialogApplyContest::~DialogApplyContest() = default;

QString DialogApplyContest::settingsDirectory() const
{
    return QStringLiteral("dialogSettings/DialogApplyContest/");
}

QJsonObject DialogApplyContest::toJson() const
{
    return QJsonObject{{QStringLiteral("lastDir"), lastDir_}};
}

void DialogApplyContest::fromJson(const QJsonObject& json)
{
    // A settings object without the key sets the folder to an empty string; it does not keep the
    // previous value.
    lastDir_ = json.value(QStringLiteral("lastDir")).toString();
}

// Makes the widgets and their layout but no texts; init() adds those once the account has passed.
// Everything is parented to the form or to an area in it, so Qt deletes the widgets with the form.
void DialogApplyContest::buildForm()
{
    setObjectName(QStringLiteral("DialogApplyContest"));
    AppContext::removeHelpButton(this);
    resize(entryFormSize);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* layout = new QVBoxLayout(this);

    auto* previewArea = new QWidget(this);
    auto* previewLayout = new QHBoxLayout(previewArea);
    previewLayout->setContentsMargins(2, 2, 2, 2);
    button_preview = new QToolButton(previewArea);
    button_preview->setMinimumSize(previewButtonMinimum);
    button_preview->setStyleSheet(QStringLiteral("background-color:transparent;\nborder:0;\nmargin:0;\npadding:0"));
    previewLayout->addWidget(button_preview);
    label_contestTitle = new QLabel(this);
    label_contestTitle->setAlignment(Qt::AlignCenter);
    label_contestTitle->setTextFormat(Qt::PlainText);
    label_validationResult = new QLabel(this);
    label_validationResult->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
    label_validationResult->setTextFormat(Qt::PlainText);
    // Hidden until validateInputs() finds a broken rule, so an entry in order leaves no gap for
    // it.
    label_validationResult->hide();

    auto* fields = new QWidget(this);
    auto* form = new QFormLayout(fields);
    form->setContentsMargins(2, 2, 2, 2);
    label_title = new QLabel(fields);
    lineEdit_title = new QLineEdit(fields);
    label_description = new QLabel(fields);
    plainTextEdit_description = new QPlainTextEdit(fields);
    QSizePolicy descriptionPolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The stretch gives the description the form's spare height, ahead of the title line and the
    // age group.
    descriptionPolicy.setVerticalStretch(5);
    plainTextEdit_description->setSizePolicy(descriptionPolicy);
    group_ageRestriction = new QGroupBox(fields);
    auto* ageLayout = new QVBoxLayout(group_ageRestriction);
    radio_allAges = new QRadioButton(group_ageRestriction);
    radio_forThePublic = new QRadioButton(group_ageRestriction);
    radio_R18 = new QRadioButton(group_ageRestriction);
    button_guideline = new QPushButton(group_ageRestriction);
    QFont underlined = button_guideline->font();
    underlined.setUnderline(true);
    button_guideline->setFont(underlined);
    button_guideline->setCursor(Qt::PointingHandCursor);
    button_guideline->setStyleSheet(QStringLiteral("text-align: left;\nborder:0;\nmargin:0;\ncolor: rgb(0, 170, "
                                                   "255);\nbackground-color: transparent;\n"));
    // The element type is spelled out because the list mixes radio buttons and a push button, from
    // which no common type could be deduced.
    for (QWidget* widget :
         std::initializer_list<QWidget*>{radio_allAges, radio_forThePublic, radio_R18, button_guideline})
        ageLayout->addWidget(widget);
    form->addRow(label_title, lineEdit_title);
    form->addRow(label_description, plainTextEdit_description);
    form->addRow(group_ageRestriction);

    auto* bottom = new QWidget(this);
    auto* bottomLayout = new QVBoxLayout(bottom);
    bottomLayout->setContentsMargins(2, 2, 2, 2);
    label_notice = new QLabel(bottom);
    check_contestTerms = new QCheckBox(bottom);
    auto* submitRow = new QWidget(bottom);
    auto* submitLayout = new QHBoxLayout(submitRow);
    submitLayout->setContentsMargins(0, 0, 0, 0);
    button_submit = new QPushButton(submitRow);
    // Starts disabled; only updateSubmitButton() enables it, after a check that passed.
    button_submit->setEnabled(false);
    submitLayout->addWidget(button_submit);
    bottomLayout->addWidget(label_notice);
    bottomLayout->addWidget(check_contestTerms);
    bottomLayout->addWidget(submitRow);

    layout->addWidget(previewArea);
    layout->addWidget(label_contestTitle);
    layout->addWidget(label_validationResult);
    layout->addWidget(fields);
    layout->addWidget(bottom);
}

// Order matters here: the widgets come first because the timer's callback uses them, and the
// account check comes before the texts and connections. An account that cannot post leaves a bare
// form without connected buttons, which showEvent() then closes.
void DialogApplyContest::init()
{
    buildForm();
    setWindowTitle(contestText(entryFormTitleText));
    validationTimer_ = new tolv::MsecTimer(this);
    validationTimer_->setCallback([this] { updateSubmitButton(); });
    // Polling replaces change signals from the fields: an edited title, an edited description or a
    // newly measured picture size is picked up at the next tick, at most about 200 ms later while
    // events are processed.
    validationTimer_->start(validationIntervalMsec);
    // canPost_ is false until the answer is in, so a check that runs in the meantime keeps the
    // submit button disabled.
    canPost_ = confirmPostingMailAddress();
    if (!canPost_)
        return;

    button_submit->setText(contestText(applyText));
    label_title->setText(contestText(titleText));
    label_description->setText(contestText(descriptionText));
    const Kesv::ContestCategory rules = entryRules(contest_);
    lineEdit_title->setPlaceholderText(contestText(rules.requireTitle ? requiredTitleText : optionalTitleText));
    const int maxLength = rules.descriptionLengthMax;
    const int minLength = rules.descriptionLengthMin;
    // A negative minimum means that there is none. Only when both limits are missing is the
    // description called optional; otherwise a missing limit is put into the text as an empty
    // string. Minimum 10 and maximum 200 insert "10" and "200", minimum -1 and maximum 200 insert
    // "" and "200".
    if (maxLength == Kesv::ContestCategory::noMaximum && minLength < 0) {
        plainTextEdit_description->setPlaceholderText(contestText(optionalDescriptionText));
    } else {
        const QString low = minLength < 0 ? QString() : QString::number(minLength);
        const QString high = maxLength == Kesv::ContestCategory::noMaximum ? QString() : QString::number(maxLength);
        plainTextEdit_description->setPlaceholderText(contestText(characterLimitText).arg(low, high));
    }
    label_notice->setText(contestText(releasedOnSiteText));
    setPostingAgeTexts(*group_ageRestriction, *radio_allAges, *radio_forThePublic, *radio_R18, *button_guideline);
    label_contestTitle->setVisible(contest_ != nullptr);
    if (contest_ != nullptr)
        label_contestTitle->setText(contest_->title());
    check_contestTerms->setText(contestText(termsText));
    check_contestTerms->setChecked(false);
    connect(button_submit, &QPushButton::clicked, this, &DialogApplyContest::onSubmitButtonClicked);
    connect(button_guideline, &QPushButton::clicked, this, &DialogApplyContest::onGuidelineButtonClicked);
    connect(check_contestTerms, &QCheckBox::stateChanged, this, &DialogApplyContest::onContestTermsChecked);
}

QString DialogApplyContest::entryTitle() const
{
    return lineEdit_title->text();
}

QString DialogApplyContest::entryDescription() const
{
    return plainTextEdit_description->toPlainText();
}

int DialogApplyContest::ageRestriction() const
{
    return postingAgeRestriction(*radio_allAges, *radio_R18);
}

// The rule messages are shown whether or not the terms are confirmed, so the user sees them while
// still filling in the form. Unconfirmed terms make the answer false without a message. Without a
// contest there are no rules, and only the account and the terms count.
bool DialogApplyContest::validateInputs()
{
    QString result;
    if (contest_ != nullptr)
        result = contest_->validateSubmission(imageSize_.width(), imageSize_.height(), int(entryDescription().size()),
                                              entryTitle(), 0);
    label_validationResult->setText(result);
    label_validationResult->setVisible(!result.isEmpty());
    return canPost_ && check_contestTerms->isChecked() && result.isEmpty();
}

void DialogApplyContest::updateSubmitButton()
{
    button_submit->setEnabled(validateInputs());
}

void DialogApplyContest::onContestTermsChecked(int)
{
    // Checks at once, so that the button follows the tick without waiting for the timer.
    updateSubmitButton();
}

void DialogApplyContest::onSubmitButtonClicked()
{
    // accept() itself looks only at the account; the rules and the terms take effect through the
    // button, which can be clicked only while enabled.
    accept();
}

void DialogApplyContest::onGuidelineButtonClicked()
{
    openPostingGuideline();
}

void DialogApplyContest::accept()
{
    if (!canPost_)
        return;
    // Only a local entry has a folder to remember. The cloud constructor never restores the
    // settings, so its lastDir_ is empty and saving it would wipe the remembered folder.
    if (!artwork_)
        saveSettings(QLatin1String(lastSettingsFile));
    QDialog::accept();
}

// Measures before it makes the preview, because measureLocalFile() leaves the decoded picture that
// previewPixmap() uses. All of this happens again on each show, including the requests for a cloud
// artwork.
void DialogApplyContest::showEvent(QShowEvent* event)
{
    DialogSettingRestorableBase::showEvent(event);
    if (!canPost_) {
        // The warning was given when the form was made; the form itself must allow no entry.
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
        return;
    }
    if (artwork_)
        measureCloudArtwork();
    else
        measureLocalFile();
    button_preview->setIcon(QIcon(previewPixmap()));
    // Without an explicit size the button would draw the picture at the style's small default icon
    // size.
    button_preview->setIconSize(previewSize);
}

// The entry's own artwork serves to create a full object, which the fetch is run on. When that
// fails, or the artwork is no illustration, imageSize_ keeps its value: -1 x -1 on the first show,
// which the rule check then receives.
void DialogApplyContest::measureCloudArtwork()
{
    std::unique_ptr<Kesv::ArtworkBase> full = artwork_->create();
    if (!full)
        return;
    // The fetch holds a plain pointer to the full object; declared after it, the fetch is
    // destroyed first.
    KesvResourceFetchProxy fetch(full.get());
    if (fetch.runProxyWithDialog(contestText(processingText)) != 1)
        return;
    const auto* illustration = dynamic_cast<const Kesv::Illustration*>(full.get());
    if (artwork_->type() == illustrationArtworkType && illustration != nullptr) {
        const Kesv::ImageFile& source = illustration->appliedVersion().sourceFile();
        imageSize_ = QSize(source.width(), source.height());
    }
}

void DialogApplyContest::measureLocalFile()
{
    // Dropped first, so that no picture of an earlier show survives. For a native document it
    // stays null, and previewPixmap() then reads the file itself.
    localPicture_ = QImage();
    // suffix() is the part after the last dot, and lower case lets "Work.KZP" match too.
    if (QFileInfo(submitFilePath_).suffix().toLower() == QLatin1String("kzp")) {
        // The document is read through a work folder of its own, removed with whatever it holds.
        imageSize_ = QSize(1, 1);
        const QString settings = settingsFolderPath(*this);
        if (settings.isEmpty())
            return;
        // The random identifier gives each measurement its own folder name, 32 hexadecimal digits
        // without braces or dashes. The settings path has to end in a separator, as none is added.
        const QString work = settings + QUuid::createUuid().toString(QUuid::Id128);
        if (!QDir().mkpath(work))
            return;
        tolv::TDocInfo info;
        if (tolv::readKzpInfo(submitFilePath_.toStdU16String(), work.toStdU16String(), info))
            imageSize_ = QSize(info.width, info.height);
        // Reached whether or not the document could be read, so a failed read leaves no work
        // folder behind either.
        QDir(work).removeRecursively();
        return;
    }
    // The rules are about the size the picture declares, which its header gives without decoding; the
    // picture itself is decoded within bounds for the preview.
    localPicture_ = readLocalPostPicture(submitFilePath_);
    QImageReader reader(submitFilePath_);
    const QSize declared = tolv::readDeclaredImageSize(reader);
    // The decoded size comes first and the header's stands in when decoding gave nothing. A
    // picture decoded at 800 x 600 counts as that; one that is not decoded but declares 20000 x
    // 20000 is still measured by those numbers; one with neither counts as 0 x 0.
    if (!localPicture_.isNull())
        imageSize_ = localPicture_.size();
    else
        imageSize_ = declared.isValid() ? declared : QSize(0, 0);
}

QPixmap DialogApplyContest::cloudThumbnail()
{
    // A local object, declared before the download that is given its address, so it outlives it.
    // The path of the file is read back from this same object after the download has succeeded.
    Kesv::Thumbnail thumbnail = artwork_->thumbnail();
    const QString folder = cloudFileCacheFolder(thumbnail.uuid());
    if (thumbnail.isNull() || folder.isEmpty())
        return QPixmap();
    KesvFileDownloadProxy download(&thumbnail, folder);
    if (download.runProxyWithDialog(contestText(processingText)) != 1)
        return QPixmap();
    const QImage image = readOutsidePicture(thumbnail.localFilePath());
    return image.isNull() ? QPixmap() : fittedPixmap(image, previewSize);
}

// Falls back to a transparent picture of full size, so the caller gets a usable pixmap even when
// the download, the reading or the file choice gave nothing.
QPixmap DialogApplyContest::previewPixmap()
{
    QPixmap preview(previewSize);
    preview.fill(Qt::transparent);
    QPixmap picture;
    if (artwork_) {
        picture = cloudThumbnail();
    } else {
        // The picture decoded by measureLocalFile() is reused. The file is read here when there is
        // none: before the first show, for a native document, or after a failed decode.
        const QImage image = localPicture_.isNull() ? readLocalPostPicture(submitFilePath_) : localPicture_;
        if (!image.isNull())
            picture = fittedPixmap(image, previewSize);
    }
    return picture.isNull() ? preview : picture;
}
