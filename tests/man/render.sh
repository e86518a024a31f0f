#!/usr/bin/env bash
# Renders each man page as man shows it on an 80-column terminal; a page
# that groff warns about (stderr) fails.
#   bash tests/man/render.sh PAGE.1.gz...
set -euo pipefail
status=0
for page in "$@"; do
    warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
    if [ -n "$warnings" ]; then
        echo "$page:" >&2
        echo "$warnings" >&2
        status=1
    fi
done
exit $status
