-- Change notifications. A table publishes its row changes with
--     SELECT realtime.publish_changes('public.some_table');
-- which attaches a trigger that NOTIFYs channel 'vexo_realtime' with a small JSON
-- description of each change (schema, table, type, primary key). The server reads the
-- row itself, as each subscriber, so subscribers only get rows they may see and large
-- rows never hit the NOTIFY payload limit.
CREATE SCHEMA IF NOT EXISTS realtime;

CREATE OR REPLACE FUNCTION realtime.notify_change() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
    key_columns text[];
    row_now jsonb := to_jsonb(CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END);
    payload jsonb;
BEGIN
    SELECT array_agg(a.attname::text ORDER BY a.attnum) INTO key_columns
    FROM pg_index i
    JOIN pg_attribute a ON a.attrelid = i.indrelid AND a.attnum = ANY (i.indkey)
    WHERE i.indrelid = TG_RELID AND i.indisprimary;

    payload := jsonb_build_object(
        'schema', TG_TABLE_SCHEMA,
        'table', TG_TABLE_NAME,
        'type', TG_OP,
        'commit_timestamp', to_char(clock_timestamp() AT TIME ZONE 'UTC', 'YYYY-MM-DD"T"HH24:MI:SS.MS"Z"'),
        'key', (SELECT jsonb_object_agg(k, row_now -> k) FROM unnest(key_columns) AS k));
    IF key_columns IS NULL THEN
        -- No primary key to look the row up by: send it whole when it fits.
        IF octet_length(row_now::text) < 7000 THEN
            payload := payload || jsonb_build_object('record', row_now);
        END IF;
    END IF;
    PERFORM pg_notify('vexo_realtime', payload::text);
    RETURN NULL;
END
$$;

CREATE OR REPLACE FUNCTION realtime.publish_changes(target regclass) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    EXECUTE format('DROP TRIGGER IF EXISTS vexo_realtime_changes ON %s', target);
    EXECUTE format('CREATE TRIGGER vexo_realtime_changes AFTER INSERT OR UPDATE OR DELETE ON %s '
                   'FOR EACH ROW EXECUTE FUNCTION realtime.notify_change()', target);
END
$$;
