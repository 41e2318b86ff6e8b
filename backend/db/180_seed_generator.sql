-- Deterministic demo data for a Brazilian distributor: three companies with their routes,
-- sales representatives, ERP users, collection statuses, customers with valid CNPJ/CPF,
-- phones, and receivables around today's date with well-formed boleto lines.
-- `erp.gerar_dados(escala)` writes 300 x escala customers with about ten titles each.

-- Mod-11 check digit of CPF and CNPJ: weights 2, 3, ... from the right, restarting after
-- `peso_max` (9 for CNPJ; CPF never wraps).
create or replace function erp.dv_mod11(p_digitos text, p_peso_max integer)
returns integer
language plpgsql immutable strict
as $$
declare
    soma integer := 0;
    peso integer := 2;
begin
    for i in reverse length(p_digitos)..1 loop
        soma := soma + substr(p_digitos, i, 1)::integer * peso;
        peso := case when peso = p_peso_max then 2 else peso + 1 end;
    end loop;
    return case when soma % 11 < 2 then 0 else 11 - soma % 11 end;
end
$$;

create or replace function erp.cpf(p_base bigint)
returns text
language plpgsql immutable strict
as $$
declare
    d text := lpad((p_base % 1000000000)::text, 9, '0');
begin
    d := d || erp.dv_mod11(d, 11);
    d := d || erp.dv_mod11(d, 11);
    return substr(d, 1, 3) || '.' || substr(d, 4, 3) || '.' || substr(d, 7, 3) || '-' || substr(d, 10, 2);
end
$$;

create or replace function erp.cnpj(p_raiz bigint, p_filial integer default 1)
returns text
language plpgsql immutable strict
as $$
declare
    d text := lpad((p_raiz % 100000000)::text, 8, '0') || lpad(p_filial::text, 4, '0');
begin
    d := d || erp.dv_mod11(d, 9);
    d := d || erp.dv_mod11(d, 9);
    return substr(d, 1, 2) || '.' || substr(d, 3, 3) || '.' || substr(d, 6, 3) || '/' ||
           substr(d, 9, 4) || '-' || substr(d, 13, 2);
end
$$;

-- Mod-10 check digit of a field of the boleto's digitable line (weights 2, 1, 2, ... from
-- the right, digits of each product summed).
create or replace function erp.dv_mod10(p_digitos text)
returns integer
language plpgsql immutable strict
as $$
declare
    soma integer := 0;
    peso integer := 2;
    produto integer;
begin
    for i in reverse length(p_digitos)..1 loop
        produto := substr(p_digitos, i, 1)::integer * peso;
        soma := soma + produto / 10 + produto % 10;
        peso := 3 - peso;
    end loop;
    return (10 - soma % 10) % 10;
end
$$;

-- Due-date factor of the barcode: days since 1997-10-07, restarting at 1000 after 9999
-- (the count wrapped on 2025-02-22).
create or replace function erp.fator_vencimento(p_vencimento date)
returns integer
language sql immutable strict
as $$ select ((p_vencimento - date '1997-10-07') - 1000) % 9000 + 1000 $$;

-- The 47-digit digitable line of a boleto: bank, currency 9, the 25-digit free field, the
-- barcode's general check digit (mod 11), the due-date factor and the amount in cents.
create or replace function erp.linha_digitavel(p_banco text, p_vencimento date, p_valor numeric, p_campo_livre text)
returns text
language plpgsql immutable strict
as $$
declare
    fator  text := lpad(erp.fator_vencimento(p_vencimento)::text, 4, '0');
    valor  text := lpad(round(p_valor * 100)::bigint::text, 10, '0');
    livre  text := lpad(right(p_campo_livre, 25), 25, '0');
    dv     integer;
    c1     text;
    c2     text;
    c3     text;
begin
    -- same weights as the documents; the barcode maps remainders 0 and 1 (11 and 10) to 1
    dv := erp.dv_mod11(p_banco || '9' || fator || valor || livre, 9);
    if dv = 0 then
        dv := 1;
    end if;
    c1 := p_banco || '9' || substr(livre, 1, 5);
    c2 := substr(livre, 6, 10);
    c3 := substr(livre, 16, 10);
    return c1 || erp.dv_mod10(c1) || c2 || erp.dv_mod10(c2) || c3 || erp.dv_mod10(c3) ||
           dv || fator || valor;
end
$$;

-- The scale of the data set in the database, so that a start asking for the same scale
-- keeps it.
create table if not exists erp.geracao (
    id       boolean primary key default true check (id),
    escala   integer not null,
    gerado_em timestamptz not null default now()
);

create or replace function erp.sortear(p_opcoes text[])
returns text
language sql volatile
as $$ select p_opcoes[1 + floor(random() * cardinality(p_opcoes))::integer] $$;

-- Replaces all ERP data, the copies and the per-company configuration with a fresh data
-- set; accounts (`usuarios`) are kept. The same `escala` on the same day gives the same
-- data.
create or replace function erp.gerar_dados(p_escala integer default 1, p_email_demo text default 'demo@vexovivor.com.br')
returns void
language plpgsql volatile
set search_path = pg_catalog, public
set max_parallel_workers_per_gather = 0
as $$
declare
    v_nomes       text[] := array['JOSE','MARIA','ANTONIO','ANA','FRANCISCO','FRANCISCA','CARLOS',
                                  'ADRIANA','PAULO','JULIANA','PEDRO','MARCIA','LUCAS','FERNANDA',
                                  'LUIZ','PATRICIA','MARCOS','ALINE','RAFAEL','SANDRA','JOAO','CAMILA'];
    v_sobrenomes  text[] := array['SILVA','SANTOS','OLIVEIRA','SOUZA','RODRIGUES','FERREIRA','ALVES',
                                  'PEREIRA','LIMA','GOMES','COSTA','RIBEIRO','MARTINS','CARVALHO',
                                  'ALMEIDA','LOPES','SOARES','FERNANDES','VIEIRA','BARBOSA','ROCHA','DIAS'];
    v_ramos       text[] := array['MERCADO','SUPERMERCADO','MERCEARIA','PADARIA','EMPORIO','ARMAZEM',
                                  'BAR E LANCHONETE','RESTAURANTE','DROGARIA','ACOUGUE','HORTIFRUTI',
                                  'CONVENIENCIA','DISTRIBUIDORA','ATACAREJO','CASA DE CARNES'];
    v_fantasias   text[] := array['SAO JOSE','BOM PRECO','DOIS IRMAOS','SANTA LUZIA','PRIMAVERA',
                                  'DO POVO','CENTRAL','NOVA ESPERANCA','BOA VISTA','SAO JORGE',
                                  'FAMILIA','PONTO CERTO','TRES PODERES','ESTRELA','DO BAIRRO',
                                  'AVENIDA','PARAISO','SANTO ANTONIO','UNIAO','REAL'];
    v_sufixos     text[] := array['LTDA','LTDA','ME','EIRELI','EPP'];
begin
    perform setseed(0.2026);

    truncate erp.pchistcobi, erp.pchistcob, erp.titulo, erp.cliente, erp.statuscob,
             erp.usuario, erp.vendedor, automacao.numero_sem_whatsapp, automacao.fila_cobranca,
             dados.clientedeb, dados.titulodeb, dados.statuscob, dados.vendedores, dados.usuarios,
             dados.sincronizacao, public.listasconsultaapi, public.modelomensagem,
             public.infraestrutura_chatbot, public.relparametros;

    insert into public.empresa (id, nome, cnpj, rota) values
        (1, 'NORDESTE COMERCIAL DISTRIBUIDORA LTDA', erp.cnpj(41522870), 'nordeste'),
        (2, 'ATACADO MINEIRO DE BEBIDAS LTDA',       erp.cnpj(27310455), 'mineiro'),
        (4, 'DISTRIBUIDORA PAULISTA DE ALIMENTOS LTDA', erp.cnpj(58960213), 'paulista')
    on conflict (id) do update set nome = excluded.nome, cnpj = excluded.cnpj, rota = excluded.rota;

    create temporary table seed_empresa (id integer, ddd text, banco text, parcela numeric, cidade text)
        on commit drop;
    insert into seed_empresa values
        (1, '81', '001', 0.20, 'RECIFE'),
        (2, '31', '237', 0.35, 'BELO HORIZONTE'),
        (4, '11', '341', 0.45, 'SAO PAULO');

    insert into erp.vendedor (codempresa, codusur, nome, email)
    select e.id, v.n,
           erp.sortear(v_nomes) || ' ' || erp.sortear(v_sobrenomes) || ' ' || erp.sortear(v_sobrenomes),
           null
    from seed_empresa e cross join generate_series(1, 8) v(n)
    order by e.id, v.n;
    update erp.vendedor set email = lower(replace(split_part(nome, ' ', 1) || '.' || split_part(nome, ' ', 3), ' ', ''))
                                    || '.' || codusur || '@' || (select rota from public.empresa where id = codempresa) || '.com.br';
    -- The demo account is representative 1 of every company.
    update erp.vendedor set email = p_email_demo where codusur = 1;

    insert into erp.usuario (codempresa, matricula, nome, email)
    select v.codempresa, v.codusur, v.nome, v.email from erp.vendedor v;
    insert into erp.usuario (codempresa, matricula, nome, email)
    select e.id, 100 + u.n, u.nome,
           case when u.n = 1 then p_email_demo
                else 'cobranca' || u.n || '@' || (select rota from public.empresa where id = e.id) || '.com.br' end
    from seed_empresa e
    cross join (values (1, 'ANALISTA DE COBRANCA'), (2, 'SUPERVISOR FINANCEIRO'), (3, 'ASSISTENTE DE CONTAS A RECEBER')) u(n, nome);

    insert into erp.statuscob (codempresa, codstatuscob, statuscob)
    select e.id, s.cod, s.nome
    from seed_empresa e
    cross join (values (1, 'PROMESSA DE PAGAMENTO'), (2, 'NAO ATENDE'), (3, 'TELEFONE INEXISTENTE'),
                       (4, 'RECADO DEIXADO'), (5, 'CLIENTE CONTESTA DEBITO'), (6, 'PAGAMENTO JA EFETUADO'),
                       (7, 'EM NEGOCIACAO'), (8, 'ENVIADO PARA PROTESTO')) s(cod, nome);

    create temporary table seed_cliente on commit drop as
    select e.id as codempresa, 1000 + n as codcli, e.ddd,
           random() < 0.7 as juridica,
           random() as r_tel,
           1 + floor(random() * 8)::integer as codusur,
           3 + floor(random() * 5)::integer as vendas,
           random() < 0.72 as devedor,
           erp.sortear(v_ramos) as ramo, erp.sortear(v_fantasias) as fantasia,
           erp.sortear(v_sufixos) as sufixo,
           erp.sortear(v_nomes) as nome, erp.sortear(v_sobrenomes) as sobrenome1,
           erp.sortear(v_sobrenomes) as sobrenome2,
           floor(random() * 90000000)::bigint + 10000000 as documento,
           floor(random() * 90000000)::bigint + 10000000 as telefone
    from seed_empresa e
    cross join lateral generate_series(1, greatest(1, round(300 * p_escala * e.parcela)::integer)) n
    order by e.id, n;

    insert into erp.cliente (codempresa, codcli, cliente, cgcent, telcob, codusur)
    select c.codempresa, c.codcli,
           case when c.juridica then c.ramo || ' ' || c.fantasia || ' ' || c.sufixo
                else c.nome || ' ' || c.sobrenome1 || ' ' || c.sobrenome2 end,
           case when c.juridica then erp.cnpj(c.documento) else erp.cpf(c.documento * 10 + c.codcli % 10) end,
           case when c.r_tel < 0.03 then ''
                when c.r_tel < 0.18 then '(' || c.ddd || ') ' || (3 + c.telefone % 3) || substr(c.telefone::text, 2, 3) || '-' || right(c.telefone::text, 4)
                else '(' || c.ddd || ') 9' || substr(c.telefone::text, 1, 4) || '-' || right(c.telefone::text, 4) end,
           c.codusur
    from seed_cliente c;

    -- Landlines have no WhatsApp account.
    insert into automacao.numero_sem_whatsapp (numero)
    select distinct erp.telefone_whatsapp(c.telcob) from erp.cliente c
    where c.telcob ~ '\) [2-5]' on conflict do nothing;

    -- Sales with one to three monthly instalments each, issued in the last six months.
    create temporary table seed_venda on commit drop as
    select c.codempresa, c.codcli, c.codusur, c.devedor,
           row_number() over (partition by c.codempresa order by c.codcli, v) as seq,
           current_date - floor(random() * 180)::integer as emissao,
           1 + floor(random() * 3)::integer as parcelas,
           round((80 + random() * random() * 6000)::numeric, 2) as total,
           1 + floor(random() * 2)::integer as codfilial
    from seed_cliente c
    cross join lateral generate_series(1, c.vendas) v
    order by c.codempresa, c.codcli, v;

    create temporary table seed_titulo on commit drop as
    select v.codempresa, 50000 + v.seq::integer as numtransvenda, p::text as prest,
           120000 + v.seq::integer as duplic, v.codcli, v.codusur, v.codfilial, v.emissao as dtemissao,
           v.emissao + 30 * p as dtvencorig,
           round(v.total / v.parcelas, 2) as valor,
           v.devedor, random() as r_pag, random() as r_atraso, random() as r_prorroga
    from seed_venda v
    cross join lateral generate_series(1, v.parcelas) p
    order by v.codempresa, v.seq, p;

    insert into erp.titulo (codempresa, numtransvenda, prest, duplic, codcli, codusur, codfilial,
                            dtemissao, dtvenc, dtvencorig, dtpag, valor, codbancocm, nossonumbco, linhadig)
    select t.codempresa, t.numtransvenda, t.prest, t.duplic, t.codcli, t.codusur, t.codfilial,
           t.dtemissao, d.dtvenc, t.dtvencorig, p.dtpag, t.valor, e.banco, n.nosso,
           erp.linha_digitavel(e.banco, d.dtvenc, t.valor,
                               lpad(t.codempresa::text, 2, '0') || n.nosso || lpad(t.codfilial::text, 4, '0') || lpad(t.numtransvenda::text, 8, '0'))
    from seed_titulo t
    join seed_empresa e on e.id = t.codempresa
    cross join lateral (select t.dtvencorig + case when t.r_prorroga < 0.05 then 15 else 0 end as dtvenc) d
    cross join lateral (select lpad((t.numtransvenda::bigint * 1000 + t.prest::integer * 7)::text, 11, '0') as nosso) n
    cross join lateral (select case
            -- customers who are not debtors paid everything
            when not t.devedor then least(current_date, d.dtvenc - 3 + floor(t.r_atraso * 8)::integer)
            when d.dtvenc < current_date - 20 and t.r_pag < 0.85
                then least(current_date, d.dtvenc - 2 + floor(t.r_atraso * t.r_atraso * 30)::integer)
            when d.dtvenc >= current_date and t.r_pag < 0.10 then current_date - floor(t.r_atraso * 5)::integer
            else null end as dtpag) p;

    -- Some earlier collections, so that counts and the per-user report have content.
    insert into erp.pchistcob (codempresa, codcli, codfunc, telcob, obs1, statuscob, inserestatuscob,
                               codstatuscob, dataretorno, data)
    select c.codempresa, c.codcli, case when random() < 0.5 then 101 else c.codusur end, c.telcob,
           'Cobrança enviada pelo WhatsApp', 'WHATSAPP', 'S', null, null,
           (current_date - (1 + floor(random() * 20))::integer) + time '09:00' + random() * interval '8 hours'
    from erp.cliente c
    join seed_cliente s on s.codempresa = c.codempresa and s.codcli = c.codcli
    where s.devedor and random() < 0.3
    order by c.codempresa, c.codcli;

    insert into erp.pchistcobi (codempresa, idhistcob, codcli, codfilial, numtransvenda, duplic, prest,
                                statuscob, inserestatuscob, codstatuscob, data)
    select h.codempresa, h.id, h.codcli, t.codfilial, t.numtransvenda, t.duplic, t.prest,
           h.statuscob, h.inserestatuscob, h.codstatuscob, h.data
    from erp.pchistcob h
    cross join lateral (select * from erp.titulo t
                        where t.codempresa = h.codempresa and t.codcli = h.codcli and t.dtpag is null
                        order by t.dtvenc, t.numtransvenda, t.prest limit 1) t;

    insert into public.modelomensagem (codempresa, modelo, n8n)
    select e.id, m.modelo, m.n8n
    from seed_empresa e
    cross join (values
        (false, E'Olá, [cliente]!\n\nAqui é do setor de cobrança da [empresa] (CNPJ [cnpjempresa]).\n'
                || E'Consta em aberto o título [duplic], emitido em [dtemissao] e vencido em [dtvenc], '
                || E'no valor de R$ [valortitulo] (CNPJ/CPF [cnpjcliente]).\n'
                || E'Após o vencimento incidem juros de [juros]% ao mês e multa de [multa]%.\n\n'
                || E'Para pagar, use a linha digitável:\n[linhadig]\n\nSe já pagou, por favor desconsidere.'),
        (true,  E'Olá, [cliente]! A [empresa] informa que constam [qtdetitulos] título(s) em aberto, '
                || E'no total de R$ [valortotal]. Fale conosco para regularizar.')) m(n8n, modelo)
    order by e.id, m.n8n;

    insert into public.infraestrutura_chatbot (codempresa, tipo_integracao, instance_name, api_whatsapp)
    select e.id, 'dovozadaridi', 'cobranca-' || p.rota,
           jsonb_build_object('instanceName', 'cobranca-' || p.rota,
                              'profileName', 'Cobrança ' || initcap(p.rota),
                              'profilePictureUrl', '',
                              'apikey', upper(md5('instancia-' || p.rota)))
    from seed_empresa e join public.empresa p on p.id = e.id;

    insert into public.relatorio (id, nome) values (4, 'REL8050 - Clientes devedores por RCA')
    on conflict (id) do update set nome = excluded.nome;
    insert into public.relparametros (idrelatorio, codempresa, parametro, descricao, valorpadrao)
    select 4, e.id, 'RCA', 'Código do representante (RCA)', '1' from seed_empresa e;

    insert into erp.geracao (escala) values (p_escala)
    on conflict (id) do update set escala = excluded.escala, gerado_em = now();

    perform dados.atualizar_local(e.id, c.nome)
    from seed_empresa e cross join dados.conjunto c
    order by e.id, c.nome;
end
$$;
