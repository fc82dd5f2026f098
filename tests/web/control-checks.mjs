// The touch controls pressed every way a player's hand or tool presses them, in every browser:
// two fingers landing at the same instant both act, a double tap within one frame acts twice, a
// click that no pointer made (click(), Enter on the focused control) is one tap, and a mouse that
// slides off a control and lets go elsewhere lets the control go.
import { browserName, fail, firstFrames, frames, gameEnd, openGame, playSteps,
  shootScaled } from './session.mjs';
import { phoneViewport, screens } from './layout-checks.mjs';

// MiniBrowser's window cannot be as narrow as an upright phone: WebKit plays on one turned.
const phone = browserName === 'webkit' ? screens.find(screen => screen.turned)
  : screens.find(screen => screen.name === 'phone');

// Pointer events made in the page, all in one task, so between the same two frames: each is
// [control's aria-label, event type, pointer id].
const pointers = (page, events) => page.evaluate(list => {
  for (const [label, type, pointerId] of list) {
    const button = document.querySelector(`button[aria-label="${label}"]`);
    button.dispatchEvent(new PointerEvent(type, { pointerId, pointerType: 'touch', bubbles: true, cancelable: true }));
  }
}, events);

const middle = (page, label) => page.$eval(`button[aria-label="${label}"]`, button => {
  const box = button.getBoundingClientRect();
  return { x: box.left + box.width / 2, y: box.top + box.height / 2 };
});

export async function controlChecks(browser) {
  const { page } = await openGame(browser, phoneViewport(phone));
  await firstFrames(page);
  // A first touch anywhere shows the controls, as on a screen that did not say it has touch.
  await page.evaluate(() => window.dispatchEvent(new PointerEvent('pointerdown', { pointerType: 'touch' })));
  await frames(page, 3);
  const first = await shootScaled(page, 'controls-first');
  const steps = [
    ['moveRight+turnClockwise', () => pointers(page, [
      ['Move right', 'pointerdown', 11], ['Turn clockwise', 'pointerdown', 12],
      ['Move right', 'pointerup', 11], ['Turn clockwise', 'pointerup', 12]])],
    ['moveLeft+moveLeft', () => pointers(page, [
      ['Move left', 'pointerdown', 13], ['Move left', 'pointerup', 13],
      ['Move left', 'pointerdown', 14], ['Move left', 'pointerup', 14]])],
    ['moveLeft', () => page.$eval('button[aria-label="Move left"]', button => button.click())],
    ['moveRight', async () => {
      await page.focus('button[aria-label="Move right"]');
      await page.keyboard.press('Enter');
      await page.focus('#game');
    }],
    ['moveLeft', async () => { // pressed with the mouse, slid off and let go elsewhere
      const { x, y } = await middle(page, 'Move left');
      await page.mouse.move(x, y);
      await page.mouse.down();
      await page.mouse.move(phone.width / 2, 2, { steps: 5 });
      await page.mouse.up();
    }],
    ['moveLeft', async () => { // ...so the next click on it acts
      const { x, y } = await middle(page, 'Move left');
      await page.mouse.click(x, y);
    }],
  ];
  await playSteps(page, 'controls', first, steps, { scaled: true });

  await page.$eval('#quit', button => button.click());
  await page.$eval('#quit-confirm', button => button.click());
  try {
    await gameEnd(page, '"End the game" activated by click()');
    console.log(`${browserName}: the touch controls act for two fingers at once, double taps, click(), Enter and a mouse that slides off`);
  } catch (failure) {
    fail(`"End the game" activated by click() does not end it: ${failure.message}`);
  }
  await page.close();
}
