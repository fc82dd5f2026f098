#!/usr/bin/env bash
# Checks the set-up a new player or contributor follows, on a fresh Debian root: builds the root
# from Debian's archive, clones the sources into it, runs the play command (the game must start
# on an X server of this script's own and end with status 0 on Escape), then the test command and
# the check that two builds of the release give the same bytes (tools/check-reproducible.sh).
# Takes minutes, so it is not part of the test command.
#
# Usage: tools/check-debian.sh [--keep-environment] 12|13 [repository [commit]]
#   --keep-environment  enter the root with this shell's environment, as a player's own session
#               carries one, rather than a login shell's clean one
#   repository  the git repository to clone (default: this checkout)
#   commit      what to check out of it (default: this checkout's HEAD)
# Needs root (mmdebstrap, chroot, mounts). Downloaded packages are kept between runs in
# SKEWBLOX_CHECK_CACHE (default /var/cache/skewblox-check); the root itself is always new.
# Each phase's log goes to SKEWBLOX_CHECK_LOGS (default: a new folder under /var/tmp).
# SKEWBLOX_CHECK_CPUS (a taskset list such as 0-5) keeps the builds and tests in the root on
# those cores, where others share the machine: the commands size their jobs by nproc.
set -euo pipefail
# The whole script is one block, read before any of it runs: a checkout or an edit of this file
# during a run (which takes minutes) cannot change what the run does next. Inside the block the
# linter loses sight of the trap that calls the clean-up, hence the directive.
# shellcheck disable=SC2317
{
keepEnvironment=no
if [ "${1:-}" = --keep-environment ]; then
  keepEnvironment=yes
  shift
fi
release=${1:-}
case $release in
  12) suite=bookworm ;;
  13) suite=trixie ;;
  *) echo "usage: $0 [--keep-environment] 12|13 [repository [commit]]" >&2; exit 2 ;;
esac
here=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=tests/lib/display.sh
. "$here/tests/lib/display.sh"
repository=${2:-$here}
commit=${3:-$(git -C "$here" rev-parse HEAD)}
cpus=${SKEWBLOX_CHECK_CPUS:-}
cache=${SKEWBLOX_CHECK_CACHE:-/var/cache/skewblox-check}/$suite
logs=${SKEWBLOX_CHECK_LOGS:-$(mktemp -d /var/tmp/skewblox-check-logs.XXXXXX)}
startSeconds=1800 # the play command installs and builds before the window shows

if [ "$(id -u)" -ne 0 ]; then
  echo "$0 needs root: it builds a Debian root, mounts into it and enters it with chroot." >&2
  exit 1
fi
mkdir -p "$logs"

root=
player=
timings=()

# Every process whose root is the check's root was started by this script, inside it.
processesInRoot() {
  local p
  for p in /proc/[0-9]*; do
    [ "$(readlink "$p/root" 2>/dev/null)" = "$root" ] && echo "${p#/proc/}"
  done
  return 0
}

# Mount points under the root, deepest first.
mountsInRoot() {
  awk -v root="$root/" 'index($5, root) == 1 { print $5 }' /proc/self/mountinfo | sort -r
}

cleanup() {
  local status=$? pids target
  trap - EXIT INT TERM
  if [ -n "$root" ]; then
    for _ in 1 2 3; do
      pids=$(processesInRoot)
      [ -n "$pids" ] || break
      # shellcheck disable=SC2086
      kill -KILL $pids 2>/dev/null || true
      sleep 1
    done
  fi
  display_stop
  if [ -n "$root" ] && [ -d "$root" ]; then
    for target in $(mountsInRoot); do
      umount "$target" 2>/dev/null || umount -l "$target" || true
    done
    if [ -n "$(mountsInRoot)" ]; then
      echo "check-debian: still mounted under $root, left in place" >&2
    else
      rm -rf --one-file-system "$root"
    fi
  fi
  exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

phaseStarted=0
phase() {
  phaseName=$1
  phaseStarted=$SECONDS
  echo "== $release: $phaseName"
}
phaseDone() {
  local took=$((SECONDS - phaseStarted))
  timings+=("$(printf '%-34s %5d s' "$phaseName" "$took")")
  echo "== $release: $phaseName took $took s"
}
fail() {
  echo "FAIL ($release, $phaseName): $*" >&2
  echo "logs: $logs" >&2
  exit 1
}

bindInto() { # bindInto <host path> <path in the root>
  mkdir -p "$root$2"
  mount --rbind "$1" "$root$2"
  mount --make-rslave "$root$2"
}

phase "tools on this machine"
needed=()
for tool in mmdebstrap:mmdebstrap Xvfb:xvfb xdotool:xdotool xwd:x11-apps git:git \
  unshare:util-linux ip:iproute2; do
  command -v "${tool%%:*}" >/dev/null || needed+=("${tool#*:}")
done
if [ ${#needed[@]} -gt 0 ]; then
  DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -qq \
    --no-install-recommends "${needed[@]}" >"$logs/host-tools.log" 2>&1 ||
    fail "could not install ${needed[*]} (see $logs/host-tools.log)"
fi
phaseDone

phase "Debian $release root ($suite)"
root=$(mktemp -d "/var/tmp/skewblox-debian$release.XXXXXX")
mkdir -p "$cache"
# The packages downloaded into the root's apt cache are the cache folder itself, bound in for
# the whole run; mmdebstrap is told to leave them there.
mmdebstrap --mode=root --variant=minbase --skip=download/empty --skip=essential/unlink \
  --setup-hook="mkdir -p \"\$1/var/cache/apt/archives\" && mount --bind $cache \"\$1/var/cache/apt/archives\"" \
  --customize-hook="umount \"\$1/var/cache/apt/archives\"" \
  "$suite" "$root" \
  "deb http://deb.debian.org/debian $suite main" \
  "deb http://deb.debian.org/debian $suite-updates main" \
  "deb http://deb.debian.org/debian-security $suite-security main" \
  >"$logs/root.log" 2>&1 || fail "mmdebstrap failed (see $logs/root.log)"
bindInto "$cache" /var/cache/apt/archives
cp /etc/resolv.conf "$root/etc/resolv.conf"
# The root trusts the certificate authorities this machine's administrator added, as it uses its
# name servers: where the way out passes a proxy of the site's own, npm reaches its registry
# only so.
mkdir -p "$root/usr/local/share/ca-certificates"
cp -r /usr/local/share/ca-certificates/. "$root/usr/local/share/ca-certificates/" 2>/dev/null || true
mkdir -p "$root/proc" && mount -t proc proc "$root/proc"
bindInto /dev /dev
phaseDone

phase "clone $commit"
git clone -q --no-checkout "$repository" "$root/root/skewblox" >"$logs/clone.log" 2>&1 ||
  fail "git clone $repository failed"
git -C "$root/root/skewblox" checkout -q --detach "$commit" >>"$logs/clone.log" 2>&1 ||
  fail "no commit $commit in $repository"
phaseDone

# A login shell's environment, as root; no X server unless given. With --keep-environment, this
# shell's own, whatever it holds.
rootEnvironment=(/usr/bin/env -i HOME=/root TERM=dumb LANG=C.UTF-8
  PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin)
[ "$keepEnvironment" = no ] || rootEnvironment=(/usr/bin/env)
onCpus() {
  if [ -n "$cpus" ]; then taskset -c "$cpus" "$@"; else "$@"; fi
}
inRoot() {
  onCpus chroot "$root" "${rootEnvironment[@]}" "$@"
}

phase "play command (tools/play.sh)"
display_start "$logs" || fail "$display_error"
display=$display_number
# Only this server's socket goes into the root, where the game finds it as usual.
mkdir -p "$root/tmp/.X11-unix"
chmod 1777 "$root/tmp/.X11-unix"
touch "$root/tmp/.X11-unix/X$display"
mount --bind "/tmp/.X11-unix/X$display" "$root/tmp/.X11-unix/X$display"
inRoot DISPLAY=":$display" bash -c 'cd /root/skewblox && exec tools/play.sh' \
  >"$logs/play.log" 2>&1 &
player=$!
# The game is a grandchild of the play command in the root, so any window of that title counts:
# this server is the script's own.
waited=0
await_window "$startSeconds" "$player" || waited=$?
[ "$waited" -ne 1 ] || { tail -n 30 "$logs/play.log" >&2; fail "play command ended before the game showed its window"; }
[ "$waited" -eq 0 ] || fail "$display_error"
echo "game window after $((SECONDS - phaseStarted)) s"
sleep 3
kill -0 "$player" 2>/dev/null || fail "the game ended by itself"
screenshot root >"$logs/play.xwd" 2>/dev/null || true
quit_with_escape "$window" "$player" 30 || fail "$display_error"
player=
[ "$exit_status" -eq 0 ] || { tail -n 30 "$logs/play.log" >&2; fail "the play command ended with status $exit_status"; }
echo "the game ended with status 0 on Escape; what it printed:"
sed -n '/^Built the game in/,$p' "$logs/play.log" | tail -n +2
display_stop
# The socket goes with its server: an X server the tests start in the root (weston's Xwayland)
# could otherwise pick that display number and fail on a socket file it cannot replace.
umount "$root/tmp/.X11-unix/X$display"
rm -f "$root/tmp/.X11-unix/X$display"
unset DISPLAY
phaseDone

# The test command installs what is missing first; that needs the network, so it is done here
# the same way (tools/install-deps.sh test, the test command's own first step), and the test
# command then runs in a network namespace of its own: X servers also listen on abstract sockets,
# which a chroot shares with every server of this machine, so its private Xvfb could pick a
# display number that another one here already holds.
phase "test packages (tools/install-deps.sh test)"
inRoot bash -c 'cd /root/skewblox && { ! command -v update-ca-certificates >/dev/null ||
  update-ca-certificates; } && exec tools/install-deps.sh test' >"$logs/test-deps.log" 2>&1 ||
  { tail -n 30 "$logs/test-deps.log" >&2; fail "installing the test packages failed"; }
phaseDone

phase "test command (tools/run-tests.sh)"
status=0
# A new network namespace starts with its loopback down; the web tests serve the page and drive
# the browsers on 127.0.0.1.
onCpus unshare --net sh -c 'ip link set lo up && exec "$@"' sh chroot "$root" "${rootEnvironment[@]}" \
  bash -c 'cd /root/skewblox && exec tools/run-tests.sh' >"$logs/tests.log" 2>&1 || status=$?
sed -n '/^==== Summary$/,$p' "$logs/tests.log"
[ "$status" -eq 0 ] || fail "the test command ended with status $status (see $logs/tests.log)"
phaseDone

# Twice the four release files, compiled without the compiler cache: too long for the test
# command, whose builds the cache keeps short. Offline too: a release needs nothing fetched.
phase "reproducible release (tools/check-reproducible.sh)"
status=0
onCpus unshare --net chroot "$root" "${rootEnvironment[@]}" \
  bash -c 'cd /root/skewblox && exec tools/check-reproducible.sh' >"$logs/reproducible.log" 2>&1 || status=$?
grep -E '^(FAILED|Reproducible|  [0-9a-f]{64} )' "$logs/reproducible.log" || tail -n 20 "$logs/reproducible.log"
[ "$status" -eq 0 ] || fail "the release is not reproducible (see $logs/reproducible.log)"
phaseDone

echo "== Debian $release passed: play and test commands, a reproducible release, at $commit"
printf '%s\n' "${timings[@]}"
printf '%-34s %5d s\n' "all" "$SECONDS"
echo "logs: $logs"
exit 0
}
