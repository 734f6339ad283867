#pragma once

#include <QHash>
#include <QImage>
#include <QJsonObject>
#include <QString>

#include "ui/kesvmodel/kesv_resource_base.h"
#include "ui/kesvmodel/kesv_resource_list.h"

// The headline illustrations of the home dialog: works the publishing service picks, read from its
// replies and never sent back.
namespace Kesv {

// One picture size of a headline work ("mobile" or "thumbnail").
struct IllustHeadlineImage {
    int height = 0;
    int width = 0;
    int size = 0;
    QString url;
};

class IllustHeadlineItem : public ResourceBase {
public:
    const QString& id() const { return id_; }
    const QString& categoryCode() const { return categoryCode_; }
    qint64 userId() const { return userId_; }
    const QString& url() const { return url_; }
    const QString& title() const { return title_; }
    const QString& description() const { return description_; }
    int nFavorites() const { return nFavorites_; }
    int nLikes() const { return nLikes_; }
    int nViews() const { return nViews_; }
    int currentTier() const { return currentTier_; }
    const QHash<QString, IllustHeadlineImage>& images() const { return images_; }
    const QString& authorName() const { return authorName_; }
    const QString& authorUrl() const { return authorUrl_; }
    const QString& authorAvatarUrl() const { return authorAvatarUrl_; }
    // The address of the "mobile" and "thumbnail" pictures; empty when there is none.
    QString mobileUrl() const { return images_.value(QStringLiteral("mobile")).url; }
    QString thumbnailUrl() const { return images_.value(QStringLiteral("thumbnail")).url; }
    // The downloaded pictures, kept by the home dialog.
    const QImage& illustImage() const { return illustImage_; }
    void setIllustImage(const QImage& image) { illustImage_ = image; }
    const QImage& avatarImage() const { return avatarImage_; }
    void setAvatarImage(const QImage& image) { avatarImage_ = image; }
    // The card the popular works panel drew of the work, null until drawn.
    const QImage& cardImage() const { return cardImage_; }
    void setCardImage(const QImage& image) { cardImage_ = image; }

    int apiId() const override;
    QString basePath() const override { return QStringLiteral("illust_headline/"); }
    QString path() const override { return QString(); }
    // Nothing: the client never sends a headline.
    void exportToJson(QJsonObject&) const override {}
    // Every key read, the counters of "statistics" only when present; both picture entries always
    // stored. The pictures and the state flags are left alone.
    void importFromJson(const QJsonObject& json) override;
    IllustHeadlineItem* clone() const override { return new IllustHeadlineItem(*this); }

private:
    QString id_;
    QString categoryCode_;
    qint64 userId_ = -1;
    QString url_;
    QString title_;
    QString description_;
    int nFavorites_ = 0;
    int nLikes_ = 0;
    int nViews_ = 0;
    int currentTier_ = -1;
    QHash<QString, IllustHeadlineImage> images_;
    QString authorName_;
    QString authorUrl_;
    QString authorAvatarUrl_;
    QImage illustImage_;
    QImage avatarImage_;
    QImage cardImage_;
};

class IllustHeadlineList : public ResourceListTemplate<IllustHeadlineItem> {
public:
    const QString& url() const { return url_; }
    const QJsonObject& rawJson() const { return rawJson_; }
    // Nothing: the query of this list is its URL's.
    void exportToJson(QJsonObject&) const override {}
    // A reply without "illusts" changes nothing; otherwise its "url" and a copy of it are kept and each
    // element of "illusts" is appended (one that is no object as an empty item). Not emptied first.
    void importFromJson(const QJsonObject& json) override;

private:
    QString url_;
    QJsonObject rawJson_;
};

} // namespace Kesv
