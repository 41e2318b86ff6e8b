import QtQuick
import Vexo

// Eleven pictures in three masonry columns: each tile goes to the column that is shortest
// so far. Tiles keep their own size and are centred in their column.
Item {
    id: root

    readonly property var tiles: [
        { picture: "sales2.jpeg", w: 120, h: 120, contain: false, corners: "right" },
        { picture: "9d2ca41e-697f-41c5-bbea-7ed99a27b3c3.png", w: 120, h: 160, contain: true, corners: "all" },
        { picture: "", w: 100, h: 0, contain: false, corners: "right" },
        { picture: "sales2.jpeg", w: 80, h: 180, contain: false, corners: "left" },
        { picture: "sales4.jpeg", w: 120, h: 160, contain: false, corners: "all" },
        { picture: "LogoV.png", w: 120, h: 180, contain: true, corners: "all" },
        { picture: "sales1.jpeg", w: 120, h: 190, contain: false, corners: "left", top: true },
        { picture: "sales3.jpeg", w: 120, h: 160, contain: false, corners: "all" },
        { picture: "9d2ca41e-697f-41c5-bbea-7ed99a27b3c3.png", w: 120, h: 180, contain: true, corners: "all" },
        { picture: "sales4.jpeg", w: 120, h: 190, contain: false, corners: "left" },
        { picture: "", w: 120, h: 160, contain: false, corners: "all" }
    ]
    readonly property real gap: 8
    property color backgroundColor: "white"

    function columnsOf(list) {
        const columns = [[], [], []]
        const heights = [0, 0, 0]
        for (const tile of list) {
            let shortest = 0
            for (let c = 1; c < 3; ++c)
                if (heights[c] < heights[shortest])
                    shortest = c
            columns[shortest].push(tile)
            heights[shortest] += tile.h + gap
        }
        return columns
    }

    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: root.gap
        Repeater {
            model: root.columnsOf(root.tiles)
            delegate: Column {
                required property var modelData
                width: 124
                spacing: root.gap
                Repeater {
                    model: parent.modelData
                    delegate: Item {
                        required property var modelData
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: modelData.w
                        height: modelData.h
                        visible: height > 0
                        clip: true
                        // A tile without a picture gets a drawn placeholder: the app never
                        // fetches decoration from the network.
                        Rectangle {
                            anchors.fill: parent
                            visible: parent.modelData.picture === ""
                            gradient: Gradient {
                                GradientStop { position: 0; color: AppTheme.secondary }
                                GradientStop { position: 1; color: "#2C4E5E" }
                            }
                            AppIcon {
                                anchors.centerIn: parent
                                name: "storefront"
                                size: 40
                                color: "white"
                            }
                        }
                        Image {
                            visible: parent.modelData.picture !== ""
                            anchors.fill: parent
                            source: parent.modelData.picture === "" ? "" : AppTheme.image(parent.modelData.picture)
                            fillMode: parent.modelData.contain ? Image.PreserveAspectFit : Image.PreserveAspectCrop
                            verticalAlignment: parent.modelData.top ? Image.AlignTop : Image.AlignVCenter
                            asynchronous: true
                            Accessible.ignored: true
                        }
                        RoundedCornerMask {
                            anchors.fill: parent
                            radius: 16
                            color: root.backgroundColor
                            roundLeft: parent.modelData.corners !== "right"
                            roundRight: parent.modelData.corners !== "left"
                        }
                    }
                }
            }
        }
    }
}
