// Building the page's elements.

// element('p', {class: 'x', onclick: f}, 'text', child, [more children]).
export function element(tag, attributes = {}, ...children) {
  const node = document.createElement(tag);
  for (const [key, value] of Object.entries(attributes)) {
    if (value === undefined || value === null || value === false) continue;
    if (key === 'class') node.className = value;
    else if (key.startsWith('on')) node.addEventListener(key.slice(2), value);
    else if (key === 'value') {
      // A field remembers what was drawn in it (defaultValue): what differs
      // is what the person typed and has not yet committed.
      if (node.tagName === 'INPUT' || node.tagName === 'TEXTAREA') node.defaultValue = value;
      node.value = value;
    }
    else node.setAttribute(key, value === true ? '' : value);
  }
  for (const child of children.flat(Infinity)) {
    if (child !== null && child !== undefined && child !== false) node.append(child);
  }
  return node;
}

export const $ = (id) => document.getElementById(id);
