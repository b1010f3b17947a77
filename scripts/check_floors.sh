#!/usr/bin/env bash
# The floors of src/ run one way, top down: a folder may include from and link only its own floor
# and the floors below it. Fails, naming each case, when
#   - a source in src/<floor>/ includes "<higher floor>/...",
#   - a CMakeLists.txt in src/<floor>/ names a library defined on a higher floor,
#   - the top-level CMakeLists.txt lists its folders out of floor order (bottom up), or misses one
#     that has a CMakeLists.txt.
# Usage: scripts/check_floors.sh [project folder]   (default: the one holding this script)
set -euo pipefail
root=${1:-"$(dirname "$0")/.."}
cd "$root"

# Top down. Floors without a folder yet are checked as soon as their folder appears.
floors=(app shell startup dataupdate operator transmission courses sites printing shared controls platform)
declare -A rank
for i in "${!floors[@]}"; do rank[${floors[$i]}]=$i; done

failures=()

# CMake text without comments and quoted strings, so only commands and names remain.
cmake_code() {
  awk '{
    out = ""
    for (i = 1; i <= length($0); i++) {
      c = substr($0, i, 1)
      if (instr) { if (c == "\\") i++; else if (c == "\"") instr = 0; continue }
      if (c == "\"") { instr = 1; continue }
      if (c == "#") break
      out = out c
    }
    print out
  }' "$1"
}

# Includes.
while IFS= read -r line; do
  file=${line%%:*}
  target=${line#*:}
  rest=${file#src/}
  floor=${rest%%/*}
  other=${target%%/*}
  if [ -n "${rank[$floor]:-}" ] && [ -n "${rank[$other]:-}" ] && [ "${rank[$other]}" -lt "${rank[$floor]}" ]; then
    failures+=("$file includes \"$target\": $other stands above $floor")
  fi
done < <(grep -rE --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.cc' \
              '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]+/' src 2>/dev/null |
         sed -E 's/^([^:]+):[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]+)".*/\1:\2/' | sort)

# Libraries: the floor of every target defined under src/, then every name each CMakeLists.txt uses.
declare -A target_floor
mapfile -d '' lists < <(find src -name CMakeLists.txt -print0 | sort -z)
for list in "${lists[@]}"; do
  rest=${list#src/}
  floor=${rest%%/*}
  [ -n "${rank[$floor]:-}" ] || continue
  while IFS= read -r name; do
    target_floor[$name]=$floor
  done < <(cmake_code "$list" | tr '\n' ' ' |
           grep -oE '(vestramil_library|add_library|add_executable)\([[:space:]]*[A-Za-z0-9_.+-]+' |
           sed -E 's/.*\([[:space:]]*//')
done
for list in "${lists[@]}"; do
  rest=${list#src/}
  floor=${rest%%/*}
  [ -n "${rank[$floor]:-}" ] || continue
  while IFS= read -r name; do
    other=${target_floor[$name]:-}
    if [ -n "$other" ] && [ "${rank[$other]}" -lt "${rank[$floor]}" ]; then
      failures+=("$list names the library $name of $other, which stands above $floor")
    fi
  done < <(cmake_code "$list" | grep -oE '[A-Za-z0-9_.+-]+' | sort -u)
done

# The top-level list of folders: bottom up, and every folder with a CMakeLists.txt in it.
if [ -f CMakeLists.txt ]; then
  listed=$(cmake_code CMakeLists.txt | tr '\n' ' ' |
           sed -nE 's/.*set\([[:space:]]*VESTRAMIL_SOURCE_DIRS([^)]*)\).*/\1/p')
  previous=""
  for dir in $listed; do
    floor=${dir%%/*}
    if [ -z "${rank[$floor]:-}" ]; then
      failures+=("CMakeLists.txt lists src/$dir, which is on no floor")
    elif [ -n "$previous" ] && [ "${rank[$floor]}" -gt "${rank[$previous]}" ]; then
      failures+=("CMakeLists.txt lists src/$dir after a folder of $previous: folders go bottom up")
    fi
    [ -n "${rank[$floor]:-}" ] && previous=$floor
  done
  for list in "${lists[@]}"; do
    dir=${list#src/}
    dir=${dir%/CMakeLists.txt}
    case " $listed " in
      *" $dir "*) ;;
      *) parent=no
         for d in $listed; do [[ "$dir" == "$d"/* ]] && parent=yes; done
         [ "$parent" = yes ] || failures+=("src/$dir has a CMakeLists.txt but CMakeLists.txt does not list it") ;;
    esac
  done
fi

if [ ${#failures[@]} -gt 0 ]; then
  echo "Floors run one way, top down: ${floors[*]}." >&2
  printf '  %s\n' "${failures[@]}" >&2
  exit 1
fi
echo "Floors run one way."
