-- How a session takes a password-protected role (ZULKA_USER) without ever sending the password.
-- The role itself exists once per server; zulka-db creates it before this script runs, and
-- 07_papel_acessos.sql gives it what the library may read and write.

CREATE EXTENSION IF NOT EXISTS pgcrypto SCHEMA public;

-- A session takes the role by proving that it knows the password; the password itself never
-- reaches the server, so no log at any setting can show it. The library asks for a one-time
-- challenge (zulka.role_challenge), answers it with a proof made from the password
-- (zulka.enable_role) and sets the role, all in one transaction. Only the salt, the challenge
-- and the proof travel; a proof answers one challenge of one session, once.
--
--   salted password = PBKDF2-HMAC-SHA256(password, salt, iterations)
--   client key      = HMAC-SHA256(salted password, 'Client Key')
--   stored key      = SHA-256(client key)
--   proof           = client key XOR HMAC-SHA256(stored key, role || challenge)

-- What the server keeps of each role password: enough to check a proof, not to make one.
-- Nobody but the owner reads it.
CREATE SCHEMA zulka_seguranca;
CREATE TABLE zulka_seguranca.senha_papel (
    papel            text PRIMARY KEY,
    sal              bytea NOT NULL,
    iteracoes        integer NOT NULL,
    chave_armazenada bytea NOT NULL
);

-- The open challenge of each session (a backend is its process id and start time), answered
-- once, within a minute.
CREATE TABLE zulka_seguranca.desafio_papel (
    pid           integer NOT NULL,
    inicio_sessao timestamptz NOT NULL,
    papel         text NOT NULL,
    desafio       bytea NOT NULL,
    criado        timestamptz NOT NULL,
    PRIMARY KEY (pid, inicio_sessao)
);

-- Memberships granted for one transaction only: a deferred trigger revokes each one before the
-- transaction commits, so no other session, of this login or any other, ever sees the grant.
CREATE TABLE zulka_seguranca.concessao_papel (
    papel text NOT NULL,
    login text NOT NULL
);

CREATE FUNCTION zulka_seguranca.inicio_sessao() RETURNS timestamptz
LANGUAGE sql STABLE SET search_path = pg_catalog, pg_temp AS $$
    SELECT backend_start FROM pg_stat_activity WHERE pid = pg_backend_pid()
$$;

CREATE FUNCTION zulka_seguranca.xor(a bytea, b bytea) RETURNS bytea
LANGUAGE plpgsql IMMUTABLE STRICT SET search_path = pg_catalog, pg_temp AS $$
DECLARE
    r bytea := a;
BEGIN
    FOR i IN 0 .. length(a) - 1 LOOP
        r := set_byte(r, i, get_byte(a, i) # get_byte(b, i));
    END LOOP;
    RETURN r;
END;
$$;

-- A new challenge for the session: the role's salt and iteration count, and 32 random bytes, in
-- hexadecimal. An unknown role is refused as a wrong password would be.
CREATE FUNCTION zulka.role_challenge(p_papel text, OUT sal text, OUT iteracoes integer, OUT desafio text)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
    v_papel   text := lower(p_papel);
    v_desafio bytea := public.gen_random_bytes(32);
BEGIN
    SELECT encode(s.sal, 'hex'), s.iteracoes INTO sal, iteracoes
      FROM zulka_seguranca.senha_papel s WHERE s.papel = v_papel;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'senha inválida para o papel %', upper(v_papel) USING ERRCODE = '28P01';
    END IF;
    DELETE FROM zulka_seguranca.desafio_papel WHERE criado < clock_timestamp() - interval '1 minute';
    INSERT INTO zulka_seguranca.desafio_papel (pid, inicio_sessao, papel, desafio, criado)
    VALUES (pg_backend_pid(), zulka_seguranca.inicio_sessao(), v_papel, v_desafio, clock_timestamp())
    ON CONFLICT (pid, inicio_sessao) DO UPDATE
        SET papel = EXCLUDED.papel, desafio = EXCLUDED.desafio, criado = EXCLUDED.criado;
    desafio := encode(v_desafio, 'hex');
END;
$$;

-- Checks the proof (hexadecimal) against the session's open challenge, which it uses up, and
-- lets the session's login take the role with SET ROLE until the transaction ends. Neither the
-- proof nor anything else the caller sent appears in a message.
CREATE FUNCTION zulka.enable_role(p_papel text, p_prova text) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
    v_papel   text := lower(p_papel);
    v_desafio zulka_seguranca.desafio_papel;
    v_senha   zulka_seguranca.senha_papel;
    v_prova   bytea;
    v_chave   bytea;
BEGIN
    DELETE FROM zulka_seguranca.desafio_papel d
     WHERE d.pid = pg_backend_pid() AND d.inicio_sessao = zulka_seguranca.inicio_sessao()
    RETURNING * INTO v_desafio;
    SELECT * INTO v_senha FROM zulka_seguranca.senha_papel s WHERE s.papel = v_papel;
    IF p_prova ~ '^[0-9a-f]{64}$' THEN
        v_prova := decode(p_prova, 'hex');
    END IF;
    IF v_desafio.papel IS DISTINCT FROM v_papel OR v_desafio.criado < clock_timestamp() - interval '1 minute'
       OR v_senha.papel IS NULL OR v_prova IS NULL THEN
        RAISE EXCEPTION 'senha inválida para o papel %', upper(v_papel) USING ERRCODE = '28P01';
    END IF;
    v_chave := zulka_seguranca.xor(v_prova, public.hmac(convert_to(v_papel, 'UTF8') || v_desafio.desafio,
                                                        v_senha.chave_armazenada, 'sha256'));
    IF public.digest(v_chave, 'sha256') <> v_senha.chave_armazenada THEN
        RAISE EXCEPTION 'senha inválida para o papel %', upper(v_papel) USING ERRCODE = '28P01';
    END IF;
    IF NOT pg_has_role(session_user, v_papel, 'MEMBER') THEN
        EXECUTE format('GRANT %I TO %I', v_papel, session_user);
        INSERT INTO zulka_seguranca.concessao_papel (papel, login) VALUES (v_papel, session_user);
    END IF;
END;
$$;

CREATE FUNCTION zulka_seguranca.revoga_concessao() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
BEGIN
    EXECUTE format('REVOKE %I FROM %I', NEW.papel, NEW.login);
    DELETE FROM zulka_seguranca.concessao_papel WHERE papel = NEW.papel AND login = NEW.login;
    RETURN NULL;
END;
$$;

CREATE CONSTRAINT TRIGGER revoga_antes_do_commit
    AFTER INSERT ON zulka_seguranca.concessao_papel
    DEFERRABLE INITIALLY DEFERRED
    FOR EACH ROW EXECUTE FUNCTION zulka_seguranca.revoga_concessao();

REVOKE ALL ON SCHEMA zulka_seguranca FROM PUBLIC;
REVOKE ALL ON FUNCTION zulka.enable_role(text, text) FROM PUBLIC;
REVOKE ALL ON FUNCTION zulka.role_challenge(text) FROM PUBLIC;
GRANT USAGE ON SCHEMA zulka TO PUBLIC;
GRANT EXECUTE ON FUNCTION zulka.role_challenge(text) TO PUBLIC;
GRANT EXECUTE ON FUNCTION zulka.enable_role(text, text) TO PUBLIC;

