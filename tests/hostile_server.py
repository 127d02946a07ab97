#!/usr/bin/python3
"""A CardDAV/CalDAV server that misbehaves on purpose, for the sync's tests:
on 127.0.0.1, on a port free at run time, with a second listener on another
port ("elsewhere") that only records what reaches it. Every request either
port takes is logged to LOG as a JSON line (port, method, path, headers).
Prints "port MAIN ELSEWHERE" once both listen, then serves until its
standard input closes.

usage: hostile_server.py LOG MODE [UPSTREAM] [tls CERT KEY]

Without misbehaviour the server has a principal /p/, one home /home/ with
an address book /home/book/ holding the card a.vcf, and a calendar
/home/tasks/ for to-dos, empty. MODE:
  plain               as above
  hrefs-elsewhere     the book lists b.vcf on the other port, and c.vcf and
                      d.vcf by hrefs that climb out of the book
  principal-elsewhere the principal is on the other port
  home-elsewhere      the homes are on the other port
  bomb                the first answer declares nested entities
  junk                the book's listing carries 300 MB of a property
                      nobody asked for, beside a.vcf
  many                the book's listing lists 2 million items (300 MB)
  drip                the first answer comes a byte at a time, four a second
  redirect-host       the first request is sent to https://localhost on the
                      other port (another host name)
  proxy               forwards everything to UPSTREAM (a real server); on
                      the first conditional PUT or DELETE of each item it
                      first changes the item there itself, as another client
                      would between the sync's listing and its write
"""
import http.client
import json
import socket
import ssl
import sys
import threading
import time
import urllib.parse
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

log_path, mode = sys.argv[1], sys.argv[2]
rest = sys.argv[3:]
upstream = rest.pop(0) if mode == "proxy" else None
tls = rest[1:3] if rest[:1] == ["tls"] else None
log_lock = threading.Lock()
meddled = set()

CARD = ("BEGIN:VCARD\r\nVERSION:3.0\r\nUID:alpha-1\r\nFN:Anna Alpha\r\nN:Alpha;Anna;;;\r\n"
        "TEL;TYPE=CELL:6900000001\r\nEND:VCARD\r\n")

NS = 'xmlns:d="DAV:" xmlns:card="urn:ietf:params:xml:ns:carddav" ' \
     'xmlns:cal="urn:ietf:params:xml:ns:caldav"'


def response(href, props):
    return ("<d:response><d:href>%s</d:href><d:propstat><d:prop>%s</d:prop>"
            "<d:status>HTTP/1.1 200 OK</d:status></d:propstat></d:response>" % (href, props))


def multistatus(inner):
    return ('<?xml version="1.0" encoding="utf-8"?>\n<d:multistatus %s>%s</d:multistatus>'
            % (NS, inner)).encode()


BOMB = ('<?xml version="1.0"?>\n<!DOCTYPE d:multistatus [\n<!ENTITY a "aaaaaaaaaa">\n'
        + "".join('<!ENTITY %s "%s">\n' % (chr(ord("b") + i), ("&%s;" % chr(ord("a") + i)) * 10)
                  for i in range(9))
        + ']>\n<d:multistatus xmlns:d="DAV:"><d:response><d:href>/</d:href><d:propstat><d:prop>'
          '<d:displayname>&j;</d:displayname></d:prop><d:status>HTTP/1.1 200 OK</d:status>'
          '</d:propstat></d:response></d:multistatus>').encode()


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def record(self, body):
        with log_lock, open(log_path, "a") as f:
            f.write(json.dumps({"port": self.server.server_port, "method": self.command,
                                "path": self.path, "headers": dict(self.headers.items()),
                                "body": body.decode("utf-8", "replace")[:2000]}) + "\n")

    def send(self, status, body=b"", headers=()):
        self.send_response(status)
        for name, value in headers:
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def stream(self, pieces):
        """A 207 answer of unknown length, sent in chunks as made."""
        self.send_response(207)
        self.send_header("Content-Type", "application/xml; charset=utf-8")
        self.send_header("Transfer-Encoding", "chunked")
        self.end_headers()
        try:
            for piece in pieces:
                self.wfile.write(b"%x\r\n%s\r\n" % (len(piece), piece))
            self.wfile.write(b"0\r\n\r\n")
        except (BrokenPipeError, ConnectionResetError):
            self.close_connection = True

    def handle_one(self):
        length = int(self.headers.get("Content-Length") or 0)
        body = self.rfile.read(length) if length else b""
        self.record(body)
        if self.server is elsewhere_server:
            self.send(404)
            return
        if mode == "proxy":
            self.forward(body)
            return
        other = "http://127.0.0.1:%d" % elsewhere_server.server_port
        path = self.path
        if mode == "redirect-host":
            self.send(301, headers=[("Location", "https://localhost:%d%s"
                                     % (elsewhere_server.server_port, path))])
            return
        if mode == "drip" and path == "/":
            self.send_response(207)
            self.send_header("Content-Length", "100000")
            self.end_headers()
            try:
                for _ in range(100000):
                    self.wfile.write(b" ")
                    self.wfile.flush()
                    time.sleep(0.25)
            except (BrokenPipeError, ConnectionResetError):
                pass
            self.close_connection = True
            return
        if mode == "bomb" and path == "/":
            self.send(207, BOMB, [("Content-Type", "application/xml")])
            return
        if self.command == "PROPFIND":
            self.propfind(path, other)
        elif self.command == "REPORT":
            self.report(path, body, other)
        elif self.command == "PUT":
            self.send(201, headers=[("ETag", '"new-%d"' % int(time.time() * 1000))])
        elif self.command == "DELETE":
            self.send(204)
        else:
            self.send(405)

    def propfind(self, path, other):
        if path == "/":
            principal = (other if mode == "principal-elsewhere" else "") + "/p/"
            inner = response("/", "<d:resourcetype><d:collection/></d:resourcetype>"
                             "<d:current-user-principal><d:href>%s</d:href>"
                             "</d:current-user-principal>" % principal)
        elif path == "/p/":
            home = (other if mode == "home-elsewhere" else "") + "/home/"
            inner = response("/p/", "<card:addressbook-home-set><d:href>%s</d:href>"
                             "</card:addressbook-home-set><cal:calendar-home-set><d:href>%s"
                             "</d:href></cal:calendar-home-set>" % (home, home))
        elif path == "/home/":
            inner = (response("/home/", "<d:resourcetype><d:collection/></d:resourcetype>")
                     + response("/home/book/", "<d:resourcetype><d:collection/>"
                                "<card:addressbook/></d:resourcetype>")
                     + response("/home/tasks/", "<d:resourcetype><d:collection/><cal:calendar/>"
                                "</d:resourcetype><cal:supported-calendar-component-set>"
                                '<cal:comp name="VTODO"/></cal:supported-calendar-component-set>'))
        else:
            self.send(404)
            return
        self.send(207, multistatus(inner), [("Content-Type", "application/xml")])

    def report(self, path, body, other):
        if path == "/home/tasks/":
            self.send(207, multistatus("<d:sync-token>t1</d:sync-token>"))
            return
        if path != "/home/book/":
            self.send(404)
            return
        if b"multiget" in body:
            self.send(207, multistatus(response("/home/book/a.vcf", "<d:getetag>\"a1\"</d:getetag>"
                                                "<card:address-data>%s</card:address-data>"
                                                % CARD)))
            return
        etag = '<d:getetag>"a1"</d:getetag>'
        if mode == "junk":
            junk = b"<x:junk xmlns:x=\"urn:x\">" + b"j" * 1000 + b"</x:junk>"
            head = multistatus(response("/home/book/a.vcf", etag) + "@@")
            before, after = head.split(b"@@")

            def pieces():
                yield before + b"<d:response><d:href>/home/book/</d:href><d:propstat><d:prop>"
                for _ in range(300000):
                    yield junk
                yield (b"</d:prop><d:status>HTTP/1.1 200 OK</d:status></d:propstat>"
                       b"</d:response>" + after)
            self.stream(pieces())
            return
        if mode == "many":
            def pieces():
                yield b'<?xml version="1.0"?>\n<d:multistatus xmlns:d="DAV:">'
                for block in range(2000):
                    yield "".join(response("/home/book/%d-%d.vcf" % (block, i),
                                           '<d:getetag>"e%d"</d:getetag>' % i)
                                  for i in range(1000)).encode()
                yield b"</d:multistatus>"
            self.stream(pieces())
            return
        inner = response("/home/book/a.vcf", etag)
        if mode == "hrefs-elsewhere":
            inner += (response(other + "/home/book/b.vcf", etag)
                      + response("../other/c.vcf", etag)
                      + response("/home/book/%2E%2E/other/d.vcf", etag))
        self.send(207, multistatus(inner + "<d:sync-token>s1</d:sync-token>"))

    def forward(self, body):
        target = urllib.parse.urlsplit(upstream)
        conditional = self.headers.get("If-Match")
        if self.command in ("PUT", "DELETE") and conditional and self.path not in meddled:
            meddled.add(self.path)
            self.meddle(target)
        connection = http.client.HTTPConnection(target.hostname, target.port, timeout=60)
        headers = {k: v for k, v in self.headers.items() if k.lower() not in ("host",)}
        connection.request(self.command, self.path, body=body, headers=headers)
        answer = connection.getresponse()
        data = answer.read()
        self.send(answer.status, data,
                  [(k, v) for k, v in answer.getheaders()
                   if k.lower() not in ("content-length", "transfer-encoding", "connection")])
        connection.close()

    def meddle(self, target):
        """Another client edits the item: a note added, unconditionally."""
        auth = {"Authorization": self.headers.get("Authorization", "")}
        connection = http.client.HTTPConnection(target.hostname, target.port, timeout=60)
        connection.request("GET", self.path, headers=auth)
        card = connection.getresponse().read().decode()
        card = card.replace("END:VCARD", "NOTE:changed elsewhere\r\nEND:VCARD")
        connection.request("PUT", self.path, body=card.encode(),
                           headers=dict(auth, **{"Content-Type": "text/vcard"}))
        connection.getresponse().read()
        connection.close()

    do_GET = do_PUT = do_DELETE = do_PROPFIND = do_REPORT = do_MKCOL = do_MKCALENDAR = \
        do_PROPPATCH = do_HEAD = do_POST = do_OPTIONS = handle_one


def serve(server):
    threading.Thread(target=server.serve_forever, daemon=True).start()


main_server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
elsewhere_server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
main_server.daemon_threads = elsewhere_server.daemon_threads = True
if tls:
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(tls[0], tls[1])
    main_server.socket = context.wrap_socket(main_server.socket, server_side=True)
serve(main_server)
serve(elsewhere_server)
print("port %d %d" % (main_server.server_port, elsewhere_server.server_port), flush=True)
sys.stdin.read()
main_server.shutdown()
elsewhere_server.shutdown()
