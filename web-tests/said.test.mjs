// The panel says what happened, and the focus stays where a person goes on,
// as each test below names it. Each test has a server of its own: a new
// device, the data set at its defaults.
import { beforeEach, test } from 'node:test';
import assert from 'node:assert/strict';
import {
  panelForEachTest, andRefresh, enter, enterCode, entry, focused, mainPage, noticeSays, openMenu, openSubMenus,
  runDialog, scriptedRunEnded, until, valueShown,
} from './support.mjs';

const panel = panelForEachTest({ fresh: true });
let page;
let sent;
beforeEach(async () => {
  page = panel.page;
  await panel.tagSides({ online: 'FT-101', offline: 'DATASET-7' });
  sent = [];
  page.on('request', (request) => {
    if (request.method() === 'POST' && /\/api\/(values|run|run\/answer|compare\/take)$/.test(request.url())) {
      sent.push([request.url().replace(/.*\/api\//, ''), request.postDataJSON()]);
    }
  });
});

const question = () => page.locator('dialog#ask');
// The run's question about what acts, and the answers that confirm it.
const actsQuestion = () => page.locator('dialog#run .question.acts');
const confirmed = () => sent.filter(([, body]) => body.confirm);
const compareLink = () => page.getByRole('link', { name: 'Compare with the device' });
const takeButton = (name, text) => mainPage(page).locator(`tr[data-item="${name}"]`).getByRole('button', { name: text });
const theNotice = () => page.locator('#notice');
const masterReset = () => openMenu(page, 'Device').then(() => openSubMenus(page, 'Master Reset', 'Master Reset'));
const method = (name) => mainPage(page).locator(`[data-method="${name}"]`);

// Waits (boundedly) until the focus is on what the locator finds: it is put
// there once the action's answer has been drawn.
async function focusComesTo(locator, what) {
  const has = async () => (await locator.count()) === 1 && locator.evaluate((node) => node === document.activeElement);
  assert.ok(await until(has), `${what}: the focus is on ${await focused(page)}`);
}

async function processParameters() {
  await openMenu(page, 'OFFLINE', 'Standard View (manufacturer specific table)', 'PROCESSPARAMETER');
}

test('the access state is left out of the comparison', async () => {
  // The tags differ (set above) ...
  await andRefresh(page, () => compareLink().click());
  const summary = () => mainPage(page).locator('p.summary').textContent();
  const before = await summary();
  assert.match(before, /^Differences: \d+$/);
  // ... and the device locked, the data set open: their access states too,
  // which are no difference.
  await openMenu(page, 'Write Locking');
  await enterCode(page, 'ACCESS CODE', 1);
  await valueShown(page, 'HMISTATELOCKING', /^LOCKED/).waitFor();
  await andRefresh(page, () => compareLink().click());
  assert.equal(await summary(), before);
  await mainPage(page).getByLabel('Only differences').uncheck();
  await mainPage(page).locator('tr[data-item="PROCPARAFIXOPNDENSITY"]').waitFor();
  assert.equal(await mainPage(page).locator('tr[data-item^="HMISTATELOCKING"]').count(), 0);
  assert.equal(await mainPage(page).getByText('STATUS ACCESS').count(), 0);
});

test("compare's takes leave the focus on the row's button where it is refused, or on the notice once the row is gone", async () => {
  // The totalizer's unit another in the data set: its preset differs from the device's in its unit.
  for (const [name, value] of [['func2_TOT_unit_tot', 'l'], ['func2_TOT_preset_tot', '5']]) {
    const set = await panel.api('values', { name, value, mode: 'offline', lang: 'en' });
    assert.equal(set.status(), 200, await set.text());
    await scriptedRunEnded(panel);
  }
  await processParameters();
  await enter(page, 'OFFVAL.LF-CUTOFF', '80');
  await andRefresh(page, () => compareLink().click());
  await takeButton('func2_TOT_preset_tot', 'To the device →').waitFor();

  // Written to the device: the row is gone, the notice says what was done.
  await takeButton('PROCPARALOWFLOWCUTHYST', 'To the device →').click();
  await noticeSays(page, 'OFFVAL.LF-CUTOFF: written to the device.');
  await focusComesTo(theNotice(), 'after "To the device →"');

  // A take refused (the number would go into another unit): the notice
  // says why, and the row's button, which the person pressed, has the
  // focus again. Nothing was sent, nothing asked.
  await takeButton('func2_TOT_preset_tot', 'To the device →').click();
  await noticeSays(page, 'Preset Value is 5 l in the data set and 0 m³ in the device, in other units');
  await focusComesTo(takeButton('func2_TOT_preset_tot', 'To the device →'), 'after a take refused');
  assert.equal(confirmed().length, 0, JSON.stringify(sent));
  assert.equal(await actsQuestion().count(), 0);

  // The filter keeps the focus as the comparison is drawn anew.
  await mainPage(page).getByLabel('Only differences').uncheck();
  await mainPage(page).locator('tr[data-item="PROCPARAFIXOPNDENSITY"]').waitFor();
  await focusComesTo(mainPage(page).getByLabel('Only differences'), 'after the filter');
  await mainPage(page).getByLabel('Only differences').check();

  await processParameters();
  await enter(page, 'OFFVAL.LF-CUTOFF', '20');
  await andRefresh(page, () => compareLink().click());
  await takeButton('PROCPARALOWFLOWCUTHYST', '← Into the data set').click();
  await noticeSays(page, 'OFFVAL.LF-CUTOFF: taken into the data set.');
  await focusComesTo(theNotice(), 'after "← Into the data set"');
  await panel.shot('said-compare-focus');
});

test("a journal restored leaves the focus on the page's heading, the notice saying so", async () => {
  await processParameters();
  await enter(page, 'OFFVAL.LF-CUTOFF', 64);
  page = await panel.startAgain();
  await question().getByText('with changes not saved to a file', { exact: false }).waitFor();
  await question().getByRole('button', { name: 'Restore', exact: true }).click();
  await noticeSays(page, 'The data set was restored.');
  // The dialog that offered it opened at the start, from nothing on the page.
  await focusComesTo(mainPage(page).locator('#page-title'), 'after Restore');
});

test("a new action's outcome replaces the notice of the one before", async () => {
  await masterReset();
  await method('method_phys_factory_reset_address').click();
  await actsQuestion().getByRole('button', { name: 'Cancel' }).click();
  await noticeSays(page, "Reset Address to '126': not sent: not confirmed");
  await method('method_phys_factory_reset_address').click();
  await actsQuestion().waitFor();
  assert.equal(await theNotice().isHidden(), true, 'the notice before is gone once the next action starts');
  await actsQuestion().getByRole('button', { name: 'Send' }).click();
  await page.waitForFunction(() => document.querySelector('dialog#run').dataset.state === 'done');
  assert.match(await runDialog(page).textContent(), /done/);
  assert.equal(await theNotice().isHidden(), true, `no notice beside the run's end: ${await theNotice().textContent()}`);
});

// The method's own questions that cannot be undone, on the pages that offer
// them: each names the device by its tag, in the person's language.
const asking = [
  { what: 'Factory Reset', open: masterReset, start: () => method('method_phys_factory_reset_params').click(),
    says: 'Factory Reset' },
  { what: 'Warm start', open: masterReset, start: () => method('method_phys_factory_reset_warm').click(),
    says: 'Warm start' },
  { what: 'Totalizer Mode (a data-set page)',
    open: () => openMenu(page, 'OFFLINE', 'Vortex Flow Measuring System', 'Function Block 2 - Totalizer'),
    start: () => mainPage(page).getByLabel('Totalizer Mode', { exact: true }).selectOption({ label: 'Reset' }),
    says: 'The totalizer will be reset. Are you sure?' },
];

for (const c of asking) {
  test(`${c.what}: the method's question names the device by its tag`, async () => {
    await c.open();
    await c.start();
    await runDialog(page).locator('.message', { hasText: c.says }).waitFor();
    const question = runDialog(page).locator('.question');
    assert.equal(await question.locator('.asked-on').textContent(), 'On the device TAG “FT-101”:');
    await panel.shot(`said-asked-on-${c.what.replace(/\W+/g, '-')}`);
    await runDialog(page).getByRole('button', { name: 'Abort', exact: true }).click();
    await page.waitForFunction(() => document.querySelector('dialog#run').dataset.state === 'done');
    await runDialog(page).getByRole('button', { name: 'Close', exact: true }).click();
  });
}

test("the method's question names the device in the person's language", async () => {
  await masterReset();
  await andRefresh(page, () => page.locator('#language').selectOption('de'));
  await method('method_phys_factory_reset_warm').click();
  await runDialog(page).locator('.asked-on').waitFor();
  assert.equal(await runDialog(page).locator('.asked-on').textContent(), 'Am Gerät TAG „FT-101“:');
  await runDialog(page).getByRole('button', { name: 'Abbrechen', exact: true }).click();
});

// Enter on the button that confirms what cannot be undone presses nothing
// (a stray Enter never sends it), and says how to press it.
test('Enter on a focused Send or OK sends nothing and says how to go on', async () => {
  await masterReset();
  await method('method_phys_factory_reset_address').click();
  await actsQuestion().waitFor();
  await page.keyboard.press('Shift+Tab');
  assert.equal(await focused(page), '- button "Send"');
  await page.keyboard.press('Enter');
  const hint = actsQuestion().locator('.enter-hint');
  await hint.waitFor();
  assert.equal(await hint.textContent(), 'Enter confirms nothing here: to go on, press Space on “Send” or click it.');
  assert.equal(await hint.getAttribute('role'), 'alert');
  assert.equal(await actsQuestion().isVisible(), true);
  assert.deepEqual(confirmed(), [], 'nothing sent on Enter');
  await panel.shot('said-enter-on-send');
  const sending = page.waitForRequest((request) => request.method() === 'POST' && Boolean(request.postDataJSON()?.confirm));
  await page.keyboard.press('Space');
  await sending;
  await page.waitForFunction(() => document.querySelector('dialog#run').dataset.state === 'done');
  await runDialog(page).getByRole('button', { name: 'Close', exact: true }).click();

  // The method's own question: Enter on OK confirms nothing either.
  await method('method_phys_factory_reset_warm').click();
  await runDialog(page).locator('.message', { hasText: 'Warm start' }).waitFor();
  await page.keyboard.press('Shift+Tab');
  assert.equal(await focused(page), '- button "OK"');
  await page.keyboard.press('Enter');
  await runDialog(page).locator('.enter-hint', { hasText: 'press Space on “OK”' }).waitFor();
  assert.equal(await runDialog(page).getAttribute('data-state'), 'asking');
  await runDialog(page).getByRole('button', { name: 'Abort', exact: true }).click();
  await page.waitForFunction(() => document.querySelector('dialog#run').dataset.state === 'done');
  assert.match(await runDialog(page).textContent(), /Warm start: aborted by you/);
});

// A method's own question shown with the write it confirms is confirmed as
// the panel's question is: by an answer that names exactly that write. The
// page's OK names it; a bare OK (a script's) is asked again.
test("a method's own question is confirmed by naming the write it shows", async () => {
  await masterReset();
  await method('method_phys_factory_reset_warm').click();
  await runDialog(page).locator('.acts-named').waitFor();
  const state = await (await panel.api('run')).json();
  const bare = await panel.api('run/answer', { question: state.question.id, continue: true, lang: 'en' });
  assert.equal(bare.status(), 200, await bare.text());
  const again = await (await panel.api('run')).json();
  assert.equal(again.state, 'asking');
  assert.equal(again.question.op, 'showMessage', 'the same message, asked again');
  assert.match(again.question.error, /^the answer confirms other writes than Factory Reset: Warm start/);
  assert.deepEqual(await (await panel.api('device')).json().then((d) => d.values.phys_factory_reset), undefined,
    'nothing sent on a bare OK');
  await runDialog(page).locator('.question .error').waitFor();
  await runDialog(page).getByRole('button', { name: 'OK', exact: true }).click();
  await page.waitForFunction(() => document.querySelector('dialog#run').dataset.state === 'done');
  assert.deepEqual(confirmed().map(([, body]) => body.confirm), [[{ name: 'phys_factory_reset', code: 2506 }]]);
  assert.deepEqual((await (await panel.api('device')).json()).values.phys_factory_reset, { int: 2506 });
});

// A notice names the entry as its page shows it: a menu may name a
// variable otherwise than its own label ("UNIT VOLUME FLOW", whose
// variable's label is "Unit (Volume)").
test('a notice names the entry as its page shows it', async () => {
  const field = page.locator('#search');
  await field.fill('UNIT VOLUME FLOW');
  await page.locator('#results [role="option"]', { hasText: 'UNIT VOLUME FLOW' }).first().click();
  const list = mainPage(page).getByLabel('UNIT VOLUME FLOW', { exact: true });
  await list.waitFor();
  const other = await list.evaluate((select) => [...select.options].find((o) => !o.selected && !o.disabled).value);
  await list.selectOption(other);
  assert.match(await noticeSays(page, 'UNIT VOLUME FLOW'), /^UNIT VOLUME FLOW: (value set|written to the device)\.$/);
});

test('the status line counts its entries in each language', async () => {
  // RESET holds one entry, Write Locking several.
  const said = [
    ['en', '1 entry read in', 'entries read in'], ['de', '1 Eintrag in', 'Einträge in'],
    ['fr', '1 entrée lue en', 'entrées lues en'], ['it', '1 voce letta in', 'voci lette in'],
    ['es', '1 entrada leída en', 'entradas leídas en']];
  for (const [lang, one, several] of said) {
    await andRefresh(page, () => page.locator('#language').selectOption(lang));
    await openMenu(page, await page.locator('#tree [aria-level="1"] > .node').nth(3).textContent());
    assert.equal(await mainPage(page).getAttribute('data-menu'), 'DTM_reset_menu');
    await page.locator('#status', { hasText: one }).waitFor();
    await openMenu(page, await page.locator('#tree [aria-level="1"] > .node').nth(4).textContent());
    assert.equal(await mainPage(page).getAttribute('data-menu'), 'DTM_write_locking');
    await page.locator('#status', { hasText: new RegExp(`^([2-9]|\\d{2,}) ${several}`) }).waitFor();
  }
});

test('the CSV export is named by the tag', async () => {
  const exporting = page.waitForEvent('download');
  await page.getByRole('button', { name: 'Export as CSV', exact: true }).click();
  assert.match((await exporting).suggestedFilename(), /^data-set-DATASET-7-\d{4}-\d{2}-\d{2}\.csv$/);
  assert.match(await noticeSays(page, 'Exported as'), /^Exported as data-set-DATASET-7-/);
});

test('each "?" and each code button is named by its entry', async () => {
  await openMenu(page, 'Write Locking');
  const helps = await mainPage(page).locator('button.helpbutton').evaluateAll((buttons) =>
    buttons.map((b) => b.getAttribute('aria-label')));
  assert.deepEqual(helps, ['Help on Write Locking', 'Help on Write Locking', 'Help on HW Write Protection']);
  for (const code of ['ACCESS CODE', 'DEF.PRIVATE CODE']) {
    const button = entry(page, code).locator('button.code');
    assert.equal(await button.getAttribute('aria-label'), `Enter code… (${code})`);
    assert.equal(await page.getByRole('button', { name: `Enter code… (${code})`, exact: true }).count(), 1);
  }
  await andRefresh(page, () => page.locator('#language').selectOption('fr'));
  const last = mainPage(page).locator('.entry').filter({ has: page.locator('button.helpbutton') }).last();
  assert.equal(await last.locator('button.helpbutton').getAttribute('aria-label'),
    `Aide sur ${await last.locator('.label').first().evaluate((l) => l.firstChild.textContent)}`);
});
