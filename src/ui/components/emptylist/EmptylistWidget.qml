import QtQuick
import Vexo

// What a list shows when it has nothing: a chart icon, a title and a line asking the user
// to update (no data in the range, or nothing synchronised yet).
Column {
    id: root
    objectName: "emptyList"
    width: 320
    spacing: 6

    AppIcon {
        anchors.horizontalCenter: parent.horizontalCenter
        name: "insert_chart_outlined"
        size: 90
        color: AppTheme.accent2
    }
    Text {
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        text: "Sem Dados a serem exibidos"
        font: AppTheme.titleMedium.font
        color: AppTheme.primaryText
        wrapMode: Text.Wrap
    }
    Text {
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        text: "Sem informações ou ocorreu algum erro de sincronização. Clique para atualizar."
        font: AppTheme.bodySmall.font
        color: AppTheme.secondaryText
        wrapMode: Text.Wrap
    }
}
