-- Turning a raw database error text into a message for the user.

-- Patterns are POSIX regular expressions, tried in `ordem`, case-insensitive. The first
-- parenthesised group of the pattern, when there is one, replaces %1 in the message.
CREATE TABLE zulka.mensagem_erro_padrao (
    ordem    numeric(4) PRIMARY KEY,
    padrao   varchar(400) NOT NULL,
    mensagem varchar(1000) NOT NULL
);

INSERT INTO zulka.mensagem_erro_padrao (ordem, padrao, mensagem) VALUES
(10, 'duplicate key value violates unique constraint "([^"]+)"|ORA-00001[^(]*\(([^)]+)\)',
     E'Registro duplicado.\nJá existe um registro com os mesmos dados (%1).'),
(20, 'violates foreign key constraint "([^"]+)"|ORA-0229[12][^(]*\(([^)]+)\)',
     E'Registro relacionado a outro cadastro.\nA operação quebraria a ligação entre os registros (%1).'),
(30, 'null value in column "([^"]+)"|ORA-01400[^(]*\(([^)]+)\)',
     E'Campo obrigatório não informado.\nPreencha o campo %1.'),
(40, 'value too long for type ([a-z ]+\([0-9]+\))|ORA-12899: [^(]*\(([^)]+)\)',
     E'Valor maior que o permitido.\nO texto informado excede o tamanho do campo (%1).'),
(50, 'invalid input syntax for type (numeric|integer|bigint|smallint|double precision|real)|numeric field overflow|ORA-01722',
     E'Número inválido.\nVerifique os valores numéricos informados.'),
(60, 'invalid input syntax for type (date|timestamp[a-z ]*|time[a-z ]*)|date/time field value out of range|ORA-018(43|47|58|61)',
     E'Data inválida.\nInforme as datas no formato dd/mm/aaaa.'),
(70, 'permission denied for [a-z ]+ ([A-Za-z0-9_.]+)|ORA-01031',
     E'Acesso negado.\nSeu usuário não tem permissão para esta operação (%1).'),
(80, 'server closed the connection|no connection to the server|connection to server .* failed|terminating connection|could not receive data from server|ORA-031(13|14|35)',
     E'Conexão com o banco de dados perdida.\nFeche o sistema e entre novamente.');

-- An unknown text keeps the raw text under a general message, so nothing is lost.
CREATE FUNCTION zulka.pkg_erro__mensagem_erro(p_erro text) RETURNS text
LANGUAGE plpgsql STABLE AS $$
DECLARE
    v_padrao record;
    v_detalhe text;
BEGIN
    IF p_erro IS NOT NULL THEN
        FOR v_padrao IN SELECT padrao, mensagem FROM zulka.mensagem_erro_padrao ORDER BY ordem LOOP
            IF p_erro ~* v_padrao.padrao THEN
                v_detalhe := (SELECT pg_catalog.array_to_string(m, '')
                                FROM pg_catalog.regexp_match(p_erro, v_padrao.padrao, 'i') m);
                IF coalesce(v_detalhe, '') = '' THEN
                    RETURN pg_catalog.replace(pg_catalog.replace(v_padrao.mensagem, ' (%1)', ''), '%1', '');
                END IF;
                RETURN pg_catalog.replace(v_padrao.mensagem, '%1', v_detalhe);
            END IF;
        END LOOP;
    END IF;
    RETURN E'Ocorreu um erro não previsto.\n' || coalesce(p_erro, '');
END;
$$;
