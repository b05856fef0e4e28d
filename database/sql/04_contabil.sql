-- The online accounting's inconsistencies: found, recorded for the report, then reset.

-- Posts the company's pending documents (all companies when null). Pending inconsistencies
-- stop the posting with an error carrying the marker CTB_ONLINE, which the library answers by
-- recording and listing them.
CREATE FUNCTION zulka_fis.pkg_contabilizacao_online__contabiliza(p_codigo_empresa numeric) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
    v_quantidade integer;
BEGIN
    SELECT count(*) INTO v_quantidade
      FROM zulka_fis.inconsistencia_pendente
     WHERE p_codigo_empresa IS NULL OR codigo_empresa = p_codigo_empresa;
    IF v_quantidade > 0 THEN
        RAISE EXCEPTION 'CTB_ONLINE: % inconsistência(s) na contabilização on-line', v_quantidade
            USING ERRCODE = 'P0001';
    END IF;
END;
$$;

-- The scope of the pending inconsistencies: the session's company, or all when none is set.
CREATE FUNCTION zulka_fis.pkg_inconsistencia_contabil__no_escopo(p_codigo_empresa numeric) RETURNS boolean
LANGUAGE sql STABLE AS $$
    SELECT zulka.pkg_zulka__get_empresa() IS NULL OR p_codigo_empresa = zulka.pkg_zulka__get_empresa()
$$;

CREATE FUNCTION zulka_fis.pkg_inconsistencia_contabil__grava_inconsistencia() RETURNS void
LANGUAGE sql AS $$
    INSERT INTO zulka_fis.inconsistencia_contabilizacao
           (codigo_empresa, data, chave, especie, documento, descricao_erro)
    SELECT codigo_empresa, data, chave, especie, documento, descricao_erro
      FROM zulka_fis.inconsistencia_pendente
     WHERE zulka_fis.pkg_inconsistencia_contabil__no_escopo(codigo_empresa)
     ORDER BY id_inconsistencia
$$;

-- The pending inconsistencies have been shown: the online accounting starts clean.
CREATE FUNCTION zulka_fis.pkg_inconsistencia_contabil__zera_inconsistencia() RETURNS void
LANGUAGE sql AS $$
    DELETE FROM zulka_fis.inconsistencia_pendente
     WHERE zulka_fis.pkg_inconsistencia_contabil__no_escopo(codigo_empresa)
$$;
