#include "ui/cloud/dialog_login_form.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QUuid>
#include <QVBoxLayout>

#include <memory>

#include "app/app_context.h"
#include "ui/kesv/cloud_helpers.h"
#include "ui/kesv/kesv_auth_proxies.h"
#include "ui/kesv/login_manager.h"
#include "ui/kesvmodel/kesv_resources.h"

DialogLoginForm2::DialogLoginForm2(int mode, QWidget* parent)
    : KesvLoginForm(parent)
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
    auto* social = new QGroupBox(context.messageText(10161), this);
    social->setObjectName(QStringLiteral("groupBox"));
    auto* socialLayout = new QVBoxLayout(social);
    const struct {
        QPushButton** button;
        const char* name;
        const char* provider;
        int text;
    } socialButtons[] = {{&buttonGoogle, "button_google", "google", 10162},
                         {&buttonTwitter, "button_twitter", "twitter", 10164},
                         {&buttonFacebook, "button_facebook", "facebook", 10163}};
    for (const auto& entry : socialButtons) {
        auto* button = new QPushButton(context.messageText(entry.text), social);
        button->setObjectName(QString::fromLatin1(entry.name));
        button->setProperty("provider", QString::fromLatin1(entry.provider));
        connect(button, &QPushButton::clicked, this, &DialogLoginForm2::onSocialButtonClicked);
        socialLayout->addWidget(button);
        *entry.button = button;
    }
    layout->addWidget(social);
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

void DialogLoginForm2::onSocialButtonClicked()
{
    const auto* button = qobject_cast<const QPushButton*>(sender());
    if (!button)
        return;
    socialLoginUsed = true;
    const QString name = button->property("provider").toString();
    const int provider = name == QLatin1String("twitter") ? 1 : name == QLatin1String("facebook") ? 2 : 0;
    KesvAuthSocialOpenWebProxy proxy(authCallbackScheme(), requestKey_, provider, nullptr);
    proxy.runProxyWithDialog(AppContext::instance().messageText(10108));
    if (!proxy.url().isEmpty())
        openExternalUrl(QUrl(proxy.url()));
}

void installLoginForm(LoginManager& manager)
{
    manager.formFactory = [] { return std::make_unique<DialogLoginForm2>(0); };
}
