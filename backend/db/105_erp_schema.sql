-- The stand-in ERP: what the company's Winthor database holds and the gateway serves.
-- Every table is keyed by company, since one gateway serves every company's route.

create table if not exists erp.vendedor (          -- sales representatives (RCA)
    codempresa  integer not null references public.empresa (id),
    codusur     integer not null,
    nome        text not null,
    email       text,
    primary key (codempresa, codusur)
);

create table if not exists erp.usuario (           -- ERP users, linked to an e-mail
    codempresa  integer not null references public.empresa (id),
    matricula   integer not null,
    nome        text not null,
    email       text,
    primary key (codempresa, matricula)
);
create index if not exists erp_usuario_email_idx on erp.usuario (lower(email));

create table if not exists erp.statuscob (
    codempresa    integer not null references public.empresa (id),
    codstatuscob  integer not null,
    statuscob     text not null,
    primary key (codempresa, codstatuscob)
);

create table if not exists erp.cliente (
    codempresa  integer not null references public.empresa (id),
    codcli      integer not null,
    cliente     text not null,
    cgcent      text not null,
    telcob      text,
    codusur     integer,
    primary key (codempresa, codcli)
);

create table if not exists erp.titulo (            -- receivables, one row per instalment
    codempresa     integer not null references public.empresa (id),
    numtransvenda  integer not null,
    prest          text not null,
    duplic         integer not null,
    codcli         integer not null,
    codusur        integer,
    codfilial      integer not null,
    dtemissao      date not null,
    dtvenc         date not null,
    dtvencorig     date not null,
    dtpag          date,
    valor          numeric(14, 2) not null,
    codbancocm     text,
    nossonumbco    text,
    linhadig       text,
    primary key (codempresa, numtransvenda, prest),
    foreign key (codempresa, codcli) references erp.cliente (codempresa, codcli)
);
create index if not exists erp_titulo_cliente_idx on erp.titulo (codempresa, codcli);
create index if not exists erp_titulo_aberto_idx on erp.titulo (codempresa, codcli) where dtpag is null;

create table if not exists erp.pchistcob (         -- collection history, header
    id               bigserial primary key,
    codempresa       integer not null references public.empresa (id),
    codcli           integer not null,
    codfunc          integer,
    telcob           text,
    obs1             text,
    statuscob        text,
    inserestatuscob  text,
    codstatuscob     integer,
    dataretorno      date,
    data             timestamptz not null default now()
);
create index if not exists erp_pchistcob_cliente_idx on erp.pchistcob (codempresa, codcli);

create table if not exists erp.pchistcobi (        -- collection history, title line
    id               bigserial primary key,
    codempresa       integer not null references public.empresa (id),
    idhistcob        bigint references erp.pchistcob (id),
    codcli           integer not null,
    codfilial        integer,
    numtransvenda    integer not null,
    duplic           integer,
    prest            text not null,
    statuscob        text,
    inserestatuscob  text,
    codstatuscob     integer,
    data             timestamptz not null default now()
);
create index if not exists erp_pchistcobi_titulo_idx on erp.pchistcobi (codempresa, numtransvenda, prest);

-- Phone numbers the messaging service knows to have no WhatsApp account.
create table if not exists automacao.numero_sem_whatsapp (
    numero  text primary key
);

create table if not exists automacao.fila_cobranca (
    id            bigserial primary key,
    usuario       uuid not null,
    codempresa    integer not null,
    rotaapi       text,
    codfunc       integer,
    codcli        integer not null,
    numero        text not null,
    instancia     text,
    mensagem      text not null,
    criado_em     timestamptz not null default now(),
    enviado_em    timestamptz
);
