#include "ui/home/dialog_network.h"

#include <QAbstractItemView>
#include <QAction>
#include <QBitmap>
#include <QComboBox>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QNetworkAccessManager>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QUrlQuery>
#include <QVBoxLayout>

#include "app/app_context.h"
#include "app/service_endpoints.h"
#include "engine/geometry/display_scale.h"
#include "text/language_table.h"
#include "ui/cloud/team_combo_loader.h"
#include "ui/common/catalog_text.h"
#include "ui/home/home_picture.h"
#include "ui/kesv/cloud_helpers.h"
#include "ui/kesv/kesv_api_error.h"
#include "ui/kesv/kesv_auth_proxies.h"
#include "ui/kesv/kesv_call.h"
#include "ui/kesv/kesv_file_download_proxy.h"
#include "ui/kesv/login_manager.h"
#include "ui/kesvmodel/kesv_file.h"
#include "ui/kesvmodel/kesv_headline.h"
#include "ui/kesvmodel/kesv_resources.h"
#include "ui/kesvwidgets/cloud_display_helpers.h"
#include "ui/update/widget_update_notification.h"

namespace {

enum class NetworkAccountText {
    signUp = 0,
    login = 1,
    logout = 2,
    notLoggedIn = 5,
    reload = 8,
    windowTitle = 11,
    servicesStopped = 102,
    loginIncorrect = 103,
    loggingOut = 104,
    checkingLogin = 105,
    notConfigured = 107,
    saveSettingsToCloud = 8005,
    restoreSettingsFromCloud = 8006,
    myPage = 8007,
    editProfile = 8008,
    preferences = 8009,
};

constexpr auto networkAccountText = catalogText<&AppContext::accountText, NetworkAccountText>;

// The form's size and its two columns: a narrow one of start actions beside a wide one of news.
constexpr int homeDialogWidth = 1150;
constexpr int homeDialogHeight = 887;
constexpr int homeDialogMargin = 4;
constexpr int columnSpacing = 2;
constexpr int leftColumnStretch = 1;
constexpr int rightColumnStretch = 3;
constexpr int leftColumnMinimumWidth = 200;
constexpr int rightColumnIndent = 10;
constexpr int howToStretch = 1;
constexpr int popularWorksStretch = 10;
// The user area: the status line never wider than the narrowest column, the picture beside the name.
constexpr int loginStatusStretch = 120;
constexpr int loginStatusMaximumWidth = 200;
constexpr int userInfoSpacing = 2;
constexpr int userInfoMargin = 4;
constexpr int userNameMinimumWidth = 100;
constexpr int userNameMargin = 4;
constexpr int userSettingsIconSide = 18;
constexpr int loginEntrySpacing = 2;
constexpr int signUpMinimumWidth = 120;
constexpr int startIconSide = 16;
constexpr char bareButtonStyle[] = "background-color:transparent;border:0;margin:0;padding:0s";
constexpr char userNameStyle[] = "background-color:transparent;\nborder:0;\nmargin:0;\npadding:8px;\ntext-align: left;";
constexpr char userSettingsStyle[] =
    "QPushButton{background-color:transparent;border:0;margin:0;padding:0s}\nQPushButton::menu-indicator{width:0px;}";
constexpr char userSettingsIcon[] = ":/images/network_user_settings.png";
// The sign-in entries: white text on the service's blue, and on orange for a new account.
constexpr char loginEntryStyle[] =
    "font: 12pt \"MS UI Gothic\";\nbackground-color: %1;\nborder:0;\nmargin:0;\npadding:4px "
    "8px;\ntext-align: center;\nborder-radius:4px;\ncolor: #FFFFFF;";
constexpr char loginColour[] = "rgb(38, 168, 219)";
constexpr char signUpColour[] = "rgb(241, 152, 28)";
constexpr int userIconSide = 60;
// The areas' headers and their "see more" links.
constexpr int areaTitlePointSize = 12;
constexpr int areaLinkPointSize = 9;
constexpr int languageListWidth = 200;
// The selector's own words stay the same in every language: no catalog text replaces them.
constexpr char autoLanguageItem[] = "(auto)";
constexpr char languageLabelText[] = "Language:";
// The link marker a web page of the service reads as "opened from the painting program".
constexpr char linkMarker[] = "kzp_PC";
// The picture of a user whose own is unknown.
constexpr char unknownUserPicture[] = ":/images/network_unknown.png";

} // namespace

DialogNetwork::THomeArea DialogNetwork::startArea(const char* areaName, int titleText, const char* titleName,
                                                  int moreText, const char* moreName, void (DialogNetwork::*onMore)())
{
    const AppContext& context = AppContext::instance();
    THomeArea home{};
    home.area = new QWidget(this);
    home.area->setObjectName(QLatin1String(areaName));
    home.column = new QVBoxLayout(home.area);
    home.column->setContentsMargins(0, 0, 0, 0);
    home.header = new QHBoxLayout;
    auto* title = new QLabel(context.messageText(titleText), home.area);
    title->setObjectName(QLatin1String(titleName));
    QFont titleFont = title->font();
    titleFont.setPointSize(areaTitlePointSize);
    title->setFont(titleFont);
    home.header->addWidget(title);
    home.more = new QToolButton(home.area);
    home.more->setObjectName(QLatin1String(moreName));
    home.more->setText(context.messageText(moreText));
    QFont moreFont = home.more->font();
    moreFont.setPointSize(areaLinkPointSize);
    home.more->setFont(moreFont);
    home.more->setCursor(Qt::PointingHandCursor);
    connect(home.more, &QToolButton::clicked, this, onMore);
    home.header->addWidget(home.more);
    home.header->addStretch();
    home.column->addLayout(home.header);
    return home;
}

DialogNetwork::DialogNetwork(const QString& dataFolder, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DialogNetwork"));
    connect(&headlines_, &KesvPagedList::pageShown, this, &DialogNetwork::onFetchKesvHeadlineIllusts);
    connect(&headlines_, &KesvPagedList::failed, this, [](const KesvApiError& error) { error.showApiError(false); });
    connect(&contests_, &KesvPagedList::pageShown, this, [this] { onFetchKesvContestList(nullptr); });
    connect(&contests_, &KesvPagedList::failed, this,
            [this](const KesvApiError& error) { onFetchKesvContestList(&error); });
    setWindowTitle(networkAccountText(NetworkAccountText::windowTitle));
    setModal(false);
    setSizeGripEnabled(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(homeDialogMargin, homeDialogMargin, homeDialogMargin, homeDialogMargin);
    auto* columns = new QWidget(this);
    columns->setObjectName(QStringLiteral("widget"));
    auto* row = new QHBoxLayout(columns);
    row->setSpacing(columnSpacing);
    row->setContentsMargins(0, 0, 0, 0);
    QPushButton* settings = nullptr;
    row->addWidget(buildLeftColumn(settings));
    row->addWidget(buildRightColumn());
    layout->addWidget(columns);
    widgetUserArea->hide();
    setUserIcon(QString::fromLatin1(unknownUserPicture));
    prepareDataFolders(dataFolder);
    settings->setMenu(buildUserMenu());
    // The form's own size, or more where its columns need more room (large fonts, long texts).
    adjustSize();
    const QSize formSize(int(homeDialogWidth * tolv::uiScale()), int(homeDialogHeight * tolv::uiScale()));
    resize(size().expandedTo(formSize));
}

QWidget* DialogNetwork::buildLeftColumn(QPushButton*& settings)
{
    auto* left = new QWidget(this);
    left->setObjectName(QStringLiteral("widget_leftContainer"));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHorizontalStretch(leftColumnStretch);
    left->setSizePolicy(policy);
    left->setMinimumWidth(int(leftColumnMinimumWidth * tolv::uiScale()));
    auto* column = new QVBoxLayout(left);
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);
    settings = buildUserArea();
    column->addWidget(widgetUserArea);
    column->addWidget(buildStartArea());
    auto* languageBar = new QWidget(left);
    languageBar->setObjectName(QStringLiteral("widget_languageBar"));
    languageBar->setContextMenuPolicy(Qt::CustomContextMenu);
    languageBar->setLayout(buildLanguageBar(languageBar));
    column->addWidget(languageBar);
    column->addStretch(1);
    return left;
}

QWidget* DialogNetwork::buildRightColumn()
{
    auto* right = new QWidget(this);
    right->setObjectName(QStringLiteral("widget_rightContainer"));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHorizontalStretch(rightColumnStretch);
    right->setSizePolicy(policy);
    auto* column = new QVBoxLayout(right);
    column->setContentsMargins(rightColumnIndent, 0, 0, 0);
    // The notice of a newer release: placed here, shown only by a version check.
    widgetUpdateNotification = new WidgetUpdateNotification(right);
    widgetUpdateNotification->setObjectName(QStringLiteral("widget_updateNotification"));
    widgetUpdateNotification->hide();
    column->addWidget(widgetUpdateNotification);
    column->addWidget(buildTipsLink());
    auto* centre = new QWidget(right);
    centre->setObjectName(QStringLiteral("widget_rightContainerCenter"));
    auto* centreRow = new QHBoxLayout(centre);
    centreRow->setSpacing(columnSpacing);
    centreRow->setContentsMargins(0, 0, 0, 0);
    centreRow->addWidget(buildHowToArea(), howToStretch);
    centreRow->addWidget(buildPopularWorksArea(), popularWorksStretch);
    column->addWidget(centre);
    auto* bottom = new QWidget(right);
    bottom->setObjectName(QStringLiteral("widget_bottom"));
    auto* bottomRow = new QHBoxLayout(bottom);
    bottomRow->setContentsMargins(0, 0, 0, 0);
    bottomRow->addStretch(1);
    bottomRow->addWidget(buildContestArea());
    bottomRow->addStretch(1);
    column->addWidget(bottom);
    column->addStretch(1);
    return right;
}

QPushButton* DialogNetwork::buildUserArea()
{
    widgetUserArea = new QWidget(this);
    widgetUserArea->setObjectName(QStringLiteral("widget_userArea"));
    auto* area = new QVBoxLayout(widgetUserArea);
    labelLoginStatus = new QLabel(widgetUserArea);
    labelLoginStatus->setObjectName(QStringLiteral("label_loginStatus"));
    QSizePolicy statusPolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    statusPolicy.setHorizontalStretch(loginStatusStretch);
    labelLoginStatus->setSizePolicy(statusPolicy);
    labelLoginStatus->setMaximumWidth(int(loginStatusMaximumWidth * tolv::uiScale()));
    labelLoginStatus->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    labelLoginStatus->setTextFormat(Qt::PlainText);
    labelLoginStatus->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    labelLoginStatus->setWordWrap(true);
    labelLoginStatus->setMargin(0);
    area->addWidget(labelLoginStatus);
    QPushButton* settings = buildUserInfo();
    area->addWidget(widgetUserInfo);
    area->addWidget(buildLoginEntries());
    return settings;
}

QPushButton* DialogNetwork::buildUserInfo()
{
    widgetUserInfo = new QWidget(widgetUserArea);
    widgetUserInfo->setObjectName(QStringLiteral("widget_userInfo"));
    auto* info = new QHBoxLayout(widgetUserInfo);
    info->setSpacing(userInfoSpacing);
    info->setContentsMargins(0, userInfoMargin, 0, userInfoMargin);
    labelUserIcon = new QPushButton(widgetUserInfo);
    labelUserIcon->setObjectName(QStringLiteral("label_userIcon"));
    const int iconSide = int(userIconSide * tolv::uiScale());
    labelUserIcon->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    labelUserIcon->setFixedSize(iconSide, iconSide);
    labelUserIcon->setIconSize(QSize(iconSide, iconSide));
    labelUserIcon->setCursor(Qt::PointingHandCursor);
    labelUserIcon->setStyleSheet(QString::fromLatin1(bareButtonStyle));
    info->addWidget(labelUserIcon);
    // The name and the settings button beside the picture give way first when the column narrows.
    auto* nameColumn = new QWidget(widgetUserInfo);
    nameColumn->setObjectName(QStringLiteral("widget_2"));
    nameColumn->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    auto* nameLayout = new QVBoxLayout(nameColumn);
    nameLayout->setSpacing(0);
    nameLayout->setContentsMargins(0, 0, 0, 0);
    auto* nameRow = new QWidget(nameColumn);
    nameRow->setObjectName(QStringLiteral("widget_userName"));
    nameRow->setMinimumWidth(int(userNameMinimumWidth * tolv::uiScale()));
    auto* nameRowLayout = new QHBoxLayout(nameRow);
    nameRowLayout->setSpacing(0);
    nameRowLayout->setContentsMargins(userNameMargin, 0, userNameMargin, 0);
    labelUserName = new QPushButton(nameRow);
    labelUserName->setObjectName(QStringLiteral("label_userName"));
    labelUserName->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    labelUserName->setStyleSheet(QString::fromLatin1(userNameStyle));
    nameRowLayout->addWidget(labelUserName);
    connect(labelUserIcon, &QPushButton::clicked, this, &DialogNetwork::openUserPage);
    connect(labelUserName, &QPushButton::clicked, this, &DialogNetwork::openUserPage);
    auto* settings = new QPushButton(nameRow);
    settings->setObjectName(QStringLiteral("button_userSettings"));
    settings->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    settings->setCursor(Qt::PointingHandCursor);
    settings->setStyleSheet(QString::fromLatin1(userSettingsStyle));
    settings->setIcon(QIcon(QString::fromLatin1(userSettingsIcon)));
    settings->setIconSize(QSize(userSettingsIconSide, userSettingsIconSide));
    nameRowLayout->addWidget(settings);
    nameLayout->addWidget(nameRow);
    info->addWidget(nameColumn);
    return settings;
}

QToolButton* DialogNetwork::loginEntryButton(const QString& text, const char* name, const char* colour)
{
    auto* button = new QToolButton(widgetLogin);
    button->setObjectName(QLatin1String(name));
    button->setText(text);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QString::fromLatin1(loginEntryStyle).arg(QLatin1String(colour)));
    button->setIconSize(QSize(startIconSide, startIconSide));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    return button;
}

QWidget* DialogNetwork::buildLoginEntries()
{
    widgetLogin = new QWidget(widgetUserArea);
    widgetLogin->setObjectName(QStringLiteral("widget_login"));
    auto* login = new QVBoxLayout(widgetLogin);
    login->setSpacing(loginEntrySpacing);
    login->setContentsMargins(0, 0, 0, 0);
    buttonOpenLoginForm =
        loginEntryButton(networkAccountText(NetworkAccountText::login), "button_openLoginForm", loginColour);
    connect(buttonOpenLoginForm, &QToolButton::clicked, this, &DialogNetwork::onButtonOpenLoginFormClicked);
    login->addWidget(buttonOpenLoginForm);
    buttonOpenUserEntryForm =
        loginEntryButton(networkAccountText(NetworkAccountText::signUp), "button_openUserEntryForm", signUpColour);
    buttonOpenUserEntryForm->setMinimumWidth(int(signUpMinimumWidth * tolv::uiScale()));
    connect(buttonOpenUserEntryForm, &QToolButton::clicked, this, &DialogNetwork::onButtonOpenUserEntryFormClicked);
    login->addWidget(buttonOpenUserEntryForm);
    return widgetLogin;
}

QHBoxLayout* DialogNetwork::buildLanguageBar(QWidget* bar)
{
    auto* languageBar = new QHBoxLayout;
    languageBar->setObjectName(QStringLiteral("layout_languageBar"));
    languageBar->setContentsMargins(0, 0, 0, 0);
    languageBar->addStretch();
    auto* languageLabel = new QLabel(QString::fromLatin1(languageLabelText), bar);
    languageLabel->setObjectName(QStringLiteral("label_language"));
    languageBar->addWidget(languageLabel);
    comboBoxLanguage = new QComboBox(bar);
    comboBoxLanguage->setObjectName(QStringLiteral("comboBox_language"));
    comboBoxLanguage->addItem(QString::fromLatin1(autoLanguageItem), autoLanguageData);
    comboBoxLanguage->view()->setFixedWidth(int(languageListWidth * tolv::uiScale()));
    for (const LanguageTableRow& row : languageTable)
        comboBoxLanguage->addItem(QString::fromLatin1(row.displayName), row.kind);
    connect(comboBoxLanguage, &QComboBox::currentIndexChanged, this, &DialogNetwork::onLanguageChanged);
    languageBar->addWidget(comboBoxLanguage);
    return languageBar;
}

void DialogNetwork::prepareDataFolders(const QString& dataFolder)
{
    dataFolder_ = dataFolder;
    QDir().mkpath(dataFolder + QStringLiteral("network_cache"));
    QDir().mkpath(dataFolder + QStringLiteral("headline_illusts_cache/illust"));
    QDir().mkpath(dataFolder + QStringLiteral("headline_illusts_cache/avator"));
    // The pending uploads are the user's unpublished work: the folder is the user's alone.
    const QString pendingFolder = dataFolder + QStringLiteral("network_temp");
    if (QDir().mkpath(pendingFolder))
        QFile::setPermissions(pendingFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    Kesv::FileBase::cacheRoot() = dataFolder + QStringLiteral("network_cache/");
    Kesv::ContestBanner::bannerRoot() = dataFolder + QStringLiteral("contest_banner_cache/");
    networkTempDir() = dataFolder + QStringLiteral("network_temp/");
}

QMenu* DialogNetwork::buildUserMenu()
{
    auto* menu = new QMenu(this);
    actMyPage =
        menu->addAction(networkAccountText(NetworkAccountText::myPage), this, &DialogNetwork::onButtonMyPageClicked);
    actProfileEdit = menu->addAction(networkAccountText(NetworkAccountText::editProfile), this,
                                     &DialogNetwork::onButtonProfileEditClicked);
    actPreferences = menu->addAction(networkAccountText(NetworkAccountText::preferences), this,
                                     &DialogNetwork::onButtonPreferencesClicked);
    actSyncDownload = menu->addAction(networkAccountText(NetworkAccountText::restoreSettingsFromCloud), this,
                                      &DialogNetwork::onButtonSyncDownloadClicked);
    actSyncUpload = menu->addAction(networkAccountText(NetworkAccountText::saveSettingsToCloud), this,
                                    &DialogNetwork::onButtonSyncUploadClicked);
    actReload = menu->addAction(networkAccountText(NetworkAccountText::reload), this, &DialogNetwork::profile);
    actLogout = menu->addAction(networkAccountText(NetworkAccountText::logout), this, &DialogNetwork::logout);
    return menu;
}

DialogNetwork::~DialogNetwork()
{
    for (const QPointer<KesvApiProxy>& proxy : std::as_const(runningProxies_)) {
        if (!proxy)
            continue;
        // The cancelled end must not come back into a dialog that is going.
        proxy->disconnect(this);
        proxy->abort();
        delete proxy.data();
    }
    // A download ending while the widgets go must not reach the works being freed.
    for (QNetworkAccessManager* manager : std::as_const(illustDownloads)) {
        manager->disconnect(this);
        delete manager;
    }
    delete illustHeadlineList;
    delete contestList;
}

void DialogNetwork::setLoginManager(LoginManager* manager)
{
    if (loginManager_)
        loginManager_->disconnect(this);
    loginManager_ = manager;
    connect(manager, &LoginManager::profileFinished, this, &DialogNetwork::onProfileFinished);
    connect(manager, &LoginManager::logoutFinished, this, &DialogNetwork::onLogoutFinished);
    // A logout the user called off leaves the login as it was: show it again.
    connect(manager, &LoginManager::logoutRefused, this, &DialogNetwork::networkStatusToUi);
}

void DialogNetwork::setWindowHooks(THomeWindowHooks hooks)
{
    hooks_ = std::move(hooks);
}

void DialogNetwork::addRunningProxy(KesvApiProxy* proxy)
{
    // The calls that ended and went leave their empty places.
    runningProxies_.removeAll(nullptr);
    runningProxies_.append(proxy);
}

void DialogNetwork::finishRunningProxy(KesvApiProxy* proxy)
{
    runningProxies_.removeAll(proxy);
    runningProxies_.removeAll(nullptr);
    proxy->deleteLater();
}

void DialogNetwork::accept()
{
    hide();
}

void DialogNetwork::reject()
{
    hide();
}

void DialogNetwork::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    syncLanguageCombo();
    networkStatusToUi();
    fetchKesvHeadline();
    fetchKesvHeadlineIllusts();
    fetchKesvContestList();
    if (firstShow_) {
        if (currentVisitorId().isEmpty() && isServiceConfigured())
            allocateVisitorId();
        profile();
        postAnalyticsEvent(QStringLiteral("Application"), QStringLiteral("Launch"), QString());
        firstShow_ = false;
    }
    postAnalyticsEvent(QStringLiteral("DialogNetwork"), QStringLiteral("showEvent"), QString());
    buttonActOpenRecent->setEnabled(hooks_.hasRecentFiles && hooks_.hasRecentFiles());
}

void DialogNetwork::allocateVisitorId()
{
    const auto allocated = [this](KesvResultOf<KesvEndpoint::AuthAllocate> result) {
        if (result && !result.record().isEmpty())
            keepVisitorId(result.record());
    };
    if (KesvApiProxy* call = kesvCall<KesvEndpoint::AuthAllocate>(this, {}, allocated))
        addRunningProxy(call);
}

void DialogNetwork::keepVisitorId(const QString& visitorId)
{
    currentVisitorId() = visitorId;
    if (loginManager_ && !loginManager_->networkIniPath.isEmpty() && !saveNetworkIni(loginManager_->networkIniPath))
        qDebug() << "DialogNetwork: the visitor id could not be written to" << loginManager_->networkIniPath;
}

void DialogNetwork::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    if (firstHide_) {
        firstHide_ = false;
        emit firstHiddenDialog(networkStatus);
    }
}

void DialogNetwork::profile()
{
    actLogout->setEnabled(false);
    actReload->setEnabled(false);
    if (!currentApiKey().isEmpty() && loginManager_) {
        labelLoginStatus->setText(networkAccountText(NetworkAccountText::checkingLogin));
        widgetLogin->hide();
        widgetUserInfo->show();
        actLogout->setVisible(true);
        loginManager_->profile(false);
        return;
    }
    labelLoginStatus->clear();
    widgetLogin->show();
    widgetUserInfo->hide();
    // Without the service the window keeps saying so instead of offering a sign-in.
    if (!isServiceConfigured()) {
        labelLoginStatus->setText(networkAccountText(NetworkAccountText::notConfigured));
        widgetLogin->hide();
    }
    emit recoverAutoSaveRequested(Kesv::authUser().isLoggedIn());
}

void DialogNetwork::networkStatusToUi()
{
    const LoginManager::LoginState state = loginManager_ ? loginManager_->loginState : LoginManager::Offline;
    const bool loggedIn = state == LoginManager::LoggedIn;
    const QString name = loggedIn ? Kesv::authUser().name() : networkAccountText(NetworkAccountText::notLoggedIn);
    labelUserName->setText(name);
    labelUserName->setToolTip(name);
    if (loggedIn)
        loadThumbnail();
    else
        setUserIcon(QString::fromLatin1(unknownUserPicture));
    switch (state) {
    case LoginManager::LoggedIn:
        labelLoginStatus->clear();
        break;
    case LoginManager::Rejected:
        labelLoginStatus->setText(networkAccountText(NetworkAccountText::loginIncorrect));
        break;
    case LoginManager::LoggedOut:
        labelLoginStatus->clear();
        break;
    case LoginManager::Offline:
        labelLoginStatus->setText(networkAccountText(NetworkAccountText::servicesStopped));
        break;
    }
    // Without the service there is nothing to sign in to: the window says so instead.
    const bool configured = isServiceConfigured();
    if (!configured)
        labelLoginStatus->setText(networkAccountText(NetworkAccountText::notConfigured));
    const bool loginShown = configured && (state == LoginManager::Rejected || state == LoginManager::LoggedOut);
    widgetLogin->setVisible(loginShown);
    widgetUserInfo->setVisible(configured && !loginShown);
    actReload->setEnabled(!loginShown);
    actLogout->setEnabled(loggedIn);
    widgetUserArea->show();
}

void DialogNetwork::logout()
{
    labelLoginStatus->setText(networkAccountText(NetworkAccountText::loggingOut));
    setUserIcon(QString::fromLatin1(unknownUserPicture));
    labelUserName->setText(networkAccountText(NetworkAccountText::notLoggedIn));
    actLogout->setEnabled(false);
    actReload->setEnabled(false);
    widgetLogin->show();
    widgetUserInfo->hide();
    if (loginManager_)
        loginManager_->logout();
}

void DialogNetwork::onProfileFinished()
{
    emit recoverAutoSaveRequested(Kesv::authUser().isLoggedIn());
    networkStatusToUi();
}

void DialogNetwork::onLogoutFinished()
{
    // The next team selector fetches the teams of whoever signs in next.
    TeamComboLoader::clearSharedTeamList();
    networkStatusToUi();
}

bool DialogNetwork::openUrl(const QUrl& url, bool withMarker)
{
    QUrl target = url;
    const QString marker = QString::fromLatin1(linkMarker);
    QUrlQuery query(target);
    // An item the address already has stays as it is, value and all; a new marker is a bare key.
    if (withMarker && !query.hasQueryItem(marker)) {
        const QString items = target.query(QUrl::FullyEncoded);
        target.setQuery(items.isEmpty() ? marker : items + QLatin1Char('&') + marker, QUrl::StrictMode);
    }
    return openExternalUrl(target);
}

bool DialogNetwork::openUrl(const QUrl& url)
{
    return openUrl(url, false);
}

void DialogNetwork::linkClicked(const QUrl& url)
{
    postAnalyticsEvent(QStringLiteral("DialogNetwork"), QStringLiteral("linkClicked"), url.toString());
    openUrl(url, false);
}

void DialogNetwork::openUserPage()
{
    const Kesv::AuthUser& user = Kesv::authUser();
    if (user.isLoggedIn() && user.url().isValid())
        openUrl(user.url(), false);
}

void DialogNetwork::loadThumbnail()
{
    const Kesv::Thumbnail& picture = Kesv::authUser().thumbnail();
    if (picture.isNull()) {
        setUserIcon(QString::fromLatin1(unknownUserPicture));
        return;
    }
    // The login check ends in two showings of the state: the download under way serves both.
    if (userPictureProxy_ && userPicture_.url() == picture.url())
        return;
    if (userPictureProxy_) {
        // Another user's picture: its end must not reach the descriptor about to be replaced.
        userPictureProxy_->disconnect(this);
        userPictureProxy_->abort();
        finishRunningProxy(userPictureProxy_);
    }
    userPicture_ = picture;
    if (const QString cached = cachedCloudFile(picture.uuid()); !cached.isEmpty()) {
        setUserIcon(cached);
        return;
    }
    // Nothing going out (an address refused, no folder) leaves the picture; the next showing tries again.
    const auto downloaded = [this](KesvResultOf<KesvEndpoint::FileDownload> result) {
        userPictureProxy_ = nullptr;
        if (result)
            showDownloadedThumbnail();
        else
            result.error()->showApiError(false);
    };
    userPictureProxy_ =
        kesvCall<KesvEndpoint::FileDownload>(this, {&userPicture_, cloudFileCacheFolder(picture.uuid())}, downloaded);
    if (userPictureProxy_)
        addRunningProxy(userPictureProxy_);
}

void DialogNetwork::showDownloadedThumbnail()
{
    // The user may have logged out, or another signed in, while the picture came.
    const Kesv::AuthUser& user = Kesv::authUser();
    if (!user.isLoggedIn() || user.thumbnail().url() != userPicture_.url())
        return;
    setUserIcon(userPicture_.localFilePath());
}

void DialogNetwork::setUserIcon(const QString& path)
{
    const Kesv::AuthUser& user = Kesv::authUser();
    const Qt::CursorShape cursor = user.isLoggedIn() && user.url().isValid() ? Qt::PointingHandCursor : Qt::ArrowCursor;
    labelUserIcon->setCursor(cursor);
    labelUserName->setCursor(cursor);
    if (path.isEmpty() || !QFileInfo::exists(path)) {
        labelUserIcon->setIcon(QIcon());
        labelUserIcon->clearMask();
        return;
    }
    const QImage image = readOutsidePicture(path);
    if (image.isNull())
        return;
    const QPixmap round =
        makeCircleIcon(QPixmap::fromImage(image.convertToFormat(QImage::Format_ARGB32)), labelUserIcon->width());
    labelUserIcon->setIcon(QIcon(round));
    labelUserIcon->setMask(round.mask());
}

void DialogNetwork::syncLanguageCombo()
{
    if (!hooks_.hasCanvasWindow)
        return;
    comboBoxLanguage->setEnabled(!hooks_.hasCanvasWindow());
    if (hooks_.languageName && hooks_.languageName() == QLatin1String("Auto"))
        return;
    const int index = comboBoxLanguage->findData(AppContext::instance().language(), Qt::UserRole, Qt::MatchExactly);
    if (index > 0) {
        const QSignalBlocker blocker(comboBoxLanguage);
        comboBoxLanguage->setCurrentIndex(index);
    }
}

void DialogNetwork::onLanguageChanged()
{
    if (!hooks_.hasCanvasWindow || !hooks_.changeLanguage || hooks_.hasCanvasWindow()) {
        syncLanguageCombo();
        return;
    }
    hooks_.changeLanguage(AppContext::languageDisplayName(comboBoxLanguage->currentData().toInt()));
}
