-- What the ERP gateway serves: the data sets (rows shaped like the backend's copies, so
-- both sides share one key convention), the collection-history inserts and the two
-- analysis lists. Dates travel as dd/mm/yyyy text, as the ERP writes them.

create or replace function erp.empresa_da_rota(p_rota text)
returns integer
language sql stable
as $$ select e.id from public.empresa e where e.rota = p_rota and p_rota <> '' $$;

-- "(11) 98765-4321" -> "5511987654321": the form WhatsApp links expect.
create or replace function erp.telefone_whatsapp(p_telefone text)
returns text
language sql immutable
as $$
    select case when d = '' then '' when length(d) in (10, 11) then '55' || d else d end
    from (select regexp_replace(coalesce(p_telefone, ''), '\D', '', 'g') as d) x
$$;

create or replace function erp.linhadig_formatada(p_linha text)
returns text
language sql immutable
as $$
    select case when p_linha ~ '^\d{47}$' then
        substr(p_linha, 1, 5) || '.' || substr(p_linha, 6, 5) || ' ' ||
        substr(p_linha, 11, 5) || '.' || substr(p_linha, 16, 6) || ' ' ||
        substr(p_linha, 22, 5) || '.' || substr(p_linha, 27, 6) || ' ' ||
        substr(p_linha, 33, 1) || ' ' || substr(p_linha, 34, 14)
    else p_linha end
$$;

create or replace function erp.lista_clientedeb(p_empresa integer)
returns setof dados.clientedeb
language sql stable
as $$
    select c.codempresa, c.codcli, c.cgcent, c.telcob, c.cliente,
           sum(t.valor)::numeric(14, 2),
           coalesce(h.qtde, 0)::integer,
           count(*)::integer,
           erp.telefone_whatsapp(c.telcob),
           min(t.dtvenc), max(t.dtvenc), c.codusur
    from erp.cliente c
    join erp.titulo t on t.codempresa = c.codempresa and t.codcli = c.codcli and t.dtpag is null
    left join (select h.codcli, count(*) as qtde from erp.pchistcob h
               where h.codempresa = p_empresa group by h.codcli) h on h.codcli = c.codcli
    where c.codempresa = p_empresa
    group by c.codempresa, c.codcli, h.qtde
$$;

create or replace function erp.lista_titulodeb(p_empresa integer)
returns setof dados.titulodeb
language sql stable
as $$
    select t.codempresa, t.dtpag, t.prest, t.dtvenc, t.codcli, t.duplic, t.codusur,
           t.linhadig, t.dtemissao, coalesce(h.qtde, 0)::integer, t.codfilial, t.dtvencorig,
           t.codbancocm, t.duplic || '-' || t.prest, t.nossonumbco, t.numtransvenda,
           erp.linhadig_formatada(t.linhadig), t.valor
    from erp.titulo t
    left join (select i.numtransvenda, i.prest, count(*) as qtde from erp.pchistcobi i
               where i.codempresa = p_empresa group by i.numtransvenda, i.prest) h
           on h.numtransvenda = t.numtransvenda and h.prest = t.prest
    where t.codempresa = p_empresa and t.dtpag is null
$$;

create or replace function erp.lista_statuscob(p_empresa integer)
returns setof dados.statuscob
language sql stable
as $$ select s.codempresa, s.codstatuscob, s.statuscob from erp.statuscob s where s.codempresa = p_empresa $$;

create or replace function erp.lista_vendedores(p_empresa integer)
returns setof dados.vendedores
language sql stable
as $$
    select v.codempresa, v.codusur, v.nome, v.codusur || ' - ' || v.nome
    from erp.vendedor v where v.codempresa = p_empresa
$$;

create or replace function erp.lista_usuarios(p_empresa integer)
returns setof dados.usuarios
language sql stable
as $$ select u.codempresa, u.matricula, u.nome, u.email from erp.usuario u where u.codempresa = p_empresa $$;

create table if not exists erp.conjunto (
    nome    text primary key references dados.conjunto (nome),
    funcao  regproc not null      -- returns setof the copy table's row type
);
insert into erp.conjunto (nome, funcao) values
    ('FINANCEIROListaClienteDeb', 'erp.lista_clientedeb'),
    ('FINANCEIROListaTituloDeb',  'erp.lista_titulodeb'),
    ('FINANCEIROstatuscob',       'erp.lista_statuscob'),
    ('vendedores',                'erp.lista_vendedores'),
    ('usuarios',                  'erp.lista_usuarios')
on conflict (nome) do update set funcao = excluded.funcao;

-- A data set as the gateway answers it: {"data": [row, ...]}. Null for an unknown name.
create or replace function erp.conjunto_json(p_empresa integer, p_conjunto text)
returns json
language plpgsql stable
as $$
declare
    v_funcao  regproc;
    v_ordem   text;
    v_campos  text;
    v_json    json;
begin
    select e.funcao, c.campos, c.ordem into v_funcao, v_campos, v_ordem
      from erp.conjunto e join dados.conjunto c using (nome) where e.nome = p_conjunto;
    if v_funcao is null then
        return null;
    end if;
    execute format('select json_build_object(''data'', coalesce(json_agg(json_build_object(%s) order by %s), ''[]''::json)) from %s($1)',
                   v_campos, v_ordem, v_funcao)
      into v_json using p_empresa;
    return v_json;
end
$$;

-- Refreshes a copy straight from the ERP tables, without the HTTP round trip: used by the
-- seed, where the server is not up yet.
create or replace function dados.atualizar_local(p_empresa integer, p_conjunto text)
returns integer
language sql volatile
as $$
    select dados.armazenar_conjunto(p_empresa, p_conjunto,
                                    (select e.rota from public.empresa e where e.id = p_empresa),
                                    erp.conjunto_json(p_empresa, p_conjunto)::jsonb)
$$;

-- Body values arrive as JSON text or numbers; "" and the text "null" mean no value.
create or replace function erp.texto(p_corpo jsonb, p_chave text)
returns text
language sql immutable
as $$
    select case when v is null or btrim(v) = '' or v = 'null' then null else btrim(v) end
    from (select p_corpo ->> p_chave as v) x
$$;

create or replace function erp.inteiro(p_corpo jsonb, p_chave text)
returns integer
language plpgsql immutable
as $$
declare
    v text := erp.texto(p_corpo, p_chave);
begin
    if v is not null and v !~ '^[+-]?\d{1,9}$' then
        raise exception '"%" deve ser um número inteiro', p_chave using errcode = '22023';
    end if;
    return v::integer;
end
$$;

create or replace function erp.data(p_corpo jsonb, p_chave text)
returns date
language plpgsql immutable
as $$
declare
    v text := erp.texto(p_corpo, p_chave);
    p text[] := regexp_match(v, '^(\d{2})/(\d{2})/(\d{4})$');
begin
    if v is null then
        return null;
    end if;
    if p is null then
        raise exception 'formato inválido';
    end if;
    return make_date(p[3]::int, p[2]::int, p[1]::int);
exception when others then
    raise exception '"%" deve ser uma data dd/mm/aaaa', p_chave using errcode = '22023';
end
$$;

create or replace function erp.validar_status(p_empresa integer, p_codstatuscob integer)
returns void
language plpgsql stable
as $$
begin
    if p_codstatuscob is not null and not exists (
            select from erp.statuscob s where s.codempresa = p_empresa and s.codstatuscob = p_codstatuscob) then
        raise exception 'status de cobrança % não existe', p_codstatuscob using errcode = '22023';
    end if;
end
$$;

-- PCHISTCOB: one collection event for a customer.
create or replace function erp.inserir_pchistcob(p_empresa integer, p_corpo jsonb)
returns json
language plpgsql volatile
as $$
declare
    v_codcli  integer := erp.inteiro(p_corpo, 'codcli');
    v_status  integer := erp.inteiro(p_corpo, 'codstatuscob');
    v_id      bigint;
begin
    if v_codcli is null or not exists (
            select from erp.cliente c where c.codempresa = p_empresa and c.codcli = v_codcli) then
        raise exception 'cliente % não encontrado', coalesce(v_codcli::text, '(vazio)') using errcode = '22023';
    end if;
    perform erp.validar_status(p_empresa, v_status);
    insert into erp.pchistcob (codempresa, codcli, codfunc, telcob, obs1, statuscob,
                               inserestatuscob, codstatuscob, dataretorno)
    values (p_empresa, v_codcli, erp.inteiro(p_corpo, 'codfunc'), erp.texto(p_corpo, 'telcob'),
            p_corpo ->> 'obs1', erp.texto(p_corpo, 'statuscob'), erp.texto(p_corpo, 'INSERESTATUSCOB'),
            v_status, erp.data(p_corpo, 'DATARETORNO'))
    returning id into v_id;
    return json_build_object('result', 'OK', 'id', v_id);
end
$$;

-- PCHISTCOBI: the title line of the customer's latest collection event.
create or replace function erp.inserir_pchistcobi(p_empresa integer, p_corpo jsonb)
returns json
language plpgsql volatile
as $$
declare
    v_codcli  integer := erp.inteiro(p_corpo, 'codcli');
    v_numtr   integer := erp.inteiro(p_corpo, 'numtransvenda');
    v_prest   text := erp.texto(p_corpo, 'prest');
    v_status  integer := erp.inteiro(p_corpo, 'codstatuscob');
    v_titulo  erp.titulo;
    v_id      bigint;
begin
    select * into v_titulo from erp.titulo t
     where t.codempresa = p_empresa and t.numtransvenda = v_numtr and t.prest = v_prest;
    if not found or (v_codcli is not null and v_titulo.codcli <> v_codcli) then
        raise exception 'título %-% não encontrado', coalesce(v_numtr::text, ''), coalesce(v_prest, '')
            using errcode = '22023';
    end if;
    perform erp.validar_status(p_empresa, v_status);
    insert into erp.pchistcobi (codempresa, idhistcob, codcli, codfilial, numtransvenda, duplic,
                                prest, statuscob, inserestatuscob, codstatuscob)
    values (p_empresa,
            (select max(h.id) from erp.pchistcob h where h.codempresa = p_empresa and h.codcli = v_titulo.codcli),
            v_titulo.codcli, coalesce(erp.inteiro(p_corpo, 'codfilial'), v_titulo.codfilial),
            v_numtr, coalesce(erp.inteiro(p_corpo, 'duplic'), v_titulo.duplic), v_prest,
            erp.texto(p_corpo, 'statuscob'), erp.texto(p_corpo, 'INSERESTATUSCOB'), v_status)
    returning id into v_id;
    return json_build_object('result', 'OK', 'id', v_id);
end
$$;

-- Punctuality of a customer over the titles already due: the share paid by the due date.
create or replace function erp.pontualidade(p_empresa integer, p_codcli text)
returns json
language plpgsql stable
as $$
declare
    v_codcli integer;
begin
    if coalesce(btrim(p_codcli), '') !~ '^\d{1,9}$' then
        raise exception 'CODCLI deve ser um número inteiro' using errcode = '22023';
    end if;
    v_codcli := btrim(p_codcli)::integer;
    return (
        select json_build_object('data', coalesce(json_agg(json_build_object(
                   'CODCLI', x.codcli,
                   'VlrTotalTitulos', x.total,
                   'PercPontualidade', x.perc)), '[]'::json))
        from (select t.codcli,
                     sum(t.valor) as total,
                     round(100.0 * count(*) filter (where t.dtpag <= t.dtvenc)
                           / nullif(count(*) filter (where t.dtpag is not null or t.dtvenc < current_date), 0), 2) as perc
              from erp.titulo t
              where t.codempresa = p_empresa and t.codcli = v_codcli
              group by t.codcli) x);
end
$$;

-- Collections per day and ERP user, with the number and value of the titles collected.
create or replace function erp.cobrancas_por_usuario(p_empresa integer)
returns json
language sql stable
as $$
    select json_build_object('data', coalesce(json_agg(json_build_object(
               'DATA', to_char(x.dia, 'DD/MM/YYYY'),
               'CODNOME', coalesce(x.codfunc::text, '-') || ' - ' || coalesce(x.nome, 'SEM USUARIO'),
               'QTDETITULOS', x.qtde,
               'VALOR', x.valor) order by x.dia desc, x.codfunc), '[]'::json))
    from (select (i.data at time zone 'America/Sao_Paulo')::date as dia, h.codfunc,
                 coalesce(u.nome, v.nome) as nome,
                 count(*) as qtde, sum(t.valor) as valor
          from erp.pchistcobi i
          left join erp.pchistcob h on h.id = i.idhistcob
          left join erp.usuario u on u.codempresa = i.codempresa and u.matricula = h.codfunc
          left join erp.vendedor v on v.codempresa = i.codempresa and v.codusur = h.codfunc
          join erp.titulo t on t.codempresa = i.codempresa and t.numtransvenda = i.numtransvenda
                           and t.prest = i.prest
          where i.codempresa = p_empresa
          group by 1, 2, 3) x
$$;

-- The open titles of one sales representative's customers, for the debtors report.
create or replace function erp.relatorio_devedores(p_empresa integer, p_codusur integer)
returns table (codcli integer, cliente text, cgcent text, telcob text, duplicprest text,
               dtemissao date, dtvenc date, valor numeric)
language sql stable
as $$
    select c.codcli, c.cliente, c.cgcent, c.telcob, t.duplic || '-' || t.prest,
           t.dtemissao, t.dtvenc, t.valor
    from erp.titulo t
    join erp.cliente c on c.codempresa = t.codempresa and c.codcli = t.codcli
    where t.codempresa = p_empresa and t.codusur = p_codusur and t.dtpag is null
    order by c.cliente, c.codcli, t.dtvenc, t.duplic, t.prest
$$;
