// Writes that make the device act are asked first: a system restart or a
// reset to delivery, the totalizer's reset and preset, the address reset.
// The question names the action and the device's tag, in the person's
// language, with Cancel in focus; Cancel and Escape send nothing. A list
// commits on Enter or on leaving it, never on the arrow keys. Each test has
// a server of its own: a new device, the data set at its defaults.
import { beforeEach, test } from 'node:test';
import assert from 'node:assert/strict';
import { panelForEachTest, andRefresh, mainPage, openMenu, openSubMenus, runDialog } from './support.mjs';

const panel = panelForEachTest({ fresh: true });
let page;
let sent;
beforeEach(async () => {
  page = panel.page;
  // The device's tag, which the question names (as the page's values hold
  // it: the device's on an online page, the data set's on an offline one).
  for (const mode of ['online', 'offline']) {
    const answer = await panel.api('values', { name: 'phys_tag_desc', value: 'FT-101', mode, lang: 'en' });
    assert.equal(answer.status(), 200, await answer.text());
  }
  await page.reload();
  await page.waitForFunction(() => Number(document.body.dataset.refreshes || 0) > 0);
  // What the page sends that writes or runs.
  sent = [];
  page.on('request', (request) => {
    if (request.method() === 'POST' && /\/api\/(values|run)$/.test(request.url())) {
      sent.push([request.url().replace(/.*\/api\//, ''), request.postDataJSON()]);
    }
  });
});

const question = () => page.locator('dialog#ask');
// Waits (boundedly, by steps of the page's own polls) until the page has sent something.
async function someSent() {
  for (let i = 0; i < 100 && !sent.length; ++i) await page.waitForTimeout(100);
}
const focused = () => page.evaluate(() => document.activeElement.textContent);
const list = (label) => mainPage(page).getByLabel(label, { exact: true });

// Where each write is offered, and how a person makes it.
const toTotalizer = () => openMenu(page, 'ONLINE', 'Standard View (manufacturer specific table)')
  .then(() => openSubMenus(page, 'TOTALIZER', 'Function Block 2 - Totalizer'));
const cases = [
  { what: 'RESET › SYSTEM RESET: RESTART SYSTEM', open: () => openMenu(page, 'RESET'), label: 'SYSTEM RESET',
    act: () => list('SYSTEM RESET').selectOption({ label: 'RESTART SYSTEM' }), action: 'RESTART SYSTEM',
    sends: ['values', { name: 'SUPERVISIONRST_LOCAL', value: 62336 }] },
  { what: 'RESET › SYSTEM RESET: RESET DELIVERY', open: () => openMenu(page, 'RESET'), label: 'SYSTEM RESET',
    act: () => list('SYSTEM RESET').selectOption({ label: 'RESET DELIVERY' }), action: 'RESET DELIVERY',
    sends: ['values', { name: 'SUPERVISIONRST_LOCAL', value: 62354 }] },
  { what: 'Totalizer Value: Reset', open: toTotalizer, label: 'Totalizer Value',
    act: () => list('Totalizer Value').selectOption({ label: 'Reset' }), action: 'Reset',
    sends: ['values', { name: 'func2_TOT_set_tot', value: 1 }] },
  { what: 'Totalizer Value: Preset', open: toTotalizer, label: 'Totalizer Value',
    act: () => list('Totalizer Value').selectOption({ label: 'Preset' }), action: 'Preset',
    sends: ['values', { name: 'func2_TOT_set_tot', value: 2 }] },
  { what: "Device › Master Reset › Reset Address to '126'",
    open: () => openMenu(page, 'Device').then(() => openSubMenus(page, 'Master Reset', 'Master Reset')),
    act: () => mainPage(page).locator('[data-method="method_phys_factory_reset_address"]').click(),
    action: "Reset Address to '126'", sends: ['run', { method: 'method_phys_factory_reset_address' }] },
];

for (const c of cases) {
  test(`${c.what} is asked first; Cancel and Escape send nothing`, async () => {
    await c.open();
    for (const leave of ['Cancel', 'Escape']) {
      await c.act();
      await question().waitFor();
      const text = await question().textContent();
      assert.ok(text.includes(`“${c.action}”`) && text.includes('TAG “FT-101”'), JSON.stringify(text));
      assert.equal(await focused(), 'Cancel', 'Cancel has the focus');
      if (leave === 'Cancel') await question().getByRole('button', { name: 'Cancel' }).click();
      else await page.keyboard.press('Escape');
      await question().waitFor({ state: 'hidden' });
      assert.deepEqual(sent, [], `nothing sent after ${leave}`);
    }
    if (c.sends[0] === 'values') {
      // The list is put back once the question has closed: wait for it, not
      // for a time.
      const putBack = async () => (await list(c.label).inputValue()) !== String(c.sends[1].value);
      for (let tries = 0; tries < 300 && !(await putBack()); tries++) await page.waitForTimeout(100);
      assert.ok(await putBack(), 'the list shows the value the device holds again');
    }
    await c.act();
    await question().getByRole('button', { name: 'Send' }).click();
    await someSent();
    assert.equal(sent.length, 1, JSON.stringify(sent));
    assert.equal(sent[0][0], c.sends[0]);
    for (const [key, value] of Object.entries(c.sends[1])) assert.equal(sent[0][1][key], value);
    await panel.shot(`acting-${c.sends[1].name || c.sends[1].method}-${c.sends[1].value ?? 'run'}`);
  });
}

test('the question speaks the person\'s language', async () => {
  // The page is drawn anew in German before a menu is opened on it: a
  // click on the English tree would be lost with it.
  await andRefresh(page, () => page.locator('#language').selectOption('de'));
  await openMenu(page, 'RESET');
  await list('SYSTEM RESET').selectOption({ label: 'NEUSTART' });
  await question().waitFor();
  assert.match(await question().textContent(), /„NEUSTART“ an das Gerät TAG „FT-101“ senden\?/);
  assert.equal(await focused(), 'Abbrechen');
  await panel.shot('acting-question-de');
  await question().getByRole('button', { name: 'Abbrechen' }).click();
  assert.deepEqual(sent, []);
});

test('a list commits on Enter or on leaving it, never on the arrow keys', async () => {
  await openMenu(page, 'RESET');
  const reset = list('SYSTEM RESET');
  await reset.focus();
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('ArrowDown');
  assert.deepEqual(sent, [], 'two arrow keys send nothing');
  await page.keyboard.press('Enter');
  await question().waitFor();
  // From "no value": NO, then RESTART SYSTEM.
  assert.equal(await reset.inputValue(), '62336');
  assert.match(await question().textContent(), /“RESTART SYSTEM”/, 'Enter asks for the entry reached');
  await page.keyboard.press('Escape');
  assert.deepEqual(sent, []);

  // A list that does not act: moved through, then left with Tab, sent once.
  await openMenu(page, 'OFFLINE', 'Vortex Flow Measuring System', 'Function Block 2 - Totalizer');
  const unit = list('Unit (Totalizer)');
  const before = await unit.inputValue();
  await unit.focus();
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('ArrowDown');
  assert.deepEqual(sent, [], 'no edit sent while moving');
  const chosen = await unit.inputValue();
  assert.notEqual(chosen, before);
  await andRefresh(page, () => page.keyboard.press('Tab'));
  assert.deepEqual(sent.map(([route, body]) => [route, body.name, body.value]),
    [['values', 'func2_TOT_unit_tot', Number(chosen)]], 'one edit on leaving the list');
  assert.equal(await runDialog(page).isVisible(), false);
});

test("Escape answers a method's question as Abort", async () => {
  await openMenu(page, 'Device');
  await openSubMenus(page, 'Master Reset', 'Master Reset');
  await mainPage(page).locator('[data-method="method_phys_factory_reset_warm"]').click();
  await runDialog(page).locator('.message', { hasText: 'Warm start' }).waitFor();
  assert.equal(await focused(), 'Abort', 'Abort has the focus');
  await page.keyboard.press('Escape');
  await page.waitForFunction(() => document.querySelector('dialog#run').dataset.state === 'done');
  const dialog = await runDialog(page).textContent();
  assert.match(dialog, /Warm start: aborted by you/);
  assert.doesNotMatch(dialog, /written \(taken\)/, 'no warm start sent');
});
