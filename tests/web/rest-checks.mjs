// What the game costs the browser, measured and printed, judged by no one (a shared machine's
// figures vary): the CPU of the process that draws the page (Chromium's GPU process, which runs
// WebGL in software here; Firefox's parent process) over a span at rest, with the real clock and
// the piece falling a row a second, and over a span in which the picture changes every frame
// (a tap of Left or Right at each animation frame), with the frames a second there.
import { readFileSync, readdirSync } from 'node:fs';
import { browserName, firstFrames, openGame, skip, sleep } from './session.mjs';

const spanMs = 10000;
const ticksPerSecond = 100; // the kernel's USER_HZ, in which /proc gives CPU times

// Runs in the page: the real clock, and once asked, a tap of Left or Right in turn at the start of
// each of the game's animation frames, which the game reads in that frame.
function realClockAndTaps() {
  const test = window.skewbloxTest;
  performance.now = test.realNow;
  const request = window.requestAnimationFrame;
  let left = true;
  window.requestAnimationFrame = callback => request(time => {
    if (test.tapEveryFrame) {
      const code = left ? 'ArrowLeft' : 'ArrowRight';
      left = !left;
      for (const type of ['keydown', 'keyup']) {
        window.dispatchEvent(new KeyboardEvent(type, { code, key: code }));
      }
    }
    callback(time);
  });
}

// Everything below the root process, as pids.
function descendants(root) {
  const children = new Map();
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) {
      continue;
    }
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, 'utf8');
      const parent = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
      children.set(parent, [...(children.get(parent) || []), Number(entry)]);
    } catch {
      // gone meanwhile
    }
  }
  const found = [];
  for (let queue = [root]; queue.length > 0;) {
    const pid = queue.shift();
    found.push(pid);
    queue = queue.concat(children.get(pid) || []);
  }
  return found;
}
function cpuTicks(pid) {
  const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
  const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
  return Number(fields[11]) + Number(fields[12]); // utime and stime
}
const commandLine = pid => readFileSync(`/proc/${pid}/cmdline`, 'utf8');

// The process that draws: Chromium's GPU process, Firefox's parent.
function drawingProcess(browser) {
  const root = browser.process().pid;
  if (browserName !== 'chromium') {
    return { pid: root, name: 'parent process' };
  }
  const gpu = descendants(root).find(pid => commandLine(pid).includes('--type=gpu-process'));
  return gpu === undefined ? null : { pid: gpu, name: 'GPU process' };
}

async function measure(page, process) {
  const frames0 = await page.evaluate(() => window.skewbloxTest.frames);
  const ticks0 = cpuTicks(process.pid);
  await sleep(spanMs);
  const cores = (cpuTicks(process.pid) - ticks0) / ticksPerSecond / (spanMs / 1000);
  const perSecond = ((await page.evaluate(() => window.skewbloxTest.frames)) - frames0) / (spanMs / 1000);
  return { cores: cores.toFixed(2), perSecond: perSecond.toFixed(1) };
}

export async function restChecks(browser) {
  if (typeof browser.process !== 'function') {
    skip('what the game costs at rest: the browser\'s driver names no process of the browser to measure');
    return;
  }
  const process = drawingProcess(browser);
  if (process === null) {
    console.log(`${browserName}: no GPU process found to measure`);
    return;
  }
  const { page } = await openGame(browser, { before: [realClockAndTaps] });
  await firstFrames(page);
  await sleep(1000);
  const rest = await measure(page, process);
  await page.evaluate(() => { window.skewbloxTest.tapEveryFrame = true; });
  const changing = await measure(page, process);
  console.log(`${browserName}: the ${process.name} at rest over ${spanMs / 1000} s: ${rest.cores} cores, ` +
    `${rest.perSecond} frames a second; changing every frame: ${changing.cores} cores, ${changing.perSecond} frames a second`);
  await page.close();
}
