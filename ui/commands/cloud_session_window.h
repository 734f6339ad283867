#pragma once

// What the sign-in and the home dialog need of the main window beyond ICommandWindow: whether its close
// sequence has begun (late login states and checks change nothing then) and the canvases a logout closes.
class ICloudSessionWindow {
public:
    virtual ~ICloudSessionWindow() = default;

    virtual bool isClosing() const = 0;
    // Closes the open project and every cloud canvas in turn; false at the first that refuses.
    virtual bool closeProjectAndCloudCanvases() = 0;
};
