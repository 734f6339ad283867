/*
 * Helpers for showing cloud items: texts for sizes, counts and past times, the pixel size of a
 * picture file, round icons, and small tasks on layouts, the cursor and paper sizes. Phrases for
 * past times come from the message catalog of AppContext, while size and count texts are built in
 * place. A missing file gives an invalid size, an icon size of 0 or less a null pixmap, and a
 * picture too large for the paper table false.
 */
#include "ui/kesvwidgets/cloud_display_helpers.h"

#include <QCursor>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QLayout>
#include <QPainter>
#include <QTemporaryDir>
#include <QWidget>

#include <algorithm>
#include <array>
#include <utility>

#include "app/app_context.h"
#include "engine/base/unit_conversion.h"
#include "engine/format/kzp_container.h"
#include "engine/format/save_load_options.h"
#include "ui/kesv/cloud_helpers.h"

namespace {

// The limits of the size and count texts, and the steps between their units.
constexpr quint64 plainLimit = 10'000;
constexpr quint64 kiloLimit = 10'000'000;
constexpr quint64 megaLimit = 10'000'000'000;

// Messages of the general catalog for past times.
enum class AgoText { minute = 8000, minutes, hour, hours, day, days, overAMonth };
// A fixed count whatever the month: 29 days still shows as a number, 30 no longer does.
constexpr qint64 daysInAMonth = 30;

// The A and B chains, long side first; two neighbours form one size, from A0 and B0 down.
constexpr std::array<double, 8> paperChainA = {118.9, 84.1, 59.4, 42.0, 29.7, 21.0, 14.8, 10.5};
// Must have as many entries as the A chain, because fitPaperSize runs over both with an index
// taken from A's length.
constexpr std::array<double, 8> paperChainB = {145.6, 103.0, 72.8, 51.5, 36.4, 25.7, 18.2, 12.8};

QString agoText(AgoText singular, AgoText plural, qint64 value)
{
    // The enum values are message ids counting up from 8000, hours being 8003, so their order must
    // match the catalog.
    return AppContext::instance().messageText(int(value == 1 ? singular : plural)).arg(value);
}

} // namespace

QString byteSizeText(quint64 bytes)
{
    // The limits are decimal but the shifts divide by powers of 1024 and drop the rest: 10000
    // shows as "10000 bytes", 10001 as "9 KB".
    if (bytes <= plainLimit)
        return QStringLiteral("%1 bytes").arg(bytes);
    if (bytes <= kiloLimit)
        return QStringLiteral("%1 KB").arg(bytes >> 10);
    if (bytes <= megaLimit)
        return QStringLiteral("%1 MB").arg(bytes >> 20);
    return QStringLiteral("%1 GB").arg(bytes >> 30);
}

QString compactCountText(quint64 count)
{
    // Here the division is decimal too: 10000 stays "10000", 10001 becomes "10K".
    if (count <= plainLimit)
        return QString::number(count);
    if (count <= kiloLimit)
        return QStringLiteral("%1K").arg(count / 1'000);
    if (count <= megaLimit)
        return QStringLiteral("%1M").arg(count / 1'000'000);
    return QStringLiteral("%1G").arg(count / 1'000'000'000);
}

QString relativeDateText(const QDateTime& time, const QDateTime& now)
{
    const QDateTime reference = now.isValid() ? now : QDateTime::currentDateTime();
    const QDateTime local = time.toLocalTime();
    // daysTo counts midnights, not spans of 24 hours: from 23:50 to 00:10 is already one day.
    const qint64 days = local.daysTo(reference);
    if (days >= daysInAMonth)
        return AppContext::instance().messageText(int(AgoText::overAMonth));
    if (days >= 1)
        return agoText(AgoText::day, AgoText::days, days);
    // The 1 added makes a time just past read as 1 minute instead of 0. It also means that 59 full
    // minutes count as 60 and show as 1 hour.
    const qint64 minutes = local.secsTo(reference) / 60 + 1;
    const qint64 hours = minutes / 60;
    if (hours >= 1)
        return agoText(AgoText::hour, AgoText::hours, hours);
    return agoText(AgoText::minute, AgoText::minutes, minutes);
}

QSize imageSizeOfFile(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        return QSize();
    if (info.suffix().toLower() == QLatin1String("kzp")) {
        QString root = tempFolderPath();
        // The folder and what is unpacked into it are removed when parts goes out of scope. An
        // empty root leaves the choice of place to Qt.
        QTemporaryDir parts(root.isEmpty() ? QString() : root + QStringLiteral("size-XXXXXX"));
        tolv::TDocInfo summary;
        if (parts.isValid())
            tolv::readKzpInfo(path.toStdU16String(), parts.path().toStdU16String(), summary);
        return QSize(summary.width, summary.height);
    }
    // The header gives the size: no pixel is decoded, so no picture can ask for more than the reader
    // allows.
    QImageReader reader(path);
    // The content decides, not the suffix, so a JPEG named .png is still read.
    reader.setDecideFormatFromContent(true);
    const QSize size = reader.size();
    return size.isValid() && size.width() > 0 && size.height() > 0 ? size : QSize();
}

QPixmap makeCircleIcon(const QPixmap& source, int size)
{
    if (size <= 0)
        return QPixmap();
    // A landscape picture is fitted whole, any other fills the width and overflows in height. For
    // size 50, 200x100 becomes 50x25 and 100x200 becomes 50x100.
    const Qt::AspectRatioMode mode =
        source.width() > source.height() ? Qt::KeepAspectRatio : Qt::KeepAspectRatioByExpanding;
    const QPixmap scaled = source.scaled(size, size, mode, Qt::SmoothTransformation);

    // Only the mask's alpha matters later. The circle stays one pixel inside the edge, leaving
    // room for its smoothed rim.
    QImage mask(size, size, QImage::Format_ARGB32_Premultiplied);
    mask.fill(Qt::transparent);
    {
        QPainter painter(&mask);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::white);
        painter.setBrush(Qt::white);
        painter.drawEllipse(1, 1, size - 2, size - 2);
    }
    QImage icon(size, size, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::white);
    {
        QPainter painter(&icon);
        painter.setRenderHint(QPainter::Antialiasing);
        // Positive for a tall picture, whose middle is cut out: (100 - 50) / 2 starts at row 25.
        // Negative for a landscape one, which is thereby drawn lower, with white above and below.
        const int top = (scaled.height() - size) / 2;
        painter.drawPixmap(QPoint(0, 0), scaled, QRect(0, top, scaled.width(), size));
        // Keeps the icon where the mask is opaque and clears the corners; it must follow the
        // drawing of the picture.
        painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        painter.drawImage(QPoint(0, 0), mask);
    }
    return QPixmap::fromImage(icon);
}

void clearLayout(QLayout* layout)
{
    if (!layout)
        return;
    // takeAt detaches the item first, so the layout no longer refers to what is deleted. The
    // layout itself stays, empty.
    while (QLayoutItem* item = layout->takeAt(0)) {
        // Deleted at once, so this must not run from a signal handler of a widget inside the
        // layout.
        delete item->widget();
        // A nested layout is its own item: its contents go first, then the delete below removes
        // it.
        if (QLayout* nested = item->layout())
            clearLayout(nested);
        delete item;
    }
}

bool cursorInsideWidget(const QWidget* widget)
{
    if (!widget)
        return false;
    const QPoint point = widget->mapFromGlobal(QCursor::pos());
    // A test of position alone, with both far edges included: for a width of 100, x from 0 to 100
    // counts.
    return point.x() >= 0 && point.y() >= 0 && point.x() <= widget->width() && point.y() <= widget->height();
}

bool fitPaperSize(int widthPx, int heightPx, int dpi, double& widthCm, double& heightCm)
{
    const double longSide = tolv::pixelToCm(std::max(widthPx, heightPx), dpi);
    const double shortSide = tolv::pixelToCm(std::min(widthPx, heightPx), dpi);
    // Smallest first: A6, B6, A5, B5 ... A0, B0.
    for (size_t i = paperChainA.size() - 1; i >= 1; --i) {
        for (const auto* chain : {&paperChainA, &paperChainB}) {
            const double paperLong = (*chain)[i - 1];
            const double paperShort = (*chain)[i];
            // Both sides must be strictly smaller than the paper: 10.0 x 14.0 cm gives A6, but a
            // side equal to the paper's moves on to the next size.
            if (paperShort > shortSide && paperLong > longSide) {
                // The paper is turned like the picture; a square counts as upright.
                widthCm = widthPx > heightPx ? paperLong : paperShort;
                heightCm = widthPx > heightPx ? paperShort : paperLong;
                return true;
            }
        }
    }
    // The two output lengths are left untouched.
    return false;
}
