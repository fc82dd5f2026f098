// Plays the web release in one browser through puppeteer-core (CDP for Chromium, WebDriver BiDi
// for Firefox) and checks it against the Linux game: the first frame, every key, Escape, the
// console, a device pixel ratio of 2, and a browser without WebGL. The page's clocks are fixed
// (the pieces' seed) and stopped (no piece falls), so each frame is known exactly; the frame
// matcher (tests/support/FrameMatch.cpp) finds the state a screenshot shows and replays the keys
// with the Linux game's rules.
// Usage: node play-in-browser.mjs <chromium|firefox> <page address> <work folder> <frame matcher>
// Prints what it measured and a FAILED line per failure; exits 0 when all passed, 1 when any
// failed, 3 when the browser cannot start at all.
import { execFileSync } from 'node:child_process';
import { mkdirSync } from 'node:fs';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const [browserName, address, work, matcher] = process.argv.slice(2);
mkdirSync(work, { recursive: true });

// 2026-01-01 00:00 UTC, at which the game draws shape 2 (turned clockwise and counter-clockwise
// it shows two different pictures); the seed is counted in 100-nanosecond units.
const clockMs = 1767225600000;
const clockTicks = String(BigInt(clockMs) * 10000n);
// What the game writes as it starts, after its GL version line, as on the desktop.
const reports = ['Compiling shader : res/texture.frag', 'Compiling shader : res/texture.vert',
  'Compiling shader : res/text.frag', 'Compiling shader : res/text.vert', 'Linking program',
  'Linking program'];

let failures = 0;
function fail(what) {
  console.log(`FAILED ${browserName}: ${what}`);
  failures += 1;
}
function check(condition, what) {
  if (!condition) {
    fail(what);
  }
  return condition;
}

function launch({ webgl }) {
  if (browserName === 'chromium') {
    // SwiftShader draws WebGL 2 where there is no GPU; the sandbox cannot start as root.
    const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader'];
    if (process.getuid() === 0) {
      args.push('--no-sandbox');
    }
    if (!webgl) {
      args.push('--disable-webgl');
    }
    return puppeteer.launch({ browser: 'chrome', executablePath: '/usr/bin/chromium',
      headless: true, args, defaultViewport: null });
  }
  // Firefox headless has no WebGL at all; on the tests' X server it draws through Mesa.
  return puppeteer.launch({ browser: 'firefox', executablePath: '/usr/bin/firefox-esr',
    headless: false, defaultViewport: null,
    extraPrefsFirefox: webgl ? {} : { 'webgl.disabled': true } });
}

// Runs in the page before its own scripts: fixes the wall clock, stops the game's clock and
// counts the animation frames the game waits for (one a frame).
function fixClocks(ms) {
  const realNow = performance.now.bind(performance);
  const requestFrame = window.requestAnimationFrame.bind(window);
  const test = { realNow, frames: 0, firstFrame: null };
  window.skewbloxTest = test;
  Date.now = () => ms;
  performance.now = () => 0;
  window.requestAnimationFrame = callback => {
    test.frames += 1;
    if (test.firstFrame === null) {
      test.firstFrame = realNow();
    }
    return requestFrame(callback);
  };
}

async function openGame(browser, { deviceScaleFactor = 1, height = 800 } = {}) {
  const page = await browser.newPage();
  await page.setViewport({ width: 1000, height, deviceScaleFactor });
  const consoleLines = [];
  page.on('console', message => consoleLines.push({ type: message.type(), text: message.text() }));
  await page.evaluateOnNewDocument(fixClocks, clockMs);
  await page.goto(address);
  return { page, consoleLines };
}

const framesShown = page => page.evaluate(() => window.skewbloxTest.frames);
async function frames(page, count) {
  const target = (await framesShown(page)) + count;
  await page.waitForFunction(wanted => window.skewbloxTest.frames >= wanted,
    { polling: 20, timeout: 10000 }, target);
}
const statusText = page => page.$eval('#status', element => element.textContent);
const sleep = ms => new Promise(resolve => setTimeout(resolve, ms));

async function shoot(page, name) {
  const file = path.join(work, `${browserName}-${name}.png`);
  await (await page.$('#game')).screenshot({ path: file });
  return file;
}

function match(args) {
  return execFileSync(matcher, ['--clock', clockTicks, ...args],
    { encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'] }).trim().split('\n').pop();
}
function matchOrFail(args, what) {
  try {
    return match(args);
  } catch (failure) {
    fail(`${what}: ${String(failure.stderr || failure.message).trim().split('\n').pop()}`);
    return null;
  }
}

async function press(page, code) {
  await page.keyboard.press(code);
}

// The game's first frames, or a failure that says what the page shows instead.
async function firstFrames(page) {
  try {
    await frames(page, 3);
  } catch {
    throw new Error(`the game draws no frame; the page says: ${await statusText(page)}`);
  }
}

async function playChecks(browser) {
  const { page, consoleLines } = await openGame(browser);
  await firstFrames(page);
  const firstFrame = await page.evaluate(() => window.skewbloxTest.firstFrame);
  const f0 = await framesShown(page);
  await sleep(2000);
  const perSecond = ((await framesShown(page)) - f0) / 2;
  console.log(`${browserName}: first frame ${Math.round(firstFrame)} ms after the page began to load; ` +
    `${perSecond} frames a second`);

  const logged = consoleLines.filter(line => line.type === 'log' && line.text !== '').map(line => line.text);
  check(/^OpenGL ES 3\.0 \(WebGL 2\.0/.test(logged[0] || ''), `the first console line is no WebGL 2 version: ${logged[0]}`);
  check(JSON.stringify(logged.slice(1)) === JSON.stringify(reports),
    `the console lines are not the game's reports: ${JSON.stringify(logged.slice(1))}`);

  check(await page.evaluate(() => document.activeElement.id) === 'game', 'the canvas has no focus at load');
  await page.click('h1');
  await page.click('#game');
  check(await page.evaluate(() => document.activeElement.id) === 'game', 'a click gives the canvas no focus');

  const first = await shoot(page, 'first');
  const found = matchOrFail([first], 'the first frame is not the Linux game\'s');
  if (found) {
    console.log(`${browserName}: the first frame is the Linux game's: ${found}`);
  }

  // Each step: what the browser does, and the key the Linux game's rules take for it.
  const steps = [
    ['left', async () => { // held for many frames: one move, no repeat
      await page.keyboard.down('ArrowLeft');
      await frames(page, 10);
      await page.keyboard.up('ArrowLeft');
    }],
    ['right', () => press(page, 'ArrowRight')],
    ['up', () => press(page, 'ArrowUp')],
    ['semicolon', () => press(page, 'Semicolon')], // the key right of L
    ['down', () => press(page, 'ArrowDown')],
    ['none', () => press(page, 'ShiftRight')],
    ['left', () => page.evaluate(() => { // pressed and let go between two frames
      for (const type of ['keydown', 'keyup']) {
        window.dispatchEvent(new KeyboardEvent(type, { code: 'ArrowLeft', key: 'ArrowLeft' }));
      }
    })],
    ['shift', () => press(page, 'ShiftLeft')],
    ['shift', () => press(page, 'ShiftLeft')], // once per piece
    ['space', () => press(page, ' ')],
  ];
  const chain = [first];
  for (const [index, [key, act]] of steps.entries()) {
    await act();
    await frames(page, 3);
    chain.push(key, await shoot(page, `${index + 1}-${key}`));
  }
  if (found && matchOrFail(chain, 'the keys do not act as on the desktop')) {
    console.log(`${browserName}: ${steps.length} key steps act as on the desktop`);
  }

  // Arrows and Space never scroll the page, even where it is taller than the window.
  await page.setViewport({ width: 1000, height: 300 });
  await page.evaluate(() => window.scrollTo(0, 0));
  for (const code of ['ArrowDown', ' ', 'ArrowDown']) {
    await press(page, code);
  }
  await frames(page, 2);
  const scrolled = await page.evaluate(() => window.scrollY);
  check(scrolled === 0, `the game's keys scrolled the page by ${scrolled} pixels`);

  await press(page, 'Escape');
  try {
    await page.waitForFunction(() => document.getElementById('status').textContent.includes('status'),
      { timeout: 5000 });
  } catch {
    // the check below says what the page shows
  }
  const ended = await statusText(page);
  check(ended === 'The game has ended (status 0).', `after Escape the page says: ${ended}`);
  if (check(await page.$eval('#again', button => !button.hidden), 'no way to play again after Escape')) {
    try {
      await Promise.all([page.waitForNavigation({ timeout: 10000 }), page.click('#again')]);
      await firstFrames(page);
      console.log(`${browserName}: Escape ends the game with status 0, and it plays again`);
    } catch (failure) {
      fail(`"Play again" does not start the game again: ${failure.message}`);
    }
  }
  await page.close();
}

async function pixelRatioChecks(browser) {
  const { page } = await openGame(browser, { deviceScaleFactor: 2 });
  await firstFrames(page);
  const size = await page.$eval('#game', canvas => {
    const gl = canvas.getContext('webgl2');
    return `${canvas.width} x ${canvas.height}, drawn ${gl.drawingBufferWidth} x ${gl.drawingBufferHeight}`;
  });
  check(size === '1600 x 1200, drawn 1600 x 1200', `at a device pixel ratio of 2 the canvas is ${size}`);
  const shot = await shoot(page, 'ratio-2');
  // One pixel of every two by two: the scene at twice the pixels shows the same tiles.
  const halved = path.join(work, `${browserName}-ratio-2-halved.png`);
  execFileSync('convert', [shot, '-sample', '800x600!', halved]);
  const found = matchOrFail(['--tiles-only', halved],
    'at a device pixel ratio of 2 the tiles are not the Linux game\'s');
  if (found) {
    console.log(`${browserName}: at a device pixel ratio of 2 the frame is drawn at 1600 x 1200 and its tiles are the Linux game's`);
  }
  await page.close();
}

async function noWebGlChecks() {
  const browser = await launch({ webgl: false });
  try {
    const { page, consoleLines } = await openGame(browser);
    try {
      await page.waitForFunction(() => document.getElementById('status').textContent.includes('status'),
        { timeout: 20000 });
    } catch {
      // the check below says what the page shows
    }
    const shown = await statusText(page);
    check(shown.startsWith('Failed to open GLFW window.') && shown.includes('(status 1)'),
      `without WebGL the page says: ${shown}`);
    check(consoleLines.some(line => line.type === 'error' && line.text === 'Failed to open GLFW window.'),
      'without WebGL the console has no "Failed to open GLFW window."');
    console.log(`${browserName}: without WebGL the page says: ${shown}`);
  } finally {
    await browser.close();
  }
}

let browser;
try {
  browser = await launch({ webgl: true });
} catch (failure) {
  console.log(`SKIPPED ${browserName}: it cannot start here: ${String(failure.message).split('\n')[0]}`);
  process.exit(3);
}
try {
  console.log(`${browserName}: ${await browser.version()}`);
  await playChecks(browser);
  await pixelRatioChecks(browser);
} catch (failure) {
  fail(failure.stack || String(failure));
} finally {
  await browser.close();
}
try {
  await noWebGlChecks();
} catch (failure) {
  fail(failure.stack || String(failure));
}
process.exit(failures === 0 ? 0 : 1);
