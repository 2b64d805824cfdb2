#!/usr/bin/env python3
"""HTTP server for the download tests: listens on 127.0.0.1 on a free port, prints the port on
the first line of stdout, and serves until its stdin closes (the test ends) or two minutes pass.

Routes:
  /good                  200, a short body
  /empty                 200, no body
  /missing               404
  /slow                  answers nothing for 20 s
  /big?n=N               200, N bytes with Content-Length
  /unannounced?n=N       200, N bytes without Content-Length (ends when the connection closes)
  /endless               200, bytes without Content-Length for 20 s
  /truncated             announces Content-Length 1000, sends 10 bytes and closes
  /redirect?n=N          302 to /redirect?n=N-1, and /redirect?n=0 to /good
  /redirect-to?url=U     302 to U
"""
import os
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import parse_qs, urlparse

GOOD_BODY = b"level data from the test server"
LIFETIME_S = 120
STALL_S = 20


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.0"

    def log_message(self, *args):
        pass

    def do_GET(self):
        url = urlparse(self.path)
        query = {k: v[0] for k, v in parse_qs(url.query).items()}
        route = getattr(self, "route_" + url.path.strip("/").replace("-", "_"), None)
        try:
            if route is None:
                self.send_error(404)
            else:
                route(query)
        except (BrokenPipeError, ConnectionResetError):
            pass

    def reply(self, status, body, length=None):
        self.send_response(status)
        self.send_header("Content-Type", "application/octet-stream")
        if length is not None:
            self.send_header("Content-Length", str(length))
        self.end_headers()
        self.wfile.write(body)

    def redirect(self, location):
        self.send_response(302)
        self.send_header("Location", location)
        self.send_header("Content-Length", "0")
        self.end_headers()

    def route_good(self, q):
        self.reply(200, GOOD_BODY, len(GOOD_BODY))

    def route_empty(self, q):
        self.reply(200, b"", 0)

    def route_missing(self, q):
        self.reply(404, b"no such level", 13)

    def route_slow(self, q):
        time.sleep(STALL_S)
        self.reply(200, GOOD_BODY, len(GOOD_BODY))

    def route_big(self, q):
        n = int(q.get("n", "0"))
        self.reply(200, b"x" * n, n)

    def route_unannounced(self, q):
        n = int(q.get("n", "0"))
        self.reply(200, b"x" * n)

    def route_endless(self, q):
        self.send_response(200)
        self.end_headers()
        end = time.monotonic() + STALL_S
        while time.monotonic() < end:
            self.wfile.write(b"x" * 1024)
            self.wfile.flush()
            time.sleep(0.01)

    def route_truncated(self, q):
        self.reply(200, b"0123456789", 1000)
        self.wfile.flush()
        self.close_connection = True

    def route_redirect(self, q):
        n = int(q.get("n", "0"))
        self.redirect("/good" if n <= 0 else "/redirect?n=%d" % (n - 1))

    def route_redirect_to(self, q):
        self.redirect(q.get("url", "/good"))


def main():
    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    print(server.server_address[1], flush=True)

    def stop_when_parent_goes():
        sys.stdin.read()
        os._exit(0)

    threading.Thread(target=stop_when_parent_goes, daemon=True).start()
    threading.Timer(LIFETIME_S, lambda: os._exit(0)).start()
    server.serve_forever()


if __name__ == "__main__":
    main()
