// The data set's report as it prints: every page carries the device, its
// tag and the module version at the top and "Page n / N" at the foot, in the
// person's language, read from the PDF by pdftotext; and nothing the page
// needs is blocked by the server's Content-Security-Policy. Each test has a
// server of its own.
import { beforeEach, test } from 'node:test';
import assert from 'node:assert/strict';
import { panelForEachTest, printedPages } from './support.mjs';

const panel = panelForEachTest({ fresh: true });
let page;
let blocked;
beforeEach(() => {
  page = panel.page;
  blocked = [];
  page.on('console', (message) => {
    if (/Content.Security.Policy/i.test(message.text())) blocked.push(message.text());
  });
});

const cases = [
  { lang: 'en', heading: 'Data set report', page: 'Page', version: 'Module version: 1.5.153.348' },
  { lang: 'de', heading: 'Datensatzbericht', page: 'Seite', version: 'Modulversion: 1.5.153.348' },
];

for (const c of cases) {
  test(`every printed page of the report carries the device, tag, version and its number (${c.lang})`, async () => {
    const answer = await panel.api('values', { name: 'phys_tag_desc', value: 'FT-101', lang: 'en' });
    assert.equal(answer.status(), 200, await answer.text());
    await page.locator('#language').selectOption(c.lang);
    await page.getByRole('link', { name: c.lang === 'en' ? 'Report' : 'Bericht' }).click();
    await page.getByRole('heading', { name: c.heading }).waitFor();
    const { deviceName } = await (await panel.api('info')).json();
    const pages = await printedPages(page, `report-${c.lang}`);
    assert.ok(pages.length > 1, `the report prints on ${pages.length} pages`);
    pages.forEach((text, n) => {
      const where = `page ${n + 1}: ${text.slice(0, 300)}`;
      assert.ok(text.includes(`${c.page} ${n + 1} / ${pages.length}`), where);
      assert.ok(text.includes('TAG: FT-101'), where);
      assert.ok(text.includes(c.version), where);
      assert.ok(text.includes(deviceName), where);
    });
    assert.deepEqual(blocked, [], 'nothing blocked by the policy');
  });
}

test('a page other than the report prints no report header', async () => {
  await page.getByRole('link', { name: 'Report' }).click();
  await page.getByRole('heading', { name: 'Data set report' }).waitFor();
  await page.getByRole('link', { name: 'Back to the menus' }).click();
  // The report's own heading is a "#page h2" too: the menu's page is drawn
  // once the report's is gone.
  await page.getByRole('heading', { name: 'Data set report' }).waitFor({ state: 'detached' });
  await page.locator('#page h2').waitFor();
  const pages = await printedPages(page, 'page');
  assert.doesNotMatch(pages.join('\n'), /Module version|TAG:/);
});
