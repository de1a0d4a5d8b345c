#!/usr/bin/env python3
"""A LIS host of our own that misbehaves on purpose, for what the independent one never does.

Listens on --port for the line and writes one JSON object a line to --out: {"message": [...]}
for every whole message received (records as text), {"reply": "ACK"|"NAK"} for each answer
the program gave to a frame of ours, {"enq": n} for each ENQ received.

Scenarios:
  nak:N       NAK the first N frames received, then ACK
  silent      answer nothing
  contention  answer the first ENQ with ENQ and hold back, as the computer system must: take
              the instrument's next ENQ ({"rebid": seconds after ours} is logged) and its
              message, then send --orders for ACC5 as the host
  corrupt     send --orders with the first frame's checksum wrong
  drop:N      close the line after the N-th frame received
  answer      answer a host query with one order of --orders, as repeats, for the accession
              asked ("NONE": no order; "EMPTY": an empty answer ending normally; "OTHER": an
              order of another accession; "REFUSE": an error)
  late        answer as above, a second after the query
  soak        take every transfer, but answer every 7th ENQ with ENQ ({"contention": n} is
              logged) and hold back for the instrument's next, and refuse every 13th frame
  stale:X     leave X (ACK or NAK) on the line before the program opens it, as a host answering
              a program that was killed; then refuse every frame the first time it comes and
              check each frame's number: {"frame": n} is logged for every frame received, and
              a number other than the one expected is refused ({"out_of_order": [n, expected]})
"""
import argparse
import json
import socket
import time

STX, ETX, EOT, ENQ, ACK, NAK, ETB, CR, LF = b"\x02\x03\x04\x05\x06\x15\x17\r\n"


def checksum(body):
    return ("%02X" % (sum(body) % 256)).encode()


def frames(records):
    out = []
    for n, record in enumerate(records, start=1):
        body = bytes([ord(str(n % 8))]) + record.encode("latin-1") + bytes([CR, ETX])
        out.append(bytes([STX]) + body + checksum(body) + bytes([CR, LF]))
    return out


class Host:
    def __init__(self, conn, args):
        self.conn = conn
        self.args = args
        self.out = open(args.out, "a", buffering=1)
        self.buffer = b""
        self.frames_seen = 0
        self.naks_left = 0
        self.message = []
        self.enqs = 0

    def log(self, **entry):
        self.out.write(json.dumps(entry) + "\n")

    def read_byte(self, timeout=30.0):
        self.conn.settimeout(timeout)
        while not self.buffer:
            data = self.conn.recv(4096)
            if not data:
                raise ConnectionError("line closed")
            self.buffer += data
        byte, self.buffer = self.buffer[0], self.buffer[1:]
        return byte

    def read_frame(self):
        frame = bytes([STX])
        while not frame.endswith(bytes([LF])):
            frame += bytes([self.read_byte()])
        return frame

    def send_as_host(self, records, corrupt=False):
        self.conn.sendall(bytes([ENQ]))
        if self.read_byte() != ACK:
            return
        for i, frame in enumerate(frames(records)):
            if corrupt and i == 0:
                bad = frame[:-4] + (b"00" if frame[-4:-2] != b"00" else b"01") + frame[-2:]
                self.conn.sendall(bad)
                self.log(reply="ACK" if self.read_byte() == ACK else "NAK")
            self.conn.sendall(frame)
            self.log(reply="ACK" if self.read_byte() == ACK else "NAK")
        self.conn.sendall(bytes([EOT]))

    def orders_for(self, accession):
        if accession == "NONE":
            return ["H|\\^&|||HOST", "L|1|I"]
        if accession == "REFUSE":
            return ["H|\\^&|||HOST", "L|1|Q"]
        if accession == "EMPTY":
            return ["H|\\^&|||HOST", "L|1|N"]
        end = "L|1|F"
        if accession == "OTHER":
            accession, end = "ELSEWHERE", "L|1|N"
        tests = "\\".join("^^^" + test for test in self.args.orders.split(","))
        return ["H|\\^&|||HOST", "P|1|PID-1|||Roe^Jim||19750102|M",
                "O|1|%s||%s|R" % (accession, tests), end]

    def on_message(self, records):
        self.log(message=records)
        if self.args.scenario in ("answer", "late"):
            query = [r for r in records if r.startswith("Q|")]
            if query:
                self.pending_answer = query[0].split("|")[2].split("^")[1]

    def receive_transfer(self):
        self.conn.sendall(bytes([ACK]))
        strict = self.args.scenario.startswith("stale:")
        expected, refused = 1, False
        while True:
            byte = self.read_byte()
            if byte == EOT:
                return
            if byte != STX:
                continue
            frame = self.read_frame()
            self.frames_seen += 1
            if self.args.scenario.startswith("drop:") and \
                    self.frames_seen >= int(self.args.scenario[5:]):
                raise ConnectionError("dropped on purpose")
            if self.naks_left > 0 or (self.args.scenario == "soak" and
                                      self.frames_seen % 13 == 0):
                self.naks_left = max(0, self.naks_left - 1)
                self.conn.sendall(bytes([NAK]))
                continue
            body, sent = frame[1:-4], frame[-4:-2]
            if checksum(body) != sent:
                self.conn.sendall(bytes([NAK]))
                continue
            if strict:
                number = body[0] - ord("0")
                self.log(frame=number)
                if number != expected:
                    self.log(out_of_order=[number, expected])
                    self.conn.sendall(bytes([NAK]))
                    continue
                refused = not refused
                if refused:
                    self.conn.sendall(bytes([NAK]))
                    continue
                expected = (expected + 1) % 8
            self.conn.sendall(bytes([ACK]))
            for record in body[1:-1].split(bytes([CR])):
                if not record:
                    continue
                text = record.decode("latin-1")
                if text.startswith("H|"):
                    self.message = [text]
                elif text.startswith("L|"):
                    self.on_message(self.message + [text])
                    self.message = []
                else:
                    self.message.append(text)

    def run(self):
        scenario = self.args.scenario
        if scenario.startswith("nak:"):
            self.naks_left = int(scenario[4:])
        if scenario == "corrupt":
            time.sleep(1.0)
            self.send_as_host(self.orders_for("ACC9"), corrupt=True)
        if scenario.startswith("stale:"):
            self.conn.sendall(bytes([ACK if scenario == "stale:ACK" else NAK]))
        self.pending_answer = None
        while True:
            byte = self.read_byte(timeout=120)
            if byte != ENQ:
                continue
            self.enqs += 1
            self.log(enq=self.enqs)
            if scenario == "silent":
                continue
            if scenario == "contention" and self.enqs == 1:
                self.conn.sendall(bytes([ENQ]))
                contention_at = time.monotonic()
                continue
            if scenario == "soak" and self.enqs % 7 == 0:
                self.conn.sendall(bytes([ENQ]))
                self.log(contention=self.enqs)
                continue
            if scenario == "contention" and self.enqs == 2:
                self.log(rebid=round(time.monotonic() - contention_at, 3))
                self.receive_transfer()
                self.send_as_host(self.orders_for("ACC5"))
                continue
            self.receive_transfer()
            if self.pending_answer is not None:
                accession, self.pending_answer = self.pending_answer, None
                if scenario == "late":
                    time.sleep(1.0)
                self.send_as_host(self.orders_for(accession))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--port", type=int, required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--scenario", required=True)
    parser.add_argument("--orders", default="TSH,FT4")
    args = parser.parse_args()
    server = socket.socket()
    server.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    server.bind(("127.0.0.1", args.port))
    server.listen(1)
    print("listening", flush=True)
    conn, _ = server.accept()
    try:
        Host(conn, args).run()
    except (ConnectionError, socket.timeout) as failure:
        print("ended:", failure, flush=True)
    conn.close()


if __name__ == "__main__":
    main()
