/*
 * Each typed row class passes its fixed table name to SupabaseDataRow and has getters that decode
 * one column per call through getField. Optional columns fall back to empty text or zero through
 * value_or, while required ones throw RowFieldError. The SupabaseTable aliases bind these classes
 * to queries. The macro at the end creates a row alias and a table alias for every name-only
 * table.
 */
#pragma once
// The backend's tables and views. The five the app queries have row classes with typed
// getters; the others are declared by name and row type only (their rows can travel as
// route parameters, nothing reads their columns).

#include "backend/supabase/supabasedatarow.h"
#include "backend/supabase/supabasetable.h"

#include <algorithm>

namespace vexo {

// A table name usable as a template argument.
template<size_t N>
struct TableNameLiteral
{
    // Sized by the literal including its terminating null, so "rota" gives an N of 5 and
    // fromLatin1 can read value as a C string.
    char value[N];
    // This constexpr converting constructor lets a plain string literal be written as the template
    // argument, with N deduced from it.
    constexpr TableNameLiteral(const char (&text)[N]) { std::copy_n(text, N, value); }
};

// The row type of a declared table: the field map and the table's name, no getters.
template<TableNameLiteral Name>
class DeclaredRow : public SupabaseDataRow
{
public:
    // The default empty object matches what SupabaseDataRow already substitutes for a payload that
    // is not an object.
    explicit DeclaredRow(const Json &data = Json::object()) : SupabaseDataRow(staticTableName(), data) {}
    // Each distinct literal gives a distinct DeclaredRow type, so no two declared tables share a
    // row type.
    static QString staticTableName() { return QString::fromLatin1(Name.value); }
};

class EmpresaRow : public SupabaseDataRow
{
public:
    // Default construction gives an empty row whose getters return their fallbacks or throw,
    // depending on whether the column is required.
    explicit EmpresaRow(const Json &data = Json::object()) : SupabaseDataRow(staticTableName(), data) {}
    static QString staticTableName() { return QStringLiteral("empresa"); }

    // A missing or null id throws RowFieldError. A float id is rounded, as supaDeserialize does
    // for qint64.
    qint64 id() const { return getRequiredField<qint64>("id"); }
    // value_or covers only a missing or null column; a value that is not text still throws
    // RowFieldError.
    QString nome() const { return getField<QString>("nome").value_or(QString()); }
};

class UsuariosRow : public SupabaseDataRow
{
public:
    explicit UsuariosRow(const Json &data = Json::object()) : SupabaseDataRow(staticTableName(), data) {}
    static QString staticTableName() { return QStringLiteral("usuarios"); }

    QString nome() const { return getField<QString>("nome").value_or(QString()); }
};

class ViewHostapiRow : public SupabaseDataRow
{
public:
    explicit ViewHostapiRow(const Json &data = Json::object()) : SupabaseDataRow(staticTableName(), data) {}
    static QString staticTableName() { return QStringLiteral("view_hostapi"); }

    QString rota() const { return getField<QString>("rota").value_or(QString()); }
    QString nomeempresa() const { return getField<QString>("nomeempresa").value_or(QString()); }
    // A missing empresa reads as 0, the same as a stored 0, so this getter cannot tell the two
    // apart; codusur behaves the same way.
    qint64 empresa() const { return getField<qint64>("empresa").value_or(0); }
    qint64 codusur() const { return getField<qint64>("codusur").value_or(0); }
    QString urlimgperfil() const { return getField<QString>("urlimgperfil").value_or(QString()); }
};

class ModelomensagemRow : public SupabaseDataRow
{
public:
    explicit ModelomensagemRow(const Json &data = Json::object()) : SupabaseDataRow(staticTableName(), data) {}
    static QString staticTableName() { return QStringLiteral("modelomensagem"); }

    // Both getters of this row are required, so a row lacking the text or the id throws on access.
    QString modelo() const { return getRequiredField<QString>("modelo"); }
    qint64 id() const { return getRequiredField<qint64>("id"); }
};

class InfraestruturaChatbotRow : public SupabaseDataRow
{
public:
    explicit InfraestruturaChatbotRow(const Json &data = Json::object()) : SupabaseDataRow(staticTableName(), data) {}
    static QString staticTableName() { return QStringLiteral("infraestrutura_chatbot"); }

    // The lookup uses the column key "instance_name", not the getter's name.
    QString instanceName() const { return getField<QString>("instance_name").value_or(QString()); }
    // The WhatsApp API settings object ({"instanceName", "profileName", ...}); absent when unset.
    std::optional<Json> apiWhatsapp() const { return getField<Json>("api_whatsapp"); }
};

using EmpresaTable = SupabaseTable<EmpresaRow>;
using UsuariosTable = SupabaseTable<UsuariosRow>;
using ViewHostapiTable = SupabaseTable<ViewHostapiRow>;
using ModelomensagemTable = SupabaseTable<ModelomensagemRow>;
using InfraestruturaChatbotTable = SupabaseTable<InfraestruturaChatbotRow>;

// Each use adds two aliases by token pasting: Prefix##Row as a DeclaredRow over the name, and
// Prefix##Table as the SupabaseTable of that row.
#define VEXO_DECLARED_TABLE(Prefix, name)                                                              \
    using Prefix##Row = DeclaredRow<name>;                                                             \
    using Prefix##Table = SupabaseTable<Prefix##Row>;

// The string literal becomes a TableNameLiteral through class template argument deduction;
// "atualizacao" gives TableNameLiteral<12>.
VEXO_DECLARED_TABLE(Atualizacao, "atualizacao")
VEXO_DECLARED_TABLE(Bonus, "bonus")
VEXO_DECLARED_TABLE(Bonusitens, "bonusitens")
VEXO_DECLARED_TABLE(BonusitensResumo, "bonusitens_resumo")
VEXO_DECLARED_TABLE(Carreg, "carreg")
VEXO_DECLARED_TABLE(Carregitens, "carregitens")
VEXO_DECLARED_TABLE(CodprodList, "codprod_list")
VEXO_DECLARED_TABLE(ConexaoRecord, "conexao_record")
VEXO_DECLARED_TABLE(Conexoes, "conexoes")
VEXO_DECLARED_TABLE(Embalagem, "embalagem")
VEXO_DECLARED_TABLE(Estend, "estend")
VEXO_DECLARED_TABLE(Estoque, "estoque")
VEXO_DECLARED_TABLE(Filial, "filial")
VEXO_DECLARED_TABLE(Fluxos, "fluxos")
VEXO_DECLARED_TABLE(Fornecedor, "fornecedor")
VEXO_DECLARED_TABLE(Infraestrutura, "infraestrutura")
VEXO_DECLARED_TABLE(Inventarioitens, "inventarioitens")
VEXO_DECLARED_TABLE(InventarioitensResumo, "inventarioitens_resumo")
VEXO_DECLARED_TABLE(Inventarios, "inventarios")
VEXO_DECLARED_TABLE(Listasconsultaapi, "listasconsultaapi")
VEXO_DECLARED_TABLE(Logs, "logs")
VEXO_DECLARED_TABLE(Movend, "movend")
VEXO_DECLARED_TABLE(Registros, "registros")
VEXO_DECLARED_TABLE(Relatorio, "relatorio")
VEXO_DECLARED_TABLE(Relatoriomenu, "relatoriomenu")
VEXO_DECLARED_TABLE(Relparametros, "relparametros")
VEXO_DECLARED_TABLE(Rota, "rota")
VEXO_DECLARED_TABLE(ScredClientes, "scred_clientes")
VEXO_DECLARED_TABLE(SyncConfig, "sync_config")
VEXO_DECLARED_TABLE(SyncControl, "sync_control")
VEXO_DECLARED_TABLE(SyncData, "sync_data")
VEXO_DECLARED_TABLE(UserInfo, "user_info")
VEXO_DECLARED_TABLE(ViewConexoes, "view_conexoes")
VEXO_DECLARED_TABLE(ViewInventarioitensEmbalagem, "view_inventarioitens_embalagem")
VEXO_DECLARED_TABLE(ViewRelparametrosAtualizada, "view_relparametros_atualizada")
VEXO_DECLARED_TABLE(ViewSyncUpdtestoqueestend, "view_sync_updtestoqueestend")
VEXO_DECLARED_TABLE(VwEstoquepcestconsulta, "vw_estoquepcestconsulta")
VEXO_DECLARED_TABLE(VwFinanceirolistaclientedeb, "vw_financeirolistaclientedeb")
VEXO_DECLARED_TABLE(VwFinanceirolistatitulodeb, "vw_financeirolistatitulodeb")
VEXO_DECLARED_TABLE(VwFinanceirostatuscob, "vw_financeirostatuscob")
VEXO_DECLARED_TABLE(VwUsuarios, "vw_usuarios")
VEXO_DECLARED_TABLE(VwVendedores, "vw_vendedores")

#undef VEXO_DECLARED_TABLE

} // namespace vexo
