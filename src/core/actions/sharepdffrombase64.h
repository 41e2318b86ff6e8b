#pragma once
// Shares a PDF held in memory: writes it to the temporary folder under `fileName` (replacing
// a file of that name, which is left there afterwards) and hands it to the platform's file
// share. The desktop has no storage permission to ask for.

#include "backend/schema/uploadedfile.h"

#include <QException>
#include <QFuture>
#include <QObject>
#include <QString>

namespace vexo {

// Why a share failed; message() is the text written to the diagnostic output.
class ShareError : public QException
{
public:
    explicit ShareError(QString message) : m_message(std::move(message)) {}
    QString message() const { return m_message; }
    void raise() const override { throw *this; }
    ShareError *clone() const override { return new ShareError(*this); }

private:
    QString m_message;
};

// The path the file is written to: the temporary folder, "/" and `fileName`.
QString sharedFilePath(const QString &fileName);

// Finishes once the share sheet has taken the file; fails with a ShareError (after writing
// "Erro ao compartilhar o arquivo: <text>" to the diagnostic output) when the file cannot be
// written or no share sheet takes it. Never finishes while `context` is gone.
QFuture<void> sharePdfFromBase64(const UploadedFile &file, const QString &fileName,
                                 QObject *context);

} // namespace vexo
