// Accessibility as axe-core judges it (its experimental rules too): no
// violation on the start page, a page of each root menu, a method's
// question, an acting write's question, an upload's question (in English
// and French), the comparison and the report.
// Screenshots of each. One server for the file; the data set at its defaults
// before each test.
import { beforeEach, test } from 'node:test';
import assert from 'node:assert/strict';
import {
  panelForEachTest, accessibilityViolations, mainPage, openMenu, openSubMenus, runDialog, uploadQuestion,
} from './support.mjs';

const panel = panelForEachTest({ fresh: false });
let page;
beforeEach(() => { page = panel.page; });

async function clean(what) {
  assert.deepEqual(await accessibilityViolations(page), [], what);
}

test('the start page and a page of each root menu', async () => {
  await clean('the start page');
  const roots = await page.locator('#tree [aria-level="1"] > .node').allTextContents();
  assert.ok(roots.length >= 7, roots.join(', '));
  for (const root of roots) {
    await openMenu(page, root);
    await clean(root);
  }
  // The online SUPERVISION page, whose read-only entries carry the mark.
  await openMenu(page, 'ONLINE', 'Standard View (manufacturer specific table)');
  await openSubMenus(page, 'SUPERVISION');
  assert.ok(await mainPage(page).locator('.mark').count() > 0, 'read-only marks shown');
  await clean('SUPERVISION');
  await panel.shot('a11y-supervision');
});

test("a method's question and an acting write's question", async () => {
  await openMenu(page, 'Device');
  await openSubMenus(page, 'Master Reset', 'Master Reset');
  await mainPage(page).locator('[data-method="method_phys_factory_reset_params"]').click();
  await runDialog(page).locator('.message', { hasText: 'Factory Reset' }).waitFor();
  await clean("the factory reset's question");
  await panel.shot('a11y-method-question');
  await runDialog(page).getByRole('button', { name: 'Abort', exact: true }).click();
  await page.waitForFunction(() => document.querySelector('dialog#run').dataset.state === 'done');
  await runDialog(page).getByRole('button', { name: 'Close', exact: true }).click();
  await mainPage(page).locator('[data-method="method_phys_factory_reset_address"]').click();
  // The run's question about what acts.
  await runDialog(page).locator('.question.acts').waitFor();
  await clean("the address reset's question");
  await runDialog(page).getByRole('button', { name: 'Cancel' }).click();
  await runDialog(page).waitFor({ state: 'hidden' });  // "Not sent", in a notice
});

test("an upload's question, with the variables it leaves out, in English and French", async () => {
  for (const [lang, upload, cancel] of [['en', 'Upload: write the data set to the device', 'Cancel'],
    ['fr', "Upload : écrire le jeu de données dans l'appareil", 'Annuler']]) {
    await page.locator('#language').selectOption(lang);
    await page.getByRole('button', { name: upload, exact: true }).click();
    await uploadQuestion(page).locator('li').first().waitFor();
    await clean(`the upload's question (${lang})`);
    await panel.shot(`a11y-upload-question-${lang}`);
    await uploadQuestion(page).getByRole('button', { name: cancel }).click();
    await runDialog(page).waitFor({ state: 'hidden' });  // "Upload not sent", in a notice
  }
});

test('the comparison, with a difference to take either way', async () => {
  const set = await panel.api('values', { name: 'PROCPARALOWFLOWCUTHYST', value: 80, mode: 'offline', lang: 'en' });
  assert.equal(set.status(), 200, await set.text());
  await panel.noRunGoing();
  await page.getByRole('link', { name: 'Compare with the device' }).click();
  await mainPage(page).locator('tr.differs[data-item="PROCPARALOWFLOWCUTHYST"] button').first().waitFor();
  await clean('the comparison');
});

test('the report, in English and German', async () => {
  for (const [lang, link, heading] of [['en', 'Report', 'Data set report'], ['de', 'Bericht', 'Datensatzbericht']]) {
    await page.locator('#language').selectOption(lang);
    await page.getByRole('link', { name: link }).click();
    await page.getByRole('heading', { name: heading }).waitFor();
    await clean(`the report (${lang})`);
  }
});
