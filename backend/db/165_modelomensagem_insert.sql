-- The template editor creates its company's row on the first save when the company has
-- none yet; a user may add templates for the company chosen in their `usuarios` row only.

grant insert (codempresa, modelo, n8n) on public.modelomensagem to authenticated;
grant usage on sequence public.modelomensagem_id_seq to authenticated;
drop policy if exists modelomensagem_criacao on public.modelomensagem;
create policy modelomensagem_criacao on public.modelomensagem for insert to authenticated
    with check (codempresa = dados.empresa_do_chamador());
