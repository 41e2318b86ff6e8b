#pragma once
// An open title (one receivable instalment) of a customer: one row of the open-titles query.
// Dates stay texts exactly as the ERP sends them.

#include "backend/schema/recordfields.h"

#include <QMetaType>
#include <QObject>

#include <array>

namespace vexo {

class FINANCEIROListaTituloDebStruct : public BaseStruct
{
    Q_GADGET
    Q_PROPERTY(QString dDtpag READ dDtpag CONSTANT)
    Q_PROPERTY(QString sPrest READ sPrest CONSTANT)
    Q_PROPERTY(QString dDtvenc READ dDtvenc CONSTANT)
    Q_PROPERTY(qint64 iCodcli READ iCodcli CONSTANT)
    Q_PROPERTY(qint64 iDuplic READ iDuplic CONSTANT)
    Q_PROPERTY(qint64 iCodusur READ iCodusur CONSTANT)
    Q_PROPERTY(QString sLinhadig READ sLinhadig CONSTANT)
    Q_PROPERTY(QString dDtemissao READ dDtemissao CONSTANT)
    Q_PROPERTY(qint64 iCobrancas READ iCobrancas CONSTANT)
    Q_PROPERTY(qint64 iCodfilial READ iCodfilial CONSTANT)
    Q_PROPERTY(QString dDtvencorig READ dDtvencorig CONSTANT)
    Q_PROPERTY(QString sCodbancocm READ sCodbancocm CONSTANT)
    Q_PROPERTY(QString sDuplicprest READ sDuplicprest CONSTANT)
    Q_PROPERTY(QString sNossonumbco READ sNossonumbco CONSTANT)
    Q_PROPERTY(qint64 iNumtransvenda READ iNumtransvenda CONSTANT)
    Q_PROPERTY(QString sLinhadigformatada READ sLinhadigformatada CONSTANT)
    Q_PROPERTY(double fValor READ fValor CONSTANT)

public:
    // Reads a JSON object; missing or null keys give absent fields, extra keys are
    // ignored. Throws TypeError on a value of the wrong type.
    static FINANCEIROListaTituloDebStruct fromMap(const Json &map);
    // fromMap() for a JSON object, absent for any other value.
    static std::optional<FINANCEIROListaTituloDebStruct> maybeFromMap(const Json &value);

    // Getters yield 0, 0.0 or "" for an absent field.
    QString dDtpag() const { return m_dDtpag.value_or(QString{}); } // payment date
    bool hasDDtpag() const { return m_dDtpag.has_value(); }
    QString sPrest() const { return m_sPrest.value_or(QString{}); } // instalment of the title
    bool hasSPrest() const { return m_sPrest.has_value(); }
    QString dDtvenc() const { return m_dDtvenc.value_or(QString{}); } // due date
    bool hasDDtvenc() const { return m_dDtvenc.has_value(); }
    qint64 iCodcli() const { return m_iCodcli.value_or(qint64{}); } // client code
    bool hasICodcli() const { return m_iCodcli.has_value(); }
    qint64 iDuplic() const { return m_iDuplic.value_or(qint64{}); } // title number
    bool hasIDuplic() const { return m_iDuplic.has_value(); }
    qint64 iCodusur() const { return m_iCodusur.value_or(qint64{}); } // ERP user (sales representative) of the title
    bool hasICodusur() const { return m_iCodusur.has_value(); }
    QString sLinhadig() const { return m_sLinhadig.value_or(QString{}); } // digitable line of the boleto
    bool hasSLinhadig() const { return m_sLinhadig.has_value(); }
    QString dDtemissao() const { return m_dDtemissao.value_or(QString{}); } // issue date
    bool hasDDtemissao() const { return m_dDtemissao.has_value(); }
    qint64 iCobrancas() const { return m_iCobrancas.value_or(qint64{}); } // collections already recorded
    bool hasICobrancas() const { return m_iCobrancas.has_value(); }
    qint64 iCodfilial() const { return m_iCodfilial.value_or(qint64{}); } // branch code
    bool hasICodfilial() const { return m_iCodfilial.has_value(); }
    QString dDtvencorig() const { return m_dDtvencorig.value_or(QString{}); } // due date before any postponement
    bool hasDDtvencorig() const { return m_dDtvencorig.has_value(); }
    QString sCodbancocm() const { return m_sCodbancocm.value_or(QString{}); } // bank code
    bool hasSCodbancocm() const { return m_sCodbancocm.has_value(); }
    QString sDuplicprest() const { return m_sDuplicprest.value_or(QString{}); } // title number and instalment together
    bool hasSDuplicprest() const { return m_sDuplicprest.has_value(); }
    QString sNossonumbco() const { return m_sNossonumbco.value_or(QString{}); } // the bank's own number of the boleto
    bool hasSNossonumbco() const { return m_sNossonumbco.has_value(); }
    qint64 iNumtransvenda() const { return m_iNumtransvenda.value_or(qint64{}); } // sale transaction number
    bool hasINumtransvenda() const { return m_iNumtransvenda.has_value(); }
    QString sLinhadigformatada() const { return m_sLinhadigformatada.value_or(QString{}); } // digitable line, formatted
    bool hasSLinhadigformatada() const { return m_sLinhadigformatada.has_value(); }
    double fValor() const { return m_fValor.value_or(double{}); } // amount of the title
    bool hasFValor() const { return m_fValor.has_value(); }

    Json toMap() const override;
    Json toSerializableMap() const override;
    // "FINANCEIROListaTituloDebStruct(" + the text form of toMap() + ")".
    Q_INVOKABLE QString toString() const;

    friend bool operator==(const FINANCEIROListaTituloDebStruct &a, const FINANCEIROListaTituloDebStruct &b);
    friend bool operator!=(const FINANCEIROListaTituloDebStruct &a, const FINANCEIROListaTituloDebStruct &b) { return !(a == b); }
    friend size_t qHash(const FINANCEIROListaTituloDebStruct &r, size_t seed);

private:
    using Field = record::Field<FINANCEIROListaTituloDebStruct>;
    static const std::array<Field, 17> kFields;

    std::optional<QString> m_dDtpag;
    std::optional<QString> m_sPrest;
    std::optional<QString> m_dDtvenc;
    std::optional<qint64> m_iCodcli;
    std::optional<qint64> m_iDuplic;
    std::optional<qint64> m_iCodusur;
    std::optional<QString> m_sLinhadig;
    std::optional<QString> m_dDtemissao;
    std::optional<qint64> m_iCobrancas;
    std::optional<qint64> m_iCodfilial;
    std::optional<QString> m_dDtvencorig;
    std::optional<QString> m_sCodbancocm;
    std::optional<QString> m_sDuplicprest;
    std::optional<QString> m_sNossonumbco;
    std::optional<qint64> m_iNumtransvenda;
    std::optional<QString> m_sLinhadigformatada;
    std::optional<double> m_fValor;
};

size_t qHash(const FINANCEIROListaTituloDebStruct &r, size_t seed = 0);

} // namespace vexo
