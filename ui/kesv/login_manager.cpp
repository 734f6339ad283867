#include "ui/kesv/login_manager.h"

#include <QMessageBox>
#include <QUrlQuery>

#include <utility>

#include "app/app_context.h"
#include "app/service_endpoints.h"
#include "ui/kesv/cloud_helpers.h"
#include "ui/kesv/kesv_api_error.h"
#include "ui/kesv/kesv_api_text_engine.h"
#include "ui/kesv/kesv_auth_proxies.h"
#include "ui/kesv/kesv_resource_proxies.h"
#include "ui/kesv/login_form.h"
#include "ui/kesvmodel/cloud_box.h"
#include "ui/kesvmodel/kesv_resources.h"
#include "ui/kesvmodel/kesv_team.h"

namespace {

constexpr int retrievingLinksText = 10108;

enum class LoginManagerMessageText { loggedIn = 10166 };
enum class LogoutImageText { uploadWaiting = 3004, logoutDeletesUpload = 3005 };

} // namespace

QString authCallbackScheme()
{
    return QStringLiteral("kestrovapaint-pro-auth-callback-windows");
}

LoginManager::LoginManager(QObject* parent) : QObject(parent)
{
    connect(this, &LoginManager::loginFinished, this, &LoginManager::loggedIn);
    connect(this, &LoginManager::signUpFinished, this, &LoginManager::signedUp);
}

void LoginManager::login()
{
    runForm(0, QStringLiteral("login"));
}

void LoginManager::signUp()
{
    runForm(1, QStringLiteral("signUp"));
}

void LoginManager::runForm(int mode, const QString& action)
{
    if (loginForm || !formFactory)
        return;
    postAnalyticsEvent(QStringLiteral("LoginManager"), action, QString());
    if (!screenInfos.infosLoaded()) {
        // Its end is not examined: without the links the form opens none, and the next form asks again.
        KesvResourceFetchProxy fetch(&screenInfos);
        fetch.runProxyWithDialog(AppContext::instance().messageText(retrievingLinksText));
    }
    const std::unique_ptr<KesvLoginForm> form = formFactory(mode);
    loginForm = form.get();
    // The links come from the service: only web pages are handed on.
    form->setScreenLinks(Kesv::appScreenLinkUrl(screenInfos.forgetPasswordUrl()).toString(),
                         Kesv::appScreenLinkUrl(screenInfos.whatIsAccountUrl()).toString());
    const int result = formRunner ? formRunner(*form) : form->runModal();
    if (result == KesvLoginForm::accepted) {
        profile(false);
        if (form->mode() == 1)
            emit signUpFinished();
        else
            emit loginFinished();
    }
    loginForm = nullptr;
}

void LoginManager::loggedIn()
{
    QMessageBox box(QMessageBox::NoIcon, QString(),
                    AppContext::instance().messageText(int(LoginManagerMessageText::loggedIn)));
    runCloudBox(box);
}

void LoginManager::signedUp()
{
    // The form is still open while its signal is handled.
    const QString email = loginForm ? loginForm->signUpEmail() : QString();
    if (email.isEmpty()) {
        loggedIn();
        return;
    }
    if (signUpNoticeRunner)
        signUpNoticeRunner(email);
}

LoginManager::~LoginManager()
{
    for (KesvApiProxy* proxy : findChildren<KesvApiProxy*>(Qt::FindDirectChildrenOnly)) {
        proxy->disconnect(this);
        proxy->abort();
    }
}

void LoginManager::setLoginState(LoginState state)
{
    loginState = state;
    emit loginStateChanged(state);
}

void LoginManager::saveKey() const
{
    if (!networkIniPath.isEmpty())
        saveNetworkIni(networkIniPath);
}

void LoginManager::profile(bool skipMessage)
{
    if (currentApiKey().isEmpty()) {
        setLoginState(LoggedOut);
        profileChecked = true;
        return;
    }
    // Without the service a stored key can be checked nowhere: the state is offline, the key is kept.
    if (!isServiceConfigured()) {
        setLoginState(Offline);
        profileChecked = true;
        return;
    }
    auto* proxy = newKesvCall<KesvEndpoint::AuthProfile>(this, {&Kesv::authUser()});
    proxy->setProperty("skipMessage", skipMessage);
    connect(proxy, &KesvApiProxy::finished, this, &LoginManager::onProfileFinished);
    proxy->send();
}

void LoginManager::onProfileFinished(KesvApiError* error, KesvApiProxy* proxy)
{
    proxy->deleteLater();
    const bool skip = proxy->property("skipMessage").toBool();
    if (error) {
        if (!skip)
            error->showApiError(false);
        if (error->kind() == KesvApiError::transferKind || error->kind() == KesvApiError::notJsonKind
            || error->isNotConfigured()) {
            setLoginState(Offline);
        } else {
            // The service no longer takes the stored key: it is dropped here and in the file.
            currentApiKey().clear();
            setLoginState(Rejected);
            saveKey();
        }
    } else {
        setLoginState(LoggedIn);
        saveKey();
        // The service's fonts and the teams the lists offer depend on the account.
        KesvApiTextEngine::markFontListStale();
        Kesv::signedInTeams().clear();
    }
    profileChecked = true;
    emit profileFinished();
}

void LoginManager::logout()
{
    // Queued uploads belong to the signed-in user: they go with the login once the user agrees.
    if (queuedUploadCount && queuedUploadCount() > 0) {
        const AppContext& context = AppContext::instance();
        QMessageBox box;
        box.setIcon(QMessageBox::Warning);
        box.setText(context.artworkInfoText(int(LogoutImageText::uploadWaiting)));
        box.setInformativeText(context.artworkInfoText(int(LogoutImageText::logoutDeletesUpload)));
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::No);
        if (runCloudBox(box) != QMessageBox::Yes) {
            emit logoutRefused();
            return;
        }
        if (dropQueuedUploads)
            dropQueuedUploads();
    }
    if (closeCloudCanvases && !closeCloudCanvases()) {
        emit logoutRefused();
        return;
    }
    // A sign-in or key check still under way would sign the user in again once it answered after the
    // logout: it is dropped unanswered.
    for (KesvApiProxy* running : findChildren<KesvApiProxy*>(Qt::FindDirectChildrenOnly)) {
        checkDropped_ = checkDropped_ || qobject_cast<KesvAuthProfileProxy*>(running);
        running->disconnect(this);
        running->abort();
        running->deleteLater();
    }
    auto* proxy = newKesvCall<KesvEndpoint::AuthLogout>(this, {&Kesv::authUser()});
    connect(proxy, &KesvApiProxy::finished, this, &LoginManager::onLogoutFinished);
    proxy->send();
}

void LoginManager::onLogoutFinished(KesvApiError* error, KesvApiProxy* proxy)
{
    proxy->deleteLater();
    if (error)
        error->showApiError(false);
    setLoginState(LoggedOut);
    saveKey();
    KesvApiTextEngine::markFontListStale();
    // The next list of teams is the next user's.
    Kesv::signedInTeams().clear();
    emit logoutFinished();
    if (std::exchange(checkDropped_, false)) {
        profileChecked = true;
        emit profileFinished();
    }
}

void LoginManager::authCallback(const QUrl& url)
{
    if (!loginForm || loginForm->requestKey().isEmpty())
        return;
    const QString requestKey = loginForm->requestKey();
    if (url.scheme() != authCallbackScheme())
        return;
    const QUrlQuery query(url.query());
    const QString token = query.queryItemValue(QStringLiteral("token"));
    if (!query.hasQueryItem(QStringLiteral("token")) || token.isEmpty())
        return;
    Kesv::AuthUser& user = Kesv::authUser();
    user = Kesv::AuthUser();
    user.setIdentity(requestKey);
    user.setCredential(token);
    auto* proxy = newKesvCall<KesvEndpoint::AuthExchange>(this, {&user});
    connect(proxy, &KesvApiProxy::finished, this, &LoginManager::onProfileFinished);
    proxy->send();
    // The token has been sent: it is kept no longer.
    user.clearCredentials();
    loginForm->acceptSignIn();
}
