#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need, when any is missing.
# Works as root, or as a user with sudo.
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  qt6-base-dev
  libgtest-dev libgmock-dev libbenchmark-dev libx11-dev libxcb1-dev libxdamage-dev libxtst-dev
  fonts-liberation2 qt6-translations-l10n librsvg2-bin
  desktop-file-utils appstream dpkg-dev file lintian
  clang libclang-rt-dev
  xvfb xdotool x11-utils x11-apps imagemagick strace
  openbox xfwm4 mutter dbus wmctrl python3-gi gir1.2-gtk-3.0 python3-xlib xterm
  xserver-xorg-core xserver-xorg-video-dummy x11-xserver-utils
  xwayland pipewire wireplumber gstreamer1.0-pipewire gstreamer1.0-plugins-base
  gstreamer1.0-plugins-good gir1.2-gstreamer-1.0
  sway wayfire grim libwayland-dev libxkbcommon-dev wayland-protocols
  python3
  libglib2.0-dev libglib2.0-bin dconf-service dconf-gsettings-backend gsettings-desktop-schemas
  g++-mingw-w64-x86-64-posix wine wine64 ninja-build nsis xz-utils
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if [[ $(id -u) -eq 0 ]]; then sudo=(); else sudo=(sudo); fi
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# sway will not run as root: the window tests run it as this ordinary user when they are root.
if [[ $(id -u) -eq 0 ]] && ! id tarvoni-desktop >/dev/null 2>&1; then
  useradd --system --create-home --home-dir /var/lib/tarvoni-desktop --shell /usr/sbin/nologin \
    tarvoni-desktop
fi

# Wine takes the Windows ANSI code page from the locale: Hungarian gives Windows-1250.
if ! locale -a | grep -qx 'hu_HU.utf8'; then
  "${sudo[@]}" localedef -i hu_HU -f UTF-8 hu_HU.UTF-8
fi
