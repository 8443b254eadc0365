// The built site in a real headless chromium, served from 127.0.0.1: the
// first menu frame read back from the canvas equals the desktop's; the clock
// stops while the page is out of focus; the music plays once a key is
// pressed; Alt+Enter and F11 are the screen's; Enter starts a game and a
// fire key fires, heard alone in the captured samples with the music hushed;
// Escape twice ends the game; no console error and no request after
// loading. Prints its figures as JSON.
//   node page_test.js URL REFERENCE_FRAME [--bench]
'use strict';
const fs = require('fs');
const path = require('path');
const puppeteer = require('puppeteer-core');

const [url, referencePath, benchFlag] = process.argv.slice(2);
const bench = benchFlag === '--bench';
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const failures = [];
function check(ok, what) {
  console.log(`${ok ? 'ok' : 'FAILED'}: ${what}`);
  if (!ok) failures.push(what);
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

async function main() {
  const profileDir = fs.mkdtempSync(path.join(require('os').tmpdir(), 'zqv-chromium-'));
  const args = ['--headless=new', '--disable-gpu', '--window-size=800,600', '--no-first-run',
    '--no-default-browser-check', '--disable-background-networking', '--disable-extensions',
    '--disable-sync', '--disable-component-update', '--mute-audio', `--user-data-dir=${profileDir}`];
  // Chromium refuses to run as root inside its sandbox.
  if (process.geteuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: process.env.ZQV_CHROMIUM || '/usr/bin/chromium',
    headless: true, args, userDataDir: profileDir, timeout: 60000 });
  const figures = {};
  try {
    const page = await browser.newPage();
    const errors = [];
    page.on('console', (message) => { if (message.type() === 'error') errors.push(message.text()); });
    page.on('pageerror', (error) => errors.push(String(error)));
    let loaded = false;
    const lateRequests = [];
    page.on('request', (request) => { if (loaded) lateRequests.push(request.url()); });
    // The first frame as the canvas holds it, before the menu moves on.
    await page.evaluateOnNewDocument(() => {
      const put = CanvasRenderingContext2D.prototype.putImageData;
      CanvasRenderingContext2D.prototype.putImageData = function (...rest) {
        put.apply(this, rest);
        if (!window.zqvFirstCanvas) window.zqvFirstCanvas = Array.from(this.getImageData(0, 0, 320, 240).data);
      };
    });
    await page.goto(url, { waitUntil: 'load' });
    await page.waitForFunction(() => window.Module && Module.zqvFrames > 0, { timeout: 20000 });
    loaded = true;
    figures.firstFrameMs = Math.round(await page.evaluate(() => Module.zqvFirstFrameMs));
    check(figures.firstFrameMs <= 2000, `first frame within 2 s (${figures.firstFrameMs} ms)`);
    check(await page.title() === 'Z.Q.V', 'the page is titled Z.Q.V');

    const reference = fs.readFileSync(referencePath);
    const differingPixels = (canvas) => {
      let differ = 0;
      for (let i = 0; i < 320 * 240; i++) {
        const r = canvas[4 * i], g = canvas[4 * i + 1], b = canvas[4 * i + 2];
        if ((((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3)) !== reference.readUInt16LE(2 * i)) differ++;
      }
      return differ;
    };
    const differ = differingPixels(await page.evaluate(() => window.zqvFirstCanvas));
    check(differ === 0, `first menu frame equals the desktop's (${differ} pixels differ)`);
    // The menu moves only its arrows over the backdrop; play shows the field.
    const inMenu = async () => differingPixels(await page.evaluate(() =>
      Array.from(document.getElementById('screen').getContext('2d').getImageData(0, 0, 320, 240).data))) <
      320 * 240 / 10;
    const scale = await page.evaluate(() => document.getElementById('screen').style.width);
    check(scale === '640px', `the picture is scaled by the largest whole number that fits (${scale} of 800x600)`);

    // Animation frames, and the frames the game showed in them (a late
    // animation frame runs more than one pass).
    await page.evaluate(() => {
      window.zqvAnimationFrames = 0;
      const count = () => { window.zqvAnimationFrames++; requestAnimationFrame(count); };
      requestAnimationFrame(count);
    });
    const counts = () => page.evaluate(() => [window.zqvAnimationFrames, Module.zqvFrames]);
    const seconds = bench ? 5 : 1;
    const counts0 = await counts();
    const menuCpu = await cpuShare(profileDir, seconds * 1000);
    const counts1 = await counts();
    figures.framesPerSecond = Math.round((counts1[0] - counts0[0]) / seconds);
    figures.passesPerSecond = Math.round((counts1[1] - counts0[1]) / seconds);
    figures.menuCpu = Number(menuCpu.toFixed(2));
    check(figures.passesPerSecond >= 30, `frames keep coming (${figures.passesPerSecond} a second)`);

    // Out of focus the clock stops: the animated menu stands still.
    const picture = () => page.evaluate(() => document.getElementById('screen').toDataURL());
    await page.evaluate(() => window.dispatchEvent(new Event('blur')));
    await sleep(100);
    const stopped = await picture();
    await sleep(400);
    check(await picture() === stopped, 'the menu stands still while the page is out of focus');
    await page.evaluate(() => window.dispatchEvent(new Event('focus')));
    await sleep(400);
    check(await picture() !== stopped, 'the menu moves on once the page has focus again');

    // Sound starts on the first key; the test listens to every buffer.
    check(await page.evaluate(() => getComputedStyle(document.getElementById('hint')).display !== 'none'),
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
    check(await page.evaluate(() => getComputedStyle(document.getElementById('hint')).display === 'none'),
      'the hint goes once the sound starts');

    // Alt+Enter is the screen's, never the game's: the menu stays.
    await page.keyboard.down('Alt');
    await page.keyboard.press('Enter');
    await page.keyboard.up('Alt');
    await sleep(300);
    check(await page.evaluate(() => document.fullscreenElement !== null), 'Alt+Enter gives full screen');
    check(await inMenu(), 'Alt+Enter does not choose in the menu');
    await page.keyboard.press('F11');
    await sleep(300);
    check(await page.evaluate(() => document.fullscreenElement === null), 'F11 leaves full screen');

    // The music hushed, Enter starts a game, then a Killer is fired.
    await page.evaluate(() => Module._Mix_VolumeMusic(0));
    await page.keyboard.press('Enter');
    await sleep(600);
    check(!(await inMenu()), 'Enter starts a game');
    const quietFrom = await page.evaluate(() => performance.now());
    await sleep(400);
    const quiet = await page.evaluate((t) => window.zqvBuffers.filter((b) => b.at > t), quietFrom);
    check(quiet.length > 0 && quiet.every((b) => b.peak === 0), 'silence in play before the first shot');
    const beforeShot = await picture();
    const fireFrom = await page.evaluate(() => performance.now());
    await page.keyboard.down('KeyW');
    const playCpu = await cpuShare(profileDir, bench ? 5000 : 300);
    await page.keyboard.up('KeyW');
    await sleep(300);
    const shot = await page.evaluate((t) => window.zqvBuffers.filter((b) => b.at > t), fireFrom);
    check(shot.some((b) => b.peak > 0.01), 'the shot is heard');
    check(await picture() !== beforeShot, 'the game moves on in play');
    figures.playCpu = Number(playCpu.toFixed(2));

    // Escape abandons the game, and in the menu quits it.
    await page.keyboard.press('Escape');
    await sleep(300);
    check(await inMenu(), 'Escape in play goes back to the menu');
    await page.keyboard.press('Escape');
    const ended = await page.waitForFunction(() => document.body.dataset.state === 'ended', { timeout: 5000 })
      .then(() => true, () => false);
    check(ended, 'Escape twice ends the game');
    check(errors.length === 0, `no error on the console${errors.length ? ': ' + errors.join(' | ') : ''}`);
    check(lateRequests.length === 0, `no request after loading${lateRequests.length ? ': ' + lateRequests : ''}`);
  } finally {
    await browser.close();
    fs.rmSync(profileDir, { recursive: true, force: true });
  }
  console.log(JSON.stringify(figures));
  if (failures.length) {
    console.log(`${failures.length} checks failed`);
    process.exit(1);
  }
}

main().catch((error) => {
  console.log(`FAILED: ${error.stack || error}`);
  process.exit(1);
});
