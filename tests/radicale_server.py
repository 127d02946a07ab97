#!/usr/bin/python3
"""Starts Debian's radicale for one test: on 127.0.0.1 on a port free at run
time, with a storage folder of its own under ROOT and an htpasswd login
(apr1 MD5, through passlib). Prints "port N" once radicale answers, then runs
until its standard input closes, and stops radicale. Every request radicale
takes is logged to ROOT/radicale.log, where the tests and benchmarks count
them.

usage: radicale_server.py ROOT USER PASSWORD [tls]

With "tls" it serves https with a certificate of its own for 127.0.0.1,
made with openssl, in ROOT/cert.pem.
"""
import os
import subprocess
import sys

from passlib.hash import apr_md5_crypt

from server_start import serve


def main():
    root, user, password = sys.argv[1], sys.argv[2], sys.argv[3]
    tls = len(sys.argv) > 4 and sys.argv[4] == "tls"
    os.makedirs(os.path.join(root, "collections"), exist_ok=True)
    htpasswd = os.path.join(root, "htpasswd")
    with open(htpasswd, "w") as f:
        f.write("%s:%s\n" % (user, apr_md5_crypt.hash(password)))
    log = open(os.path.join(root, "radicale.log"), "ab")
    ssl = ""
    if tls:
        cert, key = os.path.join(root, "cert.pem"), os.path.join(root, "key.pem")
        subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2",
                        "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1",
                        "-keyout", key, "-out", cert], check=True, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
        ssl = "ssl = True\ncertificate = %s\nkey = %s\n" % (cert, key)
    config = os.path.join(root, "config")

    def start(port):
        with open(config, "w") as f:
            f.write(
                "[server]\nhosts = 127.0.0.1:%d\n%s"
                "[auth]\ntype = htpasswd\nhtpasswd_filename = %s\nhtpasswd_encryption = md5\n"
                "delay = 0\n"
                "[storage]\nfilesystem_folder = %s\n"
                "[rights]\ntype = owner_only\n"
                "[web]\ntype = none\n"
                "[logging]\nlevel = info\nmask_passwords = True\n"
                % (port, ssl, htpasswd, os.path.join(root, "collections")))
        return subprocess.Popen(["/usr/bin/python3", "-m", "radicale", "--config", config],
                                stdout=log, stderr=log, stdin=subprocess.DEVNULL)

    serve("radicale", start)


if __name__ == "__main__":
    main()
