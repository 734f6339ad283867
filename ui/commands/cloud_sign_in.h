#pragma once

class QString;
class WidgetChild;

// The sign-in and the cloud save the cloud commands ask for before they act on the current canvas.
class ICloudSignIn {
public:
    virtual ~ICloudSignIn() = default;

    // True when a user is signed in, or the sign-in prompt was accepted.
    virtual bool signedInOrPrompted() = 0;
    // The sign-in dialog with its two lines saying what it is for; true when a user is signed in after it.
    virtual bool requireSignUp(const QString& message1, const QString& message2) = 0;
    // For a canvas without a cloud artwork: asks whether to save it to the cloud first (the box of the two
    // general messages) and saves it. True when the canvas is (now) cloud-saved.
    virtual bool offerCloudSave(WidgetChild& canvas, int textId, int informativeId) = 0;
};
