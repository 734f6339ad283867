/*
 * Shows one picture in a widget and turns mouse, wheel, pinch, drop and network events into
 * changes of what is shown. Files are decoded by readPicture, web downloads are stored as files
 * and then opened, and cloud documents pass through setImage; each way replaces image and rebuilds
 * the pyramid from it. The pan, zoom, rotation and mirror describe the view alone: paintEvent
 * applies them and imagePointAt undoes them, so the two must change together. The stored path
 * decides whether saveReference writes or removes the remembered file, so it is set before that
 * call.
 */
#include "ui/reference/widget_reference_main.h"

#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QGestureEvent>
#include <QMimeData>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPainter>
#include <QSaveFile>
#include <QSettings>
#include <QUrl>

#include <algorithm>
#include <cmath>

#include "app/app_context.h"
#include "engine/base/elapsed_clock.h"
#include "engine/base/wait_cursor.h"
#include "engine/document/document_composite.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_engine.h"
#include "engine/document/side_document.h"
#include "engine/files/desktop_folder.h"
#include "engine/image/image32.h"
#include "engine/io/picture_read.h"
#include "engine/paint/redud_state.h"
#include "engine/pixel/blend_pixel.h"
#include "ui/canvas/canvas_message_box.h"
#include "ui/canvasfiles/document_formats.h"
#include "ui/cloud/cloud_artwork_dialogs.h"
#include "ui/common/file_dialogs.h"
#include "ui/kesvmodel/kesv_image.h"
#include "ui/kesvmodel/web_address.h"
#include "ui/opening/open_problem_text.h"
#include "ui/panels/panel_canvas.h"
#include "ui/panels/widget_color.h"

namespace {

// The cloud artwork kinds that hold a picture the reference window can show.
enum class CloudPictureKind : int { illustration = 1, comicItem = 3, draftComic = 4, material = 6 };

constexpr double referencePi = 3.14159265358979323846;
// Also the smallest turn that is kept: rotateBy sets anything below it to 0.
constexpr double referenceOneDegree = referencePi / 180.0;
constexpr double referenceRotateStep = 15.0 * referenceOneDegree;
// The first resizes after a restore keep the restored picture fitted.
constexpr int64_t referenceRestoreFitMsec = 4999;
// In widget units; paintEvent multiplies it by the pixel ratio, so 8 becomes 12 device pixels at a
// ratio of 1.5.
constexpr int referenceCheckerCell = 8;
constexpr QRgb referenceCheckerLight = 0xfff0f0f0;
constexpr QRgb referenceCheckerDark = 0xffe0e0e0;
// Smooth sampling only while still and below this scale.
constexpr double referenceSmoothBelow = 2.0;
// Qt reports wheel turns in eighths of a degree, so 120 is one notch of 15 degrees on a common
// mouse.
constexpr int referenceWheelNotch = 120;
// Compared with the horizontal and vertical travel added together, so a scroll of 6 across and 5
// down passes it.
constexpr int referenceScrollThreshold = 10;
constexpr double referencePinchScaleStep = 0.2;
// Degrees the fingers must exceed before the picture starts to turn; after that the smaller
// threshold below lets it follow more closely.
constexpr int referencePinchFirstTurn = 15;
constexpr int referencePinchNextTurn = 3;
// A reply shorter than this is no picture.
constexpr qint64 referenceShortestPicture = 32;
// The reference bar's actions: open (0), the picture's own (1 to 6, 8, 9) and the reset of the turn (7).
constexpr int referenceResetRotationAction = 7;
constexpr int referenceLastAction = 9;
const char* const referenceIniName = "Reference.ini";
const char* const referenceLastFolderKey = "main/lastOpenedReferenceFolder";

// A native document flattened over transparency, read into a document that no canvas shows, with a
// snap state and settings of its own so that reading it changes nothing the canvases use.
bool referenceFlattenNative(const QString& path, tolv::CImage32& image)
{
    const TDocumentFormats& formats = documentFormats();
    if (!formats.loadNative)
        return false;
    tolv::TSideDocument side;
    tolv::CMangaDocument& document = side.document;
    tolv::TLoadOption report;
    // The load comes first because the image takes its size from the loaded document.
    if (!formats.loadNative(document, path, report) || !image.resize(document.width, document.height))
        return false;
    tolv::TRenderOptions options;
    options.background = 0;
    return tolv::renderDocumentToImage(document, image, options, nullptr);
}

QImage referenceToQImage(const tolv::CImage32& image)
{
    // Null when the pixels cannot be allocated; readPicture treats that like a file that did not
    // open.
    QImage shown(image.width, image.height, QImage::Format_ARGB32);
    if (!shown.isNull())
        image.toQImage(shown, -1);
    return shown;
}

// The kind of picture the bytes begin with: 0 JPEG, 1 PNG, 2 GIF, -1 none of them.
int referencePictureKind(const QByteArray& bytes)
{
    // Only the leading bytes are tested, so a damaged picture passes here and is turned down later
    // by readPicture. The result also serves as the suffix index in downloadPath.
    if (bytes.startsWith("\xff\xd8"))
        return 0;
    if (bytes.startsWith("\x89\x50"))
        return 1;
    if (bytes.startsWith("GIF"))
        return 2;
    return -1;
}

// "env/wheel": the wheel and the touchpad move the other way.
bool wheelReversed()
{
    return tolv::CMangaEngine::instance().settings()->invertWheelZoom != 0;
}

// The reference window's block of the miscellaneous texts.
enum class ReferenceMiscText { dropHint = 1704 };

} // namespace

const QStringList WidgetReferenceMain::dropSuffixes = {
    QStringLiteral("kzp"), QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("gif")};
const QStringList WidgetReferenceMain::openSuffixes = {QStringLiteral("png"),  QStringLiteral("jpg"),
                                                       QStringLiteral("jpeg"), QStringLiteral("bmp"),
                                                       QStringLiteral("gif"),  QStringLiteral("kzp")};

// The two numbers after the pixmap are the cursor's hot spot, the pixel of the eyedropper image
// that points at the picture.
WidgetReferenceMain::WidgetReferenceMain(QWidget* parent)
    : WidgetFileDroppableBase(parent), spoitCursor(QPixmap(QStringLiteral(":/images/cursor_spoit.png")), 4, 26)
{
    // Without tracking, moves arrive only while a button is held, and lastPos, the point the wheel
    // zooms about, would not follow the pointer.
    setMouseTracking(true);
    // Grabbed whether or not gestureMode is set, so the mode can be switched later; event() looks
    // at it for each gesture.
    grabGesture(Qt::PinchGesture);
    setAcceptDrops(true);
    networkManager = new QNetworkAccessManager(this);
    connect(networkManager, &QNetworkAccessManager::finished, this, &WidgetReferenceMain::replyFinished);
    // dataFolder is still empty at this point, so saveReference returns early and the file
    // remembered from the last run survives until the first show.
    closeImage();
}

WidgetReferenceMain::~WidgetReferenceMain() = default;

// Has to run after each change of image, since the levels are copies. The pyramid keeps the
// address of the member image, which stays the same when another picture is assigned to it.
void WidgetReferenceMain::rebuildPyramid()
{
    pyramid.build(image);
    pyramid.downsample();
}

void WidgetReferenceMain::notifyActions()
{
    if (actionsChanged)
        actionsChanged();
}

// Leaves pan, zoom and the bar's state alone on success; openPath and showEvent take care of those
// afterwards. A missing file keeps the present picture, while one that fails to read has already
// been replaced by the empty view in readPicture.
bool WidgetReferenceMain::openFile(const QString& path)
{
    if (!QFileInfo(path).isFile()) {
        update();
        return false;
    }
    const QImage opened = readPicture(path);
    if (opened.isNull())
        return false;
    image = opened;
    rebuildPyramid();
    // Made absolute so that the remembered path does not depend on the working directory of the
    // next run. It must be set before saveReference, which would remove the file for an empty
    // path.
    path_ = QFileInfo(path).absoluteFilePath();
    loaded = true;
    if (options)
        options->setValue(QLatin1String(referenceLastFolderKey), QFileInfo(path).absolutePath());
    saveReference();
    update();
    return true;
}

QImage WidgetReferenceMain::readPicture(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    QImage opened;
    // Why the file gave no picture, as every command that reads the user's files says it; a document
    // that does not flatten gives no reason.
    tolv::TOpenProblem problem;
    {
        // The block ends the wait cursor before the warning below is shown, so the user does not
        // answer a message under a busy cursor.
        const tolv::CWaitCursorScope wait;
        tolv::CImage32 read;
        bool ok = false;
        // Tested before openSuffixes, which lists kzp as well: a native document has to be
        // flattened and cannot go through the picture reader.
        if (suffix == QLatin1String("kzp")) {
            ok = referenceFlattenNative(path, read);
        } else if (openSuffixes.contains(suffix)) {
            const tolv::TImageFileRead picture = tolv::readPictureFile(path, read);
            ok = picture.ok();
            problem = tolv::pictureReadProblem(picture);
        } else {
            problem = tolv::TOpenProblem::of(tolv::TOpenFailure::notTaken);
        }
        if (ok)
            opened = referenceToQImage(read);
    }
    if (opened.isNull()) {
        showCanvasWarning(this, openFailureText(AppContext::instance(), {{path, problem}}));
        // Drops the old picture too, so after a failure the view is empty and the remembered file
        // is removed.
        closeImage();
    }
    return opened;
}

bool WidgetReferenceMain::openPicture(const QString& path)
{
    const QImage opened = readPicture(path);
    if (opened.isNull())
        return false;
    setImage(opened);
    return true;
}

// The result of openFile is not needed: after a failure image is the small blank one, and the fit,
// the bar and the cursor have to follow that state as well.
void WidgetReferenceMain::openPath(const QString& path)
{
    openFile(path);
    fitToWindow();
    notifyActions();
    updateCursor();
}

void WidgetReferenceMain::openFileDialog()
{
    QString folder = tolv::desktopFolder();
    if (options) {
        const QString last = options->value(QLatin1String(referenceLastFolderKey)).toString();
        if (!last.isEmpty())
            folder = last;
    }
    // The leading :: selects the free function; without it the name would find this member, which
    // takes no arguments.
    const QString chosen =
        ::openFileDialog(this, QString(), folder,
                         QStringLiteral("All (*.png *.jpg *.jpeg *.bmp *.gif *.kzp);;PNG (*.png);;"
                                        "JPEG (*.jpg *.jpeg);;BMP (*.bmp);;GIF (*.gif);;KZP (*.kzp)"));
    if (!chosen.isEmpty())
        openPath(chosen);
}

void WidgetReferenceMain::setImage(const QImage& picture)
{
    {
        const tolv::CWaitCursorScope wait;
        // ReferencePyramid::downsample skips a picture in any other format, which would leave the
        // reduced levels blank when zoomed out.
        image = picture.convertToFormat(QImage::Format_ARGB32);
        rebuildPyramid();
    }
    // With no path, saveReference below removes the remembered file, so the next start does not
    // bring back the picture shown before this one.
    path_.clear();
    loaded = !image.isNull();
    fitToWindow();
    notifyActions();
    updateCursor();
    saveReference();
}

void WidgetReferenceMain::closeImage()
{
    path_.clear();
    loaded = false;
    // A small transparent image instead of a null one keeps the sizes above zero for the pyramid
    // and fitToWindow. That nothing is shown is told by loaded, not by image.
    image = QImage(4, 4, QImage::Format_ARGB32);
    image.fill(0);
    rebuildPyramid();
    update();
    saveReference();
    notifyActions();
}

void WidgetReferenceMain::saveReference()
{
    if (dataFolder.isEmpty())
        return;
    const QString file = dataFolder + QLatin1String(referenceIniName);
    // An empty path stands for both an empty view and a picture without a file of its own.
    if (path_.isEmpty()) {
        QFile::remove(file);
        return;
    }
    QSettings reference(file, QSettings::IniFormat);
    reference.setValue(QStringLiteral("path"), path_);
}

void WidgetReferenceMain::restoreReference()
{
    // Starts the period in which resizeEvent fits the picture again. It is set even when there is
    // nothing to restore.
    restoreStamp = tolv::elapsedMsec();
    if (dataFolder.isEmpty())
        return;
    const QString file = dataFolder + QLatin1String(referenceIniName);
    QString remembered;
    if (QFileInfo::exists(file))
        remembered = QSettings(file, QSettings::IniFormat).value(QStringLiteral("path")).toString();
    // Removed before the file is opened; a successful openFile writes it again. If opening the
    // picture ends the program, the next start therefore does not try the same file again.
    QFile::remove(file);
    // A file that is gone leaves nothing remembered and nothing said.
    if (!remembered.isEmpty())
        openFile(remembered);
}

QString WidgetReferenceMain::downloadPath(int kind) const
{
    // In the order of the numbers from referencePictureKind; the two must be changed together, or
    // a picture is stored under the wrong suffix. There is one file for each kind, so a new PNG
    // replaces the previous PNG.
    static const char* const suffixes[] = {".jpg", ".png", ".gif"};
    return dataFolder + QStringLiteral("reference_img") + QLatin1String(suffixes[std::clamp(kind, 0, 2)]);
}

void WidgetReferenceMain::download(const QUrl& url)
{
    // Only web pictures: no other scheme, and nothing that a file URL could reach.
    if (!isWebAddress(url))
        return;
    // The newest request wins: an older reply still on its way is dropped.
    if (pendingReply_)
        pendingReply_->abort();
    QNetworkRequest request(url);
    // Redirects are followed, but not from https down to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply* reply = networkManager->get(request);
    pendingReply_ = reply;
    // The total is -1 while the length is unknown, so the received count is tested as well. With
    // reply as the context object, the connection ends with the reply.
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64 total) {
        if (received > maxDownloadBytes || total > maxDownloadBytes)
            reply->abort();
    });
}

void WidgetReferenceMain::openRandom()
{
    if (randomPictureUrl.isValid())
        download(randomPictureUrl);
}

bool WidgetReferenceMain::openCloudImage(Kesv::ArtworkBase& artwork, int version)
{
    // Other kinds are turned down before the download dialog is asked for anything.
    switch (artwork.type()) {
    case int(CloudPictureKind::illustration):
    case int(CloudPictureKind::comicItem):
    case int(CloudPictureKind::draftComic):
    case int(CloudPictureKind::material):
        break;
    default:
        return false;
    }
    const TImageOpenDialog& download = cloudArtworkDialogs().imageOpen;
    if (!download)
        return false;
    const TCloudDocument document = download(this, artwork, version);
    if (document.path.isEmpty())
        return false;
    const bool opened = openPicture(document.path);
    // The picture is fully in memory by now and setImage has kept no path, so the file can go
    // whether or not it opened.
    QFile::remove(document.path);
    notifyActions();
    return opened;
}

void WidgetReferenceMain::openFromCloud()
{
    const TArtworkListDialog& list = cloudArtworkDialogs().artworkList;
    if (!list)
        return;
    const TArtworkListChoice choice = list(this, int(CloudPictureKind::illustration), false);
    // The cast gives null both for an empty choice and for an artwork of another class. The choice
    // owns the artwork and stays alive until openCloudImage returns.
    auto* image = dynamic_cast<Kesv::ImageBase*>(choice.artwork.get());
    if (image && image->type() == int(CloudPictureKind::illustration))
        openCloudImage(*image, choice.version);
}

void WidgetReferenceMain::replyFinished(QNetworkReply* reply)
{
    // Comes first so that each early return below still frees the reply. Deletion is deferred
    // because the reply may still be in use while its finished signal is handled.
    reply->deleteLater();
    // A reply that has been superseded must neither open its picture nor clear the pointer to the
    // newer one.
    if (reply != pendingReply_)
        return;
    pendingReply_.clear();
    if (reply->error() != QNetworkReply::NoError)
        return;
    // One byte more than the limit is asked for, so a reply that is too long is seen as such and
    // is not taken for a complete picture of exactly the limit.
    const QByteArray bytes = reply->read(maxDownloadBytes + 1);
    if (bytes.size() < referenceShortestPicture || bytes.size() > maxDownloadBytes)
        return;
    const int kind = referencePictureKind(bytes);
    if (kind < 0 || dataFolder.isEmpty())
        return;
    // Written beside and renamed over, so a failed write leaves the last picture whole.
    QSaveFile file(downloadPath(kind));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return;
    // Opened as an ordinary file, so a downloaded picture is remembered and shown again at the
    // next start.
    openPath(file.fileName());
}

void WidgetReferenceMain::zoomIn()
{
    // zoomBy holds the point under lastPos still, so it is moved to the view's middle for a zoom
    // that does not come from the pointer. Clearing wheelAccum keeps part of a notch from counting
    // towards the next wheel step.
    lastPos = QPointF(width() / 2, height() / 2);
    wheelAccum = 0;
    zoomBy(wheelZoomStep());
}

void WidgetReferenceMain::zoomOut()
{
    lastPos = QPointF(width() / 2, height() / 2);
    wheelAccum = 0;
    zoomBy(1.0 / wheelZoomStep());
}

void WidgetReferenceMain::fitToWindow()
{
    pan = QPointF(width() / 2, height() / 2);
    rotation = 0.0;
    // The smaller ratio lets the whole picture fit: 400 x 200 in a view of 200 x 200 gives min(1,
    // 0.5) = 0.5. The limits minZoom and maxZoom are not applied here.
    if (image.width() > 0 && image.height() > 0)
        zoom = std::min(double(height()) / image.height(), double(width()) / image.width());
    update();
}

void WidgetReferenceMain::rotateLeft()
{
    rotateBy(-referenceRotateStep);
}

void WidgetReferenceMain::rotateRight()
{
    rotateBy(referenceRotateStep);
}

void WidgetReferenceMain::resetRotation()
{
    rotateBy(-rotation);
}

// Undoes the steps of paintEvent in reverse: pan, zoom, turn, then mirror. For a 200 x 100 picture
// with pan (150, 80), zoom 2 and no turn, widget point (170, 80) lies 10 pixels right of the
// centre and gives (110, 50), or (90, 50) when mirrored.
QPointF WidgetReferenceMain::imagePointAt(const QPointF& widgetPoint, bool withRotation) const
{
    double e = (widgetPoint.x() - pan.x()) / zoom;
    double f = (widgetPoint.y() - pan.y()) / zoom;
    if (withRotation) {
        const double c = std::cos(-rotation);
        const double s = std::sin(-rotation);
        const double x = e * c - f * s;
        f = e * s + f * c;
        e = x;
    }
    return QPointF(image.width() / 2.0 + (mirror ? -e : e), image.height() / 2.0 + f);
}

// Moves pan so that the picture point under lastPos stays there. With lastPos.x 200, pan.x 100 and
// zoom 1, a factor of 2 turns the distance of 100 into 200 and pan.x becomes 0. The turn can be
// left out, because scaling by one factor gives the same result before or after a rotation.
void WidgetReferenceMain::zoomBy(double factor)
{
    const QPointF point = imagePointAt(lastPos, false);
    // The new pan is worked out from the clamped zoom, so the point also holds still when a limit
    // cuts the factor short.
    zoom = std::clamp(zoom * factor, minZoom, maxZoom);
    const double dx = (point.x() - image.width() / 2.0) * zoom;
    pan =
        QPointF(mirror ? lastPos.x() + dx : lastPos.x() - dx, lastPos.y() - (point.y() - image.height() / 2.0) * zoom);
    update();
}

void WidgetReferenceMain::rotateBy(double radians)
{
    rotation += radians;
    // Brings the sum back by one full turn: 170 degrees plus 15 is 185, kept as -175.
    if (rotation < -referencePi)
        rotation += 2 * referencePi;
    else if (rotation > referencePi)
        rotation -= 2 * referencePi;
    // Repeated steps add up rounding errors and may miss 0 by a trace. Snapping gives the exact 0
    // that isActionEnabled compares with.
    if (std::abs(rotation) < referenceOneDegree)
        rotation = 0.0;
    // The picture turns about the view's centre.
    const QPointF centre(width() / 2.0, height() / 2.0);
    // paintEvent turns the picture about its own centre, so that centre has to travel round the
    // view's centre by the same angle. With the view's centre at (200, 100), a quarter turn takes
    // pan from (300, 100) to (200, 200).
    const QPointF d = pan - centre;
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    pan = centre + QPointF(d.x() * c - d.y() * s, d.x() * s + d.y() * c);
    update();
    notifyActions();
}

void WidgetReferenceMain::flip()
{
    mirror = !mirror;
    // Mirrors the view as a whole and not just the picture in its place: in a view 400 wide, a
    // centre at 100 moves to 300.
    pan.setX(width() - pan.x());
    // Brought back into range only by the next turn.
    rotation = 2 * referencePi - rotation;
    update();
    notifyActions();
}

bool WidgetReferenceMain::isActionEnabled(int index) const
{
    if (index == 0)
        return true;
    if (index == referenceResetRotationAction)
        return rotation != 0.0;
    return index > 0 && index <= referenceLastAction && loaded;
}

void WidgetReferenceMain::resizeEvent(QResizeEvent* event)
{
    WidgetFileDroppableBase::resizeEvent(event);
    const double ratio = devicePixelRatioF();
    view.setDevicePixelRatio(ratio);
    // Rounded up so that the buffer covers the last partial pixel: 101 units at a ratio of 1.25
    // are 126.25, which gives 127.
    view.resize(int32_t(std::ceil(width() * ratio)), int32_t(std::ceil(height() * ratio)));
    // A stamp of 0 means restoreReference has not run yet. Once the period is over, a resize
    // leaves pan and zoom as the user set them.
    if (restoreStamp != 0 && tolv::elapsedMsec() - restoreStamp <= referenceRestoreFitMsec)
        fitToWindow();
}

void WidgetReferenceMain::paintEvent(QPaintEvent*)
{
    QImage* target = view.image();
    if (!target)
        return;
    const double ratio = view.devicePixelRatio();
    {
        QPainter painter(target);
        // One tile of four cells, laid over the whole view from its top-left corner.
        const int cell = std::max(1, int(referenceCheckerCell * ratio));
        // The tile depends only on the cell size, so it is made again just when a new pixel ratio
        // changes that size.
        if (checkerTile.width() != 2 * cell) {
            checkerTile = QImage(2 * cell, 2 * cell, QImage::Format_RGB32);
            checkerTile.fill(referenceCheckerLight);
            QPainter tile(&checkerTile);
            tile.fillRect(cell, 0, cell, cell, QColor::fromRgba(referenceCheckerDark));
            tile.fillRect(0, cell, cell, cell, QColor::fromRgba(referenceCheckerDark));
        }
        painter.fillRect(target->rect(), QBrush(checkerTile));
        const double scale = ratio * zoom;
        // The scale is in device pixels, so a dense screen picks a finer level at the same zoom.
        // An empty view gets -1 and shows the checkerboard alone.
        const int level = loaded ? ReferencePyramid::levelForScale(scale) : -1;
        if (level >= 0) {
            const QImage& source = pyramid.level(level);
            // Makes up for the reduced size of the level: a scale of 0.3 picks level 1, at half
            // size, and draws it at 0.6.
            const double drawn = std::ldexp(scale, level);
            // While dragging, the faster unsmoothed drawing is used; mouseReleaseEvent asks for a
            // repaint that brings the smooth picture back.
            painter.setRenderHint(QPainter::SmoothPixmapTransform, !dragging && drawn < referenceSmoothBelow);
            // QPainter applies these to the picture in reverse order: the mirror and scale first,
            // then the turn, then the move to pan. imagePointAt relies on this order.
            painter.translate(ratio * pan.x(), ratio * pan.y());
            painter.rotate(rotation * 180.0 / referencePi);
            painter.scale(mirror ? -drawn : drawn, drawn);
            painter.drawImage(QPointF(-source.width() / 2.0, -source.height() / 2.0), source);
        }
    }
    // The painter on the buffer has ended with its block, so the buffer is complete before it is
    // copied to the widget.
    QPainter widgetPainter(this);
    view.draw(&widgetPainter);
}

void WidgetReferenceMain::updateCursor()
{
    QCursor cursor(dragging ? Qt::ClosedHandCursor : Qt::OpenHandCursor);
    if (spoitMode || pickPending)
        cursor = spoitCursor;
    // Tested last so that an empty view overrides the hand and the eyedropper.
    if (!loaded)
        cursor = QCursor(Qt::ForbiddenCursor);
    setCursor(cursor);
}

void WidgetReferenceMain::mousePressEvent(QMouseEvent* event)
{
    lastPos = event->position();
    dragging = true;
    // The right button picks a colour on release in any mode and must not drag the picture
    // meanwhile.
    if (event->button() == Qt::RightButton) {
        dragging = false;
        pickPending = true;
    }
    updateCursor();
}

void WidgetReferenceMain::mouseMoveEvent(QMouseEvent* event)
{
    // In eyedropper mode a press still sets dragging, but a move only updates lastPos, so the
    // colour is taken where the button is released.
    if (dragging && !spoitMode) {
        pan += event->position() - lastPos;
        update();
    }
    lastPos = event->position();
    updateCursor();
}

void WidgetReferenceMain::mouseReleaseEvent(QMouseEvent*)
{
    // Read before the flags are cleared; updateCursor needs them cleared to go back to the open
    // hand.
    const bool pick = pickPending || spoitMode;
    pickPending = false;
    dragging = false;
    updateCursor();
    if (pick)
        pickColour();
    update();
}

void WidgetReferenceMain::pickColour()
{
    if (!loaded)
        return;
    const QPointF point = imagePointAt(lastPos, true);
    // Rounded down, not towards zero: -0.5 becomes -1 and is rejected below, where a plain cast
    // would give 0 and pick from the edge column.
    const int x = int(std::floor(point.x()));
    const int y = int(std::floor(point.y()));
    if (x < 0 || y < 0 || x >= image.width() || y >= image.height())
        return;
    // A see-through pixel gives its colour as it looks over white.
    uint32_t colour = 0xffffffffu;
    const uint32_t pixel = image.pixel(x, y);
    tolv::blendPixelNormalAlpha(reinterpret_cast<uint8_t*>(&colour), reinterpret_cast<const uint8_t*>(&pixel), 255);
    // The alpha is forced to full, so the foreground colour is opaque whatever the blend leaves
    // there.
    tolv::CMangaEngine::instance().redudState()->setForeColor(colour | 0xff000000u);
    if (WidgetColor* panel = panelServices().colour)
        panel->rebuild();
}

void WidgetReferenceMain::wheelEvent(QWheelEvent* event)
{
    if (event->angleDelta().isNull() && event->pixelDelta().isNull())
        return;
    // With gestures on, scrolling pans the picture and zooming is left to the pinch, so this
    // branch returns without reaching the wheel steps.
    if (gestureMode) {
        if (event->phase() == Qt::ScrollBegin) {
            scrollAccum = QPointF();
        } else if (event->phase() == Qt::ScrollUpdate && !event->pixelDelta().isNull()) {
            scrollAccum += event->pixelDelta();
            if (std::abs(scrollAccum.x()) + std::abs(scrollAccum.y()) > referenceScrollThreshold) {
                pan += wheelReversed() ? -scrollAccum : scrollAccum;
                scrollAccum = QPointF();
                update();
            }
        }
        return;
    }
    // Fine wheels send small parts of a notch: two events of 60 make one step. A single event of
    // 360 also makes one step, as the sum is cleared and no remainder is kept.
    wheelAccum += event->angleDelta().y();
    if (std::abs(wheelAccum) >= referenceWheelNotch) {
        // A positive sum zooms out and a negative one zooms in, unless the setting reverses them.
        double factor = wheelAccum > 0 ? 1.0 / wheelZoomStep() : wheelZoomStep();
        if (wheelReversed())
            factor = 1.0 / factor;
        zoomBy(factor);
        wheelAccum = 0;
    }
}

bool WidgetReferenceMain::event(QEvent* event)
{
    if (event->type() == QEvent::Gesture) {
        // With gestures off the pinch goes to the base class and does not change the view.
        if (!gestureMode)
            return WidgetFileDroppableBase::event(event);
        gestureEvent(static_cast<QGestureEvent*>(event));
        return true;
    }
    return WidgetFileDroppableBase::event(event);
}

void WidgetReferenceMain::gestureEvent(QGestureEvent* event)
{
    if (QGesture* pinch = event->gesture(Qt::PinchGesture))
        pinchGestureTriggered(static_cast<QPinchGesture*>(pinch));
}

// Compares each update with the values last acted on, not with the previous event, so a slow
// movement adds up until it passes the threshold.
void WidgetReferenceMain::pinchGestureTriggered(QPinchGesture* gesture)
{
    if (gesture->state() == Qt::GestureStarted) {
        pinchScale = gesture->scaleFactor();
        pinchAngle = int(gesture->rotationAngle());
        return;
    }
    if (gesture->state() != Qt::GestureUpdated)
        return;
    const QPinchGesture::ChangeFlags changed = gesture->changeFlags();
    if (changed & QPinchGesture::CenterPointChanged)
        zoomBy(1.0);
    // From 1.0, a total scale of 1.25 passes the threshold and zooms by 1.25; 1.25 then becomes
    // the value that the next change is measured from.
    if ((changed & QPinchGesture::ScaleFactorChanged)
        && std::abs(gesture->totalScaleFactor() - pinchScale) > referencePinchScaleStep) {
        zoomBy(gesture->totalScaleFactor() / pinchScale);
        pinchScale = gesture->totalScaleFactor();
    }
    if (changed & QPinchGesture::RotationAngleChanged) {
        const int angle = int(gesture->rotationAngle());
        // From 0, an angle of 16 passes the first threshold and turns the picture by 16 degrees;
        // after that 19 is not enough, and 20 turns it by 4 more.
        const int threshold = pinchAngle == 0 ? referencePinchFirstTurn : referencePinchNextTurn;
        if (std::abs(angle - pinchAngle) > threshold) {
            rotateBy((angle - pinchAngle) * referenceOneDegree);
            pinchAngle = angle;
        }
    }
}

bool WidgetReferenceMain::canDropMimeData(const QMimeData* mimeData) const
{
    return carriesLocalFileWithSuffix(mimeData, dropSuffixes);
}

QString WidgetReferenceMain::dropHintText() const
{
    return AppContext::instance().miscText(int(ReferenceMiscText::dropHint));
}

void WidgetReferenceMain::dragEnterEvent(QDragEnterEvent* event)
{
    WidgetFileDroppableBase::dragEnterEvent(event);
    // Follows the base class and overrides its answer, so that web addresses, which dropEvent
    // hands to download, can be dropped as well.
    event->accept();
}

void WidgetReferenceMain::dropEvent(QDropEvent* event)
{
    const QList<QUrl> urls = takeDroppedUrls(event);
    // With several files the last one opened stays shown.
    for (const QUrl& url : urls) {
        // Files open at once, while an address is fetched in the background and replaces the
        // picture when it arrives. Of several addresses only the last is kept, since each download
        // aborts the one before.
        if (url.isLocalFile())
            openPath(url.toLocalFile());
        else
            download(url);
    }
}

void WidgetReferenceMain::showEvent(QShowEvent* event)
{
    WidgetFileDroppableBase::showEvent(event);
    if (!firstShow)
        return;
    // Cleared before the restore, so that a show event arriving meanwhile does not start a second
    // one. Restoring waits for the first show because dataFolder and options are set only after
    // construction.
    firstShow = false;
    restoreReference();
    fitToWindow();
    notifyActions();
    updateCursor();
}
