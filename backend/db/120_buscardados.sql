-- The backend's copies of the ERP data sets and `buscardados`, which answers the client's
-- queries from them. Each copy is a typed table keyed by company: the JSON key of a column
-- is its kind prefix ("I_", "F_", "S_", "D_", from the column type) followed by the column
-- name in upper case, so the table definition is the data set's whole description.

create extension if not exists pg_trgm;

create table if not exists dados.clientedeb (      -- "FINANCEIROListaClienteDeb"
    codempresa       integer not null references public.empresa (id),
    codcli           integer not null,
    cgcent           text,
    telcob           text,
    cliente          text,
    valordeb         numeric(14, 2),
    cobrancas        integer,
    qtdetitulos      integer,
    telcobformatado  text,
    mindtvenc        date,
    maxdtvenc        date,
    codusur          integer,
    primary key (codempresa, codcli)
);
create index if not exists clientedeb_valordeb_idx on dados.clientedeb (codempresa, valordeb desc, codcli);
create index if not exists clientedeb_cliente_trgm_idx on dados.clientedeb using gin (cliente gin_trgm_ops);

create table if not exists dados.titulodeb (       -- "FINANCEIROListaTituloDeb"
    codempresa         integer not null references public.empresa (id),
    dtpag              date,
    prest              text not null,
    dtvenc             date,
    codcli             integer not null,
    duplic             integer,
    codusur            integer,
    linhadig           text,
    dtemissao          date,
    cobrancas          integer,
    codfilial          integer,
    dtvencorig         date,
    codbancocm         text,
    duplicprest        text,
    nossonumbco        text,
    numtransvenda      integer not null,
    linhadigformatada  text,
    valor              numeric(14, 2),
    primary key (codempresa, numtransvenda, prest)
);
create index if not exists titulodeb_cliente_idx on dados.titulodeb (codempresa, codcli, dtvenc);

create table if not exists dados.statuscob (       -- "FINANCEIROstatuscob"
    codempresa    integer not null references public.empresa (id),
    codstatuscob  integer not null,
    statuscob     text,
    primary key (codempresa, codstatuscob)
);

create table if not exists dados.vendedores (      -- "vendedores"
    codempresa  integer not null references public.empresa (id),
    codusur     integer not null,
    nome        text,
    filtro      text,
    primary key (codempresa, codusur)
);

create table if not exists dados.usuarios (        -- "usuarios"
    codempresa  integer not null references public.empresa (id),
    matricula   integer not null,
    nome        text,
    email       text,
    primary key (codempresa, matricula)
);

-- The columns of a copy table with their JSON keys, in table order (the company column is
-- the bound, not data).
create or replace function dados.colunas(p_tabela regclass)
returns table (coluna name, chave text, tipo char)
language sql stable
as $$
    select a.attname,
           k.tipo || '_' || upper(a.attname),
           k.tipo
    from pg_attribute a
    cross join lateral (select case
            when a.atttypid in ('int2'::regtype, 'int4'::regtype, 'int8'::regtype) then 'I'
            when a.atttypid in ('numeric'::regtype, 'float4'::regtype, 'float8'::regtype) then 'F'
            when a.atttypid = 'date'::regtype then 'D'
            else 'S' end::char as tipo) k
    where a.attrelid = p_tabela and a.attnum > 0 and not a.attisdropped
      and a.attname <> 'codempresa'
    order by a.attnum
$$;

-- The data sets by the name the client and the gateway use.
create table if not exists dados.conjunto (
    nome    text primary key,
    tabela  regclass not null,
    ordem   text not null,       -- order of the rows in an answer
    -- derived from the table at each start, so that a query need not read the catalogue:
    campos  text,                -- json_build_object arguments of an answer row
    colunas jsonb                -- JSON key -> {"coluna", "tipo"}
);
insert into dados.conjunto (nome, tabela, ordem) values
    ('FINANCEIROListaClienteDeb', 'dados.clientedeb', 'valordeb desc, codcli'),
    ('FINANCEIROListaTituloDeb',  'dados.titulodeb',  'dtvenc, duplic, prest'),
    ('FINANCEIROstatuscob',       'dados.statuscob',  'codstatuscob'),
    ('vendedores',                'dados.vendedores', 'codusur'),
    ('usuarios',                  'dados.usuarios',   'matricula')
on conflict (nome) do update set tabela = excluded.tabela, ordem = excluded.ordem;

update dados.conjunto c
   set campos = (select string_agg(format('%L, %s', k.chave,
                          case when k.tipo = 'D' then format('to_char(%I, ''DD/MM/YYYY'')', k.coluna)
                               else quote_ident(k.coluna) end), ', ')
                 from dados.colunas(c.tabela) k),
       colunas = (select jsonb_object_agg(k.chave, jsonb_build_object('coluna', k.coluna, 'tipo', k.tipo))
                  from dados.colunas(c.tabela) k);

-- Company of the signed-in caller, from their own `usuarios` row; null for anonymous callers
-- and for users who have not chosen a company yet.
create or replace function dados.empresa_do_chamador()
returns integer
language sql stable security definer
set search_path = pg_catalog, public
as $$
    select u.empresa from public.usuarios u where u.id = auth.uid()
$$;

-- Parses a filter value of the given kind; raises a readable error for malformed values so
-- that the client gets a 400 rather than a silently wrong answer.
create or replace function dados.valor_filtro(p_chave text, p_tipo char, p_valor text)
returns text
language plpgsql immutable
as $$
declare
    partes text[];
begin
    if p_tipo = 'I' then
        if p_valor !~ '^\s*[+-]?\d{1,18}\s*$' then
            raise exception 'valor inválido para %: "%" não é um número inteiro', p_chave, p_valor
                using errcode = '22023';
        end if;
        return btrim(p_valor);
    elsif p_tipo = 'F' then
        if p_valor !~ '^\s*[+-]?\d+([.,]\d+)?\s*$' then
            raise exception 'valor inválido para %: "%" não é um número', p_chave, p_valor
                using errcode = '22023';
        end if;
        return replace(btrim(p_valor), ',', '.');
    elsif p_tipo = 'D' then
        partes := regexp_match(btrim(p_valor), '^(\d{2})/(\d{2})/(\d{4})$');
        begin
            if partes is not null then
                return make_date(partes[3]::int, partes[2]::int, partes[1]::int)::text;
            end if;
        exception when others then
            -- out-of-range day or month: reported below like any other malformed date
        end;
        raise exception 'data inválida para %: "%" (use dd/mm/aaaa)', p_chave, p_valor
            using errcode = '22023';
    end if;
    return p_valor;
end
$$;

-- Rows of the caller's company from the data set `rotaapi`, filtered by `params`: each key
-- is a column's JSON key, optionally followed by ">=" or "<=" (equality otherwise). Text
-- columns match case-insensitively, e-mail addresses exactly and other texts by
-- containment. Empty values and keys that name no column are ignored. `max_records`
-- bounds the number of rows (none: all).
create or replace function public.buscardados(
    params jsonb default '{}'::jsonb,
    rotaapi text default '',
    max_records integer default null)
returns json
language plpgsql stable security definer
set search_path = pg_catalog, public
as $$
declare
    v_empresa  integer := dados.empresa_do_chamador();
    v_conj     dados.conjunto;
    v_where    text := '';
    v_valores  text[] := '{}';
    v_par      record;
    v_chave    text;
    v_op       text;
    v_col      record;
    v_valor    text;
    v_resultado json;
begin
    select * into v_conj from dados.conjunto c where c.nome = buscardados.rotaapi;
    if not found then
        raise exception 'conjunto de dados desconhecido: "%"', coalesce(buscardados.rotaapi, '')
            using errcode = '22023';
    end if;
    if max_records < 0 then
        raise exception 'max_records não pode ser negativo' using errcode = '22023';
    end if;
    if v_empresa is null then
        return '[]'::json;
    end if;
    if params is not null and jsonb_typeof(params) <> 'object' then
        raise exception 'params deve ser um objeto JSON' using errcode = '22023';
    end if;

    for v_par in select p.key, p.value from jsonb_each(coalesce(params, '{}'::jsonb)) p loop
        continue when jsonb_typeof(v_par.value) in ('null', 'object', 'array');
        v_valor := v_par.value #>> '{}';
        continue when btrim(v_valor) = '';
        v_chave := btrim(v_par.key);
        v_op := '=';
        if v_chave ~ '(>=|<=)$' then
            v_op := right(v_chave, 2);
            v_chave := btrim(left(v_chave, -2));
        end if;
        select c.coluna, c.tipo into v_col
          from jsonb_to_record(v_conj.colunas -> upper(v_chave)) as c(coluna text, tipo text);
        continue when v_col.coluna is null;
        continue when v_col.tipo = 'S' and v_op <> '=';

        v_valores := v_valores || dados.valor_filtro(v_chave, v_col.tipo, v_valor);
        v_where := v_where || ' and ' || case
            when v_col.tipo = 'I' then format('%I %s ($2[%s])::bigint', v_col.coluna, v_op, cardinality(v_valores))
            when v_col.tipo = 'F' then format('%I %s ($2[%s])::numeric', v_col.coluna, v_op, cardinality(v_valores))
            when v_col.tipo = 'D' then format('%I %s ($2[%s])::date', v_col.coluna, v_op, cardinality(v_valores))
            when v_col.coluna like '%email%' then format('lower(%I) = lower($2[%s])', v_col.coluna, cardinality(v_valores))
            else format('%I ilike (''%%'' || dados.escapar_like($2[%s]) || ''%%'')', v_col.coluna, cardinality(v_valores))
        end;
    end loop;

    execute format(
        'select coalesce(json_agg(t.linha), ''[]''::json) from ('
        || 'select json_build_object(%s) as linha from %s where codempresa = $1%s order by %s limit $3'
        || ') t',
        v_conj.campos, v_conj.tabela, v_where, v_conj.ordem)
      into v_resultado
      using v_empresa, v_valores, max_records;
    return v_resultado;
end
$$;

-- LIKE pattern characters in a user's text match themselves.
create or replace function dados.escapar_like(p_texto text)
returns text
language sql immutable
as $$ select replace(replace(replace(p_texto, '\', '\\'), '%', '\%'), '_', '\_') $$;
