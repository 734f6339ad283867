#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

#include "ui/kesvmodel/kesv_app_screen_infos.h"

// The scheme the service sends a browser sign-in back to.
QString authCallbackScheme();

class KesvApiError;
class KesvApiProxy;
class KesvLoginForm;

// Holds the cloud login: checks the stored API key at start-up with a profile request, and logs out.
// The outcome of the last check is loginState; profileChecked tells that a check has ended.
class LoginManager : public QObject {
    Q_OBJECT

public:
    enum LoginState { LoggedIn = 0, Rejected = 1, LoggedOut = 2, Offline = 3 };
    Q_ENUM(LoginState)

    explicit LoginManager(QObject* parent = nullptr);
    ~LoginManager() override;

    LoginState loginState = Offline;
    bool profileChecked = false;
    // Network.ini, rewritten when the check or a logout changes the key; empty writes nothing.
    QString networkIniPath;
    // The service's web links for the forms, fetched before the first form and again after a failure.
    Kesv::AppScreenInfos screenInfos;
    // The form login() or signUp() is showing; null otherwise.
    KesvLoginForm* loginForm = nullptr;
    // Builds the form login() (mode 0) and signUp() (mode 1) show: the cloud dialogs install theirs
    // (installLoginForm). None set: they show nothing.
    std::function<std::unique_ptr<KesvLoginForm>(int mode)> formFactory;
    // Shows the notice that asks a new user to confirm the e-mail address. None set: nothing is shown.
    std::function<void(const QString& email)> signUpNoticeRunner;
    // Runs the form modally; tests replace it to fill and answer the form.
    std::function<int(KesvLoginForm& form)> formRunner;
    // Closes the open project and every cloud canvas before a logout; false (a canvas kept open) stops
    // the logout. None set: nothing to close.
    std::function<bool()> closeCloudCanvases;
    // How many uploads the background uploader holds for the signed-in user, which a logout asks about,
    // and what deletes them once the user agrees. None set: nothing is queued.
    std::function<int()> queuedUploadCount;
    std::function<void()> dropQueuedUploads;

signals:
    void loginFinished();
    void signUpFinished();
    void logoutFinished();
    // The logout was called off (queued uploads kept, or a canvas kept open): the login stands.
    void logoutRefused();
    void profileFinished();
    // The state changed by a check or a logout: the main window shows it.
    void loginStateChanged(LoginManager::LoginState state);

public slots:
    // Shows the sign-in form; once the service took the sign-in the key is checked and
    // loginFinished is emitted (signUpFinished when the user ended in the sign-up part). A call while a
    // form is open does nothing.
    void login();
    // The same with the form in its sign-up part.
    void signUp();
    // "Logged in", after a sign-in.
    void loggedIn();
    // After a sign-up: the notice to confirm the address the user signed up with, or "Logged in" after a
    // social sign-in.
    void signedUp();
    // Checks the stored key: without one the user is logged out at once, without the service configured
    // offline at once, the key kept (neither emits profileFinished);
    // with one the profile is fetched and its end emits profileFinished, also when a logout drops it.
    void profile(bool skipMessage = false);
    // Signs out once the cloud canvases are closed; when one stays open, or the user keeps the queued
    // uploads, nothing changes and logoutRefused is emitted.
    void logout();
    // The browser sign-in's return: while a form with a request key is open, a link of the callback
    // scheme with a token exchanges the two for the API key (ended like a profile check) and accepts
    // the form. Anything else is ignored.
    void authCallback(const QUrl& url);
    void onProfileFinished(KesvApiError* error, KesvApiProxy* proxy);
    void onLogoutFinished(KesvApiError* error, KesvApiProxy* proxy);

private:
    void runForm(int mode, const QString& action);
    void setLoginState(LoginState state);
    void saveKey() const;

    // A key check the logout dropped: it ends with the logout, as a check that found no user, so whoever
    // waits for the check (the offer of autosaved copies among them) still hears of its end.
    bool checkDropped_ = false;
};
