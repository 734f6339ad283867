/*
 * Collects a destination team, title, colour mode and description for an artwork bound for the
 * cloud, and keeps them as plain values once the user confirms. The constructor builds the widgets
 * and starts the first load of teams; setPurpose stores the purpose and loads them again. That
 * purpose decides the permission a team must grant and, when the form is shown, which rows are
 * hidden or locked. The caller therefore sets it before running the form, fills in the start
 * values, and reads the getters after accept() has copied the widgets into the members.
 */
#include "ui/cloud/dialog_file_save_cloud.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/app_context.h"
#include "ui/cloud/cloud_gallery_texts.h"
#include "ui/cloud/team_combo_loader.h"
#include "ui/common/plain_text_limit.h"
#include "ui/kesvmodel/kesv_permission_role.h"

namespace {

// Longest description kept, in characters; typing and setDescription both pass through this limit.
constexpr int saveCloudDescriptionLimit = 4096;

// Ids for AppContext::messageText, shown in the header of a copy and of a move.
enum class SaveCloudMessageText { copyHeader = 10057, moveHeader = 10058 };

QLabel* saveCloudRowLabel(const QString& text, const char* name, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setMargin(4);
    return label;
}

} // namespace

DialogFileSaveCloud::DialogFileSaveCloud(QWidget* parent) : DialogWithThumbnail(parent)
{
    setObjectName(QStringLiteral("DialogFileSaveCloud"));
    setWindowModality(Qt::ApplicationModal);
    setModal(true);
    resize(439, 355);
    const AppContext& context = AppContext::instance();
    setWindowTitle(cloudFormText(CloudFormText::saveToCloud));

    widgetHeader = new QWidget(this);
    widgetHeader->setObjectName(QStringLiteral("widget_header"));
    labelHeader = new QLabel(widgetHeader);
    labelHeader->setObjectName(QStringLiteral("label_header"));
    (new QHBoxLayout(widgetHeader))->addWidget(labelHeader);

    // Held only by its parent and layout, as no later code changes it; labelColorMode is a member
    // because showEvent may hide it.
    QLabel* labelTeam = saveCloudRowLabel(cloudFormText(CloudFormText::team), "label_team", this);
    labelTeam->setMaximumWidth(100);
    // The team list comes from the service; until it is filled the selector stays off.
    comboTeam = newTeamSelector(this, "comboBox_team");
    buttonReloadTeams = new QPushButton(QIcon(QStringLiteral(":/images/icons_reload.png")), QString(), this);
    buttonReloadTeams->setObjectName(QStringLiteral("button_reloadTeams"));
    buttonReloadTeams->setToolTip(cloudFormText(CloudFormText::reload));
    auto* teamRow = new QHBoxLayout;
    teamRow->addWidget(labelTeam);
    teamRow->addWidget(comboTeam, 1);
    teamRow->addWidget(buttonReloadTeams);

    QLabel* labelTitle = saveCloudRowLabel(cloudFormText(CloudFormText::title), "label_title", this);
    labelTitle->setMaximumWidth(100);
    lineEditTitle = new QLineEdit(QStringLiteral("UNTITLED"), this);
    lineEditTitle->setObjectName(QStringLiteral("lineEdit_title"));
    // QLineEdit applies this limit to setText as well, so a longer title given to setTitle is cut
    // to 128 characters.
    lineEditTitle->setMaxLength(128);
    auto* titleRow = new QHBoxLayout;
    titleRow->addWidget(labelTitle);
    titleRow->addWidget(lineEditTitle, 1);

    labelColorMode = saveCloudRowLabel(cloudFormText(CloudFormText::colorMode), "label_colorMode", this);
    comboColorMode = new QComboBox(this);
    comboColorMode->setObjectName(QStringLiteral("comboBox_colorMode"));
    // The texts have consecutive ids: mode 1 takes 1200, mode 2 takes 1201 and mode 3 takes 1202.
    // The mode itself is stored as the item's data, so setColorMode and accept() don't depend on
    // the item's position.
    for (int mode = 1; mode <= 3; ++mode)
        comboColorMode->addItem(context.messageText(1199 + mode), mode);
    auto* modeRow = new QHBoxLayout;
    modeRow->addWidget(labelColorMode);
    modeRow->addWidget(comboColorMode, 1);

    QLabel* labelDescription = saveCloudRowLabel(cloudFormText(CloudFormText::description), "label_description", this);
    textDescription = new QPlainTextEdit(QStringLiteral("UNDOCUMENTED"), this);
    textDescription->setObjectName(QStringLiteral("plainTextEditDescription"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(1);
    // Replaces only the top and bottom margins; left and right keep what the style gave the
    // layout.
    layout->setContentsMargins(layout->contentsMargins().left(), 12, layout->contentsMargins().right(), 12);
    layout->addWidget(widgetHeader);
    layout->addLayout(teamRow);
    layout->addLayout(titleRow);
    layout->addLayout(modeRow);
    layout->addWidget(labelDescription);
    layout->addWidget(textDescription);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &DialogFileSaveCloud::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(textDescription, &QPlainTextEdit::textChanged, this,
            &DialogFileSaveCloud::on_plainTextEditDescription_textChanged);
    // Comes last because teamComboBox() and teamReloadButton() return null until the widgets above
    // exist. At this point purpose_ is still 0, so requiredTeamPermission() answers moderator.
    loadTeamToComboBox(true, false);
}

void DialogFileSaveCloud::setPurpose(int purpose)
{
    // Stored before the load, since requiredTeamPermission() derives its answer from it.
    purpose_ = purpose;
    loadTeamToComboBox(true, true);
}

int DialogFileSaveCloud::requiredTeamPermission() const
{
    // A move needs the team's owner, a save or copy a moderator.
    return int(purpose_ == 2 ? Kesv::PermissionRole::owner : Kesv::PermissionRole::moderator);
}

QAbstractButton* DialogFileSaveCloud::teamReloadButton() const
{
    return buttonReloadTeams;
}

void DialogFileSaveCloud::setTitle(const QString& title)
{
    lineEditTitle->setText(title);
}

void DialogFileSaveCloud::setDescription(const QString& description)
{
    textDescription->setPlainText(description);
}

void DialogFileSaveCloud::setColorMode(int mode)
{
    const int index = comboColorMode->findData(mode);
    // findData gives -1 for an unknown mode: 7 matches no item, so the search for 1 selects the
    // first entry.
    comboColorMode->setCurrentIndex(index >= 0 ? index : comboColorMode->findData(1));
}

void DialogFileSaveCloud::showEvent(QShowEvent* event)
{
    // The purpose is applied here and not in setPurpose, so the last one set before showing
    // counts. No branch shows or enables a widget again, so a form that has been shown for a copy
    // or move keeps its reduced layout.
    DialogWithThumbnail::showEvent(event);
    const AppContext& context = AppContext::instance();
    switch (purpose_) {
    case 1:
        labelColorMode->hide();
        comboColorMode->hide();
        labelHeader->setText(context.messageText(int(SaveCloudMessageText::copyHeader)));
        break;
    case 2:
        labelColorMode->hide();
        comboColorMode->hide();
        // A move leaves the title and description as they are: both stay readable but locked, and
        // accept() still copies them.
        lineEditTitle->setEnabled(false);
        textDescription->setEnabled(false);
        labelHeader->setText(context.messageText(int(SaveCloudMessageText::moveHeader)));
        break;
    default:
        widgetHeader->hide();
        break;
    }
}

void DialogFileSaveCloud::on_plainTextEditDescription_textChanged()
{
    keepPlainTextWithin(*textDescription, saveCloudDescriptionLimit);
}

void DialogFileSaveCloud::accept()
{
    // The getters return these copies, not the live widgets; a rejected form leaves them
    // untouched, so teamId() stays -1 on a form never accepted. With no team selected the data is
    // an invalid QVariant, which converts to 0.
    teamId_ = comboTeam->currentData(Qt::UserRole).toLongLong();
    title_ = lineEditTitle->text();
    // Read even when the row is hidden; it then yields whatever setColorMode selected, or 1, the
    // first item, if it was not called.
    colorMode_ = comboColorMode->currentData(Qt::UserRole).toInt();
    description_ = textDescription->toPlainText();
    // The answers are read as soon as exec returns: no deferred close here.
    QDialog::accept();
}
