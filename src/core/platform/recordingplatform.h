#pragma once
// Recording fakes of the platform services, for tests: each records every request in
// order as "<operation> <argument>", answers as configured, and never touches the desktop.
// A test compares the whole log, so a request it did not expect fails it.

#include "platform/fileshare.h"
#include "platform/imagepicker.h"
#include "platform/textshare.h"
#include "platform/urllauncher.h"

#include <QSet>
#include <QStringList>

namespace vexo {

class RecordingUrlLauncher : public UrlLauncher
{
public:
    // Schemes that count as installed ("whatsapp", "https").
    QSet<QString> handledSchemes;
    bool launchSucceeds = true;
    QStringList log; // "canLaunch <link>", "launch <link>"

    void canLaunch(const QString &link, QObject *context, Answer answer) override;
    void launch(const QString &link, QObject *context, Answer answer) override;
};

class RecordingTextShare : public TextShare
{
public:
    ShareOutcome outcome = ShareOutcome::Shared;
    QStringList log; // "shareText <text>"

    void shareText(const QString &text, QObject *context, Done done) override;
};

class RecordingFileShare : public FileShare
{
public:
    QString error; // empty: the sheet takes the file
    QStringList log; // "shareFile <path> <media type>"

    void shareFile(const QString &path, const QString &mimeType, QObject *context, Done done) override;
};

class RecordingImagePicker : public ImagePicker
{
public:
    PickOutcome outcome = PickOutcome::Picked;
    PickedImage image;
    QStringList log; // "pickImage <source index> <quality>"

    void pickImage(MediaSource source, int quality, QObject *context, Done done) override;
};

class RecordingClipboard : public Clipboard
{
public:
    QStringList copied;

    void copyText(const QString &text) override { copied << text; }
};

} // namespace vexo
