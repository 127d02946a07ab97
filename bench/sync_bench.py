#!/usr/bin/python3
"""The sync against each local server (radicale, xandikos, sabredav), on
the 5000-contact, 5000-to-do workload (ALMANOX_SYNC_BENCH_COUNT sets another
count, ALMANOX_SYNC_BENCH_SERVERS the servers, as "radicale,xandikos"):

  sync-first-upload   almanox-cli sync into an empty server, side by side in
                      one run with vdirsyncer uploading the same cards and
                      to-dos one by one from a local folder into another
                      instance of the same server, empty too (a ratio; at
                      most 0.5 is the aim)
  floor               the server's own floor for the same uploads: a tight
                      loop of PUTs (If-None-Match: *) of the same items, one
                      after the other over one kept-open connection, and
                      over N connections at once (ALMANOX_SYNC_BENCH_FLOOR
                      lists the counts, "1,8" unless set; "" leaves the
                      floor out), each into a fresh instance of the server;
                      printed as a ratio to vdirsyncer's time, the least any
                      client could reach (sync-floor-radicale-1-connection)
  sync-unchanged      requests of a sync with nothing changed, per collection
                      (counted in the server's log; at most 1 with sync
                      tokens, 2 without, is the aim): the first one right
                      after the upload, and the one after it
  sync-ten-changes    requests of a sync after ten contacts changed here
                      (at most 12 is the aim)

sabredav runs under php -S with PHP_CLI_SERVER_WORKERS=8 (a PHP host runs
several workers), with its Basic login, as vdirsyncer uses it.

The servers keep their data where the benchmark works, in a folder made
under ALMANOX_SYNC_BENCH_DIR (the system's temporary folder unless set):
on a disk every upload waits for the server's own writes to the disk.

usage: sync_bench.py --build BUILD --source SOURCE
"""
import argparse
import base64
import http.client
import os
import queue
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time

USER, PASSWORD = "alice", "bench-Pa55"


# Where each server logs its requests, and how a request's line is known.
LOGS = {
    "radicale": ("radicale.log", "request for"),
    "xandikos": ("server.log", "aiohttp.access"),
    "sabredav": ("requests.log", "request "),
}


class Server:
    """One server started by its test helper, stopped with close()."""

    def __init__(self, kind, source, root):
        self.kind, self.root = kind, root
        helper = os.path.join(source, "tests", "%s_server.py" % kind)
        env = dict(os.environ, PHP_CLI_SERVER_WORKERS="8")
        self.process = subprocess.Popen(["/usr/bin/python3", helper, root, USER, PASSWORD],
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        text=True, env=env)
        line = self.process.stdout.readline()
        if not line.startswith("port "):
            sys.exit("%s did not start" % kind)
        self.url = "http://127.0.0.1:%d" % int(line.split()[1])

    def logged(self):
        name, needle = LOGS[self.kind]
        try:
            with open(os.path.join(self.root, name), encoding="utf-8", errors="replace") as f:
                return sum(1 for line in f if needle in line)
        except FileNotFoundError:
            return 0

    def requests(self):
        # A server may write its log lines a moment after its answers
        # (xandikos does): the count is taken once it stays the same.
        count = self.logged()
        while True:
            time.sleep(0.3)
            again = self.logged()
            if again == count:
                return count
            count = again

    # The collections a fresh server holds for vdirsyncer (radicale's are
    # made here, as the sync makes its own).
    def vdir_collections(self):
        if self.kind == "xandikos":
            return ("/%s/contacts/addressbook/" % USER, "/%s/calendars/calendar/" % USER)
        if self.kind == "sabredav":
            return ("/addressbooks/%s/book/" % USER, "/calendars/%s/todos/" % USER)
        paths = ("/%s/vdir-contacts/" % USER, "/%s/vdir-todos/" % USER)
        for path, method, body in (
                (paths[0], "MKCOL",
                 '<?xml version="1.0"?><d:mkcol xmlns:d="DAV:" '
                 'xmlns:c="urn:ietf:params:xml:ns:carddav"><d:set><d:prop><d:resourcetype>'
                 '<d:collection/><c:addressbook/></d:resourcetype></d:prop></d:set></d:mkcol>'),
                (paths[1], "MKCALENDAR",
                 '<?xml version="1.0"?><c:mkcalendar xmlns:d="DAV:" '
                 'xmlns:c="urn:ietf:params:xml:ns:caldav"><d:set><d:prop>'
                 '<c:supported-calendar-component-set><c:comp name="VTODO"/>'
                 '</c:supported-calendar-component-set></d:prop></d:set></c:mkcalendar>')):
            subprocess.run(["curl", "-sf", "-o", "/dev/null", "-u", USER + ":" + PASSWORD, "-X",
                            method, self.url + path, "--data", body], check=True)
        return paths

    def close(self):
        self.process.stdin.close()
        self.process.wait(timeout=60)


def put_floor(server, items, connections):
    """The seconds a tight loop of PUTs of `items` (path, body, content
    type) takes over `connections` kept-open connections at once."""
    port = int(server.url.rsplit(":", 1)[1])
    login = "Basic " + base64.b64encode(("%s:%s" % (USER, PASSWORD)).encode()).decode()
    todo = queue.Queue()
    for item in items:
        todo.put(item)
    failures = []

    def worker():
        connection = http.client.HTTPConnection("127.0.0.1", port, timeout=600)
        while not failures:
            try:
                path, body, kind = todo.get_nowait()
            except queue.Empty:
                break
            for attempt in range(2):
                try:
                    connection.request("PUT", path, body=body, headers={
                        "Authorization": login, "If-None-Match": "*", "Content-Type": kind})
                    answer = connection.getresponse()
                    answer.read()
                except (http.client.HTTPException, OSError):
                    # A server that closes kept-open connections (php -S)
                    # is asked again on a new one.
                    connection.close()
                    connection = http.client.HTTPConnection("127.0.0.1", port, timeout=600)
                    if attempt == 1:
                        raise
                    continue
                if answer.will_close:
                    connection.close()
                    connection = http.client.HTTPConnection("127.0.0.1", port, timeout=600)
                if answer.status not in (201, 204):
                    failures.append("PUT %s: %d" % (path, answer.status))
                break
        connection.close()

    threads = [threading.Thread(target=worker) for _ in range(connections)]
    start = time.monotonic()
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    elapsed = time.monotonic() - start
    if failures:
        sys.exit("the floor's uploads failed: " + failures[0])
    return elapsed


def load():
    with open("/proc/loadavg") as f:
        return f.read().split()[0]


def timed(args, env=None, cwd=None):
    start = time.monotonic()
    done = subprocess.run(args, env=env, cwd=cwd, stdout=subprocess.PIPE,
                          stderr=subprocess.STDOUT, text=True)
    elapsed = time.monotonic() - start
    if done.returncode != 0:
        sys.exit("%s failed (%d):\n%s" % (args[0], done.returncode, done.stdout[-3000:]))
    return elapsed, done.stdout


def checksum(fields):
    total = 0
    for number in range(1, 21):
        total += sum(fields.get(number, b""))
    return str(total).encode()


def change_ten_contacts(path):
    """Changes the e-mail of ten contacts as the editor would, with the
    checksum in field 21 made again."""
    with open(path, "rb") as f:
        lines = f.read().split(b"\r\n")
    slots = {}
    for i, line in enumerate(lines):
        if line[:3] == b"01[":
            slots.setdefault(int(line[3:8]), {})[int(line[8:10])] = i
    changed = 0
    for slot in sorted(slots):
        fields = slots[slot]
        if 9 not in fields or 21 not in fields:
            continue
        lines[fields[9]] += b".changed"
        values = {n: lines[i][11:] for n, i in fields.items()}
        lines[fields[21]] = lines[fields[21]][:11] + checksum(values)
        changed += 1
        if changed == 10:
            break
    with open(path, "wb") as f:
        f.write(b"\r\n".join(lines))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True)
    parser.add_argument("--source", required=True)
    options = parser.parse_args()
    count = int(os.environ.get("ALMANOX_SYNC_BENCH_COUNT", "5000"))
    cli = os.path.join(options.build, "almanox-cli")
    module = os.path.join(options.build, "lib", "almanox", "libalmanox_sync.so")
    make_data = os.path.join(options.build, "bench", "almanox-bench-data")
    if not shutil.which("vdirsyncer"):
        print("vdirsyncer is not installed; the sync benchmarks are skipped")
        return 0

    servers = os.environ.get("ALMANOX_SYNC_BENCH_SERVERS", "radicale,xandikos,sabredav")
    status = 0
    for kind in servers.split(","):
        print("== %s, %d contacts and %d to-dos (load %s)" % (kind, count, count, load()), flush=True)
        work = tempfile.mkdtemp(prefix="almanox-sync-bench-",
                                dir=os.environ.get("ALMANOX_SYNC_BENCH_DIR"))
        try:
            bench_one(kind, count, options.source, cli, module, make_data, work)
        except SystemExit as failed:
            print("%s: %s" % (kind, failed), flush=True)
            status = 1
        finally:
            shutil.rmtree(work, ignore_errors=True)
    return status


def bench_one(kind, count, source, cli, module, make_data, work):
    data = os.path.join(work, "info.alx")
    subprocess.run([make_data, str(count), data], check=True, stdout=subprocess.DEVNULL)
    settings = os.path.join(work, "none.conf")
    open(settings, "w").close()

    # vdirsyncer's folder: one file per card and per to-do, the same cards
    # and to-dos as the data file's.
    vdir = os.path.join(work, "vdir")
    for sub in ("contacts", "todos", "status"):
        os.makedirs(os.path.join(vdir, sub))
    subprocess.run([cli, "--file", data, "export-vcard", os.path.join(work, "all.vcf")],
                   check=True, stdout=subprocess.DEVNULL)
    subprocess.run([cli, "--file", data, "export-ics", os.path.join(work, "all.ics")],
                   check=True, stdout=subprocess.DEVNULL)
    with open(os.path.join(work, "all.vcf"), encoding="utf-8", newline="") as f:
        cards = re.findall(r"BEGIN:VCARD\r\n.*?END:VCARD\r\n", f.read(), re.S)
    with open(os.path.join(work, "all.ics"), encoding="utf-8", newline="") as f:
        todos = re.findall(r"BEGIN:VTODO\r\n.*?END:VTODO\r\n", f.read(), re.S)
    for i, card in enumerate(cards):
        with open(os.path.join(vdir, "contacts", "c%05d.vcf" % i), "w", encoding="utf-8",
                  newline="") as f:
            f.write(card)
    for i, todo in enumerate(todos):
        with open(os.path.join(vdir, "todos", "t%05d.ics" % i), "w", encoding="utf-8",
                  newline="") as f:
            f.write("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//bench//EN\r\n" + todo +
                    "END:VCALENDAR\r\n")

    ours_server = Server(kind, source, os.path.join(work, "ours"))
    theirs_server = Server(kind, source, os.path.join(work, "theirs"))
    try:
        env = dict(os.environ, ALMANOX_DAV_URL=ours_server.url, ALMANOX_DAV_USER=USER,
                   ALMANOX_DAV_PASSWORD=PASSWORD, ALMANOX_SETTINGS_FILE=settings,
                   ALMANOX_SYNC_MODULE=module, ALMANOX_HTTP_TIMEOUT="600")
        # The two first uploads, one after the other in this run.
        before = ours_server.requests()
        ours, out = timed([cli, "--file", data, "sync"], env=env)
        our_requests = ours_server.requests() - before

        contacts_path, todos_path = theirs_server.vdir_collections()
        config = os.path.join(work, "vdirsyncer.conf")
        with open(config, "w") as f:
            f.write('[general]\nstatus_path = "%s/status/"\n' % vdir)
            for pair, dav, ext, path in (("contacts", "carddav", ".vcf", contacts_path),
                                         ("todos", "caldav", ".ics", todos_path)):
                f.write('[pair %s]\na = "local_%s"\nb = "remote_%s"\ncollections = null\n'
                        '[storage local_%s]\ntype = "filesystem"\npath = "%s/%s/"\n'
                        'fileext = "%s"\n[storage remote_%s]\ntype = "%s"\n'
                        'url = "%s%s"\nusername = "%s"\npassword = "%s"\n'
                        % (pair, pair, pair, pair, vdir, pair, ext, pair, dav,
                           theirs_server.url, path, USER, PASSWORD))
        subprocess.run(["vdirsyncer", "-c", config, "discover"], check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        before = theirs_server.requests()
        theirs, _ = timed(["vdirsyncer", "-c", config, "sync"])
        their_requests = theirs_server.requests() - before
        print("%s: first upload of %d contacts and %d to-dos: almanox %.2f s (%d requests), "
              "vdirsyncer %.2f s (%d requests); load %s"
              % (kind, count, count, ours, our_requests, theirs, their_requests, load()))
        print("ratio sync-first-upload-%s %.3f (almanox %.1f ms, vdirsyncer %.1f ms)"
              % (kind, ours / theirs, ours * 1000, theirs * 1000), flush=True)

        # The first no-change sync, right after the upload, and the next:
        # what every later one costs.
        for which in ("right after the upload", "the next"):
            before = ours_server.requests()
            _, out = timed([cli, "--file", data, "sync"], env=env)
            unchanged = ours_server.requests() - before
            print("requests sync-unchanged-%s %d for 2 collections (%.1f per collection, %s)"
                  % (kind, unchanged, unchanged / 2, which))

        change_ten_contacts(data)
        before = ours_server.requests()
        _, out = timed([cli, "--file", data, "sync"], env=env)
        ten = ours_server.requests() - before
        sent = re.search(r"contacts: sent (\d+)", out)
        print("requests sync-ten-changes-%s %d (%s contacts sent)"
              % (kind, ten, sent.group(1) if sent else "?"), flush=True)
    finally:
        ours_server.close()
        theirs_server.close()

    floors = os.environ.get("ALMANOX_SYNC_BENCH_FLOOR", "1,8")
    for connections in [int(n) for n in floors.split(",") if n.strip()]:
        floor_server = Server(kind, source, os.path.join(work, "floor-%d" % connections))
        try:
            contacts_path, todos_path = floor_server.vdir_collections()
            items = []
            for sub, path, kind_of in (("contacts", contacts_path, "text/vcard"),
                                       ("todos", todos_path, "text/calendar")):
                folder = os.path.join(vdir, sub)
                for name in sorted(os.listdir(folder)):
                    with open(os.path.join(folder, name), "rb") as f:
                        items.append((path + name, f.read(), kind_of))
            floor = put_floor(floor_server, items, connections)
        finally:
            floor_server.close()
        # As a ratio to vdirsyncer's time, beside the pair's: the least any
        # client could reach on this server.
        print("ratio sync-floor-%s-%d-connection%s %.3f (floor %.1f ms for %d PUTs, %.2f ms "
              "each; vdirsyncer %.1f ms; almanox %.1f ms; load %s)"
              % (kind, connections, "" if connections == 1 else "s", floor / theirs,
                 floor * 1000, len(items), floor * 1000 / max(1, len(items)), theirs * 1000,
                 ours * 1000, load()), flush=True)


if __name__ == "__main__":
    sys.exit(main())
