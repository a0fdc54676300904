// Serves one folder, read-only, on 127.0.0.1 at a port the system picks, so
// that pages open over http as a reader's saved copy would from a local server:
// protocol-relative addresses (//host/x) then point at remote hosts, as they
// would on the web.
import fs from 'node:fs/promises';
import http from 'node:http';
import path from 'node:path';

const contentTypes = {
  '.html': 'text/html',
  '.htm': 'text/html',
  '.css': 'text/css',
  '.js': 'text/javascript',
  '.png': 'image/png',
  '.gif': 'image/gif',
  '.jpg': 'image/jpeg',
  '.jpeg': 'image/jpeg',
  '.svg': 'image/svg+xml',
  '.txt': 'text/plain',
};

export async function startStaticServer(root) {
  const realRoot = await fs.realpath(root);
  const server = http.createServer(async (request, response) => {
    let body = null;
    const wanted =
        path.join(realRoot, decodeURIComponent(new URL(request.url, 'http://x').pathname));
    if (wanted.startsWith(realRoot + path.sep)) body = await fs.readFile(wanted).catch(() => null);
    if (body === null) {
      response.writeHead(404).end();
      return;
    }
    // No charset: the page's own <meta charset> or the browser's guess decides,
    // as when the file is opened from disk.
    const type = contentTypes[path.extname(wanted).toLowerCase()] ?? 'application/octet-stream';
    response.writeHead(200, {'content-type': type, 'cache-control': 'no-store'}).end(body);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const origin = `http://127.0.0.1:${server.address().port}`;
  return {
    origin,
    urlOf: (file) => origin + '/' +
        path.relative(realRoot, file).split(path.sep).map(encodeURIComponent).join('/'),
    close: () => new Promise((resolve) => server.close(resolve)),
  };
}
