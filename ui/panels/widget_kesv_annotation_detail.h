#pragma once

#include <QWidget>

#include <cstddef>

class IHostCanvases;
class KesvApiError;
class QLabel;
class QListView;
class QPlainTextEdit;
class QPushButton;
class QStandardItemModel;
class QToolButton;

namespace Kesv {
class Annotation;
class ArtworkBase;
} // namespace Kesv

// The panel of one review annotation of a cloud image: its comments, newest first, and the commands on
// the annotation and on single comments. Every command but copying and opening a version is one cloud
// call; while it runs the controls are off, and its reply rebuilds the panel from the annotation.
class WidgetKesvAnnotationDetail : public QWidget {
    Q_OBJECT

public:
    explicit WidgetKesvAnnotationDetail(QWidget* parent = nullptr);

    // Shows the annotation of the artwork (neither owned), or clears the panel for none. A version of
    // -1 stands for the version of the current canvas's document.
    void setAnnotation(const Kesv::ArtworkBase* artwork, Kesv::Annotation* annotation, int versionNumber);
    Kesv::Annotation* annotation() const { return annotation_; }
    void setVersionNumber(int versionNumber);
    // Colours the rows of the comments made on the version, when highlighting is on.
    void highlightVersion(int versionNumber);
    void setHighlightEnabled(bool enabled) { highlightEnabled_ = enabled; }
    void setReloadButtonVisible(bool visible);
    void setOpenVersionEnabled(bool enabled) { openVersionEnabled_ = enabled; }

    // Where a version of -1 is read: the document of the current canvas.
    IHostCanvases* host = nullptr;

    QToolButton* buttonReload = nullptr;
    QToolButton* buttonMark = nullptr;
    QToolButton* buttonUnmark = nullptr;
    QToolButton* buttonInactivate = nullptr;
    QToolButton* buttonReactivate = nullptr;
    QToolButton* buttonRemove = nullptr;
    QWidget* widgetNewComment = nullptr;
    QLabel* labelNewComment = nullptr;
    QPushButton* buttonAddComment = nullptr;
    QPlainTextEdit* textNewComment = nullptr;
    QListView* listView = nullptr;
    QStandardItemModel* model = nullptr;

signals:
    // A cloud call on the annotation finished without error.
    void annotationChanged(Kesv::Annotation* annotation);
    // The user confirmed the deletion of the annotation and the service deleted it.
    void annotationDeleted(Kesv::Annotation* annotation);
    void openVersionRequested(Kesv::Annotation* annotation, int versionNumber);

public slots:
    void addComment();
    void commentToClipbord();
    void inactivate();
    void mark();
    void openVersion();
    void reactivate();
    void reload();
    void removeComment();
    void removeThis();
    void unmark();
    void showCommentContextMenu(const QPoint& pos);
    void updateWidgetNewComment();
    // The end of a call on the shown annotation (a null error on success).
    void annotationApiFinished(KesvApiError* error);

protected:
    // Ctrl+Return sends the new comment; the keypad's Enter does not.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void rebuildComments();
    void updateControls();
    void disableControls(bool keepNewComment);
    // Sends the endpoint's call on the shown annotation with its end going to annotationApiFinished;
    // `prepare` sets what the call sends beyond its arguments.
    template <class Endpoint, class Prepare = std::nullptr_t>
    void sendAnnotationCall(typename Endpoint::Args args, bool keepNewComment, Prepare prepare = nullptr);
    // The index of the comment of the list's current row, or -1.
    int chosenComment() const;
    bool canRemoveComment(int index) const;
    // The warning that a deletion cannot be undone, titled by the account text; true on OK.
    bool confirmDeletion(int textId);
    int effectiveVersion() const;

    const Kesv::ArtworkBase* artwork_ = nullptr;
    Kesv::Annotation* annotation_ = nullptr;
    int versionNumber_ = -1;
    int highlightedVersion_ = -1;
    bool highlightEnabled_ = false;
    bool openVersionEnabled_ = false;
    int runningCalls_ = 0;
};
