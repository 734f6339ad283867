/*
 * Builds two prompts around cloud accounts: one offers login and sign-up to a user who needs an
 * account, the other asks a new user to confirm an e-mail address. In the first, both account
 * buttons go through runAccountForm, and the prompt is accepted by the login manager's
 * loginFinished signal, by the logged-in check once the form returns, or by a login state change
 * while a timed wait runs. The second has no account logic: its opener sets the address and the
 * two page links, which are read when a notice is clicked.
 */
#include "ui/signin/dialog_require_sign_up.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/app_context.h"
#include "app/service_endpoints.h"
#include "engine/base/msec_timer.h"
#include "ui/common/clickable_label.h"
#include "ui/kesv/cloud_helpers.h"
#include "ui/kesv/login_manager.h"
#include "ui/kesvmodel/kesv_resources.h"

namespace {

// The numbers go unchanged to AppContext::accountText, so renumbering an entry changes which text
// is shown.
enum class SignUpAccountText { signUp = 0, login = 1, loginRequired = 200, pleaseLogin = 201 };
enum class SignUpMessageText {
    whatCanIDo = 10029,
    checkEmail = 10167,
    limitedUntilConfirmed = 10168,
    aboutRestrictions = 10169,
    noConfirmationEmail = 10170,
};

} // namespace

// Only the background depends on the argument: true puts rgb(241, 152, 28) in place of %1, false
// puts rgb(38, 168, 219).
QString accountButtonStyle(bool signUp)
{
    return QStringLiteral("background-color: %1;\nborder:0;\nmargin:0;\npadding:4px 8px;\ntext-align: center;\n"
                          "border-radius:4px;\ncolor: #FFFFFF;")
        .arg(signUp ? QStringLiteral("rgb(241, 152, 28)") : QStringLiteral("rgb(38, 168, 219)"));
}

QString linkButtonStyle()
{
    return QStringLiteral(
        "text-decoration: underline; text-align: left; color: rgb(0, 170, 255); background: transparent; border: 0;");
}

// The login manager is borrowed: the dialog keeps the bare pointer and does not delete it. It may
// be null; the prompt then still opens, but its login and sign-up buttons do nothing.
DialogRequireSignUp::DialogRequireSignUp(LoginManager* loginManager, QWidget* parent)
    : QDialog(parent), loginManager_(loginManager), signInWait_(new tolv::MsecTimer(this))
{
    setObjectName(QStringLiteral("DialogRequireSignUp"));
    AppContext::removeHelpButton(this);
    // Nothing here is connected to the timer's timeout; what counts is whether it is still
    // running. Being single shot, it ends by itself after one period, and from then on a login
    // state change no longer accepts the prompt.
    signInWait_->setSingleShot(true);
    const AppContext& context = AppContext::instance();
    setWindowTitle(QStringLiteral("Kestrova Redud"));
    resize(400, 147);
    auto* layout = new QVBoxLayout(this);
    labelMsg1 = new QLabel(context.accountText(int(SignUpAccountText::loginRequired)), this);
    labelMsg1->setObjectName(QStringLiteral("label_msg1"));
    layout->addWidget(labelMsg1);
    labelMsg2 = new QLabel(context.accountText(int(SignUpAccountText::pleaseLogin)), this);
    labelMsg2->setObjectName(QStringLiteral("label_msg2"));
    labelMsg2->setWordWrap(true);
    layout->addWidget(labelMsg2);
    buttonWhatCanIDo = new QPushButton(context.messageText(int(SignUpMessageText::whatCanIDo)), this);
    buttonWhatCanIDo->setObjectName(QStringLiteral("button_whatcanido"));
    buttonWhatCanIDo->setStyleSheet(linkButtonStyle());
    buttonWhatCanIDo->setCursor(Qt::PointingHandCursor);
    layout->addWidget(buttonWhatCanIDo);
    auto* row = new QHBoxLayout;
    buttonSignUp = new QPushButton(context.accountText(int(SignUpAccountText::signUp)), this);
    buttonSignUp->setObjectName(QStringLiteral("button_signUp"));
    row->addWidget(buttonSignUp);
    buttonLogin = new QPushButton(context.accountText(int(SignUpAccountText::login)), this);
    buttonLogin->setObjectName(QStringLiteral("button_login"));
    row->addWidget(buttonLogin);
    // Both buttons share font and cursor; the comparison gives the sign-up button the orange style
    // and leaves blue for the login.
    for (QPushButton* button : {buttonSignUp, buttonLogin}) {
        button->setStyleSheet(accountButtonStyle(button == buttonSignUp));
        QFont font = button->font();
        font.setPointSize(accountButtonPointSize);
        button->setFont(font);
        button->setCursor(Qt::PointingHandCursor);
    }
    layout->addLayout(row);
    layout->addStretch();
    connect(buttonLogin, &QPushButton::clicked, this, &DialogRequireSignUp::onButtonLoginClicked);
    connect(buttonSignUp, &QPushButton::clicked, this, &DialogRequireSignUp::onButtonSignUpClicked);
    // This stays connected for the dialog's whole life, so the slot itself has to sort out the
    // changes that do not concern a pending sign-in.
    if (loginManager_)
        connect(loginManager_, &LoginManager::loginStateChanged, this, &DialogRequireSignUp::onLoginStateChanged);
    connect(buttonWhatCanIDo, &QPushButton::clicked, this, &DialogRequireSignUp::onButtonWhatCanIDoClicked);
}

void DialogRequireSignUp::setMessage1(const QString& text)
{
    labelMsg1->setText(text);
}

void DialogRequireSignUp::setMessage2(const QString& text)
{
    labelMsg2->setText(text);
}

// True from the end of runAccountForm, when the user was not yet signed in, until the sign-in
// arrives or signInWaitMsec has passed.
bool DialogRequireSignUp::isWaitingForSignIn() const
{
    return signInWait_->isActive();
}

void DialogRequireSignUp::onButtonLoginClicked()
{
    runAccountForm(&LoginManager::login, QStringLiteral("onButtonLoginClicked"));
}

void DialogRequireSignUp::onButtonSignUpClicked()
{
    runAccountForm(&LoginManager::signUp, QStringLiteral("onButtonSignUpClicked"));
}

// Login and sign-up differ only in the manager's method, passed as a member pointer, and in the
// action name reported to analytics.
void DialogRequireSignUp::runAccountForm(void (LoginManager::*open)(), const QString& action)
{
    if (!loginManager_)
        return;
    // The connection is made before the form opens, so a loginFinished sent while the form runs is
    // not missed. The user can press the buttons several times; without the unique flag each press
    // would add a connection and one signal would call accept repeatedly.
    connect(loginManager_, &LoginManager::loginFinished, this, &QDialog::accept, Qt::UniqueConnection);
    postAnalyticsEvent(QStringLiteral("DialogRequireSignUp"), action, QString());
    (loginManager_->*open)();
    // A form that finished the sign-in before returning needs no wait.
    if (Kesv::authUser().isLoggedIn()) {
        accept();
        return;
    }
    // The sign-in may still be completing: the login state's change accepts the prompt while the wait
    // runs; after it the prompt stays open without a message.
    signInWait_->start(signInWaitMsec);
}

// Both conditions are needed: a change outside the wait does not belong to this prompt, and a
// change that leaves the user signed out is no success. With the wait of 10000 ms, a sign-in
// reported after 4 seconds accepts the prompt, one after 12 seconds does not.
void DialogRequireSignUp::onLoginStateChanged()
{
    if (!signInWait_->isActive() || !Kesv::authUser().isLoggedIn())
        return;
    // Stopped before accept, so that whoever reacts to the acceptance already sees
    // isWaitingForSignIn as false.
    signInWait_->stop();
    accept();
}

void DialogRequireSignUp::onButtonWhatCanIDoClicked()
{
    postAnalyticsEvent(QStringLiteral("DialogRequireSignUp"), QStringLiteral("onButtonWhatCanIDoClicked"), QString());
    // The leading slash makes this an absolute path: the scheme and host of the configured address
    // stay, its own path and query are replaced.
    openExternalUrl(QUrl(endpointUrl(QStringLiteral("endpoints/kesvUrl")))
                        .resolved(QUrl(QStringLiteral("/guide/?ref=kestrovapaintpro"))));
}

DialogSignUpFinishedForm::DialogSignUpFinishedForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DialogSignUpFinishedForm"));
    AppContext::removeHelpButton(this);
    const AppContext& context = AppContext::instance();
    resize(499, 356);
    auto* layout = new QVBoxLayout(this);
    labelEmail = new QLabel(this);
    labelEmail->setObjectName(QStringLiteral("label_email"));
    // The address is the user's typing: never read as markup.
    labelEmail->setTextFormat(Qt::PlainText);
    labelEmail->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
    QFont font = labelEmail->font();
    font.setPointSize(12);
    labelEmail->setFont(font);
    labelEmail->setAlignment(Qt::AlignCenter);
    labelEmail->setWordWrap(true);
    // Hidden until setEmail gets a non-empty address, so the layout keeps no red, empty line at
    // the top.
    labelEmail->hide();
    layout->addWidget(labelEmail);
    auto* message1 = new QLabel(context.messageText(int(SignUpMessageText::checkEmail)), this);
    message1->setObjectName(QStringLiteral("label_message1"));
    layout->addWidget(message1);
    auto* message2 = new QLabel(context.messageText(int(SignUpMessageText::limitedUntilConfirmed)), this);
    message2->setObjectName(QStringLiteral("label_message2"));
    message2->setWordWrap(true);
    layout->addWidget(message2);
    // Each row ties a member to its object name and text. The member's address is stored, not its
    // value, because the label is created only in the loop, which then writes it back through that
    // address.
    const struct {
        ClickableLabel** label;
        const char* name;
        SignUpMessageText text;
    } notices[] = {{&labelNotice1, "label_notice1", SignUpMessageText::aboutRestrictions},
                   {&labelNotice2, "label_notice2", SignUpMessageText::noConfirmationEmail}};
    for (const auto& notice : notices) {
        auto* label = new ClickableLabel(this);
        label->setObjectName(QString::fromLatin1(notice.name));
        label->setText(context.messageText(int(notice.text)));
        label->setStyleSheet(QStringLiteral("text-decoration: underline;"));
        label->setWordWrap(true);
        label->setCursor(Qt::PointingHandCursor);
        layout->addWidget(label);
        *notice.label = label;
    }
    layout->addStretch();
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    layout->addWidget(buttons);
    // These connections use the members the loop has just filled, so they have to come after it.
    connect(labelNotice1, &ClickableLabel::clicked, this, &DialogSignUpFinishedForm::onNotice1Clicked);
    connect(labelNotice2, &ClickableLabel::clicked, this, &DialogSignUpFinishedForm::onNotice2Clicked);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// May be called again: a new address replaces the old one, and an empty one hides the label.
void DialogSignUpFinishedForm::setEmail(const QString& address)
{
    email_ = address;
    labelEmail->setText(address);
    labelEmail->setVisible(!address.isEmpty());
}

// The link is read at the click, so the opener can set it at any time after construction.
void DialogSignUpFinishedForm::onNotice1Clicked()
{
    if (!whatIsRestrictionUrl.isEmpty())
        openExternalUrl(QUrl(whatIsRestrictionUrl));
}

void DialogSignUpFinishedForm::onNotice2Clicked()
{
    if (!doesNotReceiveEmailUrl.isEmpty())
        openExternalUrl(QUrl(doesNotReceiveEmailUrl));
}
