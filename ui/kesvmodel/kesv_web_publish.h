#pragma once

#include <QJsonObject>
#include <QString>

#include "ui/kesvmodel/kesv_resource_base.h"

// The request records of the web site: a post of a finished illustration to the posting service, and a
// page of the service that opens already signed in.
namespace Kesv {

// One post: an uploaded file (fileId) or a cloud artwork (artworkId), its title, description, age level
// and size. The reply gives the posted content's id and addresses; the record stays null and unloaded.
class WebPublishIllustration : public ResourceBase {
public:
    void setFileId(qint64 id) { fileId_ = id; }
    void setArtworkId(qint64 id) { artworkId_ = id; }
    void setTitle(const QString& title) { title_ = title; }
    void setDescription(const QString& description) { description_ = description; }
    // 0 all ages, 3 the middle level, 1 the strictest.
    void setForAdults(int level) { forAdults_ = level; }
    void setImageWidth(int width) { imageWidth_ = width; }
    void setImageHeight(int height) { imageHeight_ = height; }
    void setContestMasterCode(const QString& code) { contestMasterCode_ = code; }
    const QString& contentsId() const { return contentsId_; }
    const QString& creatorUrl() const { return creatorUrl_; }
    const QString& publishUrl() const { return publishUrl_; }

    int apiId() const override;
    QString basePath() const override { return QStringLiteral("illustration/"); }
    QString path() const override { return QString(); }
    // The request keys: the ids, texts and sizes only when set, the age level, the product's locked tag
    // first in the tag list, and the two flags as numbers.
    void exportToJson(QJsonObject& json) const override;
    // "contentsId", "creatorUrl" and "publishUrl", empty when absent.
    void importFromJson(const QJsonObject& json) override;
    WebPublishIllustration* clone() const override { return new WebPublishIllustration(*this); }

private:
    qint64 fileId_ = -1;
    qint64 artworkId_ = -1;
    QString title_;
    QString description_;
    int forAdults_ = 0;
    bool withTwitter_ = false;
    bool withPublish_ = true;
    int imageWidth_ = -1;
    int imageHeight_ = -1;
    QString contestMasterCode_;
    QString contentsId_;
    QString creatorUrl_;
    QString publishUrl_;
};

// The location of a signed-in page of the service by its id; "profile_edit" for an id it does not know.
QString webPageIdToPath(int pageId);

// A page of the service by its location, with the optional category, content and contest; the reply
// gives the signed-in address to open.
class OpenWeb : public ResourceBase {
public:
    // The account's preferences, where the confirmation mail is sent again.
    static constexpr int preferences = 0;
    // The user's public profile and its editing.
    static constexpr int profileView = 1;
    static constexpr int profileEdit = 2;
    // The user's posts ("mypage_posts").
    static constexpr int myPosts = 3;

    // The contest code is for the page of a contest entry.
    OpenWeb(int pageId, const QString& categoryCode, const QString& contentId,
            const QString& contestMasterCode = QString());

    const QString& location() const { return location_; }
    const QString& url() const { return url_; }

    int apiId() const override;
    QString basePath() const override { return QStringLiteral("open_web/"); }
    QString path() const override { return QString(); }
    // "location" always; the category, content and contest when not empty.
    void exportToJson(QJsonObject& json) const override;
    // "url" only; the flags stay.
    void importFromJson(const QJsonObject& json) override;
    OpenWeb* clone() const override { return new OpenWeb(*this); }

private:
    QString location_;
    QString url_;
    QString categoryCode_;
    QString contentId_;
    QString contestMasterCode_;
};

// The start page of a sign-in through a social network: the scheme the browser hands the result back
// under, the sign-in's one-time key and the network (0 Google, 1 Twitter, any other Facebook). The reply
// gives the address to open; the record stays null and unloaded.
class SocialOpenWeb : public ResourceBase {
public:
    SocialOpenWeb(const QString& deliverScheme, const QString& requestKey, int provider);

    const QString& url() const { return url_; }

    int apiId() const override;
    QString basePath() const override { return QStringLiteral("social_open_web/"); }
    QString path() const override { return QString(); }
    // "deliverScheme", "requestKey" and "provider" by the network's name, always.
    void exportToJson(QJsonObject& json) const override;
    // "url" only; the flags stay.
    void importFromJson(const QJsonObject& json) override;
    SocialOpenWeb* clone() const override { return new SocialOpenWeb(*this); }

private:
    QString deliverScheme_;
    QString requestKey_;
    int provider_ = 0;
    QString url_;
};

// The storage and team-membership figures of the signed-in account, read from its replies only. A
// quota or limit of 0 or less stands for none.
class CloudOption {
public:
    bool hasSuspendedTeams() const { return hasSuspendedTeams_; }
    bool isStorageQuotaExceeded() const { return storageQuotaExceeded_; }
    bool isStorageQuotaWarning() const { return storageQuotaWarning_; }
    qint64 storageQuotaBytes() const { return storageQuotaBytes_; }
    qint64 storageUsageBytes() const { return storageUsageBytes_; }
    qint64 nMembershipsLimit() const { return nMembershipsLimit_; }
    qint64 nMemberships() const { return nMemberships_; }
    bool isNMembershipsLimitWarning() const { return nMembershipsLimitWarning_; }
    bool isNMembershipsLimitExceeded() const { return nMembershipsLimitExceeded_; }

    // Replaces every member: flags missing or mistyped read false, figures missing or mistyped 0.
    void importFromJson(const QJsonObject& json);

private:
    bool hasSuspendedTeams_ = false;
    bool storageQuotaExceeded_ = false;
    bool storageQuotaWarning_ = false;
    qint64 storageQuotaBytes_ = -1;
    qint64 storageUsageBytes_ = -1;
    qint64 nMembershipsLimit_ = -1;
    qint64 nMemberships_ = -1;
    bool nMembershipsLimitWarning_ = false;
    bool nMembershipsLimitExceeded_ = false;
};

} // namespace Kesv
