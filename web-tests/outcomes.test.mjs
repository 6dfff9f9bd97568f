// What the panel shows matches what happened, and a "no" says why: the
// search as a person types (word starts, the whole label first, one spelling
// for German letters, abbreviations, a cut list that says so), a
// step-by-step upload aborted at the step shown next, and a factory reset
// that a write-locked device refuses. Each test has a server of its own.
import { beforeEach, test } from 'node:test';
import assert from 'node:assert/strict';
import {
  panelForEachTest, andRefresh, closeRun, mainPage, openMenu, openSubMenus, press, runDialog,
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
  await field.fill('');
  await field.fill(query);
  await page.locator('#results:not([hidden])').waitFor();
  await page.waitForFunction((q) => document.querySelector('#search').value === q
    && document.querySelector('#results li'), query);
  // The list drawn for this query: the server's answer for it has come.
  await page.waitForFunction(async (q) => {
    const shown = [...document.querySelectorAll('#results [role="option"] .label')].map((l) => l.textContent);
    return shown.length > 0 || document.querySelector('#results .none:not(.cut)') !== null;
  }, query);
  await page.waitForTimeout(400);  // the answer to the last keystroke's search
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
  await page.getByRole('button', { name: 'Upload: write the data set to the device', exact: true }).click();
  await page.locator('dialog#ask').getByRole('button', { name: 'Upload anyway', exact: true }).click();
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
  assert.match(await dialog.locator('.written').textContent(), new RegExp(`^${taken} of \\d+ entries were written`));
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
  if (await runDialog(page).isVisible()) await closeRun(page);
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
