/*
 * Keeps the default page measures of cloud comics and draft comics, converts lengths between
 * pixels, milli-inches, millimetres and micrometres, and maps the books to and from the service's
 * JSON. A stored length means nothing without the book's unit, and a pixel length needs the
 * resolution as well before it has a physical size. Import keeps the unit of the reply, while
 * export converts everything to pixels and says so, each class first handing the object to its
 * base. Items made here are given the book's owner, id and title before the caller receives them.
 */
#include "ui/kesvmodel/kesv_image_container.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/service_endpoints.h"
#include "app/settings/options.h"
#include "ui/kesvmodel/kesv_enums.h"
#include "ui/kesvmodel/kesv_image.h"

namespace {

// The values must follow the order of lengthUnitNames, since a word is turned into its position
// plus one.
enum class LengthUnit { px = 1, milliInch, mm, um };
// The unit words in the order of their values, from 1.
constexpr const char* lengthUnitNames[] = {"px", "min", "mm", "um"};
// Conversions are held within an int only: the size checks see how far a length exceeds the largest
// side, so no bound of theirs applies here.
constexpr double maxPixels = double(std::numeric_limits<int>::max());
constexpr int maxDpi = 10000;

// The longest length a book keeps: the largest side in micrometres at 1 dpi.
constexpr qint64 maxStoredLength = 20000LL * 25400;

// Gives 0 for an unknown or missing word; "mm" sits at index 2 and gives 3. The conversions send 0
// to their default branch, so such lengths count as pixels. The loop bound is written out and has
// to grow with the word list.
int lengthUnitFromString(const QString& text)
{
    for (int i = 0; i < 4; ++i) {
        if (text == QLatin1String(lengthUnitNames[i]))
            return i + 1;
    }
    return 0;
}

// Steps is the number of parts kept per unit: 10 keeps one decimal, 1000 keeps three. With 10,
// 8.4667 becomes 84.667, then 85, then 8.5.
double roundedTo(double value, double steps)
{
    return std::floor(value * steps + 0.5) / steps;
}

using Kesv::TKesvWord;
constexpr TKesvWord pageProgressionWords[] = {{1, "ltr"}, {2, "rtl"}, {3, "ttb"}};
constexpr TKesvWord renditionOrientationWords[] = {{1, "auto"}, {2, "landscape"}, {3, "portrait"}};
constexpr TKesvWord renditionSpreadWords[] = {{1, "auto"}, {2, "both"}, {3, "landscape"}, {4, "none"}, {5, "portrait"}};
constexpr TKesvWord bookbindingWords[] = {{1, "saddleStitching"}, {2, "perfectBind"}};
constexpr TKesvWord coverSourceWords[] = {{1, "single1"},      {2, "single2"}, {3, "single4"},
                                          {4, "single4spine"}, {5, "spread1"}, {6, "spread2"}};

} // namespace

namespace Kesv {

ImageContainerBase::ImageContainerBase(int type, qint64 id) : ArtworkBase(type, id)
{
}

// The item must not be null. Its paths are built from the parent id, so an item made by a book
// without an id above 0 has no path. The title is copied, so renaming the book later does not
// reach items already handed out.
std::unique_ptr<ImageItemBase> ImageContainerBase::adoptedItem(std::unique_ptr<ImageItemBase> item) const
{
    item->setOwnerId(ownerId());
    item->setParentId(id());
    item->setContainerTitle(title());
    return item;
}

void ImageContainerBase::setDefaultPage(int widthPx, int heightPx, int dpi, quint32 background)
{
    // The unit changes together with the sizes; left at millimetres, the pixel counts would be
    // read as millimetres.
    defaultUnit_ = unitPx;
    defaultWidth_ = widthPx;
    defaultHeight_ = heightPx;
    defaultDPI_ = dpi;
    defaultBackgroundColor_ = background;
}

// Anything negative becomes -1, the mark for no length, and the upper end of 508,000,000 still
// fits an int. So -7 gives -1 and 600,000,000 gives 508,000,000.
int ImageContainerBase::boundedLength(qint64 length)
{
    return int(std::clamp<qint64>(length, -1, maxStoredLength));
}

double ImageContainerBase::lengthToCm(int length) const
{
    // Zero and the -1 mark pass through unconverted, so a missing length stays recognisable.
    if (length <= 0)
        return length;
    switch (LengthUnit(defaultUnit_)) {
    case unitMilliInch:
        return roundedTo(length / 1000.0 * 2.54, 10.0);
    case unitMm:
        return length / 10.0;
    case unitUm:
        return length / 10000.0;
    default:
        // Pixels have a physical size only through the resolution; 0 dpi gives 0 instead of a
        // division by zero. 1000 px at 300 dpi is 8.4667 cm, given as 8.5.
        return defaultDPI_ == 0 ? 0.0 : roundedTo(length * 2.54 / defaultDPI_, 10.0);
    }
}

double ImageContainerBase::lengthToInch(int length) const
{
    if (length <= 0)
        return length;
    switch (LengthUnit(defaultUnit_)) {
    case unitMilliInch:
        return length / 1000.0;
    case unitMm:
        // 210 mm is 21 cm, or 8.26772 inches, given as 8.268.
        return roundedTo(length / 10.0 / 2.54, 1000.0);
    case unitUm:
        return roundedTo(length / 10000.0 / 2.54, 1000.0);
    default:
        return defaultDPI_ == 0 ? 0.0 : roundedTo(double(length) / defaultDPI_, 1000.0);
    }
}

int ImageContainerBase::lengthToPxAt(int length, int dpi) const
{
    return length <= 0 ? length : lengthToPixels(length, defaultUnit_, dpi);
}

// Rounds to the nearest pixel: 210 mm at 300 dpi is 2480.3 and gives 2480. Pixel lengths ignore
// the dpi, and negative lengths end as 0, so a caller that needs the -1 mark has to test for it
// first, as lengthToPxAt does.
int lengthToPixels(qint64 length, int unit, int dpi)
{
    double pixels = double(length);
    switch (LengthUnit(unit)) {
    case LengthUnit::milliInch:
        pixels = pixels * dpi / 1000.0;
        break;
    case LengthUnit::mm:
        pixels = pixels * dpi / 25.4;
        break;
    case LengthUnit::um:
        pixels = pixels * dpi / 25400.0;
        break;
    default:
        break;
    }
    // The clamp comes before the cast because converting a double beyond an int's range is
    // undefined. The upper bound leaves room for the added half, so the largest result is exactly
    // the int maximum.
    return int(std::floor(std::clamp(pixels, 0.0, maxPixels - 0.5) + 0.5));
}

void ImageContainerBase::exportToJson(QJsonObject& json) const
{
    ArtworkBase::exportToJson(json);
    if (defaultBackgroundColor_ != 0)
        json.insert(QStringLiteral("defaultBackgroundColor"), colorToHexString(defaultBackgroundColor_));
    json.insert(QStringLiteral("defaultColorMode"), colorModeToString(defaultColorMode_));
    json.insert(QStringLiteral("defaultDPI"), defaultDPI_);
    json.insert(QStringLiteral("defaultHeight"), std::max(defaultHeightPx(), 0));
    json.insert(QStringLiteral("defaultWidth"), std::max(defaultWidthPx(), 0));
    // The sizes above are already in pixels, so the unit is fixed here whatever the book holds.
    json.insert(QStringLiteral("defaultUnit"), QStringLiteral("px"));
}

void ImageContainerBase::importFromJson(const QJsonObject& json)
{
    ArtworkBase::importFromJson(json);
    defaultBackgroundColor_ = colorFromHexString(json.value(QStringLiteral("defaultBackgroundColor")).toString());
    defaultColorMode_ = colorModeFromString(json.value(QStringLiteral("defaultColorMode")).toString());
    const qint64 dpi = jsonInteger(json, QStringLiteral("defaultDPI"));
    defaultDPI_ = int(std::clamp<qint64>(dpi, 0, maxDpi));
    defaultUnit_ = lengthUnitFromString(json.value(QStringLiteral("defaultUnit")).toString());
    // A page size has no mark for missing, so the -1 that boundedLength may give is raised to 0.
    defaultHeight_ = std::max(boundedLength(jsonInteger(json, QStringLiteral("defaultHeight"))), 0);
    defaultWidth_ = std::max(boundedLength(jsonInteger(json, QStringLiteral("defaultWidth"))), 0);
}

void BookBase::exportToJson(QJsonObject& json) const
{
    ImageContainerBase::exportToJson(json);
    json.insert(QStringLiteral("pageProgressionDirection"),
                kesvWordOf(pageProgressionWords, pageProgressionDirection_, 3));
    json.insert(QStringLiteral("renditionLayout"), QStringLiteral("pre-paginated"));
    json.insert(QStringLiteral("renditionOrientation"),
                kesvWordOf(renditionOrientationWords, renditionOrientation_, 1));
    json.insert(QStringLiteral("renditionSpread"), kesvWordOf(renditionSpreadWords, renditionSpread_, 1));
    json.insert(QStringLiteral("defaultRenditionFirstPageSpread"),
                pageSpreadToString(defaultRenditionFirstPageSpread_));
}

void BookBase::importFromJson(const QJsonObject& json)
{
    ImageContainerBase::importFromJson(json);
    pageProgressionDirection_ =
        kesvValueOf(pageProgressionWords, json.value(QStringLiteral("pageProgressionDirection")).toString(), 3);
    // The layout is not read from the reply; export likewise sends one fixed word.
    renditionLayout_ = 1;
    renditionOrientation_ =
        kesvValueOf(renditionOrientationWords, json.value(QStringLiteral("renditionOrientation")).toString(), 1);
    renditionSpread_ = kesvValueOf(renditionSpreadWords, json.value(QStringLiteral("renditionSpread")).toString(), 1);
    defaultRenditionFirstPageSpread_ =
        pageSpreadFromString(json.value(QStringLiteral("defaultRenditionFirstPageSpread")).toString());
}

Comic::Comic(qint64 id) : BookBase(int(ArtworkType::comic), id)
{
}

int Comic::toCoverPixels(int length) const
{
    if (length <= 0)
        return length;
    const int cover = defaultDPICover_;
    const int page = defaultDPI();
    if (cover <= 0 || cover == page)
        return lengthToPx(length);
    switch (LengthUnit(defaultUnit())) {
    case unitMilliInch:
    case unitMm:
    case unitUm:
        // A physical length keeps its printed size, so only the resolution differs: 210 mm at a
        // cover dpi of 600 gives 4961 pixels.
        return lengthToPixels(length, defaultUnit(), cover);
    default:
        // Pixels at the page resolution scaled to the cover's, cut; without a page resolution nothing.
        if (page <= 0)
            return 0;
        // The product is formed in 64 bits, as two ints can overflow 32. With a page at 300 and a
        // cover at 350, 1001 px gives 350350 / 300, cut to 1167.
        return int(std::clamp<qint64>(qint64(cover) * length / page, 0, std::numeric_limits<int>::max()));
    }
}

namespace {
// A sum of lengths held within an int: none of them is longer than a stored length.
int boundedSum(qint64 sum)
{
    return int(std::clamp<qint64>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
} // namespace

int Comic::coverHeight() const
{
    return hasFrameSize() ? boundedSum(defaultOuterFrameHeight_ + twiceBleed()) : defaultHeight();
}

// A spread is two outer frames with the spine between them, and a missing spine (-1) counts as 0:
// width 182 and spine 10 make 374 before the bleed is added once for the whole sheet. The width is
// held in 64 bits so that doubling it cannot overflow.
int Comic::coverWidth(bool spread) const
{
    if (!hasFrameSize())
        return defaultWidth();
    qint64 width = defaultOuterFrameWidth_;
    if (spread)
        width = 2 * width + std::max(defaultSpineWidth_, 0);
    return boundedSum(width + twiceBleed());
}

int Comic::spineWidth() const
{
    return hasFrameSize() ? boundedSum(defaultSpineWidth_ + twiceBleed()) : defaultWidth();
}

namespace {

// Ties a JSON key to its getter and setter, so export and import walk the same table and a new
// length needs one entry.
struct TComicLength {
    const char* key;
    int (Comic::*get)() const;
    void (Comic::*set)(int);
};
constexpr TComicLength comicLengths[] = {
    {"defaultBleedWidth", &Comic::defaultBleedWidth, &Comic::setDefaultBleedWidth},
    {"defaultInnerFrameHeight", &Comic::defaultInnerFrameHeight, &Comic::setDefaultInnerFrameHeight},
    {"defaultInnerFrameWidth", &Comic::defaultInnerFrameWidth, &Comic::setDefaultInnerFrameWidth},
    {"defaultOuterFrameHeight", &Comic::defaultOuterFrameHeight, &Comic::setDefaultOuterFrameHeight},
    {"defaultOuterFrameWidth", &Comic::defaultOuterFrameWidth, &Comic::setDefaultOuterFrameWidth},
    {"defaultSpineWidth", &Comic::defaultSpineWidth, &Comic::setDefaultSpineWidth},
};

} // namespace

void Comic::exportToJson(QJsonObject& json) const
{
    BookBase::exportToJson(json);
    if (bookbindingType_ != 0)
        json.insert(QStringLiteral("bookbindingType"), kesvWordOf(bookbindingWords, bookbindingType_, 0));
    if (coverSourceType_ != 0)
        json.insert(QStringLiteral("coverSourceType"), kesvWordOf(coverSourceWords, coverSourceType_, 0));
    if (defaultColorModeCover_ != 0)
        json.insert(QStringLiteral("defaultColorModeCover"), colorModeToString(defaultColorModeCover_));
    if (defaultDPICover_ > 0)
        json.insert(QStringLiteral("defaultDPICover"), defaultDPICover_);
    for (const TComicLength& length : comicLengths) {
        const int value = (this->*length.get)();
        // The base has already announced pixels as the unit, so these lengths are converted too. A
        // 0 is sent as a real value, while a negative one leaves its key out.
        if (value >= 0)
            json.insert(QLatin1String(length.key), lengthToPx(value));
    }
}

void Comic::importFromJson(const QJsonObject& json)
{
    BookBase::importFromJson(json);
    bookbindingType_ = kesvValueOf(bookbindingWords, json.value(QStringLiteral("bookbindingType")).toString(), 0);
    coverSourceType_ = kesvValueOf(coverSourceWords, json.value(QStringLiteral("coverSourceType")).toString(), 0);
    defaultColorModeCover_ = colorModeFromString(json.value(QStringLiteral("defaultColorModeCover")).toString());
    // A missing cover resolution stays -1, which makes toCoverPixels fall back to the page
    // resolution.
    defaultDPICover_ = int(std::clamp<qint64>(jsonIntegerOr(json, QStringLiteral("defaultDPICover"), -1), -1, maxDpi));
    for (const TComicLength& length : comicLengths)
        (this->*length.set)(boundedLength(jsonIntegerOr(json, QLatin1String(length.key), -1)));
}

// ComicItem builds its item paths from its own copy of this word, so both must stay equal.
QString Comic::basePath() const
{
    return QStringLiteral("comics/");
}

std::unique_ptr<ImageItemBase> Comic::newItem(qint64 id) const
{
    return adoptedItem(std::make_unique<ComicItem>(id));
}

std::unique_ptr<ImageItemBase> DraftComic::newItem(qint64 id) const
{
    return adoptedItem(std::make_unique<DraftComicItem>(id));
}

DraftComic::DraftComic(qint64 id) : BookBase(int(ArtworkType::draftComic), id)
{
}

// Has to match the word in DraftComicItem, which forms the paths of the items.
QString DraftComic::basePath() const
{
    return QStringLiteral("draftcomics/");
}

} // namespace Kesv
