// The page at the screens it is played on: no scrollbar, the canvas the largest 4 : 3 box beside
// or below the page's text, drawn at device pixels and showing the Linux game's tiles, and on a
// phone the touch controls sized for fingers and off the well. One page goes through every size,
// so each is also a resize (and the phone's turn an orientation change) of a running game.
import { browserName, check, firstFrames, frames, matchOrFail, openGame, shootScaled, skip,
  waitFor } from './session.mjs';

// 1366 x 768 less 111 pixels of the browser's tabs, address bar and the system's task bar.
export const screens = [
  { name: 'laptop', width: 1280, height: 720 },
  { name: 'small laptop', width: 1366, height: 657 },
  { name: 'tablet', width: 768, height: 1024 },
  { name: 'phone', width: 390, height: 844, phone: true },
  { name: 'phone turned', width: 844, height: 390, phone: true },
];
// A phone's screen has three device pixels to the CSS pixel, and a touch screen.
export const phoneViewport = screen => ({ width: screen.width, height: screen.height,
  deviceScaleFactor: screen.phone ? 3 : 1, hasTouch: Boolean(screen.phone) && browserName === 'chromium',
  isMobile: Boolean(screen.phone) && browserName === 'chromium' });

const overlap = (a, b) => a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;

function measure() {
  const canvas = document.getElementById('game');
  const box = canvas.getBoundingClientRect();
  const stage = document.getElementById('stage');
  const root = document.documentElement;
  const gl = canvas.getContext('webgl2');
  const place = element => {
    const r = element.getBoundingClientRect();
    return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height };
  };
  return {
    scroll: { width: root.scrollWidth, clientWidth: root.clientWidth, height: root.scrollHeight, clientHeight: root.clientHeight },
    window: { width: window.innerWidth, height: window.innerHeight, ratio: window.devicePixelRatio },
    box: place(canvas),
    cell: { width: stage.clientWidth, height: stage.clientHeight },
    pixels: { width: canvas.width, height: canvas.height, drawnWidth: gl.drawingBufferWidth, drawnHeight: gl.drawingBufferHeight },
    side: place(document.getElementById('side')),
    controls: [...document.querySelectorAll('.pad button, #quit')].map(button => ({
      label: button.getAttribute('aria-label') || button.textContent, shown: button.offsetParent !== null,
      ...place(button) })),
  };
}

export function layoutProblems(m, { phone }) {
  const problems = [];
  const { box } = m;
  if (m.scroll.width > m.scroll.clientWidth || m.scroll.height > m.scroll.clientHeight) {
    problems.push(`a scrollbar: the page is ${m.scroll.width} x ${m.scroll.height} in ${m.scroll.clientWidth} x ${m.scroll.clientHeight}`);
  }
  if (box.width * 3 !== box.height * 4) {
    problems.push(`the canvas's box is ${box.width} x ${box.height}, not 4 : 3`);
  }
  if (box.left < 0 || box.top < 0 || box.right > m.window.width || box.bottom > m.window.height) {
    problems.push(`the canvas's box (${box.left}, ${box.top}, ${box.right}, ${box.bottom}) is not wholly in the window`);
  }
  // The largest: a 4 : 3 box one unit larger would not fit the room beside or below the text.
  if (box.width + 4 <= m.cell.width && box.height + 3 <= m.cell.height) {
    problems.push(`the canvas's box ${box.width} x ${box.height} is not the largest in the ${m.cell.width} x ${m.cell.height} the text leaves`);
  }
  if (overlap(box, m.side)) {
    problems.push('the page\'s text covers the canvas');
  }
  const wanted = `${Math.round(box.width * m.window.ratio)} x ${Math.round(box.height * m.window.ratio)}`;
  for (const [name, size] of [['has', `${m.pixels.width} x ${m.pixels.height}`],
    ['draws', `${m.pixels.drawnWidth} x ${m.pixels.drawnHeight}`]]) {
    if (size !== wanted) {
      problems.push(`the canvas ${name} ${size} pixels, not the ${wanted} device pixels of its box`);
    }
  }
  const shown = m.controls.filter(control => control.shown);
  if (!phone && shown.length > 0) {
    problems.push(`touch controls shown with no touch screen: ${shown.map(c => c.label).join(', ')}`);
  }
  if (phone && shown.length !== m.controls.length) {
    problems.push(`after a touch only ${shown.length} of the ${m.controls.length} touch controls show`);
  }
  for (const control of shown) {
    if (control.width < 48 || control.height < 48) {
      problems.push(`the control "${control.label}" is ${control.width} x ${control.height} CSS pixels, under 48`);
    }
    if (overlap(control, box)) {
      problems.push(`the control "${control.label}" covers the well`);
    }
    if (control.left < 0 || control.top < 0 || control.right > m.window.width || control.bottom > m.window.height) {
      problems.push(`the control "${control.label}" is off the screen`);
    }
  }
  return problems;
}

// The full-screen button fills the screen with the same layout, and the page says how to leave.
async function fullScreenChecks(page) {
  if (!await page.evaluate(() => document.fullscreenEnabled)) {
    skip('full screen: the browser offers no Fullscreen API here');
    return;
  }
  const help = await page.$eval('#fullscreen-row', row => (row.hidden ? '' : row.textContent));
  check(/Esc leaves full screen/.test(help), `the page does not say how to leave full screen: "${help}"`);
  await page.click('#fullscreen');
  await waitFor(page, () => document.fullscreenElement !== null, 'the page to go full screen', 5000);
  await frames(page, 3);
  const problems = layoutProblems(await page.evaluate(measure), { phone: false });
  for (const problem of problems) {
    check(false, `in full screen: ${problem}`);
  }
  await page.evaluate(() => document.exitFullscreen());
  await waitFor(page, () => document.fullscreenElement === null, 'the page to leave full screen', 5000);
  if (problems.length === 0) {
    console.log(`${browserName}: the page goes full screen and fits there, and says how to leave`);
  }
}

export async function layoutChecks(browser) {
  const { page } = await openGame(browser);
  await firstFrames(page);
  for (const screen of screens) {
    await page.setViewport(phoneViewport(screen));
    await firstFrames(page); // a reload, where the browser needs one for a touch screen
    if (screen.phone) {
      await page.touchscreen.tap(screen.width / 2, 2);
    }
    await frames(page, 3);
    const problems = layoutProblems(await page.evaluate(measure), screen);
    const labels = await page.$$eval('.pad button, #quit, #quit-confirm', buttons => buttons
      .filter(button => !button.getAttribute('aria-label') && !button.textContent.trim()).length);
    if (labels > 0) {
      problems.push(`${labels} touch controls have no name for a screen reader`);
    }
    for (const problem of problems) {
      check(false, `at ${screen.width} x ${screen.height} (${screen.name}): ${problem}`);
    }
    const shot = await shootScaled(page, `layout-${screen.width}x${screen.height}`);
    const found = matchOrFail(['--tiles-only', shot], `at ${screen.width} x ${screen.height} the tiles are not the Linux game's`);
    if (problems.length === 0 && found) {
      console.log(`${browserName}: at ${screen.width} x ${screen.height} (${screen.name}) the page fits and draws the Linux game's tiles`);
    }
    if (!screen.phone && screen === screens[0]) {
      await fullScreenChecks(page);
    }
  }
  await page.close();
}
