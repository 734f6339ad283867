#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QImage>
#include <QList>
#include <QString>
#include <QUrl>

// The product site's feed of how-to-use articles, read without a window: the items the home dialog's
// six how-to buttons and its tips link show, when an item counts as new, and the picture a button shows.

// A feed body larger than this is not read at all.
inline constexpr qint64 maxHowToFeedBytes = qint64(2) << 20;
// An item published at most this many midnights ago counts as new.
inline constexpr int howToNewDays = 10;
// The size of a how-to button's picture.
inline constexpr int howToThumbWidth = 315;
inline constexpr int howToThumbHeight = 177;
// Where the new badge goes on a picture.
inline constexpr int howToBadgeMargin = 5;

// One article: every field is set in an item the parse keeps.
struct THowToItem {
    QString title;
    QString url;
    QString thumbnail;
    QString pubDate;
};

// The complete items of the feed in document order. An item lacking its title, link, publication date
// or a picture in its description ("<image><url>…</url></image>", the first one) is dropped; a
// malformed document keeps the items completed before the fault; an oversized body gives nothing.
QList<THowToItem> parseHowToFeed(const QByteArray& body);

// Whether an item published at pubDate (RFC 2822) is new at now: at most ten midnights have passed. A
// date that does not parse, and one in the future, count as new.
bool isNewHowToItem(const QString& pubDate, const QDateTime& now);

// The feed's address and the list page of all articles on the site, whose base is its scheme and host.
// lang is the link language code: empty for Japanese, which has no language segment.
QUrl howToFeedUrl(const QUrl& site, const QString& lang);
QUrl howToMoreUrl(const QUrl& site, const QString& lang);

// The tips link's item among count items for a random value: its low 32 bits, unsigned, modulo count.
int howToTipIndex(quint64 random, int count);

// A button's picture: the decoded picture scaled to fit the 315 x 177 grey canvas, centred, with the
// badge at (5, 5) when the item is new. A null picture gives the plain canvas.
QImage composeHowToThumbnail(const QImage& picture, bool isNew, const QImage& badge);
