#pragma once

#include <optional>
#include <utility>

#include "ui/kesv/kesv_api_error.h"

// What the end of a call hands its completion: on success the record of the endpoint's row (the record
// the call was made with and filled, or what the call took from the answer and hands over, owned), else
// the service's refusal or the network's failure with its kind (KesvApiError::serviceKind,
// transferKind, notJsonKind, notConfiguredKind) and no record.
template <class Record>
class KesvResult {
public:
    static KesvResult success(Record record)
    {
        KesvResult result;
        result.record_.emplace(std::move(record));
        return result;
    }
    static KesvResult failure(KesvApiError& error)
    {
        KesvResult result;
        result.error_ = &error;
        return result;
    }

    explicit operator bool() const { return record_.has_value(); }
    // Only on success.
    Record& record() { return *record_; }
    const Record& record() const { return *record_; }
    // Null on success; it lives until the completion returns.
    KesvApiError* error() const { return error_; }
    // The error's kind; 0 on success.
    int errorKind() const { return error_ ? error_->kind() : 0; }

private:
    KesvResult() = default;

    std::optional<Record> record_;
    KesvApiError* error_ = nullptr;
};
