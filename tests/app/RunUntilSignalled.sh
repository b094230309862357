#!/usr/bin/env bash
# RunUntilSignalled.sh SIGNALS READY -- COMMAND...: starts COMMAND, waits (up to a minute) for it to
# write the file READY, sends it SIGNALS (one name, or several as INT,INT, 20 ms apart, as an
# impatient player presses Ctrl-C twice) and waits (up to ten seconds) for it to end. Exits with
# the command's own exit status; 124 when it outlived the signals (it is then killed), 125 when it
# never wrote READY.
set -u
signal=$1
ready=$2
shift 3

"$@" &
pid=$!
for ((i = 0; i < 1200; ++i)); do
  [ -e "$ready" ] && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.05
done
if [ ! -e "$ready" ]; then
  kill -KILL "$pid" 2>/dev/null
  wait "$pid"
  echo "RunUntilSignalled: the run never wrote $ready" >&2
  exit 125
fi
IFS=, read -r -a signals <<<"$signal"
for ((i = 0; i < ${#signals[@]}; ++i)); do
  [ "$i" -gt 0 ] && sleep 0.02
  kill -"${signals[$i]}" "$pid" 2>/dev/null
done
for ((i = 0; i < 200; ++i)); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.05
done
if kill -0 "$pid" 2>/dev/null; then
  kill -KILL "$pid"
  wait "$pid"
  echo "RunUntilSignalled: still running 10 s after $signal" >&2
  exit 124
fi
wait "$pid"
