// The keyboard on the page: the first frame, every key, the console, focus, the keys the page
// keeps for itself, a key held while the page loses the focus, and the game's end.
import { browserName, check, differingPixels, fail, firstFrames, fitFrameExactly, frames, gameEnd, matchOrFail,
  openGame, playSteps, shoot, sleep, statusText, waitLimitMs } from './session.mjs';

// What the game writes as it starts, after its GL version line, as on the desktop.
const reports = ['Compiling shader : res/texture.frag', 'Compiling shader : res/texture.vert',
  'Compiling shader : res/text.frag', 'Compiling shader : res/text.vert', 'Linking program',
  'Linking program'];
const gameCodes = ['ArrowLeft', 'ArrowRight', 'ArrowUp', 'ArrowDown', 'Semicolon', 'Space',
  'ShiftLeft', 'Escape'];
// Keys the browser and the player need: focus, reload, full screen.
const pageKeys = [['Tab', {}], ['F5', {}], ['KeyR', { ctrlKey: true }], ['F11', {}]];
// The legacy codes a browser gives these keys, which some listeners go by.
const keyCodes = { Tab: 9, F5: 116, KeyR: 82, F11: 122, ArrowLeft: 37, ArrowRight: 39, ArrowUp: 38,
  ArrowDown: 40, Semicolon: 186, Space: 32, ShiftLeft: 16, Escape: 27 };

// Browser shortcuts: back and forward, a word to the left in a field, the menu's keys.
const shortcuts = [['ArrowLeft', { altKey: true }], ['ArrowRight', { altKey: true }],
  ['ArrowLeft', { ctrlKey: true }], ['Space', { ctrlKey: true }], ['ArrowDown', { metaKey: true }]];

// Which of the keys the page took the default of, by a cancelable keydown of each, aimed at the
// window or at the element of that selector.
function defaultsTaken(page, keys, at = null) {
  return page.evaluate((list, legacy, selector) => list.filter(([code, modifiers]) => {
    const event = new KeyboardEvent('keydown', { code, cancelable: true, bubbles: true, ...modifiers });
    Object.defineProperty(event, 'keyCode', { value: legacy[code] });
    return !(selector ? document.querySelector(selector) : window).dispatchEvent(event);
  }).map(([code, modifiers]) => Object.keys(modifiers).map(key => `${key.replace('Key', '')}+`).join('') + code),
  keys, keyCodes, at);
}
const tapKey = (page, code) => page.evaluate(key => { // pressed and let go between two frames
  for (const type of ['keydown', 'keyup']) {
    window.dispatchEvent(new KeyboardEvent(type, { code: key, key }));
  }
}, code);

export async function keyChecks(browser) {
  const { page, consoleLines } = await openGame(browser);
  await firstFrames(page);
  const firstFrame = await page.evaluate(() => window.skewbloxTest.firstFrame);
  const f0 = await page.evaluate(() => window.skewbloxTest.frames);
  await sleep(2000);
  const perSecond = ((await page.evaluate(() => window.skewbloxTest.frames)) - f0) / 2;
  console.log(`${browserName}: first frame ${Math.round(firstFrame)} ms after the page began to load; ` +
    `${perSecond} frames a second`);
  const loading = await statusText(page);
  check(loading === '', `once the game runs the page still says: ${loading}`);

  const logged = consoleLines.filter(line => line.type === 'log' && line.text !== '').map(line => line.text);
  check(/^OpenGL ES 3\.0 \(WebGL 2\.0/.test(logged[0] || ''), `the first console line is no WebGL 2 version: ${logged[0]}`);
  check(JSON.stringify(logged.slice(1)) === JSON.stringify(reports),
    `the console lines are not the game's reports: ${JSON.stringify(logged.slice(1))}`);

  check(await page.evaluate(() => document.activeElement.id) === 'game', 'the canvas has no focus at load');
  await page.click('h1');
  await page.click('#game');
  check(await page.evaluate(() => document.activeElement.id) === 'game', 'a click gives the canvas no focus');

  await fitFrameExactly(page);
  const first = await shoot(page, 'first');
  const found = matchOrFail([first], 'the first frame is not the Linux game\'s');
  if (found) {
    console.log(`${browserName}: the first frame is the Linux game's: ${found}`);
  }
  const press = code => () => page.keyboard.press(code);
  const steps = [
    ['moveLeft', async () => { // held for many frames: one move, no repeat
      await page.keyboard.down('ArrowLeft');
      await frames(page, 10);
      await page.keyboard.up('ArrowLeft');
    }],
    ['moveRight', press('ArrowRight')],
    ['turnClockwise', press('ArrowUp')],
    ['turnCounterClockwise', press('Semicolon')], // the key right of L
    ['stepDown', press('ArrowDown')],
    ['none', press('ShiftRight')],
    ['moveLeft', () => tapKey(page, 'ArrowLeft')],
    // Held while the page loses the focus, whose keyup then goes elsewhere: the press after it
    // must act again.
    ['moveRight', () => page.evaluate(() => window.dispatchEvent(new KeyboardEvent('keydown', { code: 'ArrowRight' })))],
    ['moveRight', async () => {
      await page.evaluate(() => window.dispatchEvent(new Event('blur')));
      await frames(page, 2);
      await tapKey(page, 'ArrowRight');
    }],
    ['hold', press('ShiftLeft')],
    ['hold', press('ShiftLeft')], // once per piece
    ['hardDrop', press(' ')],
    // Within one task, so between the same two frames: both act, one a frame, in order.
    ['moveLeft+turnClockwise', () => keysWithinOneFrame(page, ['ArrowLeft', 'ArrowUp'])],
    ['moveRight+moveRight', () => keysWithinOneFrame(page, ['ArrowRight', 'ArrowRight'])],
  ];
  if (found) {
    await playSteps(page, 'key', first, steps);
  }

  // Arrows and Space never scroll the page, even where it is taller than the window.
  const tall = await page.evaluate(() => {
    const filler = Object.assign(document.createElement('div'), { id: 'test-filler' });
    filler.style.cssText = 'position: absolute; top: 0; width: 1px; height: 300vh';
    document.body.append(filler);
    window.scrollTo(0, 0);
    return document.documentElement.scrollHeight > window.innerHeight;
  });
  check(tall, 'the page could not be made taller than the window');
  for (const code of ['ArrowDown', ' ', 'ArrowDown']) {
    await page.keyboard.press(code);
  }
  await frames(page, 2);
  const scrolled = await page.evaluate(() => window.scrollY);
  check(scrolled === 0, `the game's keys scrolled the page by ${scrolled} pixels`);
  await page.evaluate(() => document.getElementById('test-filler').remove());
  await fitFrameExactly(page);
  const before = await shoot(page, 'before-end');
  await endChecks(page, consoleLines, before, 'Enter');
  await endChecks(page, consoleLines, null, ' ');
  await page.close();
}

// Each key pressed and let go, one after another, all in one task of the page.
const keysWithinOneFrame = (page, codes) => page.evaluate(list => {
  for (const code of list) {
    for (const type of ['keydown', 'keyup']) {
      window.dispatchEvent(new KeyboardEvent(type, { code, bubbles: true, cancelable: true }));
    }
  }
}, codes);

// While the game runs, its keys lose their default and no other key does. The presses would
// change the frame, and Escape ends the game, so this is a page of its own.
export async function pageKeyChecks(browser) {
  const { page } = await openGame(browser);
  await firstFrames(page);
  // Escape among them: one the game took would end it before the checks below.
  const atControl = await defaultsTaken(page, gameCodes.map(code => [code, {}]), '#keys > summary');
  check(atControl.length === 0, `the game takes ${atControl.join(', ')} aimed at the page's "Keys" control`);
  const withModifiers = await defaultsTaken(page, shortcuts);
  if (check(withModifiers.length === 0, `the game takes the shortcuts ${withModifiers.join(', ')}`) &&
    atControl.length === 0) {
    console.log(`${browserName}: keys aimed at the page's controls, and shortcuts with Alt, Ctrl or Meta, are the page's`);
  }
  const taken = await defaultsTaken(page, [...pageKeys, ...gameCodes.map(code => [code, {}])]);
  if (check(JSON.stringify(taken) === JSON.stringify(gameCodes),
    `while the game runs the page takes the default of ${taken.join(', ')}, not of the game's keys alone`)) {
    console.log(`${browserName}: while the game runs only its keys lose their default`);
  }
  await gameEnd(page, 'Escape');
  await page.close();
}

// Escape ends the game: the canvas keeps its last frame, the page says so to the player and the
// console says how; no key is the game's any more, and "Play again" has the focus, so that key
// (Enter or Space) starts a new game.
async function endChecks(page, consoleLines, before, againKey) {
  const endedLines = () => consoleLines.filter(line => line.text === 'The game has ended (status 0).').length;
  const endedBefore = endedLines();
  await page.keyboard.press('Escape');
  await gameEnd(page, 'Escape');
  const ended = await statusText(page);
  check(ended === 'Game over. Your score stays on the board; play again whenever you like.',
    `after Escape the page says: ${ended}`);
  check(endedLines() === endedBefore + 1, 'the console does not say the game ended with status 0');
  if (before) {
    const differing = differingPixels(before, await shoot(page, 'after-end'));
    if (check(differing === 0, `once the game has ended ${differing} pixels of the last frame are gone from the canvas`)) {
      console.log(`${browserName}: the last frame stays on the canvas once the game has ended`);
    }
  }
  const taken = await defaultsTaken(page, gameCodes.map(code => [code, {}]));
  check(taken.length === 0, `once the game has ended the page still takes the default of ${taken.join(', ')}`);
  const focused = await page.evaluate(() => document.activeElement.id);
  if (!check(focused === 'again', `once the game has ended the focus is on "${focused}", not on "Play again"`)) {
    return;
  }
  const name = againKey === ' ' ? 'Space' : againKey;
  try {
    await Promise.all([page.waitForNavigation({ timeout: waitLimitMs }), page.keyboard.press(againKey)]);
    await firstFrames(page);
    console.log(`${browserName}: Escape ends the game with status 0, and ${name} on "Play again" plays it again`);
  } catch (failure) {
    fail(`${name} on "Play again" does not start the game again: ${failure.message}`);
  }
}
