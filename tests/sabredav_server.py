#!/usr/bin/python3
"""Starts Debian's php-sabre-dav (1.8) for one test: tests/sabredav_server.php
under `php -S` on 127.0.0.1 on a port free at run time, over a SQLite
database of its own in ROOT with one user, the user's principal, an address
book ("book") and a calendar that holds to-dos ("todos"). Prints "port N"
once the server answers, then runs until its standard input closes, and
stops it. Every request is logged to ROOT/requests.log ("request METHOD
PATH"), php's own messages to ROOT/server.log.

usage: sabredav_server.py ROOT USER PASSWORD [digest]

The login is Basic unless "digest" is given.
"""
import hashlib
import os
import signal
import sqlite3
import subprocess
import sys
import time

from server_start import serve

REALM = "Almanox"

SCHEMA = """
CREATE TABLE users (id INTEGER PRIMARY KEY, username TEXT UNIQUE, digesta1 TEXT);
CREATE TABLE principals (id INTEGER PRIMARY KEY, uri TEXT UNIQUE, email TEXT,
                         displayname TEXT, vcardurl TEXT);
CREATE TABLE groupmembers (id INTEGER PRIMARY KEY, principal_id INTEGER, member_id INTEGER,
                           UNIQUE(principal_id, member_id));
CREATE TABLE addressbooks (id INTEGER PRIMARY KEY, principaluri TEXT, displayname TEXT,
                           uri TEXT, description TEXT, ctag INTEGER);
CREATE TABLE cards (id INTEGER PRIMARY KEY, addressbookid INTEGER, carddata BLOB, uri TEXT,
                    lastmodified INTEGER);
CREATE TABLE calendars (id INTEGER PRIMARY KEY, principaluri TEXT, displayname TEXT, uri TEXT,
                        ctag INTEGER, description TEXT, calendarorder INTEGER,
                        calendarcolor TEXT, timezone TEXT, components TEXT, transparent BOOL);
CREATE TABLE calendarobjects (id INTEGER PRIMARY KEY, calendardata BLOB, uri TEXT,
                              calendarid INTEGER, lastmodified INTEGER, etag TEXT,
                              size INTEGER, componenttype TEXT, firstoccurence INTEGER,
                              lastoccurence INTEGER);
"""


def make_database(path, user, password):
    db = sqlite3.connect(path)
    db.executescript(SCHEMA)
    digest = hashlib.md5(("%s:%s:%s" % (user, REALM, password)).encode()).hexdigest()
    principal = "principals/" + user
    db.execute("INSERT INTO users (username, digesta1) VALUES (?, ?)", (user, digest))
    db.execute("INSERT INTO principals (uri, email, displayname) VALUES (?, ?, ?)",
               (principal, user + "@example.org", user))
    for proxy in ("calendar-proxy-read", "calendar-proxy-write"):
        db.execute("INSERT INTO principals (uri) VALUES (?)", (principal + "/" + proxy,))
    db.execute("INSERT INTO addressbooks (principaluri, displayname, uri, ctag) "
               "VALUES (?, 'Contacts', 'book', 1)", (principal,))
    db.execute("INSERT INTO calendars (principaluri, displayname, uri, ctag, components) "
               "VALUES (?, 'To-dos', 'todos', 1, 'VTODO')", (principal,))
    db.commit()
    db.close()


def stop(server, how):
    """Stops php and the workers it started (PHP_CLI_SERVER_WORKERS), all
    in the process group of its own it was started in."""
    try:
        os.killpg(server.pid, how)
    except ProcessLookupError:
        pass
    try:
        server.wait(timeout=5)
    except subprocess.TimeoutExpired:
        os.killpg(server.pid, signal.SIGKILL)
        server.wait()
    # The workers may outlive their parent for a moment.
    for _ in range(50):
        try:
            os.killpg(server.pid, 0)
        except ProcessLookupError:
            return
        time.sleep(0.1)
    try:
        os.killpg(server.pid, signal.SIGKILL)
    except ProcessLookupError:
        pass


def main():
    root, user, password = sys.argv[1], sys.argv[2], sys.argv[3]
    auth = "digest" if len(sys.argv) > 4 and sys.argv[4] == "digest" else "basic"
    os.makedirs(root, exist_ok=True)
    database = os.path.join(root, "db.sqlite")
    if not os.path.exists(database):
        make_database(database, user, password)
    here = os.path.dirname(os.path.abspath(__file__))
    env = dict(os.environ, ALMANOX_SABRE_DB=database, ALMANOX_SABRE_AUTH=auth,
               ALMANOX_SABRE_LOG=os.path.join(root, "requests.log"))
    log = open(os.path.join(root, "server.log"), "ab")

    def start(port):
        return subprocess.Popen(
            ["php", "-d", "variables_order=EGPCS", "-S", "127.0.0.1:%d" % port,
             os.path.join(here, "sabredav_server.php")],
            cwd=root, env=env, stdout=log, stderr=log, stdin=subprocess.DEVNULL,
            start_new_session=True)

    serve("sabredav", start, lambda server: stop(server, signal.SIGTERM),
          lambda server: stop(server, signal.SIGKILL))


if __name__ == "__main__":
    main()
