-- The demo data set: three meat companies and the shipments of 4 and 5 March 2024.
-- Manifest 1001 of company 1 is the showcase of the traceability annex: three products, lots of
-- both kinds (traced reception items and plain receptions), the unknown slaughter date
-- 30/12/1899, and enough lines of the second product to run over a page.

INSERT INTO zulka_fis.empresa (codigo_empresa, razao_social, nome_fantasia, sif, cnpj, cidade, uf) VALUES
(1, 'Frigorífico Campo Verde Ltda', 'CAMPO VERDE', 4321, '12.345.678/0001-90', 'Barretos', 'SP'),
(2, 'Alimentos Rio Claro S.A.', 'RIO CLARO', 3125, '23.456.789/0001-01', 'Rio Claro', 'SP'),
(3, 'Charqueada São Jorge Ltda', 'SÃO JORGE', 1873, '34.567.890/0001-12', 'Bagé', 'RS');


-- The demo user is the login that loads the data: it may see companies 1 and 2, not 3.
INSERT INTO zulka.usuario (login, nome, ativo) VALUES
(lower(session_user::text), 'Usuário de demonstração', 1),
('ana.souza', 'Ana Souza', 1),
('carlos.lima', 'Carlos Lima', 1),
('joao.pereira', 'João Pereira', 0)
ON CONFLICT (login) DO NOTHING;
INSERT INTO zulka.usuario_empresa (login, codigo_empresa) VALUES
(lower(session_user::text), 1), (lower(session_user::text), 2),
('ana.souza', 1), ('ana.souza', 2), ('ana.souza', 3),
('carlos.lima', 3),
('joao.pereira', 1)
ON CONFLICT DO NOTHING;

INSERT INTO zulka_fin.regiao_venda (sequencial_regiao_venda, nome) VALUES
(1, 'Grande São Paulo'),
(2, 'Interior Paulista'),
(3, 'Sul de Minas'),
(4, 'Exportação - Porto de Santos'),
(5, 'Serra Gaúcha');

INSERT INTO zulka_fin.cliente (codigo_cliente, razao_social, cidade, uf, sequencial_regiao_venda) VALUES
(101, 'Supermercados Paulista Ltda', 'São Paulo', 'SP', 1),
(102, 'Casa de Carnes Boi Nobre', 'Campinas', 'SP', 2),
(103, 'Distribuidora Sul Mineira de Alimentos', 'Varginha', 'MG', 3),
(104, 'Comercial Exportadora Atlântico S.A.', 'Santos', 'SP', 4),
(105, 'Churrascaria Tropeiro da Serra', 'Caxias do Sul', 'RS', 5);

INSERT INTO zulka_ven.linha (sequencial_linha, descricao, origem) VALUES
(1, 'Cortes bovinos desossados', 'D'),
(2, 'Miúdos bovinos', 'M'),
(3, 'Cortes suínos', 'S'),
(4, 'Industrializados', 'I');

INSERT INTO zulka_mat.material (codigo_material, descricao) VALUES
(1012, 'Contrafilé bovino'), (2040, 'Fígado bovino'), (3010, 'Lombo suíno'),
(1150, 'Picanha bovina'), (2055, 'Rabo bovino'), (4001, 'Linguiça toscana');

INSERT INTO zulka_ven.produto (sequencial_produto, codigo_produto, descricao, descricao_certificado,
                               especie_volume, dias_validade, codigo_material, sequencial_linha) VALUES
(1, 1012, 'Contrafilé bovino resfriado', 'CARNE BOVINA DESOSSADA RESFRIADA - CONTRAFILÉ', 'CAIXA', 30, 1012, 1),
(2, 2040, 'Fígado bovino congelado', 'MIÚDO BOVINO CONGELADO - FÍGADO', 'CAIXA', 365, 2040, 2),
(3, 3010, 'Lombo suíno congelado', 'CARNE SUÍNA DESOSSADA CONGELADA - LOMBO', 'CAIXA', 365, 3010, 3),
(4, 1150, 'Picanha bovina resfriada', 'CARNE BOVINA DESOSSADA RESFRIADA - PICANHA', 'CAIXA', 30, 1150, 1),
(5, 2055, 'Rabo bovino congelado', 'MIÚDO BOVINO CONGELADO - RABO', 'SACO', 365, 2055, 2),
(6, 4001, 'Linguiça toscana congelada', 'PRODUTO CÁRNEO CONGELADO - LINGUIÇA TOSCANA', 'CAIXA', 180, 4001, NULL);

INSERT INTO zulka_mat.fornecedor (id_entidade, razao_social, sif, cidade, uf) VALUES
(9001, 'Abatedouro Três Rios Ltda', 2577, 'Presidente Prudente', 'SP'),
(9002, 'Pecuária Santa Helena', NULL, 'Araçatuba', 'SP'),
(9003, 'Frigorífico Parceiro Oeste Ltda', 3390, 'Cuiabá', 'MT');

INSERT INTO zulka_pcp.item_tabela_pcp (id_item_tabela_pcp, descricao, dias_validade, sif) VALUES
(501, 'Contrafilé resfriado a vácuo', 30, NULL),
(502, 'Fígado congelado IQF', 365, NULL),
(503, 'Lombo suíno congelado', 365, NULL),
(504, 'Picanha resfriada a vácuo', 30, NULL),
(505, 'Miúdos congelados - industrialização externa', 365, 3390);

INSERT INTO zulka_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao) VALUES
(11, 1, 'Desossa bovinos'), (12, 1, 'Miúdos'), (13, 1, 'Desossa suínos'),
(21, 2, 'Desossa'), (31, 3, 'Charque');

INSERT INTO zulka_pcp.parametro_lote (id_parametro_lote, codigo_empresa, descricao) VALUES
(1, 1, 'Lote por data de abate'), (2, 2, 'Lote por data de produção'), (3, 3, 'Lote padrão');

INSERT INTO zulka_ven.recepcao_produto (id_recepcao_produto, codigo_empresa, id_entidade, data_recepcao,
       numero_nota_entrada, serie, tipo_certificado, certificado_sanitario, utiliza_rastreabilidade_abate) VALUES
(5001, 1, 9001, '2024-03-01 07:40', 45871, '1', 'CSN', 'CSN 2024/000871', 1),
(5003, 1, NULL, '2024-02-28 18:00', 77310, '3', 'CSI', 'CSI 4321/2024-0312', 0),
(5004, 1, 9003, '2024-02-20 09:15', 46001, '1', 'CSN', 'CSN 2024/000544', 0),
(5005, 2, 9001, '2024-03-02 06:30', 3310, '1', 'CSN', 'CSN 2024/000902', 1),
(5006, 3, NULL, '2024-02-25 17:00', 1290, '2', 'CSI', 'CSI 1873/2024-0077', 0),
(5007, 1, NULL, '2024-02-21 18:00', 77290, '3', 'CSI', 'CSI 4321/2024-0298', 0);

-- Item 60002 carries neither SIF nor certificate: the supplier's SIF and the reception's
-- certificate stand in. Reception 5004 is not flagged for slaughter traceability.
INSERT INTO zulka_pcp.recepcao_item_rastreado (id_recepcao_item_rastreado, id_recepcao_produto, sif,
       data_abate, tipo, documento) VALUES
(60001, 5001, 4321, '2024-03-01', 'GTA', 'GTA SP 118.432'),
(60002, 5001, NULL, '2024-03-02', NULL, NULL),
(60003, 5004, 3390, '2024-02-19', 'GTA', 'GTA MT 77.015'),
(60101, 5005, 2577, '2024-03-01', 'GTA', 'GTA SP 118.977');

INSERT INTO zulka_ven.romaneio (sequencial_romaneio, codigo_empresa, data, data_saida,
       sequencial_regiao_venda, carregamento, placa_veiculo) VALUES
(1001, 1, '2024-03-04 16:20', '2024-03-05', 4, 1234, 'FRG4B21'),
(1002, 1, '2024-03-04 17:05', '2024-03-05', 2, NULL, 'CVD1A07'),
(1003, 1, '2024-03-03 15:40', '2024-03-04', 1, NULL, 'CVD2C33'),
(2001, 2, '2024-03-04 11:00', '2024-03-05', 3, 88, 'RCL9D12'),
(3001, 3, '2024-03-04 10:30', '2024-03-05', 5, 12, 'SJG3E45');

INSERT INTO zulka_ven.pedido (sequencial_pedido, codigo_empresa, codigo_cliente, sequencial_romaneio, data_pedido) VALUES
(7001, 1, 104, 1001, '2024-02-27 10:00'),
(7002, 1, 101, 1001, '2024-02-28 14:30'),
(7003, 1, 102, 1002, '2024-03-01 09:10'),
(7004, 1, 101, 1003, '2024-03-01 11:45'),
(7101, 2, 103, 2001, '2024-02-29 08:20'),
(7201, 3, 105, 3001, '2024-02-29 16:00');

INSERT INTO zulka_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, quantidade, preco_unitario) VALUES
(70011, 7001, 1, 160, 48.90),
(70012, 7001, 2, 700, 12.40),
(70021, 7002, 2, 700, 12.40),
(70022, 7002, 3, 110, 21.70),
(70023, 7002, 1, 90, 48.90),
(70031, 7003, 4, 120, 69.90),
(70041, 7004, 5, 40, 15.80),
(70042, 7004, 6, 50, 19.90),
(71011, 7101, 1, 70, 47.50),
(72011, 7201, 4, 35, 71.00);

-- The boxes loaded. A box with etiquetado false was allocated to the order but never labelled.
CREATE TEMPORARY TABLE demo_caixa (
    n            integer PRIMARY KEY,
    empresa      numeric,
    item         numeric,
    produto      numeric,
    peso         numeric(12,3),
    tara         numeric(10,3),
    rastreio     numeric,
    recepcao     numeric,
    item_tabela  numeric,
    linha        numeric,
    sif          numeric,
    abate        timestamp(0),
    impressa     timestamp(0),
    etiqueta     timestamp(0),
    producao     timestamp(0),
    validade     timestamp(0),
    certificado  varchar(30),
    etiquetado   boolean DEFAULT true
) ON COMMIT DROP;

INSERT INTO demo_caixa (n, empresa, item, produto, peso, tara, rastreio, recepcao, item_tabela, linha, sif,
                        abate, impressa, etiqueta, producao, validade, certificado, etiquetado) VALUES
-- 1012 contrafilé, traced: slaughtered 01/03 (item 60001), labelled 02/03 and 03/03
( 1, 1, 70011, 1, 22.340, 0.900, 60001, NULL, 501, 11, NULL, NULL, '2024-03-02', '2024-03-02 08:15', '2024-03-02', NULL, NULL, true),
( 2, 1, 70011, 1, 21.870, 0.900, 60001, NULL, 501, 11, NULL, NULL, '2024-03-02', '2024-03-02 08:16', '2024-03-02', NULL, NULL, true),
( 3, 1, 70011, 1, 23.105, 0.900, 60001, NULL, 501, 11, NULL, NULL, '2024-03-02', '2024-03-02 08:21', '2024-03-02', NULL, NULL, true),
( 4, 1, 70011, 1, 22.650, 0.900, 60001, NULL, 501, 11, NULL, NULL, '2024-03-02', '2024-03-02 08:30', '2024-03-02', NULL, NULL, true),
( 5, 1, 70023, 1, 21.420, 0.900, 60001, NULL, 501, 11, NULL, NULL, '2024-03-03', '2024-03-03 07:55', '2024-03-03', NULL, NULL, true),
( 6, 1, 70023, 1, 22.980, 0.900, 60001, NULL, 501, 11, NULL, NULL, '2024-03-03', '2024-03-03 08:02', '2024-03-03', NULL, NULL, true),
-- 1012 contrafilé, traced: slaughtered 02/03 (item 60002: supplier's SIF, reception's certificate)
( 7, 1, 70011, 1, 23.310, 0.900, 60002, NULL, 501, 11, NULL, NULL, '2024-03-03', '2024-03-03 09:40', '2024-03-03', NULL, NULL, true),
( 8, 1, 70011, 1, 22.045, 0.900, 60002, NULL, 501, 11, NULL, NULL, '2024-03-03', '2024-03-03 09:44', '2024-03-03', NULL, NULL, true),
( 9, 1, 70011, 1, 21.760, 0.900, 60002, NULL, 501, 11, NULL, NULL, '2024-03-03', '2024-03-03 09:51', '2024-03-03', NULL, NULL, true),
-- 1012 contrafilé from the company's own slaughter of 28/02, read from its reception
(10, 1, 70023, 1, 20.880, 0.900, NULL, 5003, 501, 11, 4321, '2024-02-28', '2024-02-29', '2024-02-29 10:05', '2024-02-29', '2024-02-29', 'CSI 4321/2024-0312', true),
(11, 1, 70023, 1, 21.505, 0.900, NULL, 5003, 501, 11, 4321, '2024-02-28', '2024-02-29', '2024-02-29 10:12', '2024-02-29', '2024-02-29', 'CSI 4321/2024-0312', true),
-- 1012 traced to a reception not flagged for slaughter traceability: in neither list
(12, 1, 70011, 1, 22.000, 0.900, 60003, NULL, 501, 11, NULL, NULL, '2024-02-20', '2024-02-20 14:00', '2024-02-20', NULL, NULL, true),
-- 3010 lombo suíno: slaughtered 10/02; slaughter date unknown (30/12/1899); no slaughter date
(13, 1, 70022, 3, 15.320, 0.750, NULL, 5003, 503, 13, 4321, '2024-02-10', '2024-02-12', '2024-02-12 13:10', '2024-02-12', '2024-02-12', 'CSI 4321/2024-0312', true),
(14, 1, 70022, 3, 14.880, 0.750, NULL, 5003, 503, 13, 4321, '2024-02-10', '2024-02-12', '2024-02-12 13:14', '2024-02-12', '2024-02-12', 'CSI 4321/2024-0312', true),
(15, 1, 70022, 3, 15.105, 0.750, NULL, 5003, 503, 13, 4321, '2024-02-10', '2024-02-12', '2024-02-12 13:20', '2024-02-12', '2024-02-12', 'CSI 4321/2024-0312', true),
(16, 1, 70022, 3, 14.960, 0.750, NULL, 5003, 503, 13, 4321, '1899-12-30', '2024-02-14', '2024-02-14 09:00', NULL, '2024-02-14', 'CSI 4321/2024-0312', true),
(17, 1, 70022, 3, 15.240, 0.750, NULL, 5003, 503, 13, 4321, '1899-12-30', '2024-02-14', '2024-02-14 09:03', NULL, '2024-02-14', 'CSI 4321/2024-0312', true),
(18, 1, 70022, 3, 15.015, 0.750, NULL, 5003, 503, 13, 4321, NULL, '2024-02-15', '2024-02-15 16:45', '2024-02-16', '2024-02-16', 'CSI 4321/2024-0312', true),
(19, 1, 70022, 3, 15.500, 0.750, NULL, 5003, 503, 13, 4321, '2024-02-10', '2024-02-12', NULL, '2024-02-12', '2024-02-12', 'CSI 4321/2024-0312', false),
-- manifest 1003: 2055 rabo (offal, in bags) and 4001 linguiça (a product without a line)
(20, 1, 70041, 5, 12.400, 0.200, NULL, 5007, 505, 12, 4321, '2024-02-20', '2024-02-21', '2024-02-21 11:00', '2024-02-21', '2024-02-21', 'CSI 4321/2024-0298', true),
(21, 1, 70041, 5, 12.950, 0.200, NULL, 5007, 505, 12, 4321, '2024-02-20', '2024-02-21', '2024-02-21 11:04', '2024-02-21', '2024-02-21', 'CSI 4321/2024-0298', true),
(22, 1, 70042, 6, 10.000, 0.500, NULL, 5007, NULL, 11, 4321, '2024-02-22', '2024-02-26', '2024-02-26 15:30', '2024-02-26', '2024-02-26', 'CSI 4321/2024-0298', true),
(23, 1, 70042, 6, 10.000, 0.500, NULL, 5007, NULL, 11, 4321, '2024-02-22', '2024-02-26', '2024-02-26 15:31', '2024-02-26', '2024-02-26', 'CSI 4321/2024-0298', true),
-- manifest 2001 of company 2 and 3001 of company 3
(24, 2, 71011, 1, 22.710, 0.900, 60101, NULL, 501, 21, NULL, NULL, '2024-03-02', '2024-03-02 10:00', '2024-03-02', NULL, NULL, true),
(25, 2, 71011, 1, 21.980, 0.900, 60101, NULL, 501, 21, NULL, NULL, '2024-03-02', '2024-03-02 10:06', '2024-03-02', NULL, NULL, true),
(26, 2, 71011, 1, 22.395, 0.900, 60101, NULL, 501, 21, NULL, NULL, '2024-03-02', '2024-03-02 10:09', '2024-03-02', NULL, NULL, true),
(27, 3, 72011, 4, 18.640, 0.900, NULL, 5006, 504, 31, 1873, '2024-02-24', '2024-02-25', '2024-02-25 08:00', '2024-02-25', '2024-02-25', 'CSI 1873/2024-0077', true),
(28, 3, 72011, 4, 19.115, 0.900, NULL, 5006, 504, 31, 1873, '2024-02-24', '2024-02-25', '2024-02-25 08:04', '2024-02-25', '2024-02-25', 'CSI 1873/2024-0077', true);

-- 2040 fígado: frozen stock of 36 slaughter days (15/01 to 19/02), one to three boxes a day,
-- labelled the day after slaughter, alternating between the two orders of manifest 1001.
INSERT INTO demo_caixa (n, empresa, item, produto, peso, tara, rastreio, recepcao, item_tabela, linha, sif,
                        abate, impressa, etiqueta, producao, validade, certificado)
SELECT 100 + d * 3 + k, 1, CASE WHEN d % 2 = 0 THEN 70012 ELSE 70021 END, 2,
       18.000 + ((d * 7 + k * 5) % 13) * 0.125, 0.600, NULL, 5007, 502, 12, 4321,
       timestamp '2024-01-15' + d * interval '1 day',
       timestamp '2024-01-16' + d * interval '1 day',
       timestamp '2024-01-16 10:00' + d * interval '1 day' + k * interval '3 minutes',
       timestamp '2024-01-16' + d * interval '1 day',
       timestamp '2024-01-16' + d * interval '1 day',
       'CSI 4321/2024-0298'
  FROM generate_series(0, 35) d, generate_series(0, 2) k
 WHERE k <= d % 3;

INSERT INTO zulka_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido, sequencial_produto, peso, data_movimentacao)
SELECT 900000 + n, item, produto, peso, coalesce(etiqueta, impressa) + interval '2 days'
  FROM demo_caixa;

INSERT INTO zulka_pcp.lote_entrada (id_lote_entrada, codigo_empresa, id_item_pedido_lote, id_item_tabela_pcp,
       id_linha_producao, id_parametro_lote, id_rastreio_origem, id_recepcao_origem, codigo_sif, data_abate,
       data_impressa, data_etiqueta, data_producao, data_validade, tara_total, certificado_sanitario)
SELECT 800000 + n, empresa, 900000 + n, item_tabela, linha, empresa, rastreio, recepcao, sif, abate,
       impressa, etiqueta, producao, validade, tara, certificado
  FROM demo_caixa
 WHERE etiquetado;

-- What the online accounting found on 4 and 5 March and has not reported yet.
INSERT INTO zulka_fis.inconsistencia_pendente (id_inconsistencia, codigo_empresa, data, chave, especie, documento, descricao_erro) VALUES
(1, 1, '2024-03-05 10:12', 45871, 'NOTA FISCAL DE ENTRADA', '45871/1',
 'Conta contábil de estoque não parametrizada para o produto 1012 - Contrafilé bovino resfriado.'),
(2, 1, '2024-03-05 10:12', 77290, 'NOTA DE TRANSFERÊNCIA', '77290/3',
 'Centro de custo 4.01.002 - Miúdos está inativo desde 01/03/2024.'),
(3, 1, '2024-03-04 17:03', 1234, 'ROMANEIO DE SAÍDA', '1234',
 'Lançamento de baixa de estoque do romaneio 1234 não fecha: débitos de R$ 31.415,92 na conta 1.1.04.001 - '
 || 'Estoque de produtos acabados e créditos de R$ 31.398,40 na conta 3.1.01.002 - Custo dos produtos vendidos. '
 || 'A diferença de R$ 17,52 vem do item 70022 (Lombo suíno congelado), cujo custo médio foi recalculado depois '
 || 'da emissão do romaneio. Reprocesse o custo médio de fevereiro/2024 e contabilize o romaneio novamente.'),
(4, 2, '2024-03-05 09:30', 88, 'ROMANEIO DE SAÍDA', '88',
 'Histórico padrão 214 não cadastrado para a empresa 2.');
