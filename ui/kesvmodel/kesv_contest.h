#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include "ui/kesvmodel/kesv_file.h"
#include "ui/kesvmodel/kesv_resource_base.h"
#include "ui/kesvmodel/kesv_resource_list.h"

// The contests of the publishing service as the home dialog lists them, and the watch-later mark the
// user sets on one.
namespace Kesv {

// One category of a contest with the rules a submitted work must meet. Without rules from the service
// any size and page count pass and a description needs 20 to 100 characters.
// The category codes the application submits to.
constexpr const char* illustrationCategory = "20";
constexpr const char* comicCategory = "07";

struct ContestCategory {
    static constexpr int noMaximum = 2147483647;
    static constexpr int noMinimum = -1;

    QString categoryCode;
    int contentHeightPxMax = noMaximum;
    int contentWidthPxMax = noMaximum;
    int contentHeightPxMin = noMinimum;
    int contentWidthPxMin = noMinimum;
    bool requireTitle = false;
    int npagesMin = noMinimum;
    int npagesMax = noMinimum;
    int descriptionLengthMax = 100;
    int descriptionLengthMin = 20;
};

class Contest : public ResourceBase {
public:
    bool isPickedUp() const { return isPickedUp_; }
    // The contest's code, the key of every call about it.
    const QString& contestMasterCode() const { return contestMasterCode_; }
    const QString& title() const { return title_; }
    // The service's ISO 8601 texts, kept as written: orderings compare them as text.
    const QString& startedAt() const { return startedAt_; }
    const QString& finishedAt() const { return finishedAt_; }
    const QString& detailPageUrl() const { return detailPageUrl_; }
    const QString& sponsorName() const { return sponsorName_; }
    const QString& description() const { return description_; }
    const QString& prize() const { return prize_; }
    const ContestBanner& bannerImage() const { return bannerImage_; }
    const ImageFile& tagImage() const { return tagImage_; }
    // The tag picture's local path is set once a copy of it is at hand.
    ImageFile& tagImage() { return tagImage_; }
    bool isWatched() const { return isWatched_; }
    void setWatched(bool watched) { isWatched_ = watched; }
    bool canSubmit() const { return canSubmit_; }
    const QList<ContestCategory>& categories() const { return categories_; }
    // Not listed when the user last opened the contest list; never read from or sent to the service.
    bool isNew() const { return isNew_; }
    void setNew(bool isNew) { isNew_ = isNew; }

    // Every rule of the category at categoryIndex the submission breaks, one message a line; empty when
    // it passes, and also when there is no such category. The bounds themselves pass. A deadline that
    // does not read as a date counts as passed.
    QString validateSubmission(int width, int height, int descriptionLength, const QString& title, int categoryIndex,
                               const QDateTime& now = QDateTime::currentDateTimeUtc()) const;
    // Exactly one category, and it is an illustration ("20") or comic ("07") one.
    bool isSupportedCategory() const;

    int apiId() const override;
    QString basePath() const override { return QStringLiteral("contests/"); }
    // "contests/<code>/watch/", the code one path segment whatever it holds ("/", "?" and "#" are
    // escaped); "contests/" without a code, and no address (empty) for a code of dots alone.
    QString path() const override;
    void exportToJson(QJsonObject&) const override {}
    // A present key overwrites its field (a mistyped value gives empty text, false or 0); a missing key
    // keeps what the field held.
    void importFromJson(const QJsonObject& json) override;
    Contest* clone() const override { return new Contest(*this); }

private:
    bool isPickedUp_ = false;
    QString contestMasterCode_;
    QString title_;
    QString startedAt_;
    QString finishedAt_;
    QString detailPageUrl_;
    QString sponsorName_;
    QString description_;
    QString prize_;
    ContestBanner bannerImage_;
    ImageFile tagImage_;
    bool isWatched_ = false;
    bool canSubmit_ = false;
    QList<ContestCategory> categories_;
    bool isNew_ = false;
};

// The list orderings: the date texts compared as text, which orders correctly while the service writes
// every date in one ISO 8601 form.
bool startsBefore(const Contest& a, const Contest& b);
bool finishesBefore(const Contest& a, const Contest& b);

class ContestList;
// The orders the contest list offers; the values are those of its sort box.
enum class ContestOrder { startAscending = 0, startDescending = 1, deadlineAscending = 2, deadlineDescending = 3 };
// Sorts the whole list in place; contests of equal dates come in no fixed order.
void sortContests(ContestList& contests, ContestOrder order);

class ContestList : public ResourceListTemplate<Contest> {
public:
    void exportToJson(QJsonObject&) const override {}
    // Nothing at all without "contests"; with it, the generic "totalItems" and "items", then every element
    // of "contests" appended (one that is not an object as an empty contest). Never empties the list.
    void importFromJson(const QJsonObject& json) override;
};

} // namespace Kesv
