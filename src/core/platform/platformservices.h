#pragma once
// The platform services the core uses, in one place: the link launcher, the text share
// and the clipboard. The core installs the desktop implementations; the GUI app installs
// its clipboard (and may replace the launcher); tests install recording fakes.

#include "platform/fileshare.h"
#include "platform/imagepicker.h"
#include "platform/textshare.h"
#include "platform/urllauncher.h"

#include <QObject>

#include <memory>

namespace vexo {

class PlatformServices : public QObject
{
    Q_OBJECT

public:
    static PlatformServices &instance();

    UrlLauncher &urlLauncher() { return *m_urlLauncher; }
    TextShare &textShare() { return *m_textShare; }
    // Null until the GUI installs one.
    Clipboard *clipboard() const { return m_clipboard.get(); }
    // Null until the GUI installs one: without a window no one can take a shared file.
    FileShare *fileShare() const { return m_fileShare.get(); }
    // Null until the GUI installs one.
    ImagePicker *imagePicker() const { return m_imagePicker.get(); }

    void setUrlLauncher(std::shared_ptr<UrlLauncher> launcher);
    void setTextShare(std::shared_ptr<TextShare> share);
    void setClipboard(std::shared_ptr<Clipboard> clipboard);
    void setFileShare(std::shared_ptr<FileShare> share);
    void setImagePicker(std::shared_ptr<ImagePicker> picker);

    // Back to the desktop implementations, no clipboard, file share or image picker.
    void resetToDefaults();

private:
    PlatformServices();

    std::shared_ptr<UrlLauncher> m_urlLauncher;
    std::shared_ptr<TextShare> m_textShare;
    std::shared_ptr<Clipboard> m_clipboard;
    std::shared_ptr<FileShare> m_fileShare;
    std::shared_ptr<ImagePicker> m_imagePicker;
};

} // namespace vexo
