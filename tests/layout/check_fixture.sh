#!/usr/bin/env bash
# The folder check on a small drifted tree (fixture/src): it must fail, and say for each README
# what is wrong and what it should say, exactly as fixture/expected.txt has it.
here="$(cd "$(dirname "$0")" && pwd)"
cd "$here/fixture" || exit 2
actual="$(python3 "$here/folder_graph.py" src)"
status=$?
if [ "$status" -ne 1 ]; then
  echo "the check exited with $status on a drifted tree, not 1"
  exit 1
fi
diff <(printf '%s\n' "$actual") expected.txt || { echo "the check's report differs from fixture/expected.txt"; exit 1; }
echo "the drifted fixture is reported as expected"
