// A menu's page: its entries in order as the server answers them in the
// present state (invalid ones hidden), each variable with its label, its
// value in the one value form and the control its type gives; read-only
// ones without one. Edits send what the person typed, as typed.
import { api, isBusy } from '../api.js';
import { actions, model, modeOf, pathKey } from '../model.js';
import { t } from '../texts.js';
import { codeOf, editText, hasValue, optionTexts, shownValue } from '../values.js';
import { $, element } from './dom.js';
import { askCode, clearNotice, clearOutcome, notice } from './dialogs.js';
import { clearPrintedPages } from './dataset.js';
import { follow, startRun } from './run.js';
import { KIND, TYPE } from '../words.js';

// Sends an edit: the value as typed (an enumerator's or the bits' code as a
// number), the language it was typed in and whose value it is. A write
// that makes the device act is asked in the edit's run (see run.js); not
// agreed, nothing acts and the page shows the value held again.
async function setValue(entry, value) {
  const name = entry.name;
  let answer;
  try {
    clearOutcome();  // the notice of the action before is no outcome of this one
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
  await follow(answer.run, true, entry.shownLabel);
}

// A "?" that opens an entry's help, named by what it helps with.
function helpButton(name, text, label) {
  if (!text) return null;
  const open = model.help.has(name);
  const named = t('helpOn', label);
  return element('button', { type: 'button', class: 'helpbutton', id: 'help-' + name, title: named,
    'aria-label': named, 'aria-expanded': String(open),
    onclick: () => { open ? model.help.delete(name) : model.help.add(name); render(); } }, '?');
}

// A list commits what is chosen on Enter, on leaving it, or when picked
// with the mouse, never while the arrow keys (or typed letters) move
// through it.
function enumerationControl(entry, id) {
  const type = entry.type || {};
  const current = hasValue(entry) ? codeOf(entry.value) : undefined;
  const enumerators = type.enumerators || [];
  const texts = optionTexts(enumerators);
  const options = enumerators.map((e, i) =>
    element('option', { value: String(codeOf(e.value)), selected: codeOf(e.value) === current }, texts[i]));
  if (current === undefined) options.unshift(element('option', { value: '', selected: true, disabled: true }, t('noValue')));
  const restore = (select) => {
    select.value = current === undefined ? '' : String(current);
    delete select.dataset.pending;
  };
  // Picked (a change event not made by keys): sent as picked; by the keys:
  // sent when it differs from the value shown.
  const commit = async (select, picked = false) => {
    delete select.dataset.pending;
    if (select.value === '' || (!picked && Number(select.value) === current)) return;
    await setValue(entry, Number(select.value));
  };
  return element('select', { id,
    onkeydown: (event) => {
      const select = event.target;
      if (event.key === 'Enter') {
        event.preventDefault();
        commit(select);
      } else if (event.key === 'Escape' && select.dataset.pending) {
        event.preventDefault();
        restore(select);
      } else if (event.key.length === 1 || /^(Arrow|Page|Home|End)/.test(event.key)) {
        select.dataset.keyed = 'true';
      }
    },
    onpointerdown: (event) => { delete event.target.dataset.keyed; },
    onchange: (event) => {
      const select = event.target;
      if (select.dataset.keyed) select.dataset.pending = 'true';
      else commit(select, true);
    },
    onblur: (event) => {
      delete event.target.dataset.keyed;
      if (event.target.dataset.pending) commit(event.target);
    } }, options);
}

function bitsControl(entry, id) {
  const type = entry.type || {};
  const bits = hasValue(entry) ? codeOf(entry.value) : 0;
  return element('div', { class: 'bits', id, role: 'group' }, (type.bitEnumerators || []).map((b) => {
    const bit = codeOf(b.value);
    return element('label', {}, element('input', { type: 'checkbox', id: `${id}-${bit}`, checked: (bits & bit) !== 0,
      onchange: (e) => setValue(entry, e.target.checked ? bits | bit : bits & ~bit) }), ' ', b.description);
  }));
}

function editControl(entry, id) {
  const type = entry.type || {};
  if (entry.secret) {
    // Named by its code too: a page may hold two.
    return element('button', { id, type: 'button', class: 'code', 'aria-label': t('enterCodeFor', entry.shownLabel),
      onclick: () => askCode(entry.shownLabel, (code) => setValue(entry, code)) }, t('enterCode'));
  }
  if (type.code === TYPE.enumerated) return enumerationControl(entry, id);
  if (type.code === TYPE['bit-enumerated']) return bitsControl(entry, id);
  const typed = model.typed[entry.name];
  return element('input', { type: 'text', id, autocomplete: 'off', spellcheck: 'false',
    inputmode: type.code === TYPE.string ? null : 'decimal', maxlength: type.code === TYPE.string ? type.size : null,
    value: typed ?? editText(entry),
    onchange: (e) => {
      // Sent: the page may be drawn anew over it.
      e.target.defaultValue = e.target.value;
      setValue(entry, e.target.value);
    } });
}

// A variable with post-read actions reads from the device, then runs them.
function readButton(entry) {
  if (!entry.canRead || !(entry.postReadActions || []).length) return null;
  return element('button', { type: 'button', class: 'read', id: 'read-' + entry.name, 'data-read': entry.name,
    title: t('readTitle'),
    onclick: () => startRun('read', { name: entry.name, mode: modeOf(model.path) }, true, entry.shownLabel) },
  t('read'));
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
      helpButton(entry.name, entry.shownHelp, labelText)));
  if (model.help.has(entry.name)) row.append(element('div', { class: 'help' }, entry.shownHelp));
  if (model.errors[entry.name]) {
    row.append(element('div', { class: 'error', role: 'alert' }, model.errors[entry.name]));
  }
  return row;
}

function menuRow(entry) {
  return element('div', { class: 'entry submenu', 'data-item': entry.name },
    element('a', { href: '#/' + [...model.path, entry.name].map(encodeURIComponent).join('/'),
      id: 'menu-' + entry.name, title: t('name', entry.name) }, entry.shownLabel),
    helpButton(entry.name, entry.shownHelp, entry.shownLabel));
}

function methodRow(entry) {
  const row = element('div', { class: 'entry method', 'data-item': entry.name },
    element('span', { class: 'label', title: t('name', entry.name) }, entry.shownLabel),
    element('span', { class: 'control' }, element('button', { type: 'button', id: 'run-' + entry.name,
      'data-method': entry.name,
      onclick: () => startRun('run', { method: entry.name, mode: modeOf(model.path) }) }, t('run')),
    helpButton(entry.name, entry.shownHelp, entry.shownLabel)));
  if (model.help.has(entry.name)) row.append(element('div', { class: 'help' }, entry.shownHelp));
  return row;
}

const ROWS = { [KIND.variable]: variableRow, [KIND.menu]: menuRow, [KIND.method]: methodRow };

// Where the focus is on the page, by the id of what holds it (a field, a
// list, a "?", a button, a sub-menu's link: each has an id of its own, made
// from its item's name): it is there again once the page is drawn anew
// (after an edit it committed, or a change made elsewhere), on the node
// drawn for the same item, never on the one drawn before. The focus moved
// elsewhere (the tree, the header) takes it along. A dialog gives the focus
// back to what opened it when it closes (dialogs.js).
let focusedId = null;

function keepFocus(section) {
  section.addEventListener('focusin', (event) => { focusedId = event.target.id || null; });
  section.addEventListener('focusout', (event) => {
    const to = event.relatedTarget;
    if (to && !section.contains(to) && !to.closest('dialog')) focusedId = null;
  });
}

const dialogOpen = () => document.querySelector('dialog[open]') !== null;

// What a person reaches an entry by: its field, list, code button, method's
// button or sub-menu link; a read-only variable's row itself.
function focusEntry(row) {
  const control = row.querySelector('.control input, .control select, .control button:not(.helpbutton), a');
  if (control) {
    control.focus();
  } else {
    row.tabIndex = -1;
    row.focus();
  }
}

// The side line of a page by what its actions reach: its class and text.
const REACHES = { device: ['online', 'reachesDevice'], dataSet: ['offline', 'reachesDataSet'],
  both: ['offline', 'reachesBoth'] };

// The page drawn last, by its path key (null: none yet).
let drawnPath = null;

export function render() {
  const page = model.page;
  const section = $('page');
  if (!section.dataset.keepsFocus) {
    section.dataset.keepsFocus = 'true';
    keepFocus(section);
  }
  clearPrintedPages();
  const active = document.activeElement;
  // The focus was on the page drawn before (or the line that says why it is
  // read-only, drawn anew with it), which goes now, or nowhere.
  const onPage = Boolean(active) && (section.contains(active) || $('why').contains(active));
  const lost = !active || active === document.body || onPage;
  // Another page than the one drawn last, or a menu's page after the
  // comparison or the report (which have no title of a menu).
  const shown = pathKey(model.path);
  const another = drawnPath !== null && (drawnPath !== shown || !$('page-title'));
  drawnPath = shown;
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
  const marked = model.highlight && model.highlight.path === shown ? model.highlight : null;
  for (const row of rows) {
    if (marked && row.dataset.item === marked.item) row.classList.add('highlight');
  }
  // A page that acts says which side it reaches; one that acts on both marks
  // each entry that goes to the device.
  for (const row of rows) {
    const entry = (page.entries || []).find((e) => e.name === row.dataset.item);
    if (page.reaches === 'both' && entry && entry.reaches === 'device') {
      row.append(element('span', { class: 'reach' }, t('reachMark')));
    }
  }
  const side = REACHES[page.reaches];
  const menu = page.menu;
  section.dataset.menu = menu.name;
  section.replaceChildren(...[
    element('p', { class: 'mode ' + (side ? side[0] : mode), 'data-reaches': page.reaches || null },
      side ? t(side[1]) : t(mode)),
    element('h2', { id: 'page-title', tabindex: '-1', title: t('name', menu.name) }, menu.label,
      helpButton(menu.name, menu.help, menu.label)),
    model.help.has(menu.name) ? element('p', { class: 'help' }, menu.help) : null,
    ...rows,
    (page.errors || []).length ? element('details', { class: 'reports' }, element('summary', {}, t('reports')),
      element('ul', {}, page.errors.map((e) => element('li', {}, e)))) : null].filter(Boolean));
  placeFocus(section, marked, lost, another, onPage);
}

// The focus once the page is drawn: on the entry (or the page) a search
// result led to, the first time it is drawn; on the title of another page
// that the person came to from the page before (a sub-menu's link, the back
// button); else where it was, and where that is gone with the page drawn
// before (an entry no longer valid), on the page's title.
function placeFocus(section, marked, lost, another, onPage) {
  if (dialogOpen()) return;
  if (marked && !marked.shown) {
    marked.shown = true;
    const row = section.querySelector('.highlight');
    if (row) {
      row.scrollIntoView({ block: 'center' });
      focusEntry(row);
    } else {
      $('page-title').focus();
    }
    return;
  }
  if (!lost) return;
  const again = focusedId && document.getElementById(focusedId);
  if (another) $('page-title').focus();
  else if (again && section.contains(again)) again.focus();
  else if (onPage) $('page-title').focus();
}
