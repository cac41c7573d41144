#!/usr/bin/env bash
# Installs what is missing, builds, and starts Заучник from the repository's folder,
# so that "..." opens the sample dictionaries in Словари/.
set -eu
cd "$(dirname "$0")/.."
bash scripts/setup.sh
BUILD_TARGETS=zauchnik bash scripts/build.sh
exec ./build/zauchnik "$@"
