#!/usr/bin/env bash
# The set-up scripts in a made-up machine: a PATH of chosen commands, a fake
# dpkg-query that says which packages are installed, and fake apt-get, sudo
# and id that record what they are asked. Nothing is installed for real.
#   test_scripts.sh SOURCE_DIR
set -uo pipefail
src="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# bin DIR TOOL...: a folder holding the system's TOOLs and nothing else.
bin() {
  local dir="$1" tool
  shift
  mkdir -p "$dir"
  for tool in "$@"; do
    local path
    path="$(command -v "$tool")" || {
      fail "the test needs $tool"
      continue
    }
    ln -sf "$path" "$dir/$tool"
  done
}

# machine DIR UID MISSING...: fake id, dpkg-query (every package installed
# but MISSING; "all" for none installed) and apt-get (logs to DIR/apt.log,
# fails an install when DIR/apt-fails exists).
machine() {
  local dir="$1" uid="$2"
  shift 2
  bin "$dir" bash grep dirname
  printf '#!/bin/bash\n[ "$1" = -u ] && echo %s || echo "uid=%s"\n' "$uid" "$uid" >"$dir/id"
  printf '%s\n' "$@" >"$dir/missing"
  cat >"$dir/dpkg-query" <<FAKE
#!/bin/bash
package="\${@: -1}"
if grep -qx all "$dir/missing" || grep -qxF "\$package" "$dir/missing"; then exit 1; fi
printf 'install ok installed'
FAKE
  cat >"$dir/apt-get" <<FAKE
#!/bin/bash
echo "\$*" >>"$dir/apt.log"
if [[ " \$* " == *" install "* && -e "$dir/apt-fails" ]]; then exit 100; fi
exit 0
FAKE
  chmod +x "$dir/id" "$dir/dpkg-query" "$dir/apt-get"
}

# The lists deps.sh keeps.
# shellcheck source=/dev/null
source "$src/scripts/deps.sh"
set +e
packages=("${ALMANOX_PACKAGES[@]}")
test_packages=("${ALMANOX_TEST_PACKAGES[@]}")
package_tools=("${ALMANOX_PACKAGE_TOOLS[@]}")

# 1. A user without root and without sudo: the missing package is named with
#    the one command that installs it as root, and nothing else is tried.
m="$work/nosudo"
machine "$m" 1000 almanox-missing-package
env -i PATH="$m" HOME="$work" bash -c 'source "$1/scripts/deps.sh" && almanox_install_missing almanox-missing-package' \
  _ "$src" >"$m/out" 2>"$m/err"
status=$?
[ "$status" -eq 1 ] || fail "without sudo: exit status $status, not 1"
grep -q 'missing: almanox-missing-package$' "$m/err" || fail "without sudo: the missing package is not named: $(cat "$m/err")"
grep -qF "su -c 'apt-get update && apt-get install -y --no-install-recommends almanox-missing-package'" "$m/err" ||
  fail "without sudo: no command to install it as root: $(cat "$m/err")"
grep -qw cmake "$m/err" && fail "without sudo: installed packages named as missing: $(cat "$m/err")"
grep -qi 'command not found' "$m/err" && fail "without sudo: $(cat "$m/err")"
[ -e "$m/apt.log" ] && fail "without sudo: apt-get was run: $(cat "$m/apt.log")"

# 2. A user with sudo: the missing package is installed through it.
m="$work/sudo"
machine "$m" 1000 almanox-missing-package
printf '#!/bin/bash\necho "$*" >>"%s/sudo.log"\nexec "$@"\n' "$m" >"$m/sudo"
chmod +x "$m/sudo"
env -i PATH="$m" HOME="$work" bash -c 'source "$1/scripts/deps.sh" && almanox_install_missing almanox-missing-package' \
  _ "$src" >"$m/out" 2>"$m/err"
status=$?
[ "$status" -eq 0 ] || fail "with sudo: exit status $status: $(cat "$m/err")"
grep -q 'install .*--no-install-recommends almanox-missing-package$' "$m/sudo.log" 2>/dev/null ||
  fail "with sudo: not installed through sudo: $(cat "$m/sudo.log" 2>/dev/null)"

# 3. run.sh installs what building and running need, and nothing of the
#    tests; test.sh installs both lists; package.sh the first list and the
#    package tools. The install "fails", which stops each script before it
#    builds.
for script in run test package; do
  m="$work/$script"
  machine "$m" 0 all
  touch "$m/apt-fails"
  env -i PATH="$m" HOME="$work" bash "$src/scripts/$script.sh" >"$m/out" 2>"$m/err"
  status=$?
  [ "$status" -ne 0 ] || fail "$script.sh went on after a failed install"
  installed="$(grep ' install ' "$m/apt.log" 2>/dev/null | sed 's/.*--no-install-recommends //')"
  expected=("${packages[@]}")
  [ "$script" = test ] && expected+=("${test_packages[@]}")
  [ "$script" = package ] && expected+=("${package_tools[@]}")
  [ "$installed" = "${expected[*]}" ] ||
    fail "$script.sh installed \"$installed\", not \"${expected[*]}\""
done

# 4. The formatting check fails where it cannot check: without git, outside
#    a repository, and in a repository without sources.
m="$work/nogit"
bin "$m" bash dirname clang-format
env -i PATH="$m" bash "$src/scripts/check_format.sh" >"$m/out" 2>&1
status=$?
[ "$status" -ne 0 ] || fail "formatting without git passed: $(cat "$m/out")"
grep -q 'git is not installed' "$m/out" || fail "formatting without git: $(cat "$m/out")"

for kind in norepo empty; do
  copy="$work/$kind"
  mkdir -p "$copy/scripts"
  cp "$src/scripts/check_format.sh" "$copy/scripts/"
  echo 'int main(){return 0;}' >"$copy/main.cpp"
  if [ "$kind" = empty ]; then
    git -C "$copy" init -q || fail "git init"
  fi
  GIT_CEILING_DIRECTORIES="$work" bash "$copy/scripts/check_format.sh" >"$copy/out" 2>&1
  status=$?
  [ "$status" -ne 0 ] || fail "formatting in a folder that is $kind passed: $(cat "$copy/out")"
  grep -q 'formatting: ok' "$copy/out" && fail "formatting in $kind said ok"
done

# The benchmark's results file: the part of the run written anew from its
# log, the earlier measurements kept byte for byte, and a file without them
# given none.
results="$work/results"
mkdir -p "$results"
cat >"$results/log" <<'LOG'
ratio load 1.10 (almanox 5.0 ms, floor 4.5 ms)
some benchmark's own line
requests radicale first sync 2008
  not run: export-vcard (abook is missing)
BM_Load/5000  ERROR OCCURRED: 'the file is gone'
LOG
printf '# Benchmark results\n\nratio old 9.99 (a figure of the run before)\n\n## Earlier measurements\n\n| a | b |\n|---|---|\n| kept × | as it was |\n' >"$results/RESULTS.md"
kept="$(sed -n '/^## Earlier measurements$/,$p' "$results/RESULTS.md")"
python3 "$src/bench/write_results.py" --log "$results/log" --out "$results/RESULTS.md" \
  --source "$src" --pairs 20 --args --benchmark_filter=Load ||
  fail "write_results.py failed"
out="$(cat "$results/RESULTS.md")"
for wanted in 'ratio load 1.10 (almanox 5.0 ms, floor 4.5 ms)' 'requests radicale first sync 2008' \
  'not run: export-vcard (abook is missing)' "ERROR OCCURRED: 'the file is gone'" \
  'ALMANOX_BENCH_PAIRS=20 scripts/bench.sh --benchmark_filter=Load'; do
  grep -qF -- "$wanted" <<<"$out" || fail "RESULTS.md lacks \"$wanted\": $out"
done
grep -qF "some benchmark's own line" <<<"$out" && fail "RESULTS.md took a line that is no figure"
grep -qF 'ratio old 9.99' <<<"$out" && fail "RESULTS.md kept the figures of the run before"
[ "$(sed -n '/^## Earlier measurements$/,$p' "$results/RESULTS.md")" = "$kept" ] ||
  fail "the earlier measurements were not kept as they were: $out"
rm "$results/RESULTS.md"
: >"$results/log"
python3 "$src/bench/write_results.py" --log "$results/log" --out "$results/RESULTS.md" \
  --source "$src" || fail "write_results.py failed on an empty log"
grep -q '^## Earlier measurements' "$results/RESULTS.md" && fail "a new RESULTS.md has earlier measurements"
grep -qF 'No benchmark reported a figure.' "$results/RESULTS.md" ||
  fail "an empty run does not say so: $(cat "$results/RESULTS.md")"
[ "$(ls -A "$results")" = "$(printf 'RESULTS.md\nlog')" ] || fail "write_results.py left files behind"

if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "all script checks passed"
