-- Oracle semantics that the library's statement translation relies on and that neither
-- PostgreSQL nor orafce gives: the translation cannot know the types of columns, the database can.
-- Pure functions, usable by every login.
CREATE SCHEMA zulka_oracle;
GRANT USAGE ON SCHEMA zulka_oracle TO PUBLIC;

-- A value turned into text as Oracle does it implicitly (||, LIKE, UPPER, a DECODE with a text
-- first result). Numbers without trailing zeros and without the 0 before the point (0.5 is
-- '.5'); dates in the session's date format (orafce.nls_date_format, which
-- ZULKA.SET_NLS_PARAMETERS sets to DD/MM/YYYY; DD/MM/YYYY when the session has none), never in
-- the session's DateStyle. The text overload takes literals and untyped parameters.
CREATE FUNCTION zulka_oracle.as_text(v text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT v $$;

CREATE FUNCTION zulka_oracle.as_text(v numeric) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    SELECT CASE WHEN pg_catalog.scale(v) = 0 THEN v::text  -- codes and counts, the common case
                WHEN v > -1 AND v < 1 THEN pg_catalog.replace(pg_catalog.trim_scale(v)::text, '0.', '.')
                ELSE pg_catalog.trim_scale(v)::text END
$$;

CREATE FUNCTION zulka_oracle.as_text(v bigint) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT v::text $$;

CREATE FUNCTION zulka_oracle.as_text(v integer) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT v::text $$;

-- Through numeric: the text does not depend on the session's extra_float_digits.
CREATE FUNCTION zulka_oracle.as_text(v double precision) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT zulka_oracle.as_text(v::numeric) $$;

CREATE FUNCTION zulka_oracle.as_text(v timestamp) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $$
    SELECT pg_catalog.to_char(v, COALESCE(NULLIF(pg_catalog.current_setting('orafce.nls_date_format', true), ''),
                                          'DD/MM/YYYY'))
$$;

CREATE FUNCTION zulka_oracle.as_text(v timestamp with time zone) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $$ SELECT zulka_oracle.as_text(v::timestamp) $$;

GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA zulka_oracle TO PUBLIC;

-- DATE minus DATE is a number of days, fractional, as in Oracle (SYSDATE - d > 365); PostgreSQL
-- gives an interval. The operator lives in orafce's schema, which comes before pg_catalog in
-- the search path, so it takes the place of timestamp - timestamp; orafce's own operators
-- already add and subtract days (d + 1, d - 1/24).
CREATE FUNCTION zulka_oracle.days_between(a timestamp, b timestamp) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    SELECT EXTRACT(epoch FROM a OPERATOR(pg_catalog.-) b) OPERATOR(pg_catalog./) 86400
$$;
GRANT EXECUTE ON FUNCTION zulka_oracle.days_between(timestamp, timestamp) TO PUBLIC;

CREATE OPERATOR oracle.- (LEFTARG = timestamp, RIGHTARG = timestamp, FUNCTION = zulka_oracle.days_between);

-- orafce's own DATE - DATE subtracts through timestamp - timestamp; it must keep PostgreSQL's.
CREATE OR REPLACE FUNCTION oracle.subtract(oracle.date, oracle.date) RETURNS double precision
LANGUAGE sql IMMUTABLE STRICT AS $$
    SELECT pg_catalog.date_part('epoch', ($1::timestamp OPERATOR(pg_catalog.-) $2::timestamp) / 3600 / 24)
$$;

-- TO_DATE with RR or RRRR reads a two-digit year in Oracle's window: with the current year
-- ending in 00-49, 00-49 are this century and 50-99 the last one (and the other way round in
-- the second half of a century). The translation reads the year with YYYY, which leaves a
-- two-digit year as the years 0 to 99, and moves it here.
CREATE FUNCTION zulka_oracle.year_window(d timestamp) RETURNS timestamp
LANGUAGE sql STABLE PARALLEL SAFE AS $$
    SELECT CASE WHEN pg_catalog.date_part('year', d) >= 100 THEN d
           ELSE d OPERATOR(pg_catalog.+) pg_catalog.make_interval(years =>
                    (w.century + CASE WHEN pg_catalog.date_part('year', d) < 50 AND w.late THEN 100
                                      WHEN pg_catalog.date_part('year', d) >= 50 AND NOT w.late THEN -100
                                      ELSE 0 END)::integer)
           END
      FROM (SELECT (pg_catalog.date_part('year', LOCALTIMESTAMP)::integer / 100) * 100 AS century,
                   pg_catalog.date_part('year', LOCALTIMESTAMP)::integer % 100 >= 50 AS late) w
$$;
GRANT EXECUTE ON FUNCTION zulka_oracle.year_window(timestamp) TO PUBLIC;

-- TO_DATE of a text longer than its format is an error in Oracle (ORA-01830); PostgreSQL reads
-- what the format asks for and ignores the rest. The translation passes the text through here
-- with the number of groups of digits or letters the format reads.
CREATE FUNCTION zulka_oracle.date_text(v text, fields integer) RETURNS text
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
BEGIN
    IF (SELECT pg_catalog.count(*) FROM pg_catalog.regexp_matches(v, '[0-9]+|[[:alpha:]]+', 'g')) > fields THEN
        RAISE EXCEPTION 'ORA-01830: date format picture ends before converting entire input string'
            USING ERRCODE = '22007';
    END IF;
    RETURN v;
END;
$$;
GRANT EXECUTE ON FUNCTION zulka_oracle.date_text(text, integer) TO PUBLIC;
