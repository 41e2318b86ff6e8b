/*
 * Holds the process-wide platform services in a singleton, each as a shared pointer that a setter
 * swaps. The default text share reads the clipboard slot at each share, so a clipboard installed
 * after start-up still reaches it.
 */
#include "platform/platformservices.h"

#include "platform/clipboardtextshare.h"
#include "platform/xdgurllauncher.h"

namespace vexo {

PlatformServices &PlatformServices::instance()
{
    static PlatformServices services;
    return services;
}

PlatformServices::PlatformServices()
{
    resetToDefaults();
}

void PlatformServices::resetToDefaults()
{
    m_urlLauncher = std::make_shared<XdgUrlLauncher>();
    // Captures this, not the clipboard itself, so the current slot is read at each share.
    m_textShare = std::make_shared<ClipboardTextShare>([this] { return clipboard(); });
    m_clipboard.reset();
    m_fileShare.reset();
    m_imagePicker.reset();
}

void PlatformServices::setUrlLauncher(std::shared_ptr<UrlLauncher> launcher)
{
    // Null is ignored so urlLauncher() and textShare() can always dereference; the optional
    // services below accept null, which removes them.
    if (launcher)
        m_urlLauncher = std::move(launcher);
}

void PlatformServices::setTextShare(std::shared_ptr<TextShare> share)
{
    if (share)
        m_textShare = std::move(share);
}

void PlatformServices::setClipboard(std::shared_ptr<Clipboard> clipboard)
{
    m_clipboard = std::move(clipboard);
}

void PlatformServices::setFileShare(std::shared_ptr<FileShare> share)
{
    m_fileShare = std::move(share);
}

void PlatformServices::setImagePicker(std::shared_ptr<ImagePicker> picker)
{
    m_imagePicker = std::move(picker);
}

} // namespace vexo
