// The page at the screens it is played on: no scrollbar, the canvas the largest 4 : 3 box beside
// or below the page's text, drawn at device pixels and showing the Linux game's tiles, and on a
// phone the touch controls sized for fingers and off the well. One page goes through every size,
// so each is also a resize (and the phone's turn an orientation change) of a running game.
import { WindowSizeError } from './webdriver-browser.mjs';
import { browserName, check, firstFrames, frames, matchOrFail, openGame, shootScaled, skip,
  waitFor } from './session.mjs';

// 1366 x 768 less 111 pixels of the browser's tabs, address bar and the system's task bar. A phone
// turned sideways (turned) has the height for the well alone, beside the touch controls, with
// the page's text folded away: from the smallest phones in use to the large ones.
export const screens = [
  { name: 'laptop', width: 1280, height: 720 },
  { name: 'small laptop', width: 1366, height: 657 },
  { name: 'tablet', width: 768, height: 1024 },
  { name: 'phone', width: 390, height: 844, phone: true },
  { name: 'phone turned', width: 844, height: 390, phone: true, turned: true },
  { name: 'small phone turned', width: 568, height: 320, phone: true, turned: true },
  { name: 'phone turned', width: 640, height: 360, phone: true, turned: true },
  { name: 'phone turned', width: 667, height: 375, phone: true, turned: true },
  { name: 'large phone turned', width: 915, height: 412, phone: true, turned: true },
];
// The share of a turned phone's height the canvas takes at the least.
const turnedHeightShare = 0.9;
// A phone's screen has three device pixels to the CSS pixel, and a touch screen. Firefox's driver
// has no touch screen to emulate: a first touch shows the controls there.
export const phoneViewport = screen => ({ width: screen.width, height: screen.height,
  deviceScaleFactor: screen.phone ? 3 : 1, hasTouch: Boolean(screen.phone) && browserName !== 'firefox',
  isMobile: Boolean(screen.phone) && browserName === 'chromium' });

const percent = share => `${Math.round(100 * share)} %`;
// What the page gives the well: the canvas's size and its share of the screen and of its height.
export const layoutFigures = m => `canvas ${m.box.width} x ${m.box.height}, ${percent(m.box.width * m.box.height / (m.window.width * m.window.height))} of the screen, ${percent(m.box.height / m.window.height)} of its height`;
const overlap = (a, b) => a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;

export function measure() {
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
    folded: document.getElementById('side-toggle').offsetParent !== null,
    controls: [...document.querySelectorAll('.pad button, #quit, #side-toggle')].filter(button =>
      button.id === 'quit' ? document.getElementById('side').getClientRects().length > 0
        : button.id !== 'side-toggle' || button.offsetParent !== null).map(button => ({
      label: button.getAttribute('aria-label') || button.textContent, shown: button.offsetParent !== null,
      ...place(button) })),
  };
}

export function layoutProblems(m, { phone, turned }) {
  const problems = [];
  const { box } = m;
  if (turned && box.height < turnedHeightShare * m.window.height) {
    problems.push(`the canvas is ${box.width} x ${box.height}, ${percent(box.height / m.window.height)} of the height, under ${percent(turnedHeightShare)}`);
  }
  if (Boolean(turned) !== m.folded) {
    problems.push(m.folded ? 'the page\'s text is folded away' : 'the page\'s text is not folded away');
  }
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

// The folded text opens over the page, and closes again, by its control.
export async function foldedTextProblems(page, toggle) {
  const problems = [];
  const shown = () => page.evaluate(() => {
    const side = document.getElementById('side');
    return side.getClientRects().length > 0 &&
      document.getElementById('side-toggle').getAttribute('aria-expanded');
  });
  await toggle();
  if (await shown() !== 'true') {
    problems.push('the control "About the game" does not open the page\'s text');
  }
  await toggle();
  if (await shown() !== false) {
    problems.push('the control "About the game" does not fold the page\'s text again');
  }
  const focused = await page.evaluate(() => document.activeElement.id);
  if (focused !== 'game') {
    problems.push(`the text folded again, the focus stays on "${focused}", not on the game`);
  }
  return problems;
}

// A phone's notch or camera cut-out and its home bar, as an iPhone has them upright and turned.
const safeAreas = [
  { screen: 'phone', insets: { top: 47, right: 0, bottom: 34, left: 0 } },
  { screen: 'phone turned', insets: { top: 0, right: 47, bottom: 21, left: 47 } },
];
// Nothing the page shows lies under them.
export async function safeAreaChecks(browser) {
  if (browserName !== 'chromium') {
    skip('notches and home bars: only Chromium\'s driver sets the safe-area insets a page is told of');
    return;
  }
  for (const { screen: name, insets } of safeAreas) {
    const screen = screens.find(candidate => candidate.name === name);
    const { page } = await openGame(browser, phoneViewport(screen));
    await firstFrames(page);
    await (await page.createCDPSession()).send('Emulation.setSafeAreaInsetsOverride', { insets });
    await frames(page, 3);
    const m = await page.evaluate(measure);
    const safe = { left: insets.left, top: insets.top, right: m.window.width - insets.right, bottom: m.window.height - insets.bottom };
    const under = [{ label: 'the canvas', ...m.box }, ...m.controls.filter(control => control.shown)]
      .filter(shown => shown.left < safe.left || shown.top < safe.top || shown.right > safe.right || shown.bottom > safe.bottom)
      .map(shown => shown.label);
    if (check(under.length === 0, `at ${screen.width} x ${screen.height} with a notch and a home bar ${JSON.stringify(insets)}, under them: ${under.join(', ')}`)) {
      console.log(`${browserName}: at ${screen.width} x ${screen.height} nothing lies under a notch or a home bar: ${layoutFigures(m)}`);
    }
    await page.close();
  }
}

// Where the browser has no Fullscreen API for a page's elements (an iPhone's), the page offers
// no button that cannot work.
export async function noFullScreenChecks(browser) {
  const { page } = await openGame(browser, {
    before: [() => Object.defineProperty(Document.prototype, 'fullscreenEnabled', { get: () => false })],
  });
  await firstFrames(page);
  const offered = await page.$eval('#fullscreen', button => button.offsetParent !== null);
  if (check(!offered, 'with no Fullscreen API the page still offers "Full screen"')) {
    console.log(`${browserName}: with no Fullscreen API the page offers no "Full screen"`);
  }
  await page.close();
}

export async function layoutChecks(browser) {
  const { page } = await openGame(browser);
  await firstFrames(page);
  for (const screen of screens) {
    try {
      await page.setViewport(phoneViewport(screen));
    } catch (failure) {
      if (failure instanceof WindowSizeError) {
        skip(`layout at ${screen.width} x ${screen.height}: ${failure.message}`);
        continue;
      }
      throw failure;
    }
    await firstFrames(page); // a reload, where the browser needs one for a touch screen
    if (screen.phone) {
      await page.touchscreen.tap(screen.width / 2, 2);
    }
    await frames(page, 3);
    const measured = await page.evaluate(measure);
    const problems = layoutProblems(measured, screen);
    if (screen.turned && measured.folded) {
      problems.push(...await foldedTextProblems(page, () => page.click('#side-toggle')));
    }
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
      console.log(`${browserName}: at ${screen.width} x ${screen.height} (${screen.name}) the page fits and draws the Linux game's tiles: ${layoutFigures(measured)}`);
    }
    if (!screen.phone && screen === screens[0]) {
      await fullScreenChecks(page);
    }
  }
  await page.close();
}
