// The engine's C interface (web/engine/WebApi.h) for JavaScript: the page and
// the node tests call the WebAssembly module through this and nothing else.
(function (root) {
  'use strict';

  // Places in the state array (WebApi.cpp, mg_state).
  const STATE = {
    ball: 0, velocity: 3, radius: 6, clubHead: 7, angle: 10, power: 11, strokes: 12,
    resting: 13, holed: 14, eye: 15, center: 18, up: 21, cup: 24, lastFrames: 27, lastEnding: 28,
  };
  const STATE_LENGTH = 29;
  // What mg_frame tells (WebGame::Event).
  const EVENT = { none: 0, swing: 1, moving: 2, rest: 3, holed: 4, fell: 5 };
  // StrokeEnding's order, and the names a recording gives them.
  const ENDINGS = ['holed', 'rest', 'fell', 'moving'];
  const FACE_FLOATS = 15;

  class Engine {
    constructor(module) {
      this.m = module;
    }

    static async create(factory, options) {
      return new Engine(await factory(options || {}));
    }

    // Copies text (a string) or bytes (a Uint8Array) into the module's memory.
    withBytes(values, body) {
      const pointers = values.map((value) => {
        if (value === null || value === undefined) return { pointer: 0, length: -1 };
        const bytes = typeof value === 'string' ? new TextEncoder().encode(value) : value;
        const pointer = this.m._malloc(bytes.length + 1);
        this.m.HEAPU8.set(bytes, pointer);
        this.m.HEAPU8[pointer + bytes.length] = 0;
        return { pointer, length: bytes.length };
      });
      try {
        return body(pointers);
      } finally {
        pointers.forEach((p) => p.pointer && this.m._free(p.pointer));
      }
    }

    // files: {scene, input, card} as text or bytes, input and card may be absent.
    // Returns null, or the game's line for the file that does not read.
    load(name, files) {
      const ok = this.withBytes([name, files.scene, files.input, files.card], ([n, s, i, c]) =>
        this.m._mg_load(n.pointer, s.pointer, s.length, i.pointer, i.length, c.pointer, c.length));
      return ok ? null : this.m.UTF8ToString(this.m._mg_error());
    }

    hash() { return this.m.UTF8ToString(this.m._mg_course_hash()); }
    par() { const par = this.m._mg_par(); return par > 0 ? par : null; }

    faces() {
      const count = this.m._mg_face_count();
      const start = this.m._mg_face_data() / 4;
      return this.m.HEAPF32.slice(start, start + count * FACE_FLOATS);
    }

    state() {
      const start = this.m._mg_state() / 8;
      const s = this.m.HEAPF64.subarray(start, start + STATE_LENGTH);
      const triple = (at) => [s[at], s[at + 1], s[at + 2]];
      return {
        ball: triple(STATE.ball), velocity: triple(STATE.velocity), radius: s[STATE.radius],
        clubHead: triple(STATE.clubHead), angle: s[STATE.angle], power: s[STATE.power],
        strokes: s[STATE.strokes], resting: s[STATE.resting] === 1, holed: s[STATE.holed] === 1,
        eye: triple(STATE.eye), center: triple(STATE.center), up: triple(STATE.up), cup: triple(STATE.cup),
        lastFrames: s[STATE.lastFrames], lastEnding: ENDINGS[s[STATE.lastEnding]],
      };
    }

    // The short aim preview: the ball's centres, as [x, y, z] each.
    preview() {
      const count = this.m._mg_preview_count();
      const start = this.m._mg_preview_data() / 4;
      const data = this.m.HEAPF32.subarray(start, start + count * 3);
      const points = [];
      for (let i = 0; i < count; ++i) points.push([data[i * 3], data[i * 3 + 1], data[i * 3 + 2]]);
      return points;
    }

    rotate(degrees) { this.m._mg_rotate(degrees); }
    powerUp() { this.m._mg_power_up(); }
    powerDown() { this.m._mg_power_down(); }
    dragPower(x) { this.m._mg_drag_power(x); }
    dragAngle(y) { this.m._mg_drag_angle(y); }
    hold(angle, power) { this.m._mg_hold(angle, power); }
    strike() { return this.m._mg_strike() === 1; }
    frame() { return this.m._mg_frame(); }
    restart() { this.m._mg_restart(); }
    viewBehind() { this.m._mg_view_behind(); }
    viewAbove() { this.m._mg_view_above(); }
    // The game's club and camera keys, as the window runs them.
    key(key) { return this.m._mg_key(key.charCodeAt(0)) === 1; }

    roundClear() { this.m._mg_round_clear(); }
    roundBeginCourse() { this.m._mg_round_begin_course(); }
    roundReport(minutes) { this.m._mg_round_report(minutes); }
    roundJson() { return this.m.UTF8ToString(this.m._mg_round_json()); }

    // Returns null, or the reader's line for what is wrong with the document.
    playbackOpen(text, name) {
      const ok = this.withBytes([text, name], ([t, n]) => this.m._mg_playback_open(t.pointer, n.pointer));
      return ok ? null : this.m.UTF8ToString(this.m._mg_error());
    }
    playbackCourses() {
      const courses = [];
      for (let c = 0; c < this.m._mg_playback_courses(); ++c) {
        const strokes = [];
        for (let i = 0; i < this.m._mg_playback_strokes(c); ++i) {
          const start = this.m._mg_playback_stroke(c, i) / 8;
          const s = this.m.HEAPF64.subarray(start, start + 11);
          strokes.push({ from: [s[0], s[1], s[2]], aim: s[3], power: s[4], attempt: s[5],
            ending: ENDINGS[s[6]], frames: s[7], to: [s[8], s[9], s[10]] });
        }
        courses.push({ name: this.m.UTF8ToString(this.m._mg_playback_name(c)),
          hash: this.m.UTF8ToString(this.m._mg_playback_hash(c)), strokes });
      }
      return courses;
    }
    playbackCheck(course, stroke) { return this.m._mg_playback_check(course, stroke) === 1; }
  }

  Engine.EVENT = EVENT;
  Engine.FACE_FLOATS = FACE_FLOATS;
  const api = { Engine, EVENT };
  if (typeof module === 'object' && module.exports) module.exports = api;
  else root.MinigolfApi = api;
})(typeof self !== 'undefined' ? self : this);
