#pragma once

#include <QDialog>
#include <QString>

// The sign-in form as the login manager sees it. The form itself is one of the cloud dialogs, which sit
// above the client; the manager builds it through the factory they install (installLoginForm).
class KesvLoginForm : public QDialog {
    Q_OBJECT

public:
    using QDialog::QDialog;

    // 0 login, 1 sign-up.
    virtual int mode() const = 0;
    // Identifies this form's browser sign-in to the service.
    virtual const QString& requestKey() const = 0;
    // The e-mail address the user signed in or up with, trimmed; empty once a social network was used.
    virtual QString signUpEmail() const = 0;
    // The service's pages for a forgotten password and for what an account is; empty opens nothing.
    virtual void setScreenLinks(const QString& forgetPassword, const QString& whatIsAccount) = 0;
};
