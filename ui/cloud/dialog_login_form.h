#pragma once

#include <QString>

#include "ui/kesv/login_form.h"

class LoginManager;
class QLineEdit;
class QPushButton;

// The modal form in which the user signs in with an e-mail address and a password, or through a
// social network in the browser. It is accepted only after the service took the sign-in (the browser
// sign-in is accepted by the login manager when the browser returns); closing the window rejects it.
// The sign-up part is not built yet.
class DialogLoginForm2 : public KesvLoginForm {
    Q_OBJECT

public:
    DialogLoginForm2(int mode, QWidget* parent = nullptr);

    // 0 login, 1 sign-up; the form shows the login part in both until the sign-up part exists.
    int mode() const override { return mode_; }
    void setMode(int mode);
    // Identifies this form's browser sign-in to the service.
    const QString& requestKey() const override { return requestKey_; }

    QLineEdit* lineEditEmail = nullptr;
    QLineEdit* lineEditPassword = nullptr;
    QPushButton* buttonLogin = nullptr;
    QPushButton* buttonGoogle = nullptr;
    QPushButton* buttonTwitter = nullptr;
    QPushButton* buttonFacebook = nullptr;
    bool socialLoginUsed = false;

public slots:
    // Sends the sign-in; accepted when it succeeded, else the form stays open. The password is
    // cleared from the form and the account whatever the outcome.
    void onLoginButtonClicked();
    void enableUi();
    // Asks the service for the social network's sign-in page and opens it in the browser (a web page
    // only); the form stays open.
    void onSocialButtonClicked();

private:
    int mode_ = 0;
    QString requestKey_;
};

// Lets the manager's login() show this form.
void installLoginForm(LoginManager& manager);
