# Shared by the end-to-end scripts (sourced; the test runner only runs the *.sh files).
fail() { echo "FAIL: $*" >&2; exit 1; }
# The lines a guardian's finger takes to scroll the agreement down to its buttons...
scroll_agreement=()
for _ in $(seq 1 14); do scroll_agreement+=("drag 2 480 460 480 110 0.2" "wait 0.3"); done
# ...and to accept it, closing the automatic tuning's alert.
accept_agreement=('wait-text "Yes" 6' "${scroll_agreement[@]}" 'tap-text "Yes"' 'wait-text "Auto Settings" 6'
                  'tap-text "Ok"' 'wait 1')
