#!/usr/bin/env python3
"""Serves a folder (the browser build) on 127.0.0.1 and prints its address.

Usage: serve.py DIR [--port N]   (port 0, the default, takes a free one). Stops on Ctrl-C or SIGTERM.

A file with a precompressed copy beside it (FILE.br, FILE.gz: scripts/web makes them) is sent as that
copy, with its Content-Encoding, to a browser whose Accept-Encoding names it; brotli first.
"""
import argparse
import functools
import http.server
import os
import signal
import sys

# The encodings in the order they are preferred, with the suffix of their copies.
ENCODINGS = (('br', '.br'), ('gzip', '.gz'))


def accepted_encodings(header):
    """The codings an Accept-Encoding header allows (a q of 0 refuses one)."""
    allowed = set()
    for part in (header or '').split(','):
        fields = [f.strip() for f in part.split(';')]
        name = fields[0].lower()
        q = 1.0
        for field in fields[1:]:
            if field.startswith('q='):
                try:
                    q = float(field[2:])
                except ValueError:
                    q = 0.0
        if name and q > 0:
            allowed.add(name)
    return allowed


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        '.wasm': 'application/wasm',
        '.webmanifest': 'application/manifest+json',
        '.data': 'application/octet-stream',
        '.js': 'text/javascript',
    }

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, 'index.html')
        allowed = accepted_encodings(self.headers.get('Accept-Encoding'))
        for coding, suffix in ENCODINGS:
            if coding in allowed and os.path.isfile(path) and os.path.isfile(path + suffix):
                return self.send_encoded(path, path + suffix, coding)
        return super().send_head()

    def send_encoded(self, path, copy, coding):
        try:
            f = open(copy, 'rb')
        except OSError:
            return super().send_head()
        self.send_response(200)
        self.send_header('Content-Type', self.guess_type(path))
        self.send_header('Content-Encoding', coding)
        self.send_header('Content-Length', str(os.fstat(f.fileno()).st_size))
        self.end_headers()
        return f

    def end_headers(self):
        # A new build must reach the page at once; offline, the service worker answers instead.
        self.send_header('Cache-Control', 'no-cache')
        self.send_header('Vary', 'Accept-Encoding')
        super().end_headers()

    def log_message(self, format, *args):
        pass


class Server(http.server.ThreadingHTTPServer):
    def handle_error(self, request, client_address):
        # A browser that goes away mid-answer (a test killing it, a closed tab) is no error of the server's.
        if isinstance(sys.exc_info()[1], ConnectionError):
            return
        super().handle_error(request, client_address)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('dir')
    parser.add_argument('--port', type=int, default=0)
    options = parser.parse_args()
    handler = functools.partial(Handler, directory=options.dir)
    server = Server(('127.0.0.1', options.port), handler)
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
    print(f'http://127.0.0.1:{server.server_address[1]}/', flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == '__main__':
    main()
