// The page in a real browser: headless Chromium loads the site from a local
// server and plays a bundled course with its fair strokes through synthetic
// keys, mouse and touch; the start view is compared with a reference picture;
// recordings go both ways between the page and the desktop programs; bad
// course files give the game's messages.
//   node browser_test.js SITE COURSES WEB_TRACE MINIGOLF_COURSE MINIGOLF OUT REFERENCE
// With MINIGOLF_UPDATE_REFERENCE=1 the start view is written as the new reference.
'use strict';
const { spawn, execFile, execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { Browser, decodePng } = require('./cdp.js');

const [site, courses, webTrace, courseCommand, game, out, reference] = process.argv.slice(2).map((a) => path.resolve(a));
const COURSE = 'valley';
// valley's fair strokes, pinned by the solver's tests: 256:4.45 then 253:0.25,
// each from a club at 270 degrees and power 0.2 (one step is 0.05).
const FAIR = [{ angle: 256, steps: 85 }, { angle: 253, steps: 1 }];
const START_ANGLE = 270;
const AIM_STEP = 10;
// The page's drags (game.js): 2 pixels a degree sideways, 4 pixels a power step pulled back.
const PIXELS_PER_DEGREE = 2;
const PIXELS_PER_POWER_STEP = 4;
const WIDTH = 600;
const HEIGHT = 800;
// A picture matches when its pixels differ by this much on average at most,
// and no more than this share of them by more than the second figure.
const MEAN_TOLERANCE = 4;
const PIXEL_TOLERANCE = 48;
const SHARE_TOLERANCE = 0.01;

const results = [];
let browser = null;
async function check(name, body) {
  try {
    const logged = browser.logs.length;
    await body();
    const thrown = browser.logs.slice(logged).filter((line) => line.startsWith('exception:'));
    expect(thrown.length === 0, `the page threw: ${thrown.join(' | ')}`);
    results.push([name, null]);
    console.log(`ok   ${name}`);
  } catch (error) {
    results.push([name, error]);
    console.log(`FAIL ${name}: ${error.stack || error}`);
  }
}
function expect(condition, what) { if (!condition) throw new Error(what); }

function startServer() {
  const server = spawn(process.execPath, [path.join(__dirname, '..', '..', 'web', 'serve.js'), site, '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((resolve, reject) => {
    server.stdout.once('data', (data) => resolve({ server, url: data.toString().trim() }));
    server.once('exit', (code) => reject(new Error(`the server ended with ${code}`)));
  });
}

const state = (browser) => browser.evaluate('window.minigolf.state()');

// A key pressed times times. The presses go out together: the browser hands
// them to the page in the order sent, without a round trip each.
async function key(browser, text, times = 1) {
  const named = { ' ': ['Space', 32], r: ['KeyR', 82] };
  const [code, keyCode] = named[text] || [/\d/.test(text) ? `Digit${text}` : `Key${text.toUpperCase()}`, text.toUpperCase().charCodeAt(0)];
  const sent = [];
  for (let i = 0; i < times; ++i) {
    sent.push(browser.page('Input.dispatchKeyEvent', { type: 'keyDown', key: text, code, text, windowsVirtualKeyCode: keyCode }));
    sent.push(browser.page('Input.dispatchKeyEvent', { type: 'keyUp', key: text, code, windowsVirtualKeyCode: keyCode }));
  }
  await Promise.all(sent);
}

async function centre(browser, selector) {
  return browser.evaluate(`(() => { const r = document.querySelector('${selector}').getBoundingClientRect();
    return { x: r.left + r.width / 2, y: r.top + r.height / 2, left: r.left, top: r.top, width: r.width, height: r.height }; })()`);
}

async function mouseDrag(browser, dx) {
  const c = await centre(browser, '#canvas');
  await browser.page('Input.dispatchMouseEvent', { type: 'mousePressed', x: c.x, y: c.y, button: 'left', buttons: 1, clickCount: 1 });
  const moves = [];
  for (let moved = 1; moved <= Math.abs(dx); ++moved) {
    moves.push(browser.page('Input.dispatchMouseEvent', { type: 'mouseMoved', x: c.x + Math.sign(dx) * moved, y: c.y, button: 'left', buttons: 1 }));
  }
  await Promise.all(moves);
  await browser.page('Input.dispatchMouseEvent', { type: 'mouseReleased', x: c.x + dx, y: c.y, button: 'left', buttons: 0, clickCount: 1 });
}

// One finger: sideways by dx pixels, then pulled back by steps power steps, one step a move.
// The moves go out together; the browser may merge them, and the page adds up what it gets.
async function touchDrag(browser, dx, steps) {
  const c = await centre(browser, '#canvas');
  let x = c.x;
  let y = c.y - 200;
  const touch = (type, points) => browser.page('Input.dispatchTouchEvent', { type, touchPoints: points });
  await touch('touchStart', [{ x, y }]);
  const moves = [];
  for (let i = 0; i < Math.abs(dx); ++i) { x += Math.sign(dx); moves.push(touch('touchMove', [{ x, y }])); }
  for (let i = 0; i < steps; ++i) { y += PIXELS_PER_POWER_STEP; moves.push(touch('touchMove', [{ x, y }])); }
  await Promise.all(moves);
  await touch('touchEnd', []);
}

// A tap of one finger; the page must have touch emulation on to make a click of it.
async function tap(browser, selector) {
  const c = await centre(browser, selector);
  await browser.page('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: c.x, y: c.y }] });
  await browser.page('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

async function click(browser, selector) {
  const c = await centre(browser, selector);
  await browser.page('Input.dispatchMouseEvent', { type: 'mousePressed', x: c.x, y: c.y, button: 'left', buttons: 1, clickCount: 1 });
  await browser.page('Input.dispatchMouseEvent', { type: 'mouseReleased', x: c.x, y: c.y, button: 'left', buttons: 0, clickCount: 1 });
}

async function open(browser, url) {
  await browser.page('Page.navigate', { url });
  await browser.waitFor("document.body && document.body.dataset.ready === 'yes'", 'the page to start');
}
const waitAiming = (browser) => browser.waitFor("window.minigolf.state().phase === 'aiming'", 'the ball at rest with the club at it');

async function holeWithKeysAndMouse(browser) {
  for (const [i, stroke] of FAIR.entries()) {
    await waitAiming(browser);
    // Ten degrees at a time with the keys, the rest with the mouse.
    const turn = stroke.angle - START_ANGLE;
    const presses = Math.trunc(turn / AIM_STEP);
    await key(browser, presses < 0 ? '6' : '4', Math.abs(presses));
    await mouseDrag(browser, -(turn - presses * AIM_STEP) * PIXELS_PER_DEGREE);
    await key(browser, '2', stroke.steps);
    const s = await state(browser);
    expect(s.angle === stroke.angle, `stroke ${i + 1}: the club aims at ${s.angle}, not ${stroke.angle}`);
    await key(browser, ' ');
    await browser.waitFor(`window.minigolf.state().phase === 'aiming' && window.minigolf.state().strokes === ${i + 1}`, `stroke ${i + 1} to end`);
  }
}

function readPicture(file) { return decodePng(fs.readFileSync(file)); }
function compare(actual, expected) {
  expect(actual.width === expected.width && actual.height === expected.height,
    `the picture is ${actual.width}x${actual.height}, the reference ${expected.width}x${expected.height}`);
  let total = 0;
  let far = 0;
  for (let i = 0; i < actual.pixels.length; i += 4) {
    let worst = 0;
    for (let c = 0; c < 3; ++c) {
      const d = Math.abs(actual.pixels[i + c] - expected.pixels[i + c]);
      total += d;
      worst = Math.max(worst, d);
    }
    if (worst > PIXEL_TOLERANCE) far += 1;
  }
  const pixels = actual.pixels.length / 4;
  const mean = total / (pixels * 3);
  expect(mean <= MEAN_TOLERANCE && far / pixels <= SHARE_TOLERANCE,
    `the start view differs from the reference: mean ${mean.toFixed(2)}, ${(100 * far / pixels).toFixed(2)} % of pixels far off`);
}

function waitForOutput(child, text, deadlineSeconds = 300) {
  return new Promise((resolve, reject) => {
    let output = '';
    const timer = setTimeout(() => reject(new Error(`no "${text}" from ${child.spawnfile}: ${output}`)), deadlineSeconds * 1000);
    child.stdout.on('data', (data) => {
      output += data;
      if (output.includes(text) && output.indexOf('\n', output.indexOf(text)) >= 0) { clearTimeout(timer); resolve(output); }
    });
    child.once('exit', (code) => { clearTimeout(timer); reject(new Error(`${child.spawnfile} ended with ${code}: ${output}`)); });
  });
}

(async () => {
  fs.mkdirSync(out, { recursive: true });
  const { server, url } = await startServer();
  browser = await Browser.launch(WIDTH, HEIGHT);
  const courseUrl = `${url}?course=${COURSE}`;
  let pageRecording = null;
  // The solver's recording takes a while to make and needs no browser: made while the other checks run.
  const solved = path.join(out, 'solved.json');
  const solving = new Promise((resolve) => {
    execFile(courseCommand, ['solve', path.join(courses, COURSE), '--save', solved], (error) => resolve(error));
  });
  try {
    await check('the start view after the opening flight matches the reference, and the time to the first frame is told', async () => {
      await open(browser, courseUrl);
      await waitAiming(browser);
      const firstFrame = Number(await browser.evaluate('document.body.dataset.firstFrame'));
      // The course as WebGL draws it, without the HTML text over it, whose fonts differ between machines.
      const r = await centre(browser, '#canvas');
      await browser.evaluate("document.getElementById('readout').style.visibility = 'hidden'");
      await browser.evaluate('new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)))');
      const shot = await browser.page('Page.captureScreenshot', { format: 'png', clip: { x: r.left, y: r.top, width: r.width, height: r.height, scale: 1 } });
      await browser.evaluate("document.getElementById('readout').style.visibility = ''");
      const file = path.join(out, 'start-view.png');
      fs.writeFileSync(file, Buffer.from(shot.data, 'base64'));
      console.log(`     first frame ${firstFrame} ms after the navigation; picture in ${file}`);
      if (process.env.MINIGOLF_UPDATE_REFERENCE === '1') fs.copyFileSync(file, reference);
      compare(readPicture(file), readPicture(reference));
    });

    await check('keys and the mouse play the fair strokes: the ball is holed and the score shown', async () => {
      await holeWithKeysAndMouse(browser);
      const s = await state(browser);
      expect(s.holed, `the ball is not holed: ${JSON.stringify(s)}`);
      const message = await browser.evaluate("document.getElementById('message').textContent");
      expect(message === 'Holed in 2 (E)', `the message is "${message}"`);
      expect((await browser.evaluate("document.getElementById('strokes').textContent")) === '2', 'the read-out shows other strokes');
      await key(browser, 'r');
      await browser.waitFor("!document.getElementById('scorecard').hidden", 'the scorecard');
      const card = await browser.evaluate("document.getElementById('scorecard').innerText");
      expect(/valley\s+2\s+2\s+E/.test(card), `the scorecard says ${card}`);
    });

    await check('the page\'s recording, downloaded, replays in minigolf-course trace and in minigolf --replay', async () => {
      const downloads = fs.mkdtempSync(path.join(os.tmpdir(), 'minigolf-downloads-'));
      await browser.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads, eventsEnabled: true });
      await click(browser, '#download');
      const until = Date.now() + 60000;
      let file;
      while (!(file = fs.readdirSync(downloads).find((f) => /^round-\d{8}-\d{6}\.json$/.test(f)))) {
        expect(Date.now() < until, 'no download');
        await new Promise((resolve) => setTimeout(resolve, 20));
      }
      pageRecording = path.join(out, 'page-round.json');
      fs.copyFileSync(path.join(downloads, file), pageRecording);
      fs.rmSync(downloads, { recursive: true, force: true });
      const trace = execFileSync(courseCommand, ['trace', path.join(courses, COURSE), '--replay', pageRecording]).toString();
      expect((trace.match(/as recorded/g) || []).length === FAIR.length, `trace says ${trace}`);
      if (!process.env.DISPLAY) { console.log('     no display: minigolf --replay not tried'); return; }
      const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'minigolf-replay-'));
      const copy = path.join(folder, COURSE);
      fs.cpSync(path.join(courses, COURSE), copy, { recursive: true, dereference: true });
      const replay = spawn(game, ['--replay', pageRecording], { cwd: copy, stdio: ['ignore', 'pipe', 'pipe'] });
      try {
        const output = await waitForOutput(replay, 'Replay of');
        expect(output.includes(`${FAIR.length} of ${FAIR.length} strokes played, ${FAIR.length} ended as recorded`), output);
      } finally {
        replay.kill();
        fs.rmSync(folder, { recursive: true, force: true });
      }
    });

    await check('the round: the best score kept in the browser shows, a holed course leads to the next, Escape shows the scorecard', async () => {
      await open(browser, url);
      await waitAiming(browser);
      const best = await browser.evaluate("document.getElementById('best').textContent");
      expect(best === '· Best 2', `the best is "${best}"`);
      expect((await browser.evaluate("document.getElementById('course-number').textContent")) === '(1 of 9)', 'not the first of nine');
      await holeWithKeysAndMouse(browser);
      await key(browser, 'r');
      await browser.waitFor("document.getElementById('course-name').textContent === 'funnel'", 'the second course');
      expect((await browser.evaluate("document.getElementById('course-number').textContent")) === '(2 of 9)', 'not the second of nine');
      await browser.page('Input.dispatchKeyEvent', { type: 'keyDown', key: 'Escape', code: 'Escape', windowsVirtualKeyCode: 27 });
      await browser.waitFor("!document.getElementById('scorecard').hidden", 'the scorecard');
      const card = await browser.evaluate("document.getElementById('scorecard').innerText");
      expect(/valley\s+2\s+2\s+E/.test(card) && /Total\s+2\s+2\s+E/.test(card), `the scorecard says ${card}`);
    });

    await check('a recording that does not read gives the reader\'s line in the page', async () => {
      const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'minigolf-bad-recording-'));
      const documents = { 'version.json': '{"format": "minigolf-recording", "version": 2, "courses": []}',
        'cut.json': '{"format": "minigolf-recording", "version": 1, "courses": [', 'empty.json': '' };
      for (const [name, text] of Object.entries(documents)) {
        fs.writeFileSync(path.join(folder, name), text);
        let expected = '';
        try {
          execFileSync(courseCommand, ['trace', path.join(courses, COURSE), '--replay', name], { cwd: folder, stdio: 'pipe' });
        } catch (error) {
          expected = error.stderr.toString().trim();
        }
        expect(expected.startsWith(name), `trace took ${name}`);
        await open(browser, courseUrl);
        const { root } = await browser.page('DOM.getDocument', {});
        const { nodeId } = await browser.page('DOM.querySelector', { nodeId: root.nodeId, selector: '#open-recording' });
        await browser.page('DOM.setFileInputFiles', { nodeId, files: [path.join(folder, name)] });
        await browser.waitFor(`document.getElementById('message').textContent === ${JSON.stringify(expected)}`,
          `the message "${expected}"`, 120, "document.getElementById('message').textContent");
      }
      fs.rmSync(folder, { recursive: true, force: true });
    });

    await check('touch alone plays the fair strokes and holes', async () => {
      await browser.page('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 1 });
      await open(browser, courseUrl);
      await tap(browser, '#canvas');
      for (const [i, stroke] of FAIR.entries()) {
        await waitAiming(browser);
        await touchDrag(browser, -(stroke.angle - START_ANGLE) * PIXELS_PER_DEGREE, stroke.steps);
        const s = await state(browser);
        expect(s.angle === stroke.angle, `stroke ${i + 1}: the club aims at ${s.angle}, not ${stroke.angle}`);
        expect(Math.abs(s.power - (0.2 + 0.05 * stroke.steps)) < 1e-6, `stroke ${i + 1}: power ${s.power}`);
        await tap(browser, '#strike');
        await browser.waitFor(`window.minigolf.state().phase === 'aiming' && window.minigolf.state().strokes === ${i + 1}`, `stroke ${i + 1} to end`);
      }
      const s = await state(browser);
      await browser.page('Emulation.setTouchEmulationEnabled', { enabled: false });
      expect(s.holed, 'the ball is not holed');
      expect((await browser.evaluate("document.getElementById('message').textContent")) === 'Holed in 2 (E)', 'no holed message');
    });

    await check('a recording of the desktop tools plays back in the page, every stroke ending as recorded', async () => {
      const error = await solving;
      if (error) throw error;
      await open(browser, courseUrl);
      const { root } = await browser.page('DOM.getDocument', {});
      const { nodeId } = await browser.page('DOM.querySelector', { nodeId: root.nodeId, selector: '#open-recording' });
      await browser.page('DOM.setFileInputFiles', { nodeId, files: [solved] });
      await browser.waitFor('document.body.dataset.playback', 'the playback to end');
      const message = await browser.evaluate("document.getElementById('message').textContent");
      expect(message === `Playback of solved.json: ${FAIR.length} of ${FAIR.length} strokes played, ${FAIR.length} ended as recorded`, message);
    });

    await check('bad course files from disk give the game\'s messages in the page', async () => {
      const base = fs.readFileSync(path.join(courses, COURSE, 'scene.txt'), 'utf8');
      const cases = [
        { scene: base.slice(0, Math.floor(base.length / 2)) },
        { scene: '' },
        { scene: '3\n0 0 0\n1 0 0\n1 0 1\n1\n0 1 7 1 1 1\n' },
        { scene: base, card: 'par 0\n' },
        { scene: base, input: 'ball_centre 1 2\n' },
        { scene: null },
      ];
      for (const files of cases) {
        const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'minigolf-bad-'));
        const course = path.join(folder, 'bad');
        fs.mkdirSync(course);
        if (files.scene !== null) fs.writeFileSync(path.join(course, 'scene.txt'), files.scene);
        if (files.card) fs.writeFileSync(path.join(course, 'course.txt'), files.card);
        if (files.input) fs.writeFileSync(path.join(course, 'input.txt'), files.input);
        if (files.scene === null) fs.writeFileSync(path.join(course, 'userguide.txt'), 'A folder without its faces\n');
        let expected = 'scene.txt: File could not be opened';
        if (files.scene !== null) {
          try {
            execFileSync(webTrace, { input: `load bad ${course}\n` });
            throw new Error(`the native engine took ${JSON.stringify(files)}`);
          } catch (error) {
            if (!error.stdout) throw error;
            expected = error.stdout.toString().replace(/^error /, '').trim();
          }
        }
        await open(browser, courseUrl);
        const { root } = await browser.page('DOM.getDocument', {});
        const { nodeId } = await browser.page('DOM.querySelector', { nodeId: root.nodeId, selector: '#open-folder' });
        await browser.page('DOM.setFileInputFiles', { nodeId, files: [course] });
        await browser.waitFor(`document.getElementById('message').textContent === ${JSON.stringify(expected)}`,
          `the message "${expected}"`, 120, "document.getElementById('message').textContent");
        fs.rmSync(folder, { recursive: true, force: true });
      }
    });
  } finally {
    await browser.close();
    server.kill();
  }
  const failed = results.filter(([, error]) => error).length;
  console.log(`${results.length - failed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
})().catch((error) => {
  console.error(error.stack || String(error));
  process.exit(1);
});
