#!/usr/bin/env python3
"""A stand-in for the maker's web site, for the GUI tests of the online services.

Listens on 127.0.0.1 only, on a free port, and prints "port N" once it is
listening. Serves the files under --root; routes.json in the root (read on
every request, so a test can change it between requests) overrides single
paths:

  {"/path": {"status": 500, "body": "text", "location": "/other",
             "size": 2000000, "hang": true, "content_type": "text/plain"}}

Two more kinds of answer, for the limits on what arrives:
  {"endless": true}  a chunked answer that never ends; how many bytes the
                     site got out before the program hung up is appended to
                     sent.log in the root as {"path": ..., "sent": N}
  {"trickle": 0.2, "size": N}  N bytes (with their Content-Length), one
                     every 0.2 seconds

Every request is appended to requests.log in the root as one JSON line with
its raw target, path, query and Authorization header, so that a test can see
what the program sent. With --tls CERT KEY it speaks https.

It never runs long: it ends after --lifetime seconds, and as soon as its
standard input closes (the test that started it has gone).
"""

import argparse
import json
import os
import ssl
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

HANG_SECONDS = 60


class Handler(BaseHTTPRequestHandler):
    server_version = "AlmanoxTestSite/1"

    def log_message(self, *args):
        pass

    def record(self):
        path, _, query = self.path.partition("?")
        entry = {
            "target": self.path,
            "path": path,
            "query": query,
            "authorization": self.headers.get("Authorization"),
        }
        with self.server.log_lock:
            with open(os.path.join(self.server.root, "requests.log"), "a", encoding="utf-8") as log:
                log.write(json.dumps(entry) + "\n")
        return path

    def routes(self):
        try:
            with open(os.path.join(self.server.root, "routes.json"), encoding="utf-8") as f:
                return json.load(f)
        except FileNotFoundError:
            return {}

    def answer(self, status, body, content_type="text/plain", location=None):
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        if location:
            self.send_header("Location", location)
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        path = self.record()
        route = self.routes().get(path)
        if route is not None:
            if route.get("hang"):
                # Accept the request and never answer; bounded all the same.
                deadline = time.monotonic() + HANG_SECONDS
                while time.monotonic() < deadline and not self.server.stopping.is_set():
                    time.sleep(0.05)
                return
            if route.get("endless"):
                self.send_endlessly(path)
                return
            if "trickle" in route:
                self.send_slowly(float(route["trickle"]), int(route.get("size", 1000)))
                return
            if "size" in route:
                body = b"x" * int(route["size"])
            else:
                body = route.get("body", "").encode("utf-8")
            self.answer(int(route.get("status", 200)), body,
                        route.get("content_type", "text/plain"), route.get("location"))
            return

        relative = path.lstrip("/")
        full = os.path.realpath(os.path.join(self.server.root, relative))
        inside = full.startswith(os.path.realpath(self.server.root) + os.sep)
        if not inside or not os.path.isfile(full):
            self.answer(404, b"Not Found")
            return
        with open(full, "rb") as f:
            body = f.read()
        self.answer(200, body, "application/octet-stream")


    def send_endlessly(self, path):
        self.protocol_version = "HTTP/1.1"
        self.close_connection = True
        self.send_response(200)
        self.send_header("Content-Type", "text/plain")
        self.send_header("Transfer-Encoding", "chunked")
        self.end_headers()
        chunk = b"x" * 65536
        framed = b"%x\r\n" % len(chunk) + chunk + b"\r\n"
        sent = 0
        # Bounded all the same: 4 GiB, or HANG_SECONDS.
        deadline = time.monotonic() + HANG_SECONDS
        try:
            while (sent < 4 << 30 and time.monotonic() < deadline
                   and not self.server.stopping.is_set()):
                self.wfile.write(framed)
                sent += len(chunk)
        except OSError:
            pass
        with self.server.log_lock:
            with open(os.path.join(self.server.root, "sent.log"), "a", encoding="utf-8") as log:
                log.write(json.dumps({"path": path, "sent": sent}) + "\n")

    def send_slowly(self, pause, size):
        self.send_response(200)
        self.send_header("Content-Type", "application/octet-stream")
        self.send_header("Content-Length", str(size))
        self.end_headers()
        try:
            for _ in range(size):
                if self.server.stopping.is_set():
                    return
                self.wfile.write(b"x")
                self.wfile.flush()
                time.sleep(pause)
        except OSError:
            pass


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--tls", nargs=2, metavar=("CERT", "KEY"))
    parser.add_argument("--lifetime", type=float, default=300)
    args = parser.parse_args()

    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    server.root = args.root
    server.log_lock = threading.Lock()
    server.stopping = threading.Event()
    if args.tls:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(args.tls[0], args.tls[1])
        server.socket = context.wrap_socket(server.socket, server_side=True)

    def stop_when_stdin_closes():
        sys.stdin.read()
        server.stopping.set()
        os._exit(0)

    threading.Thread(target=stop_when_stdin_closes, daemon=True).start()
    lifetime = threading.Timer(args.lifetime, lambda: os._exit(0))
    lifetime.daemon = True
    lifetime.start()

    print("port", server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
