#!/usr/bin/env python3
"""Serves the staged web site on 127.0.0.1 the way a production host should.

    tools/web/serve.py build-web/site [PORT]      (default port 8080)

Content types for every file the site holds (application/wasm, so browsers compile it while it
streams in), the precompressed .br / .gz copies when the client accepts them (never one older than
its file: the file was replaced after it was made; text without a fresh copy, such as the quiz
file, is compressed as it is sent), and
`Cache-Control: no-cache` with a strong ETag everywhere: the browser revalidates each file (a cheap
304) and the service worker alone decides when a new deployment replaces the cached one. Every
answer carries the Content-Security-Policy the page works under (the README gives it to hosts).
Connections idle for SERVE_TIMEOUT seconds (default 20) are closed.
"""

import gzip
import hashlib
import http.server
import os
import sys
import urllib.parse
from pathlib import Path

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".mjs": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".webmanifest": "application/manifest+json; charset=utf-8",
    ".json": "application/json; charset=utf-8",
    ".css": "text/css; charset=utf-8",
    ".svg": "image/svg+xml; charset=utf-8",
    ".png": "image/png",
    ".ogg": "audio/ogg",
    ".m4a": "audio/mp4",
    ".woff2": "font/woff2",
    ".csv": "text/csv; charset=utf-8",
    ".txt": "text/plain; charset=utf-8",
}
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))
# Text without a precompressed copy (the quiz file, which has none so that replacing it is enough)
# is compressed as it is sent, as most hosts do.
ON_THE_FLY = {".csv", ".txt", ".json", ".html", ".js", ".svg", ".webmanifest", ".css"}
try:
    import brotli  # Debian's python3-brotli; without it such text goes out as gzip
except ImportError:
    brotli = None
# What the page needs and no more: its own scripts and WebAssembly (compiling a module counts as
# eval), inline styles (the page's <style> and the style attributes its scripts set), and nothing
# from any other origin.
CONTENT_SECURITY_POLICY = "; ".join((
    "default-src 'self'",
    "script-src 'self' 'wasm-unsafe-eval'",
    "style-src 'self' 'unsafe-inline'",
    "img-src 'self' data: blob:",
    "media-src 'self' blob:",
    "font-src 'self'",
    "connect-src 'self'",
    "worker-src 'self'",
    "manifest-src 'self'",
    "object-src 'none'",
    "base-uri 'none'",
    "form-action 'none'",
    "frame-ancestors 'none'",
))
# A client that sends nothing for this long is dropped, so that idle connections cannot hold every
# thread; the backlog holds a burst of new connections while they are accepted.
SOCKET_TIMEOUT_S = float(os.environ.get("SERVE_TIMEOUT", "20"))
LISTEN_BACKLOG = 512


def accepted(header):
    """Content codings the client accepts (q=0 refuses one)."""
    out = set()
    for part in (header or "").split(","):
        name, _, params = part.strip().partition(";")
        q = 1.0
        for p in params.split(";"):
            k, _, v = p.strip().partition("=")
            if k == "q":
                try:
                    q = float(v)
                except ValueError:
                    q = 0.0
        if q > 0:
            out.add(name.strip().lower())
    return out


def older(copy, source):
    try:
        return copy.stat().st_mtime_ns < source.stat().st_mtime_ns
    except OSError:
        return True


class Handler(http.server.BaseHTTPRequestHandler):
    root = Path(".")
    server_version = "quizgame-serve"
    protocol_version = "HTTP/1.1"
    timeout = SOCKET_TIMEOUT_S
    etags = {}
    coded = {}  # (path, mtime, size, coding) -> (bytes, etag), for text compressed as it is sent

    def log_message(self, fmt, *args):
        if os.environ.get("SERVE_QUIET") != "1":
            sys.stderr.write("serve: " + (fmt % args) + "\n")

    def resolve(self):
        path = urllib.parse.unquote(urllib.parse.urlsplit(self.path).path)
        if "\0" in path:
            return None
        target = (self.root / path.lstrip("/")).resolve()
        if target != self.root and self.root not in target.parents:
            return None  # outside the site
        if target.is_dir():
            target = target / "index.html"
        return target if target.is_file() else None

    def etag(self, path):
        stat = path.stat()
        key = (str(path), stat.st_mtime_ns, stat.st_size)
        tag = self.etags.get(key)
        if tag is None:
            tag = '"' + hashlib.sha256(path.read_bytes()).hexdigest()[:20] + '"'
            self.etags[key] = tag
        return tag

    def compress(self, path, coding):
        """The file compressed with `coding` and its ETag, or None where that is no smaller."""
        stat = path.stat()
        key = (str(path), stat.st_mtime_ns, stat.st_size, coding)
        if key not in self.coded:
            data = path.read_bytes()
            out = brotli.compress(data, quality=5) if coding == "br" else gzip.compress(data, 6, mtime=0)
            tag = '"' + hashlib.sha256(out).hexdigest()[:20] + '-' + coding + '"'
            self.coded[key] = (out, tag) if len(out) < len(data) else None
        return self.coded[key]

    def do_HEAD(self):
        self.answer(body=False)

    def do_GET(self):
        self.answer(body=True)

    def answer(self, body):
        target = self.resolve()
        if target is None:
            self.send_plain(404, "not found\n", body)
            return
        ctype = TYPES.get(target.suffix, "application/octet-stream")
        sent, coding = target, None
        codings = accepted(self.headers.get("Accept-Encoding"))
        for name, suffix in ENCODINGS:
            candidate = target.with_name(target.name + suffix)
            # A copy older than its file is left over from before the file was replaced.
            if name in codings and candidate.is_file() and not older(candidate, target):
                sent, coding = candidate, name
                break
        data = None
        if coding is None and target.suffix in ON_THE_FLY:
            for name in ("br", "gzip"):
                if name in codings and (name != "br" or brotli):
                    made = self.compress(target, name)
                    if made:
                        (data, tag), coding = made, name
                    break
        if data is None:
            tag = self.etag(sent)
        headers = {
            "Content-Type": ctype,
            "Cache-Control": "no-cache",
            "ETag": tag,
            "Vary": "Accept-Encoding",
            "X-Content-Type-Options": "nosniff",
            "Content-Security-Policy": CONTENT_SECURITY_POLICY,
        }
        if coding:
            headers["Content-Encoding"] = coding
        if target.name == "sw.js":
            headers["Service-Worker-Allowed"] = "/"
        inm = self.headers.get("If-None-Match")
        if inm and tag in [t.strip() for t in inm.split(",")]:
            self.send_response(304)
            for k, v in headers.items():
                if k != "Content-Type":
                    self.send_header(k, v)
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        if data is None:
            data = sent.read_bytes()
        self.send_response(200)
        for k, v in headers.items():
            self.send_header(k, v)
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        if body:
            self.wfile.write(data)

    def send_plain(self, code, text, body):
        data = text.encode()
        self.send_response(code)
        self.send_header("Content-Type", "text/plain; charset=utf-8")
        self.send_header("Cache-Control", "no-cache")
        self.send_header("Content-Security-Policy", CONTENT_SECURITY_POLICY)
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        if body:
            self.wfile.write(data)


class Server(http.server.ThreadingHTTPServer):
    """A thread a connection, none of them holding the exit."""

    daemon_threads = True
    request_queue_size = LISTEN_BACKLOG

    def handle_error(self, request, client_address):
        if isinstance(sys.exc_info()[1], (ConnectionError, TimeoutError)):
            return  # the client went away or fell silent: nothing to report
        super().handle_error(request, client_address)


def debian_python():
    """brotli comes from Debian's python3-brotli: run under Debian's python3 when another python3
    without it comes first on PATH."""
    system = "/usr/bin/python3"
    if brotli is None and os.path.exists(system) and os.path.realpath(sys.executable) != os.path.realpath(system):
        os.execv(system, [system] + sys.argv)


def main():
    debian_python()
    if len(sys.argv) not in (2, 3):
        sys.exit("usage: serve.py SITE_DIR [PORT]")
    root = Path(sys.argv[1]).resolve()
    if not (root / "index.html").is_file():
        sys.exit(f"serve: {root} holds no index.html (stage the site first: scripts/web.sh)")
    port = int(sys.argv[2]) if len(sys.argv) == 3 else 8080
    Handler.root = root
    server = Server(("127.0.0.1", port), Handler)
    print(f"serve: http://127.0.0.1:{server.server_address[1]}/ ({root})", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
