// Writes that make the device act are asked first, wherever they come from:
// a system restart or a reset to delivery, the totalizer's reset and preset,
// the address reset (no data set keeps one for compare to send). The server decides where
// the write leaves for the device, and the run asks ("acts"): the question
// names the action and the device's tag, in the person's language, with
// Cancel in focus; Cancel and Escape send nothing, and the device is as it
// was; Send confirms exactly the writes the question named, once. A list
// commits on Enter or on leaving it, never on the arrow keys. Each test has
// a server of its own: a new device, the data set at its defaults.
import { beforeEach, test } from 'node:test';
import assert from 'node:assert/strict';
import {
  panelForEachTest, andRefresh, mainPage, noticeSays, openMenu, openSubMenus, runDialog, until,
} from './support.mjs';

const panel = panelForEachTest({ fresh: true });
let page;
let sent;
beforeEach(async () => {
  page = panel.page;
  // The device's tag, which the question names (on an offline page too),
  // and the data set's, which it never names.
  for (const [mode, value] of [['online', 'FT-101'], ['offline', 'DATASET-7']]) {
    const answer = await panel.api('values', { name: 'phys_tag_desc', value, mode, lang: 'en' });
    assert.equal(answer.status(), 200, await answer.text());
    await panel.noRunGoing();  // else the next change is refused, and the page reloaded follows the run
  }
  await page.reload();
  await page.waitForFunction(() => Number(document.body.dataset.refreshes || 0) > 0);
  // What the page sends that writes, runs or answers.
  sent = [];
  page.on('request', (request) => {
    if (request.method() === 'POST' && /\/api\/(values|run|run\/answer|compare\/take|transfer)$/.test(request.url())) {
      sent.push([request.url().replace(/.*\/api\//, ''), request.postDataJSON()]);
    }
  });
});

// The run's question about what acts.
const question = () => page.locator('dialog#run .question.acts');
// The confirmations the page sent: each names the writes it confirms.
const confirmed = () => sent.filter(([route, body]) => route === 'run/answer' && body.confirm);
// The page's next confirmation, watched for from before it is sent.
const confirming = () => page.waitForRequest((request) => request.method() === 'POST'
  && Boolean(request.postDataJSON()?.confirm));
const focused = () => page.evaluate(() => document.activeElement.textContent);
const list = (label) => mainPage(page).getByLabel(label, { exact: true });
const notice = (text) => noticeSays(page, text);
// The device's value of a variable, as a script reads it (undefined: none).
const deviceValue = async (name) => (await (await panel.api('device')).json()).values[name];
// Waits (boundedly) until the device holds the value: a run has ended.
async function deviceHolds(name, value) {
  await until(async () => JSON.stringify(await deviceValue(name)) === JSON.stringify(value));
  assert.deepEqual(await deviceValue(name), value, `the device holds ${name}`);
}
// Waits until no run goes on.
const runEnded = () => until(async () => (await (await panel.api('run')).json()).state === 'done');

// Asks and is answered: the question names the action and the device's tag,
// Cancel has the focus; `leave` one of Cancel, Escape, Send.
async function answerQuestion(action, leave) {
  await question().waitFor();
  const text = await question().textContent();
  assert.ok(text.includes(`“${action}”`) && text.includes('TAG “FT-101”'), JSON.stringify(text));
  assert.equal(await focused(), 'Cancel', 'Cancel has the focus');
  if (leave === 'Escape') await page.keyboard.press('Escape');
  else await question().getByRole('button', { name: leave }).click();
  await question().waitFor({ state: 'hidden' });
}

// Where each write is offered, and how a person makes it.
const toTotalizer = () => openMenu(page, 'ONLINE', 'Standard View (manufacturer specific table)')
  .then(() => openSubMenus(page, 'TOTALIZER', 'Function Block 2 - Totalizer'));
const cases = [
  { what: 'RESET › SYSTEM RESET: RESTART SYSTEM', open: () => openMenu(page, 'RESET'), label: 'SYSTEM RESET',
    act: () => list('SYSTEM RESET').selectOption({ label: 'RESTART SYSTEM' }), action: 'RESTART SYSTEM',
    sends: { name: 'SUPERVISIONRST', code: 62336 }, device: ['SUPERVISIONRST', { int: 62336 }] },
  { what: 'RESET › SYSTEM RESET: RESET DELIVERY', open: () => openMenu(page, 'RESET'), label: 'SYSTEM RESET',
    act: () => list('SYSTEM RESET').selectOption({ label: 'RESET DELIVERY' }), action: 'RESET DELIVERY',
    sends: { name: 'SUPERVISIONRST', code: 62354 }, device: ['SUPERVISIONRST', { int: 62354 }] },
  { what: 'Totalizer Value: Reset', open: toTotalizer, label: 'Totalizer Value',
    act: () => list('Totalizer Value').selectOption({ label: 'Reset' }), action: 'Reset',
    sends: { name: 'func2_TOT_set_tot', code: 1 }, device: ['func2_TOT_set_tot', { int: 1 }] },
  { what: 'Totalizer Value: Preset', open: toTotalizer, label: 'Totalizer Value',
    act: () => list('Totalizer Value').selectOption({ label: 'Preset' }), action: 'Preset',
    sends: { name: 'func2_TOT_set_tot', code: 2 }, device: ['func2_TOT_set_tot', { int: 2 }] },
  { what: "Device › Master Reset › Reset Address to '126'",
    open: () => openMenu(page, 'Device').then(() => openSubMenus(page, 'Master Reset', 'Master Reset')),
    act: () => mainPage(page).locator('[data-method="method_phys_factory_reset_address"]').click(),
    action: "Reset Address to '126'", sends: { name: 'phys_factory_reset', code: 2712 },
    device: ['phys_factory_reset', { int: 2712 }] },
];

for (const c of cases) {
  test(`${c.what} is asked first; Cancel and Escape send nothing that acts`, async () => {
    await c.open();
    const before = await deviceValue(c.device[0]);
    for (const leave of ['Cancel', 'Escape']) {
      await c.act();
      await answerQuestion(c.action, leave);
      assert.equal(await notice('not sent'), `${c.action}: not sent: not confirmed`);
      await runDialog(page).waitFor({ state: 'hidden' });
      await runEnded();
      assert.ok(sent.length > 0 && !confirmed().length, JSON.stringify(sent));
      assert.deepEqual(await deviceValue(c.device[0]), before, `the device is as it was after ${leave}`);
      if (c.label) {
        // The list is put back once the run has ended: wait for it, not
        // for a time.
        const putBack = async () => (await list(c.label).inputValue()) === (before ? String(before.int) : '');
        assert.ok(await until(putBack), 'the list shows the value held again');
      }
    }
    await c.act();
    const sending = confirming();
    await answerQuestion(c.action, 'Send');
    await sending;
    assert.equal(confirmed().length, 1, JSON.stringify(sent));
    assert.deepEqual(confirmed()[0][1].confirm, [c.sends]);
    await deviceHolds(...c.device);
    assert.equal(await question().isVisible(), false, 'one question, not two');
    // An edit's notice names the act it sent, as its question did.
    if (c.label) {
      const said = await notice(c.action);
      assert.ok(said.startsWith(`${c.label}: `) && said.includes(c.action) && /(sent|written) to the device/.test(said), said);
    }
    await panel.shot(`acting-${c.sends.name}-${c.sends.code}`);
  });
}

// A method's own question shown with the write it confirms asks about that
// write first, in the question's bold line; the description's text follows
// as the method's words, in plain text.
test("a method's question names its write first, the method's words after", async () => {
  await openMenu(page, 'OFFLINE', 'Vortex Flow Measuring System', 'Function Block 2 - Totalizer');
  await list('Totalizer Mode').selectOption({ label: 'Preset' });
  const asked = runDialog(page).locator('.question.destructive');
  await asked.locator('.acts-named').waitFor();
  const lines = await asked.locator('p:not(.buttons)').evaluateAll((ps) => ps.map((p) => ({
    cls: p.className, text: p.textContent, weight: getComputedStyle(p).fontWeight })));
  const at = (cls) => lines.findIndex((l) => l.cls.split(' ').includes(cls));
  assert.ok(at('acts-named') >= 0 && at('acts-named') < at('method-words'), JSON.stringify(lines));
  const named = lines[at('acts-named')];
  assert.match(named.text, /^OK sends Totalizer Value: Preset \(Preset Value: [^)]+\) to the device TAG “FT-101”$/);
  assert.equal(named.weight, '600');
  const words = lines[at('method-words')];
  assert.equal(words.text, 'The method says: “The totalizer will be reset. Are you sure?”');
  assert.equal(words.weight, '400');
  await panel.shot('acting-method-question-first');
  await asked.getByRole('button', { name: 'Abort', exact: true }).click();
  await runEnded();
});

// Set Unit to Bus makes the device overwrite the output scale's unit and
// range: its question says so, and so does the notice once it was sent.
test('Set Unit to Bus says what the device does besides', async () => {
  await openMenu(page, 'ONLINE', 'Vortex Flow Measuring System', 'Function Block 1 - Analog Input');
  const effect = 'The device then puts the unit of its measured value on the output scale (Function block 1), '
    + "overwriting the scale's unit and range.";
  const setUnit = list('Set Unit to Bus');
  await setUnit.selectOption(await setUnit.evaluate((select) => [...select.options]
    .find((o) => o.value !== '' && o.value !== '0').value));
  await question().waitFor();
  assert.equal(await question().locator('.effect').textContent(), effect);
  await question().getByRole('button', { name: 'Send' }).click();
  assert.equal(await notice('sent to the device'), `Set Unit to Bus sent to the device. ${effect}`);
});

// Only the device performs an act: no data set keeps one, so compare never
// offers one to send (compare's takes of the parameters ask as edits do).
test('an act set in the data set is refused, and compare offers none to send', async () => {
  const set = await panel.api('values', { name: 'SUPERVISIONRST', value: 62336, mode: 'offline', lang: 'en' });
  assert.equal(set.status(), 409, await set.text());
  assert.equal((await set.json()).error, 'SYSTEM RESET is an act that only the device performs: a data set never keeps it');
  await andRefresh(page, () => page.getByRole('link', { name: 'Compare with the device' }).click());
  await mainPage(page).getByLabel('Only differences').uncheck();
  await mainPage(page).locator('tr[data-item="PROCPARAFIXOPNDENSITY"]').waitFor();
  assert.equal(await mainPage(page).locator('tr[data-item="SUPERVISIONRST"]').count(), 0, 'no row for an act');
  const take = await panel.api('compare/take', { name: 'SUPERVISIONRST', to: 'device', lang: 'en' });
  assert.equal(take.status(), 409, await take.text());
  assert.equal(await deviceValue('SUPERVISIONRST'), undefined, 'the device is as it was');
  assert.deepEqual(confirmed(), []);
});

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
  assert.deepEqual(confirmed(), []);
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
  await andRefresh(page, () => page.keyboard.press('Escape'));
  assert.deepEqual(sent.map(([route, body]) => [route, body.value, Boolean(body.confirmed)]),
    [['values', 62336, false]], 'the write was not confirmed, and not sent again');
  sent.length = 0;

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

// The device's tag changed by a script while the page has not yet heard of
// it (its reads held back): each question names the device as the server
// asks it, never as the header last showed it.
test("a question names the device's tag as the device holds it, not as the header last showed it", async () => {
  await openMenu(page, 'Device');
  await openSubMenus(page, 'Master Reset', 'Master Reset');
  await page.route(/\/api\/(changes|page)$/, () => {});  // never answered: the header stays as it was
  const retagged = await panel.api('values', { name: 'phys_tag_desc', value: 'FT-202', mode: 'online', lang: 'en' });
  assert.equal(retagged.status(), 200, await retagged.text());
  await panel.noRunGoing();
  assert.match(await page.locator('#sides [data-side="device"]').textContent(), /FT-101/, 'the header as it was');
  const asks = [
    // The panel's question before the address reset, and the warm start's own message.
    ['method_phys_factory_reset_address', () => question()],
    ['method_phys_factory_reset_warm', () => runDialog(page).locator('.question.destructive')],
  ];
  for (const [method, asked] of asks) {
    await mainPage(page).locator(`[data-method="${method}"]`).click();
    await asked().waitFor();
    const text = await asked().textContent();
    assert.ok(text.includes('TAG “FT-202”') && !text.includes('FT-101'), `${method}: ${JSON.stringify(text)}`);
    if (method.endsWith('address')) {
      await asked().getByRole('button', { name: 'Cancel' }).click();
    } else {
      await asked().getByRole('button', { name: 'Abort' }).click();
      await runDialog(page).getByRole('button', { name: 'Close' }).click();
    }
    await runDialog(page).waitFor({ state: 'hidden' });
    await runEnded();
  }
  await page.unroute(/\/api\/(changes|page)$/);
  assert.deepEqual(confirmed(), []);
});

// A run the page shows, whose question about what acts was asked and
// aborted elsewhere before the page looked again: its end names the write
// held back, as the run's result names it.
test('a write held back is named by what the run held back, wherever its question was answered', async () => {
  // This page's last question about what acts: RESTART SYSTEM, cancelled.
  await openMenu(page, 'RESET');
  await list('SYSTEM RESET').selectOption({ label: 'RESTART SYSTEM' });
  await answerQuestion('RESTART SYSTEM', 'Cancel');
  await runEnded();
  // A script runs Totalizer Mode's action; the page shows its message.
  const answer = async (body) => {
    const state = await (await panel.api('run')).json();
    assert.equal((await panel.api('run/answer', { question: state.question.id, ...body })).status(), 200);
  };
  const started = await panel.api('run', { method: 'func2_TOT_set_tot_post_edit', mode: 'online', lang: 'en' });
  assert.equal(started.status(), 200, await started.text());
  await runDialog(page).locator('.message', { hasText: 'The totalizer will be reset' }).waitFor();
  // The page looks no more while the script answers OK, then Preset, and
  // aborts at the question about Preset.
  let release;
  const held = new Promise((resolve) => { release = resolve; });
  await page.route(/\/api\/(changes|run)$/, async (route) => {
    await held;
    await route.continue();
  });
  await answer({});
  await until(async () => (await (await panel.api('run')).json()).question?.op === 'getEditedIntValue');
  await answer({ value: 2 });
  await until(async () => (await (await panel.api('run')).json()).question?.op === 'acts');
  assert.equal((await panel.api('run/abort', {})).status(), 200);
  await runEnded();
  release();
  // The held requests go on, each once, before the route is taken away:
  // unrouted while one of them still goes on, it would be handled twice.
  await page.unrouteAll({ behavior: 'wait' });
  const outcome = runDialog(page).locator('.outcome', { hasText: 'not sent' });
  await outcome.waitFor();
  assert.match(await outcome.textContent(), /Preset: not sent: not confirmed$/);
  // Held back is no write the device refused: the call says so too.
  const line = await runDialog(page).locator('.calls .command').allTextContents();
  assert.ok(line.includes('Preset: not sent: not confirmed'), line.join(' | '));
  assert.ok(!line.some((l) => /written \(refused\)/.test(l)), line.join(' | '));
  // Each write that acts was held back; the method's own end (Totalize) went.
  const { result } = await (await panel.api('run')).json();
  const acting = result.runs.flatMap((r) => r.sent || []).filter((c) => c.acts);
  assert.ok(acting.length > 0 && acting.every((c) => c.withheld), JSON.stringify(result.runs));
});

// A method's end names what it wrote, never its own last message:
// Totalizer Mode's action run by its name (a script's), Totalize chosen,
// wrote Totalize; aborted at its value, it wrote Totalize on its way out.
for (const c of [
  { what: 'Totalize chosen', leave: 'OK',
    end: 'Totalizer Mode: Totalizer Value: Totalize sent to the device and done' },
  { what: 'Escape at its value', leave: 'Escape',
    end: 'Totalizer Mode: aborted by you; before it ended, the method wrote Totalizer Value: Totalize to the device' },
]) {
  test(`Totalizer Mode's action by name, ${c.what}: its end names what it wrote`, async () => {
    const started = await panel.api('run', { method: 'func2_TOT_set_tot_post_edit', mode: 'online', lang: 'en' });
    assert.equal(started.status(), 200, await started.text());
    await runDialog(page).locator('.message', { hasText: 'The totalizer will be reset' }).waitFor();
    await runDialog(page).getByRole('button', { name: 'OK', exact: true }).click();
    const value = runDialog(page).locator('#answer');
    await value.waitFor();
    if (c.leave === 'Escape') {
      await page.keyboard.press('Escape');
    } else {
      await value.selectOption({ label: 'Totalize' });
      await runDialog(page).getByRole('button', { name: 'OK', exact: true }).click();
    }
    await page.waitForFunction(() => document.querySelector('dialog#run').dataset.state === 'done');
    const outcomes = await runDialog(page).locator('p.outcome').allTextContents();
    assert.deepEqual(outcomes, [c.end]);
    assert.doesNotMatch(outcomes[0], /will be reset/);
  });
}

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
