#!/usr/bin/env python3
"""A level server for the remote-level tests: serves the files of one folder on 127.0.0.1.

Run as a program, it serves the folder named by its first argument (or by the environment
variable ORVANEL_LEVEL_SERVER_ROOT) on a free port, prints the port on the first line of stdout,
and serves until its stdin closes (the test ends) or two minutes pass. The walkthrough runner
imports it and calls start().

Paths:
  /FILE          the file FILE of the folder; 404 when there is none
  /slow/FILE     the same, answered after SLOW_S seconds
  /stall/FILE    never answered (the connection stays open until the server stops)
  /requests      the paths asked for so far, one a line (this path not included)
"""
import os
import posixpath
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import unquote, urlparse

SLOW_S = 1.0
LIFETIME_S = 120


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.0"

    def log_message(self, *args):
        pass

    def do_GET(self):
        path = unquote(urlparse(self.path).path)
        try:
            if path == "/requests":
                self.reply(200, "".join(p + "\n" for p in self.server.requests).encode())
                return
            self.server.requests.append(path)
            if path.startswith("/stall/"):
                time.sleep(LIFETIME_S)
                return
            if path.startswith("/slow/"):
                time.sleep(SLOW_S)
                path = path[len("/slow"):]
            body = self.server.read(path)
            if body is None:
                self.reply(404, b"no such file")
            else:
                self.reply(200, body)
        except (BrokenPipeError, ConnectionResetError):
            pass

    def reply(self, status, body):
        self.send_response(status)
        self.send_header("Content-Type", "application/octet-stream")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)


class LevelServer(ThreadingHTTPServer):
    daemon_threads = True

    def __init__(self, root):
        super().__init__(("127.0.0.1", 0), Handler)
        self.root = os.path.abspath(root)
        self.requests = []

    @property
    def port(self):
        return self.server_address[1]

    def read(self, path):
        # Only files inside the folder: no ".." or absolute detours.
        clean = posixpath.normpath(path).lstrip("/")
        if clean.startswith("..") or not clean:
            return None
        full = os.path.join(self.root, clean)
        if not os.path.isfile(full):
            return None
        with open(full, "rb") as f:
            return f.read()


def start(root):
    """Starts a server for the folder on a thread of its own and returns it."""
    server = LevelServer(root)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.environ.get("ORVANEL_LEVEL_SERVER_ROOT")
    if not root:
        sys.exit("level_server.py: name the folder to serve")
    server = LevelServer(root)
    print(server.port, flush=True)

    def stop_when_parent_goes():
        sys.stdin.read()
        os._exit(0)

    threading.Thread(target=stop_when_parent_goes, daemon=True).start()
    threading.Timer(LIFETIME_S, lambda: os._exit(0)).start()
    server.serve_forever()


if __name__ == "__main__":
    main()
