/*
 * Shows a cloud image in a form and saves the edits made there. The first show, Reset and each
 * successful update go through loadImage, which fetches into the caller's image; the finish
 * handler then fills the widgets from it and enables them by the user's role. A change in an
 * editable field turns Ok on through enableUpdateImage, and Ok runs updateImage, which asks first
 * and then sends either the whole image or the description alone. The image is shared with the
 * caller, who must keep it alive as long as the dialog.
 */
#include "ui/cloud/dialog_kesv_image_detail.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/app_context.h"
#include "ui/cloud/cloud_gallery_texts.h"
#include "ui/common/plain_text_limit.h"
#include "ui/kesv/kesv_api_error.h"
#include "ui/kesv/kesv_resource_proxies.h"
#include "ui/kesvmodel/cloud_box.h"
#include "ui/kesvmodel/kesv_image.h"
#include "ui/kesvmodel/kesv_permission_role.h"
#include "ui/kesvmodel/kesv_team.h"
#include "ui/kesvwidgets/comic_item_fields.h"

namespace {

constexpr int detailTitleLength = 128;
constexpr int detailDescriptionLength = 4096;
constexpr int detailWidth = 378;
constexpr int detailHeight = 639;
constexpr int detailMargin = 5;
// The page number a comic item keeps when the field is empty.
constexpr int noPageNumber = -1;
// With no AM/PM mark in the pattern, hh counts from 00 to 23.
const QString appliedAtFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");

// The rendition page spreads as the image keeps them and as the button group numbers its radios.
enum class DetailPageSpread { automatic = 1, center = 2, left = 3, right = 4 };

enum class DetailInfoText {
    appliedOn = 1002,
    appliedBy = 1003,
    appliedVersion = 1004,
    artworkId = 1005,
    notApplied = 1101
};
enum class DetailProjectText { itemType = 2005, pageNumber = 2007, pageSpread = 2009 };

constexpr auto detailInfoText = catalogText<&AppContext::artworkInfoText, DetailInfoText>;
constexpr auto detailProjectText = catalogText<&AppContext::comicProjectText, DetailProjectText>;

// The spread the radios show for a stored one: anything but centre, left or right shows as auto.
DetailPageSpread detailShownSpread(int stored)
{
    // The enum's underlying type is int, so casting an unlisted number is well defined and falls
    // through to automatic: 3 gives left, while 0, 7 or the -1 of a button group with nothing
    // checked give automatic.
    switch (DetailPageSpread(stored)) {
    case DetailPageSpread::center:
    case DetailPageSpread::left:
    case DetailPageSpread::right:
        return DetailPageSpread(stored);
    case DetailPageSpread::automatic:
        break;
    }
    return DetailPageSpread::automatic;
}

QLabel* detailValueLabel(const char* name, const QString& placeholder, QWidget* parent)
{
    // The text can be selected with the mouse, so that an id or a name can be copied out of the
    // form.
    auto* label = new QLabel(placeholder, parent);
    label->setObjectName(QLatin1String(name));
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace

// The connections come after setupUi because they need the widgets it makes. The fetch is left to
// the first show, so a dialog that is built but never shown sends no call.
DialogKesvImageDetail::DialogKesvImageDetail(Kesv::ImageBase* image, QWidget* parent) : QDialog(parent), image_(image)
{
    setupUi();
    connect(boxButton(QDialogButtonBox::Reset), &QPushButton::clicked, this, &DialogKesvImageDetail::loadImage);
    // Only the button's click is connected, not the box's accepted signal, so Ok saves and leaves
    // the dialog open. Close ends it with a reject even after a save, which is why callers have to
    // ask isUpdated and not the dialog's result.
    connect(boxButton(QDialogButtonBox::Ok), &QPushButton::clicked, this, &DialogKesvImageDetail::updateImage);
    connect(boxButton(QDialogButtonBox::Close), &QPushButton::clicked, this, &QDialog::reject);
    connect(plainTextEdit_description, &QPlainTextEdit::textChanged, this,
            &DialogKesvImageDetail::onDescriptionTextChanged);
    connect(plainTextEdit_description, &QPlainTextEdit::textChanged, this, &DialogKesvImageDetail::enableUpdateImage);
    connect(lineEdit_title, &QLineEdit::textChanged, this, &DialogKesvImageDetail::enableUpdateImage);
    connect(lineEdit_pageNumber, &QLineEdit::textChanged, this, &DialogKesvImageDetail::enableUpdateImage);
    connect(comboBox_comicItemType, &QComboBox::currentIndexChanged, this, &DialogKesvImageDetail::enableUpdateImage);
    connect(comboBox_exportColorMode, &QComboBox::currentIndexChanged, this, &DialogKesvImageDetail::enableUpdateImage);
    // Picking another radio emits idToggled twice, once for the one switched off and once for the
    // one switched on. That is harmless, as the slot only works out the button's state again.
    connect(buttonGroup_renditionPageSpread, &QButtonGroup::idToggled, this, &DialogKesvImageDetail::enableUpdateImage);
}

// Builds the widgets with placeholder values, which stay visible until the first fetch succeeds.
// Nothing here reads the image.
void DialogKesvImageDetail::setupUi()
{
    setObjectName(QStringLiteral("DialogKesvImageDetail"));
    setWindowTitle(QStringLiteral("Dialog"));
    setWindowModality(Qt::ApplicationModal);
    AppContext::removeHelpButton(this);
    resize(detailWidth, detailHeight);
    lineEdit_title = new QLineEdit(QStringLiteral("Untitled"), this);
    lineEdit_title->setObjectName(QStringLiteral("lineEdit_title"));
    lineEdit_title->setMaxLength(detailTitleLength);
    label_value_team = detailValueLabel("label_value_team", QStringLiteral("..."), this);
    label_value_artworkId = detailValueLabel("label_value_artworkId", QStringLiteral("0"), this);
    label_value_appliedVersionNumber = detailValueLabel("label_value_appliedVersionNumber", QStringLiteral("0"), this);
    label_value_appliedAt = detailValueLabel("label_value_appliedAt", QStringLiteral("2000-01-01 23:59:59"), this);
    label_value_appliedBy = detailValueLabel("label_value_appliedBy", QStringLiteral("..."), this);

    auto* spreads = new QWidget(this);
    buttonGroup_renditionPageSpread = new QButtonGroup(this);
    auto* spreadLayout = new QVBoxLayout(spreads);
    spreadLayout->setContentsMargins(0, 0, 0, 0);
    // The array's order must stay auto, center, left, right for the four members below. The ids in
    // the group must match DetailPageSpread, since showBookItem looks a radio up by that number
    // and writeBookItem stores the checked id.
    const std::array<QRadioButton*, 4> spreadRadios = addPageSpreadRadios(*buttonGroup_renditionPageSpread, spreads);
    radioButton_renditionPageSpread_auto = spreadRadios[0];
    radioButton_renditionPageSpread_center = spreadRadios[1];
    radioButton_renditionPageSpread_left = spreadRadios[2];
    radioButton_renditionPageSpread_right = spreadRadios[3];
    for (QRadioButton* radio : spreadRadios)
        spreadLayout->addWidget(radio);

    comboBox_comicItemType = comicItemTypeCombo(this);
    lineEdit_pageNumber = comicPageNumberEdit(this);
    comboBox_exportColorMode = exportColorModeCombo(this);
    plainTextEdit_description = new QPlainTextEdit(this);
    plainTextEdit_description->setObjectName(QStringLiteral("plainTextEdit_description"));
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Reset | QDialogButtonBox::Close, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));

    auto* form = new QFormLayout;
    form->setObjectName(QStringLiteral("formLayout_image"));
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    const auto addRow = [&](const QString& text, const char* name, QWidget* field) {
        auto* label = new QLabel(text, this);
        label->setObjectName(QLatin1String(name));
        form->addRow(label, field);
    };
    addRow(cloudFormText(CloudFormText::team), "label_team", label_value_team);
    addRow(detailInfoText(DetailInfoText::artworkId), "label_artworkId", label_value_artworkId);
    addRow(detailInfoText(DetailInfoText::appliedVersion), "label_appliedVersionNumber",
           label_value_appliedVersionNumber);
    addRow(detailInfoText(DetailInfoText::appliedOn), "label_appliedAt", label_value_appliedAt);
    addRow(detailInfoText(DetailInfoText::appliedBy), "label_appliedBy", label_value_appliedBy);
    addRow(detailProjectText(DetailProjectText::pageSpread), "label_renditionPageSpread", spreads);
    addRow(detailProjectText(DetailProjectText::itemType), "label_comicItemType", comboBox_comicItemType);
    addRow(detailProjectText(DetailProjectText::pageNumber), "label_pageNumber", lineEdit_pageNumber);
    addRow(cloudFormText(CloudFormText::colorMode), "label_exportColorMode", comboBox_exportColorMode);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(detailMargin, detailMargin, detailMargin, detailMargin);
    auto* titleLabel = new QLabel(cloudFormText(CloudFormText::title), this);
    titleLabel->setObjectName(QStringLiteral("label_title"));
    layout->addWidget(titleLabel);
    layout->addWidget(lineEdit_title);
    layout->addLayout(form);
    auto* descriptionLabel = new QLabel(cloudFormText(CloudFormText::description), this);
    descriptionLabel->setObjectName(QStringLiteral("label_description"));
    layout->addWidget(descriptionLabel);
    // The stretch of 1 hands the dialog's spare height to the description.
    layout->addWidget(plainTextEdit_description, 1);
    layout->addWidget(buttonBox);
}

DialogKesvImageDetail::~DialogKesvImageDetail()
{
    // The call's callback uses this dialog and its widgets, so the call is dropped before they go.
    call_.drop();
}

QPushButton* DialogKesvImageDetail::boxButton(int which) const
{
    return buttonBox->button(QDialogButtonBox::StandardButton(which));
}

// Loads on the first show only. A show event also comes when the window is restored or shown again
// after hiding, and a fetch then would overwrite what the user has typed.
void DialogKesvImageDetail::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!firstShow_)
        return;
    firstShow_ = false;
    loadImage();
}

void DialogKesvImageDetail::loadImage()
{
    // With no image the form keeps its placeholders, and Ok stays off because enableUpdateImage
    // tests the pointer too.
    if (!image_)
        return;
    for (int which : {QDialogButtonBox::Ok, QDialogButtonBox::Reset, QDialogButtonBox::Close})
        boxButton(which)->setEnabled(false);
    // A reload replaces a call that is still running, so one answer at most fills the form.
    call_.drop();
    const auto fetched = [this](KesvResultOf<KesvEndpoint::ResourceFetch> result) {
        onImageFetchFinished(result.error());
    };
    // When the call cannot be started no answer will come to turn the buttons on again, so it is
    // done here. Ok is left off, as nothing new was loaded.
    if (!call_.call<KesvEndpoint::ResourceFetch>(this, {image_}, fetched)) {
        boxButton(QDialogButtonBox::Reset)->setEnabled(true);
        boxButton(QDialogButtonBox::Close)->setEnabled(true);
    }
}

// Reset and Close come back before the error is looked at, so after a failed fetch the user can
// try again or leave. The fields then keep what they showed before.
void DialogKesvImageDetail::onImageFetchFinished(KesvApiError* error)
{
    boxButton(QDialogButtonBox::Reset)->setEnabled(true);
    boxButton(QDialogButtonBox::Close)->setEnabled(true);
    if (error) {
        error->showApiError(false);
        return;
    }
    // Filling the widgets below fires their change signals, which run enableUpdateImage and may
    // turn Ok on. The line that turns Ok off therefore has to stay last.
    const bool moderator = image_->hasPermission(Kesv::PermissionRole::moderator);
    setWindowTitle(image_->title());
    lineEdit_title->setText(image_->title());
    lineEdit_title->setEnabled(moderator);
    plainTextEdit_description->setPlainText(image_->description());
    plainTextEdit_description->setEnabled(image_->hasPermission(Kesv::PermissionRole::writer));
    label_value_artworkId->setText(QString::number(image_->id()));
    const Kesv::Team& team = image_->ownerTeam();
    label_value_team->setText(team.isNull() ? QString() : team.name());
    // The first entry is the fallback: findData returns -1 for a colour mode the combo does not
    // list, and the index then stays 0.
    comboBox_exportColorMode->setCurrentIndex(0);
    if (const int index = comboBox_exportColorMode->findData(image_->colorMode()); index >= 0)
        comboBox_exportColorMode->setCurrentIndex(index);
    comboBox_exportColorMode->setEnabled(moderator);
    showBookItem(moderator);
    showAppliedVersion();
    // Filling in is no edit: only the user's own change enables the update.
    boxButton(QDialogButtonBox::Ok)->setEnabled(false);
}

// Tests the image for the two kinds separately: the spread needs a BookItemBase, the type and page
// number a ComicItem. For an image of another kind the widgets keep their values and are disabled,
// whatever the role.
void DialogKesvImageDetail::showBookItem(bool moderator)
{
    const auto* book = dynamic_cast<const Kesv::BookItemBase*>(image_);
    if (book)
        buttonGroup_renditionPageSpread->button(int(detailShownSpread(book->renditionPageSpread())))->setChecked(true);
    for (QAbstractButton* radio : buttonGroup_renditionPageSpread->buttons())
        radio->setEnabled(book && moderator);
    const auto* comic = dynamic_cast<const Kesv::ComicItem*>(image_);
    if (comic) {
        // A type that the combo does not list gives index -1, which leaves no entry selected.
        comboBox_comicItemType->setCurrentIndex(comboBox_comicItemType->findData(comic->comicItemType()));
        // Page 12 shows as "12", while 0 or -1 shows as an empty field, which writeBookItem turns
        // back into -1.
        lineEdit_pageNumber->setText(comic->pageNumber() > 0 ? QString::number(comic->pageNumber()) : QString());
    }
    comboBox_comicItemType->setEnabled(comic && moderator);
    lineEdit_pageNumber->setEnabled(comic && moderator);
}

void DialogKesvImageDetail::showAppliedVersion()
{
    const Kesv::ImageVersion& applied = image_->appliedVersion();
    // A null version has no number, time or name to show, so all three labels get the same text.
    if (applied.isNull()) {
        for (QLabel* label : {label_value_appliedVersionNumber, label_value_appliedAt, label_value_appliedBy})
            label->setText(detailInfoText(DetailInfoText::notApplied));
        return;
    }
    label_value_appliedVersionNumber->setText(QString::number(applied.versionNumber()));
    label_value_appliedAt->setText(applied.appliedAt().toLocalTime().toString(appliedAtFormat));
    label_value_appliedBy->setText(applied.appliedBy().isNull() ? cloudFormText(CloudFormText::unknown)
                                                                : applied.appliedBy().name());
}

// The counterpart of showBookItem, called only on the moderator's path of updateImage. It uses the
// same casts, so an image of another kind is left unchanged.
void DialogKesvImageDetail::writeBookItem()
{
    if (auto* book = dynamic_cast<Kesv::BookItemBase*>(image_))
        book->setRenditionPageSpread(int(detailShownSpread(buttonGroup_renditionPageSpread->checkedId())));
    if (auto* comic = dynamic_cast<Kesv::ComicItem*>(image_)) {
        comic->setComicItemType(comboBox_comicItemType->currentData().toInt());
        // toInt gives 0 for an empty or unreadable text, so "12" is stored as 12, and "", "0" or
        // "-3" as -1.
        const int number = lineEdit_pageNumber->text().toInt();
        comic->setPageNumber(number > 0 ? number : noPageNumber);
    }
}

// Runs on every change of a field, by the user or by code. The null test comes first because the
// two that follow call the image.
void DialogKesvImageDetail::enableUpdateImage()
{
    boxButton(QDialogButtonBox::Ok)
        ->setEnabled(image_ && image_->isLoaded() && image_->hasPermission(Kesv::PermissionRole::writer));
}

void DialogKesvImageDetail::onDescriptionTextChanged()
{
    // QPlainTextEdit has no maximum length of its own, unlike the title's QLineEdit, so the limit
    // is applied again after each change.
    keepPlainTextWithin(*plainTextEdit_description, detailDescriptionLength);
}

void DialogKesvImageDetail::updateImage()
{
    QMessageBox ask;
    ask.setIcon(QMessageBox::Information);
    ask.setText(cloudFormText(CloudFormText::updateQuestion));
    ask.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    // Return or Escape must not save by accident, so No is the default.
    ask.setDefaultButton(QMessageBox::No);
    if (runCloudBox(ask) != QMessageBox::Yes)
        return;
    std::unique_ptr<KesvApiProxy> update;
    // The moderator's role is tested first because it allows the wider update. The form's values
    // go into the image before the call, since that proxy is given nothing but the image.
    if (image_->hasPermission(Kesv::PermissionRole::moderator)) {
        image_->setTitle(lineEdit_title->text());
        image_->setDescription(plainTextEdit_description->toPlainText());
        image_->setColorMode(comboBox_exportColorMode->currentData().toInt());
        writeBookItem();
        update = std::make_unique<KesvResourceUpdateProxy>(image_);
    } else if (image_->hasPermission(Kesv::PermissionRole::writer)) {
        // A writer's text is passed beside the image, whose own fields are not written here.
        update = std::make_unique<KesvArtworkUpdateDescriptionProxy>(image_, plainTextEdit_description->toPlainText());
    } else {
        return;
    }
    // Only 1 counts as saved. After any other result the form keeps the user's input, with no
    // reload to overwrite it.
    if (update->runProxyWithDialog(cloudFormText(CloudFormText::updating)) != 1)
        return;
    // Never set back to false, so a later update that fails does not hide the earlier save from
    // the caller. The reload then shows what the service holds.
    updated_ = true;
    loadImage();
}
