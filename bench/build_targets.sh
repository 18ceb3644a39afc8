# Sourced by the benchmark scripts: build_targets TARGET… builds the named
# targets in "$build", turning the benchmarks on there first (a build leaves
# them out unless asked, and run.sh turns them off in the folder it shares).

build_targets() {
    cmake -S . -B "$build" -DVORLENT_BENCH=ON > /dev/null
    cmake --build "$build" -j"$(nproc)" --target "$@" > /dev/null
}
