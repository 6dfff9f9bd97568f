// The server's JSON API (tools/serve/panel.h lists its routes). A refusal
// becomes an ApiError that carries the server's message and what else its
// answer says; the server's own refusals of the person (no token, the wait
// after wrong codes) in the person's language. The page tells refusals apart
// by their "code", never by the message's words.
import { t } from './texts.js';
import { API_CODE } from './words.js';

export class ApiError extends Error {
  constructor(message, status, body) {
    super(message);
    this.status = status;
    this.body = body || {};
  }
}

// Whether the server refused the page for want of its token (the page was
// opened without the address ddhost serve printed).
export const unadmitted = (error) => error instanceof ApiError && (error.status === 401 || error.status === 403);

// Whether the server did not answer at all (it is not running).
export const serverDown = (error) => error instanceof ApiError && error.status === 0;

// The token: the address ddhost serve printed carries it in its fragment
// ("#token=HEX", which no request, log or Referer holds); the page keeps it
// in this tab's sessionStorage (this origin's alone: a panel on another port
// keeps its own) and takes it out of the address. A token the address brings
// later (the server started again, its address pasted into the same tab:
// only the fragment changes) replaces the one kept. No cookie carries it: a
// cookie goes to every port of the host.
const TOKEN_KEY = 'panel.token';

// Answers whether the address brought one; `view` the fragment to show
// where it brings nothing besides (the view shown before).
export function takeToken(view = '') {
  const found = /^#token=([0-9A-Za-z]+)(?:&(.*))?$/.exec(location.hash);
  if (!found) return false;
  try {
    sessionStorage.setItem(TOKEN_KEY, found[1]);
  } catch {
    // no storage: the token lasts as long as this page
  }
  memoryToken = found[1];
  const rest = found[2] ? '#' + found[2] : view;
  history.replaceState(null, '', location.pathname + location.search + rest);
  return true;
}

let memoryToken = '';

function token() {
  try {
    return sessionStorage.getItem(TOKEN_KEY) || memoryToken;
  } catch {
    return memoryToken;
  }
}

// Whether the server refused a change because a run goes on.
export const isBusy = (error) => error instanceof ApiError && error.body.code === API_CODE.busy;

// GET without a body, POST with one, the token as "Authorization: Bearer".
// A server that does not answer (stopped) is said in the person's language.
const ask = async (path, body) => {
  const headers = {};
  const held = token();
  if (held) headers.Authorization = 'Bearer ' + held;
  const options = body === undefined ? { headers }
    : { method: 'POST', headers: { ...headers, 'Content-Type': 'application/json' }, body: JSON.stringify(body) };
  try {
    return await fetch('/api/' + path, { ...options, credentials: 'omit' });
  } catch {
    throw new ApiError(t('serverDown'), 0);
  }
};

// The ApiError of an answer that is no success, its JSON read.
function refusal(response, json) {
  if (response.status === 401 || response.status === 403) return new ApiError(t('tokenNeeded'), response.status, json);
  if (response.status === 429) {
    const seconds = json.retryAfter || Number(response.headers.get('Retry-After')) || 1;
    return new ApiError(t('codeWait', seconds), response.status, json);
  }
  return new ApiError(json.error || 'HTTP ' + response.status, response.status, json);
}

// A file the server writes (a CSV export), byte for byte, as a Blob of its type.
export async function apiFile(path, body) {
  const response = await ask(path, body);
  if (!response.ok) {
    let json = {};
    try {
      json = await response.json();
    } catch {
      // no JSON: the status says it
    }
    throw refusal(response, json);
  }
  return response.blob();
}

export async function api(path, body) {
  const response = await ask(path, body);
  let json;
  try {
    json = await response.json();
  } catch {
    throw new ApiError('HTTP ' + response.status, response.status);
  }
  if (!response.ok) throw refusal(response, json);
  return json;
}
