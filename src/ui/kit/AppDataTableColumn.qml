import QtQml

// One column of AppDataTable: a header (a text or an icon), a fixed width, and the
// delegate that draws a cell; the delegate sees `modelData` (the row's item) and `row` (its
// index among all items).
QtObject {
    property string label
    property string iconName
    property real width: 100
    property Component delegate
}
