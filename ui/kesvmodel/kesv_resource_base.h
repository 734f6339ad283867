#pragma once

#include <QJsonObject>
#include <QString>

// What every cloud resource answers: the API family and path it lives under, its JSON both ways, a
// copy of itself and the two flags that tell whether it holds what the service sent.
namespace Kesv {

class ResourceBase {
public:
    virtual ~ResourceBase() = default;

    // The API family the resource's calls go to (`ApiFamily`).
    virtual int apiId() const = 0;
    // The collection path the resource belongs to, ending with "/".
    virtual QString basePath() const = 0;
    // The resource's own path: the collection path and its id.
    virtual QString path() const = 0;
    virtual void exportToJson(QJsonObject& json) const = 0;
    // Reads a reply of the service; never fails: missing or mistyped members give their defaults.
    virtual void importFromJson(const QJsonObject& json) = 0;
    // A new heap copy of the most derived resource, owned by the caller.
    virtual ResourceBase* clone() const = 0;

    bool isLoaded() const { return loaded_; }
    void setLoaded(bool loaded) { loaded_ = loaded; }
    bool isNull() const { return null_; }
    void setNull(bool null) { null_ = null; }
    // What every import does first: the resource now holds the service's data.
    void markLoaded()
    {
        loaded_ = true;
        null_ = false;
    }

private:
    bool loaded_ = false;
    bool null_ = true;
};

// A JSON number truncated into 64 bits as `jsonInteger` reads it, or the fallback when the member is
// missing or not a number.
qint64 jsonIntegerOr(const QJsonObject& object, const QString& key, qint64 fallback);

} // namespace Kesv
