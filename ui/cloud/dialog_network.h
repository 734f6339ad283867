#pragma once

#include <QDialog>
#include <QString>
#include <QUrl>

class KesvApiError;
class KesvApiProxy;
class LoginManager;
class QAction;
class QLabel;
class QPushButton;

// The home dialog: the cloud login state of the user with the login and sign-up entries, hidden by
// accept and reject and shown again by the main window. The cloud start actions, news and contests
// it will carry are not built yet.
class DialogNetwork : public QDialog {
    Q_OBJECT

public:
    // 0 logged in, 1 logged out, 2 offline.
    enum NetworkStatus { LoggedIn = 0, LoggedOut = 1, Offline = 2 };
    Q_ENUM(NetworkStatus)

    // Makes the data folder's "network_cache" and "network_temp" folders.
    DialogNetwork(const QString& dataFolder, QWidget* parent = nullptr);

    // The login state holder whose checks this dialog starts and shows.
    void setLoginManager(LoginManager* manager);
    // Written by the main window whenever the login state changes; passed on at the first hide.
    NetworkStatus networkStatus = Offline;

    QLabel* labelLoginStatus = nullptr;
    QPushButton* labelUserName = nullptr;
    QPushButton* labelUserIcon = nullptr;
    QWidget* widgetLogin = nullptr;
    QWidget* widgetUserInfo = nullptr;
    QWidget* widgetUserArea = nullptr;
    QPushButton* buttonOpenLoginForm = nullptr;
    QPushButton* buttonOpenUserEntryForm = nullptr;
    QAction* actReload = nullptr;
    QAction* actLogout = nullptr;

signals:
    void firstHiddenDialog(DialogNetwork::NetworkStatus status);
    // The login state is known: the autosave copies may be offered back.
    void recoverAutoSaveRequested(bool loggedIn);

public slots:
    void accept() override;
    void reject() override;
    // Checks the login: with a stored key the login manager asks the service, without one the
    // logged-out state shows and recovery may run at once.
    void profile();
    void onButtonOpenLoginFormClicked();
    void onButtonApplyContestClicked();
    void onButtonSendToPublisherClicked();
    // Shows the login manager's state.
    void networkStatusToUi();
    void logout();
    void onProfileFinished();
    void onLogoutFinished();
    // Opens a web page of the service; with the marker the query gains the bare key "kzp_PC". Only
    // http and https addresses are opened.
    bool openUrl(const QUrl& url, bool withMarker);
    bool openUrl(const QUrl& url);
    void linkClicked(const QUrl& url);
    // The signed-in user's profile page, when there is one.
    void openUserPage();
    // The visitor id the service gave: kept and written to Network.ini; a failure stays silent.
    void onAllocateVisitorIdApiFinished(KesvApiError* error, KesvApiProxy* proxy);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // Asks the service for a visitor id when the installation has none.
    void allocateVisitorId();

    LoginManager* loginManager_ = nullptr;
    bool firstShow_ = true;
    bool firstHide_ = true;
};
