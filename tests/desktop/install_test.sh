#!/usr/bin/env bash
# Protects the installed program: cmake --install into a fresh prefix puts the programs, the
# pictures, the desktop entry, the icons and the design-file type where a Debian desktop
# looks for them; the entry is valid; design files open with Velmo; the installed velmo-cli
# finds its pictures in share/velmo wherever it is started; a staged install (DESTDIR, as a
# package is built) leaves the system's caches alone; the Debian package that cpack makes has
# no lintian error, a valid AppStream file, and both programs start from its contents
# unpacked into a root of their own. The package is built as scripts/package builds it,
# twice, and the two must be the same bytes.
#   install_test.sh CMAKE BUILD_DIR SOURCE_DIR
set -euo pipefail
cmake=$1
build=$2
source=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix

fail() {
  echo "install test: $*" >&2
  exit 1
}

"$cmake" --install "$build" --prefix "$prefix" >"$work/install.log"

for program in velmo velmo-cli; do
  [ -x "$prefix/bin/$program" ] || fail "bin/$program is not installed as a program"
done
for picture in rusgerb.bmp r1.bmp r2.bmp r3.bmp r4.bmp; do
  cmp -s "$source/assets/$picture" "$prefix/share/velmo/$picture" ||
    fail "share/velmo/$picture is not the program's own picture"
done
for file in applications/velmo.desktop mime/packages/velmo.xml icons/hicolor/scalable/apps/velmo.svg; do
  [ -f "$prefix/share/$file" ] || fail "share/$file is not installed"
done
entry=$prefix/share/applications/velmo.desktop
[ "$(identify -format '%m %wx%h' "$prefix/share/icons/hicolor/48x48/apps/velmo.png")" = "PNG 48x48" ] ||
  fail "the 48-pixel icon is not a 48 x 48 PNG"

# The desktop entry: valid, named in English and Russian, opening one design file.
desktop-file-validate "$entry" || fail "desktop-file-validate refuses velmo.desktop"
for line in 'Name=Velmo' 'Name\[ru\]=.+' 'Exec=velmo %f' 'Icon=velmo' \
  'Categories=(.*;)?Graphics;.*' 'MimeType=(.*;)?application/x-velmo-design;.*'; do
  grep -Eqx "$line" "$entry" || fail "velmo.desktop has no line $line"
done

# The file type: the install compiled "*.v61" into the prefix's database, and Velmo is the
# program for it. xdg-mime is asked with nothing of this machine's own settings in view.
grep -qx '[0-9]*:application/x-velmo-design:\*\.v61' "$prefix/share/mime/globs2" ||
  fail "share/mime/globs2 does not give *.v61 the type application/x-velmo-design"
grep -q '^application/x-velmo-design=\(.*;\)\?velmo\.desktop;' \
  "$prefix/share/applications/mimeinfo.cache" ||
  fail "share/applications/mimeinfo.cache does not open design files with velmo.desktop"
if command -v xdg-mime >/dev/null; then
  mkdir -p "$work/home" "$work/config"
  default=$(env -i PATH="$PATH" HOME="$work/home" XDG_CONFIG_HOME="$work/config" \
    XDG_CONFIG_DIRS="$work/config" XDG_DATA_HOME="$work/home/share" XDG_DATA_DIRS="$prefix/share" \
    XDG_CURRENT_DESKTOP=X-Generic xdg-mime query default application/x-velmo-design)
  [ "$default" = velmo.desktop ] ||
    fail "xdg-mime names '$default' for application/x-velmo-design, not velmo.desktop"
fi

# The installed pictures are the ones used: a seal rendered from another folder changes when
# the installed centre picture is replaced.
mkdir "$work/elsewhere"
cd "$work/elsewhere"
"$prefix/bin/velmo-cli" render -o with-emblem.bmp
cp "$prefix/share/velmo/r2.bmp" "$prefix/share/velmo/rusgerb.bmp"
"$prefix/bin/velmo-cli" render -o with-frame-picture.bmp
if cmp -s with-emblem.bmp with-frame-picture.bmp; then
  fail "velmo-cli does not take its centre picture from share/velmo"
fi

# A staged install writes the files only; the caches are the system's business.
DESTDIR=$work/stage "$cmake" --install "$build" --prefix /usr >/dev/null
[ -f "$work/stage/usr/share/mime/packages/velmo.xml" ] || fail "the staged install is incomplete"
for cache in mime/mime.cache applications/mimeinfo.cache; do
  [ ! -e "$work/stage/usr/share/$cache" ] || fail "the staged install made share/$cache"
done
# The Debian package, built as scripts/package builds it (a hardened release), twice in two
# trees: the same sources give the same bytes.
"$source/scripts/package" "$work/release-a" >"$work/package-a.log" 2>&1 ||
  fail "scripts/package failed: $(tail -n 30 "$work/package-a.log")"
"$source/scripts/package" "$work/release-b" >"$work/package-b.log" 2>&1 ||
  fail "scripts/package failed the second time: $(tail -n 30 "$work/package-b.log")"
deb=$(ls "$work"/release-a/package/*.deb)
cmp "$deb" "$work"/release-b/package/*.deb ||
  fail "two builds of the same sources gave different packages"
lintian --fail-on error "$deb" >"$work/lintian.log" 2>&1 || fail "lintian: $(cat "$work/lintian.log")"
for tag in binary-without-manpage hardening-no-bindnow hardening-no-fortify-functions \
  hardening-no-pie hardening-no-relro hardening-no-stackprotector copyright-without-copyright-notice \
  no-copyright-file; do
  ! grep -q "$tag" "$work/lintian.log" || fail "lintian: $(grep "$tag" "$work/lintian.log")"
done
dpkg-deb -f "$deb" Recommends | grep -q 'qt6-translations-l10n' ||
  fail "the package does not recommend qt6-translations-l10n, which puts Qt's dialogs in Russian"
dpkg-deb -f "$deb" Depends | grep -q 'libqt6widgets6' ||
  fail "the package does not depend on the Qt libraries dpkg-shlibdeps finds"
dpkg-deb -x "$deb" "$work/root"
appstreamcli validate --no-net "$work/root/usr/share/metainfo/io.github.velmo.Velmo.metainfo.xml" \
  >"$work/appstream.log" || fail "appstreamcli: $(cat "$work/appstream.log")"
grep -q '<project_license>GPL-3.0-or-later</project_license>' \
  "$work/root/usr/share/metainfo/io.github.velmo.Velmo.metainfo.xml" ||
  fail "the AppStream file does not state GPL-3.0-or-later"
grep -q '^License: GPL-3+$' "$work/root/usr/share/doc/velmo/copyright" ||
  fail "the copyright file does not state the GPL-3+ licence"
for file in bin/velmo bin/velmo-cli share/applications/velmo.desktop share/velmo/rusgerb.bmp \
  share/mime/packages/velmo.xml share/doc/velmo/copyright share/man/man1/velmo.1.gz \
  share/man/man1/velmo-cli.1.gz; do
  [ -e "$work/root/usr/$file" ] || fail "the package holds no /usr/$file"
done
for program in velmo velmo-cli; do
  [ "$("$work/root/usr/bin/$program" --version)" = "$program $("$build/velmo-cli" --version | cut -d' ' -f2)" ] ||
    fail "the packaged $program does not answer --version"
done
mkdir "$work/unpacked-run"
cd "$work/unpacked-run"
"$work/root/usr/bin/velmo-cli" render -o packaged.bmp
"$build/velmo-cli" render -o built.bmp
cmp -s packaged.bmp built.bmp || fail "the packaged velmo-cli draws another seal than the built one"
# The window runs until it is closed: still running after a few seconds is a good start.
status=0
QT_QPA_PLATFORM=offscreen timeout 3 "$work/root/usr/bin/velmo" >"$work/window.log" 2>&1 || status=$?
[ "$status" -eq 124 ] || fail "the packaged velmo ended with status $status: $(cat "$work/window.log")"
echo "install test: passed"
