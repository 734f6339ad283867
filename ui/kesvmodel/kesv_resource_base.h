#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <utility>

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
    // Sets the loaded flag alone and answers what it was.
    bool setLoaded(bool loaded) { return std::exchange(loaded_, loaded); }
    // Whether the resource stands for no object; classes with an id also count a missing id.
    virtual bool isNull() const { return null_; }
    // Sets the null flag and answers what it was. A resource made null holds nothing the service sent,
    // so it is no longer loaded either; classes with an id forget it too.
    virtual bool setNull(bool null)
    {
        if (null)
            loaded_ = false;
        return std::exchange(null_, null);
    }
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

// What reads the elements of a JSON array: the lists and the maps of related records.
class IJsonArrayImportable {
public:
    virtual ~IJsonArrayImportable() = default;
    // Appends what the array's object elements hold; other elements are skipped. Never fails.
    virtual void importFromJsonArray(const QJsonArray& array) = 0;
};

// A JSON number truncated into 64 bits as `jsonInteger` reads it, or the fallback when the member is
// missing or not a number.
qint64 jsonIntegerOr(const QJsonObject& object, const QString& key, qint64 fallback);
// A JSON number that is whole and fits 32 bits, or the fallback for anything else (missing, another
// type, a fraction, a value beyond an int).
int jsonInt32Or(const QJsonObject& object, const QString& key, int fallback);

} // namespace Kesv
