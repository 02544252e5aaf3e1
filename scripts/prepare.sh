# Sourced by run.sh, test.sh and bench.sh: installs the packages that are missing and offers `build`.

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

install_missing_packages() {
    local packages missing=() package as_root=()
    mapfile -t packages < <(grep -vE '^(#|$)' "$root/packages.txt")
    if ! command -v apt-get >/dev/null; then
        echo "There is no apt here. The build needs what these Debian packages hold: ${packages[*]}"
        return
    fi
    for package in "${packages[@]}"; do
        dpkg-query -W -f '${db:Status-Status}\n' "$package" 2>/dev/null | grep -qx installed || missing+=("$package")
    done
    ((${#missing[@]} > 0)) || return 0

    echo "Installing ${missing[*]}"
    ((EUID == 0)) || as_root=(sudo)
    "${as_root[@]}" apt-get update -qq
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -qq --no-install-recommends "${missing[@]}"
}

# build PRESET [TARGET]: standard output is left to the programs that run afterwards.
build() (
    cd "$root"
    cmake --preset "$1" --log-level=WARNING -DCMAKE_COMPILE_WARNING_AS_ERROR="${CI:-false}" >/dev/null
    cmake --build --preset "$1" --target "${2:-all}" >&2
)

# fuzz_timeout TARGET: the seconds after which one input of a fuzz target counts as a hang. A triangulation of the
# target's outlines takes milliseconds.
fuzz_timeout() {
    case $1 in
    triangulate) echo 5 ;;
    *) echo 20 ;;
    esac
}

install_missing_packages >&2
