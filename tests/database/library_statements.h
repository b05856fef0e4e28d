#pragma once

#include "reports/R206Statements.h"

// The library's statements as the library sends them, word for word, for the tests that run
// them on the host database through the translation.
namespace zulka::test::statements {

// Session parameters, read and then consumed.
inline constexpr const char* kSessionRead = "select * from zulka.zulka_session where name like '*BDE*%' order by n_value";
inline constexpr const char* kSessionDelete = "delete zulka.zulka_session where name like '*BDE*%'";

// Own connect: the role (its password, a deployment setting, follows the prefix), national
// settings, the company.
inline constexpr const char* kSetRolePrefix = "SET ROLE ZULKA_USER IDENTIFIED BY ";
inline constexpr const char* kSetNls = "BEGIN ZULKA.SET_NLS_PARAMETERS; END;";
inline constexpr const char* kSetEmpresa = "BEGIN ZULKA.PKG_ZULKA.SET_EMPRESA(:empresa); END;";

// Shared routines.
inline constexpr const char* kNomeEmpresa = "select RAZAO_SOCIAL NOME from ZULKA_FIS.EMPRESA WHERE Codigo_Empresa=:empresa";
inline constexpr const char* kBuscaDescricaoRomaneio =
    "SELECT rv.nome FROM zulka_ven.romaneio ro, zulka_fin.regiao_venda rv WHERE ro.sequencial_romaneio = :1\n"
    "AND (rv.sequencial_regiao_venda = ro.sequencial_regiao_venda)";
inline constexpr const char* kEmpresaAtual = "select ZULKA.PKG_ZULKA.Get_Empresa EMPRESA from dual";
inline constexpr const char* kDataHoraServidor = R"sql(SELECT SYSDATE "Data" FROM DUAL)sql";

// Error translation and the accounting inconsistencies.
inline constexpr const char* kMensagemErro = "select zulka.pkg_erro.mensagem_erro(:1) mensagem from dual";
inline constexpr const char* kGravaInconsistencia =
    "BEGIN"
    "  ZULKA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;"
    "END;";
inline constexpr const char* kZeraInconsistencia =
    "BEGIN"
    "  ZULKA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;"
    "  DELETE ZULKA_FIS.INCONSISTENCIA_CONTABILIZACAO;"
    "END;";
inline constexpr const char* kInconsistencias = R"sql(select i.*,
       substr(i.descricao_erro, 1, 250) descricao
  from zulka_fis.inconsistencia_contabilizacao i
order by i.data,
         i.especie)sql";

// R206: the company list, the manifest search (followed by a date literal, the company filter
// and the company code) and the report rows.
inline constexpr const char* kEmpresas = r206::kQ_Empresa;
inline constexpr const char* kBuscaRomaneio = r206::kBuscaRomaneio;
inline constexpr const char* kBuscaRomaneioEmpresa = r206::kBuscaRomaneioEmpresa;
inline constexpr const char* kRelatorioEmbarque = r206::kQ_RelatorioEmbarque;

}  // namespace zulka::test::statements
