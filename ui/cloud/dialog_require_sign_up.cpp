/*
 * Builds a small dialog with two messages and drives a sign-in from its login button. A click ties
 * the login manager's finished signal to accept(), starts the sign-in, then polls the account
 * state through short nested event loops, so either the signal or the poll can close the dialog as
 * accepted. The guide button only opens a web page and leaves the dialog as it is.
 */
#include "ui/cloud/dialog_require_sign_up.h"

#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "app/app_context.h"
#include "app/service_endpoints.h"
#include "ui/kesv/cloud_helpers.h"
#include "ui/kesv/login_manager.h"
#include "ui/kesvmodel/kesv_resources.h"

DialogRequireSignUp::DialogRequireSignUp(LoginManager* loginManager, QWidget* parent)
    : QDialog(parent)
    , loginManager_(loginManager)
{
    setObjectName(QStringLiteral("DialogRequireSignUp"));
    const AppContext& context = AppContext::instance();
    setWindowTitle(QStringLiteral("Kestrova Redud"));
    resize(400, 147);
    auto* layout = new QVBoxLayout(this);
    labelMsg1 = new QLabel(context.accountText(200), this);
    labelMsg1->setObjectName(QStringLiteral("label_msg1"));
    layout->addWidget(labelMsg1);
    labelMsg2 = new QLabel(context.accountText(201), this);
    labelMsg2->setObjectName(QStringLiteral("label_msg2"));
    labelMsg2->setWordWrap(true);
    layout->addWidget(labelMsg2);
    buttonWhatCanIDo = new QPushButton(context.messageText(10029), this);
    buttonWhatCanIDo->setObjectName(QStringLiteral("button_whatcanido"));
    buttonWhatCanIDo->setFlat(true);
    layout->addWidget(buttonWhatCanIDo);
    auto* row = new QHBoxLayout;
    buttonSignUp = new QPushButton(context.accountText(0), this);
    buttonSignUp->setObjectName(QStringLiteral("button_signUp"));
    // The sign-up form is not built yet.
    buttonSignUp->setEnabled(false);
    row->addWidget(buttonSignUp);
    buttonLogin = new QPushButton(context.accountText(1), this);
    buttonLogin->setObjectName(QStringLiteral("button_login"));
    row->addWidget(buttonLogin);
    layout->addLayout(row);
    layout->addStretch();
    connect(buttonLogin, &QPushButton::clicked, this, &DialogRequireSignUp::onButtonLoginClicked);
    connect(buttonWhatCanIDo, &QPushButton::clicked, this, &DialogRequireSignUp::onButtonWhatCanIDoClicked);
}

// Replaces the stock text 200 set by the constructor; the second message works the same way with
// text 201.
void DialogRequireSignUp::setMessage1(const QString& text)
{
    labelMsg1->setText(text);
}

void DialogRequireSignUp::setMessage2(const QString& text)
{
    labelMsg2->setText(text);
}

void DialogRequireSignUp::onButtonLoginClicked()
{
    // Without a login manager the click does nothing and the dialog stays open.
    if (!loginManager_)
        return;
    // Connected before login() so that a signal emitted during that call is not missed. The unique
    // connection keeps repeated clicks from stacking further calls of accept().
    connect(loginManager_, &LoginManager::loginFinished, this, &QDialog::accept, Qt::UniqueConnection);
    postAnalyticsEvent(QStringLiteral("DialogRequireSignUp"), QStringLiteral("onButtonLoginClicked"), QString());
    loginManager_->login();
    // The sign-in may still be completing (a browser sign-in ends with the service's reply).
    for (int pass = 0; pass < 100; ++pass) {
        // Tested before each wait, so a sign-in that login() has already completed closes the
        // dialog without delay. With the default 100 ms pass, the wait ends after about 10
        // seconds.
        if (Kesv::authUser().isLoggedIn()) {
            accept();
            return;
        }
        // A nested loop rather than a sleep keeps events running, which a pending reply needs in
        // order to arrive. After the last pass the dialog just stays open, and the connection
        // above can still accept it later.
        QEventLoop loop;
        QTimer::singleShot(signInWaitPassMs, &loop, &QEventLoop::quit);
        loop.exec();
    }
}

void DialogRequireSignUp::onButtonWhatCanIDoClicked()
{
    postAnalyticsEvent(QStringLiteral("DialogRequireSignUp"), QStringLiteral("onButtonWhatCanIDoClicked"), QString());
    // The leading slash makes resolved() replace the whole path of the base address: a base path
    // of /a/b is dropped, not extended.
    openExternalUrl(QUrl(endpointUrl(QStringLiteral("endpoints/kesvUrl")))
                        .resolved(QUrl(QStringLiteral("/guide/?ref=kestrovapaintpro"))));
}
