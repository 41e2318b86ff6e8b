-- The automation service's side: a collection request for a whole customer becomes a
-- queued WhatsApp message, built from the company's automation template.

create or replace function automacao.preencher_modelo(p_modelo text, p_empresa integer, p_codcli integer)
returns text
language sql stable
as $$
    select replace(replace(replace(replace(p_modelo,
               '[cliente]', c.cliente),
               '[empresa]', e.nome),
               '[qtdetitulos]', count(t.*)::text),
               '[valortotal]', translate(to_char(coalesce(sum(t.valor), 0), 'FM999,999,990.00'), ',.', '.,'))
    from erp.cliente c
    join public.empresa e on e.id = c.codempresa
    left join erp.titulo t on t.codempresa = c.codempresa and t.codcli = c.codcli and t.dtpag is null
    where c.codempresa = p_empresa and c.codcli = p_codcli
    group by c.cliente, e.nome
$$;

-- Queues the message for the customer and answers the service's result text. The company
-- must be the requesting user's own.
create or replace function automacao.enfileirar_cobranca(p_usuario uuid, p_corpo jsonb, p_rota text)
returns text
language plpgsql volatile
set search_path = pg_catalog, public
as $$
declare
    v_empresa  integer := erp.inteiro(p_corpo, 'CODEMPRESA');
    v_codcli   integer := erp.inteiro(p_corpo, 'CODCLI');
    v_numero   text := regexp_replace(coalesce(p_corpo ->> 'NUMERO', ''), '\D', '', 'g');
    v_modelo   text;
begin
    if v_empresa is null or v_empresa is distinct from
            (select u.empresa from public.usuarios u where u.id = p_usuario) then
        raise exception 'empresa % não é a do usuário', coalesce(v_empresa::text, '(vazia)') using errcode = '42501';
    end if;
    if v_codcli is null or not exists (
            select from erp.cliente c where c.codempresa = v_empresa and c.codcli = v_codcli) then
        raise exception 'cliente % não encontrado', coalesce(v_codcli::text, '(vazio)') using errcode = '22023';
    end if;
    if length(v_numero) < 10 or exists (select from automacao.numero_sem_whatsapp n where n.numero = v_numero) then
        return 'Número Não é WhatsApp';
    end if;

    select m.modelo into v_modelo from public.modelomensagem m
     where m.codempresa = v_empresa and m.n8n order by m.id limit 1;
    insert into automacao.fila_cobranca (usuario, codempresa, rotaapi, codfunc, codcli, numero, instancia, mensagem)
    values (p_usuario, v_empresa, p_rota, erp.inteiro(p_corpo, 'CODFUNC'), v_codcli, v_numero,
            nullif(p_corpo ->> 'INSTANCENAME', ''),
            automacao.preencher_modelo(
                coalesce(v_modelo, 'Olá, [cliente]! Constam [qtdetitulos] título(s) em aberto com a [empresa], total de R$ [valortotal].'),
                v_empresa, v_codcli));
    return 'Mensagem de cobrança enviada para a fila';
end
$$;
