"""An HTTPS server of replies the time service never gives, for the game's failure paths.

Usage: odd-time-server.py CERT KEY PORT_FILE
  /status500  500 with a body that holds a valid timestamp
  /notanumber 200 with {"timestamp":abc}
  /slow       accepts, then answers nothing for 30 s
  /at/N       200 with {"timestamp":N}, as the time service would answer at that moment
  anything else (the connectivity probe) 204
"""
import http.server
import os
import ssl
import sys
import time


class OddReplies(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        if self.path == "/slow":
            time.sleep(30)
            return
        if self.path.startswith("/at/") and self.path[4:].isdigit():
            body = b'{"timestamp":' + self.path[4:].encode() + b"}"
            self.send_response(200)
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)
            return
        status, body = {
            "/status500": (500, b'{"timestamp":1700000000}'),
            "/notanumber": (200, b'{"timestamp":abc}'),
        }.get(self.path, (204, b""))
        self.send_response(status)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *args):
        pass


cert, key, port_file = sys.argv[1:4]
server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), OddReplies)
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(cert, key)
server.socket = context.wrap_socket(server.socket, server_side=True)
with open(port_file + ".tmp", "w") as out:
    out.write(str(server.server_port))
os.replace(port_file + ".tmp", port_file)
server.serve_forever()
