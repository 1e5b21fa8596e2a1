#!/usr/bin/env bash
# Checks that every include of the program's code points down the layering:
#   engine < platform < library < fight (its data/ folder lowest inside it) and sdk < game
#   < content < app.
# fight and sdk stand side by side and include neither each other. The engine's backends are
# seen by nothing above the engine but app/, which picks the backend to run on. A relative
# include stays within its folder. Prints every include that points up and exits 1 when there
# is one. Usage: tools/check_layers.sh [repo-dir]
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

modules=(engine platform library fight sdk game content app)
existing=()
for m in "${modules[@]}"; do [[ -d $m ]] && existing+=("$m"); done
if [[ ${#existing[@]} -eq 0 ]]; then
    echo "check_layers: no module folder under $(pwd)" >&2
    exit 2
fi

report=$(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' \
             --include='*.h' --include='*.cpp' "${existing[@]}" | sort | awk '
    # The layer of a path as rank and name; equal ranks of other names may not see each other.
    function layer(path) {
        if (path ~ /^engine\/backends\//) { rank = 1; name = "backends" }
        else if (path ~ /^engine\//) { rank = 0; name = "engine" }
        else if (path ~ /^platform\//) { rank = 2; name = "platform" }
        else if (path ~ /^library\//) { rank = 3; name = "library" }
        else if (path ~ /^fight\/data\//) { rank = 4; name = "fight_data" }
        else if (path ~ /^fight\//) { rank = 5; name = "fight" }
        else if (path ~ /^sdk\//) { rank = 5; name = "sdk" }
        else if (path ~ /^game\//) { rank = 6; name = "game" }
        else if (path ~ /^content\//) { rank = 7; name = "content" }
        else if (path ~ /^app\//) { rank = 8; name = "app" }
        else { rank = -1; name = "" }
    }
    {
        split($0, part, ":")
        file = part[1]; line = part[2]
        target = $0
        sub(/^[^"]*"/, "", target); sub(/".*/, "", target)
        layer(target); to_rank = rank; to_name = name
        if (to_rank < 0) next  # a relative include or a third-party header
        layer(file); from_rank = rank; from_name = name
        bad = ""
        if (to_name == "backends") {
            if (from_name != "backends" && from_name != "app") bad = "the engine'"'"'s backends"
        } else if (from_name == "backends") {
            if (to_name != "engine") bad = "above the engine"
        } else if (to_rank > from_rank) {
            bad = "a higher layer"
        } else if (to_rank == from_rank && to_name != from_name) {
            bad = "a sibling layer"
        }
        if (bad != "") printf "%s:%s: %s includes %s (%s)\n", file, line, from_name, target, bad
    }')
violations=0
if [[ -n $report ]]; then
    echo "$report"
    violations=$(wc -l <<<"$report")
fi

if ((violations > 0)); then
    echo "check_layers: $violations include(s) point up the layering" >&2
    exit 1
fi
echo "check_layers: every include points down the layering"
