#!/usr/bin/env bash
# The rules and storage of a section stand apart from its windows: the windows live in folders of
# their own (src/courses/finestra, src/sites/finestre, ...), and a file at the root of src/courses,
# src/sites or src/operator includes no Qt Widgets header and no header of a window. A window's
# header is one in such a folder, or one that includes a Qt Widgets header or a window's header.
# Fails, naming each case.
# Usage: scripts/check_widgets.sh [project folder] [folder of the Qt Widgets headers]
set -euo pipefail
root=${1:-"$(dirname "$0")/.."}
widgets=${2:-}
if [ -z "$widgets" ]; then
  headers=$(qtpaths6 --query QT_INSTALL_HEADERS 2>/dev/null || qmake6 -query QT_INSTALL_HEADERS 2>/dev/null || true)
  for d in "$headers/QtWidgets" /usr/include/*/qt6/QtWidgets /usr/include/qt6/QtWidgets; do
    if [ -d "$d" ]; then widgets=$d; break; fi
  done
fi
if [ -z "$widgets" ] || [ ! -d "$widgets" ]; then
  echo "No folder of Qt Widgets headers found${widgets:+ at $widgets}: name it as the second argument." >&2
  exit 2
fi
cd "$root"

sections="courses sites operator"

# Every include of every source under src/: file, then <name> or "name".
report=$(
  {
    ls -1 "$widgets"
    echo "--"
    find src -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.cc' \) | sort
    echo "--"
    grep -rE --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.cc' \
         '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"][^>"]+[>"]' src 2>/dev/null |
      sed -E 's/^([^:]+):[[:space:]]*#[[:space:]]*include[[:space:]]*([<"][^>"]+[>"]).*/\1\t\2/' | sort || true
  } | awk -v sections="$sections" '
    BEGIN { FS = "\t"; part = 0; split(sections, s, " "); for (i in s) section[s[i]] = 1 }
    $0 == "--" { part++; next }
    part == 0 { widget[$0] = 1; next }
    part == 1 { exists[$0] = 1; next }
    {
      file = $1; inc = $2
      n[file]++; target[file, n[file]] = inc
    }
    # The file an include "name" means: from src/, else beside the including file.
    function resolve(file, name,   dir) {
      if (("src/" name) in exists) return "src/" name
      dir = file; sub(/\/[^\/]*$/, "", dir)
      return dir "/" name
    }
    function widgetHeader(inc,   name) {
      if (inc !~ /^</) return 0
      name = substr(inc, 2, length(inc) - 2)
      sub(/^QtWidgets\//, "", name)
      return name in widget
    }
    # A file in a window folder: src/<section>/<folder>/...
    function inRoom(path,   p) {
      if (split(path, p, "/") < 4) return 0
      return p[1] == "src" && (p[2] in section)
    }
    function atRoot(path,   p) { return split(path, p, "/") == 3 && (p[2] in section) }
    END {
      # Why each header is a window header, found until nothing more changes.
      for (f in exists) if (inRoom(f)) why[f] = "it is in a window folder"
      for (key in target) {
        split(key, k, SUBSEP)
        if (!(k[1] in why) && widgetHeader(target[key])) why[k[1]] = "it includes " target[key]
      }
      do {
        changed = 0
        for (key in target) {
          split(key, k, SUBSEP)
          if (k[1] in why || target[key] !~ /^"/) continue
          h = resolve(k[1], substr(target[key], 2, length(target[key]) - 2))
          if (h in why) { why[k[1]] = "it includes " target[key]; changed = 1 }
        }
      } while (changed)
      for (key in target) {
        split(key, k, SUBSEP)
        file = k[1]; inc = target[key]
        if (!atRoot(file)) continue
        if (widgetHeader(inc)) print file " includes " inc ", a Qt Widgets header"
        else if (inc ~ /^"/) {
          h = resolve(file, substr(inc, 2, length(inc) - 2))
          if (h in why) print file " includes " inc ", a window header (" why[h] ")"
        }
      }
    }' | sort
)

if [ -n "$report" ]; then
  echo "Rules and storage at the root of src/{${sections// /,}} include no widgets; windows go in a folder of their own." >&2
  sed 's/^/  /' <<<"$report" >&2
  exit 1
fi
echo "Rules stand apart from their windows."
