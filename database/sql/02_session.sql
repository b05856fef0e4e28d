-- The session: host parameters, date settings, the session's company and company permissions.

-- Parameters the host writes for the library before it hands its session over. Each database
-- session sees and deletes only its own rows, so two hosts starting at once never take each
-- other's parameters.
CREATE TABLE zulka.zulka_session_dados (
    sessao  text NOT NULL,
    name    varchar(100) NOT NULL,
    c_value varchar(4000),
    n_value numeric
);
CREATE INDEX zulka_session_dados_sessao ON zulka.zulka_session_dados (sessao);

-- Process id and start time: a process id alone is reused by later sessions. Runs as its owner,
-- because the server shows a session's start time only to its own login, not to a role set
-- with SET ROLE. The start time is written as seconds since the epoch, which no session
-- setting (DateStyle, TimeZone) changes: the host may write its rows under one and the
-- library read them under another.
CREATE FUNCTION zulka.sessao_atual() RETURNS text
LANGUAGE sql STABLE PARALLEL RESTRICTED SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
    SELECT pg_catalog.pg_backend_pid()::text || '@' || EXTRACT(epoch FROM s.backend_start)::text
      FROM pg_catalog.pg_stat_get_activity(pg_catalog.pg_backend_pid()) s
$$;

ALTER TABLE zulka.zulka_session_dados ALTER COLUMN sessao SET DEFAULT zulka.sessao_atual();

CREATE VIEW zulka.zulka_session AS
    SELECT name, c_value, n_value
      FROM zulka.zulka_session_dados
     WHERE sessao = zulka.sessao_atual()
    WITH CHECK OPTION;

-- Rows left behind by sessions that ended go when a new row arrives.
CREATE FUNCTION zulka.zulka_session_limpa() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
BEGIN
    DELETE FROM zulka.zulka_session_dados d
     WHERE NOT EXISTS (SELECT 1 FROM pg_catalog.pg_stat_get_activity(NULL) s
                        WHERE d.sessao = s.pid::text || '@' || EXTRACT(epoch FROM s.backend_start)::text);
    RETURN NULL;
END;
$$;
CREATE TRIGGER zulka_session_limpa AFTER INSERT ON zulka.zulka_session_dados
    FOR EACH STATEMENT EXECUTE FUNCTION zulka.zulka_session_limpa();

-- The session reads and writes dates as dd/mm/yyyy, so that '05/03/2024' compares as a date.
CREATE FUNCTION zulka.set_nls_parameters() RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM pg_catalog.set_config('datestyle', 'SQL, DMY', false);
    PERFORM pg_catalog.set_config('orafce.nls_date_format', 'DD/MM/YYYY', false);
END;
$$;

-- The session's company: a session setting, so each session keeps its own.
CREATE FUNCTION zulka.pkg_zulka__set_empresa(p_codigo_empresa numeric) RETURNS void
LANGUAGE sql AS $$
    SELECT pg_catalog.set_config('zulka.empresa', coalesce(p_codigo_empresa::text, ''), false)
$$;

-- Null until the session's company is set.
CREATE FUNCTION zulka.pkg_zulka__get_empresa() RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT NULLIF(pg_catalog.current_setting('zulka.empresa', true), '')::numeric
$$;

-- 1 when the session's user may see the company, else 0. The login counts, not a role set
-- with SET ROLE.
CREATE FUNCTION zulka.permissao_empresa(p_codigo_empresa numeric) RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN EXISTS (
               SELECT 1
                 FROM zulka.usuario_empresa ue
                 JOIN zulka.usuario u ON u.login = ue.login
                WHERE u.login = pg_catalog.lower(session_user::text)
                  AND u.ativo = 1
                  AND ue.codigo_empresa = p_codigo_empresa)
           THEN 1 ELSE 0 END::numeric
$$;
