#!/usr/bin/env python3
"""An independent model of the board a level deals, written from the rules of
the game as designed (not from the C++ sources): the seeded generator, the lattice and
its orders, the level recipe and the value table, and line drawing. It prints
what `zelvanor board` prints, so the golden files beside it can be checked
against it:

    board_model.py --levels assets/levels.json --level 10 --streak 3 > level10-gold3.txt
    board_model.py --check assets/levels.json app/tests/golden   # every fixture agrees

The first line of each fixture file after "# args:" holds the arguments."""

import json
import struct
import sys

MBIG = 2147483647
MSEED = 161803398


def i32(x):
    x &= 0xFFFFFFFF
    return x - (1 << 32) if x & 0x80000000 else x


def f32(x):
    return struct.unpack("f", struct.pack("f", x))[0]


class Generator:
    """The subtractive lagged generator of the rules."""

    def __init__(self, seed):
        seed = i32(seed)
        s = [0] * 56
        sub = MBIG if seed == -(1 << 31) else abs(seed)
        mj = MSEED - sub
        s[55] = mj
        mk = 1
        for i in range(1, 55):
            ii = (21 * i) % 55
            s[ii] = mk
            mk = mj - mk
            if mk < 0:
                mk += MBIG
            mj = s[ii]
        for _ in range(4):
            for i in range(1, 56):
                s[i] = s[i] - s[1 + (i + 30) % 55]
                if s[i] < 0:
                    s[i] += MBIG
        self.s = s
        self.inext = 0
        self.inextp = 21

    def next(self):
        self.inext += 1
        if self.inext >= 56:
            self.inext = 1
        self.inextp += 1
        if self.inextp >= 56:
            self.inextp = 1
        v = self.s[self.inext] - self.s[self.inextp]
        if v == MBIG:
            v -= 1
        if v < 0:
            v += MBIG
        self.s[self.inext] = v
        return v

    def range(self, a, b):
        assert a <= b
        return a + int(self.next() * (1.0 / MBIG) * (b - a))


def neighbours(c):
    q, r, s = c
    return [(q + 1, r - 1, s), (q + 1, r, s - 1), (q, r + 1, s - 1),
            (q - 1, r + 1, s), (q - 1, r, s + 1), (q, r - 1, s + 1)]


def distance(a, b):
    if a[0] != b[0] and a[1] != b[1] and a[2] != b[2]:
        return 0
    return max(abs(a[0] - b[0]), abs(a[1] - b[1]), abs(a[2] - b[2]))


class Lattice:
    def __init__(self, radius=3, long_rope=False):
        self.nodes = []
        for q in range(-radius, radius + 1):
            for r in range(max(-radius, -q - radius), min(radius, -q + radius) + 1):
                self.nodes.append((q, r, -q - r))
        on_board = set(self.nodes)
        # Centers: every unit triangle, named by the first node that meets it.
        self.centers = []  # (name, (A, B, C))
        seen = set()
        for i, c in enumerate(self.nodes):
            nb = neighbours(c)
            for k in range(6):
                u, w = nb[k], nb[(k + 1) % 6]
                if u in on_board and w in on_board:
                    key = frozenset((c, u, w))
                    if key in seen:
                        continue
                    seen.add(key)
                    self.centers.append(("Center_%d_%d" % (i, k), (c, u, w)))
        lengths = (3, 4) if long_rope else (3,)
        self.lines = []
        drawn = set()
        for a in self.nodes:
            for b in self.nodes:
                if distance(a, b) in lengths and frozenset((a, b)) not in drawn:
                    drawn.add(frozenset((a, b)))
                    self.lines.append((a, b))

    @staticmethod
    def path(a, b):
        count = distance(a, b)
        d = [b[i] - a[i] for i in range(3)]
        trunc = lambda x, n: int(x / n) if n else 0  # towards zero
        return [a] + [tuple(a[j] + trunc(d[j] * i, count) for j in range(3)) for i in range(1, count)] + [b]


OPERATIONS = ["Add", "Multiply", "Divide", "Steal", "AdditionalMove", "AdditionalChess"]
STRENGTHS = ["Low", "Medium", "High", "ExtraHigh"]


def draw_value(op, strength, values):
    if op == "Add":
        if strength == "Low":
            return float(values.range(10, 26))
        if strength == "Medium":
            return float(values.range(5, 16) * 10)
        if strength == "High":
            return float(values.range(5, 11) * 50)
        return 1000.0
    if op == "Multiply":
        if strength == "Low":
            return f32(f32(f32(float(values.range(1, 10))) / f32(10.0)) + f32(1.0))
        if strength == "Medium":
            return float(values.range(2, 5))
        if strength == "High":
            return float(values.range(5, 9))
        return 10.0
    if op == "Divide":
        return float(values.range(2, 5))
    if op == "Steal":
        return float(values.range(2, 6) * 10)
    return None  # no draw: the value stays 1


def deal(lattice, recipes, level, streak, online):
    p = level
    recipe = recipes[-1] if online else recipes[max(0, min(p, len(recipes) - 1))]
    mix, values, ops = Generator(p), Generator(2 * p), Generator(3 * p)
    n = len(lattice.centers)
    board = [{"op": "Add", "strength": "Low", "value": 1.0, "hidden": False} for _ in range(n)]
    keys = [mix.next() for _ in range(n)]
    order = sorted(range(n), key=lambda c: keys[c])  # stable: ties keep creation order
    i = 0

    def give(center, op, strength):
        board[center]["op"] = op
        board[center]["strength"] = strength
        v = draw_value(op, strength, values)
        if v is not None:
            board[center]["value"] = v

    listed = recipe["Operations"]
    if "Steal" in listed and "Divide" in listed:
        divides = steals = 0
        for _ in range(3):
            while True:
                d = ops.range(0, 2)
                if d == 0 and divides < 2:
                    give(order[i], "Divide", "Low")
                    divides += 1
                    break
                if d == 1 and steals < 2:
                    give(order[i], "Steal", "Low")
                    steals += 1
                    break
            i += 1
    elif "Divide" in listed:
        give(order[0], "Divide", "Low")
        give(order[1], "Divide", "Low")
        i = 2
    elif "Steal" in listed:
        give(order[0], "Steal", "Low")
        i = 1
    if "AdditionalChess" in listed and p % 2 != 0:
        give(order[i], "AdditionalChess", "Low")
        i += 1
    if len(listed) >= 2:
        m = 0
        for group in recipe["CenterStrengths"]:
            strength = group["CenterStrength"]
            if p + 1 >= 10 and streak >= 1 and strength == "ExtraHigh":
                for j in range(streak):
                    give(order[i + j], "Multiply" if j % 2 else "Add", "ExtraHigh")
                i += streak
            else:
                for j in range(group["Count"]):
                    if j % 2 and m < 5:
                        give(order[i + j], "Multiply", strength)
                        m += 1
                    else:
                        give(order[i + j], "Add", strength)
                i += group["Count"]
    else:
        for group in recipe["CenterStrengths"]:
            for j in range(group["Count"]):
                give(order[i + j], "Add", group["CenterStrength"])
            i += group["Count"]
    if recipe["AdditionalMovesOnMap"]:
        give(order[i], "AdditionalMove", "Low")
        i += 1
    while i < n:
        give(order[i], "Add", "Low")
        i += 1
    if p + 1 >= 15 and p % 4 == 2:
        hidden = 0
        for c in order:
            if hidden == 2:
                break
            if board[c]["strength"] == "ExtraHigh" or board[c]["op"] == "AdditionalChess":
                continue
            board[c]["hidden"] = True
            hidden += 1
    return board


def shortest(value):
    """The shortest plain-digit text that reads back as the same float."""
    for digits in range(0, 12):
        text = "%.*f" % (digits, value)
        if f32(float(text)) == value:
            return text
    raise ValueError(value)


def run(args, recipes):
    level = streak = None
    online = long_rope = False
    lines = []
    it = iter(range(len(args)))
    k = 0
    while k < len(args):
        a = args[k]
        if a == "--level":
            level = int(args[k + 1]); k += 2
        elif a == "--streak":
            streak = int(args[k + 1]); k += 2
        elif a == "--online":
            online = True; k += 1
        elif a == "--long-rope":
            long_rope = True; k += 1
        elif a == "--line":
            k += 1
            while k < len(args) and not args[k].startswith("--"):
                f, t = args[k].split(":")
                lines.append((tuple(map(int, f.split(","))), tuple(map(int, t.split(",")))))
                k += 1
        else:
            raise SystemExit("unknown argument " + a)
    lattice = Lattice(long_rope=long_rope)
    # A bot match deals for the level before the player's; online the shared number as is.
    board = deal(lattice, recipes, level if online else level - 1, streak or 0, online)
    out = []
    for c, (name, _) in enumerate(lattice.centers):
        cell = board[c]
        out.append("%s %s %s %s%s" % (name, cell["op"], cell["strength"], shortest(cell["value"]),
                                      " hidden" if cell["hidden"] else ""))
    available = {frozenset(l) for l in lattice.lines}
    covered = set()
    clicked = set()
    for a, b in lines:
        text = "line %s:%s:" % (",".join(map(str, a)), ",".join(map(str, b)))
        if frozenset((a, b)) not in available:
            out.append(text + " refused")
            continue
        available.discard(frozenset((a, b)))
        p = Lattice.path(a, b)
        for x, y in zip(p, p[1:]):
            covered.add(frozenset((x, y)))
        done = []
        for c, (name, (x, y, z)) in enumerate(lattice.centers):
            if c in clicked:
                continue
            if all(frozenset(s) in covered for s in ((x, y), (y, z), (z, x))):
                clicked.add(c)
                done.append(name)
        out.append(text + "".join(" " + n for n in done))
    return out


def main():
    argv = sys.argv[1:]
    if argv[:1] == ["--check"]:
        import os
        levels_file, folder = argv[1], argv[2]
        recipes = json.load(open(levels_file))["levels"]
        failed = 0
        for name in sorted(os.listdir(folder)):
            if not name.endswith(".txt"):
                continue
            text = open(os.path.join(folder, name)).read().splitlines()
            args = text[0][len("# args: "):].split()
            if run(args, recipes) != text[1:]:
                print("differs: " + name)
                failed += 1
        print("%d fixtures differ" % failed)
        sys.exit(1 if failed else 0)
    assert argv[0] == "--levels"
    recipes = json.load(open(argv[1]))["levels"]
    args = argv[2:]
    print("# args: " + " ".join(args))
    for line in run(args, recipes):
        print(line)


if __name__ == "__main__":
    main()
