// Cleaned pages in a real browser: the examples and the hostile pages, cleaned
// by the real quillmere-cli in each way, opened in the system's Chromium.
//
//   node sealed-pages.test.mjs QUILLMERE_CLI EXAMPLES_FOLDER
//
// Exits 77 (skipped) when Chromium cannot start.
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {test} from 'node:test';

import {findChromium, launchChromium} from './lib/chromium.mjs';
import {hostilePages, writeHostilePages} from './lib/hostile-pages.mjs';
import {probePage} from './lib/probe-page.mjs';
import {startStaticServer} from './lib/static-server.mjs';

const [cli, examples] = process.argv.slice(2).map((argument) => path.resolve(argument));
const chromium = findChromium();
if (!chromium) {
  console.log('skipped: no chromium on PATH');
  process.exit(77);
}
try {
  await (await launchChromium(chromium, 9)).close();
} catch (error) {
  console.log(`skipped: ${chromium} does not start: ${String(error.message).split('\n')[0]}`);
  process.exit(77);
}

const work = fs.mkdtempSync(path.join(os.tmpdir(), 'quillmere-browser-test-'));
process.on('exit', () => fs.rmSync(work, {recursive: true, force: true}));
const sources = path.join(work, 'sources');
writeHostilePages(path.join(sources, 'hostile'));
fs.cpSync(examples, path.join(sources, 'examples'), {recursive: true});

const variants = {
  plain: ['-m', 'all'],
  sealed: ['-m', 'all', '--seal'],
  offline: ['-m', 'all', '--offline'],
  sealedUnwrapped: ['-m', 'all', '--seal', '--unwrap-noscript'],
  offlineUnwrapped: ['-m', 'all', '--offline', '--unwrap-noscript'],
};
for (const [name, options] of Object.entries(variants)) {
  execFileSync(
      cli, [...options, '-q', '-r', '-s', 'relative', '-o', path.join(work, name), '.'],
      {cwd: sources});
}
const pages =
    fs.readdirSync(sources, {recursive: true}).filter((file) => /\.html?$/.test(file)).sort();

// The sealed pages once more without the policy the sealing wrote, so that the
// removed attributes, URLs and tags are seen to be harmless on their own, as
// in a browser that ignores the policy.
const policyTag =
    /<meta http-equiv="Content-Security-Policy" content="[^"]*script-src 'none'[^"]*">/i;
for (const name of ['sealed', 'sealedUnwrapped']) {
  for (const page of pages) {
    const sealed = fs.readFileSync(path.join(work, name, page), 'latin1');
    assert.match(sealed, policyTag, `${name} ${page}: no policy written`);
    const target = path.join(work, `${name}WithoutPolicy`, page);
    fs.mkdirSync(path.dirname(target), {recursive: true});
    fs.writeFileSync(target, sealed.replace(policyTag, ''), 'latin1');
  }
}
const sealedVariants = [
  'sealed', 'offline', 'sealedUnwrapped', 'offlineUnwrapped', 'sealedWithoutPolicy',
  'sealedUnwrappedWithoutPolicy'
];

const server = await startStaticServer(work);

// Every page in every way, a few browsers at once.
const results = {};
const jobs =
    ['plain', ...sealedVariants].flatMap((variant) => pages.map((page) => ({variant, page})));
const workers = Array.from({length: Math.min(3, os.availableParallelism())}, async () => {
  for (let job = jobs.shift(); job; job = jobs.shift()) {
    const url = server.urlOf(path.join(work, job.variant, job.page));
    (results[job.variant] ??= {})[job.page] = await probePage(chromium, server.origin, url);
  }
});
await Promise.all(workers);
await server.close();

const remoteRequests = (result) =>
    result.requests.filter((request) => request.remote).map((request) => request.url);
const scriptsIn = (result, phases) =>
    result.scripts.filter((script) => phases.includes(script.phase));
const activity = {
  load: (result) => scriptsIn(result, ['load', 'settle']).length,
  events: (result) => scriptsIn(result, ['events']).length,
  links: (result) => scriptsIn(result, ['links']).length,
  requests: (result) => remoteRequests(result).length,
  sockets: (result) => result.sockets.length,
};

test('each hostile page does what it was written to do once cleaned plainly', () => {
  for (const {name, shows} of hostilePages) {
    const result = results.plain[`hostile/${name}.html`];
    for (const kind of shows)
      assert.ok(activity[kind](result) > 0, `${name}: no ${kind} after -m all`);
  }
});

test('no script runs on a sealed page: at load, after events, after javascript: links', () => {
  for (const variant of sealedVariants) {
    for (const page of pages) {
      const scripts = results[variant][page].scripts.map(
          (script) => `${script.phase}: ${script.url} (${script.length} chars)`);
      assert.deepEqual(scripts, [], `${variant} ${page}`);
    }
  }
});

test('a sealed page holds no handler attribute and no javascript: URL', () => {
  for (const variant of sealedVariants) {
    for (const page of pages) {
      const {handlers, scriptUrls} = results[variant][page];
      assert.deepEqual({handlers, scriptUrls}, {handlers: 0, scriptUrls: 0}, `${variant} ${page}`);
    }
  }
});

test('an offline page tries no remote request and opens no socket', () => {
  for (const variant of ['offline', 'offlineUnwrapped']) {
    for (const page of pages) {
      const result = results[variant][page];
      assert.deepEqual(remoteRequests(result), [], `${variant} ${page}: remote requests`);
      assert.deepEqual(result.sockets.map(({host}) => host), [], `${variant} ${page}: sockets`);
    }
  }
});

test('a sealed or offline page shows the text of the plainly cleaned page', () => {
  for (const variant of ['sealed', 'offline']) {
    for (const page of pages) {
      assert.equal(results[variant][page].text, results.plain[page].text, `${variant} ${page}`);
    }
  }
});

test('unwrapping noscript blocks only adds text', () => {
  for (const variant of ['sealedUnwrapped', 'offlineUnwrapped']) {
    for (const page of pages) {
      const text = results[variant][page].text;
      assert.ok(
          text.length >= results.plain[page].text.length,
          `${variant} ${page}: ${JSON.stringify(text)}`);
    }
    assert.match(
        results[variant]['hostile/noscript-content.html'].text,
        /Only readers without scripts see this paragraph/);
  }
});
