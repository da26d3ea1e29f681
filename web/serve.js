// Serves a folder on 127.0.0.1 and prints its address: the site for a player
// (scripts/web.sh) and for the browser tests.
//   node serve.js FOLDER [PORT]   (PORT 0 or none: any free port)
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');

const root = path.resolve(process.argv[2] || '.');
const port = Number(process.argv[3] || 0);
const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm', '.json': 'application/json', '.txt': 'text/plain; charset=utf-8', '.png': 'image/png',
};

const server = http.createServer((request, response) => {
  const wanted = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
  const file = path.join(root, path.normalize(wanted).replace(/^(\.\.[/\\])+/, ''));
  const target = file.endsWith(path.sep) || wanted.endsWith('/') ? path.join(file, 'index.html') : file;
  if (!target.startsWith(root)) {
    response.writeHead(403).end();
    return;
  }
  fs.readFile(target, (error, data) => {
    if (error) {
      response.writeHead(404, { 'Content-Type': 'text/plain' }).end('Not found');
      return;
    }
    response.writeHead(200, { 'Content-Type': TYPES[path.extname(target)] || 'application/octet-stream',
      'Cache-Control': 'no-cache' });
    response.end(data);
  });
});
server.listen(port, '127.0.0.1', () => {
  console.log(`http://127.0.0.1:${server.address().port}/`);
});
