#pragma once

#include <QDateTime>
#include <QJsonObject>

// The two small read-only records that travel inside artwork replies: how much an artwork occupies on
// the service, and what the signed-in user has not read yet of its annotations. Neither is ever sent.
namespace Kesv {

// The files of one group (sources, exports, others or all of them) of one version set.
class StorageUsagePerFile {
public:
    int numberOfFiles() const { return numberOfFiles_; }
    // Bytes, read whole beyond 32 bits.
    quint64 size() const { return size_; }
    // "numberOfFiles" and "size"; a count that is negative or beyond an int and a size that is negative,
    // not finite or beyond 64 bits read as 0, as does anything missing.
    void importFromJson(const QJsonObject& json);

private:
    int numberOfFiles_ = 0;
    quint64 size_ = 0;
};

// One version set split by file group; the totals are the service's, never summed here.
class StorageUsagePerVersion {
public:
    const StorageUsagePerFile& source() const { return source_; }
    const StorageUsagePerFile& exported() const { return export_; }
    const StorageUsagePerFile& others() const { return others_; }
    const StorageUsagePerFile& total() const { return total_; }
    // "source", "export", "others" and "total", each an object (anything else reads as an empty one).
    void importFromJson(const QJsonObject& json);

private:
    StorageUsagePerFile source_;
    StorageUsagePerFile export_;
    StorageUsagePerFile others_;
    StorageUsagePerFile total_;
};

// The latest version, the applied version and all versions of an artwork.
class StorageUsage {
public:
    const StorageUsagePerVersion& latest() const { return latest_; }
    const StorageUsagePerVersion& applied() const { return applied_; }
    const StorageUsagePerVersion& all() const { return all_; }
    // "latest", "applied" and "all", each an object (anything else reads as an empty one).
    void importFromJson(const QJsonObject& json);

private:
    StorageUsagePerVersion latest_;
    StorageUsagePerVersion applied_;
    StorageUsagePerVersion all_;
};

// The review state of an artwork or item for the signed-in user. Its keys stand beside the holder's own.
class ArtworkAnnotation {
public:
    const QDateTime& lastAnnotatedAt() const { return lastAnnotatedAt_; }
    // Invalid while the user has never read the annotations.
    const QDateTime& requesterAnnotationReadAt() const { return requesterAnnotationReadAt_; }
    // -1 when the service did not say; callers count only numbers above 0 as unread annotations.
    int requesterNumberOfUnreadAnnotations() const { return requesterNumberOfUnreadAnnotations_; }
    // The two dates and the count; a count that is missing, negative, fractional or beyond an int reads
    // as -1.
    void importFromJson(const QJsonObject& json);

private:
    QDateTime lastAnnotatedAt_;
    QDateTime requesterAnnotationReadAt_;
    int requesterNumberOfUnreadAnnotations_ = -1;
};

} // namespace Kesv
