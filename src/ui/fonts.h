#pragma once
// Registration of the fonts compiled into the binary: the text families of the theme
// ("Montserrat", "Lexend Deca", "Outfit", "Roboto") and the icon fonts ("Material Icons",
// Font Awesome brands). Call once after the QGuiApplication exists and before any QML is
// loaded, so that the first frame already draws with the right glyphs.

#include <QStringList>

namespace vexo::ui {

// Adds every embedded font to the application font database. Returns the family names
// the database reports for them (each once). A file that cannot be read is reported on
// the diagnostic output and skipped: text then falls back to a system font.
QStringList registerFonts();

} // namespace vexo::ui
