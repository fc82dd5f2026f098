// A whole game on a phone by touch: every control acts as its key, judged against the Linux
// game's rules; a tap shorter than a frame counts, a held control does not repeat, two fingers
// are two keys, and quitting takes a deliberate second control.
import { browserName, check, fail, firstFrames, frames, gameEnd, openGame, playSteps,
  shootScaled, skip, statusText } from './session.mjs';
import { phoneViewport, screens } from './layout-checks.mjs';

// MiniBrowser's window cannot be as narrow as an upright phone: WebKit plays on one turned.
const phone = browserName === 'webkit' ? screens.find(screen => screen.turned)
  : screens.find(screen => screen.name === 'phone');

// The middle of the control of that name, in CSS pixels.
async function middle(page, label) {
  const spot = await page.evaluate(name => {
    const button = [...document.querySelectorAll('button')].find(b => b.getAttribute('aria-label') === name || b.textContent.trim() === name);
    if (!button || button.offsetParent === null) {
      return null;
    }
    const box = button.getBoundingClientRect();
    return { x: box.left + box.width / 2, y: box.top + box.height / 2 };
  }, label);
  if (!spot) {
    throw new Error(`no touch control "${label}" shows`);
  }
  return spot;
}
const tap = async (page, label) => {
  const { x, y } = await middle(page, label);
  await page.touchscreen.tap(x, y);
};
const fingerOn = async (page, label) => {
  const { x, y } = await middle(page, label);
  return page.touchscreen.touchStart(x, y);
};
// A finger down and up again within one task, so between two frames.
const quickTap = (page, label) => page.evaluate(name => {
  const button = [...document.querySelectorAll('button')].find(b => b.getAttribute('aria-label') === name);
  for (const type of ['pointerdown', 'pointerup']) {
    button.dispatchEvent(new PointerEvent(type, { pointerId: 7, pointerType: 'touch', bubbles: true, cancelable: true }));
  }
}, label);

export async function touchChecks(browser) {
  const { page } = await openGame(browser, phoneViewport(phone));
  await firstFrames(page);
  try {
    await page.touchscreen.tap(phone.width / 2, 2);
  } catch (failure) {
    skip(`touch: the browser's driver sends no touches here (${failure.message.split('\n')[0]})`);
    await page.close();
    return;
  }
  await frames(page, 3);
  // WebKit's driver hands every touch to the page as the one mouse.
  const twoFingers = browserName !== 'webkit';
  if (!twoFingers) {
    skip('touch: a second finger while the first holds: WebKitWebDriver gives every touch the one mouse pointer');
  }
  const first = await shootScaled(page, 'touch-first');
  const steps = [
    ['moveLeft', () => tap(page, 'Move left')],
    ['moveRight', () => tap(page, 'Move right')],
    ['turnClockwise', () => tap(page, 'Turn clockwise')],
    ['turnCounterClockwise', () => tap(page, 'Turn counter-clockwise')],
    ['stepDown', () => tap(page, 'Step down')],
    ['moveLeft', () => quickTap(page, 'Move left')],
    ['moveRight', async () => { // held for many frames: one move, no repeat
      const finger = await fingerOn(page, 'Move right');
      await frames(page, 10);
      await finger.end();
    }],
    ...(twoFingers ? [
      ['moveLeft', async () => { // a first finger held...
        page.heldFinger = await fingerOn(page, 'Move left');
      }],
      ['moveRight', async () => { // ...does not keep a second from acting
        const second = await fingerOn(page, 'Move right');
        await frames(page, 3);
        await second.end();
      }],
      ['none', () => page.heldFinger.end()],
      ['moveLeft', () => tap(page, 'Move left')], // the first finger was let go too
    ] : []),
    ['hold', () => tap(page, 'Hold')],
    ['hardDrop', () => tap(page, 'Hard drop')],
    ['hold', () => tap(page, 'Hold')],
  ];
  await playSteps(page, 'touch', first, steps, { scaled: true });

  if (await page.$eval('#side-toggle', toggle => toggle.offsetParent !== null)) {
    await tap(page, 'About the game'); // where "Quit…" is folded away with the page's text
  }
  await tap(page, 'Quit…');
  // Frames go on while the game runs; once it has ended they stop.
  const goesOn = await frames(page, 10).then(() => true, () => false);
  check(goesOn && await page.$eval('#again', button => button.hidden), 'one tap on "Quit…" ended the game');
  await tap(page, 'End the game');
  try {
    await gameEnd(page, 'a tap on "End the game"');
    const ended = await statusText(page);
    check(ended.startsWith('Game over.'), `after "End the game" the page says: ${ended}`);
    console.log(`${browserName}: a phone-sized page plays a whole game by touch, and quits after asking`);
  } catch (failure) {
    fail(`"End the game" does not end it: ${failure.message}`);
  }
  await page.close();
}
