#pragma once
// The small routines around a photo upload that need no window: where a picked file goes in
// the storage bucket, whether its type may be uploaded, and the snack bars that tell the user
// how the upload is going (through UserMessages).

#include <QString>

namespace vexo {

// `folder` without one trailing "/".
QString removeTrailingSlash(const QString &folder);

// folder + "/" + `timestampMicros` + "." + extension, the extension being "mp4" for a video,
// else everything after the last "." of `fileName` (the whole name when it has none), case
// kept.
QString getStoragePath(const QString &folder, const QString &fileName, bool isVideo,
                       qint64 timestampMicros);

// The media type the extension of `path` stands for (case-insensitive), or
// "application/octet-stream" when it stands for none.
QString mediaTypeForPath(const QString &path);

// True for PNG, JPEG, GIF and MP4 files. Otherwise replaces the current snack bar with
// "Formato de arquivo inválido" and answers false.
bool validateFileFormat(const QString &storagePath);

// Replaces the current snack bar with `message`; with `showLoading` it carries a progress
// circle and stays until replaced or hidden (one day), otherwise it lasts 4 s.
void showUploadMessage(const QString &message, bool showLoading = false);

} // namespace vexo
