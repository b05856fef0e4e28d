-- The role ZULKA_USER: what the library may read and write, enabled only with its password.
-- The role itself exists once per server; zulka-db creates it before this script runs.

CREATE EXTENSION IF NOT EXISTS pgcrypto SCHEMA public;

-- Password hashes (bcrypt) of the password-protected roles. Nobody but the owner reads them.
CREATE SCHEMA zulka_seguranca;
CREATE TABLE zulka_seguranca.senha_papel (
    papel text PRIMARY KEY,
    hash  text NOT NULL
);

-- Lets the session's login take the role with SET ROLE when the password matches its hash.
-- The password appears in no message.
CREATE FUNCTION zulka.enable_role(p_papel text, p_senha text) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
    v_papel text := lower(p_papel);
    v_hash  text;
BEGIN
    SELECT hash INTO v_hash FROM zulka_seguranca.senha_papel WHERE papel = v_papel;
    IF v_hash IS NULL OR p_senha IS NULL OR public.crypt(p_senha, v_hash) <> v_hash THEN
        RAISE EXCEPTION 'senha inválida para o papel %', upper(v_papel) USING ERRCODE = '28P01';
    END IF;
    IF NOT pg_has_role(session_user, v_papel, 'MEMBER') THEN
        EXECUTE format('GRANT %I TO %I', v_papel, session_user);
    END IF;
END;
$$;

REVOKE ALL ON SCHEMA zulka_seguranca FROM PUBLIC;
REVOKE ALL ON FUNCTION zulka.enable_role(text, text) FROM PUBLIC;
GRANT USAGE ON SCHEMA zulka TO PUBLIC;
GRANT EXECUTE ON FUNCTION zulka.enable_role(text, text) TO PUBLIC;

-- Everything else of the zulka schemas belongs to the role, not to every login.
DO $$
DECLARE
    v_schema text;
BEGIN
    FOREACH v_schema IN ARRAY ARRAY['zulka', 'zulka_fis', 'zulka_fin', 'zulka_mat', 'zulka_ven', 'zulka_pcp'] LOOP
        EXECUTE format('REVOKE EXECUTE ON ALL FUNCTIONS IN SCHEMA %I FROM PUBLIC', v_schema);
        EXECUTE format('GRANT USAGE ON SCHEMA %I TO zulka_user', v_schema);
        EXECUTE format('GRANT SELECT ON ALL TABLES IN SCHEMA %I TO zulka_user', v_schema);
        EXECUTE format('GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA %I TO zulka_user', v_schema);
    END LOOP;
END;
$$;
GRANT EXECUTE ON FUNCTION zulka.enable_role(text, text) TO PUBLIC;
GRANT INSERT, DELETE ON zulka.zulka_session TO zulka_user;
GRANT INSERT, DELETE ON zulka_fis.inconsistencia_contabilizacao TO zulka_user;
GRANT DELETE ON zulka_fis.inconsistencia_pendente TO zulka_user;
