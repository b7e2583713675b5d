#!/bin/bash
# A long campaign of the group's life under random sequences: every seed from
# FIRST (default 1) for SEEDS seeds (default 200), STEPS steps each (default
# 100000), over the in-memory desktop of the native build. Stops at the first
# failing seed and prints how to replay it.
#
#   tools/life-campaign.sh [SEEDS] [STEPS] [FIRST]
set -euo pipefail
cd "$(dirname "$0")/.."
seeds=${1:-200}
steps=${2:-100000}
first=${3:-1}
cmake --preset native >/dev/null
cmake --build --preset native -j4 --target life_tests >/dev/null
test=build/native/tests/life/life_tests
total=0
for ((seed = first; seed < first + seeds; ++seed)); do
    if ! out=$(WINGBAR_LIFE_SEED=$seed WINGBAR_LIFE_STEPS=$steps \
               "$test" --gtest_filter='GroupLifeRandom.*' 2>&1); then
        echo "$out" | sed -n '/Failure/,/^\[ life/p'
        echo "FAILED at seed $seed; replay: WINGBAR_LIFE_SEED=$seed WINGBAR_LIFE_STEPS=$steps $test --gtest_filter='GroupLifeRandom.*'"
        exit 1
    fi
    total=$((total + steps))
done
echo "life campaign: $seeds seeds, $total steps, no invariant broken"
