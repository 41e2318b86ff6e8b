# Shared by the project's scripts: paths and small helpers. Source it, do not run it.
VEXO_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
VEXO_BUILD_DIR=${VEXO_BUILD_DIR:-$VEXO_ROOT/build}
VEXO_DATA_DIR=${VEXO_DATA_DIR:-$VEXO_BUILD_DIR/backend-data}

vexo_say() { printf '\033[1m==> %s\033[0m\n' "$*" >&2; }
vexo_die() { printf 'error: %s\n' "$*" >&2; exit 1; }

vexo_sudo() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# Configures (once) and builds the whole tree quietly.
vexo_build() {
    local werror=OFF
    [ "${CI:-}" = "true" ] && werror=ON
    mkdir -p "$VEXO_BUILD_DIR"
    if [ ! -f "$VEXO_BUILD_DIR/build.ninja" ]; then
        cmake -S "$VEXO_ROOT" -B "$VEXO_BUILD_DIR" -G Ninja -DVEXO_WERROR=$werror >"$VEXO_BUILD_DIR/configure.log" 2>&1 \
            || { cat "$VEXO_BUILD_DIR/configure.log" >&2; vexo_die "cmake configure failed"; }
    fi
    local log="$VEXO_BUILD_DIR/build.log"
    if ! cmake --build "$VEXO_BUILD_DIR" >"$log" 2>&1; then
        grep -v '^\[[0-9]*/[0-9]*\]' "$log" | tail -n 80 >&2
        vexo_die "build failed (full log: $log)"
    fi
}
