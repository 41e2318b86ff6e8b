#pragma once
// The "##/##/####" date mask of the date fields: keeps up to eight digits and puts a
// slash before the third and the fifth as they are typed (a trailing slash is not added
// ahead of the next digit). Only shapes what is typed; nothing validates the date.

#include <QObject>
#include <QString>
#include <QtQmlIntegration>

namespace vexo {

class DateMask : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit DateMask(QObject *parent = nullptr) : QObject(parent) {}

    Q_INVOKABLE static QString apply(const QString &typed);
};

} // namespace vexo
