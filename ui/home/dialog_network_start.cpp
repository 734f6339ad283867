// The home dialog's start actions: the left column's buttons and the user menu's cloud commands, each
// handing its work to the main window, the login manager or a cloud dialog.
#include <QIcon>
#include <QImageReader>
#include <QLabel>
#include <QMessageBox>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/app_context.h"
#include "app/service_endpoints.h"
#include "engine/image/qimage_convert.h"
#include "text/language_table.h"
#include "ui/cloud/cloud_artwork_dialogs.h"
#include "ui/cloud/cloud_dialog_runner.h"
#include "ui/cloud/dialog_kesv_artwork_list.h"
#include "ui/cloud/dialog_submit_local_file.h"
#include "ui/cloud/dialog_submit_local_file_progress.h"
#include "ui/common/new_arrival_button.h"
#include "ui/home/dialog_network.h"
#include "ui/kesv/cloud_helpers.h"
#include "ui/kesv/kesv_api_error.h"
#include "ui/kesv/kesv_upload_proxies.h"
#include "ui/kesv/login_manager.h"
#include "ui/kesvmodel/cloud_box.h"
#include "ui/kesvmodel/kesv_contest.h"
#include "ui/kesvmodel/kesv_resources.h"
#include "ui/kesvmodel/kesv_web_publish.h"
#include "ui/signin/dialog_require_sign_up.h"

namespace {

// Every usage event of the start actions has this category.
const QString eventCategory = QStringLiteral("DialogNetwork");
// Comic project text: only one project can be open at a time.
constexpr int oneProjectText = 100;
// Application settings text: the settings button.
constexpr int environmentSettingsText = 4;
// Point sizes rather than pixels, so the text follows the screen's resolution.
constexpr int headerPointSize = 12;
constexpr int headerMargin = 6;
constexpr int buttonPointSize = 9;
constexpr int buttonMinimumWidth = 160;
constexpr int buttonIconSide = 16;
// The tutorial page below the product site: the query names the dialog as where the visit came from.
constexpr char tutorialPath[] = "tutorial/pc/?from=DialogNetwork";
constexpr char siteEndpointKey[] = "endpoints/redudSiteUrl";
// Starts with an ampersand because it is appended after tutorialPath, which already opens the
// query with its question mark.
constexpr char siteLocaleItem[] = "&userlocale=";

// Where a button's text comes from.
enum class StartText { account, message, environment };

// One start button: its object name, its text, and the slot its click runs.
struct TStartButton {
    // Set as the built button's object name. buildStartArea looks three of the buttons up again by
    // this name, so renaming one of those entries means changing its findChild string as well.
    const char* objectName;
    const char* icon;
    StartText source;
    // Has a meaning only together with source, which picks the text table the number is looked up
    // in.
    int textId;
    // May be null: buildStartArea then connects the click to the environmentSettings hook instead
    // of a slot, as it does for the settings button.
    void (DialogNetwork::*slot)();
    // Whether the button can show a count of new things behind it.
    bool withBadge = false;
};

// The three headed groups of the column, in order.
struct TStartGroup {
    const char* objectName;
    int headerText;
    std::vector<TStartButton> buttons;
};

// The table is built on the first call and shared by later ones. Its order is the order on screen,
// so moving a row moves the button, and a new button needs a row here and a slot to run.
const std::vector<TStartGroup>& startGroups()
{
    static const std::vector<TStartGroup> groups = {
        {"label_headerLetsDraw",
         9711,
         {{"button_actNewIllustration", ":/images/startaction_newillust.png", StartText::account, 8000,
           &DialogNetwork::onButtonNewIllustrationClicked},
          {"button_actNewComic", ":/images/startaction_newproject.png", StartText::account, 8001,
           &DialogNetwork::onButtonNewComicClicked},
          {"button_actOpenLocal", ":/images/startaction_openlocal.png", StartText::account, 8002,
           &DialogNetwork::onButtonOpenLocalClicked},
          {"button_actOpenRecent", ":/images/staraction_openrecent.png", StartText::account, 8003,
           &DialogNetwork::onButtonOpenRecentClicked},
          {"button_actOpenCloud", ":/images/startaction_opencloud.png", StartText::account, 8004,
           &DialogNetwork::onButtonOpenCloudClicked},
          {"button_actKesvLibrary", ":/images/startaction_kesv_library.png", StartText::message, 10179,
           &DialogNetwork::onButtonKesvLibraryClicked},
          {"button_actTimelapse", ":/images/startaction_timelapse_list.png", StartText::message, 11052,
           &DialogNetwork::onTimelapseListClicked}}},
        {"label_headerSubmitWork",
         9712,
         {{"button_submitLocalFile", ":/images/startaction_newillust.png", StartText::message, 10030,
           &DialogNetwork::onButtonSubmitLocalFileClicked},
          {"button_submitIllustration", ":/images/startaction_newillust.png", StartText::message, 10031,
           &DialogNetwork::onButtonSubmitIllustrationClicked},
          {"button_submitManga", ":/images/startaction_newillust.png", StartText::message, 9717,
           &DialogNetwork::onButtonSubmitMangaClicked},
          {"button_sendToPublisher", ":/images/startaction_newillust.png", StartText::message, 10147,
           &DialogNetwork::onButtonSendToPublisherClicked, true},
          {"button_applyContest", ":/images/startaction_newillust.png", StartText::message, 10109,
           &DialogNetwork::onButtonApplyContestClicked, true}}},
        {"label_headerOthers",
         9714,
         {{"button_envSetting", ":/images/startaction_envsettings.png", StartText::environment, environmentSettingsText,
           nullptr},
          {"button_openTutorial", ":/images/network_tutorial.png", StartText::message, 10007,
           &DialogNetwork::onButtonOpenTutorialClicked},
          {"button_openTimelapseMovies", ":/images/startaction_timelapse_movies.png", StartText::message, 11051,
           &DialogNetwork::onTimelapseMoviesClicked}}},
    };
    return groups;
}

// Turns a row's source and id into the text in the current language. buildStartArea calls it while
// building, so the texts are those of the language active at that moment.
QString startText(StartText source, int id)
{
    const AppContext& context = AppContext::instance();
    switch (source) {
    case StartText::account:
        return context.accountText(id);
    case StartText::message:
        return context.messageText(id);
    case StartText::environment:
        return context.envSettingsText(id);
    }
    // Reached only by a value outside the three enumerators; it keeps every path returning a
    // string.
    return QString();
}

// The slots call this before they do their work, so an event counts the click itself, even if the
// user then cancels or the command fails.
void postEvent(const QString& action, const QString& label = QString())
{
    postAnalyticsEvent(eventCategory, action, label);
}

// A command that may be missing answers false, as if nothing had happened.
bool ran(const std::function<bool()>& command)
{
    // The test for an empty function comes first because calling an empty std::function throws
    // std::bad_function_call.
    return command && command();
}

// The counterpart of ran for commands that report no result; an unset hook is passed over
// silently. A caller that needs the outcome has to ask for it separately, as
// onButtonNewComicClicked does.
void run(const std::function<void()>& command)
{
    if (command)
        command();
}

} // namespace

// Joins the parts as plain text, so site must already end with a slash. With the language code
// "en" the path becomes "en/tutorial/pc/", and the query carries both the from item and the user
// locale.
QUrl DialogNetwork::tutorialUrl(const QString& site, LanguageKind language)
{
    const QString lang = webLinkLanguageCode(language);
    // A language without a link code gets neither the language segment nor the locale item.
    if (lang.isEmpty())
        return QUrl(site + QLatin1String(tutorialPath));
    return QUrl(site + lang + QLatin1Char('/') + QLatin1String(tutorialPath) + QLatin1String(siteLocaleItem)
                + localeCode(language));
}

// Builds the column from startGroups and sets buttonActOpenRecent, buttonSendToPublisher and
// buttonApplyContest on the way, so those members must not be used before it has run. The widgets
// are children of the returned area, itself a child of the dialog, so Qt deletes them with it.
QWidget* DialogNetwork::buildStartArea()
{
    auto* area = new QWidget(this);
    area->setObjectName(QStringLiteral("widget_startActions"));
    auto* column = new QVBoxLayout(area);
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);
    QFont headerFont = font();
    headerFont.setPointSize(headerPointSize);
    QFont buttonFont = font();
    buttonFont.setPointSize(buttonPointSize);
    const AppContext& context = AppContext::instance();
    for (const TStartGroup& group : startGroups()) {
        auto* header = new QLabel(context.messageText(group.headerText), area);
        header->setObjectName(QString::fromLatin1(group.objectName));
        header->setFont(headerFont);
        header->setMargin(headerMargin);
        column->addWidget(header);
        for (const TStartButton& entry : group.buttons) {
            // A row with a badge gets the derived button class. The pointer is of the base type,
            // so the settings below apply to both kinds alike.
            QToolButton* button =
                entry.withBadge ? new Kesv::NewArrivalNotificationButton(area) : new QToolButton(area);
            // Must be set before the findChild calls after the loops, which search by this name.
            button->setObjectName(QString::fromLatin1(entry.objectName));
            button->setText(startText(entry.source, entry.textId));
            button->setFont(buttonFont);
            button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
            button->setMinimumWidth(buttonMinimumWidth);
            button->setCursor(Qt::PointingHandCursor);
            button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
            button->setIcon(QIcon(QString::fromLatin1(entry.icon)));
            button->setIconSize(QSize(buttonIconSide, buttonIconSide));
            column->addWidget(button);
            // Rows with a slot are connected to it directly. The lambda reads hooks_ at the time
            // of the click, so the hook may be set after the area is built.
            if (entry.slot)
                connect(button, &QToolButton::clicked, this, entry.slot);
            else
                connect(button, &QToolButton::clicked, this, [this] { run(hooks_.environmentSettings); });
        }
    }
    // findChild gives null when no child has both the name and the type. The first two ask for the
    // base class, which also matches the badge button; the third asks for the derived class and so
    // relies on withBadge being true in that row.
    buttonActOpenRecent = area->findChild<QToolButton*>(QStringLiteral("button_actOpenRecent"));
    buttonSendToPublisher = area->findChild<QToolButton*>(QStringLiteral("button_sendToPublisher"));
    buttonApplyContest = area->findChild<Kesv::NewArrivalNotificationButton*>(QStringLiteral("button_applyContest"));
    // Sending to a publisher is offered in Japanese only.
    constexpr LanguageKind japanese = 1;
    // An explicit hide lasts when the parent is shown later, so the button does not reappear with
    // the dialog. The language is read once here, while the area is built.
    buttonSendToPublisher->setVisible(context.isLanguageActive(japanese));
    return area;
}

void DialogNetwork::onButtonNewIllustrationClicked()
{
    postEvent(QStringLiteral("NewIllustrationClicked"));
    // The dialog closes with an accepted result only if the command reports success; after a false
    // answer it stays open for another choice. The open actions below follow the same rule.
    if (ran(hooks_.newIllustration))
        accept();
}

// Asks isProjectOpen twice. The first answer refuses a second project with a message; the second,
// after newProject, tells whether one was really created, since that hook returns nothing. If the
// user cancels the creation, no project is open and the dialog stays.
void DialogNetwork::onButtonNewComicClicked()
{
    postEvent(QStringLiteral("NewComicClicked"));
    if (ran(hooks_.isProjectOpen)) {
        QMessageBox box(QMessageBox::NoIcon, QString(), AppContext::instance().comicProjectText(oneProjectText));
        runCloudBox(box);
        return;
    }
    run(hooks_.newProject);
    if (ran(hooks_.isProjectOpen))
        accept();
}

void DialogNetwork::onButtonOpenLocalClicked()
{
    postEvent(QStringLiteral("OpenLocalFileClicked"));
    if (ran(hooks_.openLocalFile))
        accept();
}

void DialogNetwork::onButtonOpenRecentClicked()
{
    postEvent(QStringLiteral("OpenRecentFileClicked"));
    if (ran(hooks_.openRecentFile))
        accept();
}

void DialogNetwork::onButtonOpenCloudClicked()
{
    postEvent(QStringLiteral("OpenCloudFileClicked"));
    if (ran(hooks_.openCloudFile))
        accept();
}

// Unlike onButtonOpenCloudClicked this posts no event, hides the dialog before the command runs
// and ignores the answer, so the dialog stays hidden even if nothing was opened.
void DialogNetwork::showArtworkList()
{
    hide();
    ran(hooks_.openCloudFile);
}

void DialogNetwork::onTimelapseListClicked()
{
    postEvent(QStringLiteral("onTimelapseListClicked"));
    // The hook gives no result, so there is nothing to decide on and the home dialog stays open.
    // The movies and the two settings sync commands work the same way.
    run(hooks_.timelapseList);
}

void DialogNetwork::onTimelapseMoviesClicked()
{
    postEvent(QStringLiteral("onTimelapseMoviesClicked"));
    run(hooks_.timelapseMovies);
}

void DialogNetwork::onButtonSyncDownloadClicked()
{
    postEvent(QStringLiteral("SettingsSyncDownloadClicked"));
    run(hooks_.syncDownloadAll);
}

void DialogNetwork::onButtonSyncUploadClicked()
{
    postEvent(QStringLiteral("SettingsSyncUploadClicked"));
    run(hooks_.syncUploadAll);
}

void DialogNetwork::onButtonOpenLoginFormClicked()
{
    postEvent(QStringLiteral("onButtonOpenLoginFormClicked"));
    // The login manager may be absent; the click is then counted but has no further effect.
    if (loginManager_)
        loginManager_->login();
}

void DialogNetwork::onButtonOpenUserEntryFormClicked()
{
    postEvent(QStringLiteral("onButtonOpenUserEntryFormClicked"));
    if (loginManager_)
        loginManager_->signUp();
}

// The gate in front of the submit actions. It tries the cheapest answer first: a signed-in user
// passes at once, a missing service configuration ends the action, and only then is the sign-up
// offer shown. False means the caller should stop without a message of its own.
bool DialogNetwork::signedInOrOfferAccepted()
{
    if (Kesv::authUser().isLoggedIn())
        return true;
    // Without the service the sign-up form would lead nowhere.
    if (!serviceConfiguredOrNoticeShown())
        return false;
    DialogRequireSignUp prompt(loginManager_);
    // An accepted offer goes on without asking the login again.
    return runCloudDialog(prompt) == QDialog::Accepted;
}

// Runs in steps that each may end the action: sign-in, the form, the upload with its progress, and
// last the web page of the new post. The home dialog is not closed by any of them.
void DialogNetwork::onButtonSubmitLocalFileClicked()
{
    postEvent(QStringLiteral("SubmitLocalFileClicked"));
    if (!signedInOrOfferAccepted())
        return;
    // The form asks for the picture first; a cancelled choice ends the action.
    DialogSubmitLocalFile form;
    // The null path is tested first, so the form is not run when no picture was chosen.
    if (form.filePath().isNull() || runCloudDialog(form) != QDialog::Accepted)
        return;
    // The reader is opened on the same path the form returned, to give the progress dialog the
    // picture's declared size along with the form's entries.
    QImageReader picture(form.filePath());
    DialogSubmitLocalFileProgress progress(form.filePath(), form.title(), form.description(), form.ageRestriction(),
                                           tolv::readDeclaredImageSize(picture));
    // Both tests are needed: the illustration is dereferenced below for its contents id, so an
    // accepted dialog without one must stop here.
    if (runCloudDialog(progress) != QDialog::Accepted || !progress.illustration())
        return;
    // The service hands back a signed-in address of the user's posts, with the new one.
    Kesv::OpenWeb page(Kesv::OpenWeb::myPosts, QLatin1String(Kesv::illustrationCategory),
                       progress.illustration()->contentsId());
    openWebPage(page);
}

// Shared by the three chooser actions, which differ only in mode and artwork type. The event is
// posted by the caller beforehand, so it is counted even if the user is turned away at sign-in.
void DialogNetwork::runArtworkChooser(int mode, int artworkType)
{
    if (!signedInOrOfferAccepted())
        return;
    DialogKesvArtworkList list;
    // The mode travels as an int and is cast back unchecked, so callers must pass a value of
    // ArtworkListMode. Mode and filter are both set before the dialog runs.
    list.mode = DialogKesvArtworkList::ArtworkListMode(mode);
    list.setTypeFilterFixed(artworkType);
    runCloudDialog(list);
}

void DialogNetwork::onButtonSubmitIllustrationClicked()
{
    runArtworkChooser(DialogKesvArtworkList::PublishPost, DialogKesvArtworkList::illustrationType);
}

void DialogNetwork::onButtonSubmitMangaClicked()
{
    runArtworkChooser(DialogKesvArtworkList::PublishPost, DialogKesvArtworkList::comicType);
}

void DialogNetwork::onButtonSendToPublisherClicked()
{
    // The same comic filter as for submitting manga; the mode alone makes the difference.
    runArtworkChooser(DialogKesvArtworkList::SendToPublisher, DialogKesvArtworkList::comicType);
}

// Both tutorial buttons open the same page; action is what tells them apart in the usage events.
void DialogNetwork::openTutorial(const QString& action)
{
    // The built-in product site, never the one Network.ini names: the tutorial is the program's own page.
    const QUrl url = tutorialUrl(defaultEndpointUrl(QLatin1String(siteEndpointKey)), AppContext::instance().language());
    // The address is sent as the event's label, so the counts can be split by language.
    postEvent(action, url.toString());
    openUrl(url, false);
}

void DialogNetwork::onButtonOpenTutorialClicked()
{
    openTutorial(QStringLiteral("openTutorialClicked"));
}

void DialogNetwork::onButtonOpenTutorial2Clicked()
{
    openTutorial(QStringLiteral("openTutorial2Clicked"));
}
