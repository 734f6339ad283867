#pragma once

#include <QList>
#include <QString>

#include "ui/kesv/kesv_resource_list.h"
#include "ui/kesv/kesv_resources.h"

// The teams of the signed-in user: who owns the team's artworks and projects, and the user's role in
// each.
namespace Kesv {

class Team : public PermissionMixin {
public:
    // A name longer than this is no team's name; it is cut.
    static constexpr int maxNameLength = 256;

    qint64 id() const { return id_; }
    const QString& name() const { return name_; }
    // "id", "name" and "requesterPermission"; anything missing or mistyped gives its default.
    void importFromJson(const QJsonObject& json);

private:
    qint64 id_ = -1;
    QString name_;
};

// The teams of one reply of the drive's "teams/" collection.
class TeamList : public ResourceListBase {
public:
    // More teams than any user belongs to; the rest of a longer reply is not read.
    static constexpr int maxItems = 1000;

    int apiId() const override;
    QString basePath() const override { return QStringLiteral("teams/"); }
    // "totalItems", then the object entries of "items" with an id above 0 appended as teams.
    void importFromJson(const QJsonObject& json) override;

    const QList<Team>& items() const { return items_; }
    void setItems(const QList<Team>& items) { items_ = items; }

private:
    QList<Team> items_;
};

} // namespace Kesv
