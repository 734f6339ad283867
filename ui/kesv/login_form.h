#pragma once

#include <QString>

// The sign-in form as the login manager sees it. The form itself is one of the cloud dialogs, a widget
// above the client; the manager builds it through the factory they install (installLoginForm) and knows
// it only by this face.
class KesvLoginForm {
public:
    virtual ~KesvLoginForm() = default;

    // What runModal answers when the sign-in or sign-up went through; anything else is a close.
    static constexpr int accepted = 1;
    // Shows the form modally until it closes.
    virtual int runModal() = 0;
    // Closes the form as gone through: the browser sign-in came back with its token.
    virtual void acceptSignIn() = 0;
    // 0 login, 1 sign-up.
    virtual int mode() const = 0;
    // Identifies this form's browser sign-in to the service.
    virtual const QString& requestKey() const = 0;
    // The e-mail address the user signed in or up with, trimmed; empty once a social network was used.
    virtual QString signUpEmail() const = 0;
    // The service's pages for a forgotten password and for what an account is; empty opens nothing.
    virtual void setScreenLinks(const QString& forgetPassword, const QString& whatIsAccount) = 0;
};
