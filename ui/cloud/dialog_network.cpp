/*
 * Builds the account area of the home window and keeps it in step with the login manager. The
 * first show asks for a visitor id when none is held and the service is configured, then starts a
 * login check. The manager's finished signals lead back to networkStatusToUi(), which redraws the
 * name, buttons and status text from the manager's state; what profile() and logout() show while a
 * request runs is interim. Accept and reject just hide the window, so one object lives through
 * many shows, and two flags keep the first-show and first-hide work to a single run. The
 * constructor also sets the folders for cached and temporary cloud files.
 */
#include "ui/cloud/dialog_network.h"

#include <QAction>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QUrlQuery>
#include <QVBoxLayout>

#include "app/app_context.h"
#include "app/service_endpoints.h"
#include "engine/geometry/display_scale.h"
#include "ui/cloud/team_combo_loader.h"
#include "ui/kesv/cloud_helpers.h"
#include "ui/kesv/kesv_auth_proxies.h"
#include "ui/kesv/login_manager.h"
#include "ui/kesvmodel/kesv_file.h"
#include "ui/kesvmodel/kesv_resources.h"

namespace {

// Account text: the service is not configured.
constexpr int notConfiguredText = 107;
constexpr int networkDialogMinimumWidth = 360;
constexpr int networkDialogMinimumHeight = 120;

} // namespace

DialogNetwork::DialogNetwork(const QString& dataFolder, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("DialogNetwork"));
    const AppContext& context = AppContext::instance();
    setWindowTitle(context.messageText(9100));
    auto* layout = new QVBoxLayout(this);
    widgetUserArea = new QWidget(this);
    widgetUserArea->setObjectName(QStringLiteral("widget_userArea"));
    auto* area = new QHBoxLayout(widgetUserArea);
    labelUserIcon = new QPushButton(widgetUserArea);
    labelUserIcon->setObjectName(QStringLiteral("label_userIcon"));
    labelUserIcon->setFlat(true);
    area->addWidget(labelUserIcon);
    widgetUserInfo = new QWidget(widgetUserArea);
    widgetUserInfo->setObjectName(QStringLiteral("widget_userInfo"));
    auto* info = new QHBoxLayout(widgetUserInfo);
    labelUserName = new QPushButton(widgetUserInfo);
    labelUserName->setObjectName(QStringLiteral("label_userName"));
    labelUserName->setFlat(true);
    info->addWidget(labelUserName);
    connect(labelUserIcon, &QPushButton::clicked, this, &DialogNetwork::openUserPage);
    connect(labelUserName, &QPushButton::clicked, this, &DialogNetwork::openUserPage);
    auto* settings = new QPushButton(widgetUserInfo);
    settings->setObjectName(QStringLiteral("button_userSettings"));
    info->addWidget(settings);
    area->addWidget(widgetUserInfo);
    widgetLogin = new QWidget(widgetUserArea);
    widgetLogin->setObjectName(QStringLiteral("widget_login"));
    auto* login = new QHBoxLayout(widgetLogin);
    buttonOpenLoginForm = new QPushButton(context.accountText(1), widgetLogin);
    buttonOpenLoginForm->setObjectName(QStringLiteral("button_openLoginForm"));
    connect(buttonOpenLoginForm, &QPushButton::clicked, this, &DialogNetwork::onButtonOpenLoginFormClicked);
    // The sign-up form is not built yet: its entry shows but cannot be used.
    login->addWidget(buttonOpenLoginForm);
    buttonOpenUserEntryForm = new QPushButton(context.accountText(0), widgetLogin);
    buttonOpenUserEntryForm->setObjectName(QStringLiteral("button_openUserEntryForm"));
    buttonOpenUserEntryForm->setEnabled(false);
    login->addWidget(buttonOpenUserEntryForm);
    area->addWidget(widgetLogin);
    layout->addWidget(widgetUserArea);
    labelLoginStatus = new QLabel(this);
    labelLoginStatus->setObjectName(QStringLiteral("label_loginStatus"));
    labelLoginStatus->setWordWrap(true);
    layout->addWidget(labelLoginStatus);
    // Stays hidden until networkStatusToUi() has filled it, which showEvent() does on each show,
    // so an empty name or the wrong buttons never appear.
    widgetUserArea->hide();

    // dataFolder is joined without a separator, so it must already end in one: "/d/" gives
    // "/d/network_cache", while "/d" would give "/dnetwork_cache". mkpath() also makes missing
    // parent folders and accepts a folder that exists.
    QDir().mkpath(dataFolder + QStringLiteral("network_cache"));
    QDir().mkpath(dataFolder + QStringLiteral("network_temp"));
    // These two values are held outside the dialog, so a later dialog built with another folder
    // would replace them for everyone. Unlike the paths given to mkpath(), they end in a slash.
    Kesv::FileBase::cacheRoot() = dataFolder + QStringLiteral("network_cache/");
    networkTempDir() = dataFolder + QStringLiteral("network_temp/");

    // The dialog owns the menu, because QPushButton::setMenu() does not take ownership.
    auto* menu = new QMenu(this);
    actReload = menu->addAction(context.accountText(8), this, &DialogNetwork::profile);
    actLogout = menu->addAction(context.accountText(2), this, &DialogNetwork::logout);
    settings->setMenu(menu);
    // Room for the sign-in buttons and a status line of a few words on every line.
    setMinimumSize(int(networkDialogMinimumWidth * tolv::uiScale()), int(networkDialogMinimumHeight * tolv::uiScale()));
    adjustSize();
}

// The dialog keeps a plain pointer and does not delete the manager. Dropping the old connections
// first means a replaced manager no longer redraws this window, and setting the same manager twice
// does not make each answer arrive twice.
void DialogNetwork::setLoginManager(LoginManager* manager)
{
    if (loginManager_)
        loginManager_->disconnect(this);
    loginManager_ = manager;
    connect(manager, &LoginManager::profileFinished, this, &DialogNetwork::onProfileFinished);
    connect(manager, &LoginManager::logoutFinished, this, &DialogNetwork::onLogoutFinished);
}

// QDialog::accept() is deliberately not called: it would set a result and emit accepted() and
// finished(), whereas here the window just goes out of sight. The same holds for reject(), which
// Qt also calls when the window is closed by its title bar.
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
    // Runs before profile(), so that on the first show the interim text of the login check is not
    // overwritten by the state from before the check.
    networkStatusToUi();
    if (firstShow_) {
        // The id request and the login check below run side by side; profile() does not wait for
        // the visitor id.
        if (currentVisitorId().isEmpty() && isServiceConfigured())
            allocateVisitorId();
        profile();
        postAnalyticsEvent(QStringLiteral("Application"), QStringLiteral("Launch"), QString());
        firstShow_ = false;
    }
    postAnalyticsEvent(QStringLiteral("DialogNetwork"), QStringLiteral("showEvent"), QString());
}

// The answer goes to onAllocateVisitorIdApiFinished(), which releases the proxy. The connection is
// made before send(), so an answer that comes at once is not missed.
void DialogNetwork::allocateVisitorId()
{
    auto* proxy = new KesvAuthAllocateProxy(this);
    connect(proxy, &KesvApiProxy::finished, this, &DialogNetwork::onAllocateVisitorIdApiFinished);
    proxy->send();
}

void DialogNetwork::onAllocateVisitorIdApiFinished(KesvApiError* error, KesvApiProxy* proxy)
{
    // Deletion waits until control is back in the event loop, so the proxy can still be read
    // below, and the early return for a failed call does not leak it.
    proxy->deleteLater();
    const auto* allocate = qobject_cast<KesvAuthAllocateProxy*>(proxy);
    if (error || !allocate || allocate->visitorId().isEmpty())
        return;
    currentVisitorId() = allocate->visitorId();
    // Without a manager or an ini path the id still holds in memory for this run, but is not
    // written.
    if (loginManager_ && !loginManager_->networkIniPath.isEmpty())
        saveNetworkIni(loginManager_->networkIniPath);
}

void DialogNetwork::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    if (firstHide_) {
        // Cleared before the signal goes out, so a slot that shows and hides the window again does
        // not set off a second firstHiddenDialog().
        firstHide_ = false;
        emit firstHiddenDialog(networkStatus);
    }
}

void DialogNetwork::profile()
{
    const AppContext& context = AppContext::instance();
    // Both actions stay off while a check runs, so that neither a second check nor a logout is
    // started from the menu meanwhile; networkStatusToUi() sets them again afterwards.
    actLogout->setEnabled(false);
    actReload->setEnabled(false);
    if (!currentApiKey().isEmpty() && loginManager_) {
        labelLoginStatus->setText(context.accountText(105));
        widgetLogin->hide();
        widgetUserInfo->show();
        actLogout->setVisible(true);
        // From here the end is asynchronous: onProfileFinished() emits recoverAutoSaveRequested(),
        // which is why this branch returns without emitting it.
        loginManager_->profile(false);
        return;
    }
    labelLoginStatus->clear();
    widgetLogin->show();
    widgetUserInfo->hide();
    // Without the service the window keeps saying so instead of offering a sign-in.
    if (!isServiceConfigured()) {
        labelLoginStatus->setText(context.accountText(notConfiguredText));
        widgetLogin->hide();
    }
    emit recoverAutoSaveRequested(Kesv::authUser().isLoggedIn());
}

void DialogNetwork::onButtonOpenLoginFormClicked()
{
    if (loginManager_)
        loginManager_->login();
}

void DialogNetwork::onButtonApplyContestClicked()
{
    // Contests are read from the service, which this program does not reach yet.
}

void DialogNetwork::onButtonSendToPublisherClicked()
{
    // Sending to the publisher needs a signed-in account, which this program cannot make yet.
}

void DialogNetwork::networkStatusToUi()
{
    // With no manager set the state counts as Offline. A configured service that is Offline shows
    // the user info with the placeholder name and text 102, hides the sign-in buttons, and leaves
    // reload on and logout off, so the user can try the check again.
    const AppContext& context = AppContext::instance();
    const LoginManager::LoginState state = loginManager_ ? loginManager_->loginState : LoginManager::Offline;
    const bool loggedIn = state == LoginManager::LoggedIn;
    const QString name = loggedIn ? Kesv::authUser().name() : context.accountText(5);
    labelUserName->setText(name);
    labelUserName->setToolTip(name);
    switch (state) {
    case LoginManager::LoggedIn:
        labelLoginStatus->clear();
        break;
    case LoginManager::Rejected:
        labelLoginStatus->setText(context.accountText(103));
        break;
    case LoginManager::LoggedOut:
        labelLoginStatus->clear();
        break;
    case LoginManager::Offline:
        labelLoginStatus->setText(context.accountText(102));
        break;
    }
    // Without the service there is nothing to sign in to: the window says so instead.
    const bool configured = isServiceConfigured();
    // Must come after the switch, because it replaces whatever text the login state has chosen.
    if (!configured)
        labelLoginStatus->setText(context.accountText(notConfiguredText));
    // Sign-in buttons and user info are never visible together: loginShown picks one of them, and
    // without a configured service both are hidden.
    const bool loginShown = configured && (state == LoginManager::Rejected || state == LoginManager::LoggedOut);
    widgetLogin->setVisible(loginShown);
    widgetUserInfo->setVisible(configured && !loginShown);
    actReload->setEnabled(!loginShown);
    actLogout->setEnabled(loggedIn);
    widgetUserArea->show();
}

void DialogNetwork::logout()
{
    const AppContext& context = AppContext::instance();
    // The signed-out look is set before the manager is called, so that a logoutFinished() arriving
    // during that call has the last word through networkStatusToUi().
    labelLoginStatus->setText(context.accountText(104));
    labelUserName->setText(context.accountText(5));
    actLogout->setEnabled(false);
    actReload->setEnabled(false);
    widgetLogin->show();
    widgetUserInfo->hide();
    if (loginManager_)
        loginManager_->logout();
}

void DialogNetwork::onProfileFinished()
{
    // Sent after each finished check, whether or not it signed the user in; the argument carries
    // the outcome. A reload from the menu therefore sends it again.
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
    if (withMarker) {
        // Other query items are kept, and the key is not added twice: "?a=1" becomes
        // "?a=1&kzp_PC".
        QUrlQuery query(target);
        if (!query.hasQueryItem(QStringLiteral("kzp_PC")))
            query.addQueryItem(QStringLiteral("kzp_PC"), QString());
        target.setQuery(query);
        // The marker stands as a bare key, without "=".
        target = QUrl(target.toString().replace(QStringLiteral("kzp_PC="), QStringLiteral("kzp_PC")),
                      QUrl::TolerantMode);
    }
    return openExternalUrl(target);
}

bool DialogNetwork::openUrl(const QUrl& url)
{
    return openUrl(url, false);
}

void DialogNetwork::linkClicked(const QUrl& url)
{
    // Recorded before the page is opened, so the event counts clicks, not pages that did open.
    postAnalyticsEvent(QStringLiteral("DialogNetwork"), QStringLiteral("linkClicked"), url.toString());
    openUrl(url, false);
}

void DialogNetwork::openUserPage()
{
    // Clicks on the icon and on the name both end here; they do nothing while signed out or when
    // the account has no valid address.
    const Kesv::AuthUser& user = Kesv::authUser();
    if (user.isLoggedIn() && user.url().isValid())
        openUrl(user.url(), false);
}
