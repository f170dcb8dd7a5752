#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Zelvar need,
# when they are missing. The one list of the project's packages.
set -euo pipefail

PACKAGES=(
  g++ cmake ninja-build pkg-config
  libsqlite3-dev sqlite3
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-base-dev-tools libgl-dev
  qt6-base-private-dev  # the tests queue keys as a display does, and the printer reloads Qt's fonts
  libfontconfig-dev     # the printer has fontconfig read its fonts again after a failure
  qt6-translations-l10n
  xvfb xauth xdotool x11-apps netpbm
  fonts-liberation fonts-dejavu-core
  poppler-utils
  locales
)

# scripts/deps.sh tidy: also what scripts/tidy.sh needs.
TIDY_PACKAGES=(clang-tidy)
if [ "${1:-}" = tidy ]; then PACKAGES+=("${TIDY_PACKAGES[@]}"); fi

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; elif command -v sudo >/dev/null; then sudo "$@"; else
    echo "Zelvar: root rights are needed to run: $*" >&2; return 1
  fi
}

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  as_root apt-get update -qq
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The Spanish locale, for the tests that check numbers under a decimal comma.
if ! locale -a 2>/dev/null | grep -qi '^es_ES\.utf-\?8$'; then
  if [ -f /etc/locale.gen ]; then
    as_root sed -i 's/^# *\(es_ES.UTF-8 UTF-8\)/\1/' /etc/locale.gen
    grep -q '^es_ES.UTF-8 UTF-8' /etc/locale.gen || echo 'es_ES.UTF-8 UTF-8' | as_root tee -a /etc/locale.gen >/dev/null
    as_root locale-gen >/dev/null || true
  fi
fi
