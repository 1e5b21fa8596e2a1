#!/usr/bin/env python3
"""Finds a plan for `game --autoplay`: for every stage template of the stage table, a weapon
tile and a pose (one per round on a boss stage) that win it, and writes
tests/data/autoplay/plan.txt.

It plays the game level by level through CYCLES cycles of 11 on fresh data folders, keeping a
copy of the data folder before each level. A template is tried on every level where it comes
up, each time in two ways: started on that level (the saved copy, a new process) and reached
from the level before (the copy before that, two stages in one process), so that the plan wins
whether the game was started on the stage or came to it. The current plan's entry is kept while
it wins; else the poses of assets/poses/poses.txt are tried, then random variations of them
(kept as the plan's own "pose" lines). Only the first weapon tile is tried: it holds the
player's own weapon, while the second one's reel lands where the random draws of the session
so far take it. The game is deterministic, so a plan found here wins the
same way in every run of the same build.

    tools/find_autoplay_plan.py [build/release/app/game] [--cycles N] [--fresh]

--fresh forgets the current plan's entries and poses first.
"""

import concurrent.futures
import os
import random
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
POSES = ["strike_low", "guard_low", "lunge", "guard_high", "boss_1", "vip_a", "vip_b",
         "strike", "brace", "boss_2", "boss_3", "stand"]
ROUNDS = {"boss": 3}
PLAN = os.path.join(ROOT, "tests", "data", "autoplay", "plan.txt")
CYCLE = 11
NORMAL_PER_CYCLE = 8
SLOTS = [0, 1, 2, -1, 3, 4, 5, 6, -1, 7, -1]
KIND_AT = {3: "bonus", 8: "vip", 10: "boss"}


def stage_table():
    kinds = {"normal": [], "bonus": [], "vip": [], "boss": []}
    for line in open(os.path.join(ROOT, "assets", "stages", "stages.txt")):
        words = line.split("#")[0].split()
        if len(words) >= 3 and words[0] == "stage" and words[1] in kinds:
            kinds[words[1]].append(words[2])
    return kinds


def schedule(kinds, cycles):
    """(level, kind, template) of every level of `cycles` cycles, as the level cycle picks them."""
    out = []
    for level in range(1, cycles * CYCLE + 1):
        cycle, position = divmod(level - 1, CYCLE)
        kind = KIND_AT.get(position, "normal")
        raw = cycle * NORMAL_PER_CYCLE + SLOTS[position] if kind == "normal" else cycle
        names = kinds[kind]
        out.append((level, kind, names[raw % len(names)]))
    return out


def table_poses():
    poses = {}
    for line in open(os.path.join(ROOT, "assets", "poses", "poses.txt")):
        words = line.split()
        if words and not words[0].startswith("#"):
            poses[words[0]] = (words[1], [float(x) for x in words[2:]])
    return poses


def read_plan():
    entries, own = {}, {}
    if not os.path.exists(PLAN):
        return entries, own
    for line in open(PLAN):
        words = line.split("#")[0].split()
        if len(words) >= 3 and words[0] == "pose":
            own[words[1]] = (words[2], [float(x) for x in words[3:]])
        elif len(words) >= 3:
            entries[words[0]] = (int(words[1]), words[2:])
    return entries, own


def plan_text(entries, own):
    lines = ["pose %s %s %s" % (n, p[0], " ".join("%.4f" % x for x in p[1]))
             for n, p in sorted(own.items())]
    lines += ["%-18s %-5d %s" % (t, tile, " ".join(poses)) for t, (tile, poses) in entries.items()]
    return "\n".join(lines) + "\n"


class Lab:
    def __init__(self, game, work, every):
        self.game = game
        self.work = work
        self.every = every
        self.count = 0

    def plan(self, entries, own):
        """A whole plan: templates not settled yet get a placeholder they do not play."""
        whole = {n: (0, ["strike_low"]) for n in self.every}
        whole.update(entries)
        return plan_text(whole, own)

    def run(self, folder, stages, plan):
        """The stage lines of `game --autoplay stages` on `folder` (changed in place)."""
        try:
            run = subprocess.run([self.game, "--headless", "--autoplay", str(stages), "--plan",
                                  plan, "--data", folder],
                                 capture_output=True, text=True, timeout=600)
        except subprocess.TimeoutExpired:
            return []
        return [l for l in run.stdout.splitlines() if l.startswith("level ")]

    def wins(self, start, stages, level, entries, own):
        """Whether the last of `stages` stages played from the saved copy `start` is `level`,
        won."""
        self.count += 1
        folder = tempfile.mkdtemp(prefix="try_", dir=self.work)
        try:
            data = os.path.join(folder, "data")
            if start:
                shutil.copytree(start, data)
            plan = os.path.join(folder, "plan.txt")
            with open(plan, "w") as f:
                f.write(self.plan(entries, own))
            lines = self.run(data, stages, plan)
            return len(lines) == stages and all(", won," in l for l in lines) and \
                lines[-1].startswith("level %d," % level)
        finally:
            shutil.rmtree(folder, ignore_errors=True)


def variant(rng, base, scale):
    foot, values = base
    values = list(values)
    for i in range(6):  # the body, the head, the hands and the hand ends; the feet stay
        values[3 * i + 1] += rng.uniform(-scale, scale)
        values[3 * i + 2] += rng.uniform(-scale, scale)
    return foot, values


def main():
    args = sys.argv[1:]
    cycles = 4
    if "--cycles" in args:
        i = args.index("--cycles")
        cycles = int(args[i + 1])
        del args[i:i + 2]
    fresh = "--fresh" in args
    args = [a for a in args if a != "--fresh"]
    game = os.path.abspath(args[0]) if args else os.path.join(ROOT, "build", "release", "app",
                                                              "game")
    kinds = stage_table()
    levels = schedule(kinds, cycles)
    table = table_poses()
    entries, own = ({}, {}) if fresh else read_plan()
    entries.pop("default", None)
    every = [n for k in ("normal", "bonus", "vip", "boss") for n in kinds[k]]
    work = tempfile.mkdtemp(prefix="autoplay_plan_")
    lab = Lab(game, work, every)
    snapshots = {1: None}  # level -> the saved folder before it (None: a fresh folder)
    seen = {}  # template -> the levels it came up on so far
    try:
        for level, kind, name in levels:
            seen.setdefault(name, []).append(level)

            def checks(tile_poses, extra):
                e = dict(entries)
                e[name] = tile_poses
                o = dict(own)
                if extra:
                    o[extra[0]] = extra[1]
                out = []
                for l in seen[name]:
                    out.append((snapshots[l], 1, l, e, o))
                    if l > 1:
                        out.append((snapshots[l - 1], 2, l, e, o))
                return out

            def first_winner(pool, tries):
                """The first of `tries` that wins every check, or None."""
                jobs = [[pool.submit(lab.wins, *c) for c in checks(*t)] for t in tries]
                for t, fs in zip(tries, jobs):
                    if all(f.result() for f in fs):
                        return t
                return None

            rng = random.Random(level)
            rounds = ROUNDS.get(kind, 1)
            found = None
            with concurrent.futures.ThreadPoolExecutor(os.cpu_count() or 4) as pool:
                if name in entries:
                    found = first_winner(pool, [(entries[name], None)])
                for batch in range(40):
                    if found:
                        break
                    if batch == 0:
                        tries = [((0, [pose] * rounds), None) for pose in POSES]
                    else:
                        tries = []
                        for i in range(24):
                            pose = "%s_%d_%d" % (name, level, batch * 100 + i)
                            base = table[rng.choice(POSES[:8])]
                            tries.append(((0, [pose] * rounds),
                                          (pose, variant(rng, base, 0.1 + 0.02 * batch))))
                    found = first_winner(pool, tries)
            if not found:
                sys.exit("no winning pose found for level %d (%s) on levels %s" %
                         (level, name, seen[name]))
            (tile, poses), extra = found
            if extra:
                own[extra[0]] = extra[1]
            entries[name] = (tile, poses)
            # The folder before the next level: this one played on a copy of its own.
            folder = os.path.join(work, "before_%d" % (level + 1))
            if snapshots[level]:
                shutil.copytree(snapshots[level], folder)
            plan = os.path.join(work, "plan.txt")
            with open(plan, "w") as f:
                f.write(lab.plan(entries, own))
            lines = lab.run(folder, 1, plan)
            if len(lines) != 1 or ", won," not in lines[0]:
                sys.exit("level %d did not win again: %s" % (level, lines))
            snapshots[level + 1] = folder
            print("level %d %s: tile %d, %s (%d runs so far)" %
                  (level, name, tile, " ".join(poses), lab.count), flush=True)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    missing = [n for n in every if n not in entries]
    if missing:
        sys.exit("templates that %d cycles never reach: %s" % (cycles, " ".join(missing)))
    used = {p for _, poses in entries.values() for p in poses}
    own = {n: p for n, p in own.items() if n in used}
    header = []
    for line in open(PLAN):
        if not line.startswith("#"):
            break
        header.append(line.rstrip("\n"))
    ordered = {n: entries[n] for n in every}
    with open(PLAN, "w") as f:
        f.write("\n".join(header) + "\n\n" + plan_text({}, own) +
                "\n# template         tile  poses\n" + plan_text(ordered, {}))
    print("wrote", PLAN)


if __name__ == "__main__":
    main()
