#!/usr/bin/env python3
"""Finds a plan for `game --autoplay`: for each stage of the first cycle, a weapon tile and a
pose that win it on the first try, and writes tests/data/autoplay/plan.txt.

Stage by stage it runs the game headless on fresh data folders (many at once), first with the
poses of assets/poses/poses.txt, then with random variations of them (kept as the plan's own
"pose" lines), and keeps the first that wins. The game is deterministic, so a plan found here
wins the same way in every run of the same build.

    tools/find_autoplay_plan.py [build/release/app/game] [--from LEVEL]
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


def cycle_templates():
    """The templates of levels 1..11 in play order, from the stage table."""
    kinds = {"normal": [], "bonus": [], "vip": [], "boss": []}
    for line in open(os.path.join(ROOT, "assets", "stages", "stages.txt")):
        words = line.split()
        if len(words) >= 3 and words[0] == "stage" and words[1] in kinds:
            kinds[words[1]].append(words[2])
    normal = iter(kinds["normal"])
    order = []
    for p in range(11):
        kind = {3: "bonus", 8: "vip", 10: "boss"}.get(p, "normal")
        order.append((next(normal) if kind == "normal" else kinds[kind][0], kind))
    return order


def table_poses():
    poses = {}
    for line in open(os.path.join(ROOT, "assets", "poses", "poses.txt")):
        words = line.split()
        if words and not words[0].startswith("#"):
            poses[words[0]] = (words[1], [float(x) for x in words[2:]])
    return poses


def plan_text(entries, own):
    lines = ["pose %s %s %s" % (n, p[0], " ".join("%.4f" % x for x in p[1]))
             for n, p in own.items()]
    lines += ["%-18s %-5d %s" % (t, tile, " ".join(poses)) for t, (tile, poses) in entries.items()]
    return "\n".join(lines) + "\n"


def wins(game, level, entries, own):
    folder = tempfile.mkdtemp(prefix="autoplay_plan_")
    try:
        plan = os.path.join(folder, "plan.txt")
        with open(plan, "w") as f:
            f.write(plan_text(entries, own))
        try:
            run = subprocess.run([game, "--headless", "--autoplay", str(level), "--plan", plan,
                                  "--data", os.path.join(folder, "data")],
                                 capture_output=True, text=True, timeout=600)
        except subprocess.TimeoutExpired:
            return False
        lines = [l for l in run.stdout.splitlines() if l.startswith("level ")]
        return len(lines) >= level and ", won," in lines[level - 1]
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
    args = [a for a in sys.argv[1:]]
    start = 1
    if "--from" in args:
        start = int(args[args.index("--from") + 1])
        del args[args.index("--from"):args.index("--from") + 2]
    game = args[0] if args else os.path.join(ROOT, "build", "release", "app", "game")
    table = table_poses()
    order = cycle_templates()
    entries, own = {}, {}
    if start > 1:  # keep what the current plan says for the earlier stages
        for line in open(PLAN):
            words = line.split("#")[0].split()
            if len(words) >= 3 and words[0] == "pose":
                own[words[1]] = (words[2], [float(x) for x in words[3:]])
            elif len(words) >= 3 and words[0] != "default":
                entries[words[0]] = (int(words[1]), words[2:])
    for level in range(start, 12):
        name, kind = order[level - 1]
        rng = random.Random(level)
        found = None
        for batch in range(30):
            if batch == 0:
                tries = [((tile, pose), None) for tile in (0, 1) for pose in POSES]
            else:
                tries = []
                for i in range(24):
                    pose = "%s_%d_%d" % (name, batch, i)
                    base = table[rng.choice(POSES[:8])]
                    tries.append(((rng.choice((0, 0, 1)), pose),
                                  (pose, variant(rng, base, 0.12 + 0.02 * batch))))
            jobs = {}
            with concurrent.futures.ThreadPoolExecutor(os.cpu_count() or 4) as pool:
                for (tile, pose), extra in tries:
                    e = dict(entries)
                    e[name] = (tile, [pose] * ROUNDS.get(kind, 1))
                    o = dict(own)
                    if extra:
                        o[extra[0]] = extra[1]
                    jobs[pool.submit(wins, game, level, e, o)] = (tile, pose, extra)
                results = {jobs[f]: f.result() for f in jobs}
            for t in tries:
                key = (t[0][0], t[0][1], t[1])
                if results.get(key):
                    found = key
                    break
            if found:
                break
        if not found:
            sys.exit("no winning pose found for level %d (%s)" % (level, name))
        tile, pose, extra = found
        if extra:
            own[pose] = extra[1]
        entries[name] = (tile, [pose] * ROUNDS.get(kind, 1))
        print("level %d %s: tile %d, %s" % (level, name, tile, pose), flush=True)
    header = []
    for line in open(PLAN):
        if not line.startswith("#"):
            break
        header.append(line.rstrip("\n"))
    header = "\n".join(header)
    with open(PLAN, "w") as f:
        f.write(header + "\n" + plan_text({}, own) + "\n# template         tile  poses\n" +
                plan_text(entries, {}) + "%-18s %-5d %s\n" % ("default", 0, "strike_low"))
    print("wrote", PLAN)


if __name__ == "__main__":
    main()
