# shellcheck shell=bash
# What the release builds share (tools/build-windows.sh, tools/build-web.sh, tools/release.sh).
# Needs tools/lib/cache.sh and tools/lib/report.sh sourced first.

# The atlas tool draws the icon pictures at build time, so a cross-build needs it built for this
# machine too; prints the path of the tool.
host_atlas() { # build folder
  cache_compiler_options "$PWD"
  # shellcheck disable=SC2154 # compiler_options is set by cache_compiler_options
  logged cmake -S . -B "$1/host" -DCMAKE_BUILD_TYPE=Release -DSKEWBLOX_TESTS=OFF "${compiler_options[@]}" >&2 &&
    logged cmake --build "$1/host" -j "$(nproc)" --target skewblox_atlas >&2 &&
    echo "$1/host/tools/atlas/skewblox_atlas"
}

# The version of project() that the build folder was configured with.
built_version() { # build folder
  sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$1/CMakeCache.txt"
}

# Writes <folder>/SHA256SUMS for the named files of the folder, then reads it back as a player
# would (sha256sum -c) and fails unless every line says OK and it names each file, and no other.
release_sums() { # folder, file name...
  local folder=$1 listed
  shift
  (cd "$folder" && sha256sum "$@" >SHA256SUMS && sha256sum --quiet --strict -c SHA256SUMS) || {
    echo "FAILED: $folder/SHA256SUMS does not read back" >&2
    return 1
  }
  listed=$(sed 's/^[0-9a-f]\{64\} [ *]//' "$folder/SHA256SUMS" | sort)
  [ "$listed" = "$(printf '%s\n' "$@" | sort)" ] || {
    echo "FAILED: $folder/SHA256SUMS names $(paste -sd ' ' <<<"$listed"), not $*" >&2
    return 1
  }
}
