/*
 * Collects the title, description and age restriction for posting a picture file, and shows a
 * preview of that file. The path is either given by the caller or picked in a file chooser that
 * starts in the last used folder, which a small JSON settings file keeps between runs. The form is
 * built first and wired only when the account's mail address is confirmed; the preview is decoded
 * each time the dialog is shown. Submitting uploads nothing here: it stores the folder and closes
 * as accepted, leaving the entries to be read through the getters. The free functions take their
 * widgets and state as arguments, so they do not depend on this dialog.
 */
#include "ui/cloud/dialog_submit_local_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QStandardPaths>
#include <QVBoxLayout>

#include "app/app_context.h"
#include "app/service_endpoints.h"
#include "engine/files/file_paths.h"
#include "engine/format/kzp_container.h"
#include "engine/image/image32.h"
#include "ui/common/file_dialogs.h"
#include "ui/kesv/bounded_picture.h"
#include "ui/kesv/cloud_helpers.h"
#include "ui/kesv/kesv_upload_proxies.h"
#include "ui/kesvmodel/cloud_box.h"
#include "ui/kesvmodel/kesv_resources.h"
#include "ui/kesvmodel/kesv_web_publish.h"

namespace {

constexpr int postArtText = 10030;
constexpr int noticeText = 10032;
constexpr int submitText = 10034;
constexpr int titleText = 10035;
constexpr int descriptionText = 10036;
constexpr int titlePlaceholderText = 10037;
constexpr int descriptionPlaceholderText = 10038;
constexpr int unconfirmedMailText = 10045;
constexpr int resendMailQuestionText = 10046;
constexpr int ageRestrictionsText = 10079;
constexpr int allAgesText = 10080;
constexpr int forThePublicText = 10081;
constexpr int restrictedText = 10082;
constexpr int guidelineText = 10083;
constexpr int activeMailStatus = 1;
constexpr QSize previewSize(320, 240);
constexpr QSize previewButtonSize(360, 240);
constexpr QSize initialSize(508, 669);
constexpr int selectFileText = 10039;
constexpr int imagesText = 56;
// The settings file holds one folder name; anything larger is not the form's.
constexpr qint64 maxSettingsFileSize = 64 * 1024;
// A work to post is a file the user chose, but its header may still claim any size: decode only what a
// large canvas can be.
constexpr TPictureBounds localPostPictureBounds{qint64(512) << 20, 30000, qint64(12000) * 12000};

// Joins the three pieces as they are, adding no separator between them. An empty result means
// there is no data folder, and both the reading and the writing of the settings test for it.
QString submitSettingsPath()
{
    const QString data = cloudDataFolder();
    if (data.isEmpty())
        return QString();
    return data + QLatin1String(DialogSubmitLocalFile::settingsDirectory)
        + QLatin1String(DialogSubmitLocalFile::lastSettingsFile);
}

} // namespace

// Returns true only when the account already has the active status. Choosing Yes opens the
// preferences page but still returns false, because opening the page confirms nothing by itself;
// the status is read anew on the next call.
bool confirmPostingMailAddress()
{
    if (Kesv::authUser().emailStatus() == activeMailStatus)
        return true;
    const AppContext& context = AppContext::instance();
    QMessageBox box;
    box.setIcon(QMessageBox::Warning);
    box.setText(context.messageText(unconfirmedMailText));
    box.setInformativeText(context.messageText(resendMailQuestionText));
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    if (runCloudBox(box) == QMessageBox::Yes) {
        Kesv::OpenWeb page(Kesv::OpenWeb::preferences, QString(), QString());
        openWebPage(page);
    }
    return false;
}

// Gives a null image when the file can't be read, which callers must test. For a kzp file only its
// stored thumbnail is loaded, not the full canvas; the suffix test ignores case, so "A.KZP" takes
// this path too. Other files are decoded within the bounds above.
QImage readLocalPostPicture(const QString& path)
{
    QImage image;
    if (QFileInfo(path).suffix().toLower() == QLatin1String("kzp")) {
        tolv::CImage32 thumbnail;
        int32_t width = 0;
        int32_t height = 0;
        if (tolv::loadKzpThumbnail(thumbnail, path.toStdU16String(), width, height))
            thumbnail.toQImage(image, 0);
        return image;
    }
    QFile file(path);
    // Opened through the helper rather than by file.open(), so a path that it refuses ends here
    // with the null image.
    if (!tolv::openRegularFileRead(file))
        return image;
    return decodeBoundedPicture(file, localPostPictureBounds);
}

// lastFolder is both input and output: it sets where the chooser starts and receives the folder of
// the chosen file. A cancelled chooser returns a null path and keeps the folder, except that an
// empty one has by then become the desktop folder.
QString chooseLocalPostFile(QWidget* parent, QString& lastFolder)
{
    if (lastFolder.isEmpty())
        lastFolder = QStandardPaths::standardLocations(QStandardPaths::DesktopLocation).value(0);
    const AppContext& context = AppContext::instance();
    const QString path = openFileDialog(parent, context.messageText(selectFileText), lastFolder,
                                        context.uiText(imagesText) + QStringLiteral(" (*.kzp *.png *.jpg *.jpeg)"));
    if (!path.isNull())
        lastFolder = QFileInfo(path).absolutePath();
    return path;
}

void openPostingGuideline()
{
    openExternalUrl(QUrl(endpointUrl(QStringLiteral("endpoints/kesvUrl")))
                        .resolved(QUrl(QStringLiteral("/terms/guideline/?ref=kestrovapaintpro"))));
}

// Also sets the default choice, so one of the three buttons is checked before the user touches the
// group.
void setPostingAgeTexts(QGroupBox& group, QRadioButton& allAges, QRadioButton& forThePublic, QRadioButton& restricted,
                        QPushButton& guideline)
{
    const AppContext& context = AppContext::instance();
    group.setTitle(context.messageText(ageRestrictionsText));
    allAges.setText(context.messageText(allAgesText));
    forThePublic.setText(context.messageText(forThePublicText));
    restricted.setText(context.messageText(restrictedText));
    guideline.setText(context.messageText(guidelineText));
    forThePublic.setChecked(true);
}

// Needs only two of the three buttons: when neither is checked, the answer is the "for the public"
// value, the same as the default choice.
int postingAgeRestriction(const QRadioButton& allAges, const QRadioButton& restricted)
{
    if (allAges.isChecked())
        return postingAllAges;
    return restricted.isChecked() ? postingRestricted : postingForThePublic;
}

DialogSubmitLocalFile::DialogSubmitLocalFile(const QString& filePath, QWidget* parent)
    : QDialog(parent), filePath_(filePath)
{
    setupForm();
}

// The order matters: the form must exist before the title can be filled, and the stored folder
// must be read before the chooser starts in it. Cancelling leaves the path null and the title
// empty. The suggested title ends at the first dot, so "page.final.png" gives "page".
DialogSubmitLocalFile::DialogSubmitLocalFile(QWidget* parent) : QDialog(parent)
{
    setupForm();
    restoreSettings();
    filePath_ = chooseLocalPostFile(this, lastFolder_);
    if (!filePath_.isNull())
        lineEdit_title->setText(QFileInfo(filePath_).baseName());
}

// Any failure leaves the folder empty, which makes the chooser fall back to the desktop: no data
// folder, a file too large or unreadable, text that isn't JSON, or a missing "lastDir".
void DialogSubmitLocalFile::restoreSettings()
{
    lastFolder_.clear();
    QFile file(submitSettingsPath());
    if (file.fileName().isEmpty() || file.size() > maxSettingsFileSize || !file.open(QIODevice::ReadOnly))
        return;
    // The read is capped as well, so the limit holds even if the file grows after its size was
    // tested.
    const QJsonDocument json = QJsonDocument::fromJson(file.read(maxSettingsFileSize));
    lastFolder_ = json.object().value(QStringLiteral("lastDir")).toString();
}

bool DialogSubmitLocalFile::saveSettings() const
{
    const QString path = submitSettingsPath();
    if (path.isEmpty() || !QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    // QSaveFile writes to a temporary file and replaces the real one only in commit(), so a failed
    // write keeps the previous settings intact.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(QJsonDocument(QJsonObject{{QStringLiteral("lastDir"), lastFolder_}}).toJson(QJsonDocument::Compact));
    return file.commit();
}

void DialogSubmitLocalFile::accept()
{
    // The result is ignored on purpose of flow: a folder that can't be stored does not keep the
    // form from being accepted. Closing by reject() does not come through here and stores nothing.
    saveSettings();
    QDialog::accept();
}

void DialogSubmitLocalFile::setupForm()
{
    setObjectName(QStringLiteral("DialogSubmitLocalFile"));
    AppContext::removeHelpButton(this);
    const AppContext& context = AppContext::instance();
    setWindowTitle(context.messageText(postArtText));
    resize(initialSize);
    button_preview = new QPushButton(QStringLiteral("..."), this);
    button_preview->setMinimumSize(previewButtonSize);
    button_preview->setFlat(true);
    button_preview->setStyleSheet(QStringLiteral("background-color: transparent; border: none;"));
    label_title = new QLabel(this);
    lineEdit_title = new QLineEdit(this);
    label_description = new QLabel(this);
    plainTextEdit_description = new QPlainTextEdit(this);
    group_ageRestriction = new QGroupBox(this);
    // The three buttons share the group box as parent, which makes them exclude one another
    // without a button group.
    radio_allAges = new QRadioButton(group_ageRestriction);
    radio_forThePublic = new QRadioButton(group_ageRestriction);
    radio_R18 = new QRadioButton(group_ageRestriction);
    auto* ageLayout = new QVBoxLayout(group_ageRestriction);
    ageLayout->addWidget(radio_allAges);
    ageLayout->addWidget(radio_forThePublic);
    ageLayout->addWidget(radio_R18);
    button_guideline = new QPushButton(this);
    button_guideline->setFlat(true);
    button_guideline->setCursor(Qt::PointingHandCursor);
    button_guideline->setStyleSheet(
        QStringLiteral("text-align: left; color: rgb(0, 170, 255); background-color: transparent; border: none;"));
    label_notice = new QLabel(this);
    button_submit = new QPushButton(this);
    auto* form = new QFormLayout;
    form->addRow(label_title, lineEdit_title);
    form->addRow(label_description, plainTextEdit_description);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(button_preview, 0, Qt::AlignHCenter);
    layout->addLayout(form);
    layout->addWidget(group_ageRestriction);
    layout->addWidget(button_guideline);
    layout->addWidget(label_notice);
    layout->addWidget(button_submit, 0, Qt::AlignHCenter);

    // Posting needs a confirmed address: without one the form stays unwired and can only be closed.
    if (!confirmPostingMailAddress())
        return;
    // The texts are set only past the mail check, so a form that stopped there also shows empty
    // labels and an empty submit button.
    label_title->setText(context.messageText(titleText));
    lineEdit_title->setPlaceholderText(context.messageText(titlePlaceholderText));
    label_description->setText(context.messageText(descriptionText));
    plainTextEdit_description->setPlaceholderText(context.messageText(descriptionPlaceholderText));
    setPostingAgeTexts(*group_ageRestriction, *radio_allAges, *radio_forThePublic, *radio_R18, *button_guideline);
    label_notice->setText(context.messageText(noticeText));
    button_submit->setText(context.messageText(submitText));
    connect(button_submit, &QPushButton::clicked, this, &DialogSubmitLocalFile::onSubmitButtonClicked);
    connect(button_guideline, &QPushButton::clicked, this, &DialogSubmitLocalFile::onGuidelineButtonClicked);
}

QString DialogSubmitLocalFile::title() const
{
    return lineEdit_title->text();
}

QString DialogSubmitLocalFile::description() const
{
    return plainTextEdit_description->toPlainText();
}

int DialogSubmitLocalFile::ageRestriction() const
{
    return postingAgeRestriction(*radio_allAges, *radio_R18);
}

void DialogSubmitLocalFile::onSubmitButtonClicked()
{
    accept();
}

void DialogSubmitLocalFile::onGuidelineButtonClicked()
{
    openPostingGuideline();
}

// The preview waits for the show because the choosing constructor sets the path only after
// setupForm() has returned. Showing the dialog again reads the file again.
void DialogSubmitLocalFile::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    button_preview->setIcon(QIcon(makePreview()));
    button_preview->setIconSize(previewSize);
}

// An unreadable file or a null path yields a fully transparent picture of the preview size, so the
// button always gets a valid icon. Otherwise the picture is scaled to fit 320 x 240 with its
// proportions kept: 1000 x 2000 becomes 120 x 240. Smaller pictures are enlarged in the same way.
QPixmap DialogSubmitLocalFile::makePreview() const
{
    QPixmap preview(previewSize);
    preview.fill(Qt::transparent);
    const QImage image = readLocalPostPicture(filePath_);
    if (image.isNull())
        return preview;
    return QPixmap::fromImage(image.scaled(previewSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}
