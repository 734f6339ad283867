/*
 * Reads the how-to articles out of the site's XML feed and prepares what the home dialog shows of
 * them. parseHowToFeed walks the document once, collecting fields into a current item that is kept
 * when its element closes complete. The other functions work on the results: they judge an item's
 * age, pick one for the tips link and compose its button picture. The two address functions share
 * siteAddress, so feed and list page use the same language rule.
 */
#include "ui/home/howto_feed.h"

#include <QHash>
#include <QPainter>
#include <QRegularExpression>
#include <QXmlStreamReader>

namespace {

constexpr QRgb howToCanvasGrey = 0xff666666u;
constexpr quint64 low32Bits = 0xffffffffu;

// The element names whose text fills an item.
enum class FeedField { none, title, link, description, pubDate };

FeedField fieldOf(QStringView name)
{
    if (name == u"title")
        return FeedField::title;
    if (name == u"link")
        return FeedField::link;
    if (name == u"description")
        return FeedField::description;
    if (name == u"pubDate")
        return FeedField::pubDate;
    return FeedField::none;
}

bool isComplete(const QHash<FeedField, bool>& seen)
{
    return seen.value(FeedField::title) && seen.value(FeedField::link) && seen.value(FeedField::pubDate)
        && seen.value(FeedField::description);
}

// The site's scheme and host with a trailing "/", then the path.
QUrl siteAddress(const QUrl& site, const QString& lang, const QString& path)
{
    // Whatever path or query the site address has is dropped. With "en" and "feed/" the result
    // ends in "/en/feed/", without a language in "/feed/".
    const QString base =
        site.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment).toString() + QLatin1Char('/');
    return QUrl(lang.isEmpty() ? base + path : base + lang + QLatin1Char('/') + path);
}

} // namespace

QList<THowToItem> parseHowToFeed(const QByteArray& body)
{
    QList<THowToItem> items;
    if (body.size() > maxHowToFeedBytes)
        return items;
    QXmlStreamReader reader(body);
    THowToItem current;
    // Which fields the current item has; a field is set by a text that is not only blanks.
    QHash<FeedField, bool> seen;
    FeedField field = FeedField::none;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            // An element of another name sets the field to none, so its text is ignored.
            field = fieldOf(reader.name());
            if (reader.name() == u"item") {
                // Also throws away what the channel's own title and link, ahead of the first item,
                // have put into current.
                current = THowToItem();
                seen.clear();
            }
            break;
        case QXmlStreamReader::EndElement:
            // Appending at the end tag means an item cut off by a fault in the document is not
            // kept.
            if (reader.name() == u"item" && isComplete(seen))
                items.append(current);
            break;
        case QXmlStreamReader::Characters: {
            // Skips the line breaks and indentation between elements, which would otherwise
            // overwrite the field read last.
            if (reader.isWhitespace())
                break;
            const QString text = reader.text().toString();
            switch (field) {
            case FeedField::title:
                current.title = text;
                seen[field] = true;
                break;
            case FeedField::link:
                current.url = text;
                seen[field] = true;
                break;
            case FeedField::description: {
                static const QRegularExpression picture(QStringLiteral("<image><url>(.*)</url></image>"),
                                                        QRegularExpression::InvertedGreedinessOption);
                // The least match, so that two pictures do not run together; a description without a
                // picture leaves what an earlier one gave.
                const QRegularExpressionMatch match = picture.match(text);
                // A description without a picture does not mark the field as seen, so isComplete
                // rejects the item unless another description supplies one.
                if (match.hasMatch()) {
                    current.thumbnail = match.captured(1);
                    seen[field] = true;
                }
                break;
            }
            case FeedField::pubDate:
                current.pubDate = text;
                seen[field] = true;
                break;
            case FeedField::none:
                break;
            }
            break;
        }
        default:
            break;
        }
    }
    return items;
}

bool isNewHowToItem(const QString& pubDate, const QDateTime& now)
{
    const QDateTime published = QDateTime::fromString(pubDate, Qt::RFC2822Date);
    // An invalid date counts no midnight at all.
    const qint64 days = published.isValid() ? published.daysTo(now) : 0;
    // Counts changes of date, not spans of 24 hours: from 23:59 to 00:01 is already one day. Ten
    // is still new, eleven is not, and a future date gives a negative count.
    return days <= howToNewDays;
}

QUrl howToFeedUrl(const QUrl& site, const QString& lang)
{
    QUrl url = siteAddress(site, lang, QStringLiteral("feed/"));
    url.setQuery(QStringLiteral("use_device=pc&post_type=use"));
    return url;
}

QUrl howToMoreUrl(const QUrl& site, const QString& lang)
{
    // The query is part of the path text here; siteAddress parses the joined string, so QUrl still
    // recognises it.
    return siteAddress(site, lang, QStringLiteral("pc/use/?search-sort=new"));
}

int howToTipIndex(quint64 random, int count)
{
    // Testing count first avoids a modulo by zero. For a random value whose low 32 bits are 7 and
    // six items, the index is 1.
    return count > 0 ? int((random & low32Bits) % quint64(count)) : -1;
}

QImage composeHowToThumbnail(const QImage& picture, bool isNew, const QImage& badge)
{
    QImage canvas(howToThumbWidth, howToThumbHeight, QImage::Format_ARGB32);
    canvas.fill(howToCanvasGrey);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!picture.isNull()) {
        const QImage scaled =
            picture.scaled(howToThumbWidth, howToThumbHeight, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        // Centres the picture: one of 1000 x 1000 is scaled to 177 x 177 and drawn at x = (315 -
        // 177) / 2 = 69, y = 0.
        painter.drawImage((howToThumbWidth - scaled.width()) / 2, (howToThumbHeight - scaled.height()) / 2, scaled);
    }
    if (isNew && !badge.isNull())
        painter.drawImage(howToBadgeMargin, howToBadgeMargin, badge);
    return canvas;
}
