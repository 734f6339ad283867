#pragma once

#include <QDialog>

class ClickableLabel;
class LoginManager;
class QLabel;
class QPushButton;

namespace tolv {
class MsecTimer;
}

// The action buttons of the account forms: orange for a sign-up, blue for a login, white text.
QString accountButtonStyle(bool signUp);
constexpr int accountButtonPointSize = 12;
// A push button drawn as a link of the prompts.
QString linkButtonStyle();

// Tells the user that a command needs a cloud account and offers the sign-in and the sign-up. Accepted
// once the user is signed in through it; rejected when closed.
class DialogRequireSignUp : public QDialog {
    Q_OBJECT

public:
    // How long a sign-in that is still completing when the form has closed (a browser sign-in ends
    // with the service's reply) is waited for.
    static constexpr int signInWaitMsec = 10000;

    DialogRequireSignUp(LoginManager* loginManager, QWidget* parent = nullptr);

    void setMessage1(const QString& text);
    void setMessage2(const QString& text);
    // A sign-in is being waited for.
    bool isWaitingForSignIn() const;

    QLabel* labelMsg1 = nullptr;
    QLabel* labelMsg2 = nullptr;
    QPushButton* buttonLogin = nullptr;
    QPushButton* buttonSignUp = nullptr;
    QPushButton* buttonWhatCanIDo = nullptr;

public slots:
    void onButtonLoginClicked();
    void onButtonSignUpClicked();
    void onButtonWhatCanIDoClicked();

private:
    // Runs the form of the login manager; accepted at once when the user is signed in afterwards,
    // else when the login state says so within signInWaitMsec. No events are processed here.
    void runAccountForm(void (LoginManager::*open)(), const QString& action);
    void onLoginStateChanged();

    LoginManager* loginManager_;
    tolv::MsecTimer* signInWait_;
};

// Asks a newly registered user to confirm the e-mail address, with links to what is restricted until
// then and to help when no mail came.
class DialogSignUpFinishedForm : public QDialog {
    Q_OBJECT

public:
    explicit DialogSignUpFinishedForm(QWidget* parent = nullptr);

    // Shows the address (as plain text); hidden while it is empty.
    void setEmail(const QString& address);
    const QString& email() const { return email_; }

    // Web pages the login manager gives the notice; an empty one, or one that is not http or https,
    // opens nothing.
    QString whatIsRestrictionUrl;
    QString doesNotReceiveEmailUrl;

    QLabel* labelEmail = nullptr;
    ClickableLabel* labelNotice1 = nullptr;
    ClickableLabel* labelNotice2 = nullptr;

public slots:
    void onNotice1Clicked();
    void onNotice2Clicked();

private:
    QString email_;
};
