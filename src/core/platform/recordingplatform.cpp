/*
 * Each fake appends its request to its log at once, then answers through a zero-delay timer on
 * context. Answers therefore arrive after the call returns, and never once context is gone.
 */
#include "platform/recordingplatform.h"

#include <QTimer>

namespace vexo {

void RecordingUrlLauncher::canLaunch(const QString &link, QObject *context, Answer answer)
{
    log << QStringLiteral("canLaunch ") + link;
    // The answer is fixed now from handledSchemes, so changing the fake after the call does not
    // alter a pending answer.
    const bool handled = handledSchemes.contains(linkScheme(link));
    QTimer::singleShot(0, context, [answer = std::move(answer), handled] { answer(handled); });
}

void RecordingUrlLauncher::launch(const QString &link, QObject *context, Answer answer)
{
    log << QStringLiteral("launch ") + link;
    QTimer::singleShot(0, context, [answer = std::move(answer), ok = launchSucceeds] {
        if (answer)
            answer(ok);
    });
}

void RecordingTextShare::shareText(const QString &text, QObject *context, Done done)
{
    log << QStringLiteral("shareText ") + text;
    QTimer::singleShot(0, context, [done = std::move(done), outcome = outcome] {
        if (done)
            done(outcome);
    });
}

void RecordingFileShare::shareFile(const QString &path, const QString &mimeType, QObject *context,
                                   Done done)
{
    log << QStringLiteral("shareFile ") + path + QLatin1Char(' ') + mimeType;
    QTimer::singleShot(0, context, [done = std::move(done), error = error] {
        if (done)
            done(error);
    });
}

void RecordingImagePicker::pickImage(MediaSource source, int quality, QObject *context, Done done)
{
    // MediaSource is logged by its index: photoGallery 0, videoGallery 1, camera 2.
    log << QStringLiteral("pickImage %1 %2").arg(int(source)).arg(quality);
    // Copies outcome and image at call time; the image is passed only for Picked, nullopt
    // otherwise.
    QTimer::singleShot(0, context, [done = std::move(done), outcome = outcome, image = image] {
        if (done)
            done(outcome, outcome == PickOutcome::Picked ? std::optional<PickedImage>(image) : std::nullopt);
    });
}

} // namespace vexo
