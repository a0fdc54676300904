// Reads an archive Quillmere wrote, and the archive it was made from, with
// warcio (a WARC reader we did not write) and checks that the written one
// holds the same records in the same order, that every record Quillmere
// wrote has valid block and payload digests, and that each cleaned payload
// is what cleaning the decoded original as a page gives.
//   node read-back.mjs CLI ORIGINAL WRITTEN replace|conversion
// Prints {"records":N,"cleaned":N,"kept":N,"digests":N} and exits 0, or names
// the first difference and exits 1.
import { WARCParser } from "warcio";
import { spawnSync } from "node:child_process";
import crypto from "node:crypto";
import fs from "node:fs";

const [cli, originalPath, writtenPath, mode] = process.argv.slice(2);

function fail(message) {
  console.error(`read-back: ${writtenPath}: ${message}`);
  process.exit(1);
}

async function readRecords(path, parseHttp) {
  const records = [];
  const parser = new WARCParser(fs.createReadStream(path), { parseHttp, keepHeadersCase: true });
  for await (const record of parser) {
    const bytes = Buffer.from(await record.readFully(parseHttp));
    records.push({
      type: record.warcType,
      id: record.warcHeader("WARC-Record-ID"),
      refersTo: record.warcHeader("WARC-Refers-To"),
      header: (name) => record.warcHeader(name),
      fields: [...record.warcHeaders.headers.entries()].map(([k, v]) => `${k}: ${v}`),
      httpType: record.httpHeaders ? record.httpHeaders.headers.get("Content-Type") : null,
      contentType: record.warcContentType,
      bytes,
    });
  }
  return records;
}

function base32(bytes) {
  const alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ234567";
  let bits = 0, value = 0, out = "";
  for (const byte of bytes) {
    value = (value << 8) | byte;
    bits += 8;
    while (bits >= 5) {
      out += alphabet[(value >>> (bits - 5)) & 31];
      bits -= 5;
    }
  }
  if (bits > 0) out += alphabet[(value << (5 - bits)) & 31];
  while (out.length % 8 !== 0) out += "=";
  return out;
}

function checkDigest(record, field, bytes) {
  const value = record.header(field);
  if (!value) fail(`record ${record.id} has no ${field}`);
  const [label, digits] = [value.slice(0, value.indexOf(":")), value.slice(value.indexOf(":") + 1)];
  const algorithm = { sha1: "sha1", sha256: "sha256", "sha-256": "sha256", sha512: "sha512" }[label.toLowerCase()];
  if (!algorithm) fail(`record ${record.id}: ${field} names an unknown algorithm: ${value}`);
  const raw = crypto.createHash(algorithm).update(bytes).digest();
  const expected = /^[0-9a-f]+$/i.test(digits) && digits.length === raw.length * 2 ? raw.toString("hex") : base32(raw);
  if (digits.toUpperCase() !== expected.toUpperCase()) {
    fail(`record ${record.id}: ${field} is ${value}, the ${field === "WARC-Block-Digest" ? "block" : "payload"} gives ${label}:${expected}`);
  }
}

// The HTTP payload of a block: what follows the header's empty line.
function payloadOf(record) {
  if (!record.contentType || !record.contentType.startsWith("application/http")) return record.bytes;
  const at = record.bytes.indexOf("\r\n\r\n");
  return at < 0 ? Buffer.alloc(0) : record.bytes.subarray(at + 4);
}

function httpHeaderOf(record) {
  const at = record.bytes.indexOf("\r\n\r\n");
  return record.bytes.subarray(0, at).toString("latin1");
}

function isHtml(type) {
  return !!type && /^\s*(text\/html|application\/xhtml\+xml)\s*(;|$)/i.test(type);
}

function cleanedAsPage(bytes) {
  const run = spawnSync(cli, ["-"], { input: bytes, maxBuffer: 1 << 30 });
  if (run.status !== 0) fail(`quillmere-cli - failed: ${run.stderr}`);
  return run.stdout;
}

const original = await readRecords(originalPath, false);
const originalDecoded = await readRecords(originalPath, true);
const written = await readRecords(writtenPath, false);
let digests = 0, cleaned = 0, kept = 0;

function checkOurs(record) {
  checkDigest(record, "WARC-Block-Digest", record.bytes);
  digests++;
  if (record.type !== "warcinfo") {
    checkDigest(record, "WARC-Payload-Digest", payloadOf(record));
    digests++;
  }
}

function checkCleaned(record, from, decoded) {
  if (record.refersTo !== from.id) fail(`record ${record.id} refers to ${record.refersTo}, not ${from.id}`);
  checkOurs(record);
  const want = cleanedAsPage(decoded.bytes);
  const got = payloadOf(record);
  if (!got.equals(want)) fail(`record ${record.id}: the payload is not the cleaned page of ${from.id}`);
  if (record.contentType.startsWith("application/http")) {
    const header = httpHeaderOf(record);
    if (/^(transfer|content)-encoding:/im.test(header)) fail(`record ${record.id} still names a coding`);
    const length = /^content-length:\s*(\d+)/im.exec(header);
    if (!length || Number(length[1]) !== got.length) fail(`record ${record.id}: Content-Length is not ${got.length}`);
  }
  cleaned++;
}

if (written.length === 0 || written[0].type !== "warcinfo" || !written[0].bytes.includes("software: Quillmere/")) {
  fail("the first record is not Quillmere's warcinfo");
}
checkOurs(written[0]);
let j = 1;
for (let i = 0; i < original.length; i++) {
  const from = original[i];
  const decoded = originalDecoded[i];
  const record = written[j++];
  if (!record) fail(`ends after ${j - 1} records; the original has ${original.length} more than ${i}`);
  const page = (from.type === "response" && isHtml(decoded.httpType)) || (from.type === "resource" && isHtml(from.contentType));
  const changes = page && !cleanedAsPage(decoded.bytes).equals(decoded.bytes);
  if (record.id === from.id) {
    if (!record.bytes.equals(from.bytes) || record.fields.join("\n") !== from.fields.join("\n")) {
      fail(`record ${from.id} was not kept as it was`);
    }
    if (mode === "conversion" && changes) {
      const conversion = written[j++];
      if (!conversion || conversion.type !== "conversion") fail(`no conversion record follows ${from.id}`);
      checkCleaned(conversion, from, decoded);
    } else if (changes) {
      fail(`record ${from.id} holds a page with something to remove but was kept`);
    } else {
      kept++;
    }
    continue;
  }
  if (mode === "conversion" || !changes) fail(`record ${from.id} was replaced by ${record.id}`);
  if (record.type !== from.type) fail(`record ${record.id} is a ${record.type}, its original a ${from.type}`);
  checkCleaned(record, from, decoded);
}
if (j !== written.length) fail(`holds ${written.length - j} records more than the original`);
console.log(JSON.stringify({ records: written.length, cleaned, kept, digests }));
