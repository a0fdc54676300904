// Starts the system's Chromium, headless and offline: every host but
// 127.0.0.1 resolves to the socket sink, so nothing leaves the machine even
// where a request escapes interception.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

export function findChromium() {
  for (const name of ['chromium', 'chromium-browser']) {
    for (const dir of (process.env.PATH ?? '').split(path.delimiter)) {
      const candidate = path.join(dir, name);
      try {
        fs.accessSync(candidate, fs.constants.X_OK);
        return candidate;
      } catch {
        // Not in this folder.
      }
    }
  }
  return null;
}

export async function launchChromium(executablePath, sinkPort) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'quillmere-chromium-'));
  const args = [
    '--headless',
    '--disable-gpu',
    '--disable-quic',
    '--no-first-run',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    `--user-data-dir=${profile}`,
    `--host-resolver-rules=MAP * 127.0.0.1:${sinkPort}, EXCLUDE 127.0.0.1`,
    // Frames stay in the page's process, where one DevTools session sees
    // every script they run.
    '--disable-site-isolation-trials',
    // With puppeteer's own list, which a second --disable-features would replace.
    '--disable-features=IsolateOrigins,site-per-process,Translate,AcceptCHFrame,MediaRouter,OptimizationHints,' +
        'WebUIReloadButton,ProcessPerSiteUpToMainFrameThreshold,IsolateSandboxedIframes,' +
        // Forms and text fields would ask the autofill service about them.
        'AutofillServerCommunication',
  ];
  // puppeteer is told headless: false so that it adds no second --headless.
  // Chromium refuses to start as root with its sandbox on; users are not root.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  // The protocol timeout only guards against a browser that hangs: a loaded
  // machine with two processors can take seconds for one call.
  const browser = await puppeteer.launch(
      {executablePath, args, headless: false, pipe: true, protocolTimeout: 180000});
  return {
    browser,
    close: async () => {
      await browser.close();
      fs.rmSync(profile, {recursive: true, force: true});
    },
  };
}
