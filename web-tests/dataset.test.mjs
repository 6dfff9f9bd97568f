// The data set beside the device in a real browser: upload and download,
// the comparison of data set and device, the data-set file saved and loaded
// through the browser's file dialogs (saved only once a file was written),
// the CSV export and the printable report, and what asks first (a reset, a
// load or a restore over changes not saved, an upload that would write
// variables without a value). Each test has a server of its own.
import { beforeEach, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import {
  panelForEachTest, andRefresh, closeRun, enter, enterCode, focused, mainPage, noticeSays, openMenu, press, runDialog,
  saveDialog, shots, uploadQuestion, valueOf, valueShown,
} from './support.mjs';

const panel = panelForEachTest({ fresh: true });
let page;
beforeEach(() => { page = panel.page; });

const askDialog = () => page.locator('dialog#ask');
const button = (name) => page.getByRole('button', { name, exact: true });
const upload = () => button('Upload: write the data set to the device');
const download = () => button('Download: read the device into the data set');
const hysteresis = () => valueOf(page, 'PROCPARALOWFLOWCUTHYST');
// The header's mark of changes not saved to a file.
const unsavedMark = () => page.locator('#sides [data-side="dataSet"] .unsaved');
const unsavedAsked = () => askDialog().getByText('The data set holds changes not saved to a file.', { exact: false });

async function processParameters() {
  await openMenu(page, 'OFFLINE', 'Standard View (manufacturer specific table)', 'PROCESSPARAMETER');
}

// Locks the device through its online page (the data set keeps its access).
async function lockDevice() {
  await openMenu(page, 'Write Locking');
  await enterCode(page, 'ACCESS CODE', 1);
  await valueShown(page, 'HMISTATELOCKING', /^LOCKED/).waitFor();
}

// The rows of a table of changes in the run dialog: {name: [label, before, after]}.
async function changes(caption) {
  const table = runDialog(page).locator('table.changes', { has: page.getByText(caption, { exact: true }) });
  const rows = {};
  for (const row of await table.locator('tr[data-item]').all()) {
    rows[await row.getAttribute('data-item')] = await row.locator('td').allTextContents();
  }
  return rows;
}

// Starts an upload; its question, which names the variables without a
// value, is answered with `answer`.
async function startUpload(answer) {
  await upload().click();
  await uploadQuestion(page).getByText(/have no value in the data set/).waitFor();
  const listed = await uploadQuestion(page).locator('li').allTextContents();
  assert.ok(listed.includes('UNIT TEMPERATURE'), listed.join(', '));
  // Each named with its block: the blocks' like-named entries stay apart.
  assert.ok(listed.includes('TAG (Physical block 1)') && listed.includes('Channel (Function block 1)'), listed.join(', '));
  if (answer === 'Send') await press(page, answer, 'asking');
  else await uploadQuestion(page).getByRole('button', { name: answer, exact: true }).click();
}

test('an upload that would write variables without a value names them in its question first', async () => {
  const device = await (await panel.api('device')).json();
  // Cancel has the focus; Enter on Send confirms nothing, and says so.
  await upload().click();
  await uploadQuestion(page).waitFor();
  assert.equal(await focused(page), '- button "Cancel"');
  const asked = (await (await panel.api('run')).json()).question.id;
  await page.keyboard.press('Shift+Tab');
  assert.equal(await focused(page), '- button "Send"');
  await page.keyboard.press('Enter');
  await uploadQuestion(page).locator('.enter-hint', { hasText: 'press Space on “Send”' }).waitFor();
  const still = await (await panel.api('run')).json();
  assert.deepEqual([still.state, still.question.id], ['asking', asked], 'still the same question');
  await page.keyboard.press('Escape');
  await runDialog(page).waitFor({ state: 'hidden' });
  assert.deepEqual(await (await panel.api('device')).json(), device, 'nothing was written');

  await startUpload('Cancel');
  await runDialog(page).waitFor({ state: 'hidden' });
  assert.equal(await noticeSays(page, 'Upload not sent'), 'Upload not sent: the device is as it was.');
  const run = await (await panel.api('run')).json();
  assert.deepEqual([run.result.result, run.result.withheld, run.result.commands], ['aborted', true, []]);
  assert.deepEqual(await (await panel.api('device')).json(), device, 'nothing was written');
});

test('an upload to a locked device completes step by step and leaves the device locked', async () => {
  await lockDevice();
  await startUpload('Send');
  await runDialog(page).getByText(/^Next: Pre-action$/).waitFor();
  await press(page, 'Next step', 'asking');
  await press(page, 'Next step', 'asking');
  await runDialog(page).getByText(/^Next: 1\. \S/).waitFor();
  for (let entry = 1; entry <= 8; ++entry) await press(page, 'Next step', 'asking');
  const steps = await runDialog(page).locator('.steps li').allTextContents();
  assert.ok(steps.every((s) => !/^\d+\. \d+\./.test(s)), 'each step numbered once');
  assert.match(steps.at(-1), /^9\. .* \(next\)$/);
  const [list, current] = await Promise.all([runDialog(page).locator('.steps').boundingBox(),
    runDialog(page).locator('.steps .current').boundingBox()]);
  assert.ok(current.y >= list.y && current.y + current.height <= list.y + list.height + 1,
    'the list keeps the present step in view');
  await panel.shot('transfer');
  await press(page, 'Run to the end', 'done');
  const dialog = await runDialog(page).textContent();
  assert.match(dialog, /Transfer done\./);
  assert.doesNotMatch(dialog, /uploadVariables|write_/, 'no internal names');
  assert.equal((await changes('Changed in the device')).HMISTATELOCKING, undefined, 'the access state is as it was');
  await panel.shot('upload-done');
  await closeRun(page);
  const device = await (await panel.api('device')).json();
  assert.deepEqual(device.values.HMISTATELOCKING, { int: 61954 });
});

test('an upload aborted after the unlock restores the access state', async () => {
  await lockDevice();
  await startUpload('Send');
  await press(page, 'Next step', 'asking');
  await runDialog(page).getByText(/^Next: Pre-action$/).waitFor();
  await press(page, 'Abort', 'done');
  const dialog = await runDialog(page).textContent();
  assert.match(dialog, /Transfer aborted\./);
  assert.match(dialog, /Abort method \(ended\)/);
  assert.equal((await changes('Changed in the device')).HMISTATELOCKING, undefined, 'the access state is as it was');
  await panel.shot('upload-aborted');
  await closeRun(page);
});

test('a download over changes not saved asks first, puts what it read into the data set and lists every value that changed', async () => {
  await lockDevice();
  await processParameters();
  await enter(page, 'OFFVAL.LF-CUTOFF', '80');
  // The 80 is in no file: the download, which would replace it, asks first;
  // Cancel reads nothing.
  await download().click();
  await unsavedAsked().waitFor();
  await askDialog().getByRole('button', { name: 'Cancel', exact: true }).click();
  await askDialog().waitFor({ state: 'hidden' });
  assert.equal(await hysteresis(), '80 %', 'nothing read');
  await download().click();
  await unsavedAsked().waitFor();
  await askDialog().getByRole('button', { name: 'Drop the changes', exact: true }).click();
  await page.waitForFunction(() => document.querySelector('dialog#run').dataset.state === 'asking');
  await press(page, 'Run to the end', 'done');
  assert.match(await runDialog(page).textContent(), /Transfer done\./);
  const changed = await changes('Changed in the data set');
  assert.equal(changed.HMISTATELOCKING, undefined, 'the data set keeps its access, as a load keeps its codes');
  assert.deepEqual(changed.PROCPARALOWFLOWCUTHYST, ['OFFVAL.LF-CUTOFF', '80 %', '50 %']);
  await panel.shot('download');
  await closeRun(page);
  assert.equal(await hysteresis(), '50 %');

  // Data set and device side by side: the same values now.
  await andRefresh(page, () => page.getByRole('link', { name: 'Compare with the device' }).click());
  await page.getByText('Data set and device hold the same values.').waitFor();
});

test('the comparison marks each difference by menu, and a difference is taken either way', async () => {
  await processParameters();
  await enter(page, 'OFFVAL.LF-CUTOFF', '80');
  await andRefresh(page, () => page.getByRole('link', { name: 'Compare with the device' }).click());
  assert.match(page.url(), /#compare$/);
  await page.getByText('Differences: 1').waitFor();
  const row = mainPage(page).locator('tr.differs[data-item="PROCPARALOWFLOWCUTHYST"]');
  assert.deepEqual((await row.locator('td').allTextContents()).filter((_, i) => i !== 2),
    ['OFFVAL.LF-CUTOFF (differs)', '80 %', '50 %']);
  assert.match(await mainPage(page).locator('tr.group', { hasText: 'PROCESSPARAMETER' }).first().textContent(),
    /OFFLINE › Standard View \(manufacturer specific table\) › PROCESSPARAMETER/);
  await mainPage(page).getByLabel('Only differences').uncheck();
  await mainPage(page).locator('tr[data-item="PROCPARAFIXOPNDENSITY"]').waitFor();
  await mainPage(page).getByLabel('Only differences').check();
  await mainPage(page).locator('tr[data-item="PROCPARAFIXOPNDENSITY"]').waitFor({ state: 'detached' });
  await panel.shot('compare');

  await row.getByRole('button', { name: 'To the device →' }).click();
  await page.getByText('Data set and device hold the same values.').waitFor();
  assert.match(await page.locator('#notice').textContent(), /OFFVAL\.LF-CUTOFF: written to the device/);
  await openMenu(page, 'ONLINE', 'Standard View (manufacturer specific table)', 'PROCESSPARAMETER');
  assert.equal(await hysteresis(), '80 %', 'the device holds it');

  await processParameters();
  await enter(page, 'OFFVAL.LF-CUTOFF', '20');
  await andRefresh(page, () => page.getByRole('link', { name: 'Compare with the device' }).click());
  await mainPage(page).locator('tr.differs[data-item="PROCPARALOWFLOWCUTHYST"]')
    .getByRole('button', { name: '← Into the data set' }).click();
  await page.getByText('Data set and device hold the same values.').waitFor();
  await andRefresh(page, () => page.goBack());
  assert.equal(await hysteresis(), '80 %', 'the data set took the device\'s');
});

test('a take whose comparison cannot be read again says the server does not answer', async () => {
  await processParameters();
  await enter(page, 'OFFVAL.LF-CUTOFF', '80');
  await andRefresh(page, () => page.getByRole('link', { name: 'Compare with the device' }).click());
  await page.route('**/api/compare', (route) => route.abort('connectionrefused'));
  await mainPage(page).locator('tr.differs[data-item="PROCPARALOWFLOWCUTHYST"]')
    .getByRole('button', { name: 'To the device →' }).click();
  await page.locator('#notice > span', { hasText: 'The panel\'s server does not answer' }).waitFor();
});

test('the data set is saved and loaded through the file dialogs, all of it', async () => {
  await saveDialog(page, 'none');  // a browser that only offers a download
  await processParameters();
  await enter(page, 'OFFVAL.LF-CUTOFF', '80');
  const saving = page.waitForEvent('download');
  await button('Save data set').click();
  const saved = path.join(shots, 'data-set.json');
  await (await saving).saveAs(saved);
  const file = JSON.parse(readFileSync(saved, 'utf8'));
  assert.equal(file.format, 'vortex-flowmeter-data-set');
  assert.equal(file.version, 1);
  assert.equal(file.module.fileVersion, '1.5.153.348');
  assert.deepEqual(file.values.PROCPARALOWFLOWCUTHYST, { float: 80 });
  assert.ok(!('HMIACCESSCODE' in file.values) && !('HMIPRIVATECODE' in file.values), 'never the codes');
  // A download says nothing of a file written: the data set is not saved.
  await noticeSays(page, 'The browser does not say whether a file was written');
  assert.equal(await unsavedMark().count(), 1);

  // Reset asks first, as every replacement of changes not saved does.
  await button('Reset values to defaults').click();
  await unsavedAsked().waitFor();
  await askDialog().getByRole('button', { name: 'Cancel' }).click();
  assert.equal(await hysteresis(), '80 %', 'nothing reset');
  await button('Reset values to defaults').click();
  await askDialog().getByRole('button', { name: 'Drop the changes' }).click();
  await valueShown(page, 'PROCPARALOWFLOWCUTHYST', '50 %').waitFor();

  const choosing = page.waitForEvent('filechooser');
  await button('Load data set').click();
  await andRefresh(page, async () => (await choosing).setFiles(saved));
  await askDialog().getByRole('heading', { name: 'Data set loaded' }).waitFor();
  assert.deepEqual(await askDialog().locator('tr[data-item="PROCPARALOWFLOWCUTHYST"] td').allTextContents(),
    ['OFFVAL.LF-CUTOFF', '50 %', '80 %']);
  await askDialog().getByRole('button', { name: 'Close' }).click();
  assert.equal(await hysteresis(), '80 %');

  // A file with a refused value and an unknown name loads nothing.
  file.values.PROCPARALOWFLOWCUTHYST = { float: 20 };
  file.values.HMIFORMAT = { int: 70000 };
  file.values.no_such_variable = { int: 1 };
  const refused = path.join(shots, 'data-set-refused.json');
  writeFileSync(refused, JSON.stringify(file));
  const again = page.waitForEvent('filechooser');
  await button('Load data set').click();
  await (await again).setFiles(refused);
  await askDialog().getByRole('heading', { name: 'The data set was not loaded' }).waitFor();
  // A sentence each, the variable by its label, its name in a tooltip.
  const refusedItem = (text) => askDialog().locator('.error li', { hasText: text });
  assert.equal(await refusedItem('no_such_variable').textContent(), '"no_such_variable" is no variable of the module.');
  assert.match(await refusedItem('FORMAT').textContent(), /^FORMAT is a 2-byte enumeration: .*"70000"\.$/);
  assert.equal(await refusedItem('FORMAT').getAttribute('title'), 'Name: HMIFORMAT');
  await panel.shot('load-refused');
  await askDialog().getByRole('button', { name: 'Close' }).click();
  assert.equal(await hysteresis(), '80 %', 'all or nothing');
});

// Each take names its parameter to a screen reader, and is offered only
// from a side that has a value to take.
test("compare's takes are named by their parameter and offered only from the side that has a value", async () => {
  for (const [name, value] of [['SYSUNITTEMPERATURE', '°F'], ['PROCPARALOWFLOWCUTHYST', '80']]) {
    await panel.api('values', { name, value, lang: 'en' });
    await panel.noRunGoing();
  }
  await andRefresh(page, () => page.getByRole('link', { name: 'Compare with the device' }).click());
  const take = (name) => mainPage(page).getByRole('button', { name, exact: true });
  await take('To the device → (UNIT TEMPERATURE)').waitFor();
  assert.equal(await take('← Into the data set (UNIT TEMPERATURE)').count(), 0, 'the device has no value to take');
  await take('← Into the data set (OFFVAL.LF-CUTOFF)').waitFor();
  await take('To the device → (OFFVAL.LF-CUTOFF)').waitFor();
  await panel.shot('compare-takes');
});

test('a save counts only once the save dialog wrote a file', async () => {
  await processParameters();
  await enter(page, 'OFFVAL.LF-CUTOFF', '80');
  await unsavedMark().waitFor();
  await saveDialog(page, 'cancel');
  await button('Save data set').click();
  await noticeSays(page, 'The data set was not saved.');
  assert.equal(await unsavedMark().count(), 1, 'a cancelled save saves nothing');
  const menu = await mainPage(page).getAttribute('data-menu');
  const header = async () => (await (await panel.api('page', { menu })).json()).sides.dataSet.unsaved;
  assert.equal(await header(), true, 'nor does the server count it saved');

  await saveDialog(page, 'save');
  await button('Save data set').click();
  assert.match(await noticeSays(page, 'Data set saved as'), /^Data set saved as data-set-\d{4}-\d{2}-\d{2}\.json\.$/);
  await unsavedMark().waitFor({ state: 'detached' });
  assert.equal(await header(), false);
  const saved = await page.evaluate(() => window.savedFile);
  assert.deepEqual(JSON.parse(saved.text).values.PROCPARALOWFLOWCUTHYST, { float: 80 });
});

// What each answer to the question before a replacement does: Cancel
// changes nothing; Drop the changes replaces them; Save first writes them
// to a file through the save dialog, then replaces them.
const replacementChoices = [
  { choice: 'Cancel', typed: '81' },
  { choice: 'Drop the changes', typed: '82' },
  { choice: 'Save first', typed: '83' },
];

test('a load over changes not saved asks: save first, drop them, or cancel', async () => {
  await saveDialog(page, 'save');
  await processParameters();
  await enter(page, 'OFFVAL.LF-CUTOFF', '70');
  const other = path.join(shots, 'data-set-70.json');
  writeFileSync(other, await (await panel.api('dataset')).text());
  for (const { choice, typed } of replacementChoices) {
    await enter(page, 'OFFVAL.LF-CUTOFF', typed);
    await unsavedMark().waitFor();
    const choosing = page.waitForEvent('filechooser');
    await button('Load data set').click();
    await (await choosing).setFiles(other);
    await unsavedAsked().waitFor();
    await panel.shot(`load-asks-${typed}`);
    await askDialog().getByRole('button', { name: choice, exact: true }).click();
    if (choice === 'Cancel') {
      await askDialog().waitFor({ state: 'hidden' });
      assert.equal(await hysteresis(), `${typed} %`, 'nothing loaded');
      assert.equal(await unsavedMark().count(), 1);
      continue;
    }
    await askDialog().getByRole('heading', { name: 'Data set loaded' }).waitFor();
    await askDialog().getByRole('button', { name: 'Close' }).click();
    await valueShown(page, 'PROCPARALOWFLOWCUTHYST', '70 %').waitFor();
    if (choice === 'Save first') {
      const saved = await page.evaluate(() => window.savedFile);
      assert.deepEqual(JSON.parse(saved.text).values.PROCPARALOWFLOWCUTHYST, { float: Number(typed) });
    }
  }
});

test('a restore over changes not saved asks: save first, drop them, or cancel', async () => {
  // Two clean stops with changes not saved: two journals on offer (65 and
  // 66, tagged T-65 and T-66).
  for (const kept of ['65', '66']) {
    const tagged = await panel.api('values', { name: 'phys_tag_desc', value: `T-${kept}`, mode: 'offline' });
    assert.equal(tagged.status(), 200);
    await panel.noRunGoing();
    await processParameters();
    await enter(page, 'OFFVAL.LF-CUTOFF', kept);
    for (const open of panel.context.pages()) await open.close();
    await panel.stopServer();
    await panel.serve();
    page = await panel.open();
    await askDialog().getByText(/kept/).waitFor();
    await page.keyboard.press('Escape');  // neither restored nor discarded
  }
  await saveDialog(page, 'save');
  await processParameters();  // the page a reload shows again
  const offered = async () => (await (await panel.api('journal')).json()).journals.length;
  for (const { choice, typed } of replacementChoices) {
    await enter(page, 'OFFVAL.LF-CUTOFF', typed);
    const before = await offered();
    await page.reload();
    // Each journal named by its tag, beside its time and reason.
    const named = ['TAG “T-65”', 'TAG “T-66”'].slice(2 - before);
    await askDialog().getByText(named.at(-1), { exact: false }).waitFor();
    assert.deepEqual((await askDialog().getByRole('listitem').allTextContents()).map((line) => line.split(' · ')[0]),
      named);
    // One journal: its own question; several: a line each, the first written first.
    const restore = before > 1 ? askDialog().getByRole('listitem').first().getByRole('button', { name: 'Restore' })
      : askDialog().getByRole('button', { name: 'Restore', exact: true });
    await restore.click();
    await unsavedAsked().waitFor();
    await askDialog().getByRole('button', { name: choice, exact: true }).click();
    await askDialog().waitFor({ state: 'hidden' });
    if (choice === 'Cancel') {
      await valueShown(page, 'PROCPARALOWFLOWCUTHYST', `${typed} %`).waitFor();
      assert.equal(await offered(), before, 'still on offer');
      continue;
    }
    await noticeSays(page, 'The data set was restored.');
    await valueShown(page, 'PROCPARALOWFLOWCUTHYST', choice === 'Drop the changes' ? '65 %' : '66 %').waitFor();
    assert.equal(await offered(), before - 1);
    if (choice === 'Save first') {
      const saved = await page.evaluate(() => window.savedFile);
      assert.deepEqual(JSON.parse(saved.text).values.PROCPARALOWFLOWCUTHYST, { float: Number(typed) });
    }
  }
  panel.page = page;
});

// A CSV text as rows of fields, separated by the separator.
function parseCsv(text, separator) {
  const rows = [[]];
  let field = '';
  let quoted = false;
  for (let i = 0; i < text.length; ++i) {
    const c = text[i];
    if (quoted) {
      if (c === '"' && text[i + 1] === '"') { field += '"'; ++i; } else if (c === '"') quoted = false;
      else field += c;
    } else if (c === '"') quoted = true;
    else if (c === separator) { rows.at(-1).push(field); field = ''; } else if (c === '\n') {
      rows.at(-1).push(field.replace(/\r$/, ''));
      rows.push([]);
      field = '';
    } else field += c;
  }
  if (field || rows.at(-1).length) rows.at(-1).push(field);
  else rows.pop();
  return rows;
}

test('the data set exported as CSV and as a report, in the chosen language', async () => {
  await processParameters();
  await enter(page, 'OFFVAL.LF-CUTOFF', '80');
  await andRefresh(page, () => page.getByLabel('Language').selectOption('de'));
  const exporting = page.waitForEvent('download');
  await button('Als CSV exportieren').click();
  const saved = path.join(shots, 'data-set.csv');
  await (await exporting).saveAs(saved);
  // The server's file, as `ddhost params --format csv` writes one: German
  // separates by ";" around its decimal commas, the unit has its own column.
  const text = readFileSync(saved, 'utf8');
  assert.ok(text.startsWith('\ufeff'), 'a byte order mark');
  const rows = parseCsv(text.replace(/^\ufeff/, ''), ';');
  assert.deepEqual(rows[0], ['path', 'label', 'name', 'value', 'unit', 'default', 'changed']);
  const byLabel = (label) => rows.slice(1).find((r) => r[1] === label);
  const [where, ...density] = byLabel('BETRIEBSDICHTE');
  assert.match(where, /^OFFLINE › Standard Ansicht \(herstellerspezifische Tabelle\) › \S/);
  assert.deepEqual(density, ['BETRIEBSDICHTE', 'PROCPARAFIXOPNDENSITY', '1,0000', 'kg/l', '1,0000', 'false']);
  assert.deepEqual(byLabel('AUSPKT SCHLEICHM')?.slice(3), ['80', '%', '50', 'true'], 'changed from its default');
  assert.ok(rows.slice(1).every((r) => r.length === 7), 'every row has its seven fields');
  assert.ok(!rows.some((r) => /CODE EINGABE|KUNDENCODE/.test(r[1])), 'no code');

  await andRefresh(page, () => page.getByRole('link', { name: 'Bericht' }).click());
  await page.getByRole('heading', { name: 'Datensatzbericht' }).waitFor();
  assert.match(await mainPage(page).locator('.report-header').textContent(), /Modulversion1\.5\.153\.348/);
  assert.ok(await mainPage(page).locator('tr.changed[data-item="PROCPARALOWFLOWCUTHYST"]').count() === 1);
  await panel.shot('report');
  await page.emulateMedia({ media: 'print' });
  assert.equal(await page.locator('header').isVisible(), false, 'printed without the header');
  assert.equal(await page.locator('#tree').isVisible(), false, 'and without the tree');
  assert.equal(await mainPage(page).locator('table.report').isVisible(), true);
  await page.emulateMedia({ media: 'screen' });
});
