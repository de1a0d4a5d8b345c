#!/usr/bin/env python3
"""Writes the simulator's default scenario (the message-file format is FORMAT.md).

Usage: resources/simulator/make-default-scenario.py [output-file]
       (default: default-scenario.msg next to this script)

The instrument loads its reagents, then runs at a steady pace: every sixth cycle a sample cup
enters the load chain followed by two test tubes; tubes move from the load chain into the main
carousel, on to the luminometer, and leave it with a result. The part after @loop is one full
period of that pace, and the set-up before it places the tubes that are under way at the start
of a period, so the replay repeats without a jump. The output is deterministic.
"""

import math
import os
import sys

CYCLE_SECONDS = 2
SAMPLE_EVERY = 6            # cycles between two sample cups
SAMPLES_PER_LOOP = 16
LOOP_CYCLES = SAMPLE_EVERY * SAMPLES_PER_LOOP
CHAIN, CAROUSEL, LUM = 19, 60, 24
CHAIN_TO_CAROUSEL = 7       # load-chain position beside main-carousel position 1
CAROUSEL_TO_LUM = 57        # main-carousel position beside luminometer position 1
FAILED_SAMPLE = 7           # this sample's second test fails, so its status shows an error

# The reagents carry the tests, test ids and kit lots of the catalogue the program ships with
# (a fresh database): each test is loaded from a kit lot the catalogue registers, with its test
# unit and reagent lots, so every test of the catalogue runs and every tube shows the lots the
# results are stored with. Position 9 holds an older B12 kit that has expired, so the reagent
# screen shows an expired kit; B12 runs from position 10.
# position, test id, code, colour code, tests left, severity, lot 1
# (a lot is kit id/reagent lot/assay lot/kit lot)
REAGENTS = [
    (1, 1, "TSH", "0xFF00", 184, 1, "4711/207/412/241"),
    (2, 2, "FT4", "14", 122, 1, "4712/311/413/242"),
    (3, 3, "FT3", "0xB0D9EB", 37, 3, "4713/402/414/243"),
    (4, 4, "PSA", "0xFBFB68", 90, 1, "4714/105/421/244"),
    (5, 5, "CEA", "0xC0C0C0", 65, 1, "4715/218/422/245"),
    (6, 6, "AFP", "0x8080FF", 140, 200, "4716/309/423/246"),
    (8, 7, "FER", "0xFF8000", 76, 1, "4718/104/431/247"),
    (9, 8, "B12", "0x80FF", 12, 1, "4719/219/429/198"),
    (10, 8, "B12", "0x80FF", 96, 1, "4720/226/432/248"),
]

# The day the dates below are written as of, the day the catalogue's seeded dates are written
# as of too: the simulator moves them to the day the laboratory was first started, as a new
# database moves its seeded ones, so the kits are in date and adjusted whenever that is.
DATED_AS = "2026-12-14"

# kit id, status mode, expiry, last adjustment, adjustment due: the catalogue's kit lots as
# they are seeded, and the expired B12 kit (mode 13), which stays expired.
KITS = [
    (4711, 10, "2027-11-30", "2026-12-03T07:42", "2026-12-31T07:42"),
    (4712, 10, "2027-10-31", "2026-12-08T07:55", "2026-12-22T07:55"),
    (4713, 10, "2027-12-31", "2026-12-08T08:03", "2026-12-22T08:03"),
    (4714, 10, "2028-01-31", "2026-11-27T09:10", "2026-12-25T09:10"),
    (4715, 10, "2027-12-15", "2026-11-30T09:22", "2026-12-28T09:22"),
    (4716, 10, "2028-02-29", "2026-12-01T10:05", "2026-12-29T10:05"),
    (4718, 10, "2027-11-15", "2026-12-10T07:30", "2026-12-24T07:30"),
    (4719, 13, "2026-12-01", "2026-10-01T09:00", "2026-10-31T09:00"),
    (4720, 10, "2027-10-15", "2026-12-09T07:48", "2026-12-23T07:48"),
]
EXPIRED_KITS = {kit for kit, mode, expiry, adjusted, due in KITS if mode == 13}

# The catalogue's tests, in the order of their ids.
TESTS = ["TSH", "FT4", "FT3", "PSA", "CEA", "AFP", "FER", "B12"]

# test code -> (low, high, decimals, unit) of the results it gives
RESULTS = {
    "TSH": (0.4, 4.2, 2, "µIU/mL"), "FT4": (0.8, 1.8, 2, "ng/dL"), "FT3": (2.3, 4.2, 2, "pg/mL"),
    "PSA": (0, 4, 2, "ng/mL"), "CEA": (0, 5, 1, "ng/mL"), "AFP": (0, 10, 1, "ng/mL"),
    "FER": (20, 250, 0, "ng/mL"), "B12": (200, 900, 0, "pg/mL"),
}

NAMES = [("Keller", "Anna"), ("Novak", "Piotr"), ("Okafor", "Grace"), ("Lindqvist", "Erik"),
         ("Moreau", "Claire"), ("Tanaka", "Yuki"), ("Ferreira", "Joao"), ("van Dijk", "Lotte"),
         ("Haddad", "Sami"), ("Brennan", "Aoife"), ("Costa", "Marta"), ("Ivanova", "Olga"),
         ("Schmidt", "Jonas"), ("Rossi", "Giulia"), ("Nguyen", "Minh"), ("Walsh", "Connor")]


def lots_of(test):
    """The colour and lots of the first position that can run the test."""
    for position, test_id, code, colour, left, severity, lot1 in REAGENTS:
        kit, reagent, assay, kit_lot = lot1.split("/")
        if code == test and int(kit) not in EXPIRED_KITS:
            return colour, kit_lot, assay, reagent
    raise KeyError(test)


def sample_of(n):
    """Sample n of a period: its id, cup, accession, name and two tests."""
    tests = [TESTS[n % len(TESTS)], TESTS[(n * 3 + 1) % len(TESTS)]]
    if tests[0] == tests[1]:
        tests[1] = TESTS[(n + 1) % len(TESTS)]
    last, first = NAMES[n]
    return {"id": 1001 + n, "cup": n + 1, "acc": "A%05d" % (24100 + n), "last": last,
            "first": first, "tests": tests}


def quoted(text):
    return '"%s"' % text if " " in text else text


def result_text(sample, test):
    low, high, decimals, unit = RESULTS[test]
    fraction = (math.sin(sample["id"] * 12.9898 + len(test) * 78.233) + 1) / 2
    return "%.*f %s" % (decimals, low + fraction * (high - low), unit)


class Instrument:
    """The scenario's view of where each tube stands, cycle by cycle."""

    def __init__(self):
        self.chain = [None] * CHAIN
        self.carousel = [None] * CAROUSEL
        self.lum = [None] * LUM
        self.tubes = {}        # tube id -> (sample number, test or None for the cup)
        self.done = {}         # sample number -> tests finished

    def tube_line(self, tube):
        n, test = self.tubes[tube]
        sample = sample_of(n)
        if test is None:
            return ("TUBE %s SAMPLE=%d CUP=%d COLOR=15 ISCUP=1"
                    % (tube, sample["id"], sample["cup"]))
        colour, kit_lot, unit_lot, reagent_lot = lots_of(test)
        return ("TUBE %s SAMPLE=%d CUP=%d TEST=%s COLOR=%s CYCLES=1 ISCUP=0 "
                "KIT=%s UNIT=%s RLOT=%s"
                % (tube, sample["id"], sample["cup"], test, colour, kit_lot, unit_lot,
                   reagent_lot))

    def cycle(self, t):
        """The messages of global cycle t."""
        lines = []
        leaving = self.lum[-1]
        self.lum = [None] + self.lum[:-1]
        lines.append("ADVANCE LUM")
        if leaving:
            lines += self.finish(leaving)
        moving = self.carousel[CAROUSEL_TO_LUM - 1]
        if moving:
            self.carousel[CAROUSEL_TO_LUM - 1] = None
            self.lum[0] = moving
            lines.append("PLACE LUM 1 %s" % moving)
        self.carousel = [None] + self.carousel[:-1]
        lines.append("ADVANCE CAROUSEL")
        entering = self.chain[CHAIN_TO_CAROUSEL - 1]
        if entering and self.tubes[entering][1] is not None:
            self.chain[CHAIN_TO_CAROUSEL - 1] = None
            self.carousel[0] = entering
            lines.append("PLACE CAROUSEL 1 %s" % entering)
        dropped = self.chain[-1]
        if dropped:
            del self.tubes[dropped]
        self.chain = [None] + self.chain[:-1]
        lines.append("ADVANCE LOADCHAIN")
        lines += self.load(t)
        if t % 5 == 0:
            lines.append(temperatures(t))
        if t % 10 == 0:
            lines.append(pmt_counts(t))
        return lines

    def load(self, t):
        step = t % SAMPLE_EVERY
        if step % 2:
            return []
        n = (t // SAMPLE_EVERY) % SAMPLES_PER_LOOP
        sample = sample_of(n)
        lines = []
        if step == 0:
            tube, test = "S%02dC" % n, None
            self.done[n] = 0
            lines.append('SAMPLE %d CUP=%d STATUS=10 ACC=%s LAST=%s FIRST=%s'
                         % (sample["id"], sample["cup"], sample["acc"], quoted(sample["last"]),
                            sample["first"]))
        else:
            index = step // 2 - 1
            tube, test = "S%02d%s" % (n, "AB"[index]), sample["tests"][index]
        self.tubes[tube] = (n, test)
        self.chain[0] = tube
        lines += [self.tube_line(tube), "PLACE LOADCHAIN 1 %s" % tube]
        return lines

    def finish(self, tube):
        n, test = self.tubes.pop(tube)
        sample = sample_of(n)
        lines = []
        failed = n == FAILED_SAMPLE and test == sample["tests"][1]
        if not failed:
            lines.append("RESULT CUP=%d ACC=%s TEST=%s RESULT=%s SAMPLE=%d"
                         % (sample["cup"], sample["acc"], test,
                            quoted(result_text(sample, test)), sample["id"]))
        self.done[n] = self.done.get(n, 0) + 1
        if self.done[n] == 2:
            lines.append('SAMPLE %d CUP=%d STATUS=%d ACC=%s LAST=%s FIRST=%s'
                         % (sample["id"], sample["cup"], 41 if failed else 30, sample["acc"],
                            quoted(sample["last"]), sample["first"]))
        return lines

    def placements(self):
        """The messages that put every tube under way where it stands now."""
        lines = []
        for area, positions in (("LOADCHAIN", self.chain), ("CAROUSEL", self.carousel),
                                ("LUM", self.lum)):
            for index, tube in enumerate(positions):
                if tube:
                    lines += [self.tube_line(tube), "PLACE %s %d %s" % (area, index + 1, tube)]
        return lines

    def samples_under_way(self):
        numbers = sorted({n for n, _ in self.tubes.values()})
        lines = []
        for n in numbers:
            sample = sample_of(n)
            lines.append('SAMPLE %d CUP=%d STATUS=10 ACC=%s LAST=%s FIRST=%s'
                         % (sample["id"], sample["cup"], sample["acc"], quoted(sample["last"]),
                            sample["first"]))
        return lines


def temperatures(t):
    wave_ = math.sin(t / 7.0)
    return ("TEMP REAGENT=%.1f MAIN=%.1f LUM=%.1f AMBSYS=%.1f AMBELEC=%.1f"
            % (8.0 + 0.3 * wave_, 37.0 + 0.2 * math.sin(t / 5.0), 37.0 - 0.2 * wave_,
               23.5 + 0.8 * math.sin(t / 23.0), 30.5 + 0.6 * math.cos(t / 17.0)))


def pmt_counts(t):
    return "PMT AVG=%d DEC=%d DARK=%d" % (1520 + (t * 37) % 60, 2610 + (t * 53) % 90,
                                           38 + (t * 7) % 9)


def main():
    output = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "default-scenario.msg")
    instrument = Instrument()
    start = 2 * LOOP_CYCLES         # long enough for the first tubes to have reached the end
    for t in range(start):
        instrument.cycle(t)

    out = ["# The default simulator scenario. Written by make-default-scenario.py; edit that",
           "# script rather than this file. The format is described in FORMAT.md.",
           "#",
           "# Its dates are written as of this day; the simulator moves them to the laboratory's.",
           "@dated " + DATED_AS,
           "#",
           "# The instrument starts up and loads its reagents.",
           "500 STATE Initializing",
           "0 CYCLE %d" % CYCLE_SECONDS]
    for kit, mode, expiry, adjusted, due in KITS:
        out.append("0 KIT %d MODE=%d EXP=%s LASTADJ=%s DUE=%s"
                   % (kit, mode, expiry, adjusted, due))
    for position, test_id, code, colour, left, severity, lot1 in REAGENTS:
        out.append("150 REAGENT %d TEST=%d NAME=%s COLOR=%s TESTS=%d SEV=%d LOT1=%s"
                   % (position, test_id, code, colour, left, severity, lot1))
    out.append("0 " + temperatures(0))
    out.append("0 " + pmt_counts(0))
    out.append("#")
    out.append("# The samples and tubes already under way.")
    out += ["0 " + line for line in instrument.samples_under_way() + instrument.placements()]
    out += ["0 STATE Running", "0 REFRESH", "#",
            "# One period of the steady pace: a cycle every %d seconds." % CYCLE_SECONDS,
            "@loop"]
    for t in range(start, start + LOOP_CYCLES):
        lines = instrument.cycle(t)
        out.append("%d %s" % (CYCLE_SECONDS * 1000, lines[0]))
        out += ["0 " + line for line in lines[1:]]
    with open(output, "w", encoding="utf-8") as f:
        f.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
