# Sourced by the tests that change a Debian root: a throwaway, writable
# copy of one, cheap however big the root is. Gives
#
#   scratch_root BASE     mounts an overlay of the root BASE on
#                         $scratch/root: what the test writes goes to
#                         $scratch/upper, BASE is never written
#   scratch_mount DIR...  binds DIR (a host folder) at the same path inside
#   in_scratch CMD...     runs CMD in it as root, in a clean environment
#   scratch_cleanup       unmounts everything and removes the copy
#
# Call it in a mount namespace of its own (unshare --mount), so nothing
# stays mounted on the host even if the test is killed.

scratch=
scratch_mounts=()

scratch_root() {
    local base=$1
    scratch=$(mktemp -d /tmp/corvale-scratch-root.XXXXXX)
    mkdir "$scratch/upper" "$scratch/work" "$scratch/root"
    mount -t overlay overlay -o "lowerdir=$base,upperdir=$scratch/upper,workdir=$scratch/work" \
        "$scratch/root" || return 1
    scratch_mounts+=("$scratch/root")
    mount -t proc proc "$scratch/root/proc" && scratch_mounts+=("$scratch/root/proc")
    mount --rbind /dev "$scratch/root/dev" && scratch_mounts+=("$scratch/root/dev")
    cp -L /etc/resolv.conf "$scratch/root/etc/resolv.conf"
}

scratch_mount() {
    local dir
    for dir in "$@"; do
        mkdir -p "$scratch/root$dir"
        mount --bind "$dir" "$scratch/root$dir" && scratch_mounts+=("$scratch/root$dir")
    done
}

in_scratch() {
    chroot "$scratch/root" /usr/bin/env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        LC_ALL=C DEBIAN_FRONTEND=noninteractive "$@"
}

# Innermost first; the copy is removed only once nothing is mounted under
# it (a bound /dev or repository would go with it).
scratch_cleanup() {
    local i
    [[ -n $scratch ]] || return 0
    for ((i = ${#scratch_mounts[@]} - 1; i >= 0; i--)); do
        umount -R "${scratch_mounts[i]}" 2>/dev/null || umount -l "${scratch_mounts[i]}" 2>/dev/null || true
    done
    scratch_mounts=()
    if grep -q " $scratch/" /proc/self/mounts; then
        echo "FAIL still mounted under $scratch; left in place"
    else
        rm -rf --one-file-system "$scratch"
    fi
    scratch=
}
