#pragma once
// Where a stored object lives on disk. Bucket ids and object names come from the URL, so
// both are checked before they become a path: a name can never reach outside the
// bucket's folder inside the data folder.

#include <QString>

#include <optional>

namespace vexo::backend {

/// True for bucket ids of letters, digits, '-', '_' and '.', not "." or "..".
bool isValidBucketId(const QString &bucket);

/// The object name with its segments checked: no empty, "." or ".." segment, no leading
/// '/', no NUL or other control character, no backslash, at most 1024 bytes.
bool isValidObjectName(const QString &name);

/// `root`/`bucket`/`name` when both are valid and the result stays under `root`.
std::optional<QString> objectFilePath(const QString &root, const QString &bucket, const QString &name);

} // namespace vexo::backend
