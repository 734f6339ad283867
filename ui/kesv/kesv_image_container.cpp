/*
 * Keeps a cloud book's page defaults in pixels and carries them to and from the service's JSON. On
 * import each side passes through the unit lookup and the conversion to pixels, which needs the
 * resolution first; on export the pixels go out as they are. The book kinds add their collection's
 * address and decide whether a new page can be made from them.
 */
#include "ui/kesv/kesv_image_container.h"


#include <algorithm>
#include <cmath>

#include "app/service_endpoints.h"
#include "app/settings/options.h"
#include "ui/kesv/kesv_enums.h"
#include "ui/kesv/kesv_image.h"

namespace {

// The values double as positions in the table below plus one, so a unit has to be added to both,
// in the same place, and to the loop's count.
enum class LengthUnit { px = 1, milliInch, mm, um };
// The unit words in the order of their values, from 1.
constexpr const char* lengthUnitNames[] = {"px", "min", "mm", "um"};
// No artwork side is longer.
constexpr double maxSidePx = 20000.0;
constexpr int maxDpi = 10000;

// "mm" stands at index 2 and gives 3, which is LengthUnit::mm. An unknown word gives 0, which
// lengthToPixels() treats as pixels.
int lengthUnitFromString(const QString& text)
{
    for (int i = 0; i < 4; ++i) {
        if (text == QLatin1String(lengthUnitNames[i]))
            return i + 1;
    }
    return 0;
}

} // namespace

namespace Kesv {

ImageContainerBase::ImageContainerBase(int type, qint64 id)
{
    setType(type);
    setId(id);
}

void ImageContainerBase::setDefaultPage(int widthPx, int heightPx, int dpi, quint32 background)
{
    defaultWidthPx_ = widthPx;
    defaultHeightPx_ = heightPx;
    defaultDPI_ = dpi;
    defaultBackgroundColor_ = background;
}

int ImageContainerBase::apiId() const
{
    return int(ApiFamily::drive);
}

QString ImageContainerBase::path() const
{
    return basePath() + QStringLiteral("%1/").arg(id());
}

int lengthToPixels(qint64 length, int unit, int dpi)
{
    // Working in double keeps a large length times the resolution from overflowing an integer.
    double pixels = double(length);
    switch (LengthUnit(unit)) {
    case LengthUnit::milliInch:
        // 8500 thousandths of an inch at 300 dpi are 8500 * 300 / 1000 = 2550 pixels.
        pixels = pixels * dpi / 1000.0;
        break;
    case LengthUnit::mm:
        // An inch is 25.4 mm: 210 mm at 300 dpi are 2480.3, which rounds to 2480 pixels.
        pixels = pixels * dpi / 25.4;
        break;
    case LengthUnit::um:
        pixels = pixels * dpi / 25400.0;
        break;
    default:
        break;
    }
    // The clamp comes before the conversion so that the value always fits an int: a negative
    // length ends as 0, a huge one as 20000.
    return int(std::floor(std::clamp(pixels, 0.0, maxSidePx) + 0.5));
}

void ImageContainerBase::exportToJson(QJsonObject& json) const
{
    // The owner and the copy source matter only while the book is being created; a book with an id
    // leaves both out.
    if (id() <= 0) {
        json.insert(QStringLiteral("ownerId"), double(ownerId()));
        if (copyfromId_ > 0)
            json.insert(QStringLiteral("copyfromId"), double(copyfromId_));
    }
    json.insert(QStringLiteral("title"), title());
    json.insert(QStringLiteral("description"), description_);
    if (defaultBackgroundColor_ != 0)
        json.insert(QStringLiteral("defaultBackgroundColor"), colorToHexString(defaultBackgroundColor_));
    json.insert(QStringLiteral("defaultColorMode"), colorModeToString(defaultColorMode_));
    json.insert(QStringLiteral("defaultDPI"), defaultDPI_);
    json.insert(QStringLiteral("defaultHeight"), defaultHeightPx_);
    json.insert(QStringLiteral("defaultWidth"), defaultWidthPx_);
    json.insert(QStringLiteral("defaultUnit"), QStringLiteral("px"));
}

void ImageContainerBase::importFromJson(const QJsonObject& json)
{
    markLoaded();
    setType(artworkTypeFromString(json.value(QStringLiteral("type")).toString()));
    setOwnerId(jsonIntegerOr(json, QStringLiteral("ownerId"), -1));
    setTitle(json.value(QStringLiteral("title")).toString());
    description_ = json.value(QStringLiteral("description")).toString();
    setId(jsonIntegerOr(json, QStringLiteral("id"), -1));
    importPermission(json);
    importContentId(json);
    defaultBackgroundColor_ = colorFromHexString(json.value(QStringLiteral("defaultBackgroundColor")).toString());
    defaultColorMode_ = colorModeFromString(json.value(QStringLiteral("defaultColorMode")).toString());
    // Resolution and unit must be read before the two sides, whose conversion uses both. The clamp
    // also makes the 64-bit number fit an int.
    const qint64 dpi = jsonInteger(json, QStringLiteral("defaultDPI"));
    defaultDPI_ = int(std::clamp<qint64>(dpi, 0, maxDpi));
    const int unit = lengthUnitFromString(json.value(QStringLiteral("defaultUnit")).toString());
    defaultHeightPx_ = lengthToPixels(jsonInteger(json, QStringLiteral("defaultHeight")), unit, defaultDPI_);
    defaultWidthPx_ = lengthToPixels(jsonInteger(json, QStringLiteral("defaultWidth")), unit, defaultDPI_);
}

Comic::Comic(qint64 id, bool)
    : ImageContainerBase(2, id)
{
}

QString Comic::basePath() const
{
    return QStringLiteral("comics/");
}

std::unique_ptr<ImageBase> Comic::newItem() const
{
    // The id of -1 marks the page as new, so its export includes the owner set below. The parent
    // id becomes part of the page's address, so this book needs its own id first.
    auto item = std::make_unique<ComicItem>(-1);
    item->setParentId(id());
    item->setOwnerId(ownerId());
    return item;
}

std::unique_ptr<ImageBase> DraftComic::newItem() const
{
    // Callers holding a book of unknown kind have to test the result before using it.
    return nullptr;
}

DraftComic::DraftComic(qint64 id, bool)
    : ImageContainerBase(4, id)
{
}

QString DraftComic::basePath() const
{
    return QStringLiteral("draftcomics/");
}

} // namespace Kesv
