import QtQuick
import Vexo

// One icon glyph: a Material Icons ligature name ("calendar_today") by default, or a
// brand logo when `family` is AppTheme.brandIconFamily and `name` its code point.
Text {
    id: root
    property string name
    property real size: 24
    property string family: AppTheme.iconFamily

    text: name
    color: AppTheme.primaryText
    font.family: family
    font.pixelSize: size
    width: size
    height: size
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    renderType: Text.QtRendering
    Accessible.ignored: true
}
