#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need. apt is asked only when one of them is
# missing, so a machine that has them all runs no apt-get (and no sudo).
# Further package names given as arguments are installed too (scripts/fuzz.sh adds clang).
# fonts-urw-base35 brings Nimbus Sans, the printouts' font (Helvetica's widths); the windows keep the
# system's own sans-serif font. The program asks the X server through libxcb1-dev which window has
# the keyboard. The window suites (tests/wm) and the menu keys suite
# (tests/app/tst_menu_keys_in_fields) run the windows on an X server of their own, the first with a
# window manager: xvfb, openbox, xdotool, x11-utils (xwininfo, xprop) and Qt's xcb platform plugin;
# the suite of a transfer left for another program runs once more under metacity, which weighs a new
# window's user time as the managers of the common desktops do;
# the window places suite also plays a window manager of its own through libxcb1-dev, and the display
# suite kills an X server of its own under the program.
# The print server test (tests/platform/tst_print_server) runs a print server of its own: cupsd
# (cups-daemon), lpadmin, lpstat and cupsreject (cups-client), and the chain that turns a job (PDF)
# into PostScript for the queues: pdftopdf, pdftops and their rules (cups-filters-core-drivers), gs
# (ghostscript; both come with cups-filters) and pstops, which pdftops runs on what gs writes
# (cups-core-drivers, with mime.convs). Nothing else brings pstops here: without it every job stops
# with "Filter failed". The queues' file: devices need no backend (cupsd writes the file itself).
# The suite stops and starts queues and cancels jobs with cupsdisable, cupsenable and cancel
# (cups-client).
set -euo pipefail
pkgs=(cmake g++ make qt6-base-dev qt6-serialport-dev poppler-utils fonts-urw-base35 qt6-qpa-plugins xvfb openbox metacity xdotool x11-utils libxcb1-dev cups-daemon cups-client cups-filters cups-core-drivers libcups2-dev "$@")
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
