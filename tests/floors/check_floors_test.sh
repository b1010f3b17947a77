#!/usr/bin/env bash
# The floor check on small made-up trees: each case must pass or fail as stated.
set -uo pipefail
check=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

# A tree of three floors that stand right: operator on shared on platform.
base() {
  rm -rf "$work/t"
  mkdir -p "$work/t/src/platform/ui" "$work/t/src/shared" "$work/t/src/operator"
  cat >"$work/t/CMakeLists.txt" <<'CM'
set(VESTRAMIL_SOURCE_DIRS
  platform/ui platform/doc
  shared
  printing sites courses transmission operator
  app)
CM
  echo 'vestramil_library(platform_ui SHARED SOURCES ui.cpp)' >"$work/t/src/platform/ui/CMakeLists.txt"
  echo 'vestramil_library(shared SOURCES a.cpp DEPENDS platform_ui)' >"$work/t/src/shared/CMakeLists.txt"
  printf '# The operator, not the shell.\nvestramil_library(operator SOURCES o.cpp DEPENDS shared)\n' \
    >"$work/t/src/operator/CMakeLists.txt"
  printf '#include "platform/ui/interaction.h"\n#include <QString>\n' >"$work/t/src/shared/a.cpp"
  printf '#include "shared/a.h"\n#include "operator/o.h"\n// #include "app/x.h" is a comment\n' >"$work/t/src/operator/o.cpp"
}

check_args=()
source "$(dirname "$0")/expect.sh"

base
expect pass "" "a tree that stands right"

base
echo '#include "operator/o.h"' >>"$work/t/src/shared/a.cpp"
expect fail 'src/shared/a.cpp includes "operator/o.h": operator stands above shared' "an include up a floor"

base
mkdir -p "$work/t/src/printing" "$work/t/src/courses"
echo '  #  include "courses/corsi.h"' >"$work/t/src/printing/stampa.h"
expect fail 'src/printing/stampa.h includes "courses/corsi.h"' "an include up between floors that are new"

base
mkdir -p "$work/t/src/printing" "$work/t/src/courses/finestra"
echo '#include "courses/finestra/corsi.h"' >"$work/t/src/printing/stampa.cpp"
expect fail 'src/printing/stampa.cpp includes "courses/finestra/corsi.h": courses stands above printing' \
  "an include up into a window folder"

base
mkdir -p "$work/t/src/courses/finestra"
echo '#include "app/main.h"' >"$work/t/src/courses/finestra/corsi.cpp"
expect fail 'src/courses/finestra/corsi.cpp includes "app/main.h": app stands above courses' "an include up from a window folder"

base
mkdir -p "$work/t/src/courses/finestra"
printf '#include "courses/finestra/corsi.h"\n#include "shared/a.h"\n' >"$work/t/src/courses/finestra/corsi.cpp"
expect pass "" "a window folder on its own floor"

base
echo 'vestramil_library(shared SOURCES a.cpp DEPENDS platform_ui operator)' >"$work/t/src/shared/CMakeLists.txt"
expect fail 'src/shared/CMakeLists.txt names the library operator of operator' "a library linking one above it"

base
printf 'set(deps platform_ui)\nforeach(lib operator)\n  list(APPEND deps ${lib})\nendforeach()\nvestramil_library(shared SOURCES a.cpp DEPENDS ${deps})\n' \
  >"$work/t/src/shared/CMakeLists.txt"
expect fail 'names the library operator' "a library linking one above it through a variable"

base
printf '# operator is named in a comment\nvestramil_library(shared SOURCES a.cpp DEPENDS platform_ui)\nmessage(STATUS "operator")\n' \
  >"$work/t/src/shared/CMakeLists.txt"
expect pass "" "names in comments and strings"

base
mkdir -p "$work/t/src/controls/velbox"
echo 'vestramil_library(Velbox SHARED SOURCES v.cpp DEPENDS platform_ui)' >"$work/t/src/controls/velbox/CMakeLists.txt"
expect fail 'src/controls/velbox has a CMakeLists.txt but CMakeLists.txt does not list it' "a folder left out of the build"

base
sed -i 's/^  shared$/  operator shared/' "$work/t/CMakeLists.txt"
expect fail 'CMakeLists.txt lists src/shared after a folder of operator' "folders out of floor order"

exit $failed
