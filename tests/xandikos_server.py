#!/usr/bin/python3
"""Starts Debian's xandikos for one test: on 127.0.0.1 on a port free at run
time, serving a folder of its own under ROOT, with the user's principal at
/USER/ and the address book (/USER/contacts/addressbook/) and calendar
(/USER/calendars/calendar/) it makes itself. Prints "port N" once xandikos
answers, then runs until its standard input closes, and stops it. Every
request is logged to ROOT/server.log.

usage: xandikos_server.py ROOT USER PASSWORD

Xandikos has no login of its own: USER only names the principal, and the
PASSWORD the sync sends is not checked.
"""
import os
import subprocess
import sys

from server_start import serve


def main():
    root, user = sys.argv[1], sys.argv[2]
    os.makedirs(root, exist_ok=True)
    log = open(os.path.join(root, "server.log"), "ab")

    def start(port):
        return subprocess.Popen(
            ["/usr/bin/xandikos", "-d", os.path.join(root, "data"), "--defaults",
             "--current-user-principal", "/%s/" % user, "-l", "127.0.0.1", "-p", str(port)],
            stdout=log, stderr=log, stdin=subprocess.DEVNULL)

    serve("xandikos", start)


if __name__ == "__main__":
    main()
