#!/usr/bin/python3
"""A small SMTP server on loopback for the mail tests, and a message reader.

Serve:  smtp_server.py serve --folder DIR [--refuse ADDR]... [--cert PEM --key PEM]
                       [--user NAME --password SECRET] [--reply-rcpt ADDR=REPLY]...
                       [--reply-data REPLY] [--stall-data SECONDS] [--stall]
  Prints "READY <port>" once it accepts connections. Every delivered message is
  saved as DIR/<n>.eml (the bytes as received) with DIR/<n>.env beside it (the
  envelope sender on the first line, one recipient per line after it). A
  recipient given with --refuse is answered 550; --reply-rcpt answers a recipient
  with the reply given, --reply-data answers every message with it instead of
  delivering, and --stall-data waits that long before answering a message. Every
  message the server has taken whole is also saved as DIR/<n>.received before it
  is answered, so a test sees what a server that then stalls had received. Each
  connection is noted in DIR/connections.log by its peer. With --stall the server
  accepts connections and never says a word on them, not even its greeting. With a certificate, STARTTLS is
  offered and required; with a user, AUTH is required (over TLS only).

Read:   smtp_server.py parse FILE
  Parses a message with Python's strict e-mail parser and prints each header as
  "Name: decoded value" (line breaks in a value shown as \\n), then "Defects: n",
  a blank line, and the decoded body text.
"""
import argparse
import asyncio
import os
import signal
import socket
import ssl
import sys
import threading


def stall(args):
    listener = socket.socket()
    listener.bind(("127.0.0.1", 0))
    listener.listen(16)
    open(os.path.join(args.folder, "connections.log"), "w").close()
    held = []

    def accept():
        while True:
            connection, peer = listener.accept()
            held.append(connection)  # kept open, and never answered
            with open(os.path.join(args.folder, "connections.log"), "a") as f:
                f.write("%s\n" % (peer,))

    threading.Thread(target=accept, daemon=True).start()
    print("READY %d" % listener.getsockname()[1], flush=True)
    stop = threading.Event()
    signal.signal(signal.SIGTERM, lambda *_: stop.set())
    threading.Thread(target=lambda: (sys.stdin.read(), stop.set()), daemon=True).start()
    stop.wait()


def serve(args):
    if args.stall:
        stall(args)
        return
    from aiosmtpd.controller import Controller
    from aiosmtpd.smtp import AuthResult, LoginPassword

    refused = {a.lower() for a in (args.refuse or [])}
    rcpt_replies = {}
    for item in args.reply_rcpt or []:
        address, reply = item.split("=", 1)
        rcpt_replies[address.lower()] = reply
    counter = {"n": 0}
    lock = threading.Lock()

    class Handler:
        async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
            if address.lower() in refused:
                return "550 5.1.1 <%s>: Recipient address rejected: User unknown" % address
            if address.lower() in rcpt_replies:
                return rcpt_replies[address.lower()]
            envelope.rcpt_tos.append(address)
            return "250 OK"

        async def handle_DATA(self, server, session, envelope):
            with lock:
                counter["received"] = counter.get("received", 0) + 1
                taken = os.path.join(args.folder, "%04d.received" % counter["received"])
            with open(taken + ".tmp", "wb") as f:
                f.write(envelope.original_content or envelope.content)
            os.rename(taken + ".tmp", taken)
            if args.stall_data:
                await asyncio.sleep(args.stall_data)
            if args.reply_data:
                return args.reply_data
            with lock:
                counter["n"] += 1
                n = counter["n"]
            base = os.path.join(args.folder, "%04d" % n)
            with open(base + ".eml.tmp", "wb") as f:
                f.write(envelope.original_content or envelope.content)
            with open(base + ".env", "w") as f:
                f.write((envelope.mail_from or "") + "\n")
                for r in envelope.rcpt_tos:
                    f.write(r + "\n")
            os.rename(base + ".eml.tmp", base + ".eml")
            return "250 Message accepted for delivery"

    def authenticator(server, session, envelope, mechanism, auth_data):
        if not isinstance(auth_data, LoginPassword):
            return AuthResult(success=False, handled=False)
        ok = (auth_data.login.decode() == args.user and
              auth_data.password.decode() == args.password)
        # handled=False lets the server answer a failure with 535 itself.
        return AuthResult(success=ok, handled=ok)

    kwargs = {}
    if args.cert:
        context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        context.load_cert_chain(args.cert, args.key)
        kwargs.update(tls_context=context, require_starttls=True)
    if args.user:
        kwargs.update(authenticator=authenticator, auth_required=True,
                      auth_require_tls=bool(args.cert))
        if not args.cert:
            kwargs.update(auth_require_tls=False)

    probe = socket.socket()
    probe.bind(("127.0.0.1", 0))
    port = probe.getsockname()[1]
    probe.close()

    from aiosmtpd.smtp import SMTP

    class CountingController(Controller):
        """Notes every connection made, by its peer, in DIR/connections.log."""

        def factory(self):
            server = SMTP(self.handler, **self.SMTP_kwargs)
            made = server.connection_made

            def connection_made(transport):
                # Called again for the same connection once STARTTLS is done.
                with lock, open(os.path.join(args.folder, "connections.log"), "a") as f:
                    f.write("%s\n" % (transport.get_extra_info("peername"),))
                made(transport)

            server.connection_made = connection_made
            return server

    controller = CountingController(Handler(), hostname="127.0.0.1", port=port,
                                    server_hostname="localhost", **kwargs)
    controller.start()
    # The controller connects to itself once as it starts; that one is not counted.
    with lock:
        open(os.path.join(args.folder, "connections.log"), "w").close()
    print("READY %d" % port, flush=True)

    stop = threading.Event()
    signal.signal(signal.SIGTERM, lambda *_: stop.set())
    signal.signal(signal.SIGINT, lambda *_: stop.set())
    # Ends with the test too: stdin closes when the test program goes away.
    threading.Thread(target=lambda: (sys.stdin.read(), stop.set()), daemon=True).start()
    stop.wait()
    controller.stop()


def parse(args):
    import email
    from email import policy

    with open(args.file, "rb") as f:
        message = email.message_from_binary_file(f, policy=policy.strict)
    for name, value in message.items():
        print("%s: %s" % (name, str(value).replace("\r", "\\r").replace("\n", "\\n")))
    print("Defects: %d" % len(message.defects))
    print()
    sys.stdout.write(message.get_content())


def main():
    parser = argparse.ArgumentParser()
    sub = parser.add_subparsers(dest="command", required=True)
    s = sub.add_parser("serve")
    s.add_argument("--folder", required=True)
    s.add_argument("--refuse", action="append")
    s.add_argument("--cert")
    s.add_argument("--key")
    s.add_argument("--user")
    s.add_argument("--password")
    s.add_argument("--reply-rcpt", action="append")
    s.add_argument("--reply-data")
    s.add_argument("--stall-data", type=float)
    s.add_argument("--stall", action="store_true")
    p = sub.add_parser("parse")
    p.add_argument("file")
    args = parser.parse_args()
    if args.command == "serve":
        serve(args)
    else:
        parse(args)


if __name__ == "__main__":
    main()
