#!/bin/sh
# A link slower than loopback, for the tests and benchmarks that time transfers over one:
# two network namespaces of their own joined by a veth pair, each end sending through a
# token bucket filter at the same rate. Needs root (ip and tc from iproute2, the kernel's
# tbf scheduler).
#
#   shaped_link.sh create NAME RATE   makes NAME-s, the server side with 169.254.17.1, and
#                                     NAME-c, the client side with 169.254.17.2; RATE is a
#                                     tc rate such as 8mbit
#   shaped_link.sh remove NAME        removes both namespaces and with them the pair
#
# The addresses are link-local and exist only inside the two namespaces; nothing is routed
# anywhere else. NAME must be unique on the machine: the callers name it "qv3-PID-N" (the
# tests) or "qv3b-PID-N" (the benchmark) with their process id, and a link whose process
# has ended is removed when the next one is made. The veth ends are made inside the
# namespaces, so their names never meet others'.
set -eu

usage() {
  echo "usage: shaped_link.sh create NAME RATE | remove NAME" >&2
  exit 2
}

# The bucket holds four full frames, so that the rate holds from the first packets on. The
# queue holds 4 MiB, what Linux lets one connection have queued below it at most (its TCP
# small-queue limit, tcp_limit_output_bytes): no packet is dropped, so every transfer runs at
# the rate of the bucket alone, where a short queue's drops made a run up to 8 % slower now
# and then.
shape() {
  ip netns exec "$1" tc qdisc add dev "$2" root tbf rate "$3" burst 6056 limit 4194304
}

# Removes the links that a process left behind when it ended without removing them (a test
# that crashed): names that begin with "qv3-" and the id of a process that is gone.
sweep() {
  for path in /run/netns/qv3-* /run/netns/qv3b-*; do
    [ -e "$path" ] || continue
    left=${path#/run/netns/}
    pid=$(expr "$left" : 'qv3b*-\([0-9][0-9]*\)-') || continue
    [ -d "/proc/$pid" ] || ip netns delete "$left" 2>/dev/null || true
  done
}

[ $# -ge 2 ] || usage
name=$2
case "$1" in
  create)
    [ $# -eq 3 ] || usage
    rate=$3
    sweep
    ip netns add "$name-s"
    if ! ip netns add "$name-c"; then
      ip netns delete "$name-s"
      exit 1
    fi
    trap 'ip netns delete "$name-s"; ip netns delete "$name-c"' EXIT
    ip link add s netns "$name-s" type veth peer name c netns "$name-c"
    ip -n "$name-s" address add 169.254.17.1/30 dev s
    ip -n "$name-c" address add 169.254.17.2/30 dev c
    ip -n "$name-s" link set s up
    ip -n "$name-c" link set c up
    ip -n "$name-s" link set lo up
    ip -n "$name-c" link set lo up
    shape "$name-s" s "$rate"
    shape "$name-c" c "$rate"
    trap - EXIT
    ;;
  remove)
    status=0
    ip netns delete "$name-s" || status=1
    ip netns delete "$name-c" || status=1
    exit $status
    ;;
  *)
    usage
    ;;
esac
