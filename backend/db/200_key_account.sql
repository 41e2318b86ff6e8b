-- From scale 10 on, the first customer of each company is a key account with about 10,000
-- open titles: the heaviest titles screen a collector meets, for performance work. Called
-- after erp.gerar_dados(p_escala); below scale 10 it does nothing.
create or replace function erp.gerar_conta_chave(p_escala integer)
returns void
language plpgsql
as $$
begin
    if p_escala < 10 then
        return;
    end if;
    perform setseed(0.1001);

    -- 5,000 sales of two monthly instalments, issued over the last four months, none paid.
    -- Their numbers start above those of the generated sales.
    insert into erp.titulo (codempresa, numtransvenda, prest, duplic, codcli, codusur, codfilial,
                            dtemissao, dtvenc, dtvencorig, dtpag, valor, codbancocm, nossonumbco, linhadig)
    select c.codempresa, s.numtransvenda, p::text, s.numtransvenda, c.codcli, c.codusur, 1,
           s.emissao, s.emissao + 30 * p, s.emissao + 30 * p, null, s.valor, b.banco, n.nosso,
           erp.linha_digitavel(b.banco, s.emissao + 30 * p, s.valor,
                               lpad(c.codempresa::text, 2, '0') || n.nosso || '0001' || lpad(s.numtransvenda::text, 8, '0'))
    from erp.cliente c
    cross join lateral (select min(t.codbancocm) as banco from erp.titulo t where t.codempresa = c.codempresa) b
    cross join lateral (select 900000 + v as numtransvenda,
                               current_date - floor(random() * 120)::integer as emissao,
                               round((80 + random() * random() * 3000)::numeric, 2) as valor
                        from generate_series(1, 5000) v) s
    cross join generate_series(1, 2) p
    cross join lateral (select lpad((s.numtransvenda::bigint * 1000 + p * 7)::text, 11, '0') as nosso) n
    where c.codcli = (select min(k.codcli) from erp.cliente k where k.codempresa = c.codempresa)
    on conflict do nothing;

    -- The two lists the new titles change.
    perform dados.atualizar_local(e.id, d.nome)
    from public.empresa e
    cross join (values ('FINANCEIROListaClienteDeb'), ('FINANCEIROListaTituloDeb')) d(nome)
    order by e.id, d.nome;
end
$$;
