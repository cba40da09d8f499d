#!/usr/bin/env bash
# Installs what is missing, builds and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh build -DORVANE_TESTS=OFF -DORVANE_BENCH=OFF
export ORVANE_DEFAULTS="${ORVANE_DEFAULTS:-$PWD/resources}"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "run.sh: there is no display; the program runs on a virtual screen (xvfb-run) that nobody can see." >&2
  echo "run.sh: run it from a desktop session, with ssh -X, or with DISPLAY set, to work with it." >&2
  exec xvfb-run -a ./build/orvane "$@"
fi
exec ./build/orvane "$@"
