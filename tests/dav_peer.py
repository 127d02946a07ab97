#!/usr/bin/python3
"""A client nobody here wrote, changing the server between the tests' syncs:
plain WebDAV PUT, GET and DELETE of vCards (python3-requests), and the to-dos
through python3-caldav, as a phone or another program would.

usage: dav_peer.py URL USER PASSWORD COMMAND ARGS...
  cards COLLECTION                   print "href<TAB>etag" of every card
  get HREF                           print the card
  put HREF FILE                      PUT the card in FILE (no precondition)
  delete HREF                        DELETE it
  delete-all COLLECTION              DELETE every card of the collection
  todos                              print "uid<TAB>summary<TAB>status" of each to-do
  add-todo UID SUMMARY               a new to-do in the first calendar with to-dos
  complete-todo UID                  mark the to-do completed
  delete-todo UID                    delete it
"""
import os
import sys
import xml.etree.ElementTree as ET

import requests

url, user, password, command, args = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4], sys.argv[5:]
# DAV_PEER_DIGEST=1: the server takes only a Digest login.
digest = os.environ.get("DAV_PEER_DIGEST") == "1"
auth = requests.auth.HTTPDigestAuth(user, password) if digest else (user, password)


def absolute(href):
    return requests.compat.urljoin(url + "/", href)


def cards(collection):
    body = ('<?xml version="1.0"?><d:propfind xmlns:d="DAV:"><d:prop><d:getetag/>'
            '<d:resourcetype/></d:prop></d:propfind>')
    r = requests.request("PROPFIND", absolute(collection), data=body, auth=auth,
                         headers={"Depth": "1", "Content-Type": "application/xml"})
    r.raise_for_status()
    out = []
    for resp in ET.fromstring(r.content).findall("{DAV:}response"):
        href = resp.find("{DAV:}href").text
        etag = resp.find(".//{DAV:}getetag")
        if etag is not None and etag.text:
            out.append((href, etag.text))
    return out


def calendar():
    import caldav
    if digest:
        client = caldav.DAVClient(url=url, auth=auth)
    else:
        client = caldav.DAVClient(url=url, username=user, password=password)
    for cal in client.principal().calendars():
        try:
            comps = cal.get_supported_components()
        except Exception:
            comps = ["VTODO"]
        if "VTODO" in comps:
            return cal
    raise SystemExit("no calendar with to-dos")


def todo_by_uid(uid):
    for t in calendar().todos(include_completed=True):
        if str(t.icalendar_component.get("uid")) == uid:
            return t
    raise SystemExit("no to-do " + uid)


if command == "cards":
    for href, etag in cards(args[0]):
        print("%s\t%s" % (href, etag))
elif command == "get":
    r = requests.get(absolute(args[0]), auth=auth)
    r.raise_for_status()
    sys.stdout.write(r.text)
elif command == "put":
    with open(args[1], "rb") as f:
        data = f.read()
    r = requests.put(absolute(args[0]), data=data, auth=auth,
                     headers={"Content-Type": "text/vcard; charset=utf-8"})
    r.raise_for_status()
elif command == "delete":
    requests.delete(absolute(args[0]), auth=auth).raise_for_status()
elif command == "delete-all":
    for href, _ in cards(args[0]):
        if not href.endswith("/"):
            requests.delete(absolute(href), auth=auth).raise_for_status()
elif command == "todos":
    for t in calendar().todos(include_completed=True):
        c = t.icalendar_component
        print("%s\t%s\t%s" % (c.get("uid"), c.get("summary"), c.get("status", "")))
elif command == "add-todo":
    calendar().save_todo(
        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//dav_peer//EN\r\nBEGIN:VTODO\r\n"
        "UID:%s\r\nDTSTAMP:20261224T080000Z\r\nSUMMARY:%s\r\nSTATUS:NEEDS-ACTION\r\n"
        "END:VTODO\r\nEND:VCALENDAR\r\n" % (args[0], args[1]))
elif command == "complete-todo":
    todo_by_uid(args[0]).complete()
elif command == "delete-todo":
    todo_by_uid(args[0]).delete()
else:
    raise SystemExit("unknown command " + command)
