#pragma once

#include <QJsonObject>
#include <QString>
#include <QUrl>

#include "ui/kesvmodel/kesv_resource_base.h"
#include "ui/kesvmodel/kesv_resource_list.h"

// A user of the service as replies name them: the creators, updaters and members that items refer to.
namespace Kesv {

class User : public ResourceBase {
public:
    // A name longer than this is no user's name; it is cut.
    static constexpr int maxNameLength = 256;

    // Ids below 1 stand for no user.
    qint64 id() const { return id_; }
    void setId(qint64 id) { id_ = id; }
    const QString& name() const { return name_; }
    const QString& description() const { return description_; }
    // The user's page on the service.
    const QUrl& url() const { return url_; }

    int apiId() const override;
    QString basePath() const override;
    // "users/" and the id with a slash when it has one above 0.
    QString path() const override;
    // "name" and "description", always; nothing else goes out.
    void exportToJson(QJsonObject& json) const override;
    // The id, the texts (the name cut to its bound) and the page; anything missing or mistyped gives its
    // default.
    void importFromJson(const QJsonObject& json) override;
    User* clone() const override { return new User(*this); }
    // Null by the flag or without an id.
    bool isNull() const override;
    // Making the user null forgets its id as well.
    bool setNull(bool null) override;

private:
    qint64 id_ = -1;
    QString name_;
    QString description_;
    QUrl url_;
};

// The related users of a reply by id.
using UserMap = ResourceMapTemplate<qint64, User>;

// A page of users (the signed-in user's friends): the paging keys and, when set, the ordering.
class UserList : public ResourceListTemplate<User> {
public:
    const QString& ordering() const { return ordering_; }
    void setOrdering(const QString& ordering) { ordering_ = ordering; }
    void exportToJson(QJsonObject& json) const override;

private:
    QString ordering_;
};

} // namespace Kesv
