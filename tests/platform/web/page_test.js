// The built site in a real headless chromium, served from 127.0.0.1 by this
// script (so that it can lose files, damage them, slow down or go away), as
// players meet it:
// - every failed or damaged load says so within 2 s, and a slow one shows
//   its progress;
// - a page opened in a background tab starts with its clock stopped, and
//   runs no burst of passes when shown;
// - the first menu frame equals the desktop's; the picture is whole device
//   pixels at 100, 125, 150 and 200%; the page's controls stay off it; an
//   unchanged frame is never handed to the canvas;
// - away, the picture says PAUSED, the clock stands and the sound is silent;
// - keys by their letters (AZERTY), the browser's shortcuts left alone, a
//   stand-in pad and touch play (portrait and landscape) heard by the game;
// - Escape twice ends the game clearly; after one visit the game plays with
//   the network gone; no console error, and no warning but the
//   ScriptProcessorNode deprecation.
// Prints its figures as JSON.
//   node page_test.js SITE_DIR REFERENCE_FRAME [--bench]
'use strict';
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

const [siteArgument, referencePath, benchFlag] = process.argv.slice(2);
const siteDir = path.resolve(siteArgument);
const bench = benchFlag === '--bench';
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const failures = [];
function check(ok, what) {
  console.log(`${ok ? 'ok' : 'FAILED'}: ${what}`);
  if (!ok) failures.push(what);
}

// The handheld's button numbers, as the game hears them.
const button = { up: 0, upLeft: 1, left: 2, downLeft: 3, down: 4, downRight: 5, right: 6, upRight: 7, start: 8,
  select: 9, l: 10, r: 11, a: 12, b: 13, x: 14, y: 15 };

// The site, with what a test asks of it: a file missing, damaged or cut
// short, a slow line (1.6 Mbit/s), or no server at all.
function startServer() {
  const rules = {};
  const types = { html: 'text/html', js: 'text/javascript', wasm: 'application/wasm', png: 'image/png',
    webmanifest: 'application/manifest+json' };
  const server = http.createServer((request, response) => {
    if (rules.down) {
      request.socket.destroy();
      return;
    }
    const name = new URL(request.url, 'http://127.0.0.1').pathname.replace(/^\/+/, '') || 'index.html';
    const file = path.join(siteDir, name);
    if (name === rules.missing || !file.startsWith(siteDir + path.sep) || !fs.existsSync(file)) {
      response.writeHead(404, { 'Content-Type': 'text/plain' });
      response.end('not found');
      return;
    }
    let data = fs.readFileSync(file);
    if (name === rules.damaged) {
      data = Buffer.from(data);
      data[data.length >> 1] ^= 0x5a;
    }
    if (name === rules.cut) data = data.subarray(0, data.length - 4096);
    response.writeHead(200, { 'Content-Type': types[path.extname(name).slice(1)] || 'application/octet-stream',
      'Content-Length': data.length, 'Cache-Control': 'no-store' });
    if (!rules.slow) {
      response.end(data);
      return;
    }
    let at = 0;
    const timer = setInterval(() => {
      if (response.destroyed) return clearInterval(timer);
      response.write(data.subarray(at, at + 20000));  // 200 kB a second
      at += 20000;
      if (at >= data.length) {
        clearInterval(timer);
        response.end();
      }
    }, 100);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve({ server, rules,
    url: `http://127.0.0.1:${server.address().port}/` })));
}

// The renderer processes' CPU seconds, from /proc (clock ticks of 1/100 s).
function rendererCpuSeconds(profileDir) {
  let ticks = 0;
  for (const pid of fs.readdirSync('/proc').filter((name) => /^\d+$/.test(name))) {
    try {
      const command = fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8');
      if (!command.includes('--type=renderer') || !command.includes(profileDir)) continue;
      const fields = fs.readFileSync(`/proc/${pid}/stat`, 'utf8').split(') ')[1].split(' ');
      ticks += Number(fields[11]) + Number(fields[12]);
    } catch (e) {
      // gone meanwhile
    }
  }
  return ticks / 100;
}

async function cpuShare(profileDir, ms) {
  const before = rendererCpuSeconds(profileDir);
  await sleep(ms);
  return (rendererCpuSeconds(profileDir) - before) / (ms / 1000);
}

// Set up in every page before its own scripts: the canvas updates counted
// (and those that hand over the frame already shown), the first one kept, a
// stand-in pad the test sets, and the buttons the game hears.
function instrument() {
  const put = CanvasRenderingContext2D.prototype.putImageData;
  window.zqvPuts = 0;
  window.zqvSamePuts = 0;
  // The frames are kept as they were handed over: reading the canvas back
  // would slow it down (and make chromium say so).
  window.zqvLastFrame = null;
  CanvasRenderingContext2D.prototype.putImageData = function (...rest) {
    put.apply(this, rest);
    const now = new Uint8ClampedArray(rest[0].data);
    if (!window.zqvFirstCanvas) window.zqvFirstCanvas = Array.from(now);
    const last = window.zqvLastFrame;
    if (last && now.every((v, i) => v === last[i])) window.zqvSamePuts++;
    window.zqvLastFrame = now;
    window.zqvPuts++;
  };
  window.zqvPad = null;
  Object.defineProperty(Navigator.prototype, 'getGamepads', { configurable: true,
    value: () => [window.zqvPad] });
  window.zqvHeard = [];
  // When the page says it failed, by the page's own clock (from the start of
  // its navigation).
  new MutationObserver(() => {
    if (!window.zqvFailedMs && document.body && document.body.dataset.state === 'failed') {
      window.zqvFailedMs = performance.now();
    }
  }).observe(document, { subtree: true, attributes: true, attributeFilter: ['data-state'] });
  // The game's Module is the loader's; the listener joins it once it exists.
  const join = setInterval(() => {
    if (!window.Module || !Module._zqvKey) return;
    Module.zqvHeard = (down, b) => window.zqvHeard.push([down, b]);
    clearInterval(join);
  }, 5);
}

// As on a plain http origin: the page sums the files itself.
function withoutDigest() {
  Object.defineProperty(window, 'crypto', { configurable: true, value: {} });
}

async function openPage(context, viewport, log) {
  const page = await context.newPage();
  page.on('console', (message) => {
    const text = message.text();
    if (message.type() === 'error') log.errors.push(text);
    if (message.type() === 'warn' && !/ScriptProcessorNode is deprecated/.test(text)) log.warnings.push(text);
  });
  page.on('pageerror', (error) => log.errors.push(String(error)));
  if (viewport) await page.setViewport(viewport);
  await page.evaluateOnNewDocument(instrument);
  return page;
}

const firstFrame = (page, timeout = 20000) =>
  page.waitForFunction(() => window.Module && Module.zqvFrames > 0, { timeout }).then(() => true, () => false);
const canvasPixels = (page) => page.evaluate(() => Array.from(window.zqvLastFrame));
const picture = (page) => page.evaluate(() => window.zqvSha256(window.zqvLastFrame));
const heardSince = (page, from) => page.evaluate((n) => window.zqvHeard.slice(n), from);
const heardCount = (page) => page.evaluate(() => window.zqvHeard.length);
const same = (a, b) => JSON.stringify(a) === JSON.stringify(b);
// Three animation frames: the page has read the pad and the game has run a
// pass over what was sent, however slow the machine.
const settle = (page) => page.evaluate(() => new Promise((resolve) => {
  let left = 3;
  const next = () => (--left ? requestAnimationFrame(next) : resolve());
  requestAnimationFrame(next);
}));
const blur = (page) => page.evaluate(() => window.dispatchEvent(new Event('blur')));
const focus = (page) => page.evaluate(() => window.dispatchEvent(new Event('focus')));

async function failedLoads(browser, site, figures) {
  const context = await browser.createBrowserContext();
  const cases = [
    ['zqv.data missing', { missing: 'zqv.data' }, /zqv\.data could not be loaded.*404/],
    ['zqv.wasm missing', { missing: 'zqv.wasm' }, /zqv\.wasm could not be loaded.*404/],
    ['zqv.js missing', { missing: 'zqv.js' }, /zqv\.js could not be loaded/],
    ['zqv.wasm damaged', { damaged: 'zqv.wasm' }, /zqv\.wasm is damaged/],
    ['zqv.data damaged', { damaged: 'zqv.data' }, /zqv\.data is damaged: its SHA-256/],
    ['zqv.data damaged, on an origin without the browser\'s digest', { damaged: 'zqv.data', noDigest: true },
      /zqv\.data is damaged: its SHA-256/],
    ['zqv.data cut short', { cut: 'zqv.data' }, /zqv\.data is damaged or cut short/],
    ['index.html opened as a file', { file: true }, /web server.*python3 -m http\.server/],
    ['a browser without WebAssembly', { noWasm: true }, /no WebAssembly/],
  ];
  figures.failureMessageMs = {};
  for (const [what, rule, expected] of cases) {
    const page = await openPage(context, null, { errors: [], warnings: [] });
    if (rule.noWasm) await page.evaluateOnNewDocument(() => { delete window.WebAssembly; });
    if (rule.noDigest) await page.evaluateOnNewDocument(withoutDigest);
    Object.keys(site.rules).forEach((key) => delete site.rules[key]);
    Object.assign(site.rules, rule);
    await page.goto(rule.file ? `file://${siteDir}/index.html` : site.url, { waitUntil: 'domcontentloaded' });
    const shown = await page.waitForFunction(() => document.body.dataset.state === 'failed', { timeout: 10000 })
      .then(() => true, () => false);
    const ms = shown ? Math.round(await page.evaluate(() => window.zqvFailedMs)) : Infinity;
    const text = await page.evaluate(() => {
      const message = document.getElementById('message');
      return message.offsetHeight > 0 ? message.innerText.replace(/\s+/g, ' ') : '';
    });
    figures.failureMessageMs[what] = ms;
    check(shown && ms <= 2000 && expected.test(text), `${what}: "${text}" shown in ${ms} ms`);
    await page.close();
  }

  // A slow line: the line under the picture counts up while loading.
  Object.keys(site.rules).forEach((key) => delete site.rules[key]);
  site.rules.slow = true;
  const page = await openPage(context, null, { errors: [], warnings: [] });
  await page.goto(site.url, { waitUntil: 'domcontentloaded' });
  const progress = async () => {
    const text = await page.evaluate(() => document.getElementById('hint').textContent);
    const match = /Loading\u2026 (\d+)%/.exec(text);
    return match ? Number(match[1]) : -1;
  };
  await sleep(1500);
  const early = await progress();
  await sleep(1500);
  const later = await progress();
  check(early > 0 && later > early && later < 100, `a slow line shows the loading's progress (${early}%, then ${later}%)`);
  await page.close();
  delete site.rules.slow;
  await context.close();
}

// Opened in a background tab, the page starts with its clock stopped; shown,
// it runs one pass a frame and a pass more only for a tick due.
async function backgroundTab(browser, site, log, figures) {
  const page = await openPage(browser, null, log);
  const front = await browser.newPage();
  await page.goto(site.url, { waitUntil: 'load' });
  check(await page.evaluate(() => document.visibilityState) === 'hidden', 'the page loads in a background tab');
  await firstFrame(page);
  await sleep(1500);
  const hiddenTicks = await page.evaluate(() => Module._zqvTicks());
  check(hiddenTicks === 0, `the game's clock stands while the tab was never shown (${hiddenTicks} ms)`);
  await page.bringToFront();
  await page.evaluate(() => {
    window.zqvAnimationFrames = 0;
    const count = () => { window.zqvAnimationFrames++; requestAnimationFrame(count); };
    requestAnimationFrame(count);
  });
  const counts = () => page.evaluate(() => [window.zqvAnimationFrames, Module._zqvPasses(), Module._zqvTicks(),
    performance.now()]);
  const before = await counts();
  await sleep(1000);
  const after = await counts();
  const frames = after[0] - before[0], passes = after[1] - before[1], ticks = after[2] - before[2];
  const wall = after[3] - before[3];
  figures.shownPasses = passes;
  figures.shownFrames = frames;
  // A late frame runs a second pass for a tick due; a burst runs four a
  // frame until the game has caught up with the time it was hidden.
  check(frames > 10 && passes - frames <= Math.max(3, frames / 2) && ticks <= wall + 20,
    `shown, no burst: ${passes} passes in ${frames} frames, ${ticks} ms of game time in ${Math.round(wall)} ms`);
  await front.close();
  await page.close();
}

async function main() {
  const profileDir = fs.mkdtempSync(path.join(os.tmpdir(), 'zqv-chromium-'));
  const args = ['--headless=new', '--disable-gpu', '--window-size=800,600', '--no-first-run',
    '--no-default-browser-check', '--disable-background-networking', '--disable-extensions',
    '--disable-sync', '--disable-component-update', '--mute-audio', '--allow-file-access-from-files',
    `--user-data-dir=${profileDir}`];
  // Chromium refuses to run as root inside its sandbox.
  if (process.geteuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: process.env.ZQV_CHROMIUM || '/usr/bin/chromium',
    headless: true, args, userDataDir: profileDir, timeout: 60000, defaultViewport: null });
  const site = await startServer();
  const figures = {};
  const log = { errors: [], warnings: [] };
  try {
    if (!bench) {
      await failedLoads(browser, site, figures);
      await backgroundTab(browser, site, log, figures);
    }
    const page = await openPage(browser, { width: 800, height: 600 }, log);
    let loaded = false;
    const lateRequests = [];
    // The browser asks for the tab's icon when it likes, and the service
    // worker's script is checked for a new build.
    page.on('request', (request) => {
      if (loaded && !/\/(sw\.js|icon-\d+\.png)$/.test(request.url())) lateRequests.push(request.url());
    });
    const reference = fs.readFileSync(referencePath);
    const differingPixels = (canvas) => {
      let differ = 0;
      for (let i = 0; i < 320 * 240; i++) {
        const r = canvas[4 * i], g = canvas[4 * i + 1], b = canvas[4 * i + 2];
        if ((((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3)) !== reference.readUInt16LE(2 * i)) differ++;
      }
      return differ;
    };
    await page.goto(site.url, { waitUntil: 'load' });
    await firstFrame(page);
    figures.firstFrameMs = Math.round(await page.evaluate(() => Module.zqvFirstFrameMs));
    check(figures.firstFrameMs <= 2000, `first frame within 2 s (${figures.firstFrameMs} ms)`);
    check(await page.title() === 'Z.Q.V', 'the page is titled Z.Q.V');
    // The first pass runs before any tick, unless the renderer was held up
    // for a tick's 18 ms between the end of start-up and that pass (a busy
    // machine): then the arrows have swung once, as on the desktop, and a
    // new load is tried.
    let differ = differingPixels(await page.evaluate(() => window.zqvFirstCanvas));
    let loads = 1;
    for (; differ !== 0 && loads < 3; loads++) {
      await page.reload({ waitUntil: 'load' });
      await firstFrame(page);
      differ = differingPixels(await page.evaluate(() => window.zqvFirstCanvas));
    }
    loaded = true;
    check(differ === 0, `first menu frame equals the desktop's (${differ} pixels differ; ${loads} loads)`);
    // The menu moves only its arrows over the backdrop; play shows the field.
    const inMenu = async () => differingPixels(await canvasPixels(page)) < 320 * 240 / 10;
    const layout = () => page.evaluate(() => {
      const box = (id) => {
        const element = document.getElementById(id);
        const r = element.getBoundingClientRect();
        return element.offsetParent === null && getComputedStyle(element).position !== 'fixed' ? null :
          { left: r.left, top: r.top, right: r.right, bottom: r.bottom };
      };
      return { screen: box('screen'), hint: box('hint'), full: box('full'),
        label: document.getElementById('full').textContent };
    });
    const overlaps = (a, b) => a && b && a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
    let boxes = await layout();
    check(boxes.screen.right - boxes.screen.left === 640,
      `the picture is scaled by the largest whole number that fits (${boxes.screen.right - boxes.screen.left} of 800)`);
    check(boxes.hint && boxes.full && !overlaps(boxes.screen, boxes.hint) && !overlaps(boxes.screen, boxes.full),
      'the hint line and the Full screen button are off the picture');
    // A window that the picture fits exactly keeps it whole; the line goes.
    await page.setViewport({ width: 640, height: 480 });
    await sleep(200);
    boxes = await layout();
    check(boxes.screen.right - boxes.screen.left === 640 && !overlaps(boxes.screen, boxes.hint) &&
      !overlaps(boxes.screen, boxes.full), 'a window the picture fits exactly: the picture whole, nothing over it');
    await page.setViewport({ width: 800, height: 600 });
    await sleep(200);

    // Animation frames, the passes the game ran in them and the frames it
    // handed to the canvas: an unchanged frame is never handed over.
    await page.evaluate(() => {
      window.zqvAnimationFrames = 0;
      const count = () => { window.zqvAnimationFrames++; requestAnimationFrame(count); };
      requestAnimationFrame(count);
    });
    const counts = () => page.evaluate(() => [window.zqvAnimationFrames, Module._zqvPasses(), window.zqvPuts,
      window.zqvSamePuts]);
    const seconds = bench ? 5 : 1;
    const counts0 = await counts();
    const menuCpu = await cpuShare(profileDir, seconds * 1000);
    const counts1 = await counts();
    figures.framesPerSecond = Math.round((counts1[0] - counts0[0]) / seconds);
    figures.passesPerSecond = Math.round((counts1[1] - counts0[1]) / seconds);
    figures.canvasUpdatesPerSecond = Math.round((counts1[2] - counts0[2]) / seconds);
    figures.menuCpu = Number(menuCpu.toFixed(2));
    check(figures.passesPerSecond >= 30, `frames keep coming (${figures.passesPerSecond} passes a second)`);
    check(counts1[3] === 0 && figures.canvasUpdatesPerSecond <= figures.passesPerSecond,
      `only changed frames reach the canvas (${figures.canvasUpdatesPerSecond} updates a second, ` +
      `${counts1[3]} of them unchanged)`);

    // The sound starts on the first key; the test listens to every buffer.
    check(await page.evaluate(() => /key or click for sound/.test(document.getElementById('hint').textContent)),
      'a hint asks for a key before the sound starts');
    await page.evaluate(() => {
      window.zqvBuffers = [];
      Module.zqvAudioTap = (left, right) => {
        let peak = 0;
        for (let i = 0; i < left.length; i++) peak = Math.max(peak, Math.abs(left[i]), Math.abs(right[i]));
        window.zqvBuffers.push({ at: performance.now(), peak });
      };
    });
    await page.keyboard.press('Shift');
    await sleep(1500);
    const heard = await page.evaluate(() => window.zqvBuffers);
    check(heard.length >= 40, `the page's audio asks for buffers (${heard.length} in 1.5 s)`);
    check(heard.some((b) => b.peak > 0.01), 'the music is heard');
    check(await page.evaluate(() => document.getElementById('hint').textContent === ''),
      'the hint goes once the sound starts');
    const buffersSince = (t) => page.evaluate((from) => window.zqvBuffers.filter((b) => b.at > from), t);
    const now = () => page.evaluate(() => performance.now());

    // Away: the clock stands, the picture is the desktop's PAUSED, the sound
    // is silent; back, all goes on.
    await blur(page);
    await sleep(100);
    const awayFrom = await now();
    const stopped = await picture(page);
    const ticksAway = await page.evaluate(() => Module._zqvTicks());
    await sleep(500);
    check(await picture(page) === stopped && await page.evaluate(() => Module._zqvTicks()) === ticksAway,
      'the menu and the clock stand still while the page is out of focus');
    const paused = await canvasPixels(page);
    let white = 0, bright = 0;
    for (let i = 0; i < 320 * 240; i++) {
      const r = paused[4 * i], g = paused[4 * i + 1], b = paused[4 * i + 2];
      if (r === 255 && g === 255 && b === 255) white++;
      else if (Math.max(r, g, b) > 132) bright++;
    }
    check(white > 1000 && bright === 0, `away, the picture is darkened with PAUSED over it (${white} white pixels, ` +
      `${bright} bright ones)`);
    const awayBuffers = await buffersSince(awayFrom);
    check(await page.evaluate(() => Module.zqvAudioState()) === 'suspended' && awayBuffers.every((b) => b.peak === 0),
      `the sound is silent while away (${awayBuffers.length} buffers)`);
    await focus(page);
    const backFrom = await now();
    await sleep(500);
    check(await picture(page) !== stopped, 'the menu moves on once the page has focus again');
    check((await buffersSince(backFrom)).some((b) => b.peak > 0.01), 'the music plays again');

    // Alt+Enter is the screen's, never the game's: the menu stays.
    await page.keyboard.down('Alt');
    await page.keyboard.press('Enter');
    await page.keyboard.up('Alt');
    await sleep(300);
    check(await page.evaluate(() => document.fullscreenElement !== null), 'Alt+Enter gives full screen');
    check((await layout()).label === 'Leave full screen', 'the button then says "Leave full screen"');
    check(await inMenu(), 'Alt+Enter does not choose in the menu');
    await page.keyboard.press('F11');
    await sleep(300);
    check(await page.evaluate(() => document.fullscreenElement === null), 'F11 leaves full screen');
    check((await layout()).label === 'Full screen', 'the button says "Full screen" again');

    // The browser's own shortcuts stay the browser's.
    const shortcuts = () => page.evaluate(() => [['r', 'KeyR', 'ctrlKey'], ['l', 'KeyL', 'ctrlKey'], ['f', 'KeyF', 'ctrlKey'],
      ['d', 'KeyD', 'ctrlKey'], ['ArrowLeft', 'ArrowLeft', 'altKey'], ['w', 'KeyW', 'metaKey']].filter(([key, code, modifier]) => {
      const event = new KeyboardEvent('keydown', { key, code, [modifier]: true, bubbles: true, cancelable: true });
      window.dispatchEvent(event);
      window.dispatchEvent(new KeyboardEvent('keyup', { key, code, [modifier]: true, bubbles: true, cancelable: true }));
      return event.defaultPrevented;
    }).map(([key]) => key));
    let taken = await shortcuts();
    check(taken.length === 0, `Ctrl+R, Ctrl+L, Ctrl+F, Ctrl+D, Alt+Left are left to the browser (taken: ${taken})`);
    check(await inMenu(), 'and the game does not hear them');

    // The music hushed, Enter starts a game, then a Killer is fired.
    await page.evaluate(() => Module._Mix_VolumeMusic(0));
    // An enemy fires now and then from its first second: a game where one
    // did before the shot is left for a new one.
    let quiet = [], games = 0, started = true;
    do {
      if (games) {
        await page.keyboard.press('Escape');
        await sleep(300);
      }
      await page.keyboard.press('Enter');
      await sleep(400);
      started = started && !(await inMenu());
      const quietFrom = await now();
      await sleep(250);
      quiet = await buffersSince(quietFrom);
    } while (!(quiet.length > 0 && quiet.every((b) => b.peak === 0)) && ++games < 3);
    check(started, 'Enter starts a game');
    check(quiet.length > 0 && quiet.every((b) => b.peak === 0), `silence in play before the first shot (game ${games + 1})`);
    const beforeShot = await picture(page);
    let fireFrom = await now();
    await page.keyboard.down('KeyW');
    const playCpu = await cpuShare(profileDir, bench ? 5000 : 300);
    await page.keyboard.up('KeyW');
    await sleep(300);
    check((await buffersSince(fireFrom)).some((b) => b.peak > 0.01), 'the shot is heard');
    check(await picture(page) !== beforeShot, 'the game moves on in play');
    figures.playCpu = Number(playCpu.toFixed(2));

    // Keys by their letters: on AZERTY the key marked A (QWERTY's Q) turns
    // the target, the one marked W (QWERTY's Z) fires, the one marked Z
    // (QWERTY's W) does nothing.
    const cdp = await page.createCDPSession();
    const typeKey = async (key, code) => {
      const common = { key, code, windowsVirtualKeyCode: key.toUpperCase().charCodeAt(0) };
      await cdp.send('Input.dispatchKeyEvent', { type: 'keyDown', text: key, unmodifiedText: key, ...common });
      await settle(page);
      await cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', ...common });
      await settle(page);
    };
    await sleep(500);
    for (const [key, code, expected] of [['a', 'KeyQ', [[1, button.a], [0, button.a]]],
      ['w', 'KeyZ', [[1, button.x], [0, button.x]]], ['z', 'KeyW', []], ['q', 'KeyA', [[1, button.l], [0, button.l]]],
      ['m', 'Semicolon', []]]) {
      const from = await heardCount(page);
      await typeKey(key, code);
      const got = await heardSince(page, from);
      check(same(got, expected), `AZERTY: the key marked ${key.toUpperCase()} (at ${code}) is heard as ${JSON.stringify(got)}`);
    }

    // A stand-in pad, in the browser's standard layout: each button heard as
    // the desktop maps an Xbox-style pad, the stick and the cross as the
    // handheld's stick.
    const setPad = (pressedButtons, axes) => page.evaluate((down, stick) => {
      window.zqvPad = { id: 'stand-in pad', index: 0, connected: true, mapping: 'standard', timestamp: performance.now(),
        axes: stick.concat([0, 0]), buttons: Array.from({ length: 17 }, (_, i) =>
          ({ pressed: down.includes(i), touched: down.includes(i), value: down.includes(i) ? 1 : 0 })) };
    }, pressedButtons, axes);
    const padSteps = async (steps) => {
      const from = await heardCount(page);
      for (const [down, axes] of steps) {
        await setPad(down, axes);
        await settle(page);
      }
      return heardSince(page, from);
    };
    await setPad([], [0, 0]);
    await sleep(100);
    // A fresh game, chosen with the pad's A, and its Y fires at once.
    await page.keyboard.press('Escape');
    await sleep(300);
    let got = await padSteps([[[0], [0, 0]], [[], [0, 0]]]);
    await sleep(300);
    check(same(got, [[1, button.b], [0, button.b]]) && !(await inMenu()), 'pad A chooses "Start Game" in the menu');
    fireFrom = await now();
    await padSteps([[[3], [0, 0]], [[], [0, 0]]]);
    await sleep(200);
    check((await buffersSince(fireFrom)).some((b) => b.peak > 0.01), 'pad Y fires: the shot is heard');
    for (const [padButton, name, expected] of [[0, 'A', button.b], [1, 'B', button.a], [2, 'X', button.y],
      [3, 'Y', button.x], [4, 'LB', button.l], [5, 'RB', button.r], [8, 'Back', button.select]]) {
      const got = await padSteps([[[padButton], [0, 0]], [[], [0, 0]]]);
      check(same(got, [[1, expected], [0, expected]]), `pad ${name} is heard as button ${expected} (${JSON.stringify(got)})`);
    }
    got = await padSteps([[[], [1, 0]], [[], [1, 1]], [[], [1, 0.1]], [[], [0.2, 0.1]]]);
    check(same(got, [[1, button.right], [0, button.right], [1, button.downRight], [0, button.downRight],
      [1, button.right], [0, button.right]]),
      `the pad's stick: right, down-right, right, then back inside its dead zone (${JSON.stringify(got)})`);
    got = await padSteps([[[12], [1, 0]], [[12, 14], [1, 0]], [[], [1, 0]], [[], [0, 0]]]);
    check(same(got, [[1, button.up], [0, button.up], [1, button.upLeft], [0, button.upLeft], [1, button.right],
      [0, button.right]]), `the cross wins over the stick while held (${JSON.stringify(got)})`);
    got = await padSteps([[[9], [0, 0]], [[], [0, 0]]]);
    await sleep(200);
    check(same(got, [[1, button.start], [0, button.start]]) && await inMenu(), `pad Start goes back to the menu (${JSON.stringify(got)})`);
    await page.evaluate(() => { window.zqvPad = null; });

    // Escape in the menu quits: a clear end, and the keys are the browser's.
    await page.keyboard.press('Escape');
    const ended = await page.waitForFunction(() => document.body.dataset.state === 'ended', { timeout: 5000 })
      .then(() => true, () => false);
    const end = await page.evaluate(() => [document.getElementById('screen').offsetParent === null,
      document.getElementById('message').innerText]);
    check(ended && end[0] && /The game has ended/.test(end[1]) && /Play again/.test(end[1]),
      `Escape in the menu ends the game: the picture goes, "${end[1].replace(/\s+/g, ' ')}" is shown`);
    taken = await shortcuts();
    check(taken.length === 0, `after the end the browser's shortcuts are still its own (taken: ${taken})`);
    check(lateRequests.length === 0, `no request after loading${lateRequests.length ? ': ' + lateRequests : ''}`);
    await page.close();

    if (!bench) {
      await deviceScales(browser, site, log);
      await touchPlay(browser, site, log);
      await offline(browser, site, log);
    }
    check(log.errors.length === 0, `no error on the console${log.errors.length ? ': ' + log.errors.join(' | ') : ''}`);
    check(log.warnings.length === 0,
      `no warning but the ScriptProcessorNode one${log.warnings.length ? ': ' + log.warnings.join(' | ') : ''}`);
  } finally {
    await browser.close();
    site.server.close();
    fs.rmSync(profileDir, { recursive: true, force: true });
  }
  console.log(JSON.stringify(figures));
  if (failures.length) {
    console.log(`${failures.length} checks failed`);
    process.exit(1);
  }
}

// At each display scale every game pixel is a whole block of device pixels,
// all of one colour: read back from a screenshot at the device's resolution.
async function deviceScales(browser, site, log) {
  const page = await openPage(browser, { width: 800, height: 600 }, log);
  await page.goto(site.url, { waitUntil: 'load' });
  await firstFrame(page);
  await blur(page);  // the paused picture stands still
  // 800x600 at 200% is 1600x1200: the picture fits five times exactly.
  for (const [ratio, expected] of [[1, 2], [1.25, 3], [1.5, 3], [2, 5]]) {
    await page.setViewport({ width: 800, height: 600, deviceScaleFactor: ratio });
    await sleep(300);
    const shot = await page.screenshot({ encoding: 'base64' });
    const result = await page.evaluate(async (png, r) => {
      const image = new Image();
      image.src = 'data:image/png;base64,' + png;
      await image.decode();
      const board = document.createElement('canvas');
      board.width = image.naturalWidth;
      board.height = image.naturalHeight;
      const drawn = board.getContext('2d', { willReadFrequently: true });
      drawn.drawImage(image, 0, 0);
      const shotPixels = drawn.getImageData(0, 0, board.width, board.height).data;
      const screen = document.getElementById('screen');
      const game = window.zqvLastFrame;
      const box = screen.getBoundingClientRect();
      const left = Math.round(box.left * r), top = Math.round(box.top * r);
      const scale = Math.round(box.width * r / 320);
      let wrong = 0;
      for (let gy = 0; gy < 240; gy++) {
        for (let gx = 0; gx < 320; gx++) {
          const g = 4 * (gy * 320 + gx);
          for (let dy = 0; dy < scale; dy++) {
            for (let dx = 0; dx < scale; dx++) {
              const s = 4 * ((top + gy * scale + dy) * board.width + left + gx * scale + dx);
              if (Math.abs(shotPixels[s] - game[g]) > 2 || Math.abs(shotPixels[s + 1] - game[g + 1]) > 2 ||
                  Math.abs(shotPixels[s + 2] - game[g + 2]) > 2) wrong++;
            }
          }
        }
      }
      return { scale, wrong, width: board.width, exact: Math.abs(box.width * r - 320 * scale) < 0.01 &&
        Math.abs(box.left * r - left) < 0.01 && Math.abs(box.top * r - top) < 0.01 };
    }, shot, ratio);
    check(result.scale === expected && result.exact && result.wrong === 0 && result.width === 800 * ratio,
      `at ${ratio * 100}% each game pixel is ${result.scale}x${result.scale} device pixels on whole pixels ` +
      `(${result.wrong} device pixels out of place)`);
  }
  await page.close();
}

// A phone: the touch controls in the black around the picture, in portrait
// and landscape; a touch on the stick moves, one on a fire button fires
// once; several touches at once; no scrolling or swiping.
async function touchPlay(browser, site, log) {
  const phone = { width: 360, height: 640, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
  const page = await openPage(browser, phone, log);
  // A phone on the local network has no secure origin: the page's own sum.
  await page.evaluateOnNewDocument(withoutDigest);
  await page.goto(site.url, { waitUntil: 'load' });
  check(await firstFrame(page), 'the files pass the page\'s own SHA-256 check');
  const cdp = await page.createCDPSession();
  const controls = () => page.evaluate(() => {
    const rect = (element) => {
      const r = element.getBoundingClientRect();
      return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, x: (r.left + r.right) / 2, y: (r.top + r.bottom) / 2,
        w: r.width };
    };
    const named = {};
    document.querySelectorAll('#touch > div').forEach((element) => {
      named[element.id || element.textContent.trim()] = rect(element);
    });
    return { screen: rect(document.getElementById('screen')), controls: named, shown: document.body.dataset.touch !== undefined,
      width: innerWidth, height: innerHeight };
  });
  const overlaps = (a, b) => a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
  const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', { type,
    touchPoints: points.map(([x, y, id]) => ({ x, y, id, radiusX: 2, radiusY: 2 })) });
  const laidOut = async (what) => {
    const l = await controls();
    const list = Object.entries(l.controls);
    const inside = list.every(([, r]) => r.left >= 0 && r.top >= 0 && r.right <= l.width && r.bottom <= l.height);
    const clear = list.every(([, r]) => !overlaps(r, l.screen)) &&
      list.every(([a, r], i) => list.slice(i + 1).every(([b, q]) => a === b || !overlaps(r, q)));
    if (!(l.shown && list.length === 6 && inside && clear)) console.log(JSON.stringify(l));
    check(l.shown && list.length === 6 && inside && clear,
      `${what}: the stick, four buttons and START in the black around the picture (${Math.round(l.screen.w)} px wide)`);
    return l;
  };
  let l = await laidOut('portrait');
  const stick = l.controls.stick;
  const tap = async (name, id = 5) => {
    const r = (await controls()).controls[name];
    await touch('touchStart', [[r.x, r.y, id]]);
    await settle(page);
    await touch('touchEnd', []);
    await settle(page);
  };
  // The stick: right, then slid to down-right, then let go.
  let from = await heardCount(page);
  await touch('touchStart', [[stick.x + stick.w * 0.4, stick.y, 1]]);
  await settle(page);
  await touch('touchMove', [[stick.x + stick.w * 0.3, stick.y + stick.w * 0.3, 1]]);
  await settle(page);
  await touch('touchEnd', []);
  await settle(page);
  let got = await heardSince(page, from);
  check(same(got, [[1, button.right], [0, button.right], [1, button.downRight], [0, button.downRight]]),
    `a touch on the stick steers: right, then down-right (${JSON.stringify(got)})`);
  // The turn clockwise chooses in the menu: a game starts.
  from = await heardCount(page);
  await tap('\u21bb');
  await sleep(400);
  got = await heardSince(page, from);
  const menuPixels = await canvasPixels(page);
  check(same(got, [[1, button.b], [0, button.b]]), `the clockwise button chooses "Start Game" (${JSON.stringify(got)})`);
  // Held on the stick, two taps on Killer: two shots, one each.
  await page.evaluate(() => Module._Mix_VolumeMusic(0));
  l = await controls();
  const killer = l.controls.Killer;
  from = await heardCount(page);
  const shipBefore = await picture(page);
  await touch('touchStart', [[stick.x + stick.w * 0.4, stick.y, 1]]);
  await sleep(300);
  for (let n = 0; n < 2; n++) {
    await touch('touchStart', [[stick.x + stick.w * 0.4, stick.y, 1], [killer.x, killer.y, 2 + n]]);
    await sleep(200);
    await settle(page);
    // This chromium ends the points that a touchEnd names.
    await touch('touchEnd', [[killer.x, killer.y, 2 + n]]);
    await settle(page);
  }
  await touch('touchEnd', []);
  await settle(page);
  got = await heardSince(page, from);
  check(same(got, [[1, button.right], [1, button.x], [0, button.x], [1, button.x], [0, button.x], [0, button.right]]),
    `the stick held while Killer is touched twice: two shots (${JSON.stringify(got)})`);
  check(await picture(page) !== shipBefore && menuPixels.length > 0, 'the game moves on under touch play');
  // A swipe across the picture neither scrolls nor leaves the page.
  const before = await page.evaluate(() => [location.href, history.length]);
  await touch('touchStart', [[20, 100, 7]]);
  for (let x = 40; x <= 340; x += 60) {
    await touch('touchMove', [[x, 110, 7]]);
    await sleep(20);
  }
  await touch('touchEnd', []);
  await sleep(300);
  const afterSwipe = await page.evaluate(() => [location.href, history.length, scrollX, scrollY,
    getComputedStyle(document.body).touchAction, getComputedStyle(document.documentElement).overscrollBehaviorX]);
  check(same(afterSwipe.slice(0, 4), before.concat([0, 0])) && afterSwipe[4] === 'none' && afterSwipe[5] === 'none',
    `a swipe neither scrolls, zooms nor goes back a page (${JSON.stringify(afterSwipe)})`);

  // Landscape: the controls move to the sides.
  await page.setViewport({ ...phone, width: 640, height: 360 });
  await sleep(300);
  l = await laidOut('landscape');
  from = await heardCount(page);
  await tap('Freezer', 9);
  await tap('START', 10);
  await sleep(300);
  got = await heardSince(page, from);
  check(same(got, [[1, button.y], [0, button.y], [1, button.start], [0, button.start]]),
    `landscape: Freezer, then START (${JSON.stringify(got)})`);
  await page.close();
}

// After one visit the service worker keeps the files: with the server gone
// and the network off the game starts again.
async function offline(browser, site, log) {
  const page = await openPage(browser, { width: 800, height: 600 }, log);
  await page.goto(site.url, { waitUntil: 'load' });
  await firstFrame(page);
  const kept = await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    const names = await caches.keys();
    const cache = await caches.open(names.find((name) => name.startsWith('zqv-')));
    return (await cache.keys()).map((request) => new URL(request.url).pathname);
  }).catch((error) => String(error));
  check(['/zqv.js', '/zqv.wasm', '/zqv.data', '/index.html'].every((file) => kept.includes(file)),
    `a service worker keeps the files (${kept})`);
  site.rules.down = true;
  await page.setOfflineMode(true);
  await page.reload({ waitUntil: 'load' }).catch(() => {});
  const played = await firstFrame(page, 10000);
  check(played && await page.evaluate(() => document.body.dataset.state === 'playing'),
    'with the network gone the page plays again');
  const manifest = await page.evaluate(async () => {
    const link = document.querySelector('link[rel="manifest"]');
    const data = await (await fetch(link.href)).json();
    const icons = await Promise.all(data.icons.map(async (icon) => (await fetch(icon.src)).ok && icon.sizes));
    return { name: data.name, display: data.display, icons };
  }).catch((error) => ({ error: String(error) }));
  check(manifest.name === 'Z.Q.V' && manifest.icons && manifest.icons.includes('256x256') && manifest.icons.every(Boolean),
    `the web manifest names the game and its icons, kept offline too (${JSON.stringify(manifest)})`);
  await page.setOfflineMode(false);
  delete site.rules.down;
  await page.close();
}

main().catch((error) => {
  console.log(`FAILED: ${error.stack || error}`);
  process.exit(1);
});
