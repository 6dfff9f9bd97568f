// The server's JSON API (tools/serve_api.h lists its routes). A refusal
// becomes an ApiError that carries the server's message and what else its
// answer says; the server's own refusals of the person (no token, the wait
// after wrong codes) in the person's language.
import { t } from './texts.js';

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

// GET without a body, POST with one. The token goes as the cookie the
// address with it set.
export async function api(path, body) {
  const options = body === undefined ? {}
    : { method: 'POST', headers: { 'Content-Type': 'application/json' }, body: JSON.stringify(body) };
  const response = await fetch('/api/' + path, { ...options, credentials: 'same-origin' });
  let json;
  try {
    json = await response.json();
  } catch {
    throw new ApiError('HTTP ' + response.status, response.status);
  }
  if (response.status === 401 || response.status === 403) throw new ApiError(t('needToken'), response.status, json);
  if (response.status === 429) {
    const seconds = json.retryAfter || Number(response.headers.get('Retry-After')) || 1;
    throw new ApiError(t('codeWait', seconds), response.status, json);
  }
  if (!response.ok) throw new ApiError(json.error || 'HTTP ' + response.status, response.status, json);
  return json;
}
