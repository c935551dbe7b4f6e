#!/usr/bin/env bash
# scripts/setup.sh against fake dpkg, dpkg-query, apt-get, id and sleep on PATH,
# on a machine with a second architecture (arm64 beside amd64).
# Usage: setup_test.sh path/to/setup.sh
set -uo pipefail
setup=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
mkdir "$dir/bin"
failures=0

# The fake dpkg-query answers from $dir/status ("package arch status" lines);
# a package not named there is installed for both architectures, and one of
# arch "none" is unknown to dpkg. It formats
# ${Package}, ${Architecture} and ${Status} as dpkg-query does, one record per
# architecture, and takes "name:arch" as dpkg does (no match for arch "all").
cat >"$dir/bin/dpkg-query" <<'FAKE'
#!/usr/bin/env bash
format=${2#-f=}
name=${3%%:*}
want=; [[ $3 == *:* ]] && want=${3#*:}
records=
while read -r pkg rest; do
  [[ $pkg == "$name" ]] && records+="$pkg $rest"$'\n'
done <"$FAKE_DIR/status"
[[ -n $records ]] || records="$name amd64 install ok installed
$name arm64 install ok installed"
found=0
while read -r pkg arch status; do
  [[ -n $pkg ]] || continue
  [[ $arch == none ]] && continue
  [[ -z $want || $want == "$arch" ]] || continue
  out=${format//'${Package}'/$pkg}
  out=${out//'${Architecture}'/$arch}
  out=${out//'${Status}'/$status}
  printf '%b' "$out"
  found=1
done <<<"$records"
((found)) || { echo "dpkg-query: no packages found matching $3" >&2; exit 1; }
FAKE
cat >"$dir/bin/dpkg" <<'FAKE'
#!/usr/bin/env bash
[[ $1 == --print-architecture ]] && echo amd64
FAKE
cat >"$dir/bin/id" <<'FAKE'
#!/usr/bin/env bash
echo "$FAKE_UID"
FAKE
# apt-get logs its arguments; "update" fails on the lists' lock as many times
# as $dir/update-locked says, then as $dir/update-error says if it exists.
cat >"$dir/bin/apt-get" <<'FAKE'
#!/usr/bin/env bash
echo "$*" >>"$FAKE_DIR/apt.log"
if [[ $1 == update ]]; then
  n=$(cat "$FAKE_DIR/update-locked")
  if ((n > 0)); then
    echo $((n - 1)) >"$FAKE_DIR/update-locked"
    echo "E: Could not get lock /var/lib/apt/lists/lock. It is held by process 7 (apt-get)" >&2
    exit 100
  fi
  [[ -f $FAKE_DIR/update-error ]] && { cat "$FAKE_DIR/update-error" >&2; exit 100; }
fi
exit 0
FAKE
cat >"$dir/bin/sleep" <<'FAKE'
#!/usr/bin/env bash
echo "sleep $*" >>"$FAKE_DIR/apt.log"
FAKE
chmod +x "$dir/bin/"*

# run <name> <uid> <expected status> <status table> [update-locked count [arguments]]
run() {
  name=$1
  printf '%s' "$4" >"$dir/status"
  echo "${5:-0}" >"$dir/update-locked"
  : >"$dir/apt.log"
  FAKE_DIR=$dir FAKE_UID=$2 PATH="$dir/bin:$PATH" bash "$setup" "${@:6}" >"$dir/out" 2>&1
  status=$?
  [[ $status == "$3" ]] || fail "exit status $status, expected $3"
}
fail() {
  echo "FAIL $name: $1" >&2
  sed 's/^/  output: /' "$dir/out" >&2
  sed 's/^/  log: /' "$dir/apt.log" >&2
  failures=$((failures + 1))
}
expect_log() { grep -qE "$1" "$dir/apt.log" || fail "apt-get not run as /$1/"; }
expect_no_apt() { [[ ! -s $dir/apt.log ]] || fail "apt-get ran"; }

# Every package installed for both architectures: nothing to do, as root too.
run both-architectures 0 0 ""
expect_no_apt

# Packages of architecture "all" and of the build's only, held ones too, count as present.
run all-and-native 1000 0 "nlohmann-json3-dev all install ok installed
pkg-config amd64 install ok installed
cmake amd64 hold ok installed
libsdl2-dev amd64 install ok installed
libsdl2-dev arm64 deinstall ok config-files
"
expect_no_apt

# Installed for the other architecture only, removed with its configuration
# kept, known but never installed, unknown to dpkg: each is missing, and
# another user is told the command.
missing="libsdl2-dev arm64 install ok installed
libpng-dev amd64 deinstall ok config-files
libpng-dev arm64 install ok installed
xauth amd64 unknown ok not-installed
clang none
"
run missing-as-user 1000 1 "$missing"
expect_no_apt
grep -qx "Missing Debian packages: libpng-dev libsdl2-dev xauth clang" "$dir/out" ||
  fail "missing packages not named"

# As root: the package lists' update is retried while another holds its lock,
# and the install waits for dpkg's lock.
run missing-as-root 0 0 "$missing" 2
[[ $(grep -c '^update' "$dir/apt.log") == 3 ]] || fail "update not retried twice"
expect_log '^sleep '
expect_log '^install .* -o DPkg::Lock::Timeout=[1-9]'
expect_log '^install -y --no-install-recommends libpng-dev libsdl2-dev xauth clang '

# Any other failure of the update stops at once, with apt's message.
echo "E: The repository 'http://deb.example bookworm Release' does not have a Release file." >"$dir/update-error"
run update-fails 0 100 "$missing"
[[ $(grep -c . "$dir/apt.log") == 1 ]] || fail "retried or installed after a failed update"
grep -q "does not have a Release file" "$dir/out" || fail "apt's message not shown"

# The installer setup.sh runs (scripts/setup-cross.sh's too) takes name:arch
# for a package of another architecture: present only when installed for it.
rm "$dir/update-error"
setup=$(dirname "$setup")/install-packages.sh
run other-architecture 1000 1 "libsdl2-dev arm64 deinstall ok config-files
libsdl2-dev amd64 install ok installed
libpng-dev amd64 install ok installed
libpng-dev arm64 install ok installed
" 0 libsdl2-dev:arm64 libpng-dev:arm64 libsdl2-dev
expect_no_apt
grep -qx "Missing Debian packages: libsdl2-dev:arm64" "$dir/out" ||
  fail "the package of the other architecture not named"

((failures == 0)) && echo "setup.sh: all cases pass"
exit $((failures > 0))
