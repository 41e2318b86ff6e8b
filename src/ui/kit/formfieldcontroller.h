#pragma once
// Holds the value of one form field (a drop-down's selection) for as long as the page
// model that owns it lives, so the choice survives rebuilds of the screen. Notifies only
// when the value really changes: setting the same value again is silent.

#include <QObject>
#include <QVariant>
#include <QtQmlIntegration>

namespace vexo::ui {

class FormFieldController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // An invalid QVariant (undefined in QML) means "no value".
    Q_PROPERTY(QVariant value READ value WRITE setValue NOTIFY valueChanged)

public:
    explicit FormFieldController(QObject *parent = nullptr) : QObject(parent) {}
    explicit FormFieldController(const QVariant &initial, QObject *parent = nullptr)
        : QObject(parent), m_value(initial) {}

    QVariant value() const { return m_value; }
    void setValue(const QVariant &value);

signals:
    void valueChanged(const QVariant &value);

private:
    QVariant m_value;
};

} // namespace vexo::ui
