// The server's JSON API (tools/serve_api.h lists its routes). A refusal
// becomes an ApiError that carries the server's message and what else its
// answer says.

export class ApiError extends Error {
  constructor(message, status, body) {
    super(message);
    this.status = status;
    this.body = body || {};
  }
}

// GET without a body, POST with one.
export async function api(path, body) {
  const options = body === undefined ? {}
    : { method: 'POST', headers: { 'Content-Type': 'application/json' }, body: JSON.stringify(body) };
  const response = await fetch('/api/' + path, options);
  let json;
  try {
    json = await response.json();
  } catch {
    throw new ApiError('HTTP ' + response.status, response.status);
  }
  if (!response.ok) throw new ApiError(json.error || 'HTTP ' + response.status, response.status, json);
  return json;
}
