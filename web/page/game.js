// The player's game in the page: courses and the round, keys, mouse and touch,
// the opening flight, the read-out, messages, the scorecard, best scores in
// the browser's storage, and recordings both ways. The rules are the engine's.
(function () {
  'use strict';
  const { Engine, EVENT } = MinigolfApi;

  // Motion steps a second, as the player's game paces them.
  const FRAMES_PER_SECOND = 60;
  const MAX_STEPS_PER_PAINT = 8;
  // The opening flight: from above and beyond the cup to the view behind the ball.
  const FLIGHT_FRAMES = 150;
  const FLIGHT_FROM_CUP = [0, 5, 2.5];
  // A drag: screen pixels per degree of aim, and per step (0.05) of power when pulled back.
  const PIXELS_PER_DEGREE = 2;
  const PIXELS_PER_POWER_STEP = 4;
  // The club's drags take positions that go on from drag to drag; 0 means none to them.
  const DRAG_ORIGIN = 100000;
  // The meter is full at this power.
  const FULL_POWER = 6;
  const PLAYBACK_PAUSE_FRAMES = 20;
  const STORAGE_KEY = 'minigolf-best';
  const COURSE_FILES = { scene: 'scene.txt', input: 'input.txt', card: 'course.txt', guide: 'userguide.txt' };

  const $ = (id) => document.getElementById(id);
  const page = {
    engine: null, renderer: null, bundled: [], round: [], index: 0, inRound: true,
    phase: 'loading', flight: 0, flightFrom: null, paused: false, message: '',
    attemptStart: 0, strokesBefore: 0, card: [], over: false, playback: null, firstFrame: null,
  };

  function setMessage(text) {
    page.message = text;
    $('message').textContent = text;
  }

  function toPar(strokes, par) {
    if (par === null) return '';
    const d = strokes - par;
    return d === 0 ? 'E' : d > 0 ? `+${d}` : `${d}`;
  }

  function best() {
    try { return JSON.parse(localStorage.getItem(STORAGE_KEY)) || { courses: {}, rounds: {} }; } catch (e) { return { courses: {}, rounds: {} }; }
  }
  function keepBest(kind, key, strokes) {
    const all = best();
    if (!(key in all[kind]) || strokes < all[kind][key]) {
      all[kind][key] = strokes;
      try { localStorage.setItem(STORAGE_KEY, JSON.stringify(all)); } catch (e) { /* private mode keeps nothing */ }
    }
  }

  async function fetchText(url) {
    const response = await fetch(url);
    return response.ok ? new Uint8Array(await response.arrayBuffer()) : null;
  }

  async function bundledCourse(name) {
    const files = {};
    for (const [key, file] of Object.entries(COURSE_FILES)) files[key] = await fetchText(`courses/${name}/${file}`);
    return { name, files };
  }

  function currentCourse() { return page.round[page.index]; }

  // Loads a course; false with the game's message for a file that does not read.
  function loadCourse(course) {
    if (!course.files.scene) {
      setMessage(`${COURSE_FILES.scene}: File could not be opened`);
      return false;
    }
    const error = page.engine.load(course.name, course.files);
    if (error) {
      setMessage(error);
      return false;
    }
    page.renderer.setCourse(page.engine.faces());
    $('guide').textContent = course.files.guide ? new TextDecoder().decode(course.files.guide) : '';
    page.strokesBefore = 0;
    page.attemptStart = performance.now();
    setMessage('');
    startFlight();
    return true;
  }

  function startCourse(index) {
    page.index = index;
    page.over = false;
    $('scorecard').hidden = true;
    if (loadCourse(currentCourse())) {
      page.engine.roundBeginCourse();
    } else {
      page.phase = 'broken';
    }
    showReadout();
  }

  function startRound(courses, inRound) {
    page.round = courses;
    page.inRound = inRound;
    page.card = [];
    page.engine.roundClear();
    page.playback = null;
    startCourse(0);
  }

  function startFlight() {
    const s = page.engine.state();
    page.flightFrom = { eye: s.cup.map((v, i) => v + FLIGHT_FROM_CUP[i] + (i === 1 ? MinigolfRenderer.SCENE_SHIFT : 0)),
      center: [s.cup[0], s.cup[1] + MinigolfRenderer.SCENE_SHIFT, s.cup[2]] };
    page.flight = 0;
    page.phase = 'flight';
  }

  function view() {
    const s = page.engine.state();
    if (page.phase !== 'flight') return { eye: s.eye, center: s.center, up: s.up };
    const t = page.flight / FLIGHT_FRAMES;
    const ease = t * t * (3 - 2 * t);
    const mix = (a, b) => a.map((v, i) => v + (b[i] - v) * ease);
    return { eye: mix(page.flightFrom.eye, s.eye), center: mix(page.flightFrom.center, s.center), up: [0, 1, 0] };
  }

  function courseStrokes() { return page.strokesBefore + page.engine.state().strokes; }

  function showReadout() {
    const course = currentCourse();
    const s = page.engine.state();
    const par = page.engine.par();
    $('course-name').textContent = course ? course.name : '';
    $('course-number').textContent = page.inRound ? `(${page.index + 1} of ${page.round.length})` : '';
    $('par').textContent = par === null ? '-' : String(par);
    $('strokes').textContent = String(courseStrokes());
    const kept = best().courses[page.engine.hash()];
    $('best').textContent = kept !== undefined ? `· Best ${kept}` : '';
    $('aim').textContent = String(s.angle);
    $('power').textContent = s.power.toFixed(2);
    $('meter-fill').style.width = `${Math.max(0, Math.min(1, s.power / FULL_POWER)) * 100}%`;
    $('next').textContent = s.holed ? (page.inRound && page.index + 1 < page.round.length ? 'Next course' : 'Scorecard') : 'New attempt';
    document.body.dataset.phase = page.phase;
    document.body.dataset.holed = s.holed ? 'yes' : 'no';
  }

  function strike() {
    if (page.phase === 'flight') endFlight();
    if (page.phase !== 'aiming' || page.paused) return;
    if (page.engine.strike()) {
      page.phase = 'moving';
      setMessage('');
    }
  }

  function endFlight() {
    page.phase = 'aiming';
  }

  function ended(event) {
    page.phase = 'aiming';
    if (event === EVENT.holed) {
      const strokes = courseStrokes();
      const par = page.engine.par();
      const score = toPar(strokes, par);
      setMessage(`Holed in ${strokes}${score ? ` (${score})` : ''}`);
      if (!page.playback) keepBest('courses', page.engine.hash(), strokes);
    } else if (event === EVENT.fell) {
      setMessage('Fell off: back to the tee');
    }
    if (page.playback) playbackStrokeEnded();
  }

  // "r": a new attempt, or the next course once the ball is holed.
  function report() {
    if (page.phase !== 'aiming' || page.over) return;
    const s = page.engine.state();
    page.engine.roundReport((performance.now() - page.attemptStart) / 60000);
    page.attemptStart = performance.now();
    if (!s.holed) {
      page.strokesBefore += s.strokes;
      page.engine.restart();
      page.engine.viewBehind();
      setMessage('');
      showReadout();
      return;
    }
    page.card.push({ name: currentCourse().name, par: page.engine.par(), strokes: courseStrokes(), hash: page.engine.hash() });
    if (page.inRound && page.index + 1 < page.round.length) startCourse(page.index + 1);
    else endRound();
  }

  function endRound() {
    page.over = true;
    const rows = $('scorecard-rows');
    rows.textContent = '';
    let strokes = 0;
    let par = 0;
    page.card.forEach((entry, i) => {
      const row = rows.insertRow();
      [i + 1, entry.name, entry.par ?? '-', entry.strokes, toPar(entry.strokes, entry.par)].forEach((v) => { row.insertCell().textContent = String(v); });
      strokes += entry.strokes;
      par += entry.par || 0;
    });
    const total = $('scorecard-total');
    total.textContent = '';
    const row = total.insertRow();
    ['', 'Total', par, strokes, toPar(strokes, par)].forEach((v) => { row.insertCell().textContent = String(v); });
    if (page.inRound && page.card.length === page.round.length && !page.playback) {
      const key = page.card.map((entry) => entry.hash).join(',');
      keepBest('rounds', key, strokes);
      $('best-round').textContent = `Best round ${best().rounds[key]}`;
    }
    $('scorecard').hidden = false;
    document.body.dataset.phase = 'scorecard';
  }

  // Playback: each recorded course loaded by its name and checked by its hash,
  // each stroke held as recorded, struck, and its end checked.
  function startPlayback(text, name) {
    const error = page.engine.playbackOpen(text, name);
    if (error) {
      setMessage(error);
      return;
    }
    const courses = page.engine.playbackCourses();
    const known = new Map(page.bundled.concat(page.round).map((course) => [course.name, course]));
    const missing = courses.find((course) => !known.has(course.name));
    if (missing) {
      setMessage(`${name}: course ${missing.name} is not here`);
      return;
    }
    startRound(courses.map((course) => known.get(course.name)), true);
    page.playback = { name, courses, course: 0, stroke: 0, attempt: 1, wait: PLAYBACK_PAUSE_FRAMES, played: 0, matched: 0, total: 0 };
    courses.forEach((course) => { page.playback.total += course.strokes.length; });
    checkPlaybackHash();
  }

  function checkPlaybackHash() {
    const p = page.playback;
    const recorded = p.courses[p.course];
    if (recorded && recorded.hash !== page.engine.hash()) {
      setMessage(`${p.name}: course ${recorded.name} is not the one recorded (${page.engine.hash()}, recorded ${recorded.hash})`);
      page.phase = 'broken';
      page.playback = null;
    }
  }

  function playbackStep() {
    const p = page.playback;
    if (page.phase === 'flight') endFlight();
    if (page.phase !== 'aiming' || p.wait-- > 0) return;
    const recorded = p.courses[p.course];
    if (p.stroke < recorded.strokes.length) {
      const stroke = recorded.strokes[p.stroke];
      if (stroke.attempt > p.attempt) {
        p.attempt = stroke.attempt;
        report();
        return;
      }
      page.engine.hold(stroke.aim, stroke.power);
      strike();
      return;
    }
    if (p.course + 1 < p.courses.length) {
      p.course += 1;
      p.stroke = 0;
      p.attempt = 1;
      page.engine.roundReport(0);
      startCourse(p.course);
      if (page.playback) checkPlaybackHash();
      return;
    }
    setMessage(`Playback of ${p.name}: ${p.played} of ${p.total} strokes played, ${p.matched} ended as recorded`);
    document.body.dataset.playback = p.matched === p.total ? 'matched' : 'differs';
    page.playback = null;
  }

  function playbackStrokeEnded() {
    const p = page.playback;
    p.played += 1;
    if (page.engine.playbackCheck(p.course, p.stroke)) p.matched += 1;
    p.stroke += 1;
    p.wait = PLAYBACK_PAUSE_FRAMES;
  }

  function step() {
    if (page.paused || page.phase === 'loading' || page.phase === 'broken') return;
    if (page.phase === 'flight') {
      page.flight += 1;
      if (page.flight >= FLIGHT_FRAMES) endFlight();
      return;
    }
    if (page.playback) playbackStep();
    if (page.phase !== 'moving') return;
    const event = page.engine.frame();
    if (event >= EVENT.rest) ended(event);
  }

  let last = 0;
  let owed = 0;
  function paint(now) {
    if (page.engine && page.phase !== 'loading') {
      owed = Math.min(owed + (last ? (now - last) / 1000 : 0) * FRAMES_PER_SECOND, MAX_STEPS_PER_PAINT);
      while (owed >= 1) { step(); owed -= 1; }
      const s = page.engine.state();
      const aiming = page.phase === 'aiming' && !s.holed;
      page.renderer.draw(s.ball, s.radius, s.clubHead, aiming, s.cup, view(), aiming && !page.playback ? page.engine.preview() : null);
      showReadout();
      if (page.firstFrame === null) {
        page.firstFrame = performance.now();
        document.body.dataset.firstFrame = String(Math.round(page.firstFrame));
      }
    }
    last = now;
    requestAnimationFrame(paint);
  }

  function keydown(event) {
    if (!page.engine || event.target.tagName === 'SELECT' || event.ctrlKey || event.metaKey || event.altKey) return;
    const key = event.key === 'F1' ? 'h' : event.key.length === 1 ? event.key.toLowerCase() : event.key;
    if (key === 'h') { $('keys').hidden = !$('keys').hidden; event.preventDefault(); return; }
    if (key === 'p') { page.paused = !page.paused; setMessage(page.paused ? 'Paused' : ''); return; }
    if (key === 'Escape') { if (page.inRound) endRound(); return; }
    if (page.phase === 'flight') { endFlight(); if (key !== ' ') return; }
    if (page.playback) return;
    switch (key) {
      case ' ': strike(); break;
      case 'r': report(); break;
      case 'b': page.engine.viewBehind(); break;
      case 't': page.engine.viewAbove(); break;
      default: if (!page.engine.key(key)) return;
    }
    event.preventDefault();
  }

  // A drag: sideways turns the club, pulling back (towards the player) adds power.
  const drag = { id: null, x: 0, y: 0, aim: DRAG_ORIGIN, power: DRAG_ORIGIN, aimPixels: 0, powerPixels: 0 };
  function pointerdown(event) {
    if (page.phase === 'flight') endFlight();
    if (page.phase !== 'aiming' || page.playback || drag.id !== null) return;
    drag.id = event.pointerId;
    drag.x = event.clientX;
    drag.y = event.clientY;
    page.engine.dragAngle(drag.aim);
    page.engine.dragPower(drag.power);
    event.target.setPointerCapture(event.pointerId);
    event.preventDefault();
  }
  function pointermove(event) {
    if (event.pointerId !== drag.id || page.phase !== 'aiming') return;
    drag.aimPixels += event.clientX - drag.x;
    drag.powerPixels += event.clientY - drag.y;
    drag.x = event.clientX;
    drag.y = event.clientY;
    const aim = DRAG_ORIGIN + Math.trunc(drag.aimPixels / PIXELS_PER_DEGREE);
    const power = DRAG_ORIGIN - Math.trunc(drag.powerPixels / PIXELS_PER_POWER_STEP);
    if (aim !== drag.aim) { drag.aim = aim; page.engine.dragAngle(aim); }
    if (power !== drag.power) { drag.power = power; page.engine.dragPower(power); }
    event.preventDefault();
  }
  function pointerup(event) {
    if (event.pointerId === drag.id) drag.id = null;
  }

  // A button answers the mouse and keys by its click, and a finger when it lifts
  // over the button. The browser's own click after a tap cannot be relied on: a
  // tap soon after a drag's release is taken to stop that drag's fling and makes
  // no click, and the busier the device the longer that window stays open.
  function onPress(button, action) {
    button.addEventListener('click', action);
    button.addEventListener('touchend', (event) => {
      event.preventDefault();
      const touch = event.changedTouches[0];
      if (touch && button.contains(document.elementFromPoint(touch.clientX, touch.clientY))) action();
    });
  }

  function download() {
    const text = page.engine.roundJson();
    const d = new Date();
    const two = (n) => String(n).padStart(2, '0');
    const name = `round-${d.getFullYear()}${two(d.getMonth() + 1)}${two(d.getDate())}-${two(d.getHours())}${two(d.getMinutes())}${two(d.getSeconds())}.json`;
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([text], { type: 'application/json' }));
    link.download = name;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 1000);
  }

  // A course folder from disk: its files by name, wherever the folder lies.
  async function openFolder(fileList) {
    const files = Array.from(fileList);
    if (files.length === 0) return;
    const course = { name: (files[0].webkitRelativePath || files[0].name).split('/')[0] || 'course', files: {} };
    for (const [key, name] of Object.entries(COURSE_FILES)) {
      const file = files.find((f) => f.name === name);
      course.files[key] = file ? new Uint8Array(await file.arrayBuffer()) : null;
    }
    startRound([course], false);
  }

  async function start() {
    page.renderer = new MinigolfRenderer($('canvas'));
    page.engine = await Engine.create(MinigolfEngine);
    const listing = new TextDecoder().decode(await fetchText('courses/round.txt'));
    const names = listing.split('\n').map((l) => l.trim()).filter((l) => l && !l.startsWith('#'));
    page.bundled = await Promise.all(names.map(bundledCourse));
    for (const course of page.bundled) {
      const option = document.createElement('option');
      option.value = course.name;
      option.textContent = course.name;
      $('course-menu').appendChild(option);
    }
    const wanted = new URLSearchParams(location.search).get('course');
    const one = page.bundled.find((course) => course.name === wanted);
    if (one) $('course-menu').value = one.name;
    one ? startRound([one], false) : startRound(page.bundled, true);

    document.addEventListener('keydown', keydown);
    const canvas = $('canvas');
    canvas.addEventListener('pointerdown', pointerdown);
    canvas.addEventListener('pointermove', pointermove);
    canvas.addEventListener('pointerup', pointerup);
    canvas.addEventListener('pointercancel', pointerup);
    onPress($('strike'), strike);
    onPress($('next'), report);
    onPress($('view-behind'), () => page.engine.viewBehind());
    onPress($('view-above'), () => page.engine.viewAbove());
    onPress($('help'), () => { $('keys').hidden = !$('keys').hidden; });
    onPress($('download'), download);
    $('course-menu').addEventListener('change', (event) => {
      const name = event.target.value;
      name === 'round' ? startRound(page.bundled, true) : startRound([page.bundled.find((c) => c.name === name)], false);
      event.target.blur();
    });
    $('open-folder').addEventListener('change', (event) => openFolder(event.target.files));
    $('open-recording').addEventListener('change', async (event) => {
      const file = event.target.files[0];
      if (file) startPlayback(await file.text(), file.name);
    });
    // What the browser tests read and call; the page itself never needs it.
    window.minigolf = {
      state: () => ({ ...page.engine.state(), phase: page.phase, message: page.message, card: page.card,
        course: currentCourse() && currentCourse().name }),
      recording: () => page.engine.roundJson(),
      playback: (text, name) => startPlayback(text, name),
    };
    document.body.dataset.ready = 'yes';
    requestAnimationFrame(paint);
  }

  start().catch((error) => {
    setMessage(`The game could not start: ${error.message}`);
    document.body.dataset.ready = 'failed';
  });
})();
