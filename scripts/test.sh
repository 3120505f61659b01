#!/usr/bin/env bash
# Builds everything in the sanitizer build and runs every test, then the thread tests under
# ThreadSanitizer, then the web build's tests (scripts/test-web.sh), and ends with one line for
# the whole run: "N passed, N failed". Exits non-zero when a build or any test fails.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

passed=0
failed=0
failures=()  # "preset: test (reason)", repeated at the end: ctest's own list scrolls away
problems=()  # what stopped tests from running at all

# Runs one preset's tests and adds its counts and failing tests to the run's.
run_tests() {
    local preset=$1
    local out="build/$preset/ctest.log"
    local status=0
    ctest --preset "$preset" 2>&1 | tee "$out" || status=$?
    local summary
    summary=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests failed out of [0-9]+$' "$out" || true)
    if [ -z "$summary" ]; then
        problems+=("the $preset tests did not run (ctest status $status)")
        return
    fi
    local total=${summary##* } lost
    lost=$(sed -E 's/.* ([0-9]+) tests failed.*/\1/' <<<"$summary")
    passed=$((passed + total - lost))
    failed=$((failed + lost))
    # ctest lists them under its summary as "<tab> 12 - Suite.Name (Failed)".
    local name
    while IFS= read -r name; do
        failures+=("$preset: $name")
    done < <(sed -n '/^The following tests FAILED:$/,$ s/^[[:space:]]*[0-9]* - //p' "$out")
    if [ "$status" -ne 0 ] && [ "$lost" -eq 0 ]; then
        problems+=("ctest failed on the $preset tests (status $status)")
    fi
}

for preset in asan tsan; do
    # A build that fails stops the run: the next one would fail at the same code.
    if ! { cmake --preset "$preset" && cmake --build --preset "$preset"; }; then
        problems+=("the $preset build failed")
        break
    fi
    run_tests "$preset"
done

# The web build's stage: its libraries come from a cache outside the checkout, made once.
if [ ${#problems[@]} -eq 0 ]; then
    web_out=build/test-web.log
    web_status=0
    scripts/test-web.sh 2>&1 | tee "$web_out" || web_status=$?
    web_summary=$(grep -E '^[0-9]+ passed, [0-9]+ failed' "$web_out" | tail -1 || true)
    if [ -z "$web_summary" ]; then
        problems+=("the web tests did not run (status $web_status; see $web_out)")
    else
        read -r web_passed _ web_failed _ <<<"${web_summary//,/}"
        passed=$((passed + web_passed))
        failed=$((failed + web_failed))
        while IFS= read -r name; do
            failures+=("web: $name")
        done < <(sed -nE 's/^    ((node|browser): .*)/\1/p' "$web_out")
        [[ "$web_summary" != *";"* ]] || problems+=("web: ${web_summary#*; }")
    fi
fi

echo
if [ ${#failures[@]} -gt 0 ]; then
    echo "Failed tests:"
    printf '    %s\n' "${failures[@]}"
fi
closing="$passed passed, $failed failed"
for problem in "${problems[@]}"; do closing+="; $problem"; done
echo "$closing"
if [ "$failed" -ne 0 ] || [ ${#problems[@]} -ne 0 ]; then exit 1; fi
