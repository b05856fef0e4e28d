#pragma once

// Small facts read from the database that several windows share. Each routine runs one
// statement on a temporary query over "Data_Base", copies what it needs and frees the query
// before returning, also when the statement fails; database errors propagate to the caller.

#include <string>

#include "platform/db/date_time.h"
#include "platform/db/variant.h"

// The host's session parameters: the rows of zulka.zulka_session whose name begins with
// "*BDE*", in n_value order, as NAME=VALUE lines joined by CR LF (with a final CR LF) and the
// prefix removed wherever it stands in the name. The rows are deleted: a second call finds none.
std::string CarregaParametrosSessao();

// The company's legal name in upper case (only the letters a to z change); "<Todas>" for a
// code of 0 or less, without asking the database; "" when no company has that code.
std::string NomeEmpresa(double codigoEmpresa);

// The first column of the first row of "SELECT field FROM tables WHERE keyColumn = :1" plus
// "AND (filter)" when a filter is given; Null when no row matches. The pieces are SQL written
// by the calling window, never user input; the key value is bound as a parameter.
zulka::db::Variant BuscaDescricao(const std::string& tabelas, const std::string& campo,
                                  const std::string& campoChave, const std::string& filtro,
                                  const zulka::db::Variant& valorChave);

// The company the database session works for, as an integer (0 when the database says null).
zulka::db::Variant EmpresaAtual();

// The database server's current date and time.
zulka::db::DateTime DataHoraServidor();
