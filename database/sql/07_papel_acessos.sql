-- The role ZULKA_USER: what the library may read and write. Everything of the zulka schemas
-- belongs to the role, not to every login; a login takes the role with its password
-- (06_papel.sql).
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
GRANT EXECUTE ON FUNCTION zulka.role_challenge(text) TO PUBLIC;
GRANT EXECUTE ON FUNCTION zulka.enable_role(text, text) TO PUBLIC;
GRANT INSERT, DELETE ON zulka.zulka_session TO zulka_user;
GRANT INSERT, DELETE ON zulka_fis.inconsistencia_contabilizacao TO zulka_user;
GRANT DELETE ON zulka_fis.inconsistencia_pendente TO zulka_user;
