// Draws the course with WebGL as the game draws it: the faces' fronts in their
// colours, their backs as outlines, the ball, the club, the cup's black disk
// and a flag over it that shows from the tee. Only drawing lives here; every
// position comes from the engine.
(function (root) {
  'use strict';

  // The game's projection (Camera.h) and the half unit its frame draws the scene lower.
  const FIELD_OF_VIEW = 45;
  const NEAR = 1;
  const FAR = 100;
  const SCENE_SHIFT = -0.5;
  const { FACE_FLOATS } = root.MinigolfApi.Engine;
  const CUP_RADIUS = 0.12;
  const CUP_SEGMENTS = 24;
  // Above the green so that the disk is not lost in it.
  const CUP_LIFT = 0.002;
  const FLAG_HEIGHT = 1.6;
  const FLAG_SIZE = 0.5;
  const POLE_WIDTH = 0.03;
  const SHAFT_HEIGHT = 0.9;
  const SHAFT_WIDTH = 0.025;
  const HEAD_SIZE = 0.06;
  const BALL_SEGMENTS = 16;
  // The aim preview as the player's game draws it: a white line along the
  // stroke's direction, this long, and the roll in cyan on the ground.
  const DIRECTION_LENGTH = 1;
  const DIRECTION_COLOUR = [1, 1, 1];
  const PATH_COLOUR = [0, 1, 1];

  const VERTEX = `
    attribute vec3 position; attribute vec3 colour; attribute vec3 normal;
    uniform mat4 transform; uniform vec3 eye; uniform float backsOnly;
    varying vec3 shade; varying float facing;
    void main() {
      gl_Position = transform * vec4(position, 1.0);
      shade = colour;
      facing = backsOnly > 0.5 ? dot(normal, eye - position) : -1.0;
    }`;
  const FRAGMENT = `
    precision mediump float; varying vec3 shade; varying float facing;
    void main() { if (facing > 0.0) discard; gl_FragColor = vec4(shade, 1.0); }`;

  function perspective(fovDegrees, aspect, near, far) {
    const f = 1 / Math.tan((fovDegrees * Math.PI) / 360);
    return [f / aspect, 0, 0, 0, 0, f, 0, 0, 0, 0, (far + near) / (near - far), -1, 0, 0, (2 * far * near) / (near - far), 0];
  }
  const sub = (a, b) => [a[0] - b[0], a[1] - b[1], a[2] - b[2]];
  const cross = (a, b) => [a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]];
  const dot = (a, b) => a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
  const unit = (a) => { const l = Math.hypot(a[0], a[1], a[2]) || 1; return [a[0] / l, a[1] / l, a[2] / l]; };
  // As gluLookAt builds it.
  function lookAt(eye, center, up) {
    const f = unit(sub(center, eye));
    const s = unit(cross(f, up));
    const u = cross(s, f);
    return [s[0], u[0], -f[0], 0, s[1], u[1], -f[1], 0, s[2], u[2], -f[2], 0, -dot(s, eye), -dot(u, eye), dot(f, eye), 1];
  }
  function multiply(a, b) {
    const out = new Array(16).fill(0);
    for (let c = 0; c < 4; ++c) for (let r = 0; r < 4; ++r) for (let k = 0; k < 4; ++k) out[c * 4 + r] += a[k * 4 + r] * b[c * 4 + k];
    return out;
  }

  class Renderer {
    constructor(canvas) {
      this.canvas = canvas;
      const gl = canvas.getContext('webgl', { antialias: true, preserveDrawingBuffer: true });
      if (!gl) throw new Error('This browser has no WebGL');
      this.gl = gl;
      this.program = this.link(VERTEX, FRAGMENT);
      this.where = {};
      for (const name of ['position', 'colour', 'normal']) this.where[name] = gl.getAttribLocation(this.program, name);
      for (const name of ['transform', 'eye', 'backsOnly']) this.where[name] = gl.getUniformLocation(this.program, name);
      this.faces = null;
      this.outlines = null;
    }

    link(vertexText, fragmentText) {
      const gl = this.gl;
      const program = gl.createProgram();
      for (const [type, text] of [[gl.VERTEX_SHADER, vertexText], [gl.FRAGMENT_SHADER, fragmentText]]) {
        const shader = gl.createShader(type);
        gl.shaderSource(shader, text);
        gl.compileShader(shader);
        if (!gl.getShaderParameter(shader, gl.COMPILE_STATUS)) throw new Error(gl.getShaderInfoLog(shader));
        gl.attachShader(program, shader);
      }
      gl.linkProgram(program);
      if (!gl.getProgramParameter(program, gl.LINK_STATUS)) throw new Error(gl.getProgramInfoLog(program));
      return program;
    }

    // Interleaved position, colour, normal: 9 floats a vertex.
    buffer(vertices) {
      const gl = this.gl;
      const buffer = gl.createBuffer();
      gl.bindBuffer(gl.ARRAY_BUFFER, buffer);
      gl.bufferData(gl.ARRAY_BUFFER, new Float32Array(vertices), gl.STATIC_DRAW);
      return { buffer, count: vertices.length / 9 };
    }

    // faces: the engine's 15 floats a face (corners, colour, normal).
    setCourse(faces) {
      const triangles = [];
      const lines = [];
      for (let f = 0; f < faces.length; f += FACE_FLOATS) {
        const colour = [faces[f + 9], faces[f + 10], faces[f + 11]];
        const normal = [faces[f + 12], faces[f + 13], faces[f + 14]];
        const corner = (c) => [faces[f + c * 3], faces[f + c * 3 + 1], faces[f + c * 3 + 2]];
        for (let c = 0; c < 3; ++c) triangles.push(...corner(c), ...colour, ...normal);
        for (let c = 0; c < 3; ++c) lines.push(...corner(c), ...colour, ...normal, ...corner((c + 1) % 3), ...colour, ...normal);
      }
      this.faces = this.buffer(triangles);
      this.outlines = this.buffer(lines);
    }

    // preview: the ball's centres of the short aim preview, or null when none shows.
    draw(ball, radius, clubHead, clubVisible, cup, view, preview) {
      const gl = this.gl;
      const size = Math.min(this.canvas.clientWidth, this.canvas.clientHeight) * (root.devicePixelRatio || 1);
      if (this.canvas.width !== Math.round(size)) { this.canvas.width = Math.round(size); this.canvas.height = Math.round(size); }
      gl.viewport(0, 0, this.canvas.width, this.canvas.height);
      gl.clearColor(0, 0, 0, 1);
      gl.clear(gl.COLOR_BUFFER_BIT | gl.DEPTH_BUFFER_BIT);
      gl.enable(gl.DEPTH_TEST);
      gl.useProgram(this.program);
      const shift = [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, SCENE_SHIFT, 0, 1];
      const transform = multiply(multiply(perspective(FIELD_OF_VIEW, 1, NEAR, FAR), lookAt(view.eye, view.center, view.up)), shift);
      gl.uniformMatrix4fv(this.where.transform, false, new Float32Array(transform));
      // The eye in the course's own frame, for the outlines' facing test.
      gl.uniform3f(this.where.eye, view.eye[0], view.eye[1] - SCENE_SHIFT, view.eye[2]);
      if (this.faces) {
        gl.enable(gl.CULL_FACE);
        gl.cullFace(gl.BACK);
        gl.frontFace(gl.CCW);
        this.submit(this.faces, gl.TRIANGLES, 0);
        gl.disable(gl.CULL_FACE);
        this.submit(this.outlines, gl.LINES, 1);
      }
      const extra = [];
      this.cup(extra, cup);
      this.flag(extra, cup);
      this.ball(extra, ball);
      if (clubVisible) this.club(extra, clubHead);
      const shapes = this.buffer(extra);
      this.submit(shapes, gl.TRIANGLES, 0);
      gl.deleteBuffer(shapes.buffer);
      if (preview && preview.length > 0) this.preview(preview, ball, radius, clubHead);
    }

    // Over everything, as the game draws it with the depth test off.
    preview(points, ball, radius, clubHead) {
      const gl = this.gl;
      const ground = (p) => [p[0], p[1] - radius, p[2]];
      const n = [0, 1, 0];
      const lines = [];
      const start = ground(ball);
      const across = unit([ball[0] - clubHead[0], 0, ball[2] - clubHead[2]]);
      lines.push(...start, ...DIRECTION_COLOUR, ...n);
      lines.push(start[0] + across[0] * DIRECTION_LENGTH, start[1], start[2] + across[2] * DIRECTION_LENGTH, ...DIRECTION_COLOUR, ...n);
      for (let i = 1; i < points.length; ++i) {
        lines.push(...ground(points[i - 1]), ...PATH_COLOUR, ...n, ...ground(points[i]), ...PATH_COLOUR, ...n);
      }
      const shape = this.buffer(lines);
      gl.disable(gl.DEPTH_TEST);
      this.submit(shape, gl.LINES, 0);
      gl.enable(gl.DEPTH_TEST);
      gl.deleteBuffer(shape.buffer);
    }

    submit(shape, mode, backsOnly) {
      const gl = this.gl;
      gl.uniform1f(this.where.backsOnly, backsOnly);
      gl.bindBuffer(gl.ARRAY_BUFFER, shape.buffer);
      const stride = 36;
      [['position', 0], ['colour', 12], ['normal', 24]].forEach(([name, offset]) => {
        gl.enableVertexAttribArray(this.where[name]);
        gl.vertexAttribPointer(this.where[name], 3, gl.FLOAT, false, stride, offset);
      });
      gl.drawArrays(mode, 0, shape.count);
    }

    static triangle(out, a, b, c, colour) {
      const n = [0, 1, 0];
      out.push(...a, ...colour, ...n, ...b, ...colour, ...n, ...c, ...colour, ...n);
    }
    static box(out, low, high, colour) {
      const [x0, y0, z0] = low;
      const [x1, y1, z1] = high;
      const p = [[x0, y0, z0], [x1, y0, z0], [x1, y1, z0], [x0, y1, z0], [x0, y0, z1], [x1, y0, z1], [x1, y1, z1], [x0, y1, z1]];
      const quads = [[0, 1, 2, 3], [4, 5, 6, 7], [0, 1, 5, 4], [2, 3, 7, 6], [1, 2, 6, 5], [0, 3, 7, 4]];
      for (const q of quads) {
        Renderer.triangle(out, p[q[0]], p[q[1]], p[q[2]], colour);
        Renderer.triangle(out, p[q[0]], p[q[2]], p[q[3]], colour);
      }
    }
    cup(out, cup) {
      const y = cup[1] + CUP_LIFT;
      for (let i = 0; i < CUP_SEGMENTS; ++i) {
        const a = (i / CUP_SEGMENTS) * 2 * Math.PI;
        const b = ((i + 1) / CUP_SEGMENTS) * 2 * Math.PI;
        Renderer.triangle(out, [cup[0], y, cup[2]], [cup[0] + CUP_RADIUS * Math.cos(a), y, cup[2] + CUP_RADIUS * Math.sin(a)],
          [cup[0] + CUP_RADIUS * Math.cos(b), y, cup[2] + CUP_RADIUS * Math.sin(b)], [0, 0, 0]);
      }
    }
    flag(out, cup) {
      const w = POLE_WIDTH / 2;
      Renderer.box(out, [cup[0] - w, cup[1], cup[2] - w], [cup[0] + w, cup[1] + FLAG_HEIGHT, cup[2] + w], [0.95, 0.95, 0.95]);
      const top = cup[1] + FLAG_HEIGHT;
      const red = [0.9, 0.1, 0.1];
      for (const [dx, dz] of [[FLAG_SIZE, 0], [0, FLAG_SIZE]]) {
        Renderer.triangle(out, [cup[0], top, cup[2]], [cup[0], top - FLAG_SIZE * 0.6, cup[2]],
          [cup[0] + dx, top - FLAG_SIZE * 0.3, cup[2] + dz], red);
      }
    }
    ball(out, c) {
      const r = 0.05;
      const at = (i, j) => {
        const t = (i / BALL_SEGMENTS) * Math.PI;
        const p = (j / BALL_SEGMENTS) * 2 * Math.PI;
        return [c[0] + r * Math.sin(t) * Math.cos(p), c[1] + r * Math.cos(t), c[2] + r * Math.sin(t) * Math.sin(p)];
      };
      for (let i = 0; i < BALL_SEGMENTS; ++i) {
        for (let j = 0; j < BALL_SEGMENTS; ++j) {
          const shade = 0.8 + 0.2 * Math.cos((i / BALL_SEGMENTS) * Math.PI);
          const colour = [shade, shade, shade];
          Renderer.triangle(out, at(i, j), at(i + 1, j), at(i + 1, j + 1), colour);
          Renderer.triangle(out, at(i, j), at(i + 1, j + 1), at(i, j + 1), colour);
        }
      }
    }
    club(out, head) {
      const w = SHAFT_WIDTH / 2;
      Renderer.box(out, [head[0] - w, head[1] - 0.03, head[2] - w], [head[0] + w, head[1] + SHAFT_HEIGHT, head[2] + w], [0.55, 0.55, 0.6]);
      const h = HEAD_SIZE / 2;
      Renderer.box(out, [head[0] - h, head[1] - 0.04, head[2] - h], [head[0] + h, head[1] + 0.02, head[2] + h], [0.25, 0.25, 0.3]);
    }
  }

  Renderer.SCENE_SHIFT = SCENE_SHIFT;
  root.MinigolfRenderer = Renderer;
})(typeof self !== 'undefined' ? self : this);
