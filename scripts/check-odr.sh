#!/usr/bin/env bash
# Fails when one class, struct, union or enum name is defined in more than one file: two
# definitions of one fully qualified name in one program break the one-definition rule, and
# which of them a caller gets (its defaults, its layout) is then up to the linker.
#   scripts/check-odr.sh        (about a second; reads the sources, needs no build)
#
# The definitions are listed by Universal Ctags. Types in anonymous namespaces and types local
# to a function are private to their file and left out; template specialisations count with
# their arguments. A link-time-optimised build with -Wodr sees fewer of these: it compares only
# layouts of types shared through a symbol, so two definitions that differ in their defaults
# (or in a type no symbol carries) pass it.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! ctags --version 2>/dev/null | grep -q "Universal Ctags"; then
  echo "check-odr: needs Universal Ctags (the Debian package universal-ctags)" >&2
  exit 2
fi
folders=()
for d in app arcade bench character core engine fuzz garage meta online paint platform race tests ui; do
  [ -d "$d" ] && folders+=("$d")
done
ctags -R -f - --languages=C++ --langmap=C++:+.h --kinds-C++=csgu --fields=+nKZs \
  --fields-C++=+{specialization} --extras=-q "${folders[@]}" |
  awk -F'\t' '
    {
      name = $1; file = $2; scope = ""; scopekind = ""; spec = ""; line = ""
      for (i = 4; i <= NF; i++) {
        if ($i ~ /^scope:/) { s = substr($i, 7); scopekind = substr(s, 1, index(s, ":") - 1); scope = substr(s, index(s, ":") + 1) }
        else if ($i ~ /^specialization:/) spec = substr($i, 16)
        else if ($i ~ /^line:/) line = substr($i, 6)
      }
      if (name ~ /^__anon/ || scope ~ /__anon/ || scopekind == "function") next
      q = (scope == "" ? name : scope "::" name) spec
      if (!((q, file) in seen)) { seen[q, file] = 1; count[q]++; where[q] = where[q] "\n    " file ":" line }
    }
    END {
      bad = 0
      for (q in count) if (count[q] > 1) { print q " is defined in " count[q] " files:" where[q]; bad++ }
      if (bad) { print bad " type name(s) defined more than once; keep one definition of each."; exit 1 }
    }'
echo "check-odr: every type name has one definition"
