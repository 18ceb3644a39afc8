#!/usr/bin/env bash
# The layers' rule, read from the includes: the front ends (the windows, the
# command line, the page's module) reach the rules, the spreadsheet files and
# the output only through app/, and no front end leans on another; app/ knows
# no front end. Prints each include that breaks it and fails if there is one.
set -euo pipefail
cd "$(dirname "$0")/.."

broken=0
check() {  # folder, pattern of forbidden includes, reason
  local hits
  hits=$(grep -rnE "^[[:space:]]*#[[:space:]]*include[[:space:]]*\"($2)/" "$1" --include='*.h' --include='*.cpp' || true)
  if [ -n "$hits" ]; then
    printf '%s: %s\n' "$3" "$1"
    printf '%s\n' "$hits" | sed 's/^/  /'
    broken=1
  fi
}

check src/ui 'analysis|spreadsheet|output|cli' "front ends reach the rules only through app/"
check src/cli 'analysis|spreadsheet|output|ui' "front ends reach the rules only through app/"
check web/module 'analysis|spreadsheet|output|cli|ui' "front ends reach the rules only through app/"
check src/app 'ui|cli' "app/ knows no front end"
check src/analysis 'app|ui|cli|output|platform|spreadsheet' "the analysis is pure"

exit "$broken"
