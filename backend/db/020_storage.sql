-- File metadata; the bytes live in the server's data folder. Row-level rules decide who
-- may add or replace a file, as on hosted projects.
CREATE SCHEMA IF NOT EXISTS storage;

CREATE TABLE IF NOT EXISTS storage.buckets (
    id         text PRIMARY KEY,
    name       text NOT NULL UNIQUE,
    public     boolean NOT NULL DEFAULT false,
    created_at timestamptz NOT NULL DEFAULT now(),
    updated_at timestamptz NOT NULL DEFAULT now()
);

CREATE TABLE IF NOT EXISTS storage.objects (
    id            uuid PRIMARY KEY DEFAULT gen_random_uuid(),
    bucket_id     text NOT NULL REFERENCES storage.buckets (id),
    name          text NOT NULL,
    owner         uuid,
    content_type  text NOT NULL DEFAULT 'application/octet-stream',
    cache_control text NOT NULL DEFAULT 'no-cache',
    size          bigint NOT NULL DEFAULT 0,
    etag          text,
    created_at    timestamptz NOT NULL DEFAULT now(),
    updated_at    timestamptz NOT NULL DEFAULT now(),
    UNIQUE (bucket_id, name)
);
ALTER TABLE storage.objects ENABLE ROW LEVEL SECURITY;

GRANT USAGE ON SCHEMA storage TO anon, authenticated, service_role;
GRANT SELECT ON storage.buckets TO anon, authenticated, service_role;
GRANT SELECT ON storage.objects TO anon;
GRANT SELECT, INSERT, UPDATE, DELETE ON storage.objects TO authenticated, service_role;

-- The app's public bucket (profile photos).
INSERT INTO storage.buckets (id, name, public) VALUES ('ridevozovu', 'ridevozovu', true)
ON CONFLICT (id) DO NOTHING;

CREATE POLICY objects_public_read ON storage.objects FOR SELECT
    USING (bucket_id IN (SELECT id FROM storage.buckets WHERE public));
CREATE POLICY objects_own_read ON storage.objects FOR SELECT TO authenticated
    USING (owner = auth.uid());
CREATE POLICY objects_signed_in_upload ON storage.objects FOR INSERT TO authenticated
    WITH CHECK (bucket_id = 'ridevozovu' AND owner = auth.uid());
CREATE POLICY objects_owner_replace ON storage.objects FOR UPDATE TO authenticated
    USING (owner = auth.uid()) WITH CHECK (owner = auth.uid());
