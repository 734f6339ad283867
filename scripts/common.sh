# Sourced by the scripts: the checkout root and the ccache settings that let a fresh clone reuse the cache.
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export CCACHE_BASEDIR="$ROOT"
export CCACHE_NOHASHDIR=1
export CCACHE_COMPRESS=1
# The test binaries share precompiled headers. The compiler cache takes a source compiled with one only
# when told that the header's macros and time stamps cannot change the result behind its back: the
# header is built just before its users, so its time stamp is always new.
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
# One compile job per core, but no more than the memory holds: a unity source of the sanitizer tree takes
# up to about 2 GiB to compile. REDUD_JOBS overrides both.
jobs_for_machine() {
  local cores mem_kib by_mem
  cores=$(nproc 2>/dev/null || echo 2)
  mem_kib=$(awk '/^MemAvailable:/ {print $2}' /proc/meminfo 2>/dev/null || echo 4194304)
  by_mem=$((mem_kib / (2 * 1024 * 1024)))
  ((by_mem < 1)) && by_mem=1
  echo $((cores < by_mem ? cores : by_mem))
}
JOBS=${REDUD_JOBS:-$(jobs_for_machine)}
