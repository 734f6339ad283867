#include "ui/cloud/dialog_login_form.h"

#include <QLineEdit>
#include <QPushButton>
#include <QUuid>
#include <QVBoxLayout>

#include "app/app_context.h"
#include "ui/cloud/kesv_auth_proxies.h"
#include "ui/cloud/kesv_resources.h"

DialogLoginForm2::DialogLoginForm2(int mode, QWidget* parent)
    : QDialog(parent)
    , requestKey_(QUuid::createUuid().toString(QUuid::WithoutBraces))
{
    setObjectName(QStringLiteral("DialogLoginForm2"));
    const AppContext& context = AppContext::instance();
    auto* layout = new QVBoxLayout(this);
    lineEditEmail = new QLineEdit(this);
    lineEditEmail->setObjectName(QStringLiteral("lineEdit_email"));
    lineEditEmail->setPlaceholderText(context.accountText(6));
    layout->addWidget(lineEditEmail);
    lineEditPassword = new QLineEdit(this);
    lineEditPassword->setObjectName(QStringLiteral("lineEdit_password"));
    lineEditPassword->setEchoMode(QLineEdit::Password);
    lineEditPassword->setPlaceholderText(context.accountText(7));
    layout->addWidget(lineEditPassword);
    buttonLogin = new QPushButton(context.accountText(1), this);
    buttonLogin->setObjectName(QStringLiteral("button_login"));
    layout->addWidget(buttonLogin);
    connect(buttonLogin, &QPushButton::clicked, this, &DialogLoginForm2::onLoginButtonClicked);
    connect(lineEditEmail, &QLineEdit::textChanged, this, &DialogLoginForm2::enableUi);
    connect(lineEditPassword, &QLineEdit::textChanged, this, &DialogLoginForm2::enableUi);
    setMode(mode);
    enableUi();
}

void DialogLoginForm2::setMode(int mode)
{
    mode_ = mode;
    setWindowTitle(AppContext::instance().accountText(mode == 1 ? 0 : 1));
    buttonLogin->setDefault(true);
    adjustSize();
}

void DialogLoginForm2::enableUi()
{
    buttonLogin->setEnabled(!lineEditEmail->text().trimmed().isEmpty() && !lineEditPassword->text().isEmpty());
}

void DialogLoginForm2::onLoginButtonClicked()
{
    Kesv::AuthUser& user = Kesv::authUser();
    user.setIdentity(lineEditEmail->text().trimmed());
    user.setCredential(lineEditPassword->text().trimmed());
    KesvAuthLoginProxy proxy(&user, nullptr);
    const int result = proxy.runProxyWithDialog(AppContext::instance().accountText(101));
    // The password is kept no longer than the call.
    user.clearCredentials();
    lineEditPassword->clear();
    if (result == 1)
        accept();
}
