#!/usr/bin/python3
"""The sync against a local radicale, on the 5000-contact, 5000-to-do
workload (ALMANOX_SYNC_BENCH_COUNT sets another count):

  sync-first-upload   almanox-cli sync into an empty server, side by side in
                      one run with vdirsyncer uploading the same cards and
                      to-dos from a local folder into other collections of
                      the same server (a ratio; at most 0.5 is the aim)
  sync-unchanged      requests of a sync with nothing changed, per collection
                      (counted in radicale's log; at most 2 is the aim)
  sync-ten-changes    requests of a sync after ten contacts changed here
                      (at most a few more than 10 is the aim)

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


def requests_in(log):
    with open(log, encoding="utf-8", errors="replace") as f:
        return sum(1 for line in f if "request for" in line)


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
    helper = os.path.join(options.source, "tests", "radicale_server.py")
    if not shutil.which("vdirsyncer"):
        print("vdirsyncer is not installed; the sync benchmarks are skipped")
        return 0

    work = tempfile.mkdtemp(prefix="almanox-sync-bench-")
    server = subprocess.Popen(["/usr/bin/python3", helper, os.path.join(work, "radicale"), USER,
                               PASSWORD], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
    try:
        line = server.stdout.readline()
        if not line.startswith("port "):
            sys.exit("radicale did not start")
        url = "http://127.0.0.1:%d" % int(line.split()[1])
        log = os.path.join(work, "radicale", "radicale.log")

        data = os.path.join(work, "info.alx")
        subprocess.run([make_data, str(count), data], check=True)
        settings = os.path.join(work, "none.conf")
        open(settings, "w").close()
        env = dict(os.environ, ALMANOX_DAV_URL=url, ALMANOX_DAV_USER=USER,
                   ALMANOX_DAV_PASSWORD=PASSWORD, ALMANOX_SETTINGS_FILE=settings,
                   ALMANOX_SYNC_MODULE=module, ALMANOX_HTTP_TIMEOUT="600")

        # vdirsyncer's folder: one file per card and per to-do, the same
        # cards and to-dos as the data file's.
        vdir = os.path.join(work, "vdir")
        for kind in ("contacts", "todos", "status"):
            os.makedirs(os.path.join(vdir, kind))
        subprocess.run([cli, "--file", data, "export-vcard", os.path.join(work, "all.vcf")],
                       check=True, env=env, stdout=subprocess.DEVNULL)
        subprocess.run([cli, "--file", data, "export-ics", os.path.join(work, "all.ics")],
                       check=True, env=env, stdout=subprocess.DEVNULL)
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
        # The two first uploads, one after the other in this run; vdirsyncer's
        # collections are made after the first sync, which would otherwise
        # take the first address book it finds.
        before = requests_in(log)
        ours, out = timed([cli, "--file", data, "sync"], env=env)
        our_requests = requests_in(log) - before
        for path, method, body in (
                ("vdir-contacts", "MKCOL",
                 '<?xml version="1.0"?><d:mkcol xmlns:d="DAV:" '
                 'xmlns:c="urn:ietf:params:xml:ns:carddav"><d:set><d:prop><d:resourcetype>'
                 '<d:collection/><c:addressbook/></d:resourcetype></d:prop></d:set></d:mkcol>'),
                ("vdir-todos", "MKCALENDAR",
                 '<?xml version="1.0"?><c:mkcalendar xmlns:d="DAV:" '
                 'xmlns:c="urn:ietf:params:xml:ns:caldav"><d:set><d:prop>'
                 '<c:supported-calendar-component-set><c:comp name="VTODO"/>'
                 '</c:supported-calendar-component-set></d:prop></d:set></c:mkcalendar>')):
            subprocess.run(["curl", "-sf", "-o", "/dev/null", "-u", USER + ":" + PASSWORD, "-X",
                            method, "%s/%s/%s/" % (url, USER, path), "--data", body], check=True)
        config = os.path.join(work, "vdirsyncer.conf")
        with open(config, "w") as f:
            f.write('[general]\nstatus_path = "%s/status/"\n' % vdir)
            for pair, local, dav, ext in (("contacts", "contacts", "carddav", ".vcf"),
                                          ("todos", "todos", "caldav", ".ics")):
                f.write('[pair %s]\na = "local_%s"\nb = "remote_%s"\ncollections = null\n'
                        '[storage local_%s]\ntype = "filesystem"\npath = "%s/%s/"\n'
                        'fileext = "%s"\n[storage remote_%s]\ntype = "%s"\n'
                        'url = "%s/%s/vdir-%s/"\nusername = "%s"\npassword = "%s"\n'
                        % (pair, pair, pair, pair, vdir, local, ext, pair, dav, url, USER,
                           local, USER, PASSWORD))
        subprocess.run(["vdirsyncer", "-c", config, "discover"], check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

        before = requests_in(log)
        theirs, _ = timed(["vdirsyncer", "-c", config, "sync"])
        their_requests = requests_in(log) - before
        print("first upload of %d contacts and %d to-dos: almanox %.2f s (%d requests), "
              "vdirsyncer %.2f s (%d requests)"
              % (count, count, ours, our_requests, theirs, their_requests))
        print("ratio sync-first-upload %.3f (almanox %.1f ms, vdirsyncer %.1f ms)"
              % (ours / theirs, ours * 1000, theirs * 1000))

        before = requests_in(log)
        _, out = timed([cli, "--file", data, "sync"], env=env)
        unchanged = requests_in(log) - before
        print("requests sync-unchanged %d for 2 collections (%.1f per collection)"
              % (unchanged, unchanged / 2))

        change_ten_contacts(data)
        before = requests_in(log)
        _, out = timed([cli, "--file", data, "sync"], env=env)
        ten = requests_in(log) - before
        sent = re.search(r"contacts: sent (\d+)", out)
        print("requests sync-ten-changes %d (%s contacts sent)" % (ten, sent.group(1) if sent else "?"))
    finally:
        server.stdin.close()
        server.wait(timeout=30)
        shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
