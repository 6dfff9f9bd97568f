// What the panel shows matches what happened, and a "no" says why: the
// search as a person types (word starts, the whole label first, one spelling
// for German letters, abbreviations, a cut list that says so), a
// step-by-step upload aborted at the step shown next, a factory reset that a
// write-locked device refuses, and the header: each side's own tag, access
// state and write locking (the device's in a question too), why a page is
// read-only and where that changes, and changes not saved to a file. Each
// test has a server of its own.
import { beforeEach, test } from 'node:test';
import assert from 'node:assert/strict';
import {
  panelForEachTest, andRefresh, closeRun, enter, enterCode, mainPage, openMenu, openSubMenus, press, runButton,
  runDialog, saveDialog, scriptedRunEnded, upload, valueShown,
} from './support.mjs';

const panel = panelForEachTest({ fresh: true });
let page;
beforeEach(() => { page = panel.page; });

const deviceValues = async () => (await (await panel.api('device')).json()).values;
const dataSetValues = async () => (await (await panel.api('values')).json()).values;

// The labels the search lists for the query, once the list is drawn for it,
// and the line that says the list was cut (null: it was not).
async function search(query) {
  const field = page.locator('#search');
  // The last query's list goes first (an empty field closes it), so that the
  // list shown next is the one drawn for this query, the only one asked since.
  await field.fill('');
  await page.locator('#results').waitFor({ state: 'hidden' });
  await field.fill(query);
  await page.locator('#results:not([hidden])').waitFor();
  const labels = await page.locator('#results [role="option"] .label').allTextContents();
  const cut = page.locator('#results .cut');
  return { labels, cut: (await cut.count()) ? await cut.textContent() : null };
}

// One row a case: the language, the query, and what the list shows.
const cases = [
  // Word starts: "low" is not the "low" inside "flow"; the whole label first.
  { lang: 'en', query: 'low flow', first: 'Low Flow Cut Off' },
  { lang: 'en', query: 'low', first: 'Low Flow Cut Off', none: /^Flow$/ },
  // A long list says how much of it is shown.
  { lang: 'en', query: 'e', cut: /^50 of \d{3} shown/ },
  // One spelling for ß/ss and ä/ae; an abbreviation found by its full word.
  { lang: 'de', query: 'Durchfluss', first: 'Durchfluß', sameAs: 'Durchfluß' },
  { lang: 'de', query: 'Zaehler', has: /^Zähler/, sameAs: 'Zähler' },
  { lang: 'de', query: 'Schleichmenge', has: /^Einpkt\. Schleichm\.$/ },
];

test('the search matches word starts in one spelling, ranks the whole label first and says when it cut the list',
  async () => {
    let lang = 'en';
    for (const c of cases) {
      if (c.lang !== lang) {
        await andRefresh(page, () => page.getByLabel('Language').selectOption(c.lang));
        lang = c.lang;
      }
      const { labels, cut } = await search(c.query);
      const said = `${c.query}: ${labels.join(' | ')}`;
      assert.ok(labels.length > 0, said);
      if (c.first) assert.equal(labels[0], c.first, said);
      if (c.none) assert.ok(!labels.some((l) => c.none.test(l)), said);
      if (c.has) assert.ok(labels.some((l) => c.has.test(l)), said);
      if (c.cut) assert.match(cut ?? '', c.cut, said);
      else assert.equal(cut, null, said);
      if (c.sameAs) assert.deepEqual((await search(c.sameAs)).labels, labels, `${c.query} / ${c.sameAs}`);
    }
    await panel.shot('search-ranked');
  });

test('a step-by-step upload aborted at the step shown next writes nothing more', async () => {
  await upload(page);
  await runDialog(page).getByText(/^Next: Pre-action$/).waitFor();
  // On to the third entry, which the dialog names as the next step.
  for (let n = 0; n < 20 && !(await runDialog(page).getByText(/^Next: 3\. /).count()); ++n) {
    await press(page, 'Next step', 'asking');
  }
  await runDialog(page).getByText(/^Next: 3\. /).waitFor();
  const sentBefore = await deviceValues();
  await press(page, 'Abort', 'done');
  const dialog = runDialog(page);
  const steps = await dialog.locator('.steps li').allTextContents();
  assert.ok(!steps.some((s) => /^3\. /.test(s)), `the third entry was not sent: ${steps.join(' | ')}`);
  const taken = steps.filter((s) => /^\d+\. .*\(taken\)$/.test(s)).length;
  // The pre-actions' writes count too (the unlock, the analog input's limits).
  const took = Number((await dialog.locator('.written').textContent())
    .match(/^Writes the device took before the stop: (\d+) of \d+\.$/)[1]);
  assert.ok(took >= taken, `${took} writes, ${taken} entries`);
  assert.ok(taken < 3, steps.join(' | '));
  const sentAfter = await deviceValues();
  for (const [name, value] of Object.entries(sentAfter)) {
    if (name.startsWith('HMISTATELOCKING')) continue;  // the abort methods restore the access state
    assert.deepEqual(value, sentBefore[name], `${name} was not written after the abort`);
  }
  await panel.shot('upload-step-aborted');
  await closeRun(page);
});

test('a factory reset that a write-locked device refuses says why and changes neither side', async () => {
  await openMenu(page, 'Write Locking');
  await andRefresh(page, () => mainPage(page).getByLabel('Write Locking', { exact: true }).selectOption({ label: 'On' }));
  await panel.noRunGoing();
  const dataSetBefore = await dataSetValues();
  const deviceBefore = await deviceValues();

  await openMenu(page, 'Device');
  await openSubMenus(page, 'Master Reset', 'Master Reset');
  await mainPage(page).locator('[data-method="method_phys_factory_reset_params"]').click();
  await runDialog(page).locator('.message', { hasText: 'Factory Reset' }).waitFor();
  await press(page, 'OK', 'done');
  const dialog = await runDialog(page).textContent();
  assert.match(dialog, /Factory Reset: stopped: the device refused Factory Reset: Write Locking is On on the device \(switch it off at Write Locking\); nothing changed/);
  assert.equal(await runDialog(page).locator('table.changes').count(), 0, dialog);
  assert.match(dialog, /No value changed\./);
  await panel.shot('factory-reset-refused');
  await closeRun(page);
  assert.deepEqual(await dataSetValues(), dataSetBefore, 'the data set is as it was');
  assert.deepEqual(await deviceValues(), deviceBefore, 'the device is as it was');
});

test('a download from a locked device leaves the data set its access; locked by its own code, a data-set page says why it is read-only and links to where that changes',
  async () => {
    await openMenu(page, 'Write Locking');
    await enterCode(page, 'ACCESS CODE', 1);
    await valueShown(page, 'HMISTATELOCKING', /^LOCKED/).waitFor();
    await page.getByRole('button', { name: 'Download: read the device into the data set', exact: true }).click();
    await page.waitForFunction(() => document.querySelector('dialog#run').dataset.state === 'asking');
    await press(page, 'Run to the end', 'done');
    await closeRun(page);
    // The header names both sides' tag, access state and write locking: each its own.
    const side = (name) => page.locator(`#sides [data-side="${name}"]`).textContent();
    assert.equal(await side('dataSet'), 'Data set: TAG no value · STATUS ACCESS: ACCESS CUSTOMER · Write Locking: Off');
    assert.equal(await side('device'), 'Device: TAG no value · STATUS ACCESS: LOCKED · Write Locking: Off');
    const processParameters = () => openMenu(page, 'OFFLINE', 'Standard View (manufacturer specific table)', 'PROCESSPARAMETER');
    await processParameters();
    assert.equal(await mainPage(page).getByText('(read-only)').count(), 0, "the data set's pages stay open");

    // Locked by a wrong code of its own.
    await openMenu(page, 'Device');
    await openMenu(page, 'Access Code');
    await openSubMenus(page, 'ACCESS CODE');
    await enterCode(page, 'ACCESS CODE', 1);
    await valueShown(page, 'HMISTATELOCKING', /^LOCKED/).waitFor();
    await processParameters();
    assert.ok(await mainPage(page).getByText('(read-only)').count() > 0, 'the page is read-only');
    const why = page.locator('#why');
    assert.equal(await why.textContent(),
      'Read-only: the data set’s STATUS ACCESS is LOCKED. Enter the access code at Device › Access Code');
    assert.equal(await side('dataSet'), 'Data set: TAG no value · STATUS ACCESS: LOCKED · Write Locking: Off');
    await panel.shot('read-only-why');
    await andRefresh(page, () => why.getByRole('link', { name: 'Device › Access Code' }).click());
    assert.equal(await mainPage(page).getAttribute('data-menu'), 'OnlineDialog_AccessCode');
    assert.equal(await why.isVisible(), false, 'the code page says nothing of its own');
  });

test('a saved file carries the tag in its name, and the header says when the data set holds changes not saved',
  async () => {
    await openMenu(page, 'OFFLINE', 'Standard View (manufacturer specific table)', 'PROCESSPARAMETER');
    await enter(page, 'OFFVAL.LF-CUTOFF', '80');
    const unsaved = page.locator('#sides [data-side="dataSet"] .unsaved');
    await unsaved.waitFor();
    const set = await panel.api('values', { name: 'phys_tag_desc', value: 'FT 7/A', mode: 'offline' });
    assert.equal(set.status(), 200);
    await page.waitForFunction(() => /FT 7\/A/.test(document.querySelector('#sides').textContent));
    await scriptedRunEnded(panel);
    await saveDialog(page, 'save');
    await page.getByRole('button', { name: 'Save data set', exact: true }).click();
    await page.waitForFunction(() => !document.querySelector('#sides .unsaved'));
    const { name } = await page.evaluate(() => window.savedFile);
    assert.match(name, /^data-set-FT_7_A-\d{4}-\d{2}-\d{2}\.json$/);
    await enter(page, 'OFFVAL.LF-CUTOFF', '70');
    await unsaved.waitFor();
  });

// What the header and a question show for the device come from the device:
// a tag edited in the data set alone is not the device's. One row a
// question that makes the device act: on an online page, and on a data-set
// page whose actions go to the device.
const acting = [
  { open: () => openMenu(page, 'RESET'), action: 'RESTART SYSTEM',
    act: () => mainPage(page).getByLabel('SYSTEM RESET', { exact: true }).selectOption({ label: 'RESTART SYSTEM' }) },
  { open: () => openMenu(page, 'Device').then(() => openSubMenus(page, 'Master Reset', 'Master Reset')),
    action: "Reset Address to '126'",
    act: () => mainPage(page).locator('[data-method="method_phys_factory_reset_address"]').click() },
];

test('the header and the acting questions name the device by its own tag, or by none, never the data set\'s',
  async () => {
    const setTag = async (value, mode) => {
      assert.equal((await panel.api('values', { name: 'phys_tag_desc', value, mode, lang: 'en' })).status(), 200);
      await scriptedRunEnded(panel);
      await page.waitForFunction((v) => document.querySelector('#sides').textContent.includes(v), value);
    };
    const side = (name) => page.locator(`#sides [data-side="${name}"]`).textContent();
    // The run's question about what acts.
    const question = page.locator('dialog#run .question.acts');
    await setTag('FT-202', 'offline');
    assert.match(await side('dataSet'), /^Data set: TAG FT-202 · /);
    assert.match(await side('device'), /^Device: TAG no value · /);
    for (const c of acting) {
      await c.open();
      await c.act();
      await question.waitFor();
      const text = await question.textContent();
      assert.ok(text.includes(`Send “${c.action}” to the device TAG (no value)?`), text);
      if (c === acting[1]) await panel.shot('sides-own-tag');
      await question.getByRole('button', { name: 'Cancel' }).click();
      await question.waitFor({ state: 'hidden' });
      await runDialog(page).waitFor({ state: 'hidden' });  // "Not sent", in a notice
    }
    await andRefresh(page, () => page.getByLabel('Language').selectOption('de'));
    assert.match(await side('device'), /^Gerät: TAG kein Wert · /);
    // The device's own tag once it has one (an online edit); the data set keeps its.
    await setTag('FT-303', 'online');
    assert.match(await side('dataSet'), /^Datensatz: TAG FT-202 · /);
    assert.match(await side('device'), /^Gerät: TAG FT-303 · /);
  });

// A method's end says what its run sent: one row a case, the page, the
// method, the language and the end line.
const methodEnds = [
  // The Device menu's Set Unit to Bus: a method the description leaves
  // empty, said so (the device's own request is Function block 1's).
  { lang: 'en', menus: [], method: 'meth_set_unit_to_bus', close: 'Close',
    end: 'Set Unit to Bus: done: the method does nothing (it sent nothing to the device and changed no value)' },
  { lang: 'de', menus: [], method: 'meth_set_unit_to_bus', close: 'Schließen',
    end: 'Set Unit to Bus: erledigt: die Methode tut nichts (sie hat nichts an das Gerät gesendet und keinen Wert geändert)' },
  { lang: 'en', menus: ['Master Reset', 'Master Reset'], method: 'method_phys_factory_reset_params', ok: true,
    close: 'Close', end: 'Factory Reset: done: written to the device: Factory Reset' },
];

for (const c of methodEnds) {
  test(`a method's end says what it sent (${c.method}, ${c.lang})`, async () => {
    await openMenu(page, 'Device');
    if (c.lang !== 'en') await andRefresh(page, () => page.getByLabel(/Language|Sprache/).selectOption(c.lang));
    await openSubMenus(page, ...c.menus);
    await mainPage(page).locator(`[data-method="${c.method}"]`).click();
    if (c.ok) {
      await page.waitForFunction(() => document.querySelector('dialog#run').dataset.state === 'asking');
      await press(page, 'OK', 'done');
    }
    await page.waitForFunction(() => document.querySelector('dialog#run').dataset.state === 'done');
    const outcomes = await runDialog(page).locator('p.outcome').allTextContents();
    assert.deepEqual(outcomes, [c.end]);
    await andRefresh(page, () => runButton(page, c.close).click());
  });
}

// The side line of a page names the side its actions reach: one row a page.
const sides = [
  { menus: ['Device'], line: 'Data set: what is done here stays in the data set' },
  { menus: ['Device'], sub: ['Master Reset', 'Master Reset'], line: 'Device: what is done here goes to the device' },
  { menus: ['Device'], sub: ['System Reset'], line: 'Data set: what is done here stays in the data set' },
  { menus: ['Write Locking'], line: 'Device: what is done here goes to the device' },
  { menus: ['OFFLINE', 'Standard View (manufacturer specific table)', 'PROCESSPARAMETER'],
    line: 'Data set: what is done here stays in the data set' },
];

test('each page names the side its actions reach, and an act on a page of the data set is refused, never kept',
  async () => {
    for (const c of sides) {
      await openMenu(page, ...c.menus);
      if (c.sub) await openSubMenus(page, ...c.sub);
      assert.equal(await mainPage(page).locator('.mode').textContent(), c.line, c.menus.concat(c.sub || []).join(' › '));
    }
    // Device › System Reset: only the device performs RESTART SYSTEM; the
    // data set's page says so, asks nothing, sends nothing and keeps nothing.
    const deviceBefore = await deviceValues();
    await openMenu(page, 'Device');
    await openSubMenus(page, 'System Reset');
    await mainPage(page).getByLabel('SYSTEM RESET', { exact: true }).selectOption({ label: 'RESTART SYSTEM' });
    await mainPage(page).locator('[data-item="SUPERVISIONRST"] .error',
      { hasText: 'SYSTEM RESET is an act that only the device performs: a data set never keeps it' }).waitFor();
    assert.equal(await page.locator('dialog#ask[open]').count(), 0, 'no "Send to the device?"');
    await panel.noRunGoing();
    assert.equal((await dataSetValues()).SUPERVISIONRST, undefined, 'the data set keeps no act');
    assert.deepEqual(await deviceValues(), deviceBefore, 'nothing reached the device');
    await panel.shot('side-line');
  });

// "To the device" in the comparison, refused by a locked device: the
// refusal names its reason. One row a way the device is locked.
const locks = [
  { how: 'write locking', lock: () => andRefresh(page, () => mainPage(page).getByLabel('Write Locking', { exact: true })
    .selectOption({ label: 'On' })),
  why: 'OFFVAL.LF-CUTOFF: the device refused the write: Write Locking is On on the device (switch it off at Write Locking)' },
  { how: 'access state', lock: () => enterCode(page, 'ACCESS CODE', 1),
    why: 'OFFVAL.LF-CUTOFF: the device refused the write: the device is locked (enter the access code at Write Locking › ACCESS CODE)' },
];

for (const c of locks) {
  test(`"To the device" in the comparison on a device locked by its ${c.how} says why it was refused`, async () => {
    await openMenu(page, 'Write Locking');
    await c.lock();
    await panel.noRunGoing();
    await openMenu(page, 'OFFLINE', 'Standard View (manufacturer specific table)', 'PROCESSPARAMETER');
    await enter(page, 'OFFVAL.LF-CUTOFF', '80');
    const deviceBefore = await deviceValues();
    await andRefresh(page, () => page.getByRole('link', { name: 'Compare with the device' }).click());
    await mainPage(page).locator('tr.differs[data-item="PROCPARALOWFLOWCUTHYST"]')
      .getByRole('button', { name: 'To the device →' }).click();
    await page.locator('#notice.failed').waitFor();
    assert.equal(await page.locator('#notice span').first().textContent(), c.why);
    assert.deepEqual((await deviceValues()).PROCPARALOWFLOWCUTHYST, deviceBefore.PROCPARALOWFLOWCUTHYST);
    await panel.shot(`compare-refused-${c.how.replace(' ', '-')}`);
  });
}

test('an access code in a change list reads "changed", never its masks', async () => {
  await openMenu(page, 'Device');
  await openSubMenus(page, 'Access Code', 'ACCESS CODE');
  await enterCode(page, 'ACCESS CODE', 2457);
  await upload(page);
  await press(page, 'Run to the end', 'done');
  const row = runDialog(page).locator('table.changes tr[data-item="HMIACCESSCODE"]');
  assert.deepEqual(await row.locator('td').allTextContents(), ['ACCESS CODE', 'changed (a code is never shown)']);
  assert.doesNotMatch(await runDialog(page).locator('table.changes').first().textContent(), /\*\*\*/);
  await panel.shot('code-changed');
  await closeRun(page);
});
