-- The printed traceability code of a box: BR-SSSS-EE-AAMMDD, where SSSS is the establishment
-- (SIF) number with at least four digits, EE the company code with at least two, and AAMMDD the
-- slaughter date. Without a slaughter date the code ends after the company; without an
-- establishment or a company there is no code.
-- A plain expression, so that the planner inlines it into the report's statement.
CREATE FUNCTION zulka_pcp.pkg_parametros__formata_cod_rastreabilidade(
    p_codigo_empresa numeric, p_estabelecimento numeric, p_data_abate timestamp) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT 'BR-' || pg_catalog.lpad(pg_catalog.trunc(p_estabelecimento)::text,
                                    GREATEST(4, pg_catalog.length(pg_catalog.trunc(p_estabelecimento)::text)), '0')
           || '-' || pg_catalog.lpad(pg_catalog.trunc(p_codigo_empresa)::text,
                                     GREATEST(2, pg_catalog.length(pg_catalog.trunc(p_codigo_empresa)::text)), '0')
           || coalesce('-' || pg_catalog.to_char(p_data_abate, 'YYMMDD'), '')
$$;
