// What every check of the web release shares: the browser under test, its pages with fixed
// clocks, bounded waits, screenshots and the Linux game's frame matcher
// (tests/support/FrameMatch.cpp), and the failures and skips the run reports.
import { execFileSync, spawnSync } from 'node:child_process';
import { writeFileSync } from 'node:fs';
import path from 'node:path';
import puppeteer from 'puppeteer-core';
import { WebDriverBrowser } from './webdriver-browser.mjs';

export const [browserName, address, work, matcher, releaseFolder, newerRelease] = process.argv.slice(2);

// 2026-01-01 00:00 UTC, at which the game draws shape 2 (turned clockwise and counter-clockwise
// it shows two different pictures); the seed is counted in 100-nanosecond units.
const clockMs = 1767225600000;
const clockTicks = String(BigInt(clockMs) * 10000n);

// The longest any one thing is waited for: a page's load, a browser's start, a run of frames.
export const waitLimitMs = 30000;

let failures = 0;
export const failed = () => failures > 0;
export function fail(what) {
  console.log(`FAILED ${browserName}: ${what}`);
  failures += 1;
}
export function check(condition, what) {
  if (!condition) {
    fail(what);
  }
  return condition;
}
// Said after the browser's name: a line that starts with SKIPPED marks the whole part as skipped,
// as where a browser cannot start at all.
export function skip(what) {
  console.log(`${browserName}: SKIPPED ${what}`);
}

// Fails with a line that names what was waited for, rather than hanging.
export async function bounded(promise, what, ms = waitLimitMs) {
  let timer;
  const limit = new Promise((resolve, reject) => {
    timer = setTimeout(() => reject(new Error(`waited ${ms} ms for ${what}`)), ms);
  });
  try {
    return await Promise.race([promise, limit]);
  } finally {
    clearTimeout(timer);
  }
}
export function waitFor(page, test, what, ms = waitLimitMs, ...args) {
  return bounded(page.waitForFunction(test, { polling: 20, timeout: ms }, ...args).catch(failure => {
    throw new Error(`waited ${ms} ms for ${what}: ${failure.message.split('\n')[0]}`);
  }), what, ms + 1000);
}

export function launch({ webgl }) {
  if (browserName === 'webkit') {
    return bounded(WebDriverBrowser.launch({ pageAddress: address, site: releaseFolder, limitMs: waitLimitMs }),
      'WebKit to start');
  }
  if (browserName === 'chromium') {
    // SwiftShader draws WebGL 2 where there is no GPU; the sandbox cannot start as root.
    const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader'];
    if (process.getuid() === 0) {
      args.push('--no-sandbox');
    }
    if (!webgl) {
      args.push('--disable-webgl');
    }
    return bounded(puppeteer.launch({ browser: 'chrome', executablePath: '/usr/bin/chromium',
      headless: true, args, defaultViewport: null, timeout: waitLimitMs }), 'Chromium to start');
  }
  // Firefox headless has no WebGL at all; on the tests' X server it draws through Mesa.
  return bounded(puppeteer.launch({ browser: 'firefox', executablePath: '/usr/bin/firefox-esr',
    headless: false, defaultViewport: null, timeout: waitLimitMs,
    extraPrefsFirefox: webgl ? {} : { 'webgl.disabled': true } }), 'Firefox to start');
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

// A page of the game. Each of before's functions runs in the page ahead of its scripts too.
export async function openGame(browser, { width = 1000, height = 800, deviceScaleFactor = 1,
  hasTouch = false, isMobile = false, before = [], at = address } = {}) {
  const page = await browser.newPage();
  await page.setViewport({ width, height, deviceScaleFactor, hasTouch, isMobile });
  const consoleLines = [];
  page.on('console', message => consoleLines.push({ type: message.type(), text: message.text() }));
  await page.evaluateOnNewDocument(fixClocks, clockMs);
  for (const script of before) {
    await page.evaluateOnNewDocument(script);
  }
  await load(page, () => page.goto(at, { timeout: waitLimitMs }), 'the page to load');
  return { page, consoleLines };
}
export function load(page, navigate, what) {
  return bounded(navigate(), what, waitLimitMs + 1000);
}

const framesShown = page => page.evaluate(() => window.skewbloxTest.frames);
export async function frames(page, count) {
  const target = (await framesShown(page)) + count;
  await waitFor(page, wanted => window.skewbloxTest.frames >= wanted, `${count} frames`,
    waitLimitMs, target);
}
export const statusText = page => page.$eval('#status', element => element.textContent);
export const sleep = ms => new Promise(resolve => setTimeout(resolve, ms));

// The game's first frames, or a failure that says what the page shows instead.
export async function firstFrames(page) {
  try {
    await frames(page, 3);
  } catch (failure) {
    throw new Error(`the game draws no frame (${failure.message}); the page says: ${await statusText(page)}`);
  }
}

// The window size at which the page gives the canvas exactly 800 x 600 CSS pixels, the Linux
// game's frame, so that a screenshot is compared pixel for pixel.
export async function fitFrameExactly(page, deviceScaleFactor = 1) {
  const wide = 1200;
  await page.setViewport({ width: wide, height: 800, deviceScaleFactor });
  const around = await page.evaluate(() => window.innerHeight - document.getElementById('stage').clientHeight);
  await page.setViewport({ width: wide, height: 600 + around, deviceScaleFactor });
  await frames(page, 2);
  const size = await page.$eval('#game', canvas => {
    const box = canvas.getBoundingClientRect();
    return `${box.width} x ${box.height}`;
  });
  if (size !== '800 x 600') {
    throw new Error(`at ${wide} x ${600 + around} the canvas is ${size} CSS pixels, not 800 x 600`);
  }
}

// The canvas as it has settled: two shots in a row alike to the byte. A busy Chromium can hand
// over its compositor's low-resolution tiles of the page for a moment, a blurred picture of the
// frame that the game never drew.
const settleTries = 10;
export async function shoot(page, name) {
  const file = path.join(work, `${browserName}-${name}.png`);
  const canvas = await page.$('#game');
  let last = null;
  for (let tries = 0; tries < settleTries; ++tries) {
    const shot = await bounded(canvas.screenshot(), `a screenshot (${name})`);
    if (last !== null && Buffer.compare(shot, last) === 0) {
      break;
    }
    last = shot;
  }
  writeFileSync(file, last);
  return file;
}
// A screenshot of a canvas of any size, sampled to the Linux game's 800 x 600 units: each tile's
// middle keeps its colour, the glyphs' edges do not (so with --tiles-only).
export async function shootScaled(page, name) {
  const shot = await shoot(page, name);
  const scaled = path.join(work, `${browserName}-${name}-800x600.png`);
  execFileSync('convert', [shot, '-sample', '800x600!', scaled]);
  return scaled;
}

// How many pixels differ between two screenshots, but for the focus ring's two pixels at the edge.
export function differingPixels(a, b) {
  const inner = [a, b].map(file => {
    const shaved = file.replace(/\.png$/, '-inner.png');
    execFileSync('convert', [file, '-shave', '3x3', shaved]);
    return shaved;
  });
  const result = spawnSync('compare', ['-metric', 'AE', ...inner, 'null:'], { encoding: 'utf8' });
  return Number.parseFloat(result.stderr);
}

export function match(args) {
  return execFileSync(matcher, ['--clock', clockTicks, ...args],
    { encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'] }).trim().split('\n').pop();
}
export function matchOrFail(args, what) {
  try {
    return match(args);
  } catch (failure) {
    fail(`${what}: ${String(failure.stderr || failure.message).trim().split('\n').pop()}`);
    return null;
  }
}

// Steps of [Linux key, what the browser does]: each must leave the frame the Linux game's rules
// give for that key. Says how many acted as they should, under the name given.
export async function playSteps(page, name, first, steps, { scaled = false } = {}) {
  const chain = [first];
  for (const [index, [key, act]] of steps.entries()) {
    await act();
    await frames(page, 3);
    const shotName = `${name}-${index + 1}-${key}`;
    chain.push(key, scaled ? await shootScaled(page, shotName) : await shoot(page, shotName));
  }
  const found = matchOrFail(scaled ? ['--tiles-only', ...chain] : chain,
    `${name}: the frames are not the Linux game's`);
  if (found) {
    console.log(`${browserName}: ${steps.length} ${name} steps act as on the desktop`);
  }
  return chain[chain.length - 1];
}

// Waits for the game's end and checks what the page then shows.
export async function gameEnd(page, what) {
  await waitFor(page, () => !document.getElementById('again').hidden, `the game to end after ${what}`);
}
