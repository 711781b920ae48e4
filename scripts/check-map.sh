#!/usr/bin/env bash
# The claims of src/README.md, each a check of the code. The map names the
# check beside its claim; this script holds them:
#
#   scripts/check-map.sh                 every claim; exits 1 when one fails
#   scripts/check-map.sh <claim>...      the claims named
#   scripts/check-map.sh list            the claims and what each says
#   scripts/check-map.sh where <table>   the lines of src/ holding SQL on a table
#                                        (or naming it, for SQL put together)
#
# A claim that fails prints the lines that break it. ctest runs the whole
# check as `MapClaims`. The SQL a check sees is what the source spells out:
# a statement keyword before a table's name (also behind "alias." or a "%1"
# prefix); where code puts a statement together from a table's name, the
# name as a string of its own counts too (the finder, the fee rule, zbgjb).
# A name made at run time is not seen.
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root" || exit 2

# Claims whose rule the code is still being brought to: they are checked
# and printed, but do not fail the run while named here. Drop a name once
# its claim holds.
pending=(
  mark-mirror # the open project's mirror of the mark read through one function
)

# Comments left out of grep's "file:line:text" lines: a line that is one, and
# the end of a line behind "//" (the line stays when what it looked for
# remains before it; `$1`, an extended regex, "" for none, case aside).
code_only() {
  LOOK="${1:-}" perl -ne 'my ($c) = /^[^:]+:\d+:(.*)$/ or next; next if $c =~ m{^\s*(//|\*)};
    $c =~ s{//.*$}{}; print if $ENV{LOOK} eq "" || $c =~ /$ENV{LOOK}/i'
}

# The SQL lines naming one of the tables `$1` (an extended regex of names):
# a statement keyword before the name.
sql_on() {
  local re="(from|into|update|join|table( if (not )?exists)?)[[:space:]]+[\"'\`[]?([A-Za-z_]+\.)?(%[0-9])?($1)\b"
  git grep -nIiE "$re" -- 'src/*.cpp' 'src/*.h' | code_only "$(printf '%s' "$re" | sed 's/\[\[:space:\]\]/\\s/g')"
}

# The same and the lines naming one of the tables as a string of its own, as
# code that puts a statement together with the name does.
names_on() {
  { sql_on "$1"; git grep -nIE "\"($1)\"" -- 'src/*.cpp' 'src/*.h' | code_only; } | sort -t: -k1,1 -k2,2n -u
}

# The lines of the input whose file is none of the homes (path prefixes
# under src/: common/headerstore. for headerstore.h and .cpp).
outside() {
  local pattern
  pattern="^src/($(IFS='|'; echo "$*" | sed 's/\./\\./g'))[^:]*:"
  grep -vE "$pattern" || true
}

# ----- the claims ------------------------------------------------------------

declare -A says
claims=()
claim() { claims+=("$1"); says[$1]="$2"; }

claim store-header "SQL on a result file's info only in common/headerstore (qf_bc.mdb's own info read by libraries/rulelibrary and reports/ratesheets)"
check_store-header() { sql_on 'info' | outside common/headerstore. libraries/rulelibrary. reports/ratesheets.; }

claim store-fee-result "SQL on gystablenr, gystableres, flhz, qfhzb1 only in common/feeresultstore"
check_store-fee-result() { sql_on 'gystablenr|gystableres|flhz|qfhzb1' | outside common/feeresultstore.; }

claim store-estimate-rows "SQL on dejg and data only in project/estimaterows"
check_store-estimate-rows() { sql_on 'dejg|data' | outside project/estimaterows.; }

claim store-bill-items "SQL on fbgc only in estimate/billitemstore"
check_store-bill-items() { sql_on 'fbgc' | outside estimate/billitemstore.; }

claim store-base-prices "SQL on nhcl only in estimate/basepricestore"
check_store-base-prices() { sql_on 'nhcl' | outside estimate/basepricestore.; }

claim store-unit-prices "SQL on cljg only in estimate/unitpricestore"
check_store-unit-prices() { sql_on 'cljg' | outside estimate/unitpricestore.; }

claim store-supp "SQL on bccltab, bccj, bcbh only in estimate/suppstore"
check_store-supp() { sql_on 'bccltab|bccj|bcbh' | outside estimate/suppstore.; }

claim self-quotas "zbdek.mdb's quotas (desm by zbdebh) read in estimate/selfquotareader, written in libraries/selfquotastore; its print table zbgjb filled by libraries/selfquotatable and listed by reports/listspecs; desm, de, xm and khk elsewhere are the quota books'"
check_self-quotas() {
  git grep -nIE 'zbdebh' -- 'src/*.cpp' 'src/*.h' | code_only |
    outside estimate/selfquotareader. libraries/selfquotastore.
  names_on 'zbgjb' | outside libraries/selfquotatable. reports/listspecs.
  sql_on 'desm|de|xm|khk' | outside estimate/selfquotareader. libraries/selfquotastore. estimate/quotabooks. \
    estimate/quotafinders. estimate/temptables. adjust/bookrows.
}

claim mix-library "SQL on hntsj.mdb's tables only in the mix library's files (libraries/mixlibrary, mixserials, mixfirststates, mixprint, mixlayout, mixfamilies) and the mix sheet's read of the print table hntprt (reports/mixsheets)"
check_mix-library() {
  local tables
  tables="$(sed -nE 's/^[[:space:]]*create table (if not exists )?["`]?([A-Za-z0-9_]+).*/\2/Ip' \
              data/hntsj.mdb.sql data/schema/hntsjlater.sql | sort -u | paste -sd'|')"
  sql_on "$tables" | outside libraries/mixlibrary libraries/mixserials. libraries/mixfirststates. \
    libraries/mixprint. libraries/mixlayout. libraries/mixfamilies. reports/mixsheets.
}

claim fee-rule "SQL on qf_bc.mdb's tables in fees/supplementaryrule (the rates a run takes), libraries/rulelibrary (the rule editor) and reports/ratesheets (the rate sheets) only"
check_fee-rule() {
  names_on '3l|4l|jtc3prt|jtc4prt|jtcfl3|jtcfl4|qyglfl3|qyglfl4' |
    outside fees/supplementaryrule. libraries/rulelibrary. reports/ratesheets.
}

claim mark "the mark qfid read as none, current or stale by feeresult::markOf alone: no code outside common/feeresultstore compares it"
check_mark() {
  git grep -nE 'qfid[^;]*(==|!=|toInt|toBool|toDouble)|(==|!=)[^;]*qfid' -- 'src/*.cpp' 'src/*.h' | code_only |
    grep -v 'markOf(' | outside common/feeresultstore.
}

claim mark-mirror "the open project's mirror of the mark (OpenProject::feesCalculated) set and read only in common/staleflags and common/openproject, and set by the fee run's end (fees/feerun)"
check_mark-mirror() {
  git grep -nIw 'feesCalculated' -- 'src/*.cpp' 'src/*.h' | code_only |
    outside common/staleflags. common/openproject. fees/feerun.cpp
}

claim fee-result-reader "the fee result read by one function (readFeeResult) into one type (FeeResult)"
check_fee-result-reader() {
  local types readers
  types="$(git grep -nE '^(struct|class) FeeResult[[:space:]]*(\{|:|$)' -- 'src/*.h')"
  readers="$(git grep -nE '[[:space:]]readFeeResult\(const' -- 'src/*.h')"
  [ "$(printf '%s' "$types" | grep -c .)" -le 1 ] || printf '%s\n' "$types"
  [ "$(printf '%s' "$readers" | grep -c .)" -le 1 ] || printf '%s\n' "$readers"
}

claim rounding "num::roundFmt and num::roundEven called only by common/rounding (every rule by name) and a sheet's column format (reports/sheet.cpp)"
check_rounding() {
  git grep -nE 'num::round(Fmt|Even)\(' -- 'src/*.cpp' 'src/*.h' | code_only | outside common/rounding.cpp common/numtext. reports/sheet.cpp
}

claim unit-analysis "the unit analysis's figures per quota unit of one derivation: feedata::quotaUnitFigures and directQuotaUnitFigures read by reports/unitvaluation alone; the quota-unit chain fees::chargeQuotaUnit fills jagcf/jagcf1 (reports/constrinstallcosts) alone"
check_unit-analysis() {
  git grep -nE 'quotaUnitFigures\(' -- 'src/*.cpp' | outside reports/feereportdata. reports/unitvaluation.cpp
  git grep -nE 'chargeQuotaUnit\(' -- 'src/*.cpp' | outside fees/feechain. reports/constrinstallcosts.cpp
}

claim layouts "every library a working folder is stocked with (app/workfolder) has its layout kind in libraries/librarylayouts, but hntsj.mdb (libraries/mixlayout)"
check_layouts() {
  local f names
  names="$(sed -n '/^const QStringList& libraries()/,/};/p' src/app/workfolder.cpp | grep -oE '"[a-z0-9_]+\.mdb"' | tr -d '"')"
  [ -n "$names" ] || echo "src/app/workfolder.cpp: the list of libraries() not found"
  for f in $names; do
    [ "$f" = hntsj.mdb ] && continue
    grep -q "QStringLiteral(\"$f\"), " src/libraries/librarylayouts.cpp ||
      echo "src/libraries/librarylayouts.cpp: $f: no layout kind"
  done
}

claim finder "every table the data files create is found by 'where <table>', but data1 and gljmc2, which no code reads"
check_finder() {
  local t
  for t in $(sed -nE 's/^[[:space:]]*create table (if not exists )?["`]?([A-Za-z0-9_]+).*/\2/Ip' data/*.sql data/schema/*.sql | sort -u); do
    case "$t" in data1|gljmc2) continue ;; esac
    [ -n "$(names_on "$t")" ] || echo "data: table $t: no SQL found"
  done
}

claim files "every file an entry of 'What each room holds' names stands in its room"
check_files() {
  awk '/^### /{room=$2; next} /^## /{room=""}
       room != "" && /^- `/ {
         line = $0; sub(/ — .*/, "", line)
         while (match(line, /`[^`]+`/)) {
           print room, substr(line, RSTART + 1, RLENGTH - 2); line = substr(line, RSTART + RLENGTH)
         }
       }' src/README.md |
    while read -r room name; do
      case "$name" in
        *.*) [ -e "src/$room/$name" ] || echo "src/README.md: $room/$name: no such file" ;;
        *) [ -e "src/$room/$name.h" ] || [ -e "src/$room/$name.cpp" ] || echo "src/README.md: $room/$name: no such file" ;;
      esac
    done
}

claim every-file "every source file of src/ is named in the map"
check_every-file() {
  local f s
  for f in $(git ls-files 'src/*.cpp' 'src/*.h'); do
    s="$(basename "$f")"; s="${s%.*}"
    grep -qw -- "$s" src/README.md || echo "$f: not in src/README.md"
  done
}

claim checks-named "every check the map names in brackets is one of these, and each of these is named there"
check_checks-named() {
  local named c
  named="$(tr '\n' ' ' <src/README.md | grep -oE '\[checks?: [^]]+\]' | sed -E 's/^\[checks?: //; s/\]$//' | tr ',' '\n' |
           sed -E 's/^ +//; s/ +$//' | grep -v '^$' | sort -u)"
  for c in $named; do [ -n "${says[$c]+x}" ] || echo "src/README.md: [check: $c]: no such check"; done
  for c in "${claims[@]}"; do grep -qx -- "$c" <<<"$named" || echo "scripts/check-map.sh: $c: not named in src/README.md"; done
}

# ----- running them ----------------------------------------------------------

is_pending() { local p; for p in "${pending[@]}"; do [ "$p" = "$1" ] && return 0; done; return 1; }

case "${1:-}" in
  list)
    for c in "${claims[@]}"; do printf '%-20s %s\n' "$c" "${says[$c]}"; done
    exit 0 ;;
  where)
    [ $# -eq 2 ] || { echo "usage: $0 where <table>" >&2; exit 2; }
    names_on "$2"
    exit 0 ;;
esac

run=("$@")
[ ${#run[@]} -gt 0 ] || run=("${claims[@]}")
failed=0
for c in "${run[@]}"; do
  if [ -z "${says[$c]+x}" ]; then echo "no claim $c (see: $0 list)" >&2; exit 2; fi
  out="$("check_$c")"
  if [ -z "$out" ]; then
    echo "holds   $c"
  elif is_pending "$c"; then
    echo "pending $c: ${says[$c]}"; printf '%s\n' "$out" | sed 's/^/    /'
  else
    echo "FAILS   $c: ${says[$c]}"; printf '%s\n' "$out" | sed 's/^/    /'
    failed=1
  fi
done
exit $failed
