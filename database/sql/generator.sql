-- A data set of any size for benchmarks: K companies and M manifests spread over them; manifest
-- 1 carries N boxes, every other manifest an everyday load of 200 to 599. Read from the session
-- settings zulka_gerador.lotes, .romaneios, .empresas and .semente. Every value derives from the
-- seed and the row's number, so one seed always gives the same data.

-- A number in [0, n) for row `i` of stream `fluxo`.
CREATE FUNCTION pg_temp.sorteio(fluxo integer, i numeric, n integer) RETURNS integer
LANGUAGE sql IMMUTABLE AS $$
    SELECT (((pg_catalog.hashint8extended(i::bigint, current_setting('zulka_gerador.semente')::bigint * 1009 + fluxo) % n) + n) % n)::integer
$$;

CREATE TEMPORARY TABLE gerador ON COMMIT DROP AS
SELECT current_setting('zulka_gerador.lotes')::bigint     AS lotes,
       current_setting('zulka_gerador.romaneios')::bigint AS romaneios,
       current_setting('zulka_gerador.empresas')::integer AS empresas,
       40 AS produtos;

INSERT INTO zulka_fis.empresa (codigo_empresa, razao_social, nome_fantasia, sif, cnpj, cidade, uf)
SELECT e, 'Frigorífico Modelo ' || lpad(e::text, 4, '0') || ' Ltda', 'MODELO ' || e,
       1000 + pg_temp.sorteio(1, e, 8000), lpad(e::text, 8, '0') || '/0001-00', 'Barretos', 'SP'
  FROM gerador, generate_series(1, empresas) e;

INSERT INTO zulka.usuario (login, nome) VALUES (lower(session_user::text), 'Usuário de testes de carga');
INSERT INTO zulka.usuario_empresa SELECT lower(session_user::text), codigo_empresa FROM zulka_fis.empresa;

INSERT INTO zulka_fin.regiao_venda SELECT r, 'Região ' || r FROM generate_series(1, 10) r;
INSERT INTO zulka_fin.cliente (codigo_cliente, razao_social, cidade, uf, sequencial_regiao_venda)
SELECT c, 'Cliente ' || c, 'São Paulo', 'SP', 1 + c % 10 FROM generate_series(1, 200) c;

INSERT INTO zulka_ven.linha VALUES (1, 'Cortes bovinos desossados', 'D'), (2, 'Miúdos bovinos', 'M'),
                                   (3, 'Cortes suínos', 'S'), (4, 'Industrializados', 'I');
INSERT INTO zulka_mat.material SELECT p, 'Material ' || p FROM gerador, generate_series(1, produtos) p;
INSERT INTO zulka_ven.produto (sequencial_produto, codigo_produto, descricao, descricao_certificado,
                               especie_volume, dias_validade, codigo_material, sequencial_linha)
SELECT p, 1000 + p * 10, 'Produto ' || p, 'PRODUTO CÁRNEO ' || p,
       CASE WHEN p % 5 = 0 THEN 'SACO' ELSE 'CAIXA' END, CASE WHEN p % 2 = 0 THEN 365 ELSE 30 END,
       p, 1 + p % 4
  FROM gerador, generate_series(1, produtos) p;
INSERT INTO zulka_pcp.item_tabela_pcp SELECT p, 'Item PCP ' || p, CASE WHEN p % 2 = 0 THEN 365 ELSE 30 END,
       CASE WHEN p % 7 = 0 THEN 3390 END
  FROM gerador, generate_series(1, produtos) p;

INSERT INTO zulka_mat.fornecedor SELECT f, 'Fornecedor ' || f, CASE WHEN f % 3 <> 0 THEN 2000 + f END, 'Cuiabá', 'MT'
  FROM generate_series(1, 20) f;
INSERT INTO zulka_pcp.linha_producao SELECT e * 10 + l, e, 'Linha ' || l
  FROM gerador, generate_series(1, empresas) e, generate_series(1, 3) l;
INSERT INTO zulka_pcp.parametro_lote SELECT e, e, 'Lote por data de abate' FROM gerador, generate_series(1, empresas) e;

-- Twenty receptions per company: even ones flagged for slaughter traceability, with five
-- traced items each; odd ones are plain receptions.
INSERT INTO zulka_ven.recepcao_produto (id_recepcao_produto, codigo_empresa, id_entidade, data_recepcao,
       numero_nota_entrada, serie, tipo_certificado, certificado_sanitario, utiliza_rastreabilidade_abate)
SELECT e * 100 + r, e, 1 + pg_temp.sorteio(2, e * 100 + r, 20),
       timestamp '2024-01-01' + pg_temp.sorteio(3, e * 100 + r, 60) * interval '1 day',
       40000 + e * 100 + r, '1', CASE WHEN r % 2 = 0 THEN 'CSN' ELSE 'CSI' END,
       'CERT ' || (e * 100 + r), (r % 2 = 0)::integer
  FROM gerador, generate_series(1, empresas) e, generate_series(0, 19) r;
INSERT INTO zulka_pcp.recepcao_item_rastreado
SELECT rp.id_recepcao_produto * 10 + i, rp.id_recepcao_produto,
       CASE WHEN i > 0 THEN 1000 + pg_temp.sorteio(4, rp.id_recepcao_produto * 10 + i, 8000) END,
       rp.data_recepcao - pg_temp.sorteio(5, rp.id_recepcao_produto * 10 + i, 3) * interval '1 day',
       'GTA', 'GTA ' || (rp.id_recepcao_produto * 10 + i)
  FROM zulka_ven.recepcao_produto rp, generate_series(0, 4) i
 WHERE rp.utiliza_rastreabilidade_abate = 1;

INSERT INTO zulka_ven.romaneio (sequencial_romaneio, codigo_empresa, data, data_saida,
       sequencial_regiao_venda, carregamento, placa_veiculo)
SELECT m, 1 + (m - 1) % empresas,
       timestamp '2024-03-01 16:00' + ((m - 1) % 30) * interval '1 day',
       timestamp '2024-03-02' + ((m - 1) % 30) * interval '1 day',
       1 + pg_temp.sorteio(6, m, 10), CASE WHEN m % 4 <> 0 THEN m END, 'GER' || lpad((m % 10000)::text, 4, '0')
  FROM gerador, generate_series(1, romaneios) m;

-- Boxes, order items and orders of each manifest, each numbered on from the manifests before
-- it: one order item per 25 boxes (at least 4), twenty items to an order.
CREATE TEMPORARY TABLE gerador_romaneio ON COMMIT DROP AS
SELECT y.*,
       sum(caixas) OVER w - caixas AS caixas_anteriores,
       sum(itens) OVER w - itens AS itens_anteriores,
       sum(pedidos) OVER w - pedidos AS pedidos_anteriores
  FROM (SELECT x.*, GREATEST(4, caixas / 25) AS itens, (GREATEST(4, caixas / 25) + 19) / 20 AS pedidos
          FROM (SELECT r.sequencial_romaneio, r.codigo_empresa, r.data,
                       CASE WHEN r.sequencial_romaneio = 1 THEN g.lotes
                            ELSE 200 + pg_temp.sorteio(15, r.sequencial_romaneio, 400) END AS caixas
                  FROM gerador g, zulka_ven.romaneio r) x) y
WINDOW w AS (ORDER BY sequencial_romaneio);

INSERT INTO zulka_ven.pedido (sequencial_pedido, codigo_empresa, codigo_cliente, sequencial_romaneio, data_pedido)
SELECT r.pedidos_anteriores + o + 1, r.codigo_empresa, 1 + pg_temp.sorteio(7, r.pedidos_anteriores + o, 200),
       r.sequencial_romaneio, r.data - interval '3 days'
  FROM gerador_romaneio r, generate_series(0, r.pedidos - 1) o;
INSERT INTO zulka_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, quantidade, preco_unitario)
SELECT r.itens_anteriores + i + 1, r.pedidos_anteriores + i / 20 + 1,
       1 + pg_temp.sorteio(8, r.itens_anteriores + i, produtos), 1000, 25.00
  FROM gerador g, gerador_romaneio r, generate_series(0, r.itens - 1) i;

-- The boxes: box b of a manifest is its item b % itens. Three in five come from traced items of a
-- flagged reception, the rest from plain receptions, one in twenty of those with the unknown
-- slaughter date 30/12/1899.
CREATE TEMPORARY TABLE gerador_caixa ON COMMIT DROP AS
SELECT r.caixas_anteriores + b + 1 AS id,
       r.codigo_empresa AS empresa,
       r.itens_anteriores + b % r.itens + 1 AS item,
       pg_temp.sorteio(9, r.caixas_anteriores + b, 100) AS tipo,
       pg_temp.sorteio(10, r.caixas_anteriores + b, 10) AS recepcao,
       pg_temp.sorteio(11, r.caixas_anteriores + b, 5) AS rastreio,
       pg_temp.sorteio(12, r.caixas_anteriores + b, 3) AS dias_etiqueta,
       10 + pg_temp.sorteio(13, r.caixas_anteriores + b, 2000) / 100.0 AS peso
  FROM gerador_romaneio r, generate_series(0, r.caixas - 1) b;

INSERT INTO zulka_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido, sequencial_produto, peso, data_movimentacao)
SELECT c.id, c.item, ip.sequencial_produto, c.peso, timestamp '2024-03-01'
  FROM gerador_caixa c JOIN zulka_ven.item_pedido ip ON ip.sequencial_item_pedido = c.item;

INSERT INTO zulka_pcp.lote_entrada (id_lote_entrada, codigo_empresa, id_item_pedido_lote, id_item_tabela_pcp,
       id_linha_producao, id_parametro_lote, id_rastreio_origem, id_recepcao_origem, codigo_sif, data_abate,
       data_impressa, data_etiqueta, data_producao, data_validade, tara_total, certificado_sanitario)
SELECT c.id, c.empresa, c.id, ip.sequencial_produto, c.empresa * 10 + 1 + c.tipo % 3, c.empresa,
       CASE WHEN c.tipo < 60 THEN (c.empresa * 100 + c.recepcao * 2) * 10 + c.rastreio END,
       CASE WHEN c.tipo >= 60 THEN c.empresa * 100 + c.recepcao * 2 + 1 END,
       e.sif,
       CASE WHEN c.tipo >= 95 THEN timestamp '1899-12-30' ELSE d.abate END,
       d.abate + interval '1 day',
       d.abate + (1 + c.dias_etiqueta) * interval '1 day',
       d.abate + (1 + c.dias_etiqueta) * interval '1 day',
       d.abate + (1 + c.dias_etiqueta) * interval '1 day',
       0.600 + (c.tipo % 4) * 0.100, 'CERT ' || (c.empresa * 100 + c.recepcao * 2 + 1)
  FROM gerador_caixa c
  JOIN zulka_ven.item_pedido ip ON ip.sequencial_item_pedido = c.item
  JOIN zulka_fis.empresa e ON e.codigo_empresa = c.empresa
  CROSS JOIN LATERAL (SELECT timestamp '2024-01-01' + pg_temp.sorteio(14, c.empresa * 100 + c.recepcao, 60) * interval '1 day' AS abate) d;
