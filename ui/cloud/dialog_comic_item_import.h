#pragma once

#include <QFutureWatcher>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

#include "engine/base/msec_timer.h"
#include "ui/cloud/dialog_with_thumbnail.h"
#include "ui/kesv/cloud_poll.h"
#include "ui/kesv/single_call.h"
#include "ui/kesvmodel/kesv_permission_role.h"

class KesvApiError;
class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStandardItemModel;
class QTableView;
class QToolButton;
class QWidget;

namespace Kesv {
class FileUploadInfo;
class ImageBase;
class ImageContainerBase;
class ImageFile;
class ImageVersion;
} // namespace Kesv

struct TImportPageWork;

// Turns local pictures and documents into pages of a cloud comic, one table row a file. Without a comic
// the first importable file gives the page size and the run first creates a new comic under the typed
// title, owned by the chosen team; with one its page size holds. Ok runs the checked rows one after the other: each
// file becomes a native document, a page item is created for it and the document goes up as the page's first version.
// Close ends the dialog accepted, before or after a run. A row's file work (the conversion, the stamp of
// the artwork link and the digest) runs off the GUI thread; Cancel meanwhile drops it with its file.
class DialogComicItemImport : public DialogWithThumbnail {
    Q_OBJECT

public:
    // The data of a row, on its first cell.
    enum Role {
        SourcePathRole = Qt::UserRole + 1,
        ConvertedPathRole,
        WidthRole,
        HeightRole,
        DpiRole,
        LayerCountRole,
        StatusRole,
        ImportableRole,
    };
    // An upload the host cut off is sent again after this wait, at most this many times more.
    static constexpr int uploadRetryWaitMsec = 500;
    static constexpr int maxUploadRetries = 5;

    // A row's state.
    enum RowStatus { notStarted = -1, waiting, completed, processing, failed, canceled, skipped };

    // Width, height, resolution and layer count of a file, read from its header where the format has
    // one; all 0 and not readable when nothing could be learned.
    struct TImportFileProbe {
        int width = 0;
        int height = 0;
        int dpi = 0;
        int layerCount = 0;
        bool readable = false;
    };

    // The comic is not owned; without one the dialog makes (and owns) the comic it creates.
    explicit DialogComicItemImport(Kesv::ImageContainerBase* comic = nullptr, QWidget* parent = nullptr);
    ~DialogComicItemImport() override;

    // The given comic, or the one the run created (owned by the dialog: use it before destroying it);
    // null while none exists.
    Kesv::ImageContainerBase* comic() const { return comic_; }

    void addFiles(const QStringList& paths);
    bool canStartImport() const;
    static bool isImportableSuffix(const QString& suffix);
    static TImportFileProbe probeFile(const QString& path);
    void setRowMessage(int row, const QString& text);
    void setRowStatus(int row, int status);
    int rowStatus(int row) const;
    QString rowMessage(int row) const;

    // Chooses the files to add; by default the system's file dialog. Tests replace it.
    std::function<QStringList()> chooseFiles;

    // The team that will own a new comic; hidden when the comic is given.
    QWidget* widget_team = nullptr;
    QComboBox* combo_team = nullptr;
    QToolButton* button_teamReload = nullptr;
    QLabel* label_title = nullptr;
    QLineEdit* lineEdit_title = nullptr;
    QLabel* label_canvasSizeTitle = nullptr;
    QLabel* label_canvasSize = nullptr;
    QWidget* widget_progress = nullptr;
    QProgressBar* progressBar = nullptr;
    QLabel* label_images = nullptr;
    QPushButton* button_openFileDialog = nullptr;
    QTableView* tableView = nullptr;
    QDialogButtonBox* buttonBox = nullptr;
    QStandardItemModel* model = nullptr;

    // A team must make the user its owner to own a new comic.
    int requiredTeamPermission() const override { return int(Kesv::PermissionRole::owner); }
    QComboBox* teamComboBox() const override { return combo_team; }
    QAbstractButton* teamReloadButton() const override;

signals:
    // The request chain of the current row has ended.
    void itemImportFinished();

public slots:
    // Closes at once: nothing runs when Close can be pressed.
    void accept() override;
    void reject() override;
    void onOkButtonClicked();
    void onCancelButtonClicked();
    void onTitleChanged(const QString& text);
    void onOpenFileDialogClicked();
    void onTableViewHeaderClicked(int section);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private slots:
    void onPageConverted();
    void onPageStamped();

private:
    // The ends of a row's calls (a null error on success); the version's create hands over where the
    // page's bytes go.
    void onItemCreated(KesvApiError* error);
    void onItemPolled(KesvApiError* error);
    void onFetchFinished(KesvApiError* error);
    void onVersionCreated(KesvApiError* error, std::unique_ptr<Kesv::FileUploadInfo> info);
    void onFileUploaded(KesvApiError* error);
    void onVersionCreateCompleted(KesvApiError* error);
    // The constructor's parts, in the order the widgets are made: the team row, the title, size,
    // progress and file widgets, their layout, the table's columns, the comic's title and size, and
    // the wiring of the controls.
    void buildTeamRow();
    void buildFields();
    void layOutRows();
    void buildColumns();
    void showComic();
    void connectControls();
    void updateOkButton();
    void showCanvasSize(const QString& width, const QString& height, const QString& dpi);
    void setImportable(int row, bool importable);
    bool createComic();
    // Takes the rows from the current one on; rows that end at once are passed, the first whose
    // requests start returns, and after the last the run ends.
    void runRows();
    // Starts the conversion of the row into its native document; false when the row ended at once.
    bool startRow(int row);
    // Runs the step of the current row's file work on a worker; its end calls `done` here.
    void startPageWork(std::shared_ptr<TImportPageWork> work, void (*step)(TImportPageWork&),
                       void (DialogComicItemImport::*done)());
    std::shared_ptr<TImportPageWork> takePageWork();
    // Drops the file work under way, which then removes its file itself; false when none runs.
    bool dropPageWork();
    void removeConverted(int row);
    void endRow(int status, const QString& message = QString());
    void failRow(KesvApiError* error);
    void finishRun();
    // Sends the endpoint's call as the one running, its end going to `answered` unless it was dropped.
    template <class Endpoint, class Answered>
    void send(typename Endpoint::Args args, Answered answered);
    void uploadFile();
    // Asks again for the item the service is still making, after the poll's next wait; past the
    // deadline the row fails with what the creation said.
    void waitForItem();
    // Ends a wait for the item, or for the next send of an upload the host cut off, at once, as
    // cancelled.
    void cancelWaits();

    Kesv::ImageContainerBase* comic_;
    std::unique_ptr<Kesv::ImageContainerBase> ownedComic_;
    bool ownsComic_;
    int projectWidth_ = 0;
    int projectHeight_ = 0;
    int projectDpi_ = 0;
    qint64 owner_ = -1;
    bool running_ = false;
    bool canceled_ = false;
    bool rejectWhenDone_ = false;
    bool headerCheckState_ = false;
    int currentRow_ = -1;
    int uploadRetryCount_ = 0;
    QString itemCreateError_;
    CloudPoll itemPoll_;
    tolv::MsecTimer* itemPollTimer_;
    tolv::MsecTimer* uploadRetryTimer_;
    KesvSingleCall call_;
    std::unique_ptr<Kesv::ImageBase> currentItem_;
    std::unique_ptr<Kesv::ImageVersion> currentVersion_;
    std::unique_ptr<Kesv::FileUploadInfo> uploadInfo_;
    std::unique_ptr<Kesv::ImageFile> uploadFile_;
    std::shared_ptr<TImportPageWork> pageWork_;
    QFutureWatcher<void>* pageWatcher_ = nullptr;
};
