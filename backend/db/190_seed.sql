-- First start: fill the empty database with the default demo data set. Later starts keep
-- whatever is there (including data generated at a larger scale).
do $$
begin
    if not exists (select from public.empresa) then
        perform erp.gerar_dados(1);
    end if;
end
$$;
