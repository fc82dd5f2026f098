// A static server for the checks that need more of one than tools/serve-web.sh gives: it can be
// stopped and started again at the same address (offline, as a player's network goes), switched
// to another release's folder, it counts the bytes it sends, and it answers a request that names
// a date as a plain static server does, by the file's time alone ("not modified" when the file is
// no newer), so a rebuild dated as the last is not seen by date. It can also put a script at the
// head of the page, for a browser whose driver cannot run one before the page's own.
import { readFileSync, statSync } from 'node:fs';
import { createServer } from 'node:http';
import path from 'node:path';
import { gzipSync } from 'node:zlib';

const types = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png', '.webmanifest': 'application/manifest+json' };

export class SiteServer {
  constructor(folder) {
    this.folder = folder;
    this.headScript = '';
    this.port = 0;
    this.server = null;
    this.sockets = new Set();
    this.resetCounts();
  }

  get address() {
    return `http://127.0.0.1:${this.port}/`;
  }

  // Bytes of the files' bodies sent, and what they come to gzipped, as most servers send them.
  resetCounts() {
    this.sent = { requests: 0, bytes: 0, gzipped: 0, files: [] };
  }

  answer(request, response) {
    const name = decodeURIComponent(new URL(request.url, 'http://here').pathname).replace(/^\/+/, '') || 'index.html';
    const file = path.join(this.folder, name);
    let stat;
    try {
      stat = statSync(file);
    } catch {
      stat = null;
    }
    this.sent.requests += 1;
    if (!stat || !stat.isFile() || name.includes('..')) {
      response.writeHead(404).end();
      return;
    }
    const modified = new Date(Math.floor(stat.mtimeMs / 1000) * 1000);
    const since = Date.parse(request.headers['if-modified-since'] || '');
    if (!Number.isNaN(since) && modified.getTime() <= since) {
      response.writeHead(304, { 'Last-Modified': modified.toUTCString() }).end();
      return;
    }
    let body = readFileSync(file);
    if (name === 'index.html' && this.headScript) {
      body = Buffer.from(body.toString('utf8').replace('<head>', `<head>\n<script>${this.headScript}</script>`));
    }
    this.sent.bytes += body.length;
    this.sent.gzipped += gzipSync(body, { level: 6 }).length;
    this.sent.files.push(name);
    response.writeHead(200, { 'Content-Type': types[path.extname(name)] || 'application/octet-stream',
      'Content-Length': body.length, 'Last-Modified': modified.toUTCString() });
    response.end(body);
  }

  start() {
    this.server = createServer((request, response) => this.answer(request, response));
    this.server.on('connection', socket => {
      this.sockets.add(socket);
      socket.on('close', () => this.sockets.delete(socket));
    });
    return new Promise((resolve, reject) => {
      this.server.once('error', reject);
      this.server.listen(this.port, '127.0.0.1', () => {
        this.port = this.server.address().port;
        resolve(this.address);
      });
    });
  }

  // Gone as a network is: open connections are cut, not left to finish.
  stop() {
    const closed = new Promise(resolve => this.server.close(resolve));
    for (const socket of this.sockets) {
      socket.destroy();
    }
    return closed;
  }
}
