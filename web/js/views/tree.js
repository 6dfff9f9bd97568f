// The tree of menus, as the WAI-ARIA tree pattern has it: one tab stop (the
// focused node), the arrow keys move through the visible nodes and open and
// close them, Home and End go to the first and last, Enter and Space open
// the node's page while the focus stays on the node.
import { actions, model, pathKey } from '../model.js';
import { t } from '../texts.js';
import { $, element } from './dom.js';

// A node's name is its own label: browsers leave its group of children out.
function node(menu, path, level, focusKey) {
  const key = pathKey(path);
  const parent = menu.children.length > 0;
  const open = parent && model.expanded.has(key);
  const current = model.view === 'page' && pathKey(model.path) === key;
  const item = element('li', { role: 'treeitem', 'aria-level': String(level),
    'aria-expanded': parent ? String(open) : null, 'aria-selected': String(current),
    'aria-current': current ? 'page' : null, tabindex: key === focusKey ? '0' : '-1',
    'data-key': key, 'data-item': menu.name, title: t('name', menu.name) },
  element('span', { class: 'node' },
    // The twisty is drawn by panel.css: no text of it enters the node's name.
    element('span', { class: 'twisty' + (parent ? (open ? ' open' : ' closed') : ''), 'aria-hidden': 'true' }),
    menu.label));
  if (open) {
    item.append(element('ul', { role: 'group' },
      menu.children.map((child) => node(child, [...path, child.name], level + 1, focusKey))));
  }
  return item;
}

const items = () => [...$('tree').querySelectorAll('[role="treeitem"]')];
const itemOf = (key) => items().find((i) => i.dataset.key === key);
const pathOf = (item) => item.dataset.key.split('/');

// The open nodes are kept across a reload (by this browser, for every tab).
const OPEN_KEY = 'panel.open';

let keptOpen = null;

function keepOpen() {
  const open = JSON.stringify([...model.expanded]);
  if (open === keptOpen) return;
  keptOpen = open;
  try {
    localStorage.setItem(OPEN_KEY, open);
  } catch {
    // A page without storage keeps them until it is reloaded.
  }
}

function restoreOpen() {
  try {
    const kept = JSON.parse(localStorage.getItem(OPEN_KEY) || '[]');
    if (Array.isArray(kept)) for (const key of kept) if (typeof key === 'string') model.expanded.add(key);
  } catch {
    // Nothing kept, or not readable: the tree opens where the page is.
  }
}

export function render() {
  const tree = $('tree');
  keepOpen();
  const hadFocus = tree.contains(document.activeElement);
  let focusKey = model.focusKey;
  if (!focusKey || !keyShown(focusKey)) {
    focusKey = keyShown(pathKey(model.path)) ? pathKey(model.path) : model.tree.length ? model.tree[0].name : null;
  }
  model.focusKey = focusKey;
  tree.replaceChildren(element('ul', { role: 'tree', 'aria-label': t('menus') },
    model.tree.map((root) => node(root, [root.name], 1, focusKey))));
  if (hadFocus) focus(focusKey);
}

// Whether the node of the key is drawn: its menus exist and every one above
// it is open.
function keyShown(key) {
  const path = key.split('/');
  let nodes = model.tree;
  for (let i = 0; i < path.length; ++i) {
    const found = (nodes || []).find((n) => n.name === path[i]);
    if (!found) return false;
    if (i < path.length - 1 && !model.expanded.has(pathKey(path.slice(0, i + 1)))) return false;
    nodes = found.children;
  }
  return true;
}

function focus(key) {
  const item = itemOf(key);
  if (!item) return;
  for (const other of items()) other.tabIndex = other === item ? 0 : -1;
  model.focusKey = key;
  item.focus();
}

function setOpen(item, open) {
  if (open) model.expanded.add(item.dataset.key);
  else model.expanded.delete(item.dataset.key);
  render();  // the page's own drawing of the tree sees the open nodes have changed
  focus(item.dataset.key);
}

function open(item) {
  model.focusKey = item.dataset.key;
  actions.navigate(pathOf(item));
}

function onKey(event) {
  const item = event.target.closest('[role="treeitem"]');
  if (!item) return;
  const all = items();
  const at = all.indexOf(item);
  const expanded = item.getAttribute('aria-expanded');
  let handled = true;
  switch (event.key) {
    case 'ArrowDown': if (at + 1 < all.length) focus(all[at + 1].dataset.key); break;
    case 'ArrowUp': if (at > 0) focus(all[at - 1].dataset.key); break;
    case 'Home': focus(all[0].dataset.key); break;
    case 'End': focus(all[all.length - 1].dataset.key); break;
    case 'ArrowRight':
      if (expanded === 'false') setOpen(item, true);
      else if (expanded === 'true') focus(item.querySelector('[role="treeitem"]').dataset.key);
      break;
    case 'ArrowLeft': {
      const parent = item.parentElement.closest('[role="treeitem"]');
      if (expanded === 'true') setOpen(item, false);
      else if (parent) focus(parent.dataset.key);
      break;
    }
    case 'Enter':
    case ' ':
      open(item);
      break;
    default: handled = false;
  }
  if (handled) {
    event.preventDefault();
    event.stopPropagation();
  }
}

function onClick(event) {
  const item = event.target.closest('[role="treeitem"]');
  if (!item) return;
  event.stopPropagation();
  if (event.target.classList.contains('twisty') && item.getAttribute('aria-expanded') !== null) {
    setOpen(item, item.getAttribute('aria-expanded') === 'false');
    return;
  }
  open(item);
  item.focus();
}

// The skip link's target: the focus to the tree's node that takes it.
export function focusCurrent() {
  const item = $('tree').querySelector('[role="treeitem"][tabindex="0"]') || items()[0];
  if (item) focus(item.dataset.key);
}

export function setUp() {
  restoreOpen();
  $('tree').addEventListener('keydown', onKey);
  $('tree').addEventListener('click', onClick);
}
