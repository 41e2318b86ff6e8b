-- Refreshing the copies. `http_obter_json_api_async` only queues a request and wakes the
-- refresh worker of the server (NOTIFY on "vexo_erp_sincronizacao"); the worker fetches
-- the data set from the ERP gateway over HTTP and hands the answer to
-- `dados.concluir_sincronizacao`, which replaces the company's rows of that copy and
-- rewrites its `listasconsultaapi` row (the clients reload on that change).

create table if not exists dados.sincronizacao (
    id               bigserial primary key,
    codempresa       integer not null references public.empresa (id),
    caminhoapi       text not null,
    rotaapi          text not null,
    functionproxima  text not null,
    solicitado_em    timestamptz not null default now(),
    iniciado_em      timestamptz,
    concluido_em     timestamptz,
    erro             text
);
create index if not exists sincronizacao_pendente_idx on dados.sincronizacao (id) where iniciado_em is null;

-- Replaces the company's rows of a copy with the rows of a gateway answer ({"data": [...]}
-- or a bare array) and records the refresh in `listasconsultaapi`. Returns the row count.
create or replace function dados.armazenar_conjunto(
    p_empresa integer, p_conjunto text, p_rota text, p_corpo jsonb)
returns integer
language plpgsql
set search_path = pg_catalog, public
as $$
declare
    v_tabela   regclass;
    v_linhas   jsonb := case when jsonb_typeof(p_corpo) = 'array' then p_corpo else p_corpo -> 'data' end;
    v_colunas  text;
    v_valores  text;
    v_total    integer;
begin
    select c.tabela into v_tabela from dados.conjunto c where c.nome = p_conjunto;
    if v_tabela is null then
        raise exception 'conjunto de dados desconhecido: "%"', p_conjunto using errcode = '22023';
    end if;
    if jsonb_typeof(v_linhas) is distinct from 'array' then
        raise exception 'resposta do gateway sem a lista "data"' using errcode = '22023';
    end if;

    select string_agg(quote_ident(c.coluna), ', '),
           string_agg(case c.tipo
                when 'I' then format('(e ->> %L)::numeric::bigint', c.chave)
                when 'F' then format('(e ->> %L)::numeric', c.chave)
                when 'D' then format('to_date(e ->> %L, ''DD/MM/YYYY'')', c.chave)
                else format('e ->> %L', c.chave) end, ', ')
      into v_colunas, v_valores
      from dados.colunas(v_tabela) c;

    execute format('delete from %s where codempresa = $1', v_tabela) using p_empresa;
    execute format('insert into %s (codempresa, %s) select $1, %s from jsonb_array_elements($2) e',
                   v_tabela, v_colunas, v_valores)
      using p_empresa, v_linhas;
    get diagnostics v_total = row_count;

    insert into public.listasconsultaapi as l (codempresa, caminhoapi, rotaapi, registros, atualizado_em)
    values (p_empresa, p_conjunto, p_rota, v_total, clock_timestamp())
    on conflict (codempresa, caminhoapi) do update
        set rotaapi = excluded.rotaapi, registros = excluded.registros,
            atualizado_em = excluded.atualizado_em;
    return v_total;
end
$$;

-- Queues a refresh of data set `caminhoapi` for the caller's company and answers at once.
-- The company must be the caller's own, and the gateway route is the company's: a caller
-- cannot pull another company's data into their copy by naming its route.
create or replace function public.http_obter_json_api_async(
    caminhoapi text default '',
    functionproxima text default '',
    idempresa text default '',
    rotaapi text default '')
returns json
language plpgsql volatile security definer
set search_path = pg_catalog, public
as $$
declare
    v_empresa  integer := dados.empresa_do_chamador();
    v_rota     text;
    v_id       bigint;
begin
    if v_empresa is null then
        raise exception 'usuário sem empresa definida' using errcode = '42501';
    end if;
    if coalesce(btrim(idempresa), '') !~ '^\d{1,9}$' or btrim(idempresa)::integer <> v_empresa then
        raise exception 'empresa "%" não é a do usuário', idempresa using errcode = '42501';
    end if;
    if not exists (select from dados.conjunto c where c.nome = caminhoapi) then
        raise exception 'conjunto de dados desconhecido: "%"', caminhoapi using errcode = '22023';
    end if;
    if coalesce(functionproxima, '') not in ('', 'listasconsultaapi') then
        raise exception 'função seguinte desconhecida: "%"', functionproxima using errcode = '22023';
    end if;
    select e.rota into v_rota from public.empresa e where e.id = v_empresa;
    if coalesce(v_rota, '') = '' then
        raise exception 'empresa % sem rota no gateway', v_empresa using errcode = '22023';
    end if;

    -- A refresh still waiting in the queue already covers this request.
    select s.id into v_id from dados.sincronizacao s
     where s.codempresa = v_empresa and s.caminhoapi = http_obter_json_api_async.caminhoapi
       and s.iniciado_em is null
     limit 1;
    if v_id is null then
        insert into dados.sincronizacao (codempresa, caminhoapi, rotaapi, functionproxima)
        values (v_empresa, caminhoapi, v_rota, 'listasconsultaapi')
        returning id into v_id;
        perform pg_notify('vexo_erp_sincronizacao', v_id::text);
    end if;
    return json_build_object('status', 'agendado', 'id', v_id);
end
$$;

-- The worker's side of the queue.
create or replace function dados.iniciar_sincronizacao()
returns table (id bigint, codempresa integer, caminhoapi text, rotaapi text)
language sql volatile
as $$
    update dados.sincronizacao s set iniciado_em = clock_timestamp()
     where s.id = (select p.id from dados.sincronizacao p where p.iniciado_em is null
                   order by p.id limit 1 for update skip locked)
    returning s.id, s.codempresa, s.caminhoapi, s.rotaapi
$$;

create or replace function dados.concluir_sincronizacao(p_id bigint, p_corpo jsonb)
returns integer
language plpgsql volatile
as $$
declare
    v_job    dados.sincronizacao;
    v_total  integer;
begin
    select * into strict v_job from dados.sincronizacao s where s.id = p_id;
    v_total := dados.armazenar_conjunto(v_job.codempresa, v_job.caminhoapi, v_job.rotaapi, p_corpo);
    update dados.sincronizacao s set concluido_em = clock_timestamp(), erro = null where s.id = p_id;
    return v_total;
end
$$;

create or replace function dados.falhar_sincronizacao(p_id bigint, p_erro text)
returns void
language sql volatile
as $$
    update dados.sincronizacao s set concluido_em = clock_timestamp(), erro = p_erro where s.id = p_id
$$;

-- Clients follow refreshes through the change notifications of `listasconsultaapi`.
do $$
begin
    if to_regprocedure('realtime.publish_changes(regclass)') is not null then
        perform realtime.publish_changes('public.listasconsultaapi');
    end if;
end
$$;
