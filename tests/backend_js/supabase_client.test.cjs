// @supabase/supabase-js against vexo-backend: auth, REST, RPC, storage and realtime, as
// an application would call them. The backend's settings come from the environment that
// `scripts/backend start` prints.
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { createClient } = require('@supabase/supabase-js');
const WebSocket = require('ws'); // Node 20 has no global WebSocket

const url = process.env.VEXO_BACKEND_BASE_URL;
const anonKey = process.env.VEXO_BACKEND_ANON_KEY;
assert.ok(url && anonKey, 'run through scripts/test, or eval "$(scripts/backend start)" first');

const password = 's3cret!pw';
const unique = (tag) => `${tag}-${Date.now()}-${Math.random().toString(36).slice(2, 8)}`;

function newClient() {
  return createClient(url, anonKey, {
    auth: { persistSession: false, autoRefreshToken: false },
    realtime: { transport: WebSocket },
  });
}

async function signedInClient(tag) {
  const client = newClient();
  const email = `${unique(tag)}@example.com`;
  const { data, error } = await client.auth.signUp({ email, password });
  assert.equal(error, null);
  assert.ok(data.session, 'auto-confirm gives a session at sign-up');
  return { client, email, user: data.user };
}

/** Resolves with the first value `predicate` accepts among those `register` reports. */
function waitFor(register, predicate, what, ms = 10000) {
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error(`timed out waiting for ${what}`)), ms);
    register((value) => {
      if (predicate(value)) {
        clearTimeout(timer);
        resolve(value);
      }
    });
  });
}

test('sign-up, sign-out and password sign-in', async () => {
  const { client, email } = await signedInClient('js-auth');
  assert.equal((await client.auth.signOut()).error, null);

  const wrong = await client.auth.signInWithPassword({ email, password: 'not-it' });
  assert.equal(wrong.error?.code, 'invalid_credentials');

  const { data, error } = await client.auth.signInWithPassword({ email, password });
  assert.equal(error, null);
  assert.equal(data.user.email, email);
  const { data: current } = await client.auth.getUser();
  assert.equal(current.user.id, data.user.id);

  const refreshed = await client.auth.refreshSession();
  assert.equal(refreshed.error, null);
  assert.notEqual(refreshed.data.session.refresh_token, data.session.refresh_token);
});

test('tables: insert, filtered and ordered select, maybeSingle, update, upsert, rpc', async () => {
  const { client, user } = await signedInClient('js-rest');
  const tag = unique('tag');
  const notes = client.from('fixture_notes');

  const inserted = await notes.insert([
    { title: 'b', rank: 2, body: tag },
    { title: 'a', rank: 1, body: tag },
    { title: 'c, with. punctuation+', body: tag },
  ]).select();
  assert.equal(inserted.error, null);
  assert.equal(inserted.status, 201);
  assert.equal(inserted.data.length, 3);
  assert.equal(inserted.data[0].owner, user.id);

  const ordered = await notes.select('title,rank').eq('body', tag).gte('rank', 1).order('rank', { ascending: false });
  assert.equal(ordered.error, null);
  assert.deepEqual(ordered.data, [{ title: 'b', rank: 2 }, { title: 'a', rank: 1 }]);

  const nullsFirst = await notes.select('title').eq('body', tag).order('rank', { ascending: true, nullsFirst: true });
  assert.deepEqual(nullsFirst.data.map((r) => r.title), ['c, with. punctuation+', 'a', 'b']);

  const byOddValue = await notes.select('title').eq('body', tag).eq('title', 'c, with. punctuation+').maybeSingle();
  assert.equal(byOddValue.error, null);
  assert.deepEqual(byOddValue.data, { title: 'c, with. punctuation+' });
  const none = await notes.select('title').eq('body', tag).eq('title', 'nothing').maybeSingle();
  assert.equal(none.error, null);
  assert.equal(none.data, null);
  const many = await notes.select('title').eq('body', tag).single();
  assert.equal(many.error?.code, 'PGRST116');

  const updated = await notes.update({ rank: 5 }).eq('body', tag).eq('title', 'a').select();
  assert.equal(updated.error, null);
  assert.equal(updated.data.length, 1);
  assert.equal(updated.data[0].rank, 5);

  const id = updated.data[0].id;
  const upserted = await notes.upsert({ id, title: 'a2', body: tag }).select();
  assert.equal(upserted.error, null);
  assert.equal(upserted.data[0].title, 'a2');
  assert.equal(upserted.data[0].rank, 5);

  const sum = await client.rpc('fixture_add', { a: 40, b: 2 });
  assert.equal(sum.error, null);
  assert.equal(sum.data, 42);
  const who = await client.rpc('fixture_whoami');
  assert.deepEqual(who.data, { uid: user.id, role: 'authenticated' });
  const raised = await client.rpc('fixture_fail', { message: 'nope' });
  assert.equal(raised.error?.code, 'P0001');
  assert.equal(raised.error?.message, 'nope');
});

test('storage: upload, duplicate refused, public URL serves the bytes', async () => {
  const { client } = await signedInClient('js-storage');
  const bucket = client.storage.from('ridevozovu');
  const path = `fotos/${unique('perfil')}.png`;
  const bytes = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 1, 2, 3]);

  const first = await bucket.upload(path, bytes, { contentType: 'image/png', cacheControl: '3600', upsert: false });
  assert.equal(first.error, null);
  assert.equal(first.data.fullPath, `ridevozovu/${path}`);

  const again = await bucket.upload(path, bytes, { contentType: 'image/png', upsert: false });
  assert.equal(again.error?.statusCode, '409');

  const { data: { publicUrl } } = bucket.getPublicUrl(path);
  const response = await fetch(publicUrl);
  assert.equal(response.status, 200);
  assert.equal(response.headers.get('content-type'), 'image/png');
  assert.equal(response.headers.get('cache-control'), 'max-age=3600');
  assert.deepEqual(Buffer.from(await response.arrayBuffer()), bytes);

  // A Blob goes up as multipart; its cache time arrives as a form field.
  const textPath = `notas/${unique('nota')}.txt`;
  const blob = await bucket.upload(textPath, new Blob(['olá'], { type: 'text/plain' }), { cacheControl: '60' });
  assert.equal(blob.error, null);
  const text = await fetch(bucket.getPublicUrl(textPath).data.publicUrl);
  assert.equal(await text.text(), 'olá');
  assert.equal(text.headers.get('cache-control'), 'max-age=60');
});

test('realtime: postgres_changes reach the subscriber, only for rows it may see', async () => {
  const alice = await signedInClient('js-rt-alice');
  const bob = await signedInClient('js-rt-bob');
  const seen = [];
  let notify = () => {};
  const channel = alice.client
    .channel('public:fixture_notes')
    .on('postgres_changes', { event: '*', schema: 'public', table: 'fixture_notes' }, (payload) => {
      seen.push(payload);
      notify(payload);
    });
  await waitFor((cb) => channel.subscribe((status) => cb(status)), (s) => s === 'SUBSCRIBED', 'SUBSCRIBED');

  const tag = unique('rt');
  // Bob's private row comes first: if it leaked, it would arrive before Alice's.
  assert.equal((await bob.client.from('fixture_notes').insert({ title: 'bob', body: tag })).error, null);
  const inserted = waitFor((cb) => { notify = cb; }, (p) => p.new?.body === tag, 'the INSERT');
  assert.equal((await alice.client.from('fixture_notes').insert({ title: 'alice', body: tag })).error, null);
  const change = await inserted;
  assert.equal(change.eventType, 'INSERT');
  assert.equal(change.new.title, 'alice');
  assert.equal(change.table, 'fixture_notes');
  assert.ok(!seen.some((p) => p.new?.title === 'bob'), 'a row of another user was delivered');

  const updated = waitFor((cb) => { notify = cb; }, (p) => p.eventType === 'UPDATE' && p.new?.body === tag, 'the UPDATE');
  assert.equal((await alice.client.from('fixture_notes').update({ rank: 7 }).eq('body', tag)).error, null);
  assert.equal((await updated).new.rank, 7);

  assert.equal(await alice.client.removeChannel(channel), 'ok');
  await alice.client.realtime.disconnect();
  await bob.client.realtime.disconnect();
});

test('realtime: a refresh asked through http_obter_json_api_async arrives as a listasconsultaapi change', async () => {
  const { client, user } = await signedInClient('js-rt-lista');
  const { data: companies, error } = await client.from('empresa').select('id,nome').order('nome', { ascending: true, nullsFirst: false });
  assert.equal(error, null);
  assert.ok(companies.length > 0, 'the seed has companies');
  const company = companies[0].id;
  assert.equal((await client.from('usuarios').update({ empresa: company }).eq('id', user.id)).error, null);
  const { data: host } = await client.from('view_hostapi').select('rota').eq('id', user.id).maybeSingle();
  assert.ok(host?.rota, 'the company has a gateway route');

  let notify = () => {};
  const channel = client
    .channel('public:listasconsultaapi')
    .on('postgres_changes', { event: '*', schema: 'public', table: 'listasconsultaapi' }, (payload) => notify(payload));
  await waitFor((cb) => channel.subscribe((status) => cb(status)), (s) => s === 'SUBSCRIBED', 'SUBSCRIBED');

  const refreshed = waitFor((cb) => { notify = cb; },
    (p) => p.new?.codempresa === company && p.new?.caminhoapi === 'FINANCEIROstatuscob', 'the listasconsultaapi change', 30000);
  const asked = await client.rpc('http_obter_json_api_async', {
    caminhoapi: 'FINANCEIROstatuscob', functionproxima: 'listasconsultaapi', idempresa: String(company), rotaapi: host.rota,
  });
  assert.equal(asked.error, null);
  const change = await refreshed;
  assert.ok(['INSERT', 'UPDATE'].includes(change.eventType));

  await client.removeChannel(channel);
  await client.realtime.disconnect();
});
