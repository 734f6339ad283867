#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include "ui/kesvmodel/kesv_file.h"
#include "ui/kesvmodel/kesv_resource_base.h"
#include "ui/kesvmodel/kesv_resource_list.h"

// The contests of the publishing service as the home dialog lists them, and the watch-later mark the
// user sets on one.
namespace Kesv {

class Contest : public ResourceBase {
public:
    bool isPickedUp() const { return isPickedUp_; }
    // The contest's code, the key of every call about it.
    const QString& contestMasterCode() const { return contestMasterCode_; }
    const QString& title() const { return title_; }
    const QDateTime& startedAt() const { return startedAt_; }
    const QDateTime& finishedAt() const { return finishedAt_; }
    const QString& detailPageUrl() const { return detailPageUrl_; }
    const QString& sponsorName() const { return sponsorName_; }
    const QString& description() const { return description_; }
    const QString& prize() const { return prize_; }
    const ImageFile& bannerImage() const { return bannerImage_; }
    const ImageFile& tagImage() const { return tagImage_; }
    bool isWatched() const { return isWatched_; }
    void setWatched(bool watched) { isWatched_ = watched; }
    bool canSubmit() const { return canSubmit_; }

    int apiId() const override;
    QString basePath() const override { return QStringLiteral("contests/"); }
    // "contests/<code>/watch/", the code one path segment whatever it holds ("/", "?" and "#" are
    // escaped); "contests/" without a code, and no address (empty) for a code of dots alone.
    QString path() const override;
    void exportToJson(QJsonObject&) const override {}
    // Missing or mistyped keys give their empty values.
    void importFromJson(const QJsonObject& json) override;
    Contest* clone() const override { return new Contest(*this); }

private:
    bool isPickedUp_ = false;
    QString contestMasterCode_;
    QString title_;
    QDateTime startedAt_;
    QDateTime finishedAt_;
    QString detailPageUrl_;
    QString sponsorName_;
    QString description_;
    QString prize_;
    ImageFile bannerImage_;
    ImageFile tagImage_;
    bool isWatched_ = false;
    bool canSubmit_ = false;
};

class ContestList : public ResourceListTemplate<Contest> {
public:
    void exportToJson(QJsonObject&) const override {}
    // "totalItems" and the object elements of "contests", appended.
    void importFromJson(const QJsonObject& json) override;
};

} // namespace Kesv
