// A menu's page: its entries in order as the server answers them in the
// present state (invalid ones hidden), each variable with its label, its
// value in the one value form and the control its type gives; read-only
// ones without one. Edits send what the person typed, as typed.
import { api, isBusy } from '../api.js';
import { actions, model, modeOf, pathKey } from '../model.js';
import { t } from '../texts.js';
import { codeOf, editText, hasValue, shownValue } from '../values.js';
import { $, element } from './dom.js';
import { askCode, clearNotice, notice } from './dialogs.js';
import { follow, startRun } from './run.js';
import { KIND, TYPE } from '../words.js';

// Sends an edit: the value as typed (an enumerator's or the bits' code as a
// number), the language it was typed in and whose value it is.
async function setValue(entry, value) {
  const name = entry.name;
  let answer;
  try {
    answer = await api('values', { name, value, lang: model.lang, mode: modeOf(model.path) });
    delete model.errors[name];
    delete model.typed[name];
  } catch (error) {
    model.errors[name] = error.message;
    if (typeof value === 'string') model.typed[name] = value;
    if (isBusy(error)) notice(t('busy'), true);
    else clearNotice();
    await actions.refresh();
    return;
  }
  await follow(answer.run, true);
}

function helpButton(name, text) {
  if (!text) return null;
  const open = model.help.has(name);
  return element('button', { type: 'button', class: 'helpbutton', title: t('help'), 'aria-label': t('help'),
    'aria-expanded': String(open),
    onclick: () => { open ? model.help.delete(name) : model.help.add(name); render(); } }, '?');
}

function enumerationControl(entry, id) {
  const type = entry.type || {};
  const current = hasValue(entry) ? codeOf(entry.value) : undefined;
  const options = (type.enumerators || []).map((e) =>
    element('option', { value: String(codeOf(e.value)), selected: codeOf(e.value) === current }, e.description));
  if (current === undefined) options.unshift(element('option', { value: '', selected: true, disabled: true }, t('noValue')));
  return element('select', { id, onchange: (e) => setValue(entry, Number(e.target.value)) }, options);
}

function bitsControl(entry, id) {
  const type = entry.type || {};
  const bits = hasValue(entry) ? codeOf(entry.value) : 0;
  return element('div', { class: 'bits', id, role: 'group' }, (type.bitEnumerators || []).map((b) => {
    const bit = codeOf(b.value);
    return element('label', {}, element('input', { type: 'checkbox', checked: (bits & bit) !== 0,
      onchange: (e) => setValue(entry, e.target.checked ? bits | bit : bits & ~bit) }), ' ', b.description);
  }));
}

function editControl(entry, id) {
  const type = entry.type || {};
  if (entry.secret) {
    return element('button', { id, type: 'button', class: 'code',
      onclick: () => askCode(entry.shownLabel, (code) => setValue(entry, code)) }, t('enterCode'));
  }
  if (type.code === TYPE.enumerated) return enumerationControl(entry, id);
  if (type.code === TYPE['bit-enumerated']) return bitsControl(entry, id);
  const typed = model.typed[entry.name];
  return element('input', { type: 'text', id, autocomplete: 'off', spellcheck: 'false',
    inputmode: type.code === TYPE.string ? null : 'decimal', maxlength: type.code === TYPE.string ? type.size : null,
    value: typed ?? editText(entry), onchange: (e) => setValue(entry, e.target.value) });
}

// A variable with post-read actions reads from the device, then runs them.
function readButton(entry) {
  if (!entry.canRead || !(entry.postReadActions || []).length) return null;
  return element('button', { type: 'button', class: 'read', 'data-read': entry.name, title: t('readTitle'),
    onclick: () => startRun('read', { name: entry.name, mode: modeOf(model.path) }, true) }, t('read'));
}

function variableRow(entry) {
  const id = 'edit-' + entry.name;
  const locked = entry.readOnly;
  const labelText = entry.shownLabel;
  const row = element('div', { class: 'entry variable' + (locked ? ' read-only' : ''), 'data-item': entry.name },
    locked ? element('span', { class: 'label', title: t('name', entry.name) }, labelText,
      element('span', { class: 'mark' }, ` (${t('readOnly')})`))
      // A code's button opens its dialog and keeps its own name.
      : element(entry.secret ? 'span' : 'label', { class: 'label', for: entry.secret ? null : id,
        title: t('name', entry.name) }, labelText),
    element('span', { class: 'value' + (hasValue(entry) ? '' : ' none') }, shownValue(entry)),
    element('span', { class: 'control' }, locked ? null : editControl(entry, id), readButton(entry),
      helpButton(entry.name, entry.shownHelp)));
  if (model.help.has(entry.name)) row.append(element('div', { class: 'help' }, entry.shownHelp));
  if (model.errors[entry.name]) {
    row.append(element('div', { class: 'error', role: 'alert' }, model.errors[entry.name]));
  }
  return row;
}

function menuRow(entry) {
  return element('div', { class: 'entry submenu', 'data-item': entry.name },
    element('a', { href: '#/' + [...model.path, entry.name].map(encodeURIComponent).join('/'),
      title: t('name', entry.name) }, entry.shownLabel),
    helpButton(entry.name, entry.shownHelp));
}

function methodRow(entry) {
  const row = element('div', { class: 'entry method', 'data-item': entry.name },
    element('span', { class: 'label', title: t('name', entry.name) }, entry.shownLabel),
    element('span', { class: 'control' }, element('button', { type: 'button', 'data-method': entry.name,
      onclick: () => startRun('run', { method: entry.name, mode: modeOf(model.path) }) }, t('run')),
    helpButton(entry.name, entry.shownHelp)));
  if (model.help.has(entry.name)) row.append(element('div', { class: 'help' }, entry.shownHelp));
  return row;
}

const ROWS = { [KIND.variable]: variableRow, [KIND.menu]: menuRow, [KIND.method]: methodRow };

export function render() {
  const page = model.page;
  const section = $('page');
  if (!page || !page.menu) {
    delete section.dataset.menu;
    section.replaceChildren(element('p', {}, t('noMenu')));
    return;
  }
  const mode = modeOf(model.path);
  const rows = [];
  for (const entry of page.entries || []) {
    if (!entry.valid) continue;
    const draw = ROWS[entry.kind];
    rows.push(draw ? draw(entry)
      : element('div', { class: 'entry', 'data-item': entry.name }, element('span', { class: 'label' }, entry.shownLabel)));
  }
  const marked = model.highlight && model.highlight.path === pathKey(model.path) ? model.highlight.item : null;
  for (const row of rows) {
    if (row.dataset.item === marked) row.classList.add('highlight');
  }
  const menu = page.menu;
  section.dataset.menu = menu.name;
  section.replaceChildren(...[
    element('p', { class: 'mode ' + mode }, t(mode)),
    element('h2', { title: t('name', menu.name) }, menu.label, helpButton(menu.name, menu.help)),
    model.help.has(menu.name) ? element('p', { class: 'help' }, menu.help) : null,
    ...rows,
    (page.errors || []).length ? element('details', { class: 'reports' }, element('summary', {}, t('reports')),
      element('ul', {}, page.errors.map((e) => element('li', {}, e)))) : null].filter(Boolean));
  const highlighted = section.querySelector('.highlight');
  if (highlighted && !model.highlight.shown) {
    model.highlight.shown = true;
    highlighted.scrollIntoView({ block: 'center' });
  }
}
