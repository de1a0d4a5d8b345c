#!/usr/bin/env python3
"""Plays the LIS host for the link tests with the independent ASTM implementation.

receive: listens on --port; every whole message (header to terminator) received is written
         to --out as one JSON line, a list of records, each a list of fields.
send:    connects to --port and sends the messages of --records (a JSON list of messages, each
         a list of records, each a list of fields).
--baud paces what the host reads as a serial line of that speed would (10 bits a character).
"""
import argparse
import ctypes
import json
import logging
import os
import sys
import time

sys.path.insert(0, os.environ["TESSARYN_ASTM_PEER"])
# The host was written before these names left the collections module.
import collections  # noqa: E402
import collections.abc  # noqa: E402
for name in ("Iterable", "Mapping", "MutableMapping", "Sequence"):
    setattr(collections, name, getattr(collections.abc, name))

from astm import server, client  # noqa: E402
from astm.asynclib import loop  # noqa: E402


def pace_exactly():
    """The pacing sleeps model the line: without this, Linux lets each one run 50 us late (the
    default timer slack), a line slower than its baud rate."""
    PR_SET_TIMERSLACK = 29
    ctypes.CDLL(None).prctl(PR_SET_TIMERSLACK, 1, 0, 0, 0)


def receive(args):
    out = open(args.out, "a", buffering=1)
    if args.baud:
        pace_exactly()

    class Dispatcher(server.BaseRecordsDispatcher):
        def __init__(self, encoding=None):
            super().__init__(encoding)
            self.message = None
            for kind in "HPORCQLMS":
                self.dispatch[kind] = self.on_record
            self.dispatch["H"] = self.on_header
            self.dispatch["L"] = self.on_terminator

        def on_header(self, record):
            self.message = [record]

        def on_record(self, record):
            if self.message is not None:
                self.message.append(record)

        def on_terminator(self, record):
            if self.message is not None:
                self.message.append(record)
                out.write(json.dumps(self.message) + "\n")
            self.message = None

    class Handler(server.RequestHandler):
        def recv(self, buffer_size):
            data = super().recv(buffer_size)
            if args.baud:
                time.sleep(len(data) * 10.0 / args.baud)
            # A sender that restarted mid-message begins again with ENQ: this host has no
            # receive timer of its own, so it drops the unfinished message here, as that timer
            # would have done.
            if self._is_transfer_state and data[:1] == b"\x05":
                self._chunks = []
                self._input_buffer = b""
                self.inbox.clear()
                self._is_transfer_state = False
                self.terminator = 1
            return data

        def push(self, data):
            if args.baud:
                time.sleep(len(data) * 10.0 / args.baud)
            return super().push(data)

    srv = server.Server(host="127.0.0.1", port=args.port, request=Handler,
                        dispatcher=Dispatcher)
    print("listening", flush=True)
    srv.serve_forever(timeout=0.05)


def send(args):
    messages = json.load(open(args.records))

    def emitter():
        for records in messages:
            for record in records:
                yield record

    c = client.Client(emitter, host="127.0.0.1", port=args.port, timeout=20)
    c.run(timeout=0.05, count=400)


def main():
    logging.basicConfig(level=logging.WARNING)
    parser = argparse.ArgumentParser()
    parser.add_argument("mode", choices=["receive", "send"])
    parser.add_argument("--port", type=int, required=True)
    parser.add_argument("--out")
    parser.add_argument("--records")
    parser.add_argument("--baud", type=int, default=0)
    args = parser.parse_args()
    receive(args) if args.mode == "receive" else send(args)


if __name__ == "__main__":
    main()
