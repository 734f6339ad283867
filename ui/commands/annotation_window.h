#pragma once

class QDockWidget;
class WidgetKesvAnnotationDetail;

// What annotation mode needs of the main window beyond ICommandWindow and ICloudSignIn: the detail dock
// and its panel, built with the other docks.
class IAnnotationWindow {
public:
    virtual ~IAnnotationWindow() = default;

    virtual QDockWidget* annotationDetailDock() const = 0;
    virtual WidgetKesvAnnotationDetail* annotationDetailPanel() const = 0;
};
