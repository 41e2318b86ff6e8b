// node jsonpath_time.mjs <module dir> <document.json> <expression> [runs]: the npm
// jsonpath-rfc9535 counterpart of jsonpath-time, printing the same line.
import { readFileSync } from 'node:fs';
import { pathToFileURL } from 'node:url';
import { join } from 'node:path';

const [moduleDir, documentPath, expression, runsText] = process.argv.slice(2);
const { query } = await import(pathToFileURL(join(moduleDir, 'jsonpath-rfc9535', 'dist', 'esm', 'index.js')).href);
const document = JSON.parse(readFileSync(documentPath, 'utf8'));
const runs = Math.max(1, Number.parseInt(runsText ?? '20', 10));

let matches = 0;
const start = process.hrtime.bigint();
for (let i = 0; i < runs; ++i)
    matches = query(document, expression).length;
const elapsedMs = Number(process.hrtime.bigint() - start) / 1e6;
console.log(`matches ${matches} mean_ms ${elapsedMs / runs}`);
