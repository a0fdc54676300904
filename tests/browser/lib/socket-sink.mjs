// Every connection Chromium opens to a host other than 127.0.0.1 lands here
// (its host resolver maps them all to this port), so sockets that no request
// accounts for (preconnect, prerender, WebSocket) are counted too. A TLS
// client hello names the host it was meant for; a plain HTTP request its Host.
import net from 'node:net';

function hostFromFirstBytes(data) {
  if (data.length > 5 && data[0] === 0x16) return serverNameOf(data);
  const host = /\r\nhost:\s*([^\r\n:]+)/i.exec(data.toString('latin1'));
  return host ? host[1] : '';
}

// Walks a TLS ClientHello up to its server_name extension.
function serverNameOf(data) {
  try {
    let at = 5 + 4 + 2 + 32;
    at += 1 + data[at];
    at += 2 + data.readUInt16BE(at);
    at += 1 + data[at];
    const end = at + 2 + data.readUInt16BE(at);
    for (at += 2; at + 4 <= end;) {
      const type = data.readUInt16BE(at);
      const size = data.readUInt16BE(at + 2);
      if (type === 0) return data.toString('latin1', at + 9, at + 9 + data.readUInt16BE(at + 7));
      at += 4 + size;
    }
  } catch {
    // A hello cut short names no host.
  }
  return '';
}

const fenceMark = 'quillmere-sink-fence\n';

export async function startSocketSink() {
  const connections = [];
  const sockets = new Set();
  const fences = [];
  const server = net.createServer((socket) => {
    sockets.add(socket);
    socket.on('close', () => sockets.delete(socket));
    socket.on('error', () => {});
    // Silent until its first bytes: Chromium's own connections that it
    // drops unused as it closes (its start-up requests, late on a loaded
    // machine) never send any.
    const connection = {host: '', silent: true};
    connections.push(connection);
    socket.once('data', (data) => {
      if (data.toString('latin1') === fenceMark) {
        connections.splice(connections.indexOf(connection), 1);
        socket.destroy();
        fences.shift()();
        return;
      }
      connection.silent = false;
      connection.host = hostFromFirstBytes(data);
    });
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const port = server.address().port;
  return {
    port,
    connections,
    // Resolves once every connection made before it has been accepted: the
    // kernel hands them over in the order they arrived.
    fence: () => new Promise((resolve, reject) => {
      fences.push(resolve);
      const probe = net.connect(port, '127.0.0.1', () => probe.write(fenceMark));
      probe.on('error', reject);
    }),
    close: () => new Promise((resolve) => {
      for (const socket of sockets) socket.destroy();
      server.close(resolve);
    }),
  };
}
