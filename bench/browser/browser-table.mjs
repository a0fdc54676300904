// Cleans a folder of pages in several ways and opens every result (and every
// original) in headless Chromium, offline; prints one table row per measure
// and one column per way, and writes each page's record as JSON beside them.
//
//   node browser-table.mjs CLI PAGES WORK LIST... [-- VARIANT...]
//
// CLI is quillmere-cli, PAGES the folder of pages, WORK an empty scratch
// folder, LIST the filter lists whose hosts count as advertising and tracking.
// A VARIANT is a quoted set of options (default: "-m all", "-m all --seal",
// "-m all --offline"); the originals always come first.
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import {findChromium} from '../../tests/browser/lib/chromium.mjs';
import {probePage} from '../../tests/browser/lib/probe-page.mjs';
import {startStaticServer} from '../../tests/browser/lib/static-server.mjs';

import {isTrackerHost, loadTrackerHosts} from './tracker-hosts.mjs';

const [cli, pagesDir, work, ...rest] = process.argv.slice(2);
const split = rest.indexOf('--');
const lists = split < 0 ? rest : rest.slice(0, split);
const variants =
    split < 0 ? ['-m all', '-m all --seal', '-m all --offline'] : rest.slice(split + 1);
const trackers = loadTrackerHosts(lists);
const chromium = findChromium();
const pages = fs.readdirSync(pagesDir).filter((name) => /\.html?$/i.test(name)).sort();

function cleanInto(options, folder) {
  try {
    execFileSync(cli, [...options.split(' '), '-q', '-o', folder, pagesDir], {stdio: 'pipe'});
    return null;
  } catch (error) {
    return (error.stderr?.toString() ?? String(error)).trim().split('\n')[0];
  }
}

// Pages at once: each has a browser of its own.
async function probeAll(folder, server) {
  const records = new Array(pages.length);
  let next = 0;
  const worker = async () => {
    while (next < pages.length) {
      const index = next++;
      records[index] =
          await probePage(chromium, server.origin, server.urlOf(path.join(folder, pages[index])),
                          {timeout: 30000});
      records[index].page = pages[index];
    }
  };
  await Promise.all(
      Array.from({length: Math.max(1, Math.min(4, os.availableParallelism() - 1))}, worker));
  return records;
}

const count = (records, f) => records.reduce((sum, r) => sum + f(r), 0);
const pagesWith = (records, f) => records.filter((r) => f(r) > 0).length;
const n = (x) => x.toLocaleString('en-US');
const opening = (phase) => phase === 'load' || phase === 'settle';
const remote = (r) => r.requests.filter((q) => q.remote && opening(q.phase));
const remoteLater = (r) => r.requests.filter((q) => q.remote && !opening(q.phase));
const socketsAtLoad = (r) => r.sockets.filter((s) => s.phase === 'load').length;
const atLoad = (r) => r.scripts.filter((s) => opening(s.phase)).length;

function measures(records, reference) {
  const hosts = new Set(records.flatMap((r) => remote(r).map((q) => new URL(q.url).hostname)));
  const tracking = (r) =>
      remote(r).filter((q) => isTrackerHost(trackers, new URL(q.url).hostname)).length;
  const textDiffers = reference ?
      `${records.filter((r, i) => r.text !== reference[i].text).length} / shorter: ${
          records.filter((r, i) => r.text.length < reference[i].text.length).length}` :
      '';
  return [
    [
      'pages that try at least one request to a remote host when opened',
      n(pagesWith(records, (r) => remote(r).length))
    ],
    [
      'remote requests tried when opened / distinct remote hosts',
      `${n(count(records, (r) => remote(r).length))} / ${n(hosts.size)}`
    ],
    [
      'requests to advertising and tracking hosts (pages)',
      `${n(count(records, tracking))} (${pagesWith(records, tracking)})`
    ],
    ['pages that run any script at all', n(pagesWith(records, (r) => r.scripts.length))],
    [
      'scripts run at load without any interaction (pages)',
      `${n(count(records, atLoad))} (${pagesWith(records, atLoad)})`
    ],
    [
      'event-handler attributes (pages)',
      `${n(count(records, (r) => r.handlers ?? 0))} (${pagesWith(records, (r) => r.handlers ?? 0)})`
    ],
    [
      'javascript: URLs (pages where clicking one ran code)',
      `${n(count(records, (r) => r.scriptUrls ?? 0))} (${
          pagesWith(records, (r) => r.scripts.filter((s) => s.phase === 'links').length)})`,
    ],
    [
      '`<link rel=preload/prefetch/preconnect/dns-prefetch/modulepreload/prerender>` (remote)',
      `${n(count(records, (r) => r.hintLinks ?? 0))} (${
          n(count(records, (r) => r.remoteHintLinks ?? 0))})`
    ],
    ['pages that open preconnect sockets (while opening)', n(pagesWith(records, socketsAtLoad))],
    [
      'pages that open sockets after the events and clicks',
      n(pagesWith(records, (r) => r.sockets.length - socketsAtLoad(r))),
    ],
    [
      'remote requests after the events and clicks (pages)',
      `${n(count(records, (r) => remoteLater(r).length))} (${
          pagesWith(records, (r) => remoteLater(r).length)})`,
    ],
    [
      'scripts run after events / after javascript: links (pages)',
      ['events', 'links']
          .map((phase) => {
            const f = (r) => r.scripts.filter((s) => s.phase === phase).length;
            return `${n(count(records, f))} (${pagesWith(records, f)})`;
          })
          .join(' / ')
    ],
    ['pages whose visible text differs from `-m all` / is shorter', textDiffers],
    ['pages that did not finish loading in 30 s', n(records.filter((r) => r.timedOut).length)],
  ];
}

const columns = [{name: 'before cleaning', records: null}];
const originals = await startStaticServer(pagesDir);
columns[0].records = await probeAll(pagesDir, originals);
await originals.close();
for (const [index, options] of variants.entries()) {
  const folder = path.join(work, `variant-${index}`);
  const failure = cleanInto(options, folder);
  const cleaned = path.join(folder, path.basename(pagesDir));
  const column = {name: `\`${options}\``, failure};
  if (!failure) {
    const server = await startStaticServer(cleaned);
    column.records = await probeAll(cleaned, server);
    await server.close();
  }
  columns.push(column);
}

for (const [index, column] of columns.entries()) {
  fs.writeFileSync(path.join(work, `records-${index}.json`), JSON.stringify(column, null, 1));
}
const reference = columns.find((c) => c.name === '`-m all`')?.records;
const rows = columns.map(
    (c) => (c.records ? measures(c.records, c === columns[0] ? null : reference) : null));
console.log(`| measure (${pages.length} pages) | ${columns.map((c) => c.name).join(' | ')} |`);
console.log(`|---|${columns.map(() => '---:|').join('')}`);
for (const [index, [label]] of rows[0].entries()) {
  console.log(
      `| ${label} | ${rows.map((r, i) => (r ? r[index][1] : columns[i].failure)).join(' | ')} |`);
}
