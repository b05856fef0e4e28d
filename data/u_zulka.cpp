/*
 * Runs the session-parameter hand-over, company-name and current-company lookups, a generic
 * description lookup and the server clock, each on its own temporary query. Two string helpers
 * shape the session names and company names.
 */
#include "data/u_zulka.h"

#include "platform/db/query.h"
#include "platform/db/temporary_query.h"

using zulka::db::TemporaryQuery;
using zulka::db::Variant;

namespace {

const std::string kSessionPrefix = "*BDE*";

std::string withoutSessionPrefix(std::string name) {
    // Each search restarts at the same position after erasing, so adjacent copies go too:
    // "*BDE**BDE*X" becomes "X".
    for (auto at = name.find(kSessionPrefix); at != std::string::npos; at = name.find(kSessionPrefix, at))
        name.erase(at, kSessionPrefix.size());
    return name;
}

std::string asciiUpper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

}  // namespace

std::string CarregaParametrosSessao() {
    TemporaryQuery query("data_base");
    // Only '%' is a LIKE wildcard here, so names must begin with the literal prefix.
    query->sql().add("select * from zulka.zulka_session where name like '*BDE*%' order by n_value");
    query->open();
    std::string parameters;
    for (; !query->eof(); query->next())
        parameters += withoutSessionPrefix(query->fieldByName("name").asString()) + "=" +
                      query->fieldByName("c_value").asString() + "\r\n";
    // The delete runs only after every row was read; a failure while reading throws before it.
    query->sql().clear();
    query->sql().add("delete zulka.zulka_session where name like '*BDE*%'");
    query->execSql();
    return parameters;
}

std::string NomeEmpresa(double codigoEmpresa) {
    if (codigoEmpresa <= 0) return "<Todas>";
    TemporaryQuery query;
    query->sql().add("select RAZAO_SOCIAL NOME from ZULKA_FIS.EMPRESA WHERE Codigo_Empresa=:empresa");
    query->paramByName("empresa").setAsFloat(codigoEmpresa);
    query->open();
    return asciiUpper(query->fieldByName("NOME").asString());
}

Variant BuscaDescricao(const std::string& tabelas, const std::string& campo, const std::string& campoChave,
                       const std::string& filtro, const Variant& valorChave) {
    TemporaryQuery query("data_base");
    query->sql().add("SELECT " + campo + " FROM " + tabelas + " WHERE " + campoChave + " = :1");
    // The filter goes on its own line in parentheses, so an OR inside it cannot widen the key
    // match.
    if (!filtro.empty()) query->sql().add("AND (" + filtro + ")");
    query->paramByName("1").setAsString(valorChave.toString());
    query->open();
    if (query->isEmpty()) return Variant::null();
    return query->field(0).value();
}

Variant EmpresaAtual() {
    TemporaryQuery query;
    query->sql().add("select ZULKA.PKG_ZULKA.Get_Empresa EMPRESA from dual");
    query->open();
    return Variant(query->fieldByName("EMPRESA").asInteger());
}

zulka::db::DateTime DataHoraServidor() {
    TemporaryQuery query;
    query->sql().add("SELECT SYSDATE \"Data\" FROM DUAL");
    query->open();
    return query->fieldByName("Data").asDateTime();
}
