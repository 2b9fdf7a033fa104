#!/usr/bin/env bash
# Lighthouse 12 (npm, pinned in bench/lighthouse/) over the staged site served by tools/web/serve.py,
# in Debian's headless Chromium, with its mobile settings (a throttled phone):
#   bench/lighthouse.sh [SITE_DIR]   (default build-web/site)
# Prints the four category scores and the largest contentful paint; writes the whole report to
# build-web/lighthouse.json. Exits 1 when accessibility or SEO is under 1.00 or no LCP is measured.
set -euo pipefail
cd "$(dirname "$0")/.."
site="${1:-build-web/site}"
[ -f "$site/index.html" ] || { echo "lighthouse: $site is not staged (scripts/web.sh)" >&2; exit 1; }
missing=()
command -v chromium > /dev/null || missing+=(chromium)
command -v node > /dev/null || missing+=(nodejs)
command -v npm > /dev/null || missing+=(npm)
[ ${#missing[@]} -eq 0 ] || scripts/setup.sh "${missing[@]}"
if [ ! -d bench/lighthouse/node_modules/lighthouse ] ||
   [ bench/lighthouse/package-lock.json -nt bench/lighthouse/node_modules/.package-lock.json ]; then
  (cd bench/lighthouse && npm ci --no-audit --no-fund --loglevel=error)
fi

log="$(mktemp)"
SERVE_QUIET=1 python3 tools/web/serve.py "$site" 0 > "$log" &
server=$!
trap 'kill "$server" 2> /dev/null || true; rm -f "$log"' EXIT
url=""
for _ in $(seq 100); do
  url="$(grep -o 'http://127.0.0.1:[0-9]*/' "$log" | head -1 || true)"
  [ -n "$url" ] && break
  sleep 0.1
done
[ -n "$url" ] || { echo "lighthouse: serve.py did not start" >&2; exit 1; }

report="${LIGHTHOUSE_REPORT:-build-web/lighthouse.json}"
mkdir -p "$(dirname "$report")"
flags="--headless=new --disable-gpu --no-first-run --no-default-browser-check"
[ "$(id -u)" -eq 0 ] && flags="$flags --no-sandbox"
bench/lighthouse/node_modules/.bin/lighthouse "$url" --quiet --chrome-path=/usr/bin/chromium \
  --chrome-flags="$flags" --only-categories=performance,accessibility,best-practices,seo \
  --output=json --output-path="$report"

node - "$report" << 'JS'
const r = JSON.parse(require("fs").readFileSync(process.argv[2], "utf8"));
const score = (c) => (r.categories[c].score === null ? "none" : r.categories[c].score.toFixed(2));
const lcp = r.audits["largest-contentful-paint"];
console.log(`Lighthouse ${r.lighthouseVersion}, ${r.environment.hostUserAgent.match(/Chrome\/[\d.]+/)?.[0]}, ${r.configSettings.formFactor}`);
for (const c of ["performance", "accessibility", "best-practices", "seo"]) console.log(`${c.padEnd(15)} ${score(c)}`);
console.log(`largest contentful paint ${lcp.displayValue ?? "none"}; first contentful paint ${r.audits["first-contentful-paint"].displayValue ?? "none"}`);
const failed = [];
for (const c of ["accessibility", "seo"])
  for (const ref of r.categories[c].auditRefs) {
    const a = r.audits[ref.id];
    if (ref.weight > 0 && a.score !== null && a.score < 1) failed.push(`${c}: ${ref.id} (${a.title})`);
  }
for (const f of failed) console.log("  missed " + f);
const ok = r.categories.accessibility.score === 1 && r.categories.seo.score === 1 && typeof lcp.numericValue === "number";
process.exit(ok ? 0 : 1);
JS
