// What the page knows: the language, the tree of menus, where the person is
// (the path of menu names that the address names too), the page shown, and
// what the person did that the server has not taken.

export const model = {
  lang: 'en',
  info: null,           // the module information
  tree: [],             // the root menus: {name, label, role, mode, children}
  treeVersion: 0,       // the server's version of that tree
  view: 'page',         // 'page', 'compare' or 'report'
  path: [],             // menu names from a root to the page shown
  page: null,           // the page's JSON: {menu, entries, errors, mode}
  changes: 0,           // the server's change counter the page was read at
  expanded: new Set(),  // the tree's open nodes, by path key
  focusKey: null,       // the tree node that holds the focus, by path key
  help: new Set(),      // the entries whose help is open
  errors: {},           // name -> why the last edit was refused
  typed: {},            // name -> what was typed when it was refused
  highlight: null,      // the entry a search result led to: {path (key), item (null: the menu's page), shown}
  sides: null,          // each side's tag, access state and write locking (the header)
};

// What the other modules call; main.js fills it in.
export const actions = {};

export const pathKey = (path) => path.join('/');

// The tree node a path leads to; null when the tree has none.
export function nodeAt(path) {
  let nodes = model.tree;
  let node = null;
  for (const name of path) {
    node = (nodes || []).find((n) => n.name === name);
    if (!node) return null;
    nodes = node.children;
  }
  return node;
}

// Whose values a path's pages show: the root menu's ("online": the
// device's, "offline": the data set's).
export function modeOf(path) {
  const root = model.tree.find((r) => r.name === path[0]);
  return root ? root.mode : 'offline';
}
