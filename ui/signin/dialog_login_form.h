#pragma once

#include <QDialog>
#include <QString>

#include "ui/kesv/login_form.h"

class ClickableLabel;
class LoginManager;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class QWidget;

// The modal form in which the user signs in with an e-mail address and a password, makes a new account
// of a user name, an e-mail address given twice and a password, or signs in through a social network in
// the browser. It has a login part (mode 0) and a sign-up part (mode 1), between which the user can
// switch; the social buttons show in both. It is accepted only after the service took the sign-in or
// sign-up (the browser sign-in is accepted by the login manager when the browser returns); closing the
// window rejects it. No password stays in the form or the account once a call has ended or the form
// has closed.
class DialogLoginForm2 : public QDialog, public KesvLoginForm {
    Q_OBJECT

public:
    DialogLoginForm2(int mode, QWidget* parent = nullptr);
    ~DialogLoginForm2() override;

    int runModal() override { return exec(); }
    void acceptSignIn() override { accept(); }
    // 0 login, 1 sign-up.
    int mode() const override { return mode_; }
    // Shows the part of the mode; what was typed in either part stays.
    void setMode(int mode);
    // Identifies this form's browser sign-in to the service.
    const QString& requestKey() const override { return requestKey_; }
    // The trimmed address of the shown part; empty once a social button was clicked.
    QString signUpEmail() const override;
    void setScreenLinks(const QString& forgetPassword, const QString& whatIsAccount) override
    {
        forgetPasswordUrl = forgetPassword;
        whatIsAccountUrl = whatIsAccount;
    }

    // Web pages the login manager gives the form; only http and https addresses open.
    QString forgetPasswordUrl;
    QString whatIsAccountUrl;

    QGroupBox* groupLogin = nullptr;
    QLineEdit* lineEditEmail = nullptr;
    QLineEdit* lineEditPassword = nullptr;
    QPushButton* buttonLogin = nullptr;
    ClickableLabel* labelForgetPassword = nullptr;
    QGroupBox* groupSignUp = nullptr;
    QLineEdit* lineEditSignUpUsername = nullptr;
    QLineEdit* lineEditSignUpEmail = nullptr;
    QLineEdit* lineEditSignUpEmail2 = nullptr;
    QLineEdit* lineEditSignUpPassword = nullptr;
    QCheckBox* checkAgreeTerms = nullptr;
    ClickableLabel* labelAgreeTerms = nullptr;
    QPushButton* buttonSignUp = nullptr;
    QLabel* labelSignUpNotice = nullptr;
    QPushButton* buttonGoogle = nullptr;
    QPushButton* buttonTwitter = nullptr;
    QPushButton* buttonFacebook = nullptr;
    QWidget* widgetSignUp = nullptr;
    QPushButton* buttonLoginMode = nullptr;
    QWidget* widgetLogin = nullptr;
    QPushButton* buttonSignUpMode = nullptr;
    QPushButton* buttonWhatIsAccount = nullptr;
    bool socialLoginUsed = false;

public slots:
    // Asks the service for the social network's sign-in page and opens it in the browser (a web page
    // only); the form stays open.
    void onSocialButtonClicked();
    // Sends the sign-in; accepted when it succeeded, else the form stays open. The password is
    // cleared from the form and the account whatever the outcome.
    void onLoginButtonClicked();
    // Sends the new account; accepted when the service made it, else the form stays open. The
    // password is cleared from the form and from the request whatever the outcome.
    void onSignUpButtonClicked();
    void onLoginModeButtonClicked();
    void onSignUpModeButtonClicked();
    // A click on the terms text ticks or unticks the box; a click on its link opens the page instead.
    void onAgreeTermsLabelClicked();
    void onAgreeTermsLinkActivated(const QString& link);
    void onFogetpasswordClicked();
    // Opens the service's page on what an account gives (a web page only).
    void onWhatIsAccountClicked();
    void enableUi();

protected:
    void done(int result) override;

private:
    // The form from top to bottom: signing in by address, signing up by address, the social sign-ins, the
    // rows that switch between signing in and up; connectControls joins them to their slots.
    void buildLoginGroup(QVBoxLayout& layout);
    void buildSignUpGroup(QVBoxLayout& layout);
    void buildSocialGroup(QVBoxLayout& layout);
    void buildModeRows(QVBoxLayout& layout);
    void connectControls();
    void clearPasswords();

    int mode_ = 0;
    QString requestKey_;
};

// Lets the manager's login() and signUp() show this form, and its sign-up the notice to confirm the
// address.
void installLoginForm(LoginManager& manager);
