// A value as a person sees it beside what gives it its meaning: the
// comparison shows a number with its unit and counts a unit that differs as
// a difference; a take into another unit is refused with the reason and the
// row to take first; a load says what it left out of the data set (a
// one-shot act, a value without its unit). Each test has a server of its own.
import { beforeEach, test } from 'node:test';
import assert from 'node:assert/strict';
import { writeFileSync } from 'node:fs';
import path from 'node:path';
import { panelForEachTest, andRefresh, mainPage, noticeSays, shots } from './support.mjs';

const panel = panelForEachTest({ fresh: true });
let page;
beforeEach(() => { page = panel.page; });

const askDialog = () => page.locator('dialog#ask');
const button = (name) => page.getByRole('button', { name, exact: true });
const compareRow = (name) => mainPage(page).locator(`tr[data-item="${name}"]`);
// A row's cells as a person reads them, the take's column left aside.
const cells = async (name) => (await compareRow(name).locator('td').allTextContents()).filter((_, i) => i !== 2);

async function set(name, value, mode) {
  const answer = await panel.api('values', { name, value, mode, lang: 'en' });
  assert.equal(answer.status(), 200, await answer.text());
  await panel.noRunGoing();
}

test('the comparison shows each value with its unit, and takes a unit before its values', async () => {
  await set('func2_TOT_preset_tot', '5', 'online');
  await set('func2_TOT_unit_tot', 'l', 'offline');
  await set('func2_TOT_preset_tot', '5', 'offline');
  await andRefresh(page, () => page.getByRole('link', { name: 'Compare with the device' }).click());
  // The unit, and each of the seven values that go with it: the same numbers in other units.
  await page.getByText('Differences: 8').waitFor();
  assert.deepEqual(await cells('func2_TOT_preset_tot'), ['Preset Value (differs)', '5 l', '5 m³']);
  assert.deepEqual(await cells('func2_TOT_unit_tot'), ['UNIT TOTALIZER (differs)', 'l', 'm³']);
  await panel.shot('compare-units');

  // The number alone would mean a thousandth of it on the device: refused, the unit's row named.
  await compareRow('func2_TOT_preset_tot').getByRole('button', { name: 'To the device → (Preset Value)' }).click();
  await noticeSays(page, 'Preset Value is 5 l in the data set and 5 m³ in the device, in other units: '
    + 'take UNIT TOTALIZER first');
  assert.deepEqual(await cells('func2_TOT_preset_tot'), ['Preset Value (differs)', '5 l', '5 m³'], 'nothing sent');

  await compareRow('func2_TOT_unit_tot').getByRole('button', { name: 'To the device → (UNIT TOTALIZER)' }).click();
  await page.getByText('Data set and device hold the same values.').waitFor();
  await mainPage(page).getByLabel('Only differences').uncheck();
  await compareRow('func2_TOT_preset_tot').waitFor();
  assert.deepEqual(await cells('func2_TOT_preset_tot'), ['Preset Value', '5 l', '5 l']);
});

test('a load says what it left out of the data set, each in a sentence', async () => {
  const file = await (await panel.api('dataset')).json();
  file.values.SUPERVISIONRST = { int: 62336 };
  delete file.values.func2_TOT_unit_tot;
  const given = path.join(shots, 'data-set-left-out.json');
  writeFileSync(given, JSON.stringify(file));
  const choosing = page.waitForEvent('filechooser');
  await button('Load data set').click();
  await andRefresh(page, async () => (await choosing).setFiles(given));
  await askDialog().getByRole('heading', { name: 'Data set loaded' }).waitFor();
  await askDialog().getByText('Left out of the data set:').waitFor();
  const left = askDialog().locator('.left-out li');
  const said = await left.allTextContents();
  assert.ok(said.includes('SYSTEM RESET is an act that only the device performs: a data set never keeps it.'),
    said.join(' | '));
  assert.ok(said.includes('Preset Value is left out: the file gives no value of its unit, Unit (Totalizer).'),
    said.join(' | '));
  assert.equal(await left.filter({ hasText: 'SYSTEM RESET' }).getAttribute('title'), 'Name: SUPERVISIONRST');
  await panel.shot('load-left-out');
  await button('Close').click();
});
