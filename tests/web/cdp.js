// Headless Chromium driven through the DevTools protocol, with a small
// WebSocket client of its own (node 18 has none built in): launch, one page,
// commands and events, pictures.
'use strict';
const { spawn } = require('child_process');
const crypto = require('crypto');
const fs = require('fs');
const net = require('net');
const os = require('os');
const path = require('path');
const zlib = require('zlib');

// The flags under which Debian's Chromium renders WebGL without a GPU.
const CHROMIUM_FLAGS = ['--headless', '--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
  '--no-first-run', '--no-default-browser-check', '--disable-gpu-sandbox', '--mute-audio', '--hide-scrollbars'];
const OPCODE_TEXT = 1;
const OPCODE_CLOSE = 8;
const OPCODE_PING = 9;
const OPCODE_PONG = 10;

// A WebSocket client for one ws://127.0.0.1 address: text messages only.
class Socket {
  static connect(address) {
    const url = new URL(address);
    return new Promise((resolve, reject) => {
      const socket = net.connect(Number(url.port), url.hostname);
      const key = crypto.randomBytes(16).toString('base64');
      socket.once('error', reject);
      socket.once('connect', () => {
        socket.write(`GET ${url.pathname} HTTP/1.1\r\nHost: ${url.host}\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n` +
          `Sec-WebSocket-Key: ${key}\r\nSec-WebSocket-Version: 13\r\n\r\n`);
      });
      let buffer = Buffer.alloc(0);
      const handshake = (data) => {
        buffer = Buffer.concat([buffer, data]);
        const end = buffer.indexOf('\r\n\r\n');
        if (end < 0) return;
        const head = buffer.slice(0, end).toString();
        if (!/^HTTP\/1\.1 101/.test(head)) { reject(new Error(`no WebSocket: ${head.split('\r\n')[0]}`)); return; }
        socket.removeListener('data', handshake);
        resolve(new Socket(socket, buffer.slice(end + 4)));
      };
      socket.on('data', handshake);
    });
  }

  constructor(socket, rest) {
    this.socket = socket;
    this.buffer = Buffer.alloc(0);
    this.pieces = [];
    this.onmessage = () => {};
    socket.on('data', (data) => this.receive(data));
    if (rest.length) this.receive(rest);
  }

  receive(data) {
    this.buffer = Buffer.concat([this.buffer, data]);
    for (;;) {
      if (this.buffer.length < 2) return;
      const fin = (this.buffer[0] & 0x80) !== 0;
      const opcode = this.buffer[0] & 0x0f;
      let length = this.buffer[1] & 0x7f;
      let at = 2;
      if (length === 126) { if (this.buffer.length < 4) return; length = this.buffer.readUInt16BE(2); at = 4; }
      else if (length === 127) { if (this.buffer.length < 10) return; length = Number(this.buffer.readBigUInt64BE(2)); at = 10; }
      if (this.buffer.length < at + length) return;
      const payload = this.buffer.slice(at, at + length);
      this.buffer = this.buffer.slice(at + length);
      if (opcode === OPCODE_PING) this.send(payload, OPCODE_PONG);
      else if (opcode === OPCODE_CLOSE) this.socket.end();
      else {
        this.pieces.push(payload);
        if (fin) { const text = Buffer.concat(this.pieces).toString(); this.pieces = []; this.onmessage(text); }
      }
    }
  }

  // Client frames are masked.
  send(data, opcode = OPCODE_TEXT) {
    const payload = Buffer.isBuffer(data) ? data : Buffer.from(data);
    const mask = crypto.randomBytes(4);
    let head;
    if (payload.length < 126) head = Buffer.from([0x80 | opcode, 0x80 | payload.length]);
    else if (payload.length < 65536) { head = Buffer.from([0x80 | opcode, 0x80 | 126, 0, 0]); head.writeUInt16BE(payload.length, 2); }
    else { head = Buffer.alloc(10); head[0] = 0x80 | opcode; head[1] = 0x80 | 127; head.writeBigUInt64BE(BigInt(payload.length), 2); }
    const masked = Buffer.from(payload);
    for (let i = 0; i < masked.length; ++i) masked[i] ^= mask[i % 4];
    this.socket.write(Buffer.concat([head, mask, masked]));
  }

  close() { this.socket.destroy(); }
}

class Browser {
  static async launch(width, height) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'minigolf-chromium-'));
    const child = spawn(process.env.MINIGOLF_CHROMIUM || 'chromium', [...CHROMIUM_FLAGS, `--user-data-dir=${profile}`,
      '--remote-debugging-port=0', `--window-size=${width},${height}`, 'about:blank'], { stdio: ['ignore', 'ignore', 'pipe'], detached: true });
    const address = await new Promise((resolve, reject) => {
      let text = '';
      child.stderr.on('data', (data) => {
        text += data;
        const found = /DevTools listening on (ws:\/\/\S+)/.exec(text);
        if (found) resolve(found[1]);
      });
      child.once('exit', (code) => reject(new Error(`chromium ended with ${code}: ${text}`)));
    });
    const browser = new Browser(child, profile, await Socket.connect(address));
    const { targetId } = await browser.send('Target.createTarget', { url: 'about:blank' });
    const { sessionId } = await browser.send('Target.attachToTarget', { targetId, flatten: true });
    browser.session = sessionId;
    await browser.page('Page.enable');
    await browser.page('Runtime.enable');
    return browser;
  }

  constructor(child, profile, socket) {
    this.child = child;
    this.profile = profile;
    this.socket = socket;
    this.next = 1;
    this.waiting = new Map();
    this.listeners = [];
    this.logs = [];
    socket.onmessage = (text) => {
      const message = JSON.parse(text);
      if (message.id && this.waiting.has(message.id)) {
        const { resolve, reject, method } = this.waiting.get(message.id);
        this.waiting.delete(message.id);
        message.error ? reject(new Error(`${method}: ${message.error.message}`)) : resolve(message.result);
      } else if (message.method) {
        if (message.method === 'Runtime.consoleAPICalled') this.logs.push(message.params.args.map((a) => a.value).join(' '));
        if (message.method === 'Runtime.exceptionThrown') this.logs.push(`exception: ${message.params.exceptionDetails.exception?.description}`);
        this.listeners.forEach((listen) => listen(message));
      }
    };
  }

  send(method, params = {}, sessionId) {
    const id = this.next++;
    return new Promise((resolve, reject) => {
      this.waiting.set(id, { resolve, reject, method });
      this.socket.send(JSON.stringify({ id, method, params, ...(sessionId ? { sessionId } : {}) }));
    });
  }

  page(method, params) { return this.send(method, params, this.session); }

  async evaluate(expression) {
    const result = await this.page('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true });
    if (result.exceptionDetails) throw new Error(`${expression}: ${result.exceptionDetails.exception?.description || result.exceptionDetails.text}`);
    return result.result.value;
  }

  // Asks until the page says yes; the deadline only keeps a broken page from hanging the test.
  // explain, an expression too, tells what the page shows when it never says yes.
  async waitFor(expression, what, deadlineSeconds = 300, explain = 'document.body && document.body.innerText.slice(0, 400)') {
    const until = Date.now() + deadlineSeconds * 1000;
    for (;;) {
      const value = await this.evaluate(expression);
      if (value) return value;
      if (Date.now() > until) {
        throw new Error(`gave up waiting for ${what} (${expression}); the page shows ${JSON.stringify(await this.evaluate(explain))}` +
          ` and logged: ${this.logs.join(' | ')}`);
      }
      await new Promise((resolve) => setTimeout(resolve, 20));
    }
  }

  async close() {
    this.socket.close();
    try { process.kill(-this.child.pid, 'SIGTERM'); } catch (e) { /* already gone */ }
    await new Promise((resolve) => (this.child.exitCode !== null ? resolve() : this.child.once('exit', resolve)));
    fs.rmSync(this.profile, { recursive: true, force: true });
  }
}

// An 8-bit RGB or RGBA PNG as Chromium writes it, to rows of RGBA pixels.
function decodePng(bytes) {
  let at = 8;
  let width = 0;
  let height = 0;
  let channels = 0;
  const data = [];
  while (at < bytes.length) {
    const length = bytes.readUInt32BE(at);
    const type = bytes.toString('ascii', at + 4, at + 8);
    const body = bytes.slice(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[12] !== 0) throw new Error('only 8-bit non-interlaced pictures');
      channels = { 2: 3, 6: 4 }[body[9]];
      if (!channels) throw new Error(`colour type ${body[9]}`);
    } else if (type === 'IDAT') data.push(body);
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const pixels = Buffer.alloc(width * height * 4);
  let previous = Buffer.alloc(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = Buffer.from(raw.slice(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let x = 0; x < stride; ++x) {
      const left = x >= channels ? line[x - channels] : 0;
      const up = previous[x];
      const corner = x >= channels ? previous[x - channels] : 0;
      const p = left + up - corner;
      const predictor = [0, left, up, (left + up) >> 1,
        Math.abs(p - left) <= Math.abs(p - up) && Math.abs(p - left) <= Math.abs(p - corner) ? left : Math.abs(p - up) <= Math.abs(p - corner) ? up : corner][filter];
      line[x] = (line[x] + predictor) & 0xff;
    }
    for (let x = 0; x < width; ++x) {
      for (let c = 0; c < 4; ++c) pixels[(y * width + x) * 4 + c] = c < channels ? line[x * channels + c] : 255;
    }
    previous = line;
  }
  return { width, height, pixels };
}

module.exports = { Browser, decodePng };
