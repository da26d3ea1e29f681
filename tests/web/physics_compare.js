// Same physics, bit for bit: plays one plan of random strokes on every bundled
// course through the WebAssembly engine in node and through the native trace
// program (WebTrace.cpp), and compares every frame's ball centre and velocity
// and every stroke's ending, as float bits.
//   node physics_compare.js SITE_DIR TRACE_PROGRAM COURSES_DIR [STROKES_PER_COURSE]
'use strict';
const fs = require('fs');
const path = require('path');
const { execFileSync } = require('child_process');

const [siteDir, traceProgram, coursesDir, perCourseText] = process.argv.slice(2).map((a, i) => (i < 3 ? path.resolve(a) : a));
const perCourse = Number(perCourseText || 200);
const { Engine, EVENT } = require(path.join(siteDir, 'engine-api.js'));
const factory = require(path.join(siteDir, 'engine.js'));

// A small fixed generator, so that every run plays the same plan.
let seed = 20261218;
function random(n) {
  seed = (Math.imul(seed, 1103515245) + 12345) >>> 0;
  return (seed >>> 8) % n;
}
// Ladder powers from the starting 0.2 up to 6.2; a fourth of the strokes from
// the tee, the others from where the last one ended.
const MAX_PRESSES = 120;
// As WebTrace.cpp: a ball still moving after this many frames is left, and the course loaded again.
const MAX_FRAMES = 5000;
function plan() {
  const lines = [];
  const courses = fs.readFileSync(path.join(coursesDir, 'round.txt'), 'utf8').split('\n')
    .map((line) => line.trim()).filter((line) => line && !line.startsWith('#'));
  for (const course of courses) {
    lines.push(`load ${course} ${path.join(coursesDir, course)}`);
    for (let i = 0; i < perCourse; ++i) {
      if (random(4) === 0) lines.push('restart');
      lines.push(`stroke ${random(360)} ${random(MAX_PRESSES + 1)}`);
    }
  }
  return lines;
}

function bits(value) {
  const view = new DataView(new ArrayBuffer(4));
  view.setFloat32(0, value);
  return view.getUint32(0).toString(16).padStart(8, '0');
}
const triple = (t) => t.map(bits).join(' ');
const read = (file) => (fs.existsSync(file) ? fs.readFileSync(file) : null);

function playInWasm(engine, lines) {
  const out = [];
  let course = null;
  const load = ([name, folder]) => {
    const error = engine.load(name, { scene: read(path.join(folder, 'scene.txt')),
      input: read(path.join(folder, 'input.txt')), card: read(path.join(folder, 'course.txt')) });
    if (error) throw new Error(error);
  };
  for (const line of lines) {
    const words = line.split(' ');
    if (words[0] === 'load') {
      course = words.slice(1);
      load(course);
      out.push(`course ${words[1]} ${engine.hash()}`);
    } else if (words[0] === 'restart') {
      engine.restart();
    } else {
      const angle = Number(words[1]);
      const presses = Number(words[2]);
      engine.rotate(angle - engine.state().angle);
      for (let i = 0; i < presses; ++i) engine.powerUp();
      out.push(`stroke ${angle} ${presses} ${triple(engine.state().ball)}`);
      if (!engine.strike()) {
        out.push('refused');
        continue;
      }
      let event;
      let frames = 0;
      while ((event = engine.frame()) < EVENT.rest && ++frames <= MAX_FRAMES) {
        const s = engine.state();
        out.push(`f ${triple(s.ball)} ${triple(s.velocity)}`);
      }
      if (frames > MAX_FRAMES) {
        out.push('moving');
        load(course);
        continue;
      }
      const s = engine.state();
      out.push(`end ${event} ${['holed', 'rest', 'fell', 'moving'].indexOf(s.lastEnding)} ${s.lastFrames} ${triple(s.ball)}`);
    }
  }
  return out;
}

(async () => {
  const lines = plan();
  const native = execFileSync(traceProgram, { input: lines.join('\n') + '\n', maxBuffer: 1 << 30 })
    .toString().trimEnd().split('\n');
  const engine = await Engine.create(factory);
  const wasm = playInWasm(engine, lines);
  const strokes = native.filter((line) => line.startsWith('stroke')).length;
  const frames = native.filter((line) => line.startsWith('f ')).length;
  const endings = {};
  endings.moving = native.filter((line) => line === 'moving').length;
  native.filter((line) => line.startsWith('end')).forEach((line) => {
    const name = ['holed', 'rest', 'fell', 'moving'][Number(line.split(' ')[2])];
    endings[name] = (endings[name] || 0) + 1;
  });
  for (let i = 0; i < Math.max(native.length, wasm.length); ++i) {
    if (native[i] !== wasm[i]) {
      console.error(`line ${i + 1} differs:\n  native: ${native[i]}\n  wasm:   ${wasm[i]}`);
      process.exit(1);
    }
  }
  if (strokes < perCourse) throw new Error(`only ${strokes} strokes played`);
  console.log(`${strokes} strokes, ${frames} frames, endings ${JSON.stringify(endings)}: identical`);
})().catch((error) => {
  console.error(error.stack || String(error));
  process.exit(1);
});
