// The page's small dialogs and its notices: a question with its choices, the
// device's tag as a question names it, the access-code dialog, the toast at
// the top where status and messages are seen, and where the focus goes when
// a dialog closes.
import { model } from '../model.js';
import { t } from '../texts.js';
import { $, element } from './dom.js';

let noticeTimer = 0;

// Takes the notice away (a later refusal on the page is what counts now).
export function clearNotice() {
  clearTimeout(noticeTimer);
  $('notice').hidden = true;
}

// A notice under the header, in place of the one before. One that says how
// an action ended goes after 8 s (a failure stays) and with the page it was
// made on; one that says what the page cannot do (`lasting`: the server gone,
// its token wanted) stays until what it says changes.
export function notice(text, failed = false, lasting = false) {
  const box = $('notice');
  clearTimeout(noticeTimer);
  // Hidden while it holds the focus, the focus would fall to the page's body:
  // it stays until the person moves on.
  const hide = () => {
    if (box.contains(document.activeElement)) noticeTimer = setTimeout(hide, 8000);
    else box.hidden = true;
  };
  box.replaceChildren(element('span', {}, text),
    element('button', { type: 'button', class: 'dismiss', 'aria-label': t('close'), title: t('close'),
      onclick: () => { box.hidden = true; } }, '×'));
  box.className = failed ? 'failed' : '';
  box.setAttribute('role', failed ? 'alert' : 'status');
  box.dataset.lasting = String(lasting);
  box.hidden = false;
  if (!failed) noticeTimer = setTimeout(hide, 8000);
}

// The focus on the notice: where a person goes on after an action whose
// control is gone (a difference taken, a journal restored), and what a
// screen reader reads there.
export function focusNotice() {
  const box = $('notice');
  if (box.hidden) return;
  box.tabIndex = -1;
  box.focus();
}

export const failed = (error, lasting = false) => notice(error.message || String(error), true, lasting);

// Another page is shown, or another action starts: an action's notice goes
// with the page it was made on, and gives way to the next action's outcome.
export function clearOutcome() {
  if ($('notice').dataset.lasting !== 'true') clearNotice();
}

// Enter pressed where it confirms nothing (a question that leads to what
// cannot be undone): nothing is sent, and the question says how to go on,
// naming the button that confirms (`confirm`: the one Enter was pressed on).
export function enterConfirmsNothing(event, confirm = event.target) {
  event.preventDefault();
  if (!(confirm instanceof HTMLButtonElement)) return;
  const place = confirm.closest('.buttons') || confirm;
  const said = place.parentElement.querySelector(':scope > .enter-hint')
    || element('p', { class: 'enter-hint', role: 'alert' });
  said.textContent = t('enterConfirmsNothing', confirm.textContent);
  place.before(said);
}

// --- the focus a dialog gives back
//
// Each dialog, from its opening to its close, keeps what opened it (what had
// the focus then: a method's Run, a field whose edit asks, Upload). Closed,
// it gives the focus back to that, found again by its id where the page was
// drawn anew meanwhile, if it is still on the page; else to the heading of
// the page shown. Kept per opening: the focus never goes to what opened an
// earlier dialog.
const openers = new WeakMap();
let opened = 0;

// Shows the dialog as a modal one, keeping what opened it.
export function openModal(dialog) {
  const active = document.activeElement;
  openers.set(dialog, active && active !== document.body ? { node: active, id: active.id } : null);
  opened += 1;
  dialog.showModal();
}

// How many dialogs were opened so far: whether an action opened one.
export const dialogsOpened = () => opened;

// The heading of what the page shows: a menu's page title, the comparison's
// or the report's, else the device's name above them.
export const heading = () => $('page-title') || $('view-title') || $('device');

// Whether a person can be on the node now: on the page, and in no dialog
// that is closed.
const reachable = (node) => Boolean(node) && node.isConnected && !node.closest('dialog:not([open])');

function giveFocusBack(dialog) {
  // Opened again meanwhile (a question after a question): that opening's
  // opener stands.
  if (dialog.open) return;
  const opener = openers.get(dialog);
  openers.delete(dialog);
  let target = opener && reachable(opener.node) ? opener.node : null;
  if (!target && opener && opener.id) {
    const again = document.getElementById(opener.id);
    if (reachable(again)) target = again;
  }
  if (!target) target = heading();
  // Another dialog still open keeps the focus it holds.
  const open = document.querySelector('dialog[open]');
  if (!target || (open && !open.contains(target))) return;
  if (target.tabIndex < 0 && !target.hasAttribute('tabindex')) target.tabIndex = -1;
  if (document.activeElement !== target) target.focus();
}

export function setUpDialogs() {
  for (const dialog of document.querySelectorAll('dialog')) {
    dialog.addEventListener('close', () => giveFocusBack(dialog));
  }
}

export function buttons(...rows) {
  return element('p', { class: 'buttons' }, rows.map(([text, act, main]) =>
    element('button', { type: 'button', class: main ? 'default' : null, onclick: act }, text)));
}

// Asks in a dialog of its own: the text, an optional list, and the choices
// [[text, value, main]]; answers the value chosen (null: closed).
export function ask(title, text, list, choices) {
  const dialog = $('ask');
  return new Promise((resolve) => {
    const choose = (value) => () => { dialog.close(); resolve(value); };
    dialog.replaceChildren(...[element('h2', {}, title),
      text ? element('p', { class: 'message' }, text) : null,
      list && list.length ? element('ul', { class: 'listed' }, list.map((line) => element('li', {}, line))) : null,
      buttons(...choices.map(([label, value, main]) => [label, choose(value), main]))].filter(Boolean));
    dialog.onclose = () => resolve(null);
    // Where Cancel is the main choice the others cannot be undone: Enter
    // confirms none of them, and says so.
    const cancelFirst = choices.some(([, value, main]) => main && !value);
    dialog.onkeydown = cancelFirst ? (event) => {
      if (event.key === 'Enter' && !event.target.matches('button.default')) enterConfirmsNothing(event);
    } : null;
    openModal(dialog);
    const main = dialog.querySelector('button.default') || dialog.querySelector('button');
    if (main) main.focus();
  });
}

// The device's tag as a question names it ("TAG “FT-101”"): the device's
// own, as the header shows it, or as the question gives it ({label, value}).
export function tagText(tag = model.sides?.device?.tag || {}) {
  if (tag.value === null || tag.value === undefined) return `${tag.label || ''} (${t('noValue')})`;
  return t('actsTag', tag.label || '', tag.value);
}

// Shows what happened, with Close.
export function tell(title, ...parts) {
  const dialog = $('ask');
  dialog.replaceChildren(element('h2', {}, title), ...parts.filter(Boolean),
    buttons([t('close'), () => dialog.close(), true]));
  dialog.onclose = null;
  dialog.onkeydown = null;
  openModal(dialog);
}

// The access-code dialog: the code is typed into a password field and never
// shown; `enter` gets what was typed.
export function askCode(label, enter) {
  const input = element('input', { type: 'password', inputmode: 'numeric', autocomplete: 'off', id: 'code-input' });
  const dialog = $('code');
  const close = () => dialog.close();
  const submit = async (event) => {
    event.preventDefault();
    const code = input.value;
    close();
    await enter(code);
  };
  dialog.replaceChildren(element('form', { method: 'dialog', onsubmit: submit },
    element('h2', {}, label),
    element('label', { for: 'code-input' }, t('code')), ' ', input,
    element('p', { class: 'buttons' },
      element('button', { type: 'submit', class: 'default' }, t('ok')),
      element('button', { type: 'button', onclick: close }, t('cancel')))));
  openModal(dialog);
  input.focus();
}

// What a load or a restore left out of the data set (a one-shot act, a copy
// that held another value than its variable, a value without its unit):
// each in the server's sentence, its name in a tooltip; null for none.
export function leftOutList(leftOut) {
  if (!leftOut || !leftOut.length) return null;
  return element('div', { class: 'left-out' }, element('p', {}, t('loadLeftOut')),
    element('ul', {}, leftOut.map((left) => element('li', { title: t('name', left.name) }, left.why))));
}

// A table of changed values: [{name, label, before, after}].
export function changeTable(caption, rows, text) {
  if (!rows || !rows.length) return null;
  return element('table', { class: 'changes' }, element('caption', {}, caption),
    element('tr', {}, element('th', {}, t('parameter')), element('th', {}, t('before')), element('th', {}, t('after'))),
    rows.map((row) => element('tr', { 'data-item': row.name },
      // Where two rows share a label, the page that shows each tells them apart.
      element('td', { title: t('name', row.name) }, row.where ? `${row.label} (${row.where})` : row.label),
      row.secret ? element('td', { colspan: '2', class: 'secret' }, t('codeChanged'))
        : [element('td', {}, text(row.before)), element('td', {}, text(row.after))])));
}
