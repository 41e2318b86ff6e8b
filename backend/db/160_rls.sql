-- Who may see and change what. A signed-in user sees their own `usuarios` row and the rows
-- of the company chosen in it; the company list itself is public to signed-in users,
-- since choosing a company is how onboarding starts. The private schemas stay out of
-- reach: clients get at ERP data only through `buscardados`.

revoke all on all functions in schema erp, dados, automacao from public;
revoke all on schema erp, dados, automacao from public;
grant usage on schema dados to anon, authenticated;
grant execute on function dados.empresa_do_chamador() to anon, authenticated;
grant usage on schema erp, dados, automacao to service_role;
grant all on all tables in schema erp, dados, automacao to service_role;
grant all on all sequences in schema erp, dados, automacao to service_role;
grant execute on all functions in schema erp, dados, automacao to service_role;

revoke all on function public.buscardados(jsonb, text, integer) from public, anon;
revoke all on function public.http_obter_json_api_async(text, text, text, text) from public, anon;
grant execute on function public.buscardados(jsonb, text, integer) to authenticated, service_role;
grant execute on function public.http_obter_json_api_async(text, text, text, text) to authenticated, service_role;

alter table public.empresa enable row level security;
alter table public.usuarios enable row level security;
alter table public.modelomensagem enable row level security;
alter table public.infraestrutura_chatbot enable row level security;
alter table public.listasconsultaapi enable row level security;
alter table public.relatorio enable row level security;
alter table public.relparametros enable row level security;

revoke all on public.empresa, public.usuarios, public.modelomensagem, public.infraestrutura_chatbot,
              public.listasconsultaapi, public.relatorio, public.relparametros,
              public.view_hostapi, public.view_relparametros_atualizada
    from anon, authenticated;
grant all on public.empresa, public.usuarios, public.modelomensagem, public.infraestrutura_chatbot,
             public.listasconsultaapi, public.relatorio, public.relparametros,
             public.view_hostapi, public.view_relparametros_atualizada
    to service_role;

grant select on public.empresa, public.relatorio to authenticated;
drop policy if exists empresa_leitura on public.empresa;
create policy empresa_leitura on public.empresa for select to authenticated using (true);
drop policy if exists relatorio_leitura on public.relatorio;
create policy relatorio_leitura on public.relatorio for select to authenticated using (true);

-- Users keep their own row; the name and e-mail come from the account and the ERP.
grant select on public.usuarios to authenticated;
grant insert (id, empresa, codusur, urlimgperfil) on public.usuarios to authenticated;
grant update (empresa, codusur, urlimgperfil) on public.usuarios to authenticated;
drop policy if exists usuarios_proprio on public.usuarios;
create policy usuarios_proprio on public.usuarios for all to authenticated
    using (id = auth.uid()) with check (id = auth.uid());

grant select on public.view_hostapi to anon, authenticated;

grant select on public.modelomensagem to authenticated;
grant update (modelo) on public.modelomensagem to authenticated;
drop policy if exists modelomensagem_empresa on public.modelomensagem;
create policy modelomensagem_empresa on public.modelomensagem for select to authenticated
    using (codempresa = dados.empresa_do_chamador());
drop policy if exists modelomensagem_edicao on public.modelomensagem;
create policy modelomensagem_edicao on public.modelomensagem for update to authenticated
    using (codempresa = dados.empresa_do_chamador())
    with check (codempresa = dados.empresa_do_chamador());

grant select on public.infraestrutura_chatbot to authenticated;
drop policy if exists infraestrutura_chatbot_empresa on public.infraestrutura_chatbot;
create policy infraestrutura_chatbot_empresa on public.infraestrutura_chatbot for select to authenticated
    using (codempresa = dados.empresa_do_chamador());

grant select on public.listasconsultaapi to authenticated;
drop policy if exists listasconsultaapi_empresa on public.listasconsultaapi;
create policy listasconsultaapi_empresa on public.listasconsultaapi for select to authenticated
    using (codempresa = dados.empresa_do_chamador());

grant select on public.relparametros, public.view_relparametros_atualizada to authenticated;
drop policy if exists relparametros_empresa on public.relparametros;
create policy relparametros_empresa on public.relparametros for select to authenticated
    using (codempresa = dados.empresa_do_chamador());

-- Every account gets its `usuarios` row when it is created, so that onboarding only has to
-- update it.
create or replace function dados.criar_usuario()
returns trigger
language plpgsql security definer
set search_path = pg_catalog, public
as $$
begin
    insert into public.usuarios (id, email, nome)
    values (new.id, new.email, split_part(coalesce(new.email, ''), '@', 1))
    on conflict (id) do nothing;
    return new;
end
$$;
create or replace trigger usuarios_na_criacao_da_conta
    after insert on auth.users for each row execute function dados.criar_usuario();

-- The display name follows the ERP user the account is linked to.
create or replace function dados.nome_do_usuario_erp()
returns trigger
language plpgsql security definer
set search_path = pg_catalog, public
as $$
declare
    v_nome text;
begin
    select coalesce(
               (select u.nome from erp.usuario u where u.codempresa = new.empresa and u.matricula = new.codusur),
               (select v.nome from erp.vendedor v where v.codempresa = new.empresa and v.codusur = new.codusur))
      into v_nome;
    if v_nome is not null then
        new.nome := v_nome;
    end if;
    return new;
end
$$;
create or replace trigger usuarios_nome_erp
    before insert or update of empresa, codusur on public.usuarios
    for each row execute function dados.nome_do_usuario_erp();
