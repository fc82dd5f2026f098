// Gamepads in the browser, through a stand-in for navigator.getGamepads installed before the
// page loads: the mapping's rows, the stick's push and release marks, a pad connected during
// play and one pulled out while held, and a pad of no standard layout, against the Linux game's
// rules. A real pad reaches the browser's Gamepad API only on a real machine; this is the one
// place that says so.
import { browserName, check, firstFrames, fitFrameExactly, frames, gameEnd, openGame,
  playSteps, shoot } from './session.mjs';

// Runs in the page before its scripts: pads in four slots, set by the test through
// window.skewbloxPads, read by the page as the browser's own.
function padStandIn() {
  const slots = [null, null, null, null];
  const announce = (type, pad) => {
    const event = new Event(type);
    Object.defineProperty(event, 'gamepad', { value: pad });
    window.dispatchEvent(event);
  };
  window.skewbloxPads = {
    connect(slot, mapping = 'standard') {
      slots[slot] = { id: `Test pad ${slot} (${mapping || 'no mapping'})`, index: slot, connected: true,
        mapping, timestamp: 0, axes: [0, 0, 0, 0],
        buttons: Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 })) };
      announce('gamepadconnected', slots[slot]);
    },
    remove(slot) {
      const pad = slots[slot];
      slots[slot] = null;
      announce('gamepaddisconnected', pad);
    },
    button(slot, index, pressed) {
      Object.assign(slots[slot].buttons[index], { pressed, touched: pressed, value: pressed ? 1 : 0 });
    },
    axis(slot, index, value) {
      slots[slot].axes[index] = value;
    },
  };
  Object.defineProperty(navigator, 'getGamepads', { value: () => slots.slice(), configurable: true });
}

// The standard layout's places (W3C Gamepad, "standard" mapping).
const standard = { a: 0, b: 1, leftBumper: 4, rightBumper: 5, back: 8, up: 12, down: 13, left: 14,
  right: 15, stickX: 0, stickY: 1 };

export async function padChecks(browser) {
  const { page } = await openGame(browser, { before: [padStandIn] });
  await firstFrames(page);
  await fitFrameExactly(page);
  await page.evaluate(() => {
    window.skewbloxTest.padNotes = 0;
    const tell = Module.padIgnored;
    Module.padIgnored = name => {
      window.skewbloxTest.padNotes += 1;
      tell(name);
    };
  });
  const pads = (method, ...args) => page.evaluate((m, a) => window.skewbloxPads[m](...a), method, args);
  const push = (slot, button) => async () => {
    await pads('button', slot, button, true);
    await frames(page, 3);
    await pads('button', slot, button, false);
  };
  // The stick through each travel in turn, a few frames at each.
  const stick = (axis, ...travels) => async () => {
    for (const travel of travels) {
      await pads('axis', 0, axis, travel);
      await frames(page, 3);
    }
  };
  await pads('connect', 0); // during play: the game started with none
  const first = await shoot(page, 'pad-first');
  const steps = [
    ['moveLeft', push(0, standard.left)],
    ['moveRight', push(0, standard.right)],
    ['turnClockwise', push(0, standard.a)],
    ['turnCounterClockwise', push(0, standard.b)],
    ['stepDown', push(0, standard.down)],
    ['hold', push(0, standard.leftBumper)],
    ['hardDrop', push(0, standard.up)],
    ['hold', push(0, standard.rightBumper)],
    ['moveLeft', stick(standard.stickX, -0.6)], // past half-way: pushed
    ['none', stick(standard.stickX, -0.3, -0.6)], // back to 0.3 is no release: no second move
    ['moveLeft', stick(standard.stickX, -0.2, -0.6)], // within a quarter it is let go
    ['moveRight', stick(standard.stickX, 0, 0.4, 0.6)], // 0.4 is not yet a push
    ['stepDown', stick(standard.stickY, 0, 0.6)],
    ['none', stick(standard.stickY, 0, -0.9)], // up on the stick is no control
    ['turnClockwise', async () => { // a second pad plugged in during play
      await pads('axis', 0, standard.stickX, 0);
      await pads('axis', 0, standard.stickY, 0);
      await pads('connect', 1);
      await push(1, standard.a)();
    }],
    ['moveRight', async () => pads('button', 1, standard.right, true)],
    ['moveRight', async () => { // pulled out while held: its press goes with it
      await pads('remove', 1);
      await frames(page, 3);
      await page.keyboard.press('ArrowRight');
    }],
    ['none', async () => { // a pad of no known layout is left alone, whatever it presses
      await pads('connect', 2, '');
      await pads('connect', 3, 'xinput');
      await push(2, standard.left)();
      await push(3, standard.a)();
    }],
  ];
  await playSteps(page, 'gamepad', first, steps);
  const notes = await page.evaluate(() => window.skewbloxTest.padNotes);
  const said = await page.$eval('#notes', element => element.textContent);
  check(notes === 1 && /gamepad/i.test(said),
    `for two pads of no standard layout the page said ${notes} times: "${said}"`);
  await pads('button', 0, standard.back, true);
  await gameEnd(page, 'Back on the pad');
  console.log(`${browserName}: Back on the pad ends the game; a real pad reaches the browser's Gamepad API only on a real machine, so the pads here are a stand-in for navigator.getGamepads`);
  await page.close();
}
