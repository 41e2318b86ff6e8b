#pragma once
// A debtor customer of the company: one row of the debtor-customers query.

#include "backend/schema/recordfields.h"

#include <QMetaType>
#include <QObject>

#include <array>

namespace vexo {

class FINANCEIROListaClienteDebStruct : public BaseStruct
{
    Q_GADGET
    Q_PROPERTY(qint64 iCodcli READ iCodcli CONSTANT)
    Q_PROPERTY(QString sCgcent READ sCgcent CONSTANT)
    Q_PROPERTY(QString sTelcob READ sTelcob CONSTANT)
    Q_PROPERTY(QString sCliente READ sCliente CONSTANT)
    Q_PROPERTY(double fValordeb READ fValordeb CONSTANT)
    Q_PROPERTY(qint64 iCobrancas READ iCobrancas CONSTANT)
    Q_PROPERTY(qint64 iQtdetitulos READ iQtdetitulos CONSTANT)
    Q_PROPERTY(QString sTelcobformatado READ sTelcobformatado CONSTANT)

public:
    // Reads a JSON object; missing or null keys give absent fields, extra keys are
    // ignored. Throws TypeError on a value of the wrong type.
    static FINANCEIROListaClienteDebStruct fromMap(const Json &map);
    // fromMap() for a JSON object, absent for any other value.
    static std::optional<FINANCEIROListaClienteDebStruct> maybeFromMap(const Json &value);

    // Getters yield 0, 0.0 or "" for an absent field.
    qint64 iCodcli() const { return m_iCodcli.value_or(qint64{}); } // client code
    bool hasICodcli() const { return m_iCodcli.has_value(); }
    QString sCgcent() const { return m_sCgcent.value_or(QString{}); } // client's tax number (CNPJ or CPF)
    bool hasSCgcent() const { return m_sCgcent.has_value(); }
    QString sTelcob() const { return m_sTelcob.value_or(QString{}); } // collection phone number as stored in the ERP
    bool hasSTelcob() const { return m_sTelcob.has_value(); }
    QString sCliente() const { return m_sCliente.value_or(QString{}); } // client's name
    bool hasSCliente() const { return m_sCliente.has_value(); }
    double fValordeb() const { return m_fValordeb.value_or(double{}); } // amount owed
    bool hasFValordeb() const { return m_fValordeb.has_value(); }
    qint64 iCobrancas() const { return m_iCobrancas.value_or(qint64{}); } // collections already recorded
    bool hasICobrancas() const { return m_iCobrancas.has_value(); }
    qint64 iQtdetitulos() const { return m_iQtdetitulos.value_or(qint64{}); } // number of open titles
    bool hasIQtdetitulos() const { return m_iQtdetitulos.has_value(); }
    QString sTelcobformatado() const { return m_sTelcobformatado.value_or(QString{}); } // collection phone number in the form WhatsApp takes
    bool hasSTelcobformatado() const { return m_sTelcobformatado.has_value(); }

    Json toMap() const override;
    Json toSerializableMap() const override;
    // "FINANCEIROListaClienteDebStruct(" + the text form of toMap() + ")".
    Q_INVOKABLE QString toString() const;

    friend bool operator==(const FINANCEIROListaClienteDebStruct &a, const FINANCEIROListaClienteDebStruct &b);
    friend bool operator!=(const FINANCEIROListaClienteDebStruct &a, const FINANCEIROListaClienteDebStruct &b) { return !(a == b); }
    friend size_t qHash(const FINANCEIROListaClienteDebStruct &r, size_t seed);

private:
    using Field = record::Field<FINANCEIROListaClienteDebStruct>;
    static const std::array<Field, 8> kFields;

    std::optional<qint64> m_iCodcli;
    std::optional<QString> m_sCgcent;
    std::optional<QString> m_sTelcob;
    std::optional<QString> m_sCliente;
    std::optional<double> m_fValordeb;
    std::optional<qint64> m_iCobrancas;
    std::optional<qint64> m_iQtdetitulos;
    std::optional<QString> m_sTelcobformatado;
};

size_t qHash(const FINANCEIROListaClienteDebStruct &r, size_t seed = 0);

} // namespace vexo
