/*
 * Lists the members of each enumeration and gives each member its text name, which enumFromName
 * compares against to turn text back into a member.
 */
#include "backend/schema/enums.h"

namespace vexo {

template<> QList<TipoOperacao> enumMembers<TipoOperacao>()
{
    // This order is the order enumFromName searches, and a member left out of the list can never
    // be found by name.
    return {TipoOperacao::soma, TipoOperacao::subtracao, TipoOperacao::multiplicacao,
            TipoOperacao::divisao, TipoOperacao::percentual};
}

template<> QList<Statuscob> enumMembers<Statuscob>()
{
    return {Statuscob::WHATSAPP, Statuscob::LIGACAOAPP};
}

QString enumName(TipoOperacao value)
{
    switch (value) {
    case TipoOperacao::soma:
        return QStringLiteral("soma");
    case TipoOperacao::subtracao:
        return QStringLiteral("subtracao");
    case TipoOperacao::multiplicacao:
        return QStringLiteral("multiplicacao");
    case TipoOperacao::divisao:
        return QStringLiteral("divisao");
    case TipoOperacao::percentual:
        return QStringLiteral("percentual");
    }
    // Reached only for a value outside the declared members, such as one cast from an integer, and
    // it yields an empty name.
    return QString();
}

QString enumName(Statuscob value)
{
    switch (value) {
    case Statuscob::WHATSAPP:
        return QStringLiteral("WHATSAPP");
    case Statuscob::LIGACAOAPP:
        return QStringLiteral("LIGACAOAPP");
    }
    return QString();
}

} // namespace vexo
