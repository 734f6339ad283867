#pragma once

#include "ui/commands/cloud_sign_in.h"
#include "ui/home/dialog_network.h"

struct CommandBars;
class DialogVersionCreateBackgroundManager;
class HintBubble;
class ICloudSessionWindow;
class ICommandWindow;
class IHostFiles;
class LoginManager;
class QString;
class QUuid;
struct THomeWindowHooks;
class WidgetChild;

// The window's side of the cloud service: the login state holder, the home dialog and the network button
// that shows the login state, the sign-in prompts and the offer of a cloud save, and the autosave copies
// offered back once the login state is known, and the background version uploader. It reaches the window
// through ICommandWindow and ICloudSessionWindow.
class CloudSession : public ICloudSignIn {
public:
    CloudSession(ICommandWindow& window, IHostFiles& files, ICloudSessionWindow& host, const CommandBars& bars)
        : window_(window), files_(files), host_(host), bars_(bars)
    {
    }
    CloudSession(const CloudSession&) = delete;
    CloudSession& operator=(const CloudSession&) = delete;

    // The login manager and the home dialog, children of the window, once Network.ini's folder is known;
    // the home dialog reaches the window through the hooks. The tutorial library's folder and lesson
    // opening go with them until the window goes.
    void build(const QString& dataFolder, THomeWindowHooks hooks);
    // Null before build.
    LoginManager* loginManager() const { return loginManager_; }
    DialogNetwork* homeDialog() const { return homeDialog_; }
    // The background version uploader, made by the start-up tick: it resumes the pending cloud uploads,
    // reports those recovered and asks what becomes of each that failed for good; a logout asks about the
    // queued ones. Null before.
    void startVersionUploads();
    DialogVersionCreateBackgroundManager* versionUploader() const { return versionUploader_; }

    // The home dialog keeps the state for its first hide.
    void setHomeNetworkStatus(DialogNetwork::NetworkStatus status);
    // The network button's icon, tips and "LoginStatus" follow the state.
    void showLoginState(DialogNetwork::NetworkStatus status);
    // The first hides of the home dialog over the program's life point a hint at the network button, a
    // bubble beside it that covers no dock.
    void onDialogNetworkFirstHidden(DialogNetwork::NetworkStatus status);
    // Shows the home dialog, brought to the front.
    void showHomeDialog();
    // Offers the autosave copies back, once per run, when the login state is known.
    void recoverAutoSave(bool loggedIn);

    bool signedInOrPrompted() override;
    // The sign-in dialog; true when accepted.
    bool requireSignUp();
    bool requireSignUp(const QString& message1, const QString& message2) override;
    bool offerCloudSave(WidgetChild& canvas, int textId, int informativeId) override;

private:
    // The uploader's report goes to the canvas the job came from, when it is still open.
    void onVersionUploadEnded(const QUuid& canvas, bool success, int versionNumber);
    // Asks what becomes of a cloud save whose upload failed for good.
    void offerFailedVersionUpload(const QUuid& localUuid);

    ICommandWindow& window_;
    // Opens the tutorial library's lessons as canvases.
    IHostFiles& files_;
    ICloudSessionWindow& host_;
    const CommandBars& bars_;
    LoginManager* loginManager_ = nullptr;
    DialogNetwork* homeDialog_ = nullptr;
    DialogVersionCreateBackgroundManager* versionUploader_ = nullptr;
    bool autoSaveRecovered_ = false;
    // The hint bubble, a popup of the window, made at its first showing.
    HintBubble* hint_ = nullptr;
};
