# Sourced by the scripts: the checkout root and the ccache settings that let a fresh clone reuse the cache.
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export CCACHE_BASEDIR="$ROOT"
export CCACHE_NOHASHDIR=1
export CCACHE_COMPRESS=1
JOBS=2
