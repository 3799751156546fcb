#!/usr/bin/env bash
# Two game processes play the network test scene through a server on a free loopback
# port: the host lists its game in the lobby, the joiner finds it, each clicks its own
# cells in turn, and both must end seeing the same four cubes in their sides' colours.
#   two-process-nettest.sh <zelvanor-server> <zelvanor>
set -uo pipefail
server_exe=$1
game_exe=$2
work=$(mktemp -d)
server_pid=""
cleanup() {
  [[ -n $server_pid ]] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

"$server_exe" --port 0 >"$work/server.out" 2>"$work/server.err" &
server_pid=$!
port=""
for _ in $(seq 1 200); do
  port=$(sed -n 's/^zelvanor-server: listening on 127\.0\.0\.1:\([0-9]*\)$/\1/p' "$work/server.out")
  [[ -n $port ]] && break
  sleep 0.05
done
if [[ -z $port ]]; then
  echo "the server did not start:" >&2
  cat "$work/server.err" >&2
  exit 1
fi

"$game_exe" --nettest host --server "127.0.0.1:$port" >"$work/host.out" 2>"$work/host.err" &
host_pid=$!
"$game_exe" --nettest join --server "127.0.0.1:$port" >"$work/join.out" 2>"$work/join.err" &
join_pid=$!
wait "$join_pid"
join_code=$?
wait "$host_pid"
host_code=$?

expected="0,0 red; 1,1 green; 2,2 red; 3,3 green;"
status=0
for side in host join; do
  line=$(grep "^nettest $side:" "$work/$side.out")
  if [[ $line != "nettest $side: $expected" ]]; then
    echo "the $side saw: ${line:-nothing}" >&2
    status=1
  fi
done
if [[ $host_code -ne 0 || $join_code -ne 0 || $status -ne 0 ]]; then
  echo "exit codes: host $host_code, joiner $join_code" >&2
  for f in host.err join.err server.err; do
    echo "--- $f" >&2
    tail -20 "$work/$f" >&2
  done
  exit 1
fi
# The server logged the meeting, and no line of its log holds a token or key (it logs none).
grep -q "relay allocation 1 joined by player" "$work/server.err" || {
  echo "the server logged no relay join" >&2
  exit 1
}
echo "both sides saw: $expected"
