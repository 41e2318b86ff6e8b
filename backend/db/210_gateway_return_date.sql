-- The gateway takes a date either as dd/mm/yyyy or as the app writes a return date:
-- yyyy-mm-dd, optionally followed by a time of day (2024-03-05 00:00:00.000). The time
-- is dropped: the ERP keeps the day only.
create or replace function erp.data(p_corpo jsonb, p_chave text)
returns date
language plpgsql immutable
as $$
declare
    v text := erp.texto(p_corpo, p_chave);
    dia text[] := regexp_match(v, '^(\d{2})/(\d{2})/(\d{4})$');
    iso text[] := regexp_match(v, '^(\d{4})-(\d{2})-(\d{2})( \d{2}:\d{2}:\d{2}(\.\d{1,6})?)?$');
begin
    if v is null then
        return null;
    end if;
    if dia is not null then
        return make_date(dia[3]::int, dia[2]::int, dia[1]::int);
    end if;
    if iso is not null then
        return make_date(iso[1]::int, iso[2]::int, iso[3]::int);
    end if;
    raise exception 'formato inválido';
exception when others then
    raise exception '"%" deve ser uma data dd/mm/aaaa ou aaaa-mm-dd', p_chave using errcode = '22023';
end
$$;
