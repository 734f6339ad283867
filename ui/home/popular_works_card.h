#pragma once

#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>

// The popular works panel's rules as plain code: where a pointer or a click falls on the card, the
// card itself, and the short form of its counts.

// The card's layout: the strips that page, the bottom band with the author's disc, the counts box.
struct PopularWorksLayout {
    static constexpr int stripWidth = 30;
    static constexpr int bandHeight = 64;
    static constexpr int avatarReach = 64;
    static constexpr int avatarSide = 56;
    static constexpr int avatarInset = 4;
    static constexpr int textLeft = 68;
    static constexpr int countsBoxWidth = 94;
    static constexpr int countIconLeftInset = 90;
    static constexpr int countRightInset = 10;
    static constexpr int countIconSide = 18;
    static constexpr int fontPixelSize = 18;
};

// The marks a pointer at that place lights: the previous and next strips and the author's disc.
struct TPopularWorksHover {
    bool prev = false;
    bool next = false;
    bool author = false;
    // The pointer shows the pointing hand (everywhere but the bottom band right of the disc).
    bool pointingHand = false;
};
TPopularWorksHover popularWorksHoverAt(QPoint at, QSize size);

// What a click released at that place asks; the disc answers only when the last move lit it.
enum class PopularWorksClick { none, prev, next, author, detail };
PopularWorksClick popularWorksClickAt(QPoint at, QSize size, bool hoverAuthor);

// A count as the card shows it: up to 10000 in digits, then whole thousands ("K"), millions ("M") up
// to ten thousand million, and beyond that whole thousand millions ("G").
QString countText(quint64 n);

// What one card shows.
struct TPopularWorkCard {
    QString title;
    QString authorName;
    QImage picture;
    QImage avatar;
    quint64 favourites = 0;
    quint64 likes = 0;
    quint64 views = 0;
};

// The card at the panel's size: the picture cut to the width around its centre above the band, the
// title ("Untitled" when empty) and the author beside the round avatar, and the three counts in a box
// at the right that covers text running into it. A missing picture leaves the fill colour.
QImage composePopularWorkCard(const TPopularWorkCard& card, QSize size);
