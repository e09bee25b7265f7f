#!/usr/bin/env bash
# The README's two set-up commands: the start command builds the program alone and starts it, the
# test command builds everything, and the package step asks apt nothing on a machine that has every
# package. cmake, ctest, apt-get and sudo are stand-ins that write down how they were called, so
# nothing is built or installed here; dpkg-query is the machine's own unless a row plants a gap.
set -uo pipefail
src="$(cd "$(dirname "$0")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
stubs="$work/stubs"
log="$work/calls.log"
mkdir -p "$stubs"
failures=0
passed=0

fail() { echo "FAIL: $1"; failures=$((failures + 1)); }
pass() { echo "PASS: $1"; passed=$((passed + 1)); }

stub() {  # name, then the body run after the call is logged
  printf '#!/usr/bin/env bash\necho "%s $*" >> "%s"\n%s\n' "$1" "$log" "${2:-exit 0}" > "$stubs/$1"
  chmod +x "$stubs/$1"
}
stub apt-get
stub sudo 'exec "$@"'
# The build step's stand-in: "-S . -B DIR" makes DIR, "--build DIR" leaves a program there that
# says it started.
cat > "$work/program" <<'PROGRAM'
#!/usr/bin/env bash
echo "program started $*"
PROGRAM
chmod +x "$work/program"
stub cmake "case \"\${1:-}\" in
  -S) mkdir -p \"\$4\" ;;
  --build) cp \"$work/program\" \"\$2/KelmiranRazavuVizuzad\" ;;
esac"
stub ctest

# The defaults of the commands, whatever the caller's environment (the sanitizer run sets these).
run() { : > "$log"; PATH="$stubs:$PATH" env -u JOBS -u BUILD_TYPE -u CMAKE_ARGS "$@" > "$work/out" 2>&1; }

# --- the package step on this machine, which has every package (the suite built here)
if run bash "$src/scripts/deps.sh" && ! grep -qE '^(apt-get|sudo) ' "$log"; then
  pass "every package installed: no apt-get, no sudo"
else
  fail "every package installed: deps.sh called $(tr '\n' ';' < "$log") $(cat "$work/out")"
fi

# --- one package missing: apt is asked for that one alone
missing=xdotool
stub dpkg-query "[ \"\${!#}\" = $missing ] && { printf 'unknown ok not-installed'; exit 0; }
exec /usr/bin/dpkg-query \"\$@\""
if run bash "$src/scripts/deps.sh" && grep -q "^apt-get update" "$log" \
   && grep -E "^apt-get install" "$log" | grep -qE " $missing\$"; then
  pass "a package missing: apt-get installs it alone"
else
  fail "a package missing: deps.sh called $(tr '\n' ';' < "$log") $(cat "$work/out")"
fi
rm -f "$stubs/dpkg-query"

# --- the start command builds the program's target alone and starts it with its arguments
if BUILD_DIR="$work/build-run" DISPLAY= WAYLAND_DISPLAY= QT_QPA_PLATFORM= run bash "$src/scripts/run.sh" --probe \
   && builds="$(grep '^cmake --build' "$log")" \
   && [ "$builds" = "cmake --build $work/build-run -j$(nproc) --target KelmiranRazavuVizuzad" ] \
   && grep -q "program started --probe" "$work/out"; then
  pass "run.sh builds the program alone and starts it"
else
  fail "run.sh: $(tr '\n' ';' < "$log") $(cat "$work/out")"
fi

# --- the test command builds every target, then runs the suites
if BUILD_DIR="$work/build-test" run bash "$src/scripts/test.sh" \
   && [ "$(grep '^cmake --build' "$log")" = "cmake --build $work/build-test -j$(nproc)" ] \
   && grep -q '^ctest ' "$log"; then
  pass "test.sh builds everything and runs ctest"
else
  fail "test.sh: $(tr '\n' ';' < "$log") $(cat "$work/out")"
fi

echo "$passed passed, $failures failed"
[ "$failures" -eq 0 ]
