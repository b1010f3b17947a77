#!/usr/bin/env bash
# The widget check on small made-up trees, with a made-up folder of Qt Widgets headers: each case
# must pass or fail as stated.
set -uo pipefail
check=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

mkdir -p "$work/qt"
for h in QtWidgets QWidget QDialog QTabWidget QLineEdit QToolButton qwidget.h; do : >"$work/qt/$h"; done

# Courses with a rule at the root and a window in its folder; a shared rule and a button above Qt.
base() {
  rm -rf "$work/t"
  mkdir -p "$work/t/src/courses/finestra" "$work/t/src/sites/finestre" "$work/t/src/operator" \
           "$work/t/src/shared" "$work/t/src/platform/ui"
  printf '#pragma once\n#include <QToolButton>\n' >"$work/t/src/platform/ui/pulsante.h"
  printf '#pragma once\n#include <QString>\n#include <QStringList>\n' >"$work/t/src/shared/testi.h"
  printf '#pragma once\n#include "platform/ui/pulsante.h"\n' >"$work/t/src/shared/barra.h"
  printf '#pragma once\n#include <QString>\n#include "shared/testi.h"\n' >"$work/t/src/courses/regola.h"
  printf '#include "courses/regola.h"\n#include <QVariant>\n// #include <QWidget> was here\n' \
    >"$work/t/src/courses/regola.cpp"
  printf '#pragma once\n#include <QDialog>\n#include "courses/regola.h"\n' >"$work/t/src/courses/finestra/corsi.h"
  printf '#include "courses/finestra/corsi.h"\n#include <QLineEdit>\n#include "shared/barra.h"\n' \
    >"$work/t/src/courses/finestra/corsi.cpp"
  printf '#pragma once\n#include "courses/regola.h"\n' >"$work/t/src/courses/finestra/interfaccia.h"
  printf '#include "sites/finestre/componen.h"\n#include <QWidget>\n' >"$work/t/src/sites/finestre/componen.cpp"
  printf '#pragma once\n#include <QString>\n' >"$work/t/src/sites/finestre/componen.h"
  printf '#include "shared/testi.h"\n' >"$work/t/src/sites/liste.cpp"
  printf '#include "shared/testi.h"\n' >"$work/t/src/operator/regole.cpp"
}

check_args=("$work/qt")
source "$(dirname "$0")/expect.sh"

base
expect pass "" "rules at the root, windows in their folders"

base
echo '#include <QWidget>' >>"$work/t/src/courses/regola.cpp"
expect fail 'src/courses/regola.cpp includes <QWidget>, a Qt Widgets header' "a rule that includes QWidget"

base
printf '#pragma once\n  #  include <QTabWidget>\n' >"$work/t/src/courses/schede.h"
expect fail 'src/courses/schede.h includes <QTabWidget>' "a header at the root that includes a widget"

base
echo '#include <QtWidgets/QLineEdit>' >>"$work/t/src/operator/regole.cpp"
expect fail 'src/operator/regole.cpp includes <QtWidgets/QLineEdit>' "a widget named with its module"

base
echo '#include <QtWidgets>' >>"$work/t/src/sites/liste.cpp"
expect fail 'src/sites/liste.cpp includes <QtWidgets>' "the whole module"

base
echo '#include "courses/finestra/interfaccia.h"' >>"$work/t/src/courses/regola.cpp"
expect fail 'includes "courses/finestra/interfaccia.h", a window header (it is in a window folder)' \
  "a header of the window's folder, even without widgets"

base
echo '#include "shared/barra.h"' >>"$work/t/src/sites/liste.cpp"
expect fail 'src/sites/liste.cpp includes "shared/barra.h", a window header (it includes "platform/ui/pulsante.h")' \
  "a header that reaches a widget through another"

base
echo '#include "sites/finestre/componen.h"' >>"$work/t/src/operator/regole.cpp"
expect fail 'src/operator/regole.cpp includes "sites/finestre/componen.h"' "a window of another section"

base
mkdir -p "$work/t/src/printing"
echo '#include <QDialog>' >"$work/t/src/printing/anteprima.cpp"
expect pass "" "widgets outside the sections' roots"

base
rm -rf "$work/t/qt-missing"
out=$(bash "$check" "$work/t" "$work/t/qt-missing" 2>&1)
if [ $? -eq 2 ] && grep -qF "No folder of Qt Widgets headers" <<<"$out"; then
  echo "ok: no Qt headers to compare with"
else
  echo "FAILED: no Qt headers to compare with"
  echo "$out"
  failed=1
fi

exit $failed
