#pragma once
// The selected tab of a tab strip and the pages under it. The page model owns it and
// shares it between AppButtonTabBar and the tab pages; either side moves the selection.

#include <QObject>
#include <QtQmlIntegration>

namespace vexo::ui {

class TabController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int index READ index WRITE setIndex NOTIFY indexChanged)
    Q_PROPERTY(int length READ length WRITE setLength NOTIFY lengthChanged)

public:
    explicit TabController(QObject *parent = nullptr) : QObject(parent) {}
    TabController(int length, int initialIndex, QObject *parent = nullptr);

    int index() const { return m_index; }
    // Out-of-range indices are ignored.
    void setIndex(int index);
    int length() const { return m_length; }
    void setLength(int length);

    // Selects `index`; the pages animate to it on their own.
    Q_INVOKABLE void animateTo(int index) { setIndex(index); }

signals:
    void indexChanged();
    void lengthChanged();

private:
    int m_index = 0;
    int m_length = 0;
};

} // namespace vexo::ui
