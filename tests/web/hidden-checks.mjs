// A frame is drawn only when the picture changed, so what the canvas shows must outlast the
// frames that draw nothing: a resize, and a page hidden behind another tab and shown again. While
// hidden the game's time stands still, however long the browser's clock runs on (Chromium gives
// a hidden page no animation frames, Firefox one now and then): the piece is where it was, and
// the keys act at the next frames once the page is shown.
import { browserName, check, differingPixels, fitFrameExactly, firstFrames, frames, matchOrFail,
  openGame, playSteps, shoot, shootScaled, skip, sleep, waitFor } from './session.mjs';

// The page's clock, stopped as in every check, moved on only by the check (seconds of play that
// would step the piece down as many rows).
function settableClock() {
  window.skewbloxTest.now = 0;
  performance.now = () => window.skewbloxTest.now;
}
const hiddenMs = 10000;

const hidden = page => page.evaluate(() => document.hidden);

export async function hiddenChecks(browser) {
  const { page } = await openGame(browser, { before: [settableClock] });
  await firstFrames(page);
  await fitFrameExactly(page);
  const first = await shoot(page, 'before-hidden');
  if (!matchOrFail([first], 'before the page is hidden the frame is not the Linux game\'s')) {
    return;
  }

  // The canvas changes its box: the scene is drawn again at its new pixels, the same state.
  await page.setViewport({ width: 900, height: 700 });
  await frames(page, 3);
  const resized = await shootScaled(page, 'resized');
  if (matchOrFail(['--tiles-only', first, 'none', resized], 'after a resize the canvas does not show the game')) {
    console.log(`${browserName}: after a resize the canvas shows the game as it was`);
  }
  await fitFrameExactly(page);

  const other = await browser.newPage();
  if (typeof other.bringToFront !== 'function') {
    skip('a page hidden behind another tab: the browser\'s driver cannot bring a tab to the front');
    await other.close();
    await page.close();
    return;
  }
  await other.bringToFront();
  try {
    await waitFor(page, () => document.hidden, 'the page to be hidden behind another tab');
  } catch {
    skip(`a page behind another tab is not hidden here (document.hidden is ${await hidden(page)})`);
    await other.close();
    await page.close();
    return;
  }
  const framesHidden = await page.evaluate(() => window.skewbloxTest.frames);
  await page.evaluate(ms => { window.skewbloxTest.now += ms; }, hiddenMs);
  // Long enough for a browser that gives hidden pages a frame now and then to give one.
  await sleep(2000);
  const framesWhileHidden = await page.evaluate(() => window.skewbloxTest.frames) - framesHidden;
  await page.bringToFront();
  await other.close();
  await waitFor(page, () => !document.hidden, 'the page to be shown again');
  await frames(page, 3);
  const shown = await shoot(page, 'shown-again');
  const differing = differingPixels(first, shown);
  if (check(differing === 0, `after ${hiddenMs} ms hidden the canvas shows another frame: ${differing} pixels differ`)) {
    console.log(`${browserName}: hidden for ${hiddenMs} ms of its clock (${framesWhileHidden} animation frames asked for meanwhile), the game goes on where it was`);
  }
  await playSteps(page, 'shown-again key', shown, [['moveLeft', () => page.keyboard.press('ArrowLeft')],
    ['stepDown', () => page.keyboard.press('ArrowDown')]]);
  await page.close();
}
