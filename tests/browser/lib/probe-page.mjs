// Opens one page as a reader would and records what it tries to do: every
// request (local ones are answered, remote ones aborted), every script its own
// documents parse (DevTools' Debugger.scriptParsed, outside the probe's
// isolated world), before any interaction, after a mouseover and a click on
// every element with a handler attribute, and after a click on every
// javascript: link; then its visible text with scripts off.

import {launchChromium} from './chromium.mjs';
import {startSocketSink} from './socket-sink.mjs';

// A URL that runs script, as browsers read one: leading blanks and control
// characters skipped, tabs and line breaks anywhere ignored, any case.
const gap = String.raw`[\t\n\r]*`;
const spelt = (word) => [...word].join(gap);
const scriptUrl = String.raw`/^[\u0000-\u0020]*(${spelt('java')}|${spelt('vb')})${gap}${
    spelt('script')}${gap}:/i`;

const handlerAndLinkCount = `(() => {
  const urlAttributes = new Set(['href', 'src', 'action', 'formaction', 'data', 'xlink:href', 'background', 'poster']);
  const scriptUrl = ${scriptUrl};
  const hints = ['preload', 'prefetch', 'preconnect', 'dns-prefetch', 'modulepreload', 'prerender'];
  let handlers = 0, scriptUrls = 0, hintLinks = 0, remoteHintLinks = 0;
  for (const element of document.querySelectorAll('*')) {
    for (const attribute of element.attributes) {
      if (/^on/i.test(attribute.name)) ++handlers;
      else if (urlAttributes.has(attribute.name.toLowerCase()) && scriptUrl.test(attribute.value)) ++scriptUrls;
    }
    if (element.localName === 'link') {
      const rel = (element.getAttribute('rel') ?? '').toLowerCase().split(/\\s+/);
      if (rel.some((token) => hints.includes(token))) {
        ++hintLinks;
        let url = null;
        try { url = new URL(element.getAttribute('href') ?? '', document.baseURI); } catch {}
        if (url && /^(https?|wss?|ftp):$/.test(url.protocol) && url.hostname !== location.hostname) ++remoteHintLinks;
      }
    }
  }
  return {handlers, scriptUrls, hintLinks, remoteHintLinks};
})()`;

// Macrotask turns, so that what a click queued (a javascript: navigation, a
// timer of zero) has run before the count is read.
const settle =
    `new Promise((resolve) => { let turns = 3; const next = () => (turns-- ? setTimeout(next, 0) : resolve()); next(); })`;

const dispatchToHandlers = `(async () => {
  const elements = [...document.querySelectorAll('*')].filter((e) => [...e.attributes].some((a) => /^on/i.test(a.name)));
  for (const element of elements) {
    for (const type of ['mouseover', 'click']) {
      element.dispatchEvent(new MouseEvent(type, {bubbles: true, cancelable: true, view: window}));
    }
  }
  await ${settle};
  return elements.length;
})()`;

const clickScriptLinks = `(async () => {
  const scriptUrl = ${scriptUrl};
  const hrefOf = (link) => link.getAttribute('href') ?? link.getAttributeNS('http://www.w3.org/1999/xlink', 'href') ?? '';
  const links = [...document.querySelectorAll('a, area')].filter((link) => scriptUrl.test(hrefOf(link)));
  for (const link of links) link.dispatchEvent(new MouseEvent('click', {bubbles: true, cancelable: true, view: window}));
  await ${settle};
  return links.length;
})()`;

function isLocal(url, origin) {
  return url.startsWith(origin + '/') || /^(data|blob|about):/.test(url);
}

// What would leave the machine; a chrome-extension: or file: address would not.
function isRemote(url, origin) {
  return !url.startsWith(origin + '/') && /^(https?|wss?|ftp):/i.test(url);
}

// Runs an expression in a world of the probe's own, so that its code is not
// counted among the page's scripts; a page that replaced its document on the
// way has no such world left, and the step counts as done.
async function evaluateIsolated(session, frameId, expression) {
  try {
    const {executionContextId} =
        await session.send('Page.createIsolatedWorld', {frameId, worldName: 'quillmere-probe'});
    const {result} = await session.send('Runtime.evaluate', {
      expression,
      contextId: executionContextId,
      awaitPromise: true,
      returnByValue: true,
    });
    return result.value;
  } catch (error) {
    if (error.name === 'ProtocolError' && /timed out/.test(error.message)) throw error;
    return undefined;
  }
}

// Once the page has loaded, a navigation of its own document is aborted too,
// so that a dispatched click leaves the page in place.
function recordRequests(page, origin, requests, phaseOf) {
  page.on('request', (request) => {
    const url = request.url();
    const phase = phaseOf();
    const navigatesAway =
        phase !== 'load' && request.isNavigationRequest() && request.frame() === page.mainFrame();
    if (isLocal(url, origin) && !navigatesAway) {
      request.continue();
      return;
    }
    requests.push({url, phase, type: request.resourceType(), remote: isRemote(url, origin)});
    // No Content keeps the document in place, where an aborted navigation
    // would replace it with an error page of Chromium's own.
    if (request.isNavigationRequest())
      request.respond({status: 204});
    else
      request.abort('blockedbyclient');
  });
}

// Hosts Chromium itself reaches at start (its updater and account services,
// whatever the flags say); the page has no part in those sockets.
const chromiumOwnHosts =
    new Set(['clients2.google.com', 'accounts.google.com', 'update.googleapis.com']);

// Each page gets a browser of its own: a socket Chromium keeps from one page
// would spare the next page's preconnect its socket, and private browser
// contexts do not preconnect at all.
// The load timeout guards the tests against a page that never loads, with
// room for a slow machine; the table's measurement gives 30 s.
export async function probePage(chromiumPath, origin, url, {timeout = 120000} = {}) {
  const sink = await startSocketSink();
  const chromium = await launchChromium(chromiumPath, sink.port);
  const record = {url, timedOut: false, stuck: false, requests: [], scripts: [], sockets: []};
  let socketsAtLoad = Infinity;
  try {
    const page = await chromium.browser.newPage();
    let phase = 'load';
    recordRequests(page, origin, record.requests, () => phase);
    await page.setRequestInterception(true);

    const session = await page.createCDPSession();
    const pageContexts = new Set();
    session.on('Runtime.executionContextCreated', ({context}) => {
      if (context.auxData?.isDefault && !context.origin.startsWith('chrome-error:'))
        pageContexts.add(context.id);
    });
    session.on('Debugger.scriptParsed', (script) => {
      if (pageContexts.has(script.executionContextId) && !script.url.startsWith('pptr:')) {
        record.scripts.push({phase, url: script.url, length: script.length});
      }
    });
    await session.send('Runtime.enable');
    await session.send('Debugger.enable');
    await session.send('Page.enable');

    await page.goto(url, {waitUntil: 'load', timeout}).catch(() => {
      record.timedOut = true;
    });
    // A page that keeps its renderer busy answers nothing more; it is closed
    // with its browser.
    try {
      phase = 'settle';
      const {frameTree} = await session.send('Page.getFrameTree');
      const frameId = frameTree.frame.id;
      await evaluateIsolated(session, frameId, settle);
      await sink.fence();
      socketsAtLoad = sink.connections.length;
      phase = 'events';
      Object.assign(record, await evaluateIsolated(session, frameId, handlerAndLinkCount));
      await evaluateIsolated(session, frameId, dispatchToHandlers);
      phase = 'links';
      await evaluateIsolated(session, frameId, clickScriptLinks);
      await page.close();
    } catch {
      record.stuck = true;
    }
    await chromium.close();
    await sink.fence();
    // Sockets are told apart by phase only as load and after: Chromium also
    // preconnects to where a dispatched click or mouseover would lead.
    record.sockets =
        sink.connections
            .map(({host}, index) => ({host, phase: index < socketsAtLoad ? 'load' : 'interaction'}))
            .filter(({host}) => !chromiumOwnHosts.has(host));
  } finally {
    await chromium.close().catch(() => {});
    await sink.close();
  }
  record.text = await visibleText(chromiumPath, origin, url, timeout);
  return record;
}

// The text a reader without scripts sees, in a browser of its own: every
// request but local ones aborted.
async function visibleText(chromiumPath, origin, url, timeout) {
  const sink = await startSocketSink();
  const chromium = await launchChromium(chromiumPath, sink.port);
  try {
    const page = await chromium.browser.newPage();
    await page.setJavaScriptEnabled(false);
    recordRequests(page, origin, [], () => 'load');
    await page.setRequestInterception(true);
    await page.goto(url, {waitUntil: 'load', timeout}).catch(() => {});
    const text = await page.evaluate(() => document.body?.innerText ?? '');
    // Runs of blanks are one blank to a reader, and the removal of an element
    // that showed nothing may leave one more or fewer.
    return text.replace(/\s+/g, ' ').trim();
  } finally {
    await chromium.close().catch(() => {});
    await sink.close();
  }
}
