#pragma once
// The application's enumerations. A member's text form is its name, which is also how it
// travels as a route parameter.

#include <QList>
#include <QMetaType>
#include <QString>

#include <optional>

namespace vexo {

enum class TipoOperacao { soma, subtracao, multiplicacao, divisao, percentual };

enum class Statuscob { WHATSAPP, LIGACAOAPP };

// Every member of an enumeration, in declaration order.
template<class E> QList<E> enumMembers();
template<> QList<TipoOperacao> enumMembers<TipoOperacao>();
template<> QList<Statuscob> enumMembers<Statuscob>();

QString enumName(TipoOperacao value);
QString enumName(Statuscob value);

// The first member whose name equals `name` exactly (case-sensitive), or absent.
template<class E> std::optional<E> enumFromName(const QString &name)
{
    for (E member : enumMembers<E>()) {
        if (enumName(member) == name)
            return member;
    }
    return std::nullopt;
}

} // namespace vexo
