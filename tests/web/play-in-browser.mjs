// Plays the web release in one browser through puppeteer-core (CDP for Chromium, WebDriver BiDi
// for Firefox) and checks it against the Linux game: the keyboard and the page's own behaviour,
// a resize and a page hidden and shown again, the layout at five screens, touch, the touch controls
// pressed every other way, gamepads, a device pixel ratio of 2, what the game costs the browser at
// rest and changing every frame (measured, not judged), offline play and a browser without
// WebGL. The page's clocks are fixed (the pieces' seed) and stopped (no piece
// falls), so each frame is known exactly; the frame matcher (tests/support/FrameMatch.cpp) finds
// the state a screenshot shows and replays the steps with the Linux game's rules.
// Usage: node play-in-browser.mjs <chromium|firefox> <page address> <work folder> <frame matcher>
//        <served folder, a link> <a newer release's folder>
// Prints what it measured, a FAILED line per failure and a SKIPPED line for what the browser
// cannot do here; exits 0 when all passed, 1 when any failed, 3 when the browser cannot start.
import { execFileSync } from 'node:child_process';
import { mkdirSync } from 'node:fs';
import path from 'node:path';
import { controlChecks } from './control-checks.mjs';
import { hiddenChecks } from './hidden-checks.mjs';
import { keyChecks, pageKeyChecks } from './key-checks.mjs';
import { layoutChecks, noFullScreenChecks, safeAreaChecks } from './layout-checks.mjs';
import { offlineChecks } from './offline-checks.mjs';
import { padChecks } from './pad-checks.mjs';
import { restChecks } from './rest-checks.mjs';
import { touchChecks } from './touch-checks.mjs';
import { browserName, check, fail, failed, firstFrames, fitFrameExactly, launch, matchOrFail, openGame, shoot,
  skip, statusText, waitFor, work } from './session.mjs';

mkdirSync(work, { recursive: true });

async function pixelRatioChecks(browser) {
  if (browserName === 'webkit') {
    skip('a device pixel ratio of 2: WebKitWebDriver cannot set one');
    return;
  }
  const { page } = await openGame(browser, { deviceScaleFactor: 2 });
  await firstFrames(page);
  await fitFrameExactly(page, 2);
  const size = await page.$eval('#game', canvas => {
    const gl = canvas.getContext('webgl2');
    const box = canvas.getBoundingClientRect();
    return `${box.width} x ${box.height} CSS pixels, ${canvas.width} x ${canvas.height}, drawn ${gl.drawingBufferWidth} x ${gl.drawingBufferHeight}`;
  });
  check(size === '800 x 600 CSS pixels, 1600 x 1200, drawn 1600 x 1200', `at a device pixel ratio of 2 the canvas is ${size}`);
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

// MiniBrowser under its driver draws WebGL whatever its settings say, so there a script before
// the page's own takes WebGL 2 from its canvases.
function withoutWebGl2() {
  const getContext = HTMLCanvasElement.prototype.getContext;
  HTMLCanvasElement.prototype.getContext = function (type, ...options) {
    return type === 'webgl2' ? null : getContext.call(this, type, ...options);
  };
}

async function noWebGlChecks() {
  const browser = await launch({ webgl: false });
  try {
    const { page, consoleLines } = await openGame(browser, { before: browserName === 'webkit' ? [withoutWebGl2] : [] });
    try {
      await waitFor(page, () => document.getElementById('status').textContent.includes('status'),
        'the page to say the game could not start');
    } catch {
      // the check below says what the page shows
    }
    const shown = await statusText(page);
    check(shown.startsWith('Failed to open GLFW window.') && shown.includes('(status 1)'),
      `without WebGL the page says: ${shown}`);
    check(consoleLines.some(line => line.type === 'error' && line.text === 'Failed to open GLFW window.'),
      'without WebGL the console has no "Failed to open GLFW window."');
    // A touch, which shows the controls where there is a game to steer.
    const offered = await page.evaluate(() => {
      window.dispatchEvent(new PointerEvent('pointerdown', { pointerType: 'touch', bubbles: true }));
      return [...document.querySelectorAll('#again, #quit, .pad button')]
        .filter(button => button.offsetParent !== null).map(button => button.textContent.trim());
    });
    check(offered.length === 0, `without WebGL the page still offers ${offered.join(', ')}`);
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
  // Offline last: it leaves the newer release in the browser's cache.
  for (const checks of [keyChecks, pageKeyChecks, hiddenChecks, layoutChecks, noFullScreenChecks, safeAreaChecks, touchChecks, controlChecks, padChecks, pixelRatioChecks, restChecks, offlineChecks]) {
    const open = new Set(await browser.pages());
    try {
      await checks(browser);
    } catch (failure) {
      fail(`${checks.name}: ${failure.stack || String(failure)}`);
    }
    // A check that failed half-way leaves its page; it would go on playing beside the next.
    for (const page of await browser.pages()) {
      if (!open.has(page)) {
        await page.close();
      }
    }
  }
} finally {
  await browser.close();
}
try {
  await noWebGlChecks();
} catch (failure) {
  fail(failure.stack || String(failure));
}
process.exit(failed() ? 1 : 0);
