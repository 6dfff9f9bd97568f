// What a person meets on the page itself: the focus stays on the field just
// committed, and a dialog gives it back to what opened it (else to the
// page's heading); Enter pressed twice after an edit sends nothing more;
// the Step by step setting and the tree's open nodes are kept on reload; at
// 800 px a tree label breaks between words only, and at 1400 px no toolbar
// button sits alone on a row. One server for the file (the last test starts
// it again); the data set at its defaults before each test.
import { beforeEach, test } from 'node:test';
import assert from 'node:assert/strict';
import {
  panelForEachTest, andRefresh, assertFocus, closeRun, entry, enter, focused, mainPage, noticeSays, openMenu,
  openSubMenus, press, runDialog, tree, until, upload, uploadQuestion, valueOf,
} from './support.mjs';

const panel = panelForEachTest({ fresh: false });
let page;
beforeEach(async () => {
  page = panel.page;
  await page.setViewportSize({ width: 1200, height: 760 });
});

const focusedId = () => page.evaluate(() => document.activeElement.id);

const edits = [
  { what: 'a field, committed with Enter', label: 'Preset Value', commit: async (field) => {
    await field.fill('12.5');
    await field.press('Enter');
  }, shows: '12.5' },
  { what: 'a list, committed with Enter after the arrow keys', label: 'Unit (Totalizer)', commit: async (field) => {
    await field.focus();
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('Enter');
  } },
];

for (const e of edits) {
  test(`after an edit of ${e.what} the focus stays on it`, async () => {
    await openMenu(page, 'OFFLINE', 'Vortex Flow Measuring System', 'Function Block 2 - Totalizer');
    const field = mainPage(page).getByLabel(e.label, { exact: true });
    const id = await field.getAttribute('id');
    const name = id.replace(/^edit-/, '');
    const before = await valueOf(page, name);
    await andRefresh(page, () => e.commit(field));
    await page.waitForFunction(([n, b]) => document.querySelector(`#page [data-item="${n}"] .value`).textContent !== b,
      [name, before]);
    if (e.shows) assert.match(await valueOf(page, name), new RegExp(`^${e.shows}`));
    assert.equal(await focusedId(), id, 'the focus is on the field again');
  });
}

// A page read again while the person types into one of its fields (here as
// the edit before ends) keeps what was typed; it is sent when committed.
test('text typed while the page is read again is kept, and sent when committed', async () => {
  await openMenu(page, 'OFFLINE', 'Vortex Flow Measuring System', 'Identification');
  await openSubMenus(page, 'Operation Unit');
  const tag = mainPage(page).getByLabel('TAG', { exact: true });
  const descriptor = mainPage(page).getByLabel('Descriptor', { exact: true });
  // The TAG's edit is made at once, but the page hears of it (by its answer
  // or a poll) only once the person types in the next field.
  let typed;
  const held = new Promise((resolve) => { typed = resolve; });
  await page.route('**/api/values', async (route) => {
    const answer = await route.fetch();
    await held;
    await route.fulfill({ response: answer });
  });
  await page.route('**/api/changes', async (route) => {
    await held;
    await route.continue();
  });
  await tag.fill('FT-303');
  await tag.press('Enter');
  await descriptor.click();
  await descriptor.pressSequentially('Pump 4');
  typed();
  // The header shows the new tag as soon as a read has its answer: the page
  // is drawn then, or held back.
  await page.locator('#sides [data-side="dataSet"]', { hasText: 'FT-303' }).waitFor();
  assert.equal(await descriptor.inputValue(), 'Pump 4', 'what was typed is kept');
  await assertFocus(page, descriptor, 'while typing');
  // Each held request goes on before the routes are taken away: one taken
  // away while its handler still goes on would be handled twice.
  await page.unrouteAll({ behavior: 'wait' });
  await andRefresh(page, () => descriptor.press('Enter'));
  await page.waitForFunction(() => document.querySelector('#page [data-item="phys_descriptor"] .value')
    .textContent === 'Pump 4');
  assert.equal(await valueOf(page, 'phys_tag_desc'), 'FT-303');
});

// Upper Limit Warning's post-edit actions are two methods, the second
// labelled "Lower Limit Alarm" by the description: the notice names the entry.
test('a Tab commit onto a "?" keeps the focus there; its notice names the entry and goes with the page', async () => {
  await openMenu(page, 'OFFLINE', 'Vortex Flow Measuring System', 'Function Block 1 - Analog Input');
  await openSubMenus(page, 'Output Limits');
  const field = mainPage(page).getByLabel('Upper Limit Warning', { exact: true });
  await andRefresh(page, async () => {
    await field.fill('100');
    await field.press('Tab');
  });
  await page.waitForFunction(() => /^100/.test(document.querySelector('#page [data-item="func1_AI_hi_lim_local"] .value')
    .textContent));
  const notice = page.locator('#notice');
  // Written once the edit's run has ended, which may be after the value is shown.
  assert.equal(await noticeSays(page, 'value set.'), 'Upper Limit Warning: value set.');
  await assertFocus(page, entry(page, 'Upper Limit Warning').getByRole('button', { name: 'Help' }), 'after the Tab');
  await panel.shot('tab-commit');
  await openMenu(page, 'OFFLINE', 'Vortex Flow Measuring System', 'Function Block 2 - Totalizer');
  assert.equal(await notice.isVisible(), false, "another page: the edit's notice is gone");
});

test('the Step by step setting and the open nodes are kept on reload', async () => {
  await page.locator('#stepwise').uncheck();
  await openMenu(page, 'OFFLINE', 'Vortex Flow Measuring System');
  const open = () => tree(page).locator('[aria-expanded="true"]').evaluateAll((items) => items.map((i) => i.dataset.key));
  const opened = await open();
  assert.ok(opened.includes('DTM_offline_menu'), opened.join(', '));
  await page.reload();
  await page.waitForFunction(() => Number(document.body.dataset.refreshes || 0) > 0);
  assert.equal(await page.locator('#stepwise').isChecked(), false);
  const kept = await open();
  for (const key of opened) assert.ok(kept.includes(key), `${key} open after the reload (${kept.join(', ')})`);
  await page.locator('#stepwise').check();
  await page.reload();
  await page.waitForFunction(() => Number(document.body.dataset.refreshes || 0) > 0);
  assert.equal(await page.locator('#stepwise').isChecked(), true);
});

// The words of the tree's labels drawn over more than one line box.
const brokenWords = () => page.evaluate(() => {
  const broken = [];
  for (const node of document.querySelectorAll('#tree .node')) {
    const text = [...node.childNodes].find((c) => c.nodeType === Node.TEXT_NODE);
    if (!text) continue;
    for (const word of text.data.matchAll(/[^\s-]+-?/g)) {
      const range = document.createRange();
      range.setStart(text, word.index);
      range.setEnd(text, word.index + word[0].length);
      const lines = new Set([...range.getClientRects()].map((r) => Math.round(r.top)));
      if (lines.size > 1) broken.push(word[0]);
    }
  }
  return broken;
});

test('at 800 px a tree label breaks between its words; at 1400 px no toolbar button is alone on a row', async () => {
  await andRefresh(page, () => page.locator('#language').selectOption('de'));
  await page.setViewportSize({ width: 800, height: 800 });
  await openMenu(page, 'ONLINE', 'Standard Ansicht (herstellerspezifische Tabelle)');
  await openMenu(page, 'OFFLINE', 'Wirbeldurchfluss-Messsystem');
  assert.deepEqual(await brokenWords(), [], 'no word broken inside');
  await panel.shot('narrow-de');

  await andRefresh(page, () => page.locator('#language').selectOption('en'));
  await page.setViewportSize({ width: 1400, height: 800 });
  const rows = await page.locator('.toolbar').evaluate((bar) => {
    // Rows by the items' middles: those within half a line of each other.
    const rows = [];
    for (const item of bar.querySelectorAll('button, a, label')) {
      const box = item.getBoundingClientRect();
      const middle = box.top + box.height / 2;
      const row = rows.find((r) => Math.abs(r.middle - middle) < 8);
      if (row) row.items.push(item.textContent.trim());
      else rows.push({ middle, items: [item.textContent.trim()] });
    }
    return rows.map((r) => r.items);
  });
  assert.ok(rows.every((row) => row.length > 1), JSON.stringify(rows));
  await panel.shot('wide');
});

test('a decimal comma typed in English is refused with "use a decimal point"', async () => {
  await openMenu(page, 'OFFLINE', 'Vortex Flow Measuring System', 'Function Block 2 - Totalizer');
  const field = mainPage(page).getByLabel('Preset Value', { exact: true });
  await andRefresh(page, async () => {
    await field.fill('12,5');
    await field.press('Enter');
  });
  const error = mainPage(page).locator('[data-item="func2_TOT_preset_tot"] .error');
  assert.match(await error.textContent(), /^Preset Value is a float: use a decimal point/);
  assert.equal(await field.inputValue(), '12,5', 'what was typed stays to be mended');
});

// What is no number is refused as such, not with the float's range.
test('what holds no digit is refused as no number', async () => {
  await openMenu(page, 'OFFLINE', 'Vortex Flow Measuring System', 'Function Block 1 - Analog Input', 'Output scale');
  const field = mainPage(page).getByLabel('Upper Value', { exact: true });
  await andRefresh(page, async () => {
    await field.fill('abc');
    await field.press('Enter');
  });
  const error = mainPage(page).locator('[data-item="func1_AI_out_upper_range_value"] .error');
  assert.equal(await error.textContent(), '"abc" is no number: Upper Value takes a number');
  assert.equal(await field.inputValue(), 'abc', 'what was typed stays to be mended');
});

const uploadButton = () => page.getByRole('button', { name: 'Upload: write the data set to the device', exact: true });
const loadButton = () => page.getByRole('button', { name: 'Load data set', exact: true });
const codeButton = () => page.getByRole('button', { name: 'Enter code… (ACCESS CODE)', exact: true });
const askDialog = () => page.locator('dialog#ask');
const field = (label) => mainPage(page).getByLabel(label, { exact: true });
const deviceValues = async () => (await (await panel.api('device')).json()).values;
const unsavedAsked = () => askDialog().getByText('The data set holds changes not saved to a file.', { exact: false });

// A change of the data set through the API, as a script makes it: not saved
// to a file.
async function changeDataSet(value) {
  const answer = await panel.api('values', { name: 'PROCPARALOWFLOWCUTHYST', value, lang: 'en' });
  assert.equal(answer.status(), 200, await answer.text());
  await panel.noRunGoing();
}

// Every variable the upload would leave out given a value, as a script does
// (its first enumerator, else a text): the upload then leaves nothing out.
async function valueEveryVariable() {
  const started = await (await panel.api('transfer', { direction: 'upload', lang: 'en' })).json();
  assert.equal(started.question.op, 'upload');
  await panel.api('run/abort', {});
  await panel.noRunGoing();
  for (const { name } of started.question.unset) {
    const [item] = await (await panel.api('describe', { items: [name] })).json();
    const first = item.type?.enumerators?.[0];
    const answer = await panel.api('values', { name, value: first ? Object.values(first.value)[0] : 'FT-101', lang: 'en' });
    assert.equal(answer.status(), 200, await answer.text());
    await panel.noRunGoing();
  }
}

test('after an upload, a new TAG committed with Enter keeps the focus, and Enter again sends nothing', async () => {
  await valueEveryVariable();
  await page.locator('#stepwise').uncheck();
  await upload(page);
  assert.deepEqual((await (await panel.api('run')).json()).result.skipped, [], 'every variable has a value');
  await closeRun(page);
  await assertFocus(page, uploadButton(), "the upload's dialog closed");
  const device = await deviceValues();

  await openMenu(page, 'OFFLINE', 'Standard View (manufacturer specific table)', 'PROFIBUS');
  const tag = field('TAG');
  await tag.fill('FT-909');
  await andRefresh(page, () => tag.press('Enter'));
  await panel.noRunGoing();
  await page.waitForFunction(() => document.querySelector('#page [data-item="phys_tag_desc"] .value')
    .textContent === 'FT-909');
  await assertFocus(page, tag, 'after the edit');
  // Enter again: what the page sends until its next poll (which leaves after it).
  const sent = [];
  const record = (request) => { if (request.method() === 'POST') sent.push(request.url()); };
  page.on('request', record);
  await page.keyboard.press('Enter');
  await page.waitForRequest((request) => request.url().endsWith('/api/changes'));
  page.off('request', record);
  assert.deepEqual(sent, [], 'the second Enter sent nothing');
  await assertFocus(page, tag, 'after Enter again');
  assert.equal(await runDialog(page).isVisible(), false);
  // As the server has it: the last run is the edit, and the device holds
  // what the upload wrote.
  assert.equal((await (await panel.api('run')).json()).kind, 'edit');
  assert.deepEqual(await deviceValues(), device, 'no command reached the device');
  assert.notDeepEqual(device.phys_tag_desc, { text: 'FT-909' });
});

// The server started again with a journal on offer (changes not saved at its
// clean stop), and the new data set changed too: a restore asks first.
async function journalOfferedOverChanges() {
  await changeDataSet('64');
  page = await panel.startAgain();
  await askDialog().getByText('with changes not saved to a file', { exact: false }).waitFor();
  await changeDataSet('70');
}

// Each dialog a person meets: how it is opened (`open` the page, `act` the
// dialog, `asked` what it shows) and left; the focus is then on what opened
// it, else (gone with the dialog that offered it) on the page's heading.
const dialogs = [
  { what: "a method's message (an edit's action, the edit committed with Enter)",
    open: async () => {
      await openMenu(page, 'OFFLINE', 'Vortex Flow Measuring System', 'Function Block 1 - Analog Input', 'Output Limits');
      await enter(page, 'Lower Limit Warning', 5);
    },
    act: async () => {
      await field('Lower Limit Alarm').fill('10');
      await field('Lower Limit Alarm').press('Enter');
    },
    asked: () => runDialog(page).locator('.message', { hasText: 'Limit value is invalid' }),
    leave: async () => {
      await press(page, 'OK', 'done');
      await closeRun(page);
    },
    focus: () => field('Lower Limit Alarm') },
  { what: "a method's question that cannot be undone, aborted",
    open: () => openMenu(page, 'Device').then(() => openSubMenus(page, 'Master Reset', 'Master Reset')),
    act: () => entry(page, 'Factory Reset').getByRole('button', { name: 'Run' }).click(),
    asked: () => runDialog(page).locator('.question.destructive'),
    leave: async () => {
      await press(page, 'Abort', 'done');
      await closeRun(page);
    },
    focus: () => entry(page, 'Factory Reset').getByRole('button', { name: 'Run' }) },
  { what: "the access code's prompt, a code entered (the page drawn anew)",
    open: () => openMenu(page, 'Device', 'Access Code').then(() => openSubMenus(page, 'ACCESS CODE')),
    act: () => codeButton().click(),
    asked: () => page.locator('dialog#code'),
    leave: async () => {
      await page.locator('dialog#code').getByLabel('Code').fill('2917');
      await andRefresh(page, () => page.locator('dialog#code').getByRole('button', { name: 'OK' }).click());
      await panel.noRunGoing();
      await noticeSays(page, 'code accepted');
    },
    focus: codeButton },
  { what: 'the question before a write that makes the device act, cancelled',
    open: () => openMenu(page, 'RESET'),
    act: async () => {
      await field('SYSTEM RESET').focus();
      await page.keyboard.press('ArrowDown');
      await page.keyboard.press('ArrowDown');
      await page.keyboard.press('Enter');
    },
    asked: () => runDialog(page).locator('.question.acts'),
    leave: () => andRefresh(page, () => runDialog(page).getByRole('button', { name: 'Cancel' }).click()),
    focus: () => field('SYSTEM RESET') },
  { what: "the upload's question, cancelled",
    act: () => uploadButton().click(),
    asked: () => uploadQuestion(page),
    leave: () => andRefresh(page, () => uploadQuestion(page).getByRole('button', { name: 'Cancel' }).click()),
    focus: uploadButton },
  { what: "a transfer's end",
    act: async () => {
      await page.locator('#stepwise').uncheck();
      await upload(page);
    },
    asked: () => runDialog(page).locator('.written'),
    leave: () => closeRun(page),
    focus: uploadButton },
  { what: "a load's question about changes not saved, cancelled",
    open: () => changeDataSet('80'),
    act: async () => {
      const file = await (await panel.api('dataset')).json();
      const choosing = page.waitForEvent('filechooser');
      await loadButton().click();
      await (await choosing).setFiles({ name: 'data-set.json', mimeType: 'application/json',
        buffer: Buffer.from(JSON.stringify(file)) });
    },
    asked: unsavedAsked,
    leave: () => askDialog().getByRole('button', { name: 'Cancel', exact: true }).click(),
    focus: loadButton },
  // Last: it starts the server again (and discards the journal after).
  { what: "a restore's question about changes not saved, cancelled",
    open: journalOfferedOverChanges,
    act: () => askDialog().getByRole('button', { name: 'Restore', exact: true }).click(),
    asked: unsavedAsked,
    leave: () => askDialog().getByRole('button', { name: 'Cancel', exact: true }).click(),
    focus: () => mainPage(page).locator('#page-title'),
    after: async () => {
      const [journal] = (await (await panel.api('journal')).json()).journals;
      assert.equal((await panel.api('journal/discard', { id: journal.id })).status(), 200);
    } },
];

for (const c of dialogs) {
  test(`after ${c.what} the focus is on what opened it, else on the page's heading`, async () => {
    if (c.open) await c.open();
    await c.act();
    await c.asked().waitFor();
    await c.leave();
    await page.waitForFunction(() => !document.querySelector('dialog[open]'));
    const has = async () => (await c.focus().count()) === 1
      && c.focus().evaluate((node) => node === document.activeElement);
    assert.ok(await until(has), `${c.what}: the focus is on ${await focused(page)}`);
    await panel.noRunGoing();
    await assertFocus(page, c.focus(), c.what);
    if (c.after) await c.after();
  });
}
