#!/usr/bin/env python3
"""Serves a folder (the browser build) on 127.0.0.1 and prints its address.

Usage: serve.py DIR [--port N]   (port 0, the default, takes a free one). Stops on Ctrl-C or SIGTERM.
"""
import argparse
import functools
import http.server
import signal
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        '.wasm': 'application/wasm',
        '.webmanifest': 'application/manifest+json',
        '.data': 'application/octet-stream',
        '.js': 'text/javascript',
    }

    def end_headers(self):
        # A new build must reach the page at once; offline, the service worker answers instead.
        self.send_header('Cache-Control', 'no-cache')
        super().end_headers()

    def log_message(self, format, *args):
        pass


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('dir')
    parser.add_argument('--port', type=int, default=0)
    options = parser.parse_args()
    handler = functools.partial(Handler, directory=options.dir)
    server = http.server.ThreadingHTTPServer(('127.0.0.1', options.port), handler)
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
    print(f'http://127.0.0.1:{server.server_address[1]}/', flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == '__main__':
    main()
