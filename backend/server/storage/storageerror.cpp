/*
 * Builds the fixed StorageError values the storage routes return and writes them as JSON. Each
 * factory pairs a logical status with a code, short error text and a message.
 */
#include "storage/storageerror.h"

namespace vexo::backend {

namespace storage_errors {
StorageError noSuchBucket() { return {404, "NoSuchBucket", "Bucket not found", QStringLiteral("Bucket not found")}; }
StorageError noSuchKey() { return {404, "NoSuchKey", "not_found", QStringLiteral("Object not found")}; }
StorageError duplicate() { return {409, "KeyAlreadyExists", "Duplicate", QStringLiteral("The resource already exists")}; }
StorageError accessDenied(const QString &message) { return {403, "AccessDenied", "Unauthorized", message}; }
StorageError invalidKey(const QString &name) { return {400, "InvalidKey", "Invalid Key", QStringLiteral("Invalid key: %1").arg(name)}; }
StorageError invalidRequest(const QString &message) { return {400, "InvalidRequest", "Invalid request", message}; }
StorageError internal(const QString &message) { return {500, "InternalError", "Internal Server Error", message}; }
} // namespace storage_errors

void sendStorageError(HttpReply &reply, const StorageError &error)
{
    // The HTTP status is 400 for any logical status below 500, and the logical status itself
    // otherwise. For example, noSuchKey goes out as HTTP 400 with statusCode "404", and internal
    // goes out as HTTP 500 with statusCode "500".
    reply.sendJson(error.logicalStatus >= 500 ? error.logicalStatus : 400,
                   {{"statusCode", std::to_string(error.logicalStatus)}, {"code", error.code}, {"error", error.error},
                    {"message", error.message.toStdString()}});
}

} // namespace vexo::backend
