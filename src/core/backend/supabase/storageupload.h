#pragma once
// Uploads to the app's public storage bucket ("ridevozovu"). An upload never replaces an
// existing object (the server refuses it and the future fails), stores the file with
// `cache-control: max-age=3600` and the media type of its extension, and yields the
// object's public URL.

#include "kit/uploadmedia.h"

#include <QFuture>
#include <QList>
#include <QString>
#include <QStringList>

namespace vexo {

inline constexpr auto kStorageBucket = "ridevozovu";

// The public URL of `path` in `bucket`; each path segment is percent-encoded.
QString supabaseStoragePublicUrl(const QString &bucket, const QString &path);

// Fails with a BackendError (Kind::Storage, code "409" for an existing object).
QFuture<QString> uploadSupabaseStorageFile(const SelectedFile &file);

// Starts all uploads at once; the URLs come back in the order of `files`. Fails as soon as
// one upload fails.
QFuture<QStringList> uploadSupabaseStorageFiles(const QList<SelectedFile> &files);

} // namespace vexo
