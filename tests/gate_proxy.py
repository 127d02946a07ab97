#!/usr/bin/python3
"""A TCP relay that holds the first connection until the test lets it go, so
that a test can act while a client is in the middle of its work.

usage: gate_proxy.py UPSTREAM_PORT HELD_FILE GO_FILE
Prints "port N" once it listens on 127.0.0.1. When the first connection
comes, HELD_FILE is made; that connection (and every later one) is relayed
to 127.0.0.1:UPSTREAM_PORT only once GO_FILE exists. Ends when stdin closes.
"""
import os
import socket
import sys
import threading
import time

upstream_port, held_file, go_file = int(sys.argv[1]), sys.argv[2], sys.argv[3]


def pipe(src, dst):
    try:
        while True:
            data = src.recv(65536)
            if not data:
                break
            dst.sendall(data)
    except OSError:
        pass
    finally:
        for s in (src, dst):
            try:
                s.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass


def serve(client):
    if not os.path.exists(held_file):
        open(held_file, "w").close()
    while not os.path.exists(go_file):
        time.sleep(0.02)
    up = socket.create_connection(("127.0.0.1", upstream_port))
    threading.Thread(target=pipe, args=(client, up), daemon=True).start()
    threading.Thread(target=pipe, args=(up, client), daemon=True).start()


listener = socket.socket()
listener.bind(("127.0.0.1", 0))
listener.listen(16)
print("port", listener.getsockname()[1], flush=True)


def accept():
    while True:
        client, _ = listener.accept()
        threading.Thread(target=serve, args=(client,), daemon=True).start()


threading.Thread(target=accept, daemon=True).start()
sys.stdin.read()
