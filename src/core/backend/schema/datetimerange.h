#pragma once
// A span between two instants (a due-date filter, for example) that can travel as a route
// parameter.

#include <QDateTime>
#include <QMetaType>
#include <QObject>

namespace vexo {

class DateTimeRange
{
    Q_GADGET
    Q_PROPERTY(QDateTime start MEMBER start)
    Q_PROPERTY(QDateTime end MEMBER end)

public:
    QDateTime start;
    QDateTime end;

    friend bool operator==(const DateTimeRange &a, const DateTimeRange &b)
    {
        return a.start == b.start && a.end == b.end;
    }
    friend bool operator!=(const DateTimeRange &a, const DateTimeRange &b) { return !(a == b); }
};

} // namespace vexo
