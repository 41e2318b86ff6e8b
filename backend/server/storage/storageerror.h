#pragma once
// Storage errors as the hosted object routes send them: HTTP 400 for every logical
// 4xx, the logical status as a string in `statusCode`, plus `code`, `error`, `message`.

#include "http/httpreply.h"

namespace vexo::backend {

struct StorageError {
    int logicalStatus;
    const char *code;
    const char *error;
    QString message;
};

namespace storage_errors {
StorageError noSuchBucket();
StorageError noSuchKey();
StorageError duplicate();
StorageError accessDenied(const QString &message);
StorageError invalidKey(const QString &name);
StorageError invalidRequest(const QString &message);
StorageError internal(const QString &message);
} // namespace storage_errors

void sendStorageError(HttpReply &reply, const StorageError &error);

} // namespace vexo::backend
