#pragma once

struct CommandBars;
class ICommandWindow;
class IAnnotationWindow;
class ICloudSignIn;
class QPoint;
class ToolCommands;

namespace Kesv {
class Annotation;
class ArtworkBase;
} // namespace Kesv

// Annotation mode on the current canvas: the cloud bar's button and the annotation bar (fetch again, mark
// all read, add, the filters), and the detail dock that shows one annotation. The mode needs a canvas, a
// login and a cloud-saved document; it takes the hand tool. The commands reach the window through
// ICommandWindow, IAnnotationWindow and ICloudSignIn, and press the buttons of the command bars.
class AnnotationCommands {
public:
    AnnotationCommands(ICommandWindow& window, IAnnotationWindow& host, ICloudSignIn& signIn, ToolCommands& tools,
                       const CommandBars& bars)
        : window_(window), host_(host), signIn_(signIn), tools_(tools), bars_(bars)
    {
    }
    AnnotationCommands(const AnnotationCommands&) = delete;
    AnnotationCommands& operator=(const AnnotationCommands&) = delete;

    // Starts the mode: on success the annotation bar shows and the hand tool is taken. True when the
    // mode is on.
    bool StartAnnotationMode();
    // The mode ends: both buttons unchecked, the bar and the detail dock hidden, the current canvas's
    // marks removed.
    void FinishAnnotationMode();
    // The cloud bar's button: checked starts the mode, unchecked ends it.
    void onAnnotationClicked(bool checked);
    // Adding an annotation needs the mode and a canvas that may take annotations.
    void onAnnotationAddClicked(bool checked);
    // The annotation bar on the current canvas: fetch again, mark all read, the filter changed.
    void onAnnotationReloadClicked();
    void onAnnotationMarkBulkClicked();
    void OnAnnotationFilterChanged();
    // The detail panel shown holds strokes back; hidden, it leaves no annotation selected.
    void OnAnnotationDetailClosed(bool visible);
    // The detail panel changed or deleted the annotation it shows.
    void OnAnnotationChanged(Kesv::Annotation* annotation);
    void OnAnnotationDeleted(Kesv::Annotation* annotation);

    // Shows the annotation in the detail dock; a hidden dock opens at the point (global), kept within
    // the window's bottom-right corner. A version of -1 stands for the current canvas's.
    void OpenAnnotationDetail(const QPoint& pos, const Kesv::ArtworkBase* artwork, Kesv::Annotation* annotation,
                              int version);
    void CloseAnnotationDetail();

    // The filter the bar's buttons choose, the active ones only when none is checked.
    int annotationFilter() const;
    // The canvas ends or starts adding an annotation: the add button follows.
    void SetAddingAnnotation(bool on);
    bool isAddingAnnotation() const;

private:
    // Neither button checked, the annotation bar hidden.
    void leaveAnnotationBar();

    ICommandWindow& window_;
    IAnnotationWindow& host_;
    ICloudSignIn& signIn_;
    ToolCommands& tools_;
    const CommandBars& bars_;
};
