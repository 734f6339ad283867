#include "ui/commandgroups/cloud_session.h"

#include <QAction>
#include <QDir>
#include <QDockWidget>
#include <QIcon>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QScreen>
#include <QSettings>
#include <QToolButton>

#include "app/app_context.h"
#include "engine/document/manga_document.h"
#include "ui/canvas/canvas_command_dialogs.h"
#include "ui/canvas/canvas_command_families.h"
#include "ui/canvas/canvas_host.h"
#include "ui/canvas/canvas_message_box.h"
#include "ui/canvas/widget_auto_save.h"
#include "ui/canvas/widget_central.h"
#include "ui/canvas/widget_child.h"
#include "ui/commandgroups/command_bars.h"
#include "ui/commands/cloud_session_window.h"
#include "ui/commands/command_window.h"
#include "ui/common/file_dialogs.h"
#include "ui/common/hint_bubble.h"
#include "ui/home/dialog_kesv_library_settings.h"
#include "ui/kesv/kesv_api_error.h"
#include "ui/kesv/login_manager.h"
#include "ui/kesvmodel/kesv_user.h"
#include "ui/kesvwidgets/cloud_notice_box.h"
#include "ui/kesvwidgets/dialog_network_call.h"
#include "ui/signin/dialog_login_form.h"
#include "ui/signin/dialog_require_sign_up.h"
#include "ui/versionupload/version_upload_failed.h"
#include "ui/versionupload/version_upload_manager.h"

namespace {

// How the network button shows each login state (logged in, logged out, offline), and the larger
// icon of the first-run hint.
struct TLoginLook {
    const char* icon;
    const char* status;
    const char* hintIcon;
};

constexpr TLoginLook loginLooks[] = {
    {":/images/network_loggedin.png", "loggedin", ":/images/network_loggedin@2x.png"},
    {":/images/network_loggedout.png", "loggedout", ":/images/network_loggedout@2x.png"},
    {":/images/network_offline.png", "offline", ":/images/network_offline@2x.png"},
};

const QString hintCountKey = QStringLiteral("dialogNetwork/noticeCount");
// The hint bubble shows on this many first hides of the home dialog over the program's life.
constexpr int hintShowings = 5;
constexpr int networkIconSize = 16;
// The hint's arrow points from the bubble back at the button on its left.
constexpr char16_t leftArrow = u'\u2190';

// Where the hint may stand: the window's own area on its screen, clear of every dock open on it (docked or
// floating, title bars included), with the canvas area as the place left when the tool bar has no room.
QRect hintPlaceFor(const QWidget& button, const QSize& size, const QWidget& window, const QWidget& canvasArea)
{
    const auto globalRect = [](const QWidget& widget) {
        return widget.isWindow() ? widget.frameGeometry() : QRect(widget.mapToGlobal(QPoint(0, 0)), widget.size());
    };
    QList<QRect> docks;
    for (const QDockWidget* dock : window.findChildren<QDockWidget*>())
        if (dock->isVisible())
            docks.append(globalRect(*dock));
    QRect room(window.mapToGlobal(QPoint(0, 0)), window.size());
    if (const QScreen* screen = button.screen())
        room &= screen->availableGeometry();
    return hintBubblePlace(globalRect(button), size, docks, room, globalRect(canvasArea));
}

enum class SessionMessageText { cloudService = 9100, openNetworkDialog = 10006 };
enum class SessionAccountText { uploadingWork = 8202 };

} // namespace

void CloudSession::build(const QString& dataFolder, THomeWindowHooks hooks)
{
    QWidget* parent = window_.commandParent();
    loginManager_ = new LoginManager(parent);
    installLoginForm(*loginManager_);
    installCallWaitDialog();
    installCloudNoticeBoxes();
    loginManager_->networkIniPath = dataFolder + QStringLiteral("Network.ini");
    loginManager_->closeCloudCanvases = [this] { return host_.closeProjectAndCloudCanvases(); };
    QObject::connect(loginManager_, &LoginManager::loginStateChanged, parent, [this](LoginManager::LoginState state) {
        // Replies that arrive during the close sequence's waits change nothing any more.
        if (host_.isClosing())
            return;
        if (state == LoginManager::LoggedIn)
            showLoginState(DialogNetwork::LoggedIn);
        else if (state == LoginManager::Offline)
            showLoginState(DialogNetwork::Offline);
        else
            showLoginState(DialogNetwork::LoggedOut);
    });
    homeDialog_ = new DialogNetwork(dataFolder, parent);
    homeDialog_->setLoginManager(loginManager_);
    homeDialog_->configSettings = &window_.settings();
    // The tutorial library keeps its folder in Config.ini and opens its lessons as canvases; it forgets
    // both with the window.
    TKesvLibraryHost& library = kesvLibraryHost();
    library.config = &window_.settings();
    library.openDocument = [this](const QString& path) { return files_.openDocumentPath(path, true, false); };
    QObject::connect(parent, &QObject::destroyed, [] {
        TKesvLibraryHost& host = kesvLibraryHost();
        host.config = nullptr;
        host.openDocument = nullptr;
    });
    QObject::connect(window_.action(ActionId::CloudApplyContest), &QAction::triggered, homeDialog_,
                     &DialogNetwork::onButtonApplyContestClicked);
    QObject::connect(window_.action(ActionId::CloudSendToPublisher), &QAction::triggered, homeDialog_,
                     &DialogNetwork::onButtonSendToPublisherClicked);
    QObject::connect(loginManager_, &LoginManager::profileFinished, homeDialog_, &DialogNetwork::networkStatusToUi);
    QObject::connect(homeDialog_, &DialogNetwork::firstHiddenDialog, parent,
                     [this](DialogNetwork::NetworkStatus status) { onDialogNetworkFirstHidden(status); });
    QObject::connect(homeDialog_, &DialogNetwork::recoverAutoSaveRequested, parent,
                     [this](bool loggedIn) { recoverAutoSave(loggedIn); });
    homeDialog_->setWindowHooks(std::move(hooks));
}

void CloudSession::setHomeNetworkStatus(DialogNetwork::NetworkStatus status)
{
    if (homeDialog_)
        homeDialog_->networkStatus = status;
}

void CloudSession::showLoginState(DialogNetwork::NetworkStatus status)
{
    // The close sequence's waits may deliver a late state: the bar is being taken down.
    if (host_.isClosing())
        return;
    setHomeNetworkStatus(status);
    const TLoginLook& look = loginLooks[status];
    QToolButton* button = bars_.network;
    if (!button)
        return;
    const QString tip = AppContext::instance().messageText(int(SessionMessageText::cloudService));
    button->setIcon(QIcon(QString::fromLatin1(look.icon)));
    button->setToolTip(tip);
    button->setStatusTip(tip);
    button->setIconSize(QSize(networkIconSize, networkIconSize));
    button->setProperty("LoginStatus", QString::fromLatin1(look.status));
}

void CloudSession::onDialogNetworkFirstHidden(DialogNetwork::NetworkStatus status)
{
    if (host_.isClosing())
        return;
    QSettings& settings = window_.settings();
    const int shown = settings.value(hintCountKey, 0).toInt();
    if (shown >= hintShowings)
        return;
    // A bubble of the window's own rather than What's This, which wraps its text to a width of its choosing:
    // its lines reached down over the docks under the tool bar.
    QToolButton* button = bars_.network;
    if (button) {
        if (!hint_)
            hint_ = new HintBubble(window_.commandParent());
        hint_->setHint(QPixmap(QString::fromLatin1(loginLooks[status].hintIcon)),
                       QChar(leftArrow)
                           + AppContext::instance().messageText(int(SessionMessageText::openNetworkDialog)));
        hint_->setGeometry(hintPlaceFor(*button, hint_->sizeHint(), *window_.commandParent(), *window_.canvasArea()));
        hint_->show();
    }
    settings.setValue(hintCountKey, shown + 1);
}

void CloudSession::showHomeDialog()
{
    if (!homeDialog_)
        return;
    if (homeDialog_->isHidden())
        homeDialog_->show();
    homeDialog_->setWindowState((homeDialog_->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    homeDialog_->raise();
    homeDialog_->activateWindow();
}

void CloudSession::recoverAutoSave(bool loggedIn)
{
    // The home dialog reports the login state after every check; the copies are offered once.
    WidgetCentral* central = window_.canvasArea();
    if (host_.isClosing() || autoSaveRecovered_ || !central->autoSave)
        return;
    autoSaveRecovered_ = true;
    central->autoSave->recover(loggedIn);
}

bool CloudSession::signedInOrPrompted()
{
    // The prompt's acceptance lets the command go on, whatever the sign-in state is afterwards.
    return Kesv::isLoggedIn() || requireSignUp();
}

bool CloudSession::requireSignUp()
{
    // Without the service the sign-up form would lead nowhere.
    if (!serviceConfiguredOrNoticeShown())
        return false;
    DialogRequireSignUp dialog(loginManager_);
    return window_.runCommandDialog(dialog);
}

bool CloudSession::requireSignUp(const QString& message1, const QString& message2)
{
    if (!serviceConfiguredOrNoticeShown())
        return false;
    DialogRequireSignUp dialog(loginManager_);
    dialog.setMessage1(message1);
    dialog.setMessage2(message2);
    return window_.runCommandDialog(dialog);
}

bool CloudSession::offerCloudSave(WidgetChild& child, int textId, int informativeId)
{
    if (child.document().artworkId >= 0)
        return true;
    const AppContext& context = AppContext::instance();
    TCanvasBoxRequest box;
    box.icon = QMessageBox::Information;
    box.text = context.messageText(textId);
    box.informativeText = context.messageText(informativeId);
    box.buttons = QMessageBox::Yes | QMessageBox::No;
    box.defaultButton = QMessageBox::Yes;
    if (showCanvasBox(box) != QMessageBox::Yes)
        return false;
    return runCloudSaveWait(child, context.accountText(int(SessionAccountText::uploadingWork)));
}

void CloudSession::startVersionUploads()
{
    QWidget* parent = window_.commandParent();
    versionUploader_ = new DialogVersionCreateBackgroundManager(parent);
    loginManager_->queuedUploadCount = [uploader = versionUploader_] { return uploader->uploadCount(); };
    loginManager_->dropQueuedUploads = [uploader = versionUploader_] { uploader->cancelAll(true); };
    QObject::connect(versionUploader_, &DialogVersionCreateBackgroundManager::uploadEnded, parent,
                     [this](const QUuid& canvas, bool success, int versionNumber) {
                         onVersionUploadEnded(canvas, success, versionNumber);
                     });
    // Asked once the failing call has ended, not inside its reply.
    QObject::connect(
        versionUploader_, &DialogVersionCreateBackgroundManager::uploadKeptAsFailed, parent,
        [this](const QUuid& localUuid) { offerFailedVersionUpload(localUuid); }, Qt::QueuedConnection);
    reportRecoveredUploads(*versionUploader_, parent);
    for (const QUuid& failed : versionUploader_->failedUploads())
        offerFailedVersionUpload(failed);
}

void CloudSession::onVersionUploadEnded(const QUuid& canvas, bool success, int versionNumber)
{
    for (QMdiSubWindow* window : window_.canvasArea()->mdiArea->subWindowList()) {
        auto* child = qobject_cast<WidgetChild*>(window->widget());
        if (child && child->uuid == canvas) {
            child->cloud().onUploadEnded(success, versionNumber);
            return;
        }
    }
}

void CloudSession::offerFailedVersionUpload(const QUuid& localUuid)
{
    if (!versionUploader_)
        return;
    QWidget* parent = window_.commandParent();
    offerFailedUpload(*versionUploader_, localUuid, parent, [parent](const QString& caption, const QString& name) {
        return saveFileDialog(parent, caption, QDir::home().filePath(name), QStringLiteral("*.kzp"));
    });
}
