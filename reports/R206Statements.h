/*
 * Holds the SQL texts of report R206 as constants that the window either joins into one statement
 * or hands to its queries unchanged. The company list keeps only the rows that
 * ZULKA.PERMISSAO_EMPRESA allows. manifestSearchStatement builds the manifest search by joining
 * kBuscaRomaneio, a date literal, kBuscaRomaneioEmpresa and a company code. The report query
 * unions two kinds of lot: lots traced to a received item whose reception uses slaughter
 * traceability, and lots with no trace origin that are tied to their reception directly. Its outer
 * select groups by every descriptive column, so identical lot rows fold into one line that counts
 * them as QUANTIDADE_CAIXA and sums their weights.
 */
#pragma once
// The statements of report R206, word for word as the report sends them. The window and the
// command-line annex writer run the same text, so their outputs cannot differ.
namespace r206 {

// The companies the user may see (the company drop-down).
inline constexpr const char* kQ_Empresa = R"sql(select /*PRG# 351*/ codigo_empresa,
       '('||to_char(codigo_empresa,'09')||') '||razao_social razao_social
from zulka_fis.empresa
where ZULKA.PERMISSAO_EMPRESA(EMPRESA.CODIGO_EMPRESA)=1
order by empresa.razao_social)sql";
// The manifest search: followed by the departure date as a string literal, the company filter and
// the company code.
inline constexpr const char* kBuscaRomaneio = R"sql(select /*PRG# 351*/ r.sequencial_romaneio "Romaneio", TRUNC(r.data) "Data", re.nome "Região de Venda" from zulka_ven.romaneio r, zulka_fin.regiao_venda re where r.sequencial_regiao_venda = re.sequencial_regiao_venda   and r.data_saida = )sql";
// This piece is appended straight after the date literal, so its two leading spaces are what
// separate that literal from "and". For the same reason kBuscaRomaneio has to keep ending in "= ".
// The search dialog lists the three aliased columns Romaneio, Data and Região de Venda.
// b_romaneioClick writes the value picked there into edRomaneio as a number.
inline constexpr const char* kBuscaRomaneioEmpresa = "  and r.codigo_empresa = ";
// The report rows: the traceability lines of one manifest, product by product, with the named
// parameters CODIGO_EMPRESA and SEQUENCIAL_ROMANEIO.
inline constexpr const char* kQ_RelatorioEmbarque = R"sql(SELECT /*PGR#8562*/  V.EMPRESA,
       V.SEQUENCIAL_ROMANEIO,
       V.NUMERACAO_DOCUMENTO,
       V.DESCRICAO_PRODUTO,
       V.CODIGO_PRODUTO,
       V.RASTREABILIDADE,
       V.DATA_DESOSSA,
       V.DATA_FINAL_CONGELAMENTO,
       V.ESPECIE_VOLUME,
       count(1) QUANTIDADE_CAIXA,
       SUM(V.PESO_BRUTO) PESO_BRUTO,
       SUM(V.PESO_LIQUIDO)PESO,
       V.TIPO_CERTIFICADO,
       V.CERTIFICADO_SANITARIO,
       'NA' NUMERO_PECAS ,
       V.ESTABELECIMENTO_PRODUTOR,
       V.NUMERO_NOTA_ENTRADA,
       V.SERIE,
       V.DATA_PRODUCAO,
       V.DATA_ABATE,
       V.DATA_VALIDADE,
       V.LOTE
FROM (SELECT
            '('||R.CODIGO_EMPRESA||') '||EMP.RAZAO_SOCIAL EMPRESA,
            R.SEQUENCIAL_ROMANEIO,
            DECODE(R.CARREGAMENTO,NULL,'', TO_CHAR(TO_CHAR(R.CARREGAMENTO,'000000') || '/' )) || EMP.NOME_FANTASIA || '/SIF' || EMP.SIF NUMERACAO_DOCUMENTO,
            PR.CODIGO_PRODUTO,
            PR.DESCRICAO_CERTIFICADO DESCRICAO_PRODUTO,
            zulka_pcp.pkg_parametros.FORMATA_COD_RASTREABILIDADE(Emp.codigo_empresa, nvl(RI.SIF,F.SIF),NVL(RI.DATA_ABATE,L.DATA_ABATE)) rastreabilidade,
            DECODE(LINHA.ORIGEM,'M','XXX',TO_CHAR(TRUNC(L.DATA_ETIQUETA),'DD/MM/RRRR')) DATA_DESOSSA,
            /*NVL(ZULKA_PCP.PKG_LOTE_ENTRADA.DATA_FINAL_CONGELAMENTO(L.ID_LOTE_ENTRADA),TRUNC(IL.DATA_MOVIMENTACAO)) DATA_FINAL_CONGELAMENTO,*/
            (trunc(l.data_etiqueta)+3) DATA_FINAL_CONGELAMENTO,
            PR.ESPECIE_VOLUME,
            (L.TARA_TOTAL + IL.PESO) PESO_BRUTO,
            IL.PESO PESO_LIQUIDO,
            nvl(ri.tipo , rp.tipo_certificado ) tipo_certificado  ,
            nvl(ri.documento, rp.certificado_sanitario ) certificado_sanitario,
            emp.sif ESTABELECIMENTO_PRODUTOR,
            RP.NUMERO_NOTA_ENTRADA NUMERO_NOTA_ENTRADA,
            RP.SERIE SERIE,
            NVL(RI.DATA_ABATE,L.DATA_ABATE) DATA_PRODUCAO,
            NVL(RI.DATA_ABATE,L.DATA_ABATE) DATA_ABATE,
            NVL(RI.DATA_ABATE,L.DATA_ABATE) + it.dias_validade DATA_VALIDADE,
            NVL(RI.DATA_ABATE,L.DATA_ABATE) LOTE
       FROM ZULKA_PCP.PARAMETRO_LOTE PL,
            ZULKA_VEN.ITEM_PEDIDO_LOTE IL,
            ZULKA_VEN.PRODUTO PR,
            ZULKA_MAT.MATERIAL MA,
            ZULKA_VEN.ITEM_PEDIDO IP,
            ZULKA_PCP.LOTE_ENTRADA L,
            ZULKA_PCP.ITEM_TABELA_PCP IT,
            ZULKA_VEN.PEDIDO  P,
            ZULKA_FIN.CLIENTE CL,
            ZULKA_VEN.ROMANEIO R,
            ZULKA_PCP.LINHA_PRODUCAO LI,
            ZULKA_FIS.EMPRESA EMP,
            ZULKA_VEN.RECEPCAO_PRODUTO RP ,
            ZULKA_PCP.RECEPCAO_ITEM_RASTREADO RI,
            ZULKA_VEN.LINHA                   LINHA,
            ZULKA_MAT.FORNECEDOR              F
      WHERE F.ID_ENTIDADE(+)           = RP.ID_ENTIDADE
        AND LINHA.SEQUENCIAL_LINHA(+)  = PR.SEQUENCIAL_LINHA
        AND R.SEQUENCIAL_ROMANEIO      = P.SEQUENCIAL_ROMANEIO
        AND R.CODIGO_EMPRESA           = EMP.CODIGO_EMPRESA
        AND IP.SEQUENCIAL_PEDIDO       = P.SEQUENCIAL_PEDIDO
        AND P.CODIGO_CLIENTE           = CL.CODIGO_CLIENTE
        AND IL.SEQUENCIAL_ITEM_PEDIDO  = IP.SEQUENCIAL_ITEM_PEDIDO
        AND PR.SEQUENCIAL_PRODUTO      = IL.SEQUENCIAL_PRODUTO
        AND MA.CODIGO_MATERIAL         = PR.CODIGO_MATERIAL
        AND IL.ID_ITEM_PEDIDO_LOTE     = L.ID_ITEM_PEDIDO_LOTE (+)
        AND L.ID_ITEM_TABELA_PCP       = IT.ID_ITEM_TABELA_PCP (+)
        AND L.ID_LINHA_PRODUCAO        = LI.ID_LINHA_PRODUCAO (+)
        AND L.ID_PARAMETRO_LOTE        = PL.ID_PARAMETRO_LOTE (+)
        AND RI.ID_RECEPCAO_ITEM_RASTREADO  = L.ID_RASTREIO_ORIGEM
        AND ri.id_recepcao_produto         = RP.ID_RECEPCAO_PRODUTO

        AND R.CODIGO_EMPRESA                = :CODIGO_EMPRESA
        AND RP.UTILIZA_RASTREABILIDADE_ABATE = 1
        AND R.SEQUENCIAL_ROMANEIO           = :SEQUENCIAL_ROMANEIO

      union all

      SELECT
            '('||R.CODIGO_EMPRESA||') '||EMP.RAZAO_SOCIAL EMPRESA,
            R.SEQUENCIAL_ROMANEIO,
            DECODE(R.CARREGAMENTO,NULL,'', TO_CHAR(TO_CHAR(R.CARREGAMENTO,'000000') || '/' )) || EMP.NOME_FANTASIA || '/SIF' || EMP.SIF NUMERACAO_DOCUMENTO,
            PR.CODIGO_PRODUTO,
            PR.DESCRICAO_CERTIFICADO DESCRICAO_PRODUTO,
            zulka_pcp.pkg_parametros.FORMATA_COD_RASTREABILIDADE(Emp.codigo_empresa, DECODE(IT.SIF,NULL,L.CODIGO_SIF, IT.SIF),DECODE(TO_CHAR(L.DATA_ABATE, 'DD/MM/YYYY'), '30/12/1899', L.DATA_IMPRESSA)) rastreabilidade,
            DECODE(LINHA.ORIGEM,'M','XXX',TO_CHAR(TRUNC(L.DATA_ETIQUETA),'DD/MM/RRRR')) DATA_DESOSSA,
            /*NVL(ZULKA_PCP.PKG_LOTE_ENTRADA.DATA_FINAL_CONGELAMENTO(L.ID_LOTE_ENTRADA),TRUNC(IL.DATA_MOVIMENTACAO)) DATA_FINAL_CONGELAMENTO,*/
            (trunc(l.data_etiqueta)+3) DATA_FINAL_CONGELAMENTO,
            PR.ESPECIE_VOLUME,
            (L.TARA_TOTAL + IL.PESO) PESO_BRUTO,
            IL.PESO PESO_LIQUIDO,
            RC.TIPO_CERTIFICADO TIPO_CERTIFICADO  ,
            L.CERTIFICADO_SANITARIO CERTIFICADO_SANITARIO,
            emp.sif ESTABELECIMENTO_PRODUTOR,
            RC.NUMERO_NOTA_ENTRADA NUMERO_NOTA_ENTRADA,
            RC.SERIE SERIE,
            NVL(L.DATA_PRODUCAO,(DECODE(TO_CHAR(L.DATA_ABATE, 'DD/MM/YYYY'), '30/12/1899', L.DATA_IMPRESSA, NULL, L.DATA_IMPRESSA, L.DATA_PRODUCAO))) DATA_PRODUCAO,
            DECODE(TO_CHAR(L.DATA_ABATE, 'DD/MM/YYYY'), '30/12/1899', L.DATA_IMPRESSA, NULL, L.DATA_IMPRESSA, L.DATA_ABATE) DATA_ABATE,
            DECODE(TO_CHAR(L.DATA_ABATE, 'DD/MM/YYYY'), '30/12/1899', L.DATA_IMPRESSA, NULL, L.DATA_IMPRESSA, L.DATA_VALIDADE) + pr.dias_validade DATA_VALIDADE,
            DECODE(TO_CHAR(L.DATA_ABATE, 'DD/MM/YYYY'), '30/12/1899', L.DATA_IMPRESSA, NULL, L.DATA_IMPRESSA, L.DATA_ABATE) LOTE
       FROM ZULKA_PCP.PARAMETRO_LOTE PL,
            ZULKA_VEN.ITEM_PEDIDO_LOTE IL,
            ZULKA_VEN.PRODUTO PR,
            ZULKA_MAT.MATERIAL MA,
            ZULKA_VEN.ITEM_PEDIDO IP,
            ZULKA_PCP.LOTE_ENTRADA L,
            ZULKA_PCP.ITEM_TABELA_PCP IT,
            ZULKA_VEN.PEDIDO  P,
            ZULKA_FIN.CLIENTE CL,
            ZULKA_VEN.ROMANEIO R,
            ZULKA_PCP.LINHA_PRODUCAO LI,
            ZULKA_FIS.EMPRESA EMP,
            ZULKA_VEN.LINHA                   LINHA,
            ZULKA_VEN.RECEPCAO_PRODUTO RC
      WHERE LINHA.SEQUENCIAL_LINHA(+)  = PR.SEQUENCIAL_LINHA
        AND R.SEQUENCIAL_ROMANEIO      = P.SEQUENCIAL_ROMANEIO
        AND R.CODIGO_EMPRESA           = EMP.CODIGO_EMPRESA
        AND IP.SEQUENCIAL_PEDIDO       = P.SEQUENCIAL_PEDIDO
        AND P.CODIGO_CLIENTE           = CL.CODIGO_CLIENTE
        AND IL.SEQUENCIAL_ITEM_PEDIDO  = IP.SEQUENCIAL_ITEM_PEDIDO
        AND PR.SEQUENCIAL_PRODUTO      = IL.SEQUENCIAL_PRODUTO
        AND MA.CODIGO_MATERIAL         = PR.CODIGO_MATERIAL
        AND IL.ID_ITEM_PEDIDO_LOTE     = L.ID_ITEM_PEDIDO_LOTE (+)
        AND L.ID_ITEM_TABELA_PCP       = IT.ID_ITEM_TABELA_PCP (+)
        AND L.ID_LINHA_PRODUCAO        = LI.ID_LINHA_PRODUCAO (+)
        AND L.ID_PARAMETRO_LOTE        = PL.ID_PARAMETRO_LOTE (+)
        AND L.ID_RECEPCAO_ORIGEM       = RC.ID_RECEPCAO_PRODUTO
        and L.ID_RASTREIO_ORIGEM is null

        AND R.CODIGO_EMPRESA                = :CODIGO_EMPRESA
        AND R.SEQUENCIAL_ROMANEIO           = :SEQUENCIAL_ROMANEIO
   )V

      GROUP BY V.EMPRESA,
            V.SEQUENCIAL_ROMANEIO,
            V.NUMERACAO_DOCUMENTO,
            V.CODIGO_PRODUTO,
            V.DESCRICAO_PRODUTO,
            V.RASTREABILIDADE,
            V.DATA_DESOSSA,
            V.DATA_FINAL_CONGELAMENTO,
            V.ESPECIE_VOLUME,
            V.TIPO_CERTIFICADO,
            V.CERTIFICADO_SANITARIO,
            V.ESTABELECIMENTO_PRODUTOR,
            V.NUMERO_NOTA_ENTRADA,
            V.SERIE,
            V.DATA_PRODUCAO,
            V.DATA_ABATE,
            V.DATA_VALIDADE,
            V.LOTE
  ORDER BY  V.CODIGO_PRODUTO)sql";

// The manifest's sales region, through BuscaDescricao.
inline constexpr const char* kRomaneioTabelas = "zulka_ven.romaneio ro, zulka_fin.regiao_venda rv";
// This is the column the lookup returns. rv is the alias that kRomaneioTabelas gives regiao_venda,
// so renaming an alias there means renaming it here, in the key and in the filter as well.
inline constexpr const char* kRomaneioCampo = "rv.nome";
// This key is compared with the manifest number taken from edRomaneio. edRomaneioExit never starts
// the lookup while that number is 0.
inline constexpr const char* kRomaneioChave = "ro.sequencial_romaneio";
// This is the join condition between the two aliases of kRomaneioTabelas. It ties each manifest to
// its own sales region.
inline constexpr const char* kRomaneioFiltro = "rv.sequencial_regiao_venda = ro.sequencial_regiao_venda";

}  // namespace r206
