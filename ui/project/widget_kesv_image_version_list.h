#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

#include "ui/cloud/dialog_with_thumbnail.h"
#include "ui/kesv/list_fetch.h"
#include "ui/kesv/list_paging.h"
#include "ui/kesvmodel/kesv_annotation.h"
#include "ui/kesvmodel/kesv_image_version_list.h"
#include "ui/kesvwidgets/page_buttons.h"
#include "ui/project/version_preview_cache.h"
#include "ui/project/version_reference_panel.h"

class DialogVersionCreateBackgroundManager;
class KesvApiError;
class KesvImageGraphicsView;
class QDialogButtonBox;
class QFrame;
class QHBoxLayout;
class QItemSelectionModel;
class QLabel;
class QMouseEvent;
class QPlainTextEdit;
class QPushButton;
class QResizeEvent;
class QSplitter;
class QStandardItemModel;
class QTableView;
class QToolButton;
class VersionLocalAppend;
class WidgetKesvAnnotationDetail;

namespace Kesv {
class Annotation;
class AnnotationList;
class FileBase;
class ImageBase;
class ImageVersion;
class ImageVersionList;
class ResourceBase;
} // namespace Kesv

namespace tolv {
class CMangaAnnotation;
class CMangaAnnotationData;
} // namespace tolv

// The review window's content for one cloud image: a tool bar, the versions one page of 100 at a time, the
// selected version's preview with the review annotations drawn over it as marks, its notes, and the
// annotation panel. It works on its own copy of the image, and acts on the selected version by the role the
// service gives the user on the image.
class WidgetKesvImageVersionList : public WidgetWithThumbnail {
    Q_OBJECT

public:
    static constexpr int versionsPerPage = 100;
    static constexpr int maxCommentLength = 4096;

    explicit WidgetKesvImageVersionList(const Kesv::ResourceBase* resource, QWidget* parent = nullptr);
    ~WidgetKesvImageVersionList() override;

    // Gives the notes pane room for its label and four lines, then loads the image and its first page.
    void updateLayout() override;

    const Kesv::ImageBase* image() const { return image_.get(); }
    int currentVersionNumber() const { return currentVersionNumber_; }
    bool openAsReferenceChosen() const { return openAsReferenceChosen_; }
    // The version of the table's current row, or null.
    const Kesv::ImageVersion* selectedVersion() const;
    // Where the relative creation times take "now" from; the current time when none is set.
    void setNowSource(std::function<QDateTime()> now) { now_ = std::move(now); }
    // Three lines for a row's tool tip: picture size, dpi and bytes; who made it; when.
    static QString versionSummaryText(const Kesv::ImageVersion& version);
    tolv::CMangaAnnotation& annotationOverlay() { return *annotationOverlay_; }
    // The uploader a local file goes to as a new version; the main window's when none is set.
    void setVersionUploader(DialogVersionCreateBackgroundManager* uploader) { versionUploader_ = uploader; }
    void setReferencePanel(TVersionReferencePanel reference) { referencePanel_ = std::move(reference); }
    // The last local file added as a version, while its command lives; null before the first.
    const VersionLocalAppend* localAppend() const { return localAppend_.get(); }
    const VersionPreviewCache& previewImages() const { return previewImages_; }

    QToolButton* button_reload = nullptr;
    QToolButton* button_firstPage = nullptr;
    QToolButton* button_prevPage = nullptr;
    QLabel* label_page = nullptr;
    QToolButton* button_nextPage = nullptr;
    QToolButton* button_lastPage = nullptr;
    QToolButton* button_openAsReference = nullptr;
    QToolButton* button_appendLocalFile = nullptr;
    QToolButton* button_applyVersion = nullptr;
    QToolButton* button_updateVersionComment = nullptr;
    QToolButton* button_removeVersion = nullptr;
    QToolButton* button_tableViewFullColumn = nullptr;
    QToolButton* button_annotationVisible = nullptr;
    QSplitter* splitter_lr = nullptr;
    QTableView* tableView = nullptr;
    QSplitter* splitter_tb = nullptr;
    KesvImageGraphicsView* widget_preview = nullptr;
    QWidget* widget_commentArea = nullptr;
    QLabel* label_comment = nullptr;
    QPlainTextEdit* text_comment = nullptr;
    WidgetKesvAnnotationDetail* widget_annotationDetail = nullptr;
    QDialogButtonBox* buttonBox = nullptr;
    QPushButton* button_open = nullptr;
    QPushButton* button_close = nullptr;

signals:
    void openVersionClicked();
    void closeButtonClicked();
    void openAsReferenceClicked();

public slots:
    void onUiPixelRatioChanged();
    void applyVersion();
    void appendLocalFile();
    void enableUpdateVersionComment();
    void openVersion();
    void openAsReference();
    void removeVersion();
    void selectVersion();
    void updateVersionComment();
    void annotationVisibleButtonToggled();
    void tableViewFullColumnButtonToggled();
    void onCloseButtonClicked();
    void onUpdateVersionCommentClicked();
    void loadImage();
    void loadAnnotationList();
    void loadImageVersionList();
    // The steps after the image's fetch and the preview's download.
    void onImageFetchFinished();
    void onFileFetchFinished(Kesv::FileBase& file);
    // A failed call is shown and leaves the controls as they may be used.
    void showFailure(const KesvApiError& error);
    void onAnnotationChanged(Kesv::Annotation* annotation);
    void onAnnotationDeleted(Kesv::Annotation* annotation);
    void onOpenVersionAnnotation(Kesv::Annotation* annotation, int versionNumber);
    void onImageViewClicked(QMouseEvent* event);
    void onImageViewResized(QResizeEvent* event);

private:
    // The query of the next page, once what shows the page before is emptied; null without an image.
    std::unique_ptr<Kesv::ImageVersionList> newVersionQuery();
    void showVersions();
    // A failure keeps the page shown.
    void onVersionListFailed(const KesvApiError& error);
    void buildForm();
    // The form's sections, top to bottom: the tool bar of four groups, the panes, the button box.
    QWidget* buildToolBar();
    void buildNavGroup(QWidget* toolBarArea, QHBoxLayout* bar);
    void buildEditGroup(QWidget* toolBarArea, QHBoxLayout* bar);
    void buildViewGroup(QWidget* toolBarArea, QHBoxLayout* bar);
    // The table, the preview over the notes, and the annotation panel, side by side.
    QSplitter* buildPanes();
    void buildVersionTable();
    void buildNotesArea();
    QDialogButtonBox* buildButtonBox();
    void connectForm();
    PageButtons pageButtons() const;
    void selectRow(int row);
    // The row whose version number is the given one, or -1.
    int rowOfVersion(int versionNumber) const;
    void updatePageLabel();
    void disableControls();
    const Kesv::ImageVersion* updateControls();
    bool isApplied(const Kesv::ImageVersion& version) const;
    // Drops the marks and the records they were built from; no mark answers a click until the next draw.
    void resetOverlay();
    void deleteAnnotationList();
    // Fetches the annotations modally when there are none yet, then builds the marks of the version.
    void buildMarksFor(int versionNumber, bool fetchWhenMissing);
    void loadPreview(const Kesv::ImageVersion& version);
    void redrawPreview(const Kesv::ImageVersion* version);
    void drawPreview(const QImage& picture);
    void openAnnotationDetail(const Kesv::Annotation& annotation);
    // Empties the detail panel and hides it; its annotation belongs to a list about to go.
    void releaseAnnotationDetail();
    bool onMarksClicked(double x, double y, const std::vector<tolv::CMangaAnnotationData>& hits);
    static bool versionListAnnotationCallback(double x, double y, const std::vector<tolv::CMangaAnnotationData>& hits,
                                              void* widget);

    QStandardItemModel* versionModel_;
    QItemSelectionModel* versionSelection_;
    std::unique_ptr<Kesv::ImageBase> image_;
    // The pages of versions; the fetch is one of the widget's running calls.
    KesvPagedListModel<Kesv::ImageVersionList> versions_{this, versionsPerPage, this};
    int currentVersionNumber_ = -1;
    VersionPreviewCache previewImages_;
    std::unique_ptr<tolv::CMangaAnnotation> annotationOverlay_;
    // The image's annotations, all versions' at once; the fetch is one of the widget's running calls.
    KesvPagedListModel<Kesv::AnnotationList> annotations_{this, 0, this};
    // The panel shows its own copy: the list it came from may be fetched again while it is open. Copies
    // it showed before stay until the window goes, since a call the panel started may still write into one.
    std::unique_ptr<Kesv::Annotation> shownAnnotation_;
    std::vector<std::unique_ptr<Kesv::Annotation>> retiredAnnotations_;
    QList<int> savedSplitterSizes_;
    QString savedComment_;
    bool openAsReferenceChosen_ = false;
    bool laidOut_ = false;
    std::function<QDateTime()> now_;
    DialogVersionCreateBackgroundManager* versionUploader_ = nullptr;
    TVersionReferencePanel referencePanel_;
    std::unique_ptr<VersionLocalAppend> localAppend_;
};
