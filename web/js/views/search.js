// The search field: finds items of every menu by label, help or name, in any
// language, at word starts, whole-label matches first (the server searches
// and ranks); choosing a result opens its page and marks the entry.
import { api } from '../api.js';
import { actions, model, pathKey } from '../model.js';
import { t } from '../texts.js';
import { $, element } from './dom.js';
import { failed } from './dialogs.js';

let timer = 0;
let asked = 0;

function choose(result) {
  const isMenu = result.kindName === 'menu';
  const path = isMenu ? [...result.path, result.item] : result.path;
  // Its page marks the entry and puts the focus on it (a menu's: on the page).
  model.highlight = { path: pathKey(path), item: isMenu ? null : result.item };
  close();
  $('search').value = '';
  actions.navigate(path);
}

function close() {
  $('results').hidden = true;
  $('search').setAttribute('aria-expanded', 'false');
}

async function find() {
  const text = $('search').value;
  const mine = ++asked;
  if (!text.trim()) {
    close();
    return;
  }
  let answer;
  try {
    answer = await api('search', { text, lang: model.lang });
  } catch (error) {
    failed(error);
    return;
  }
  if (mine !== asked) return;
  const list = $('results');
  const rows = answer.results.map((result, index) => element('li', { role: 'option', id: `result-${index}`,
    tabindex: '-1', 'data-item': result.item, onclick: () => choose(result),
    onkeydown: (e) => { if (e.key === 'Enter') choose(result); } },
  element('span', { class: 'label' }, result.label),
  element('span', { class: 'where' }, result.pathLabels.join(' › '))));
  // Cut at the server's limit: the person learns how many more there are.
  const total = answer.total ?? rows.length;
  const cut = total > rows.length ? [element('li', { class: 'none cut', role: 'status' }, t('searchCut', rows.length, total))] : [];
  list.replaceChildren(...(rows.length ? [...rows, ...cut] : [element('li', { class: 'none' }, t('noResults'))]));
  list.hidden = false;
  $('search').setAttribute('aria-expanded', 'true');
}

function move(step) {
  const options = [...$('results').querySelectorAll('[role="option"]')];
  if (!options.length) return;
  const at = options.indexOf(document.activeElement);
  const next = at < 0 ? (step > 0 ? 0 : options.length - 1) : Math.min(Math.max(at + step, 0), options.length - 1);
  options[next].focus();
}

export function setUp() {
  const field = $('search');
  field.addEventListener('input', () => {
    clearTimeout(timer);
    timer = setTimeout(find, 200);
  });
  field.addEventListener('keydown', (e) => {
    if (e.key === 'Enter') {
      e.preventDefault();
      clearTimeout(timer);
      find().then(() => {
        const first = $('results').querySelector('[role="option"]');
        if (first) first.focus();
      });
    } else if (e.key === 'ArrowDown') {
      e.preventDefault();
      move(1);
    } else if (e.key === 'Escape') {
      close();
    }
  });
  $('results').addEventListener('keydown', (e) => {
    if (e.key === 'ArrowDown' || e.key === 'ArrowUp') {
      e.preventDefault();
      move(e.key === 'ArrowDown' ? 1 : -1);
    } else if (e.key === 'Escape') {
      close();
      field.focus();
    }
  });
  document.addEventListener('click', (e) => {
    if (!e.target.closest('.search')) close();
  });
}
