/*
 * Builds the sign-in form in code and runs its three ways in: address and password, a new account,
 * or a social network's page in the browser. The constructor builds the parts from top to bottom,
 * joins the controls to their slots, then shows the part for the mode. setMode shows and hides
 * without rebuilding, so typed text survives a switch. Text edits and the terms box run enableUi,
 * which decides the two action buttons. Sign-in and sign-up go through a proxy, drop the password
 * and accept the form on result 1; a social click leaves it open.
 */
#include "ui/signin/dialog_login_form.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUuid>
#include <QVBoxLayout>

#include <memory>

#include "app/app_context.h"
#include "ui/cloud/cloud_dialog_runner.h"
#include "ui/common/catalog_text.h"
#include "ui/common/clickable_label.h"
#include "ui/kesv/cloud_helpers.h"
#include "ui/kesv/kesv_auth_proxies.h"
#include "ui/kesv/login_manager.h"
#include "ui/kesvmodel/kesv_resources.h"
#include "ui/kesvmodel/kesv_web_publish.h"
#include "ui/signin/dialog_require_sign_up.h"

namespace {

// The numbers run opposite to LoginAccountText, where signUp is 0 and login is 1, so a mode must
// never be cast to a text id; setMode picks the title with a test instead.
enum class FormMode { login = 0, signUp = 1 };

// Both styles are computed during static initialisation, so accountButtonStyle must not depend on
// anything set up later in start-up. Blue goes with logging in, orange with signing up, on the
// action buttons and the mode buttons alike.
const QString blueButtonStyle = accountButtonStyle(false);
const QString orangeButtonStyle = accountButtonStyle(true);
constexpr int actionButtonHeight = 32;
constexpr int modeButtonHeight = 36;
constexpr int formWidth = 368;
constexpr int formHeight = 1000;
constexpr int formMinimumWidth = 360;
constexpr int whatIsAccountWidth = 340;
constexpr int whatIsAccountHeight = 120;

// The values are lookup ids, not positions: renumbering an entry makes the form show another text.
enum class LoginAccountText { signUp = 0, login = 1, email = 6, password = 7, loggingIn = 101 };
enum class LoginMessageText {
    retrievingUrl = 10108,
    signUpWithEmail = 10151,
    loginWithEmail = 10152,
    verificationMailNotice = 10153,
    agreeToTerms = 10154,
    alreadyHaveAccount = 10155,
    forgotPassword = 10156,
    signUpHere = 10157,
    userName = 10158,
    confirmEmail = 10159,
    passwordLength = 10160,
    socialSignUp = 10161,
    signInWithGoogle = 10162,
    loginWithFacebook = 10163,
    signInWithTwitter = 10164,
};

// Each helper pairs one enum with its own lookup, so the type of the id settles which set of texts
// is read.
constexpr auto loginAccountText = catalogText<&AppContext::accountText, LoginAccountText>;
constexpr auto loginMessageText = catalogText<&AppContext::messageText, LoginMessageText>;

// The parent owns the field and the caller keeps a plain pointer. Fields are created in the order
// they stand in the layout, which is also Qt's default tab order, so moving a call moves the field
// in both.
QLineEdit* addLineEdit(QWidget* parent, QLayout* layout, const char* name, const QString& placeholder, bool password)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setPlaceholderText(placeholder);
    if (password) {
        edit->setEchoMode(QLineEdit::Password);
        // Keys then reach the field directly, and no input method shows or handles a password
        // while it is being composed.
        edit->setAttribute(Qt::WA_InputMethodEnabled, false);
    }
    layout->addWidget(edit);
    return edit;
}

// Takes the base QLayout so that it serves both the vertical groups and the horizontal mode rows,
// which pass their widget's layout().
QPushButton* addButton(QWidget* parent, QLayout* layout, const char* name, const QString& text, const QString& style,
                       int minimumHeight)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setStyleSheet(style);
    button->setMinimumHeight(minimumHeight);
    button->setCursor(Qt::PointingHandCursor);
    QFont font = button->font();
    font.setPointSize(accountButtonPointSize);
    button->setFont(font);
    layout->addWidget(button);
    return button;
}

// A row of a text and the button that switches to the other part of the form.
QWidget* addModeRow(QWidget* parent, QLayout* layout, const char* name, const char* labelName, const QString& text)
{
    // Only the label is added here. The caller adds the button through the row's layout()
    // afterwards, which places it to the right of the text.
    auto* row = new QWidget(parent);
    row->setObjectName(QString::fromLatin1(name));
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(6, 6, 6, 6);
    auto* label = new QLabel(text, row);
    label->setObjectName(QString::fromLatin1(labelName));
    rowLayout->addWidget(label);
    layout->addWidget(row);
    return row;
}

} // namespace

// The order matters: connectControls and setMode use widgets that the four builders create. The
// request key is made once for each form, so repeated social clicks in one form send the same key,
// while a new form gets a new one.
DialogLoginForm2::DialogLoginForm2(int mode, QWidget* parent)
    : QDialog(parent), requestKey_(QUuid::createUuid().toString(QUuid::WithoutBraces))
{
    setObjectName(QStringLiteral("DialogLoginForm2"));
    AppContext::removeHelpButton(this);
    // This size is only a start: setMode at the end calls adjustSize, which fits the form to the
    // part shown. The minimum width still holds after that.
    resize(formWidth, formHeight);
    setMinimumWidth(formMinimumWidth);
    setSizePolicy(QSizePolicy::Fixed, sizePolicy().verticalPolicy());
    auto* layout = new QVBoxLayout(this);

    buildLoginGroup(*layout);
    buildSignUpGroup(*layout);
    buildSocialGroup(*layout);
    buildModeRows(*layout);
    connectControls();
    // Both buttons start disabled because enableUi runs only on a change, and nothing has been
    // typed yet.
    buttonLogin->setEnabled(false);
    buttonSignUp->setEnabled(false);
    setMode(mode);
}

void DialogLoginForm2::buildLoginGroup(QVBoxLayout& layout)
{
    groupLogin = new QGroupBox(loginMessageText(LoginMessageText::loginWithEmail), this);
    groupLogin->setObjectName(QStringLiteral("group_login"));
    auto* loginLayout = new QVBoxLayout(groupLogin);
    lineEditEmail =
        addLineEdit(groupLogin, loginLayout, "lineEdit_email", loginAccountText(LoginAccountText::email), false);
    lineEditPassword =
        addLineEdit(groupLogin, loginLayout, "lineEdit_password", loginAccountText(LoginAccountText::password), true);
    buttonLogin = addButton(groupLogin, loginLayout, "button_login", loginAccountText(LoginAccountText::login),
                            blueButtonStyle, actionButtonHeight);
    // A label rather than a button, so it can never become the dialog's default button and take
    // the Enter key from the login button.
    labelForgetPassword = new ClickableLabel(groupLogin);
    labelForgetPassword->setObjectName(QStringLiteral("label_forgetpassword"));
    labelForgetPassword->setText(loginMessageText(LoginMessageText::forgotPassword));
    labelForgetPassword->setStyleSheet(QStringLiteral("text-decoration: underline; color: #589DD0;"));
    labelForgetPassword->setCursor(Qt::PointingHandCursor);
    loginLayout->addWidget(labelForgetPassword);
    layout.addWidget(groupLogin);
}

void DialogLoginForm2::buildSignUpGroup(QVBoxLayout& layout)
{
    groupSignUp = new QGroupBox(loginMessageText(LoginMessageText::signUpWithEmail), this);
    groupSignUp->setObjectName(QStringLiteral("group_signUp"));
    auto* signUpLayout = new QVBoxLayout(groupSignUp);
    signUpLayout->setSpacing(4);
    lineEditSignUpUsername = addLineEdit(groupSignUp, signUpLayout, "lineEdit_signup_username",
                                         loginMessageText(LoginMessageText::userName), false);
    lineEditSignUpEmail = addLineEdit(groupSignUp, signUpLayout, "lineEdit_signup_email",
                                      loginAccountText(LoginAccountText::email), false);
    // The address is asked for twice to catch typing slips; enableUi compares the two fields.
    lineEditSignUpEmail2 = addLineEdit(groupSignUp, signUpLayout, "lineEdit_signup_email_2",
                                       loginMessageText(LoginMessageText::confirmEmail), false);
    lineEditSignUpPassword = addLineEdit(groupSignUp, signUpLayout, "lineEdit_signup_password",
                                         loginMessageText(LoginMessageText::passwordLength), true);
    auto* termsRow = new QWidget(groupSignUp);
    termsRow->setObjectName(QStringLiteral("widget_2"));
    auto* termsLayout = new QHBoxLayout(termsRow);
    termsLayout->setContentsMargins(0, 0, 0, 0);
    termsLayout->setSpacing(12);
    // The box has no text of its own, since a check box cannot show a rich-text link. The label
    // beside it carries the text, and onAgreeTermsLabelClicked makes a click there act on the box.
    checkAgreeTerms = new QCheckBox(termsRow);
    checkAgreeTerms->setObjectName(QStringLiteral("chk_agree_terms"));
    checkAgreeTerms->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    termsLayout->addWidget(checkAgreeTerms);
    // Some languages' terms text holds a link to the terms page; the form opens it, never the label.
    labelAgreeTerms = new ClickableLabel(termsRow);
    labelAgreeTerms->setObjectName(QStringLiteral("label_agree_terms"));
    labelAgreeTerms->setTextFormat(Qt::RichText);
    labelAgreeTerms->setText(loginMessageText(LoginMessageText::agreeToTerms));
    // With this off, a click on the link arrives as linkActivated, which onAgreeTermsLinkActivated
    // relies on to pass the address through openExternalUrl.
    labelAgreeTerms->setOpenExternalLinks(false);
    labelAgreeTerms->setCursor(Qt::PointingHandCursor);
    termsLayout->addWidget(labelAgreeTerms, 1);
    signUpLayout->addWidget(termsRow);
    buttonSignUp = addButton(groupSignUp, signUpLayout, "button_signup", loginAccountText(LoginAccountText::signUp),
                             orangeButtonStyle, actionButtonHeight);
    labelSignUpNotice = new QLabel(loginMessageText(LoginMessageText::verificationMailNotice), groupSignUp);
    labelSignUpNotice->setObjectName(QStringLiteral("label_signup_notice"));
    labelSignUpNotice->setWordWrap(true);
    signUpLayout->addWidget(labelSignUpNotice);
    layout.addWidget(groupSignUp);
}

void DialogLoginForm2::buildSocialGroup(QVBoxLayout& layout)
{
    auto* social = new QGroupBox(loginMessageText(LoginMessageText::socialSignUp), this);
    social->setObjectName(QStringLiteral("groupBox"));
    auto* socialLayout = new QVBoxLayout(social);
    // One row for each network. The first column holds the address of the form's member, which the
    // loop fills with the new button, so another network needs a member and a row here, and a
    // number in onSocialButtonClicked.
    const struct {
        QPushButton** button;
        const char* name;
        const char* provider;
        LoginMessageText text;
        const char* colour;
        const char* icon;
        int iconSide;
    } socialButtons[] = {{&buttonGoogle, "button_google", "google", LoginMessageText::signInWithGoogle, "#4285F4",
                          ":/images/signin_button_google.png", 38},
                         {&buttonTwitter, "button_twitter", "twitter", LoginMessageText::signInWithTwitter, "#1DA1F2",
                          ":/images/signin_button_twitter.png", 38},
                         {&buttonFacebook, "button_facebook", "facebook", LoginMessageText::loginWithFacebook,
                          "#1877F2", ":/images/signin_button_facebook.png", 30}};
    for (const auto& entry : socialButtons) {
        const QString style = QStringLiteral("background-color: %1;\nborder:0;\ntext-align: left;\n"
                                             "border-radius:2px;\ncolor: #FFFFFF;")
                                  .arg(QLatin1String(entry.colour));
        QPushButton* button =
            addButton(social, socialLayout, entry.name, loginMessageText(entry.text), style, actionButtonHeight);
        // The three buttons share one slot, which reads this property back to tell them apart; the
        // spelling must match the names compared there.
        button->setProperty("provider", QString::fromLatin1(entry.provider));
        button->setIcon(QIcon(QString::fromLatin1(entry.icon)));
        button->setIconSize(QSize(entry.iconSide, entry.iconSide));
        connect(button, &QPushButton::clicked, this, &DialogLoginForm2::onSocialButtonClicked);
        *entry.button = button;
    }
    layout.addWidget(social);
}

// Each row is named after the mode in which it is visible, not the mode it leads to: widgetSignUp
// shows while signing up and holds the button back to login, and widgetLogin the reverse.
void DialogLoginForm2::buildModeRows(QVBoxLayout& layout)
{
    widgetSignUp = addModeRow(this, &layout, "widget_signUp", "label_already_have_account",
                              loginMessageText(LoginMessageText::alreadyHaveAccount));
    buttonLoginMode = addButton(widgetSignUp, widgetSignUp->layout(), "button_login_mode",
                                loginAccountText(LoginAccountText::login), blueButtonStyle, modeButtonHeight);
    widgetLogin = addModeRow(this, &layout, "widget_login", "label_account_registration",
                             loginMessageText(LoginMessageText::signUpHere));
    buttonSignUpMode = addButton(widgetLogin, widgetLogin->layout(), "button_signUp_mode",
                                 loginAccountText(LoginAccountText::signUp), orangeButtonStyle, modeButtonHeight);
    // The picture carries no text, so every language shows the same one.
    buttonWhatIsAccount = new QPushButton(this);
    buttonWhatIsAccount->setObjectName(QStringLiteral("button_what_is_account"));
    buttonWhatIsAccount->setIcon(QIcon(QStringLiteral(":/images/dialoglogin_what_is_account.png")));
    buttonWhatIsAccount->setIconSize(QSize(whatIsAccountWidth, whatIsAccountHeight));
    buttonWhatIsAccount->setMinimumHeight(whatIsAccountHeight);
    buttonWhatIsAccount->setStyleSheet(QStringLiteral("background-color: transparent;\nborder:0;"));
    buttonWhatIsAccount->setCursor(Qt::PointingHandCursor);
    layout.addWidget(buttonWhatIsAccount);
}

// Runs after all builders, as the pointers are null before. enableUi takes no arguments, so Qt
// drops the new text or state and the slot reads every field afresh.
void DialogLoginForm2::connectControls()
{
    connect(buttonLogin, &QPushButton::clicked, this, &DialogLoginForm2::onLoginButtonClicked);
    connect(buttonSignUp, &QPushButton::clicked, this, &DialogLoginForm2::onSignUpButtonClicked);
    connect(buttonLoginMode, &QPushButton::clicked, this, &DialogLoginForm2::onLoginModeButtonClicked);
    connect(buttonSignUpMode, &QPushButton::clicked, this, &DialogLoginForm2::onSignUpModeButtonClicked);
    connect(labelAgreeTerms, &ClickableLabel::clicked, this, &DialogLoginForm2::onAgreeTermsLabelClicked);
    connect(labelAgreeTerms, &QLabel::linkActivated, this, &DialogLoginForm2::onAgreeTermsLinkActivated);
    connect(labelForgetPassword, &ClickableLabel::clicked, this, &DialogLoginForm2::onFogetpasswordClicked);
    connect(buttonWhatIsAccount, &QPushButton::clicked, this, &DialogLoginForm2::onWhatIsAccountClicked);
    connect(checkAgreeTerms, &QCheckBox::stateChanged, this, &DialogLoginForm2::enableUi);
    for (QLineEdit* edit : {lineEditEmail, lineEditPassword, lineEditSignUpUsername, lineEditSignUpEmail,
                            lineEditSignUpEmail2, lineEditSignUpPassword})
        connect(edit, &QLineEdit::textChanged, this, &DialogLoginForm2::enableUi);
}

// The fields are children that QWidget's destructor deletes later, so they are still alive here.
// This covers a form destroyed without passing through done.
DialogLoginForm2::~DialogLoginForm2()
{
    clearPasswords();
}

// Any value but 0 shows the sign-up part, and mode() returns the value as given: setMode(5) signs
// up and reports 5. The builders must have run first.
void DialogLoginForm2::setMode(int mode)
{
    mode_ = mode;
    const bool signUp = mode != int(FormMode::login);
    setWindowTitle(loginAccountText(signUp ? LoginAccountText::signUp : LoginAccountText::login));
    // The default button follows the mode, so Enter acts on the part that is visible and not on
    // the hidden one.
    buttonSignUp->setDefault(signUp);
    buttonLogin->setDefault(!signUp);
    groupLogin->setVisible(!signUp);
    widgetLogin->setVisible(!signUp);
    groupSignUp->setVisible(signUp);
    widgetSignUp->setVisible(signUp);
    adjustSize();
}

// Both address fields keep their text when the mode changes, so the mode decides which one counts.
// The fields are not cleared on closing, so the address can still be read after the form has
// closed.
QString DialogLoginForm2::signUpEmail() const
{
    if (socialLoginUsed)
        return QString();
    return (mode_ == int(FormMode::login) ? lineEditEmail : lineEditSignUpEmail)->text().trimmed();
}

// Addresses are compared trimmed but case-sensitively: "a@b" matches " a@b ", while "A@b" does
// not. Two empty addresses would match as well, hence the separate test for an empty one.
void DialogLoginForm2::enableUi()
{
    buttonLogin->setEnabled(!lineEditEmail->text().trimmed().isEmpty() && !lineEditPassword->text().isEmpty());
    const QString email = lineEditSignUpEmail->text().trimmed();
    buttonSignUp->setEnabled(checkAgreeTerms->isChecked() && email == lineEditSignUpEmail2->text().trimmed()
                             && !email.isEmpty() && !lineEditSignUpUsername->text().isEmpty()
                             && !lineEditSignUpPassword->text().isEmpty());
}

// The proxy works on the shared Kesv::authUser() object, not a copy, so the credential has to be
// taken out of it again before returning.
void DialogLoginForm2::onLoginButtonClicked()
{
    Kesv::AuthUser& user = Kesv::authUser();
    user.setIdentity(lineEditEmail->text().trimmed());
    user.setCredential(lineEditPassword->text().trimmed());
    KesvAuthLoginProxy proxy(&user, nullptr);
    const int result = proxy.runProxyWithDialog(loginAccountText(LoginAccountText::loggingIn));
    // The password is kept no longer than the call.
    user.clearCredentials();
    // Clearing emits textChanged, so enableUi disables the login button. After a failed attempt
    // the address is still there and only the password must be typed again.
    lineEditPassword->clear();
    if (result == 1)
        accept();
}

// The record is a local declared before the proxy that points to it, so it outlives the proxy. The
// address is kept in its own variable because it is needed after the call.
void DialogLoginForm2::onSignUpButtonClicked()
{
    Kesv::SignUpUser account;
    account.setSignUpName(lineEditSignUpUsername->text().trimmed());
    const QString email = lineEditSignUpEmail->text().trimmed();
    account.setEmail(email);
    account.setPassword(lineEditSignUpPassword->text().trimmed());
    // The proxy forgets the record's texts when the call ends; the form's copy of the password goes too.
    KesvAuthSignUpProxy proxy(&account, nullptr);
    const int result = proxy.runProxyWithDialog(loginAccountText(LoginAccountText::loggingIn));
    lineEditSignUpPassword->clear();
    if (result != 1)
        return;
    // Reached only on success, so a refused sign-up leaves the shared user's identity as it was.
    Kesv::authUser().setIdentity(email);
    accept();
}

// Works only as a slot: called directly, sender() is null and nothing happens. The flag is set
// before the request, so signUpEmail() stays empty from the first click on, even if no page
// address arrives.
void DialogLoginForm2::onSocialButtonClicked()
{
    const auto* button = qobject_cast<const QPushButton*>(sender());
    if (!button)
        return;
    socialLoginUsed = true;
    const QString name = button->property("provider").toString();
    // Twitter gives 1 and facebook 2; google, like any other name, falls through to 0.
    const int provider = name == QLatin1String("twitter") ? 1 : name == QLatin1String("facebook") ? 2 : 0;
    Kesv::SocialOpenWeb request(authCallbackScheme(), requestKey_, provider);
    KesvAuthSocialOpenWebProxy proxy(&request, nullptr);
    proxy.runProxyWithDialog(loginMessageText(LoginMessageText::retrievingUrl));
    // The proxy's result is not looked at; a filled address is the sign that there is a page to
    // open. Nothing is accepted here, since the sign-in still has to happen in the browser.
    if (!request.url().isEmpty())
        openExternalUrl(QUrl(request.url()));
}

void DialogLoginForm2::onLoginModeButtonClicked()
{
    setMode(int(FormMode::login));
}

void DialogLoginForm2::onSignUpModeButtonClicked()
{
    setMode(int(FormMode::signUp));
}

void DialogLoginForm2::onAgreeTermsLabelClicked()
{
    checkAgreeTerms->toggle();
}

void DialogLoginForm2::onAgreeTermsLinkActivated(const QString& link)
{
    // The label reports the click right after the link, which toggles the box back.
    openExternalUrl(QUrl(link));
    // Both toggles run enableUi, so a ticked box goes off and on again and the sign-up button ends
    // as it began.
    checkAgreeTerms->toggle();
}

// The address is empty until setScreenLinks or a direct write to the field supplies it; the same
// goes for onWhatIsAccountClicked.
void DialogLoginForm2::onFogetpasswordClicked()
{
    openExternalUrl(QUrl(forgetPasswordUrl));
}

void DialogLoginForm2::onWhatIsAccountClicked()
{
    openExternalUrl(QUrl(whatIsAccountUrl));
}

// Accepting, rejecting and closing the window all pass through here, so the passwords are gone
// before exec() returns to the caller.
void DialogLoginForm2::done(int result)
{
    clearPasswords();
    QDialog::done(result);
}

// May run more than once for a form, from done and then from the destructor; clearing an empty
// field does nothing.
void DialogLoginForm2::clearPasswords()
{
    lineEditPassword->clear();
    lineEditSignUpPassword->clear();
}

void installLoginForm(LoginManager& manager)
{
    // The form gets no parent, so the unique_ptr is its sole owner.
    manager.formFactory = [](int mode) { return std::make_unique<DialogLoginForm2>(mode); };
    // The callback is stored in the manager it refers to, so the manager must stay at the same
    // address while the callback is in use.
    manager.signUpNoticeRunner = [&manager](const QString& email) {
        DialogSignUpFinishedForm notice;
        // Asked each time the notice is shown, not at installation, so links loaded later are
        // still used. Until they are loaded the notice keeps its own initial values.
        if (manager.screenInfos.infosLoaded()) {
            notice.whatIsRestrictionUrl = Kesv::appScreenLinkUrl(manager.screenInfos.whatIsRestrictionUrl()).toString();
            notice.doesNotReceiveEmailUrl =
                Kesv::appScreenLinkUrl(manager.screenInfos.doesNotReceiveEmailUrl()).toString();
        }
        notice.setEmail(email);
        runCloudDialog(notice);
    };
}
