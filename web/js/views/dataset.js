// The data set beside the device: saved to and loaded from a data-set file,
// exported as CSV and as a printable report, compared with the device and
// moved to and from it (upload, download, one difference at a time), reset
// to the defaults. Every value shown comes formatted from the server.
import { api, apiFile, ApiError } from '../api.js';
import { actions, model } from '../model.js';
import { t } from '../texts.js';
import { changeText } from '../values.js';
import { API_CODE, DIRECTION } from '../words.js';
import { $, element } from './dom.js';
import {
  ask, changeTable, clearOutcome, dialogsOpened, failed, focusNotice, heading, leftOutList, notice, tell,
} from './dialogs.js';
import { follow } from './run.js';

const today = () => new Date().toISOString().slice(0, 10);

function offer(name, blob) {
  const url = URL.createObjectURL(blob);
  const link = element('a', { href: url, download: name, hidden: true });
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), 1000);
}

// The device's tag as a part of a file name: letters, digits, "-", "_" and
// "." only, no blanks at either end; empty without a tag.
function tagPart() {
  const tag = String(model.sides?.dataSet?.tag?.value ?? '').trim();
  const part = tag.replace(/[^A-Za-z0-9._-]+/g, '_').replace(/^[._]+|[._]+$/g, '').slice(0, 40);
  return part ? `${part}-` : '';
}

// The data set as a data-set file's text.
const fileBlob = (file) => new Blob([JSON.stringify(file, null, 2) + '\n'], { type: 'application/json' });

// Saves the data set to a file. It counts as saved only once a file holding
// its values was written: where the browser offers a save dialog the page
// can await (showSaveFilePicker), on the dialog's success; where it only
// offers a download, the page cannot know whether a file was written, and
// the data set stays unsaved (a clean stop keeps its journal). Answers
// true (written and said saved), false (nothing written: cancelled, or
// failed) or null (offered as a download: not known).
export async function save() {
  const name = `data-set-${tagPart()}${today()}.json`;
  try {
    if (typeof window.showSaveFilePicker !== 'function') {
      offer(name, fileBlob(await api('dataset')));
      notice(t('offeredNotSaved', name));
      return null;
    }
    let handle;
    try {
      handle = await window.showSaveFilePicker({ suggestedName: name,
        types: [{ description: t('dataSetFile'), accept: { 'application/json': ['.json'] } }] });
    } catch (error) {
      if (error?.name !== 'AbortError') throw error;
      notice(t('notSaved'));
      return false;
    }
    // Fetched once the place is chosen: the file holds the data set as it is
    // when written, and the server checks it holds its values.
    const file = await api('dataset');
    const writable = await handle.createWritable();
    await writable.write(fileBlob(file));
    await writable.close();
    const answer = await api('dataset/saved', { file, lang: model.lang });
    notice(t('saved', handle.name || name));
    await actions.refresh();
    return !answer.unsaved;
  } catch (error) {
    failed(error);
    return false;
  }
}

// Replaces the data set (a file loaded, a journal restored, the defaults
// again) through the server's one place for it, which refuses while the data
// set holds changes not saved to a file (409 "unsaved"). The person is asked
// then: save them first (the request goes again once a file was written;
// where the browser cannot say, it asks again), drop them, or cancel, which
// changes nothing. Answers the server's answer; null where nothing was
// replaced.
export async function replacing(title, path, body) {
  for (;;) {
    try {
      return await api(path, body);
    } catch (error) {
      if (!(error instanceof ApiError) || error.body.code !== API_CODE.unsaved) throw error;
    }
    const choice = await ask(title, t('unsavedAsk'), null,
      [[t('saveFirst'), 'save', true], [t('dropChanges'), 'drop'], [t('cancel'), null]]);
    if (choice === 'drop') return api(path, { ...body, dropChanges: true });
    if (choice !== 'save' || await save() === false) return null;
  }
}

async function loadText(text) {
  let file;
  try {
    file = JSON.parse(text);
  } catch {
    tell(t('notLoaded'), element('p', { class: 'error' }, t('notJson')));
    return;
  }
  try {
    const answer = await replacing(t('load'), 'dataset', { file, lang: model.lang });
    if (!answer) return;
    await actions.refresh();
    tell(t('loaded'), changeTable(t('dataSetChanges'), answer.changes, changeText)
      || element('p', {}, t('nothingChanged')), leftOutList(answer.leftOut));
  } catch (error) {
    if (!(error instanceof ApiError) || error.status >= 500) throw error;
    // Each value refused in a sentence of its own, its name in a tooltip.
    const refused = error.body.refused || [];
    tell(t('notLoaded'), refused.length
      ? element('ul', { class: 'error', role: 'alert' }, refused.map((r) => element('li',
        { title: t('name', r.name ?? r.key) }, r.why)))
      : element('p', { class: 'error', role: 'alert' }, error.message));
  }
}

export function load() {
  const input = element('input', { type: 'file', accept: '.json,application/json', hidden: true });
  input.addEventListener('change', async () => {
    const [file] = input.files;
    input.remove();
    if (!file) return;
    try {
      await loadText(await file.text());
    } catch (error) {
      failed(error);
    }
  });
  document.body.append(input);
  input.click();
}

function header(exported) {
  const h = exported.header;
  return [[t('device'), h.deviceName], [h.tagLabel, h.tag ?? t('noValue')], [t('moduleVersion'), h.fileVersion],
    [t('date'), new Date().toLocaleString(model.lang)]];
}

// The server writes the CSV (formula-safe, in the language's separator); the
// page only offers it.
export async function exportCsv() {
  try {
    const name = `data-set-${tagPart()}${today()}.csv`;
    offer(name, await apiFile('export', { format: 'csv', lang: model.lang }));
    notice(t('exported', name));
  } catch (error) {
    failed(error);
  }
}

// Rows grouped by their menu path, in order: [[path, rows]].
function byMenu(rows) {
  const groups = [];
  for (const row of rows) {
    const where = row.path.join(' › ');
    if (!groups.length || groups.at(-1)[0] !== where) groups.push([where, []]);
    groups.at(-1)[1].push(row);
  }
  return groups;
}

// A value of the export beside its unit; "no value" without one.
const withUnit = (value, unit) => (value === null || value === undefined ? t('noValue') : unit ? `${value} ${unit}` : value);

const backLink = () => element('a', { href: '#' + (model.path.length ? '/' + model.path.map(encodeURIComponent).join('/') : ''),
  class: 'back' }, t('back'));

// What the person writes into the report before printing: kept while the
// report is drawn anew.
const reportFields = { operator: '', note: '' };

// A CSS string: quoted, its quotes and backslashes escaped, no line breaks.
const cssString = (text) => `"${String(text).replace(/[\\"]/g, '\\$&').replace(/[\r\n]+/g, ' ')}"`;

// Each printed page carries the device, its tag and the module version at
// the top, and its number at the bottom: panel.css's @page rules print the
// texts these properties of the document hold (set through the CSSOM, which
// the server's Content-Security-Policy allows, where it blocks a <style>).
const PRINTED = ['--report-top', '--report-page'];

function printedPages(exported) {
  const h = exported.header;
  const top = [h.deviceName, `${h.tagLabel}: ${h.tag ?? t('noValue')}`, `${t('moduleVersion')}: ${h.fileVersion}`]
    .join(' · ');
  const root = document.documentElement.style;
  root.setProperty(PRINTED[0], cssString(top));
  root.setProperty(PRINTED[1], cssString(t('pageOf')));
}

// Pages other than the report print without them.
export function clearPrintedPages() {
  for (const property of PRINTED) document.documentElement.style.removeProperty(property);
}

function reportField(key, multiline) {
  const id = `report-${key}`;
  const control = element(multiline ? 'textarea' : 'input', { id, rows: multiline ? '3' : null,
    type: multiline ? null : 'text', autocomplete: 'off', oninput: (e) => { reportFields[key] = e.target.value; } });
  control.value = reportFields[key];
  return [element('dt', {}, element('label', { for: id }, t(key))), element('dd', {}, control)];
}

export async function renderReport() {
  const exported = await api('export', { lang: model.lang });
  printedPages(exported);
  const section = $('page');
  section.replaceChildren(
    element('p', { class: 'tools noprint' }, backLink(), ' ',
      element('button', { type: 'button', onclick: () => window.print() }, t('print'))),
    element('h2', { id: 'view-title', tabindex: '-1' }, t('reportTitle')),
    element('dl', { class: 'report-header' }, header(exported).map(([k, v]) =>
      [element('dt', {}, k), element('dd', {}, v)]), reportField('operator', false), reportField('note', true)),
    element('table', { class: 'report' },
      element('thead', {}, element('tr', {}, [t('parameter'), t('valueWithUnit'), t('default'), t('changed')]
        .map((h) => element('th', {}, h)))),
      byMenu(exported.rows).map(([where, rows]) => element('tbody', {},
        element('tr', { class: 'group' }, element('th', { colspan: '4' }, where)),
        rows.map((row) => element('tr', { 'data-item': row.name, class: row.changed ? 'changed' : null },
          element('td', { title: t('name', row.name) }, row.label), element('td', {}, withUnit(row.value, row.unit)),
          element('td', {}, withUnit(row.default, row.unit)), element('td', {}, row.changed ? t('yes') : '')))))));
}

let onlyDifferences = true;

// A take's button, by its row and direction: found again once the
// comparison is drawn anew.
const takeId = (name, to) => `take-${to}-${name}`;

// Takes a difference either way; the focus then goes where the person goes
// on: the same button where its row still offers it (a take refused or not
// sent), else the notice that says what the take did; where the take asked
// in a dialog, the dialog gave it back (its button, else the heading).
async function take(row, to) {
  const dialogs = dialogsOpened();
  try {
    clearOutcome();  // the notice of the action before is no outcome of this one
    const answer = await api('compare/take', { name: row.name, to, lang: model.lang });
    // To the device in a run, which asks before a write that acts.
    if (answer.run) await follow(answer.run, true);
    else if (answer.taken) notice(t('takenIn', answer.label));
  } catch (error) {
    failed(error);
  }
  await renderCompare().catch(failed);
  if (document.querySelector('dialog[open]') || dialogsOpened() !== dialogs) return;
  const again = document.getElementById(takeId(row.name, to));
  if (again) again.focus();
  else focusNotice();
}

export async function renderCompare() {
  const { rows } = await api('compare', { lang: model.lang });
  clearPrintedPages();
  const differing = rows.filter((r) => r.differs).length;
  const shown = onlyDifferences ? rows.filter((r) => r.differs) : rows;
  const section = $('page');
  // What held the focus in the comparison holds it again once it is drawn
  // anew (by its id: the filter, a take's button).
  const active = document.activeElement;
  const inSection = Boolean(active) && section.contains(active);
  const focused = inSection ? active.id : '';
  const filter = element('input', { type: 'checkbox', id: 'only-differences', checked: onlyDifferences,
    onchange: (e) => { onlyDifferences = e.target.checked; renderCompare().catch(failed); } });
  section.replaceChildren(
    element('p', { class: 'tools' }, backLink(), ' ',
      element('label', {}, filter, ' ', t('onlyDifferences'))),
    element('h2', { id: 'view-title', tabindex: '-1' }, t('compare')),
    element('p', { class: 'summary' }, differing ? t('differences', differing) : t('same')),
    element('table', { class: 'compare' },
      element('thead', {}, element('tr', {}, element('th', {}, t('parameter')), element('th', {}, t('dataSet')),
        // The take's column, named for a screen reader: its buttons say the rest.
        element('th', {}, element('span', { class: 'visually-hidden' }, t('takeColumn'))),
        element('th', {}, t('device')))),
      byMenu(shown).map(([where, group]) => element('tbody', {},
        element('tr', { class: 'group' }, element('th', { colspan: '4' }, where)),
        group.map((row) => element('tr', { 'data-item': row.name, class: row.differs ? 'differs' : null },
          element('td', { title: t('name', row.name) }, row.label,
            row.differs ? element('span', { class: 'mark' }, ` (${t('differs')})`) : null),
          element('td', {}, changeText(row.dataSet)),
          element('td', { class: 'take' }, row.differs && row.parameter ? [
            // Each take only where the side it takes from has a value, named by its parameter.
            row.device !== null ? element('button', { type: 'button', class: 'to-data-set',
              id: takeId(row.name, 'dataSet'), onclick: () => take(row, 'dataSet') },
            t('takeToDataSet'), element('span', { class: 'visually-hidden' }, ` (${row.label})`)) : null,
            row.dataSet !== null ? element('button', { type: 'button', class: 'to-device',
              id: takeId(row.name, 'device'), onclick: () => take(row, 'device') },
            t('writeToDevice'), element('span', { class: 'visually-hidden' }, ` (${row.label})`)) : null] : null),
          element('td', {}, changeText(row.device))))))));
  // Gone with its row (a difference taken): the comparison's heading.
  const again = focused && document.getElementById(focused);
  if (again) again.focus();
  else if (inSection) heading().focus();
}

// A transfer in a run. Asked first: a download over changes not saved to a
// file, which it would replace (replacing); an upload by its run, before
// its first write (run.js).
export async function transfer(direction) {
  const body = { direction, stepwise: $('stepwise').checked, lang: model.lang };
  try {
    clearOutcome();
    const run = direction === DIRECTION.download
      ? await replacing(t('download'), 'transfer', body)
      : await api('transfer', body);
    if (run) await follow(run);
  } catch (error) {
    if (error instanceof ApiError && error.status === 409) notice(t('busy'), true);
    else failed(error);
  }
}

// Asked only where the data set holds changes not saved to a file: the
// defaults replace nothing else.
export async function reset() {
  try {
    if (!await replacing(t('reset'), 'reset', { lang: model.lang })) return;
    model.errors = {};
    model.typed = {};
    notice(t('resetDone'));
  } catch (error) {
    failed(error);
  }
  await actions.refresh();
}
