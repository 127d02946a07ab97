#!/usr/bin/python3
"""The sync against each local server (radicale, xandikos, sabredav), on
the 5000-contact, 5000-to-do workload (ALMANOX_SYNC_BENCH_COUNT sets another
count, ALMANOX_SYNC_BENCH_SERVERS the servers, as "radicale,xandikos"):

  sync-first-upload   almanox-cli sync into an empty server, side by side in
                      one run with vdirsyncer uploading the same cards and
                      to-dos one by one from a local folder into another
                      instance of the same server, empty too (a ratio; at
                      most 0.5 is the aim)
  sync-unchanged      requests of a sync with nothing changed, per collection
                      (counted in the server's log; at most 1 with sync
                      tokens, 2 without, is the aim)
  sync-ten-changes    requests of a sync after ten contacts changed here
                      (at most 12 is the aim)

sabredav runs under php -S with PHP_CLI_SERVER_WORKERS=8 (a PHP host runs
several workers), with its Basic login, as vdirsyncer uses it.

usage: sync_bench.py --build BUILD --source SOURCE
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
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

    def requests(self):
        name, needle = LOGS[self.kind]
        try:
            with open(os.path.join(self.root, name), encoding="utf-8", errors="replace") as f:
                return sum(1 for line in f if needle in line)
        except FileNotFoundError:
            return 0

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
        print("== %s, %d contacts and %d to-dos" % (kind, count, count), flush=True)
        work = tempfile.mkdtemp(prefix="almanox-sync-bench-")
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
              "vdirsyncer %.2f s (%d requests)"
              % (kind, count, count, ours, our_requests, theirs, their_requests))
        print("ratio sync-first-upload-%s %.3f (almanox %.1f ms, vdirsyncer %.1f ms)"
              % (kind, ours / theirs, ours * 1000, theirs * 1000), flush=True)

        # The first no-change sync may learn that the server has no sync
        # tokens; the second is what every later one costs.
        timed([cli, "--file", data, "sync"], env=env)
        before = ours_server.requests()
        _, out = timed([cli, "--file", data, "sync"], env=env)
        unchanged = ours_server.requests() - before
        print("requests sync-unchanged-%s %d for 2 collections (%.1f per collection)"
              % (kind, unchanged, unchanged / 2))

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


if __name__ == "__main__":
    sys.exit(main())
