"""The part every server helper of the tests shares: start the server on a
port of 127.0.0.1 that was free a moment ago, until one start answers there
(another program may take the port in between, and the server then ends);
print "port N"; serve until standard input closes; stop it."""

import socket
import subprocess
import sys
import time


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def end(server):
    server.terminate()
    try:
        server.wait(timeout=5)
    except subprocess.TimeoutExpired:
        server.kill()
        server.wait()


def serve(name, start, stop=end, kill=None):
    """start(port) returns the server's Popen; stop(server) ends it after
    the test, kill(server) after a start that did not answer (stop by
    default)."""
    kill = kill or stop
    for _ in range(10):
        port = free_port()
        server = start(port)
        deadline = time.time() + 20
        while time.time() < deadline and server.poll() is None:
            try:
                socket.create_connection(("127.0.0.1", port), timeout=0.2).close()
                break
            except OSError:
                time.sleep(0.05)
        else:
            kill(server)
            continue
        break
    else:
        sys.exit("%s did not start" % name)
    print("port %d" % port, flush=True)
    try:
        sys.stdin.read()
    finally:
        stop(server)
