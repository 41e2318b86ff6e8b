-- Application tables and views that the desktop client reads through REST, plus the
-- private schemas behind them:
--   erp        the stand-in ERP (customers, titles, collection history); only the
--              gateway, the report server and the seed touch it
--   dados      the backend's refreshed copies of the ERP data sets and the refresh queue
--   automacao  the automation service's outgoing message queue

create schema if not exists erp;
create schema if not exists dados;
create schema if not exists automacao;

create table if not exists public.empresa (
    id      integer primary key,
    nome    text,
    cnpj    text,
    -- route segment of this company at the ERP gateway ("ROTAAPI")
    rota    text not null default ''
);
create unique index if not exists empresa_rota_key on public.empresa (rota) where rota <> '';

create table if not exists public.usuarios (
    id            uuid primary key references auth.users (id) on delete cascade,
    nome          text,
    email         text,
    empresa       integer references public.empresa (id),
    codusur       integer not null default 0,
    urlimgperfil  text,
    criado_em     timestamptz not null default now()
);
create index if not exists usuarios_empresa_idx on public.usuarios (empresa);

create table if not exists public.modelomensagem (
    id          serial primary key,
    codempresa  integer not null references public.empresa (id),
    modelo      text not null default '',
    -- true for the templates the automation service uses; the client edits the others
    n8n         boolean not null default false
);
create index if not exists modelomensagem_empresa_idx on public.modelomensagem (codempresa);

create table if not exists public.infraestrutura_chatbot (
    id                serial primary key,
    codempresa        integer not null references public.empresa (id),
    tipo_integracao   text not null,
    instance_name     text,
    api_whatsapp      jsonb not null default '{}'::jsonb
);
create index if not exists infraestrutura_chatbot_empresa_idx
    on public.infraestrutura_chatbot (codempresa, tipo_integracao);

-- One row per company and data set; rewritten after each refresh so that its change
-- notification tells the clients to reload.
create table if not exists public.listasconsultaapi (
    id             bigserial primary key,
    codempresa     integer not null references public.empresa (id),
    caminhoapi     text not null,
    rotaapi        text not null,
    registros      integer not null default 0,
    atualizado_em  timestamptz not null default now(),
    unique (codempresa, caminhoapi)
);

create table if not exists public.relatorio (
    id    integer primary key,
    nome  text not null
);

create table if not exists public.relparametros (
    id             serial primary key,
    idrelatorio    integer not null references public.relatorio (id),
    codempresa     integer not null references public.empresa (id),
    parametro      text not null,
    descricao      text,
    valorpadrao    text,
    atualizado_em  timestamptz not null default now(),
    unique (idrelatorio, codempresa, parametro)
);

-- The signed-in user's identity joined with the chosen company. Anonymous callers (the
-- client asks for the route with the public key right after choosing a company) get the
-- route columns only; the ERP code, name and photo stay with the signed-in user.
create or replace view public.view_hostapi with (security_barrier = true) as
select u.id,
       u.empresa,
       case when auth.uid() = u.id then u.codusur end       as codusur,
       case when auth.uid() = u.id then u.nome end          as nome,
       e.rota,
       e.nome                                               as nomeempresa,
       case when auth.uid() = u.id then u.urlimgperfil end  as urlimgperfil
from public.usuarios u
join public.empresa e on e.id = u.empresa
where auth.uid() = u.id or auth.uid() is null;

create or replace view public.view_relparametros_atualizada with (security_invoker = true) as
select p.id, p.idrelatorio, r.nome as nomerelatorio, p.codempresa, p.parametro,
       p.descricao, p.valorpadrao, p.atualizado_em
from public.relparametros p
join public.relatorio r on r.id = p.idrelatorio;
