-- Schemas, tables, keys and indexes of the host database.
-- NUMBER columns are numeric, DATE columns timestamp(0); every name is unquoted (lower case).

CREATE SCHEMA zulka;
CREATE SCHEMA zulka_fis;
CREATE SCHEMA zulka_fin;
CREATE SCHEMA zulka_mat;
CREATE SCHEMA zulka_ven;
CREATE SCHEMA zulka_pcp;

-- Companies and who may see them ---------------------------------------------------------------

CREATE TABLE zulka_fis.empresa (
    codigo_empresa numeric(4) PRIMARY KEY,
    razao_social   varchar(100) NOT NULL,
    nome_fantasia  varchar(60) NOT NULL,
    sif            numeric(6) NOT NULL,
    cnpj           varchar(18),
    cidade         varchar(60),
    uf             char(2)
);

CREATE TABLE zulka.usuario (
    login varchar(30) PRIMARY KEY,
    nome  varchar(60) NOT NULL,
    ativo numeric(1) NOT NULL DEFAULT 1 CHECK (ativo IN (0, 1))
);

CREATE TABLE zulka.usuario_empresa (
    login          varchar(30) NOT NULL REFERENCES zulka.usuario,
    codigo_empresa numeric(4) NOT NULL REFERENCES zulka_fis.empresa,
    PRIMARY KEY (login, codigo_empresa)
);

-- Sales ------------------------------------------------------------------------------------------

CREATE TABLE zulka_fin.regiao_venda (
    sequencial_regiao_venda numeric(6) PRIMARY KEY,
    nome                    varchar(60) NOT NULL
);

CREATE TABLE zulka_fin.cliente (
    codigo_cliente          numeric(8) PRIMARY KEY,
    razao_social            varchar(100) NOT NULL,
    cidade                  varchar(60),
    uf                      char(2),
    sequencial_regiao_venda numeric(6) REFERENCES zulka_fin.regiao_venda
);

CREATE TABLE zulka_mat.material (
    codigo_material numeric(8) PRIMARY KEY,
    descricao       varchar(100) NOT NULL,
    unidade         varchar(3) NOT NULL DEFAULT 'KG'
);

CREATE TABLE zulka_mat.fornecedor (
    id_entidade  numeric(10) PRIMARY KEY,
    razao_social varchar(100) NOT NULL,
    sif          numeric(6),
    cidade       varchar(60),
    uf           char(2)
);

-- Product lines; origin 'M' (offal) has no boning date.
CREATE TABLE zulka_ven.linha (
    sequencial_linha numeric(4) PRIMARY KEY,
    descricao        varchar(60) NOT NULL,
    origem           char(1) NOT NULL
);

CREATE TABLE zulka_ven.produto (
    sequencial_produto    numeric(8) PRIMARY KEY,
    codigo_produto        numeric(8) NOT NULL UNIQUE,
    descricao             varchar(100) NOT NULL,
    descricao_certificado varchar(150) NOT NULL,
    especie_volume        varchar(20) NOT NULL,
    dias_validade         numeric(4) NOT NULL,
    codigo_material       numeric(8) NOT NULL REFERENCES zulka_mat.material,
    sequencial_linha      numeric(4) REFERENCES zulka_ven.linha
);

CREATE TABLE zulka_ven.romaneio (
    sequencial_romaneio     numeric(10) PRIMARY KEY,
    codigo_empresa          numeric(4) NOT NULL REFERENCES zulka_fis.empresa,
    data                    timestamp(0) NOT NULL,
    data_saida              timestamp(0) NOT NULL,
    sequencial_regiao_venda numeric(6) NOT NULL REFERENCES zulka_fin.regiao_venda,
    carregamento            numeric(8),
    placa_veiculo           varchar(8)
);
-- The manifest search: a company's manifests leaving on a day.
CREATE INDEX romaneio_empresa_saida ON zulka_ven.romaneio (codigo_empresa, data_saida);

CREATE TABLE zulka_ven.pedido (
    sequencial_pedido   numeric(10) PRIMARY KEY,
    codigo_empresa      numeric(4) NOT NULL REFERENCES zulka_fis.empresa,
    codigo_cliente      numeric(8) NOT NULL REFERENCES zulka_fin.cliente,
    sequencial_romaneio numeric(10) REFERENCES zulka_ven.romaneio,
    data_pedido         timestamp(0) NOT NULL
);
CREATE INDEX pedido_romaneio ON zulka_ven.pedido (sequencial_romaneio);

CREATE TABLE zulka_ven.item_pedido (
    sequencial_item_pedido numeric(12) PRIMARY KEY,
    sequencial_pedido      numeric(10) NOT NULL REFERENCES zulka_ven.pedido,
    sequencial_produto     numeric(8) NOT NULL REFERENCES zulka_ven.produto,
    quantidade             numeric(12,3) NOT NULL,
    preco_unitario         numeric(12,2)
);
CREATE INDEX item_pedido_pedido ON zulka_ven.item_pedido (sequencial_pedido);

-- One box allocated to an order item.
CREATE TABLE zulka_ven.item_pedido_lote (
    id_item_pedido_lote    numeric(14) PRIMARY KEY,
    sequencial_item_pedido numeric(12) NOT NULL REFERENCES zulka_ven.item_pedido,
    sequencial_produto     numeric(8) NOT NULL REFERENCES zulka_ven.produto,
    peso                   numeric(12,3) NOT NULL,
    data_movimentacao      timestamp(0)
);
CREATE INDEX item_pedido_lote_item ON zulka_ven.item_pedido_lote (sequencial_item_pedido);

CREATE TABLE zulka_ven.recepcao_produto (
    id_recepcao_produto           numeric(10) PRIMARY KEY,
    codigo_empresa                numeric(4) NOT NULL REFERENCES zulka_fis.empresa,
    id_entidade                   numeric(10) REFERENCES zulka_mat.fornecedor,
    data_recepcao                 timestamp(0) NOT NULL,
    numero_nota_entrada           numeric(9),
    serie                         varchar(3),
    tipo_certificado              varchar(10),
    certificado_sanitario         varchar(30),
    utiliza_rastreabilidade_abate numeric(1) NOT NULL DEFAULT 0 CHECK (utiliza_rastreabilidade_abate IN (0, 1))
);

-- Production -------------------------------------------------------------------------------------

CREATE TABLE zulka_pcp.parametro_lote (
    id_parametro_lote numeric(8) PRIMARY KEY,
    codigo_empresa    numeric(4) NOT NULL REFERENCES zulka_fis.empresa,
    descricao         varchar(60) NOT NULL
);

CREATE TABLE zulka_pcp.item_tabela_pcp (
    id_item_tabela_pcp numeric(8) PRIMARY KEY,
    descricao          varchar(60) NOT NULL,
    dias_validade      numeric(4),
    sif                numeric(6)
);

CREATE TABLE zulka_pcp.linha_producao (
    id_linha_producao numeric(6) PRIMARY KEY,
    codigo_empresa    numeric(4) NOT NULL REFERENCES zulka_fis.empresa,
    descricao         varchar(60) NOT NULL
);

-- Traceability data of the animals behind one item of a reception.
CREATE TABLE zulka_pcp.recepcao_item_rastreado (
    id_recepcao_item_rastreado numeric(12) PRIMARY KEY,
    id_recepcao_produto        numeric(10) NOT NULL REFERENCES zulka_ven.recepcao_produto,
    sif                        numeric(6),
    data_abate                 timestamp(0),
    tipo                       varchar(10),
    documento                  varchar(30)
);
CREATE INDEX recepcao_item_rastreado_recepcao ON zulka_pcp.recepcao_item_rastreado (id_recepcao_produto);

-- One labelled box. A slaughter date of 30/12/1899 means "not known": the printed date stands in.
CREATE TABLE zulka_pcp.lote_entrada (
    id_lote_entrada       numeric(14) PRIMARY KEY,
    codigo_empresa        numeric(4) NOT NULL REFERENCES zulka_fis.empresa,
    id_item_pedido_lote   numeric(14) REFERENCES zulka_ven.item_pedido_lote,
    id_item_tabela_pcp    numeric(8) REFERENCES zulka_pcp.item_tabela_pcp,
    id_linha_producao     numeric(6) REFERENCES zulka_pcp.linha_producao,
    id_parametro_lote     numeric(8) REFERENCES zulka_pcp.parametro_lote,
    id_rastreio_origem    numeric(12) REFERENCES zulka_pcp.recepcao_item_rastreado,
    id_recepcao_origem    numeric(10) REFERENCES zulka_ven.recepcao_produto,
    codigo_sif            numeric(6),
    data_abate            timestamp(0),
    data_impressa         timestamp(0),
    data_etiqueta         timestamp(0),
    data_producao         timestamp(0),
    data_validade         timestamp(0),
    tara_total            numeric(10,3) NOT NULL DEFAULT 0,
    certificado_sanitario varchar(30)
);
-- The report walks manifest -> order -> item -> allocated box -> box.
CREATE INDEX lote_entrada_item_pedido_lote ON zulka_pcp.lote_entrada (id_item_pedido_lote);
CREATE INDEX lote_entrada_rastreio_origem ON zulka_pcp.lote_entrada (id_rastreio_origem);
CREATE INDEX lote_entrada_recepcao_origem ON zulka_pcp.lote_entrada (id_recepcao_origem);

-- Accounting inconsistencies -------------------------------------------------------------------

-- What the online accounting found and has not been reported yet.
CREATE TABLE zulka_fis.inconsistencia_pendente (
    id_inconsistencia numeric(10) PRIMARY KEY,
    codigo_empresa    numeric(4) NOT NULL REFERENCES zulka_fis.empresa,
    data              timestamp(0) NOT NULL,
    chave             numeric(12),
    especie           varchar(40),
    documento         varchar(30),
    descricao_erro    varchar(4000) NOT NULL
);

-- The inconsistencies recorded for the report; emptied after each report.
CREATE TABLE zulka_fis.inconsistencia_contabilizacao (
    codigo_empresa numeric(4) NOT NULL,
    data           timestamp(0) NOT NULL,
    chave          numeric(12),
    especie        varchar(40),
    documento      varchar(30),
    descricao_erro varchar(4000) NOT NULL
);
