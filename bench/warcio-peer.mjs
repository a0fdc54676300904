// The way around Quillmere: unpack an archive's pages with warcio, clean
// them with a peer cleaner, pack the archive again with warcio.
//   node warcio-peer.mjs ARCHIVE.warc.gz DEST PEER.js   (NODE_PATH: warcio's node_modules)
import { createRequire } from "node:module";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import path from "node:path";

const require = createRequire(import.meta.url);
const { WARCParser, WARCRecord, WARCSerializer } = require("warcio");
const [archive, dest, peer] = process.argv.slice(2);
const isPage = (r) => r.warcType === "response" && /html/i.test(r.httpHeaders?.headers.get("Content-Type") ?? "");

fs.mkdirSync(`${dest}/pages`, { recursive: true });
let n = 0;
for await (const record of new WARCParser(fs.createReadStream(archive))) {
  if (isPage(record)) fs.writeFileSync(`${dest}/pages/${n++}.html`, await record.readFully(true));
}
execFileSync("node", [peer, `${dest}/pages`, `${dest}/cleaned`], { stdio: "ignore", env: { ...process.env, NODE_PATH: path.join(path.dirname(peer), "node_modules") } });
// Records left alone are copied as they were (their gzip members), by the
// offsets warcio's parser gives; cleaned ones are serialised anew.
const input = fs.openSync(archive, "r");
const out = fs.openSync(`${dest}/cleaned.warc.gz`, "w");
n = 0;
const parser = new WARCParser(fs.createReadStream(archive));
for await (const record of parser) {
  if (!isPage(record)) {
    await record.skipFully();
    const raw = Buffer.alloc(parser.recordLength);
    fs.readSync(input, raw, 0, raw.length, parser.offset);
    fs.writeSync(out, raw);
    continue;
  }
  await record.readFully(true);
  const headers = [...record.httpHeaders.headers].filter(([k]) => !/^(content-encoding|transfer-encoding|content-length)$/i.test(k));
  const cleaned = WARCRecord.create({ url: record.warcTargetURI, date: record.warcDate, type: "response",
    warcHeaders: { "WARC-Refers-To": record.warcHeader("WARC-Record-ID") },
    httpHeaders: headers, statusline: record.httpHeaders.statusline }, [fs.readFileSync(`${dest}/cleaned/${n++}.html`)]);
  fs.writeSync(out, await WARCSerializer.serialize(cleaned, { gzip: true }));
}
fs.closeSync(out);
