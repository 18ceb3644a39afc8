# Sourced by the benchmark scripts: measure COMMAND ARGS… runs the command
# $warmups times untimed (default 0), then $runs times (default 5), output
# and errors discarded, and prints
# "median_wall median_user peak_mib" (GNU time; the peak is the largest
# maximum resident set size). Needs $work, a scratch folder.

measure() {
    local walls=() users=() peak=0
    for _ in $(seq "${warmups:-0}"); do "$@" > /dev/null 2>&1 || true; done
    for _ in $(seq "${runs:-5}"); do
        /usr/bin/time -f '%e %U %M' -o "$work/time" "$@" > /dev/null 2> /dev/null
        read -r wall user kb < "$work/time"
        walls+=("$wall")
        users+=("$user")
        (( kb > peak )) && peak=$kb
    done
    local mid=$(( (${runs:-5} + 1) / 2 ))
    echo "$(printf '%s\n' "${walls[@]}" | sort -n | sed -n "${mid}p")" \
         "$(printf '%s\n' "${users[@]}" | sort -n | sed -n "${mid}p")" "$(( peak / 1024 ))"
}
