/*
 * Imports picture files as the pages of a comic, one table row at a time. addFiles probes the
 * files and fills the rows; OK first makes a comic when none was given, then runRows walks the
 * rows. A row goes through a fixed chain: convert on a worker, create the item, fetch it, stamp
 * its ids into the converted copy, create a version, upload, report completion. The answer to one
 * step starts the next. currentRow_, currentItem_, currentVersion_ and uploadInfo_ belong to the
 * row in progress, so two rows must not overlap.
 */
#include "ui/cloud/dialog_comic_item_import.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QUuid>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <iterator>

#include "app/app_context.h"
#include "engine/document/manga_document.h"
#include "engine/document/side_document.h"
#include "engine/files/file_paths.h"
#include "engine/format/kzp_container.h"
#include "engine/format/save_load_options.h"
#include "engine/image/image32.h"
#include "engine/image/qimage_convert.h"
#include "engine/io/picture_read.h"
#include "engine/io/png_read.h"
#include "engine/io/psd_probe.h"
#include "engine/io/psd_read.h"
#include "engine/vector/vector_page.h"
#include "ui/cloud/cloud_dialog_runner.h"
#include "ui/cloud/cloud_gallery_texts.h"
#include "ui/cloud/dialog_kesv_image_container_create_progress.h"
#include "ui/cloud/team_combo_loader.h"
#include "ui/common/file_dialogs.h"
#include "ui/kesv/artwork_metadata.h"
#include "ui/kesv/cloud_helpers.h"
#include "ui/kesv/kesv_api_error.h"
#include "ui/kesv/kesv_resource_proxies.h"
#include "ui/kesv/kesv_upload_proxies.h"
#include "ui/kesvmodel/cloud_box.h"
#include "ui/kesvmodel/kesv_artwork_base.h"
#include "ui/kesvmodel/kesv_image.h"
#include "ui/kesvmodel/kesv_image_container.h"
#include "ui/kesvmodel/kesv_resources.h"
#include "ui/kesvmodel/kesv_upload.h"

namespace {

// The order of the columns is kept by hand in three more places: importColumnWidths, the headers
// in buildColumns and the cells that addFiles appends. A new column has to go into all of them.
enum ImportColumn {
    importCheckColumn,
    importNameColumn,
    importFolderColumn,
    importWidthColumn,
    importHeightColumn,
    importDpiColumn,
    importStatusColumn,
    importMessageColumn
};
constexpr int importColumnCount = 8;
constexpr int importColumnWidths[importColumnCount] = {40, 200, 480, 60, 60, 60, 120, 360};
constexpr QSize importDialogSize(1024, 600);
constexpr int importLayoutSpacing = 12;
constexpr int importTeamRowSpacing = 4;

constexpr int importImagesText = 50053;
constexpr int importFileNameText = 50054;
constexpr int importFileLocationText = 50055;
constexpr int importStatusText = 50056;
constexpr int importMessageColumnText = 50057;
constexpr int importWrongFormatText = 50058;
constexpr int importSizeMismatchText = 50059;
constexpr int importAlreadyCloudText = 50060;
constexpr int importCanvasSizeTitleText = 50062;
constexpr int importCanvasSizeText = 50063;
constexpr int importNotFoundText = 50064;
constexpr int importCompletedText = 50065;
constexpr int importFailedText = 50066;
constexpr int importProcessingText = 50067;
constexpr int importCanceledText = 50068;
constexpr int importSkippedText = 50069;
constexpr int importConvertFailedText = 50070;
constexpr int importOpenFailedText = 50071;
constexpr int importCopyFailedText = 50072;
constexpr int importAllDoneText = 50073;
constexpr int importLoadingText = 50074;
constexpr int importWindowTitleText = 50076;
constexpr int importSelectFileText = 50077;
constexpr int importWidthText = 1085;
constexpr int importHeightText = 1086;
constexpr int importDpiText = 1087;

constexpr double importInchesPerMetre = 39.37007874015748;
constexpr int importComicItemType = int(Kesv::ArtworkType::comicItem);
constexpr int importRgba32Mode = 1;
constexpr quint32 importWhitePage = 0xFFFFFFFFu;
// The transport code of a connection the host closed: the upload is sent again.
constexpr const char* importHostClosedCode = "HTTP-000002";

QStandardItem* importNumberCell(int value)
{
    auto* cell = new QStandardItem(QString::number(value));
    cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cell->setToolTip(cell->text());
    return cell;
}

// A dpi of 0 or less keeps the resolution the document already has. The written file is checked to
// be a KZP file before success is reported.
bool saveImportedDocument(tolv::CMangaDocument& document, int dpi, const QString& target)
{
    if (dpi > 0)
        document.setDpi(dpi);
    tolv::TSaveOption save;
    save.zlibTiles = 1;
    return tolv::saveKzpFile(document, target.toStdU16String(), save) && tolv::isKzpFile(target.toStdU16String());
}

} // namespace

// One step of a row's file work, done on a worker: it touches only its own document and files.
struct TImportPageWork {
    // source and suffix are read by the conversion alone; the stamping starts from converted and
    // leaves these two empty.
    QString source;
    QString suffix;
    // The native document made in the private folder; empty without that folder.
    QString converted;
    // The resolution probed when the file was added, written into a converted picture or PSD; a
    // copied KZP file keeps its own.
    int dpi = 0;
    // Both ids are filled for the stamping, after the item was fetched from the service. The
    // conversion runs before the item exists.
    qint64 itemId = -1;
    qint64 comicId = -1;
    // The message of the failure; 0 when the step succeeded.
    int failedText = 0;
    // The description of the stamped document, its digest included.
    std::unique_ptr<Kesv::ImageFile> uploadFile;
    // Who of the worker and a drop ends last; that one removes the converted file of a dropped work.
    enum class HandOff { working, handedBack, dropped };
    // Both sides swap in their own mark and look at the one they replaced. As the exchange is
    // atomic, the second of them sees the mark of the first and removes the file. A work that is
    // not dropped ends at handedBack and keeps its file for the row.
    std::atomic<HandOff> handOff{HandOff::working};

    // Called on the worker after the step. Finding dropped means that the dialog has let go of the
    // work, so the file has to be removed here.
    void handBack()
    {
        if (handOff.exchange(HandOff::handedBack) == HandOff::dropped)
            QFile::remove(converted);
    }
    // Called on the dialog's side. Finding working, it leaves the file alone, as the worker may
    // still be writing it; handBack removes it afterwards.
    void drop()
    {
        if (handOff.exchange(HandOff::dropped) == HandOff::handedBack)
            QFile::remove(converted);
    }
};

namespace {

// Takes one of three ways by suffix: a KZP file is copied as it stands, a PSD file goes through
// the PSD reader, and anything else is read as a flat picture. Each way leaves a KZP file at
// converted or sets failedText.
void convertImportPageDocument(TImportPageWork& work)
{
    if (work.suffix == QLatin1String("kzp")) {
        // The artwork link is stamped into this copy later, so the user's own KZP file stays
        // unchanged.
        if (work.converted.isEmpty() || !tolv::copyRegularFile(work.source, work.converted))
            work.failedText = importCopyFailedText;
        return;
    }
    tolv::TSideDocument side;
    tolv::CMangaDocument& document = side.document;
    if (work.suffix == QLatin1String("psd")) {
        tolv::TPsdReadOptions options;
        options.reduceMonochrome = 1;
        // The empty path is tested first, so that no large file is decoded when there is nowhere
        // to save the result.
        if (work.converted.isEmpty() || !tolv::readPsd(work.source.toStdU16String(), document, options, nullptr)
            || !saveImportedDocument(document, work.dpi, work.converted))
            work.failedText = importConvertFailedText;
        return;
    }
    // A page at print resolution takes far more than Qt allows a picture by default: the bounded read
    // weighs what the file declares and allows this read what that takes.
    tolv::CImage32 pixels;
    if (!tolv::readPictureFile(work.source, pixels).ok()) {
        work.failedText = importOpenFailedText;
        return;
    }
    if (work.converted.isEmpty() || !document.initFromImageReleasing(pixels)
        || !saveImportedDocument(document, work.dpi, work.converted))
        work.failedText = importConvertFailedText;
}

// Makes the native document of the row's file; a failed conversion leaves no file behind.
void convertImportPage(TImportPageWork& work)
{
    convertImportPageDocument(work);
    if (work.failedText && !work.converted.isEmpty())
        QFile::remove(work.converted);
}

// Stamps the item's artwork link into the converted document and describes it for its upload.
void stampImportPage(TImportPageWork& work)
{
    if (!writeArtworkMetadata(work.converted, importComicItemType, work.itemId, work.comicId, -1)) {
        work.failedText = importConvertFailedText;
        return;
    }
    work.uploadFile = std::make_unique<Kesv::ImageFile>();
    // The description has to follow the stamp: stamping changes the bytes of the file, and a
    // digest taken earlier would not match what is uploaded.
    work.uploadFile->importFromFileName(work.converted);
}

} // namespace

// A null comic means that the dialog makes one when the run starts. comic_ stays null until then,
// and ownsComic_ still tells the two cases apart afterwards.
DialogComicItemImport::DialogComicItemImport(Kesv::ImageContainerBase* comic, QWidget* parent)
    : DialogWithThumbnail(parent), comic_(comic), ownsComic_(comic == nullptr),
      itemPollTimer_(new tolv::MsecTimer(this)), uploadRetryTimer_(new tolv::MsecTimer(this))
{
    // Both timers are single shot: the answer to each poll or upload decides whether another wait
    // follows.
    uploadRetryTimer_->setSingleShot(true);
    uploadRetryTimer_->setCallback([this] { uploadFile(); });
    itemPollTimer_->setSingleShot(true);
    itemPollTimer_->setCallback([this] {
        send<KesvEndpoint::ResourceFetch>(
            {currentItem_.get()},
            [this](KesvResultOf<KesvEndpoint::ResourceFetch> result) { onItemPolled(result.error()); });
    });
    setObjectName(QStringLiteral("DialogComicItemImport"));
    AppContext::removeHelpButton(this);
    resize(importDialogSize);
    setMinimumSize(importDialogSize);
    setWindowTitle(AppContext::instance().messageText(importWindowTitleText));
    setAcceptDrops(true);

    // The order matters: layOutRows places the widgets made by the two builders before it, and
    // showComic and connectControls then fill and connect them.
    buildTeamRow();
    buildFields();
    layOutRows();
    buildColumns();
    showComic();
    connectControls();
}

void DialogComicItemImport::buildTeamRow()
{
    widget_team = new QWidget(this);
    widget_team->setObjectName(QStringLiteral("widget_team"));
    auto* teamRow = new QHBoxLayout(widget_team);
    teamRow->setContentsMargins(0, 0, 0, 0);
    teamRow->setSpacing(importTeamRowSpacing);
    teamRow->addWidget(new QLabel(cloudFormText(CloudFormText::team), widget_team));
    combo_team = newTeamSelector(widget_team, "combo_team");
    teamRow->addWidget(combo_team, 1);
    button_teamReload = newTeamReloadButton(widget_team, "button_teamReload");
    teamRow->addWidget(button_teamReload);
}

void DialogComicItemImport::buildFields()
{
    const AppContext& context = AppContext::instance();
    label_title = new QLabel(cloudFormText(CloudFormText::title), this);
    lineEdit_title = new QLineEdit(this);
    label_canvasSizeTitle = new QLabel(context.messageText(importCanvasSizeTitleText), this);
    label_canvasSize = new QLabel(this);
    widget_progress = new QWidget(this);
    progressBar = new QProgressBar(widget_progress);
    progressBar->setValue(0);
    auto* progressLayout = new QHBoxLayout(widget_progress);
    progressLayout->setContentsMargins(0, 0, 0, 0);
    progressLayout->addWidget(progressBar);
    widget_progress->hide();
    label_images = new QLabel(context.messageText(importImagesText), this);
    button_openFileDialog = new QPushButton(context.messageText(importSelectFileText), this);
    tableView = new QTableView(this);
    tableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tableView->setSelectionMode(QAbstractItemView::SingleSelection);
    tableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    tableView->setAcceptDrops(true);
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Close, this);
}

void DialogComicItemImport::layOutRows()
{
    auto* titleRow = new QHBoxLayout;
    titleRow->addWidget(label_title);
    titleRow->addWidget(lineEdit_title, 1);
    auto* sizeRow = new QHBoxLayout;
    sizeRow->addWidget(label_canvasSizeTitle);
    sizeRow->addWidget(label_canvasSize, 1);
    auto* filesRow = new QHBoxLayout;
    filesRow->addWidget(label_images, 1);
    filesRow->addWidget(button_openFileDialog);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(importLayoutSpacing);
    layout->addWidget(widget_team);
    layout->addLayout(titleRow);
    layout->addLayout(sizeRow);
    layout->addWidget(widget_progress);
    layout->addLayout(filesRow);
    layout->addWidget(tableView, 1);
    layout->addWidget(buttonBox);
}

void DialogComicItemImport::buildColumns()
{
    const AppContext& context = AppContext::instance();
    model = new QStandardItemModel(0, importColumnCount, this);
    const QString headers[importColumnCount] = {QString(),
                                                context.messageText(importFileNameText),
                                                context.messageText(importFileLocationText),
                                                context.artworkInfoText(importWidthText),
                                                context.artworkInfoText(importHeightText),
                                                context.artworkInfoText(importDpiText),
                                                context.messageText(importStatusText),
                                                context.messageText(importMessageColumnText)};
    for (int column = 0; column < importColumnCount; ++column)
        model->setHorizontalHeaderItem(column, new QStandardItem(headers[column]));
    tableView->setModel(model);
    for (int column = 0; column < importColumnCount; ++column)
        tableView->setColumnWidth(column, importColumnWidths[column]);
}

void DialogComicItemImport::showComic()
{
    if (comic_) {
        widget_team->hide();
        lineEdit_title->setText(comic_->title());
        lineEdit_title->setReadOnly(true);
        // A given comic fixes the page size that addFiles compares files with. For a new comic,
        // addFiles takes the size from the first importable row instead.
        projectWidth_ = comic_->defaultWidthPx();
        projectHeight_ = comic_->defaultHeightPx();
        projectDpi_ = comic_->defaultDPI();
        showCanvasSize(QString::number(projectWidth_), QString::number(projectHeight_), QString::number(projectDpi_));
    } else {
        // A title that is not empty lets OK be enabled as soon as a file is listed.
        lineEdit_title->setText(QStringLiteral("Untitled"));
        showCanvasSize(QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("-"));
        // Only a new comic needs a team: the selector of a given one stays hidden and unfilled.
        loadTeamToComboBox(true, false);
    }
}

void DialogComicItemImport::connectControls()
{
    // A member holds the chooser, so it can be replaced. value(0) gives an empty start folder when
    // the system names no desktop. The filter has to list the same types as isImportableSuffix.
    chooseFiles = [this] {
        const QStringList desktop = QStandardPaths::standardLocations(QStandardPaths::DesktopLocation);
        return openFilesDialog(this, QString(), desktop.value(0),
                               QStringLiteral("PNG/JPEG/PSD/KZP/TIFF (*.png *.jpeg *.jpg *.psd *.kzp *.tiff *.tif)"));
    };
    connect(tableView->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &DialogComicItemImport::onTableViewHeaderClicked);
    connect(buttonBox->button(QDialogButtonBox::Ok), &QPushButton::clicked, this,
            &DialogComicItemImport::onOkButtonClicked);
    connect(buttonBox->button(QDialogButtonBox::Cancel), &QPushButton::clicked, this,
            &DialogComicItemImport::onCancelButtonClicked);
    // Close ends the dialog as accepted, with or without a run before it, while Escape goes
    // through reject().
    connect(buttonBox->button(QDialogButtonBox::Close), &QPushButton::clicked, this, &DialogComicItemImport::accept);
    connect(lineEdit_title, &QLineEdit::textEdited, this, &DialogComicItemImport::onTitleChanged);
    connect(button_openFileDialog, &QPushButton::clicked, this, &DialogComicItemImport::onOpenFileDialogClicked);
    buttonBox->button(QDialogButtonBox::Ok)->setEnabled(false);
    // Cancel takes the place of OK and Close during a run and is hidden until then.
    buttonBox->button(QDialogButtonBox::Cancel)->hide();
}

QAbstractButton* DialogComicItemImport::teamReloadButton() const
{
    return button_teamReload;
}

void DialogComicItemImport::accept()
{
    QDialog::accept();
}

DialogComicItemImport::~DialogComicItemImport()
{
    // The call goes before the records it fills.
    call_.drop();
    // The model is a child object and is deleted after this body, so dropPageWork can still clear
    // the row's path. A worker that is still running holds its own reference to the work.
    dropPageWork();
}

void DialogComicItemImport::showCanvasSize(const QString& width, const QString& height, const QString& dpi)
{
    label_canvasSize->setText(AppContext::instance().messageText(importCanvasSizeText).arg(width, height, dpi));
}

bool DialogComicItemImport::isImportableSuffix(const QString& suffix)
{
    // The suffix comes without its dot and is compared in lower case, so "PNG" matches "png".
    const QString lower = suffix.toLower();
    for (const char* known : {"kzp", "png", "jpeg", "jpg", "psd", "tiff", "tif"}) {
        if (lower == QLatin1String(known))
            return true;
    }
    return false;
}

// Reads size, resolution and layer count when a file is added, long before it is converted. A
// picture or PSD file that cannot be read returns the untouched probe, whose readable flag
// addFiles tests.
DialogComicItemImport::TImportFileProbe DialogComicItemImport::probeFile(const QString& path)
{
    TImportFileProbe probe;
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (!isImportableSuffix(suffix))
        return probe;
    if (suffix == QLatin1String("kzp")) {
        const QString temp = tempFolderPath();
        // readKzpInfo gets a folder of its own to work in, which QTemporaryDir removes with its
        // contents on return.
        QTemporaryDir folder(temp + QStringLiteral("import-XXXXXX"));
        tolv::TDocInfo info;
        // A KZP file that gives no information is listed with the values of an empty TDocInfo and
        // still counts as readable; addFiles judges such a file by readArtworkMetadata.
        if (temp.isEmpty() || !folder.isValid()
            || !tolv::readKzpInfo(path.toStdU16String(), (folder.path() + QLatin1Char('/')).toStdU16String(), info))
            info = tolv::TDocInfo();
        return {info.width, info.height, info.dpi, info.layerCount, true};
    }
    // Pictures and PSD files are known by their headers: a huge or hostile file is never decoded here.
    if (suffix == QLatin1String("psd")) {
        tolv::TPsdSummary summary;
        if (!tolv::probePsdSummary(path.toStdU16String(), summary))
            return probe;
        // A PSD file without a resolution gets the default one, and one that reports 0 layers
        // counts as having 1.
        const int dpi = summary.dpi > 0 ? summary.dpi : int(tolv::IVectorPage::defaultDpi);
        return {summary.width, summary.height, dpi, std::max(summary.layerCount, 1), true};
    }
    if (suffix == QLatin1String("png")) {
        int32_t width = 0;
        int32_t height = 0;
        int32_t dpi = 0;
        if (tolv::readPngSize(path.toStdU16String(), &width, &height, &dpi) != 0)
            return probe;
        return {width, height, dpi, 1, true};
    }
    // JPEG and TIFF are decoded for their resolution, weighed from the header first: a picture larger
    // than any canvas is never decoded.
    QImageReader reader(path);
    QImage image;
    if (!tolv::readQImage(reader, image).ok())
        return probe;
    // Qt keeps whole dots per metre, so 300 dpi is stored as 11811. Dividing by 39.370079 gives
    // 299.9994, which rounds to 300 where a plain cast would give 299.
    return {image.width(), image.height(), int(std::lround(image.dotsPerMeterX() / importInchesPerMetre)), 1, true};
}

// The role, not the check mark, records whether a row may be imported, and the header click reads
// it to pass over the others. Passing true leaves the check mark as it is.
void DialogComicItemImport::setImportable(int row, bool importable)
{
    QStandardItem* cell = model->item(row, importCheckColumn);
    cell->setData(importable, ImportableRole);
    if (!importable) {
        cell->setCheckState(Qt::Unchecked);
        cell->setEnabled(false);
    }
}

// Works in three passes: append a row for each path, take the page size from the first importable
// row when the comic is new, then compare the checked rows with that size. A file that cannot be
// imported still gets a row, with the reason in its message.
void DialogComicItemImport::addFiles(const QStringList& paths)
{
    const AppContext& context = AppContext::instance();
    for (const QString& path : paths) {
        const QFileInfo info(path);
        const QString suffix = info.suffix().toLower();
        auto* check = new QStandardItem;
        check->setCheckable(true);
        check->setCheckState(Qt::Checked);
        check->setData(true, ImportableRole);
        check->setData(path, SourcePathRole);
        QString message;
        bool importable = true;
        if (isImportableSuffix(suffix)) {
            if (suffix == QLatin1String("kzp")) {
                bool unreadable = false;
                // A document that already carries an artwork link belongs to a cloud artwork and
                // is refused. The unreadable flag is tested afterwards, so its message wins if
                // both apply.
                if (readArtworkMetadata(unreadable, path)) {
                    message = context.messageText(importAlreadyCloudText);
                    importable = false;
                }
                if (unreadable) {
                    message = context.messageText(importOpenFailedText);
                    importable = false;
                }
            }
        } else {
            message = context.messageText(importWrongFormatText);
            importable = false;
        }
        const TImportFileProbe probe = probeFile(path);
        if (importable && !probe.readable) {
            message = context.messageText(importOpenFailedText);
            importable = false;
        }
        // The roles keep the numbers for two later uses: the size comparison below, and
        // setImageInfo when the row's version is created.
        check->setData(probe.width, WidthRole);
        check->setData(probe.height, HeightRole);
        check->setData(probe.dpi, DpiRole);
        check->setData(probe.layerCount, LayerCountRole);
        auto* name = new QStandardItem(info.fileName());
        name->setToolTip(name->text());
        auto* folder = new QStandardItem(info.absolutePath());
        folder->setToolTip(folder->text());
        model->appendRow({check, name, folder, importNumberCell(probe.width), importNumberCell(probe.height),
                          importNumberCell(probe.dpi), new QStandardItem, new QStandardItem(message)});
        const int row = model->rowCount() - 1;
        setImportable(row, importable);
        setRowStatus(row, notStarted);
    }
    // Rows are appended and not removed, so the first importable row stays the same and files
    // added later do not change the page size. Whether that row is checked plays no part.
    if (ownsComic_) {
        for (int row = 0; row < model->rowCount(); ++row) {
            const QStandardItem* cell = model->item(row, importCheckColumn);
            if (cell->data(ImportableRole).toBool()) {
                projectWidth_ = cell->data(WidthRole).toInt();
                projectHeight_ = cell->data(HeightRole).toInt();
                projectDpi_ = cell->data(DpiRole).toInt();
                break;
            }
        }
    }
    // A file of another size stays importable: the user may check it again.
    for (int row = 0; row < model->rowCount(); ++row) {
        QStandardItem* cell = model->item(row, importCheckColumn);
        // Unchecked rows keep their message, such as the wrong format. With pages of 1200 by 1700
        // at 350 dpi, a file of the same size at 72 dpi loses its check mark here. Each adding of
        // files repeats the test, so a mismatched row that the user had checked again is unchecked
        // once more.
        if (cell->checkState() != Qt::Checked)
            continue;
        setRowMessage(row, QString());
        if (cell->data(WidthRole).toInt() != projectWidth_ || cell->data(HeightRole).toInt() != projectHeight_
            || cell->data(DpiRole).toInt() != projectDpi_) {
            setRowMessage(row, context.messageText(importSizeMismatchText));
            cell->setCheckState(Qt::Unchecked);
        }
    }
    showCanvasSize(QString::number(projectWidth_), QString::number(projectHeight_), QString::number(projectDpi_));
}

// Check marks are not looked at: a title and one row are enough to start, and unchecked rows end
// as skipped.
bool DialogComicItemImport::canStartImport() const
{
    return !lineEdit_title->text().isEmpty() && model->rowCount() > 0;
}

void DialogComicItemImport::setRowMessage(int row, const QString& text)
{
    model->item(row, importMessageColumn)->setText(text);
}

QString DialogComicItemImport::rowMessage(int row) const
{
    return model->item(row, importMessageColumn)->text();
}

// The number goes into the check cell, where rowStatus reads it back; the status column holds
// words for display alone.
void DialogComicItemImport::setRowStatus(int row, int status)
{
    model->item(row, importCheckColumn)->setData(status, StatusRole);
    // The words of each status from waiting on, in the order of their numbers; a status outside them
    // reads as a failure.
    static constexpr int statusTexts[] = {importLoadingText, importCompletedText, importProcessingText,
                                          importFailedText,  importCanceledText,  importSkippedText};
    QString text = QStringLiteral("-");
    if (status != notStarted) {
        // The range test keeps the index inside the table, where waiting maps to entry 0.
        const bool known = status >= waiting && status < waiting + int(std::size(statusTexts));
        text = AppContext::instance().messageText(known ? statusTexts[status - waiting] : importFailedText);
    }
    model->item(row, importStatusColumn)->setText(text);
}

int DialogComicItemImport::rowStatus(int row) const
{
    return model->item(row, importCheckColumn)->data(StatusRole).toInt();
}

void DialogComicItemImport::updateOkButton()
{
    buttonBox->button(QDialogButtonBox::Ok)->setEnabled(canStartImport());
}

void DialogComicItemImport::onTitleChanged(const QString&)
{
    updateOkButton();
}

void DialogComicItemImport::onOpenFileDialogClicked()
{
    addFiles(chooseFiles ? chooseFiles() : QStringList());
    updateOkButton();
}

void DialogComicItemImport::dragEnterEvent(QDragEnterEvent* event)
{
    // Any drag is accepted here. The files are judged in addFiles, which gives an unsuitable one a
    // row with the reason.
    event->acceptProposedAction();
}

void DialogComicItemImport::dropEvent(QDropEvent* event)
{
    // A run walks the rows by number and has set the progress range from their count, so none may
    // be added meanwhile.
    if (running_)
        return;
    QStringList paths;
    // A URL that is not a local file gives an empty path; having no suffix, it is listed as a
    // wrong format.
    for (const QUrl& url : event->mimeData()->urls())
        paths.append(url.toLocalFile());
    addFiles(paths);
    updateOkButton();
}

void DialogComicItemImport::onTableViewHeaderClicked(int section)
{
    if (section != importCheckColumn)
        return;
    // The flag flips on each click without looking at the rows. Rows that were unchecked for their
    // size are still importable, so they get checked as well.
    headerCheckState_ = !headerCheckState_;
    for (int row = 0; row < model->rowCount(); ++row) {
        QStandardItem* cell = model->item(row, importCheckColumn);
        if (cell->data(ImportableRole).toBool())
            cell->setCheckState(headerCheckState_ ? Qt::Checked : Qt::Unchecked);
    }
}

// Stops the run but leaves the dialog open, so that the rows show how far it came; finishRun
// brings the Close button back.
void DialogComicItemImport::onCancelButtonClicked()
{
    buttonBox->button(QDialogButtonBox::Ok)->setEnabled(false);
    buttonBox->button(QDialogButtonBox::Cancel)->setEnabled(false);
    canceled_ = true;
    cancelWaits();
}

// Also reached by Escape and the window's close button. cancelWaits may end the current row and
// settle all the others before it returns, which clears running_, and the dialog then closes at
// once. While a service call is out, running_ is still set and finishRun does the closing.
void DialogComicItemImport::reject()
{
    canceled_ = true;
    cancelWaits();
    // A run first settles its current row; the dialog closes when the run has ended.
    if (running_) {
        rejectWhenDone_ = true;
        return;
    }
    QDialog::reject();
}

bool DialogComicItemImport::createComic()
{
    auto comic = std::make_unique<Kesv::Comic>(-1);
    // The chosen team owns the comic; while no team could be listed, the account's own team does.
    const QVariant team = combo_team->currentData(Qt::UserRole);
    comic->setOwnerId(team.isValid() ? qint64(team.toDouble()) : Kesv::authUser().primaryTeamId());
    comic->setTitle(lineEdit_title->text());
    comic->setDefaultPage(projectWidth_, projectHeight_, projectDpi_, importWhitePage);
    comic->setDefaultColorMode(importRgba32Mode);
    // The progress dialog works on the record through a raw pointer, so ownership moves to the
    // member after the dialog has ended. On failure the record is dropped here and comic_ stays
    // null.
    DialogKesvImageContainerCreateProgress progress(comic.get(), 0, false);
    if (runCloudDialog(progress) != QDialog::Accepted)
        return false;
    ownedComic_ = std::move(comic);
    comic_ = ownedComic_.get();
    return true;
}

void DialogComicItemImport::onOkButtonClicked()
{
    if (running_)
        return;
    // Set before createComic, whose dialog runs an event loop of its own: a second start or a drop
    // in that time finds the run already going.
    running_ = true;
    buttonBox->button(QDialogButtonBox::Ok)->hide();
    buttonBox->button(QDialogButtonBox::Close)->hide();
    buttonBox->button(QDialogButtonBox::Cancel)->show();
    lineEdit_title->setEnabled(false);
    combo_team->setEnabled(false);
    button_teamReload->setEnabled(false);
    button_openFileDialog->setEnabled(false);
    setAcceptDrops(false);
    // Without a comic the pages have nowhere to go, so every row reads canceled and the dialog
    // closes. running_ is cleared before reject(), which would otherwise wait for the end of a run
    // that has not begun.
    if (ownsComic_ && !comic_ && !createComic()) {
        for (int row = 0; row < model->rowCount(); ++row)
            setRowStatus(row, canceled);
        running_ = false;
        reject();
        return;
    }
    // Read after the comic exists, since a new one gets its owner in createComic.
    owner_ = comic_->ownerId();
    for (int row = 0; row < model->rowCount(); ++row)
        setRowStatus(row, waiting);
    widget_progress->show();
    progressBar->setRange(0, model->rowCount());
    // runRows counts up before it looks at a row, so -1 makes row 0 the first.
    currentRow_ = -1;
    runRows();
}

// Passes over rows that settle at once and returns at the first one with work under way. The end
// of that row calls runRows again, which goes on with the next number; after the last row the run
// is finished.
void DialogComicItemImport::runRows()
{
    while (++currentRow_ < model->rowCount()) {
        if (startRow(currentRow_))
            return;
    }
    finishRun();
}

// Returns true when work was started and a later callback will end the row, and false when the
// row's status is already final. Returning false with work under way would let two rows run at
// once.
bool DialogComicItemImport::startRow(int row)
{
    // The value is the number of rows already settled: at the fourth of ten rows it is 3.
    progressBar->setValue(row);
    currentVersion_.reset();
    currentItem_.reset();
    // Tested before the cancel, so an unchecked row reads skipped in a canceled run too.
    if (model->item(row, importCheckColumn)->checkState() != Qt::Checked) {
        setRowStatus(row, skipped);
        return false;
    }
    if (canceled_) {
        setRowStatus(row, canceled);
        return false;
    }
    setRowStatus(row, processing);
    const AppContext& context = AppContext::instance();
    const QString path = model->item(row, importCheckColumn)->data(SourcePathRole).toString();
    // The file was probed when it was added and may have been moved or deleted since.
    if (!QFile::exists(path)) {
        setRowMessage(row, context.messageText(importNotFoundText));
        setRowStatus(row, failed);
        return false;
    }
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (!isImportableSuffix(suffix)) {
        setRowMessage(row, context.messageText(importWrongFormatText));
        setRowStatus(row, failed);
        return false;
    }
    // Shared by the dialog and the worker, so the work lives until both have let go of it.
    auto work = std::make_shared<TImportPageWork>();
    work->source = path;
    work->suffix = suffix;
    const QString temp = tempFolderPath();
    // The random name keeps the files of several rows or dialogs apart in the one folder. Id128
    // writes 32 hexadecimal digits without braces or dashes. With no temporary folder the path
    // stays empty, and the conversion fails with a message.
    if (!temp.isEmpty())
        work->converted = temp + QUuid::createUuid().toString(QUuid::Id128) + QStringLiteral(".kzp");
    work->dpi = model->item(row, importCheckColumn)->data(DpiRole).toInt();
    // Decoding and packing a large page takes long: the window stays live meanwhile.
    startPageWork(work, convertImportPage, &DialogComicItemImport::onPageConverted);
    return true;
}

// Runs one step on the preparation pool and calls done on the dialog's thread afterwards. The step
// is a plain function that gets the work alone, which keeps the widgets and the model out of the
// worker. There is one work at a time: the previous one has to be taken or dropped before this is
// called.
void DialogComicItemImport::startPageWork(std::shared_ptr<TImportPageWork> work, void (*step)(TImportPageWork&),
                                          void (DialogComicItemImport::*done)())
{
    pageWork_ = work;
    pageWatcher_ = new QFutureWatcher<void>(this);
    // Connected before the future is set, so that a step which ends at once is still reported.
    connect(pageWatcher_, &QFutureWatcherBase::finished, this, done);
    pageWatcher_->setFuture(QtConcurrent::run(&cloudchain::preparationPool(), [work, step] {
        step(*work);
        work->handBack();
    }));
}

// Called while the watcher emits its finished signal. That is why the watcher is deleted later:
// deleting it here would destroy the sender in the middle of its signal.
std::shared_ptr<TImportPageWork> DialogComicItemImport::takePageWork()
{
    pageWatcher_->deleteLater();
    pageWatcher_ = nullptr;
    return std::exchange(pageWork_, nullptr);
}

// Lets go of a step that may still be running, without waiting for it. The result says whether
// there was one, which tells cancelWaits that the row still needs an end.
bool DialogComicItemImport::dropPageWork()
{
    if (!pageWatcher_)
        return false;
    // With the watcher gone, its finished signal can no longer reach the done method, so a dropped
    // step does not carry the row on.
    delete pageWatcher_;
    pageWatcher_ = nullptr;
    // The row no longer names the file: the work removes it when both it and the drop are through.
    model->item(currentRow_, importCheckColumn)->setData(QString(), ConvertedPathRole);
    std::exchange(pageWork_, nullptr)->drop();
    return true;
}

void DialogComicItemImport::onPageConverted()
{
    const std::shared_ptr<TImportPageWork> work = takePageWork();
    const AppContext& context = AppContext::instance();
    const int row = currentRow_;
    // convertImportPage has already removed the file of a failed conversion, so the row is given
    // no path to clean up.
    if (work->failedText) {
        setRowMessage(row, context.messageText(work->failedText));
        setRowStatus(row, failed);
        runRows();
        return;
    }
    model->item(row, importCheckColumn)->setData(work->converted, ConvertedPathRole);
    currentItem_ = comic_->newItem();
    // This row ends without endRow, so its converted file waits for the sweep in finishRun.
    if (!currentItem_) {
        setRowMessage(row, context.messageText(importConvertFailedText));
        setRowStatus(row, failed);
        runRows();
        return;
    }
    currentItem_->setColorMode(comic_->defaultColorMode());
    currentItem_->setOwnerId(owner_);
    if (auto* page = dynamic_cast<Kesv::ComicItem*>(currentItem_.get())) {
        page->setComicItemType(Kesv::ComicItem::page);
        // The page number is the row number, counted from 0 with skipped rows included: if row 1
        // of rows 0 to 3 is skipped, the pages are numbered 0, 2 and 3.
        page->setPageNumber(row);
    }
    send<KesvEndpoint::ResourceCreate>({currentItem_.get()}, [this](KesvResultOf<KesvEndpoint::ResourceCreate> result) {
        onItemCreated(result.error());
    });
}

// Sends a service call for the current row; its answer carries the chain on. When no call goes
// out, the row's end is put off to the event loop, so that the method which called send has
// returned before endRow moves to another row. The timer is bound to the dialog and does not fire
// once that is destroyed.
template <class Endpoint, class Answered>
void DialogComicItemImport::send(typename Endpoint::Args args, Answered answered)
{
    // No call went out (no service address): the row ends at once.
    if (!call_.call<Endpoint>(this, std::move(args), std::move(answered)))
        QTimer::singleShot(0, this, [this] { endRow(failed, AppContext::instance().messageText(importFailedText)); });
}

void DialogComicItemImport::removeConverted(int row)
{
    // The converted page is ours, made in the private temporary folder; once its row has ended
    // nothing reads it again.
    QStandardItem* cell = model->item(row, importCheckColumn);
    // Empty for a row that was not converted or whose step was dropped. The path is not cleared
    // after the removal, so finishRun may try the same file again, which does nothing when it is
    // gone.
    const QString converted = cell->data(ConvertedPathRole).toString();
    if (!converted.isEmpty())
        QFile::remove(converted);
}

// Cleans up after the current row, records its status and moves on. A null message leaves the
// row's text as it is, while an empty one would clear it. runRows has to come last, as it changes
// currentRow_ and may start the next row.
void DialogComicItemImport::endRow(int status, const QString& message)
{
    removeConverted(currentRow_);
    if (!message.isNull())
        setRowMessage(currentRow_, message);
    setRowStatus(currentRow_, status);
    emit itemImportFinished();
    runRows();
}

void DialogComicItemImport::failRow(KesvApiError* error)
{
    endRow(failed, error->apiErrorMessageText());
}

void DialogComicItemImport::onItemCreated(KesvApiError* error)
{
    // A code that begins with R does not fail the row but leads to polling. HTTP-000002, for
    // example, begins with H and ends the row at once.
    if (error && !error->code().startsWith(QLatin1Char('R'))) {
        failRow(error);
        return;
    }
    if (error) {
        // The service is still making the item: ask for it until it answers.
        itemCreateError_ = error->apiErrorMessageText();
        itemPoll_.start();
        waitForItem();
        return;
    }
    send<KesvEndpoint::ResourceFetch>({currentItem_.get()}, [this](KesvResultOf<KesvEndpoint::ResourceFetch> result) {
        onFetchFinished(result.error());
    });
}

void DialogComicItemImport::onItemPolled(KesvApiError* error)
{
    if (!error) {
        send<KesvEndpoint::ResourceFetch>(
            {currentItem_.get()},
            [this](KesvResultOf<KesvEndpoint::ResourceFetch> result) { onFetchFinished(result.error()); });
        return;
    }
    if (!error->code().startsWith(QLatin1Char('R'))) {
        // The row fails with what the creation said.
        endRow(failed, itemCreateError_);
        return;
    }
    waitForItem();
}

// Goes one of three ways: the row is canceled, the waits are used up, or the next poll is set. A
// negative wait means that no poll is left, and the row then fails with the message of its
// creation.
void DialogComicItemImport::waitForItem()
{
    if (canceled_) {
        endRow(canceled);
        return;
    }
    const int64_t wait = itemPoll_.nextWaitMsec();
    if (wait < 0) {
        endRow(failed, itemCreateError_);
        return;
    }
    itemPollTimer_->start(wait);
}

// Ends the current row at once when it is in file work or waiting on a timer. While a service call
// is out there is nothing to stop here, and the answer to that call carries the row on.
void DialogComicItemImport::cancelWaits()
{
    const bool working = dropPageWork();
    if (!working && !itemPollTimer_->isActive() && !uploadRetryTimer_->isActive())
        return;
    // The timers are stopped before endRow moves on, or one could fire for a row that has already
    // ended.
    itemPollTimer_->stop();
    uploadRetryTimer_->stop();
    // Both callers have set canceled_, so the runRows inside settles the remaining rows and
    // finishes the run before this returns.
    endRow(canceled);
}

void DialogComicItemImport::onFetchFinished(KesvApiError* error)
{
    if (error) {
        failRow(error);
        return;
    }
    // The stamp needs the item's id, which is known now that the item exists on the service. That
    // is why converting and stamping are two separate steps with service calls between them.
    auto work = std::make_shared<TImportPageWork>();
    work->converted = model->item(currentRow_, importCheckColumn)->data(ConvertedPathRole).toString();
    work->itemId = currentItem_->id();
    work->comicId = comic_->id();
    startPageWork(work, stampImportPage, &DialogComicItemImport::onPageStamped);
}

void DialogComicItemImport::onPageStamped()
{
    const std::shared_ptr<TImportPageWork> work = takePageWork();
    if (work->failedText) {
        endRow(failed, AppContext::instance().messageText(work->failedText));
        return;
    }
    const QStandardItem* cell = model->item(currentRow_, importCheckColumn);
    currentVersion_ = std::make_unique<Kesv::ImageVersion>(currentItem_->path());
    currentVersion_->setParentVersionNumber(0);
    // Kept in a member because the call below works on its pointer after this method has returned.
    uploadFile_ = std::move(work->uploadFile);
    // The size, resolution and layer count come from the probe kept in the row, not from the
    // converted document.
    uploadFile_->setImageInfo(cell->data(WidthRole).toInt(), cell->data(HeightRole).toInt(),
                              cell->data(DpiRole).toInt(), importRgba32Mode, cell->data(LayerCountRole).toInt());
    send<KesvEndpoint::ImageVersionCreate>(
        {currentVersion_.get(), uploadFile_.get()}, [this](KesvResultOf<KesvEndpoint::ImageVersionCreate> result) {
            onVersionCreated(result.error(), result ? std::move(result.record()) : nullptr);
        });
}

void DialogComicItemImport::onVersionCreated(KesvApiError* error, std::unique_ptr<Kesv::FileUploadInfo> info)
{
    // Replaced before the error is tested, so that a failure does not leave the upload info of an
    // earlier row behind.
    uploadInfo_ = std::move(info);
    if (error) {
        failRow(error);
        return;
    }
    // Each version gets its own count of retries.
    uploadRetryCount_ = 0;
    uploadFile();
}

// Passes the upload info by pointer and keeps it, so that the retry timer can call this method
// again with the same info.
void DialogComicItemImport::uploadFile()
{
    send<KesvEndpoint::FileUpload>({uploadInfo_.get(), nullptr}, [this](KesvResultOf<KesvEndpoint::FileUpload> result) {
        onFileUploaded(result.error());
    });
}

void DialogComicItemImport::onFileUploaded(KesvApiError* error)
{
    if (error) {
        // A connection closed by the host is tried again after a pause, up to a limit; any other
        // error fails the row straight away.
        if (uploadRetryCount_ <= maxUploadRetries && error->code() == QLatin1String(importHostClosedCode)) {
            ++uploadRetryCount_;
            uploadRetryTimer_->start(uploadRetryWaitMsec);
            return;
        }
        failRow(error);
        return;
    }
    // The upload info is handed over here, since after a finished upload no retry needs it.
    send<KesvEndpoint::ImageVersionCreateCompleted>(
        {currentVersion_.get(), std::move(uploadInfo_), true},
        [this](KesvResultOf<KesvEndpoint::ImageVersionCreateCompleted> result) {
            onVersionCreateCompleted(result.error());
        });
}

void DialogComicItemImport::onVersionCreateCompleted(KesvApiError* error)
{
    if (error) {
        failRow(error);
        return;
    }
    // A cancel that came while a call was out shows here, at the end of the row's chain.
    endRow(canceled_ ? canceled : completed);
}

void DialogComicItemImport::finishRun()
{
    progressBar->setValue(model->rowCount());
    // Cleared before the message box, which runs an event loop of its own, so that from here on
    // reject() closes the dialog directly.
    running_ = false;
    // Removes the files of rows that ended without endRow, such as one for which the comic gave no
    // new item.
    for (int row = 0; row < model->rowCount(); ++row)
        removeConverted(row);
    currentVersion_.reset();
    currentItem_.reset();
    if (!canceled_) {
        QMessageBox box;
        box.setText(AppContext::instance().messageText(importAllDoneText));
        box.setStandardButtons(QMessageBox::Ok);
        runCloudBox(box);
    }
    buttonBox->button(QDialogButtonBox::Ok)->hide();
    buttonBox->button(QDialogButtonBox::Cancel)->hide();
    buttonBox->button(QDialogButtonBox::Close)->show();
    // Set when the user closed the dialog while a call was out; reject() put the closing off until
    // the run had ended.
    if (rejectWhenDone_)
        QDialog::reject();
}
